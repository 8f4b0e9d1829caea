/*
 * Implements the printer service on Qt Print Support. Printer names and the default printer come
 * from QPrinterInfo, and the tray list is empty. print sets up a QPrinter for the named printer
 * with the job's paper, orientation, copies, collation and duplex, then calls the page painter
 * once for each listed page.
 */
#include "qtnyomtatok.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace tb {

QStringList QtPrinterService::printers() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString QtPrinterService::defaultPrinter() const
{
    return QPrinterInfo::defaultPrinterName();
}

QStringList QtPrinterService::trays(const QString &) const
{
    return {};
}

bool QtPrinterService::print(const Job &job, const PagePainter &paint)
{
    // An unknown printer name gives a null info, so nothing is sent.
    const QPrinterInfo info = QPrinterInfo::printerInfo(job.printer);
    if (info.isNull())
        return false;
    QPrinter printer(info, QPrinter::HighResolution);
    // Full-page mode puts the painter's origin at the paper's corner, matching the zero margins
    // below.
    printer.setFullPage(true);
    printer.setDocName(job.documentName);
    const QPageLayout layout(QPageSize(job.paperMm, QPageSize::Millimeter),
                             job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                             QPageLayout::Millimeter);
    if (!printer.setPageLayout(layout))
        return false;
    printer.setCopyCount(job.copies);
    printer.setCollateCopies(job.collate);
    printer.setDuplex(job.duplex ? QPrinter::DuplexLongSide : QPrinter::DuplexNone);

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Device units per millimetre for the painter callback: at 600 dpi this is 600 / 25.4 ≈ 23.62.
    const double unitsPerMm = printer.resolution() / 25.4;
    bool first = true;
    for (const int page : job.pages) {
        // Every page except the first starts on a new sheet; an empty page list paints nothing.
        if (!first && !printer.newPage())
            return false;
        first = false;
        paint(page, painter, unitsPerMm);
    }
    // Success needs both a clean end of painting and a printer that is not in its error state.
    return painter.end() && printer.printerState() != QPrinter::Error;
}

} // namespace tb

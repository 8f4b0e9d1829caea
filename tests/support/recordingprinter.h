#pragma once

// A printer double: lists the printers and trays it is given, records every job with its pages
// and renders the painted pages, so that tests see what would have reached the paper.

#include "services.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>

namespace tb::test {

class RecordingPrinters final : public PrinterService
{
public:
    struct Sent
    {
        Job job;
        QList<QImage> images; // the job's pages at 36 dots per inch, when `render` is on
    };

    QStringList printers() const override { return names; }
    QString defaultPrinter() const override { return defaultName; }
    QStringList trays(const QString &printer) const override { return trayNames.value(printer); }
    bool print(const Job &job, const PagePainter &paint) override
    {
        Sent sent{job, {}};
        if (render) {
            const double unitsPerMm = 36 / 25.4;
            const QSizeF paper = job.landscape ? job.paperMm.transposed() : job.paperMm;
            for (const int page : job.pages) {
                QImage image(qRound(paper.width() * unitsPerMm), qRound(paper.height() * unitsPerMm),
                             QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                paint(page, painter, unitsPerMm);
                painter.end();
                sent.images << image;
            }
        }
        jobs << sent;
        return answer;
    }

    QStringList names{QStringLiteral("Irodai lézer"), QStringLiteral("Pénztári mátrix")};
    QString defaultName = QStringLiteral("Irodai lézer");
    QHash<QString, QStringList> trayNames{
        {QStringLiteral("Irodai lézer"), {QStringLiteral("Tálca 1"), QStringLiteral("Kézi adagoló")}}};
    bool answer = true;
    bool render = false;
    QList<Sent> jobs;
};

} // namespace tb::test

#pragma once

// The computer's printers through Qt Print Support: the installed printers, the default one,
// and sending the painted pages to a printer.

#include "services.h"

namespace tb {

class QtPrinterService final : public PrinterService
{
public:
    QStringList printers() const override;
    QString defaultPrinter() const override;
    // Always empty: Qt 6.4 offers no public way to list a printer's input slots, so documents
    // print from the printer's default tray.
    QStringList trays(const QString &printer) const override;
    bool print(const Job &job, const PagePainter &paint) override;
};

} // namespace tb

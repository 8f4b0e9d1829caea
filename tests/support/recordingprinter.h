#pragma once

// A printer double: lists the printers and trays it is given, records every job with its pages
// and renders the painted pages, so that tests see what would have reached the paper.

#include "appcontext.h"
#include "scripteddesktop.h"
#include "services.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <memory>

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

// The doubles of what leaves the program for a printing test: the printers, the file dialogs and
// the desktop's applications, made and installed into the context; the test scripts and reads
// them through these.
struct KimenetiDuplak
{
    RecordingPrinters *nyomtatok = nullptr;
    ScriptedFileDialogs *fajlok = nullptr;
    RecordingDesktop *asztal = nullptr;
};

inline KimenetiDuplak kimenetiDuplakTelepitese(AppContext &context)
{
    KimenetiDuplak d;
    auto nyomtatok = std::make_unique<RecordingPrinters>();
    d.nyomtatok = nyomtatok.get();
    context.setPrinterService(std::move(nyomtatok));
    auto fajlok = std::make_unique<ScriptedFileDialogs>();
    d.fajlok = fajlok.get();
    context.setFileDialogService(std::move(fajlok));
    auto asztal = std::make_unique<RecordingDesktop>();
    d.asztal = asztal.get();
    context.setDesktopService(std::move(asztal));
    return d;
}

} // namespace tb::test

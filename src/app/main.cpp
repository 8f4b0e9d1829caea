// The program entry: builds the run's context, shows the splash while the start-up runs and
// opens the main window. Only wiring lives here.

#include "ablaknyitok.h"
#include "alkalmazas.h"
#include "appcontext.h"
#include "datamodule.h"
#include "hibakezelo.h"
#include "mainform.h"
#include "qtnyomtatok.h"
#include "qtservices.h"
#include "registry.h"
#include "splashform.h"
#include "startup.h"
#include "sugoform.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTranslator>
#include <memory>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char *argv[])
{
    tb::TAlkalmazas app(argc, argv);
    QApplication::setOrganizationName(u"KORVELLINE"_s);
    QApplication::setApplicationName(u"Tallerbox"_s);
    QApplication::setApplicationVersion(QStringLiteral(TALLERBOX_VERSION));
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(), u"qtbase"_s, u"_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    tb::TSplashForm splash;
    splash.show();
    splash.status(u"Program indítása folyamatban"_s);
    QApplication::setApplicationDisplayName(u"KORVELLINE Tallerbox"_s);
    // Task bars match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TALLERBOX_APP_ID));

    tb::AppContext context(std::make_unique<tb::RegistryStore>(),
                           std::make_unique<tb::QtMessageService>(&splash));
    context.setCursorService(std::make_unique<tb::QtCursorService>());
    context.setDesktopService(std::make_unique<tb::QtDesktopService>());
    context.setFileDialogService(std::make_unique<tb::QtFileDialogService>());
    context.setPrinterService(std::make_unique<tb::QtPrinterService>());

    // The error handler comes first: an error at start-up, also one raised inside the login or
    // the company choice, is told and ends the program with a non-zero exit code.
    bool inditasiHiba = false;
    app.setHibaKezelo([&](const std::exception &e) {
        inditasiHiba = true;
        tb::InditasiHibaKozlese(context, e);
        QApplication::exit(1); // ends the event loop of the window that is open
    });

    std::unique_ptr<tb::TMainForm> mainForm;
    bool ujrainditas = false;
    // Machine settings that exist but cannot be read would silently leave the program on empty
    // embedded books.
    if (const QString olvashatatlan = tb::startup::GepiBeallitasokOlvashatatlan(context.registry());
        !olvashatatlan.isEmpty()) {
        context.FigyelmeztetoUzenet(olvashatatlan);
        return 1;
    }
    try {
        tb::RunState &state = context.allapot;
        tb::startup::RegistryErtekekBeolvasasa(state, context.registry());
        state.szamitogepRogzitese(QSysInfo::machineHostName().toUpper(),
                                  QSysInfo::prettyProductName().toUpper());
        tb::startup::ParancssorAlkalmazasa(state, QApplication::arguments().mid(1));
        tb::startup::AdatforrasNormalizalas(state);
        splash.status(u"Képek és színek betöltése"_s);
        const QString programUtvonal =
            state.ProgramUtvonal().isEmpty() ? QApplication::applicationDirPath() : state.ProgramUtvonal();
        state.programMappakRogzitese(programUtvonal,
                                     QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        context.setHelpService(std::make_unique<tb::QtHelpService>(tb::SugoMappak(state.ProgramUtvonal())));
        state.tarhelyRogzitese(
            tb::startup::TarhelyMeghatarozas(state, context.registry(), state.AdatMappa()));

        if (!tb::startup::RendszerAdatbazisElokeszitese(context, splash))
            return 1;
        mainForm = std::make_unique<tb::TMainForm>(context);
        tb::FoablakNyitokBeallitasa(context, *mainForm);
        mainForm->setUjrainditas([&] { ujrainditas = true; });
        if (!mainForm->Inditas(splash) || inditasiHiba) {
            // The first start restored the books or joined a server: the program starts on them.
            if (ujrainditas && !inditasiHiba) {
                context.adatModul().closeAll();
                QProcess::startDetached(QApplication::applicationFilePath(),
                                        QApplication::arguments().mid(1));
                return 0;
            }
            return 1;
        }
    } catch (const std::exception &e) {
        tb::InditasiHibaKozlese(context, e);
        return 1;
    }
    static_cast<tb::QtMessageService &>(context.uzenetek()).setParent(mainForm.get());
    app.setHibaKezelo([&](const std::exception &e) {
        if (tb::HibaKezeles(context, e, [&] { mainForm->AlabeallitasokEGYSZERIBetoltese(); }) ==
            tb::HibaKezelesEredmeny::Leallitas)
            QApplication::exit(1);
    });
    splash.close();
    mainForm->show();
    const int rc = QApplication::exec();
    context.adatModul().closeAll();
    if (ujrainditas)
        QProcess::startDetached(QApplication::applicationFilePath(), QApplication::arguments().mid(1));
    return rc;
}

// The program entry: builds the run's context, shows the splash while the start-up runs and
// opens the main window. Only wiring lives here.

#include "appcontext.h"
#include "datamodule.h"
#include "mainform.h"
#include "qtservices.h"
#include "registry.h"
#include "splashform.h"
#include "startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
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

    tb::AppContext context(std::make_unique<tb::RegistryStore>(), std::make_unique<tb::QtMessageService>(&splash));
    context.setCursorService(std::make_unique<tb::QtCursorService>());

    tb::RunState &state = context.allapot;
    tb::startup::RegistryErtekekBeolvasasa(state, context.registry());
    if (state.ProgramUtvonal.isEmpty())
        state.ProgramUtvonal = QApplication::applicationDirPath();
    state.SzamitogepNev = QSysInfo::machineHostName().toUpper();
    tb::startup::ParancssorAlkalmazasa(state, QApplication::arguments().mid(1));
    tb::startup::AdatforrasNormalizalas(state);
    state.WindowsNev = QSysInfo::prettyProductName().toUpper();
    splash.status(u"Képek és színek betöltése"_s);
    state.Tarhely = tb::startup::TarhelyMeghatarozas(
        state, context.registry(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));

    if (!tb::startup::RendszerAdatbazisElokeszitese(context, splash))
        return 1;

    tb::TMainForm mainForm(context);
    static_cast<tb::QtMessageService &>(context.uzenetek()).setParent(&mainForm);
    splash.close();
    mainForm.show();
    const int rc = QApplication::exec();
    context.adatModul().closeAll();
    return rc;
}

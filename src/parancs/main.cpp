// tallerbox-parancs: the program's administration without a desktop. Only wiring lives here;
// the subcommands are in parancs.cpp.

#include "parancs.h"
#include "registry.h"

#include <QGuiApplication>
#include <QLocale>
#include <QStandardPaths>
#include <cstdio>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char *argv[])
{
    // Reports are drawn without a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Standard error carries the command's own messages: Qt's notes on its environment (a missing
    // runtime folder under a service manager, say) are left out, its errors kept.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fputs((text + u'\n').toUtf8().constData(), stderr);
    });
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(u"KORVELLINE"_s);
    QGuiApplication::setApplicationName(u"Tallerbox"_s);
    QGuiApplication::setApplicationVersion(QStringLiteral(TALLERBOX_VERSION));
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));

    tb::parancs::Kornyezet k;
    k.kimenet = [](const QString &sor) {
        std::fputs((sor + u'\n').toUtf8().constData(), stdout);
        std::fflush(stdout);
    };
    k.hibaIras = [](const QString &szoveg) {
        std::fputs(szoveg.toUtf8().constData(), stderr);
        std::fflush(stderr);
    };
    k.hiba = [&k](const QString &sor) {
        k.hibaIras(sor + u'\n');
    };
    k.terminal = ::isatty(STDERR_FILENO) == 1;
    k.valtozo = [](const char *nev) -> std::optional<QString> {
        if (!qEnvironmentVariableIsSet(nev))
            return std::nullopt;
        return qEnvironmentVariable(nev);
    };
    k.registry = std::make_unique<tb::RegistryStore>();
    k.adatMappa = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return tb::parancs::Futtatas(QGuiApplication::arguments().mid(1), k);
}

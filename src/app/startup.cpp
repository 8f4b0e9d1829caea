/*
 * Runs the start-up steps that come before the main window. They read the stored settings, apply
 * the command-line switches, split the data source into server and instance, choose the storage
 * engine and its location, then prepare and check the system database. main calls them in this
 * order, so each step sees what the earlier ones wrote into RunState. The warning builders return
 * an empty text when nothing is wrong.
 */
#include "startup.h"

#include "adatbazis.h"
#include "adatbazisnyitas.h"
#include "appcontext.h"
#include "datamodule.h"
#include "registry.h"
#include "services.h"

#include <QDir>
#include <beallitasok.h>

using namespace Qt::Literals::StringLiterals;

namespace tb::startup {

QString GepiBeallitasokOlvashatatlan(const RegistryStore &registry)
{
    const QString fajl = registry.gepiOlvashatatlan();
    // An empty file name means the machine settings are readable, and no message is built.
    if (fajl.isEmpty())
        return {};
    return u"A gép beállításait tartalmazó fájl nem olvasható:\n"_s + fajl +
           u"\n\nEnélkül a program nem tudja, hol vannak a könyvek, ezért nem indul el. Kérje meg a gép "_s
           u"rendszergazdáját, hogy a fájlt tegye olvashatóvá a program felhasználói számára (vagy vegye fel "_s
           u"Önt a fájl csoportjába)!"_s;
}

void RegistryErtekekBeolvasasa(RunState &state, RegistryStore &registry)
{
    using namespace beallitas;
    // Only the program path comes from the registry here; the data folder keeps the value it
    // already has in RunState.
    state.programMappakRogzitese(registry.read(ProgramUtvonala), state.AdatMappa());
    const QString oldPass = registry.read(OldSQLPass);
    state.belepesiAdatokRogzitese(
        registry.read(SQLUser),
        registry.read(SQLPassAlapertekkel(SQLPassAlapertek(oldPass, registry.read(SQLPassRegi)))));
    state.adatforrasRogzitese(registry.read(beallitas::Adatforras).toUpper());
    state.enterNavigacioRogzitese(registry.get(Navigalas) == NavigalasMod::Enter);
    state.tablazatBetumeretRogzitese(registry.get(beallitas::TablazatBetumeret));
}

void ParancssorAlkalmazasa(RunState &state, const QStringList &arguments)
{
    // Switches match by prefix with letter case ignored, and the rest of the argument is the
    // value: "-uadmin" sets the user to "admin" and keeps the password. A later switch of the same
    // kind overrides an earlier one.
    for (const QString &arg : arguments) {
        if (arg.left(6).compare(u"-RESET"_s, Qt::CaseInsensitive) == 0)
            state.resetKapcsoloBekapcsolasa();
        else if (arg.left(2).compare(u"-U"_s, Qt::CaseInsensitive) == 0)
            state.belepesiAdatokRogzitese(arg.mid(2), state.SQLJelszo());
        else if (arg.left(2).compare(u"-P"_s, Qt::CaseInsensitive) == 0)
            state.belepesiAdatokRogzitese(state.SQLFelhasznalo(), arg.mid(2));
        else if (arg.left(2).compare(u"-S"_s, Qt::CaseInsensitive) == 0)
            state.adatforrasRogzitese(arg.mid(2).toUpper().trimmed());
    }
}

void AdatforrasNormalizalas(RunState &state)
{
    const QString instance = u"\\KORVELLINE"_s;
    QString adatforras = state.Adatforras();
    // An empty source becomes this computer's name with the default instance suffix; a name
    // without a backslash gets the same suffix.
    if (adatforras.trimmed().isEmpty())
        adatforras = state.SzamitogepNev() + instance;
    else if (!adatforras.contains(u'\\'))
        adatforras += instance;
    // Two trailing backslashes mean no instance: "SRV\\" gives server "SRV" and an empty instance.
    // Otherwise the text is split at the first backslash, so "SRV\INST" gives server "SRV" and
    // instance "INST".
    if (adatforras.endsWith(u"\\\\"_s)) {
        adatforras.chop(2);
        state.adatforrasRogzitese(adatforras, adatforras, QString());
    } else {
        const qsizetype slash = adatforras.indexOf(u'\\');
        state.adatforrasRogzitese(adatforras, adatforras.left(slash), adatforras.mid(slash + 1));
    }
}

ServerLocation TarhelyMeghatarozas(const RunState &state, RegistryStore &registry,
                                   const QString &appDataFolder)
{
    ServerLocation location;
    const QString engine = registry.read(beallitas::AdatbazisMotor).trimmed();
    // Any engine setting other than PostgreSQL, including an empty one, selects the embedded
    // SQLite engine.
    if (engine.compare(u"PostgreSQL"_s, Qt::CaseInsensitive) == 0) {
        location.kind = EngineKind::PostgreSQL;
        // The server is reached as localhost when it is this computer; the names are compared
        // without letter case.
        location.host = state.SzerverGep().compare(state.SzamitogepNev(), Qt::CaseInsensitive) == 0
                            ? u"localhost"_s
                            : state.SzerverGep();
        const int port = registry.get(beallitas::AdatbazisPort);
        // A port outside 1..65535 falls back to 5432.
        location.port = port > 0 && port < 65536 ? port : 5432;
        const QString mod = registry.read(beallitas::TlsMod).trimmed().toLower();
        // An unknown TLS mode falls back to the setting's default.
        location.sslMode = TlsModok().contains(mod) ? mod : beallitas::TlsMod.alapertek.toString();
        location.caFile = registry.read(beallitas::TlsCaFajl).trimmed();
        return location;
    }
    location.kind = EngineKind::SQLite;
    const QString folder = registry.read(beallitas::AdatbazisMappa).trimmed();
    const QString instance = state.SQLPeldany().isEmpty() ? u"default"_s : state.SQLPeldany();
    // Without a configured folder, the books go under the application data folder in a subfolder
    // named after the instance, or "default" when there is no instance.
    location.folder = folder.isEmpty() ? QDir(appDataFolder).filePath(instance) : folder;
    return location;
}

bool RendszerAdatbazisElokeszitese(AppContext &context, StatusSink &status)
{
    AdatbazisKarbantartas karbantartas(context, status);
    // When ensuring the database fails or is declined, the table check does not run.
    if (!AdatbazisBiztositasKerdezve(context, karbantartas, TDataModule1::Kapcsolat::Rendszer,
                                     QLatin1StringView(schema::SystemDatabase)))
        return false;
    status.status(u"Rendszeradatbázis tábláinak ellenőrzése"_s);
    WaitCursor wait(context.cursor());
    return AdatbazisHibakKozlese(context, karbantartas, karbantartas.RendszerTablakEllenorzese());
}

QString FelbontasFigyelmeztetes(QSize kepernyo)
{
    // The screen must be at least 1024 wide and 600 high; falling short on either gives the
    // warning.
    if (kepernyo.width() >= 1024 && kepernyo.height() >= 600)
        return {};
    return u"FIGYELEM!\nÖn olyan alacsony képernyőfelbontást használ, mellyel a program nem használható!\n"
           u"A program futtatásához legalább 1024x600 képernyőfelbontás szükséges!"_s;
}

QString DpiFigyelmeztetes(double ppi, QSize kepernyo)
{
    if (ppi <= 96.0)
        return {};
    // The minimum screen is scaled by ppi/96. At 144 ppi it is 1536x900, so a 1920x1080 screen
    // passes and a 1366x768 one gets the warning.
    const qint64 szelesseg = qRound64(ppi * 1024.0 / 96.0);
    const qint64 magassag = qRound64(ppi * 600.0 / 96.0);
    if (szelesseg < kepernyo.width() && magassag < kepernyo.height())
        return {};
    return u"FIGYELEM!\n\nÖn a Windows-t jelenleg nem az alapbeállítás szerinti betűmérettel használja, "
           u"ezért egyes "
           u"ablakok nem fognak kiférni a képernyőre, illetve egyéb megjelenítési hibákat tapasztalhat!\n\n"
           u"A megjelenítési hibák elhárításához állítsa vissza a Windows-t a normál (100%-os vagy 96 DPI-s) "
           u"betűméretre, majd indítsa újra számítógépét!"_s;
}

QString DatumformatumKerdes(const QString &rovidDatumFormatum)
{
    QString format = rovidDatumFormatum;
    format.remove(u' ');
    // Spaces are removed first, so "yyyy. MM. dd." counts as year-first and asks nothing, while
    // "dd/MM/yyyy" gets the question.
    if (format.toUpper().startsWith(u"YY"_s))
        return {};
    return u"A Windows jelenlegi dátumformátuma ("_s + format +
           u") eltér a magyar dátumformátumtól (yyyy.MM.dd.)!\nMódosítsa a Windows területi beállítását, "
           u"amennyiben "
           u"szeretné, hogy a dátumok megjelenítése év-hó-nap szerint történjen!\n\nSzeretné, hogy ez az "
           u"üzenet a "
           u"program következő indulásakor is megjelenjen?"_s;
}

} // namespace tb::startup

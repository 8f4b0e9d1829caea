// The start-up's reading of settings and command-line options and its working out of the data
// source and of where the databases live.

#include "registry.h"
#include "startup.h"

#include <QTemporaryDir>
#include <QTest>
#include <beallitasok.h>

using namespace Qt::Literals::StringLiterals;

// Data-driven Qt test: each slot that ends in _data builds a table of rows, and its partner slot
// runs once per row, reading the columns with QFETCH.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void dataSource_data();
    void dataSource();
    void commandLine_data();
    void commandLine();
    void settingsRead();
    void storageLocation_data();
    void storageLocation();
};

// The rows show how the data source is derived. With no option it is the machine name plus
// KORVELLINE. The -S option is matched in any case, and its value is trimmed and upper-cased. A
// trailing double backslash leaves the instance empty, so the data source is the bare machine
// name. When -S appears more than once, the later one replaces the earlier.
void TestStartup::dataSource_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("dataSource");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("instance");

    QTest::newRow("nothing set") << QStringList() << u"GEP1\\KORVELLINE"_s << u"GEP1"_s << u"KORVELLINE"_s;
    QTest::newRow("machine only") << QStringList{u"-Sszerver"_s} << u"SZERVER\\KORVELLINE"_s << u"SZERVER"_s
                                  << u"KORVELLINE"_s;
    QTest::newRow("default instance")
        << QStringList{u"-SSZERVER\\\\"_s} << u"SZERVER"_s << u"SZERVER"_s << QString();
    QTest::newRow("machine and instance")
        << QStringList{u"-s szerver\\peldany "_s} << u"SZERVER\\PELDANY"_s << u"SZERVER"_s << u"PELDANY"_s;
    QTest::newRow("the last -S wins")
        << QStringList{u"-SELSO"_s, u"-SMASODIK\\X"_s} << u"MASODIK\\X"_s << u"MASODIK"_s << u"X"_s;
}

void TestStartup::dataSource()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, dataSource);
    QFETCH(QString, machine);
    QFETCH(QString, instance);
    tb::RunState st;
    // Fixes the machine as GEP1 so the "nothing set" row does not depend on the host the test runs
    // on.
    st.szamitogepRogzitese(u"GEP1"_s, st.WindowsNev());
    tb::startup::ParancssorAlkalmazasa(st, arguments);
    // Normalisation runs after the options are applied, so the expected values are the split,
    // upper-cased form of whatever -S supplied.
    tb::startup::AdatforrasNormalizalas(st);
    QCOMPARE(st.Adatforras(), dataSource);
    QCOMPARE(st.SzerverGep(), machine);
    QCOMPARE(st.SQLPeldany(), instance);
}

// The rows show the option rules. Any argument that starts with -RESET in any case sets the reset
// flag, while -RES alone does not. -U and -P take their values straight after the letter. A bare
// -P gives an empty password, and unrecognised arguments change nothing.
void TestStartup::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");

    QTest::newRow("none") << QStringList() << false << u"sa"_s << u"regi"_s;
    QTest::newRow("reset, any case") << QStringList{u"-reset"_s} << true << u"sa"_s << u"regi"_s;
    QTest::newRow("reset with more letters") << QStringList{u"-RESETALL"_s} << true << u"sa"_s << u"regi"_s;
    QTest::newRow("login and password")
        << QStringList{u"-Ukonyvelo"_s, u"-pTitok"_s} << false << u"konyvelo"_s << u"Titok"_s;
    QTest::newRow("empty password") << QStringList{u"-P"_s} << false << u"sa"_s << QString();
    QTest::newRow("unknown ignored") << QStringList{u"--help"_s, u"-X"_s, u"fajl"_s} << false << u"sa"_s
                                     << u"regi"_s;
    QTest::newRow("-RES is ignored") << QStringList{u"-RES"_s} << false << u"sa"_s << u"regi"_s;
}

void TestStartup::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, reset);
    QFETCH(QString, login);
    QFETCH(QString, password);
    tb::RunState st;
    // Presets a login of sa and a password of regi, so each row can show which values the options
    // leave untouched.
    st.belepesiAdatokRogzitese(u"sa"_s, u"regi"_s);
    tb::startup::ParancssorAlkalmazasa(st, arguments);
    QCOMPARE(st.ResetKapcsolo(), reset);
    QCOMPARE(st.SQLFelhasznalo(), login);
    QCOMPARE(st.SQLJelszo(), password);
}

void TestStartup::settingsRead()
{
    // The settings files sit in a temporary directory that starts empty, so the first read sees
    // only the defaults.
    QTemporaryDir dir;
    tb::RegistryStore reg(dir.filePath(u"u.ini"_s), dir.filePath(u"m.ini"_s));
    tb::RunState st;
    tb::startup::RegistryErtekekBeolvasasa(st, reg);
    // With no stored values, the defaults are the login sa, the SQLPass default password, Enter
    // navigation switched on and a table font size of 8.
    QCOMPARE(st.SQLFelhasznalo(), u"sa"_s);
    QCOMPARE(st.SQLJelszo(), tb::beallitas::SQLPass.alapertek.toString());
    QVERIFY(st.EnterNavigacio());
    QCOMPARE(st.TablazatBetumeret(), 8);

    // "1" in OLDSQLPASS selects the older password; an existing empty SQLPASS is used as it is.
    reg.write(tb::beallitas::OldSQLPass, u"1"_s);
    // The same RunState is reused, so each later read overwrites what the previous read set.
    tb::startup::RegistryErtekekBeolvasasa(st, reg);
    QCOMPARE(st.SQLJelszo(), tb::beallitas::SQLPassRegi.alapertek.toString());
    reg.write(tb::beallitas::SQLPass, QString());
    tb::startup::RegistryErtekekBeolvasasa(st, reg);
    QCOMPARE(st.SQLJelszo(), QString());

    // A data source read from the settings is upper-cased like one from the command line. "Tab"
    // switches Enter navigation off, and the font size stored as the text "11" comes back as the
    // integer 11.
    reg.write(tb::beallitas::Adatforras, u"szerver\\p"_s);
    reg.write(tb::beallitas::Navigalas.szovegkent(), u"Tab"_s);
    reg.write(tb::beallitas::TablazatBetumeret.szovegkent(), u"11"_s);
    tb::startup::RegistryErtekekBeolvasasa(st, reg);
    QCOMPARE(st.Adatforras(), u"SZERVER\\P"_s);
    QVERIFY(!st.EnterNavigacio());
    QCOMPARE(st.TablazatBetumeret(), 11);
}

// No engine means SQLite in the base folder plus the instance name, for example /data/KORVELLINE.
// A default instance uses /data/default. The engine name matches in any case. An empty data source
// normalises to GEP1, which is this machine, so the host becomes localhost. The port "x" is not a
// number and falls back to 5432. In SQLite rows the port column is not checked.
void TestStartup::storageLocation_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("dataSource");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expectedFolder");
    QTest::addColumn<QString>("expectedHost");
    QTest::addColumn<int>("expectedPort");

    QTest::newRow("no configuration")
        << QString() << QString() << QString() << QString() << int(tb::EngineKind::SQLite)
        << u"/data/KORVELLINE"_s << QString() << 5432;
    QTest::newRow("own folder") << u"SQLite"_s << u"/srv/penztar"_s << QString() << QString()
                                << int(tb::EngineKind::SQLite) << u"/srv/penztar"_s << QString() << 5432;
    QTest::newRow("default instance folder")
        << QString() << QString() << u"GEP1\\\\"_s << QString() << int(tb::EngineKind::SQLite)
        << u"/data/default"_s << QString() << 5432;
    QTest::newRow("server on another machine")
        << u"PostgreSQL"_s << QString() << u"SZERVER"_s << u"6543"_s << int(tb::EngineKind::PostgreSQL)
        << QString() << u"SZERVER"_s << 6543;
    QTest::newRow("server on this machine")
        << u"postgresql"_s << QString() << QString() << u"x"_s << int(tb::EngineKind::PostgreSQL) << QString()
        << u"localhost"_s << 5432;
}

void TestStartup::storageLocation()
{
    QFETCH(QString, engine);
    QFETCH(QString, folder);
    QFETCH(QString, dataSource);
    QFETCH(QString, port);
    QFETCH(int, kind);
    QFETCH(QString, expectedFolder);
    QFETCH(QString, expectedHost);
    QFETCH(int, expectedPort);
    QTemporaryDir dir;
    tb::RegistryStore reg(dir.filePath(u"u.ini"_s), dir.filePath(u"m.ini"_s));
    // Keys are written only for non-empty columns, so an empty column tests a missing setting
    // rather than an empty one.
    if (!engine.isEmpty())
        reg.write(tb::beallitas::AdatbazisMotor, engine);
    if (!folder.isEmpty())
        reg.write(tb::beallitas::AdatbazisMappa, folder);
    if (!port.isEmpty())
        reg.write(tb::beallitas::AdatbazisPort.szovegkent(), port);
    tb::RunState st;
    st.szamitogepRogzitese(u"GEP1"_s, st.WindowsNev());
    // Passes the current machine and instance unchanged; the normalisation that follows derives
    // them from the data source.
    st.adatforrasRogzitese(dataSource, st.SzerverGep(), st.SQLPeldany());
    tb::startup::AdatforrasNormalizalas(st);
    const tb::ServerLocation loc = tb::startup::TarhelyMeghatarozas(st, reg, u"/data"_s);
    QCOMPARE(int(loc.kind), kind);
    // Only the fields that matter for the chosen engine are compared: the folder for SQLite, and
    // the host and port otherwise.
    if (loc.kind == tb::EngineKind::SQLite) {
        QCOMPARE(loc.folder, expectedFolder);
    } else {
        QCOMPARE(loc.host, expectedHost);
        QCOMPARE(loc.port, expectedPort);
    }
}

// Runs the test slots without a GUI application object.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"

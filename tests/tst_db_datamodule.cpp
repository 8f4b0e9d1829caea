// The data module: connecting and the reasons shown when it fails, the server's decimal
// separator, database naming, the lookups on the system database and the server-side operations
// used by company maintenance and backup. Runs on the engine named by TALLERBOX_TEST_ENGINE.

#include "adatbazis.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "nevsorok.h"
#include "otherconnection.h"
#include "registry.h"
#include "services.h"
#include "sqlerror.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>
#include <arpa/inet.h>
#include <beallitasok.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using tb::TDataModule1;
using Kapcsolat = tb::TDataModule1::Kapcsolat;
using tb::test::ScriptedMessageService;
using tb::test::TestEnv;

namespace {

// Database names shared by the checks below. MissingDb is never created, so connecting to it
// fails, its version reads empty and ending its sessions has nothing to do.
const QString SystemDb = u"kv_tallerbox_rendszer"_s;
const QString CompanyDb = u"kv_tallerbox_Teszt"_s;
const QString MissingDb = u"kv_tallerbox_Nincsilyen"_s;
// The title every connection warning is expected to carry.
const QString Warning = u"Figyelmeztetés"_s;
// The line separator of the warning texts; each check splits and counts by it.
const QString CrLf = u"\r\n"_s;

// The system database with its tables, as start-up makes it.
bool openSystem(TestEnv &env)
{
    // Callers wrap this in QVERIFY2 with shownTexts, because a failure here shows up only as a
    // shown message.
    return tb::test::rendszerAdatbazis(env);
}

// A company database with its tables on the company connection, as company entry makes it.
bool openCompany(TestEnv &env, const QString &database)
{
    // Maintenance needs a status sink; nothing here reads the progress it would report.
    tb::NullStatusSink status;
    tb::AdatbazisKarbantartas k(env.context(), status);
    // The database must exist and be open on the Main connection before its tables can be checked,
    // so a failure here ends the helper without the check.
    if (!k.AdatbazisBiztositas(Kapcsolat::Main, database))
        return false;
    // Taken only after the database is ensured, so the handle is the connection just opened on
    // `database`.
    QSqlDatabase db = env.context().adatModul().MainConnection();
    return k.CegesAdatbazisEllenorzes(db, true);
}

// The server connection, opened as database maintenance opens it.
bool connectServer(TestEnv &env)
{
    // The run state's own login, password and data source, so the server is reached as the program
    // reaches it. The fourth argument is true, the silent mode that kapcsolodasFailure tests, so a
    // failure here shows no warning.
    const tb::RunState &st = env.context().allapot;
    TDataModule1 &dm = env.context().adatModul();
    return dm.Kapcsolodas(Kapcsolat::Szerver, st.SQLJelszo(), st.SQLFelhasznalo(), true, st.Adatforras(),
                          dm.engine().serverDatabase());
}

// A port of this machine where nothing listens (free when asked).
int freePort()
{
    // Any failure returns 0, and callers check the result is above 0.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    // Zero-initialised, so sin_port is 0 and bind lets the system pick a free port.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    // getsockname reads back the port the system picked, which is in network byte order.
    const bool ok = ::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
                    ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &length) == 0;
    ::close(s);
    // The socket is closed before returning, so nothing listens on the port. Another process could
    // take it before it is used.
    return ok ? ntohs(a.sin_port) : 0;
}

QString shownTexts(TestEnv &env)
{
    // Every shown message in one line, for the failure text of QVERIFY2.
    return env.messages().texts().join(u" | "_s);
}

// A company row in CEGEK; returns its ID.
int insertCompany(QSqlDatabase db, const QString &name, const QString &database)
{
    // Callers check the returned ID is above 0.
    return tb::test::cegSor(db, name, database);
}

void insertUser(QSqlDatabase db, const QString &login, const QString &fullName)
{
    // The third argument is the password hash. These users are only looked up by name, so the hash
    // is left empty.
    tb::test::felhasznaloSor(db, login, u""_s, fullName);
}

// Records the hourglass the way the windows layer would show it.
class RecordingCursor final : public tb::CursorService
{
public:
    // Each busy() adds to both counters, and restore() takes only from depth. A run that pairs
    // every busy() with a restore() ends at depth 0 with shown above 0.
    void busy() override
    {
        ++shown;
        ++depth;
    }
    void restore() override { --depth; }

    int shown = 0;
    int depth = 0;
};

// The reason lines ("- ...") that follow the line `header`.
QStringList reasonsAfter(const QStringList &lines, const QString &header)
{
    // Returns an empty list when `header` is absent.
    QStringList reasons;
    const qsizetype start = lines.indexOf(header);
    if (start < 0)
        return reasons;
    // Collection stops at the first line not starting with "- ", usually the blank line after the
    // block. For ["Lehetséges okok:", "- a", "- b", ""] with that header, the result is ["- a", "-
    // b"].
    for (qsizetype i = start + 1; i < lines.size() && lines.at(i).startsWith(u"- "_s); ++i)
        reasons << lines.at(i);
    return reasons;
}

} // namespace

// Each test builds its own TestEnv on the stack. The checks that nothing was created rely on a
// fresh one having no databases.
class TestDataModule : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs each slot once for every row its _data slot adds.
    void kapcsolodasFailure_data();
    void kapcsolodasFailure();
    void kapcsolodasSucceedsQuietly();
    void kapcsolodasToServerFailure_data();
    void kapcsolodasToServerFailure();
    void kapcsolodasLoginRefused_data();
    void kapcsolodasLoginRefused();

    void szerverElerhetetlenSzoveg_data();
    void szerverElerhetetlenSzoveg();

    void tizedesJelLekerdezes();

    void adatbazisNevKeszites_data();
    void adatbazisNevKeszites();

    void cegNev();
    void teljesNev_data();
    void teljesNev();
    void lookupsOnAClosedSystemConnection();

    void adatbazisVerzio();
    void masterUtvonal();
    void fajlHasznalatban();
    void osszesTablaTorlese();
    void osszesTablaTorleseOnAClosedConnection();
    void adatbazisFolyamatokLeallitasa();
};

// ---------------------------------------------------------------------------------------------
// Connecting

void TestDataModule::kapcsolodasFailure_data()
{
    // The connection is stored as an int and turned back into Kapcsolat in the test.
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("database");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("expected");

    QTest::newRow("system database")
        << int(Kapcsolat::Rendszer) << SystemDb << false
        << u"Nem sikerült a kapcsolódás a rendszeradatbázishoz (kv_tallerbox_rendszer)!"_s;
    QTest::newRow("company database")
        << int(Kapcsolat::Main) << MissingDb << false
        << u"Nem sikerült a kapcsolódás az adatbázishoz (kv_tallerbox_Nincsilyen)!"_s;
    // In silent mode a failure shows nothing, so the expected text is empty.
    QTest::newRow("system database, silent") << int(Kapcsolat::Rendszer) << SystemDb << true << QString();
    QTest::newRow("company database, silent") << int(Kapcsolat::Main) << MissingDb << true << QString();
}

void TestDataModule::kapcsolodasFailure()
{
    QFETCH(int, which);
    QFETCH(QString, database);
    QFETCH(bool, silent);
    QFETCH(QString, expected);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    // Ownership of the cursor passes to the context. The raw pointer is read only while env, which
    // holds the cursor, is alive.
    auto cursor = std::make_unique<RecordingCursor>();
    RecordingCursor *hourglass = cursor.get();
    env.context().setCursorService(std::move(cursor));
    const tb::RunState &st = env.context().allapot;
    TDataModule1 &dm = env.context().adatModul();
    const auto k = Kapcsolat(which);

    // A fresh environment has no databases: opening one must not create it.
    QVERIFY(!dm.Kapcsolodas(k, st.SQLJelszo(), st.SQLFelhasznalo(), silent, st.Adatforras(), database));
    // A failed attempt leaves the connection closed.
    QVERIFY(!dm.connection(k).isOpen());

    const QList<ScriptedMessageService::Shown> &shown = env.messages().shown();
    if (expected.isEmpty()) {
        QVERIFY2(shown.isEmpty(), qPrintable(shownTexts(env)));
    } else {
        // A non-silent failure shows exactly one warning.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, ScriptedMessageService::Kind::Warning);
        QCOMPARE(shown.first().title, Warning);
        // The first line names the database, the next says why (the engine's reason).
        QVERIFY2(shown.first().text.startsWith(expected + u"\r\n"_s), qPrintable(shown.first().text));
        // Adding 2 allows for the CR LF. The text must be longer than that, so some engine reason
        // follows the first line.
        QVERIFY(shown.first().text.size() > expected.size() + 2);
    }
    // The hourglass must have been shown and fully restored, even though the connection failed.
    QVERIFY(hourglass->shown > 0);
    QCOMPARE(hourglass->depth, 0);

    // Still nothing made behind the caller's back.
    QVERIFY(!dm.Kapcsolodas(k, st.SQLJelszo(), st.SQLFelhasznalo(), true, st.Adatforras(), database));
}

void TestDataModule::kapcsolodasSucceedsQuietly()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    // Messages from start-up are cleared, so only what the reconnect shows is checked.
    QVERIFY2(openSystem(env), qPrintable(shownTexts(env)));
    env.messages().clear();
    const tb::RunState &st = env.context().allapot;
    TDataModule1 &dm = env.context().adatModul();

    // The connection is closed first, so the call below really opens it again.
    dm.close(Kapcsolat::Rendszer);
    QVERIFY(!dm.RendszerConnection().isOpen());
    QVERIFY(dm.Kapcsolodas(Kapcsolat::Rendszer, st.SQLJelszo(), st.SQLFelhasznalo(), false, st.Adatforras(),
                           SystemDb));
    QSqlDatabase db = dm.RendszerConnection();
    QVERIFY(db.isOpen());
    QVERIFY2(env.messages().shown().isEmpty(), qPrintable(shownTexts(env)));
    // The system database as start-up makes it holds exactly one user.
    QCOMPARE(tb::RekordSzam(db, u"ID"_s, u"FELHASZNALOK"_s), qint64(1));

    // The end of the run closes both connections.
    dm.closeAll();
    // QSqlDatabase copies share one connection, so the copy taken above sees it closed.
    QVERIFY(!db.isOpen());
}

void TestDataModule::kapcsolodasToServerFailure_data()
{
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<bool>("silent");

    // A null password means no old password is written to the registry at all. This differs from
    // the blank row, whose value is written but trims to empty.
    QTest::newRow("old password not known") << QString() << false;
    QTest::newRow("old password in use") << u"1"_s << false;
    QTest::newRow("old password blank") << u"  "_s << false;
    QTest::newRow("silent") << QString() << true;
}

void TestDataModule::kapcsolodasToServerFailure()
{
    QFETCH(QString, oldPassword);
    QFETCH(bool, silent);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    tb::RunState &st = env.context().allapot;
    // isNull, not isEmpty, so the blank row still writes its two spaces.
    if (!oldPassword.isNull())
        env.context().registry().write(tb::beallitas::OldSQLPass, oldPassword);

    // Each branch stores a server location that cannot be opened, then resets the data module.
    if (env.engineKind() == tb::EngineKind::PostgreSQL) {
        // Nothing listens there: the server is not reached.
        tb::ServerLocation tarhely = st.Tarhely();
        // A port where nothing listens, so the connection is refused.
        tarhely.port = freePort();
        QVERIFY(tarhely.port > 0);
        st.tarhelyRogzitese(tarhely);
        env.context().resetDataModule();
    } else {
        // The embedded engine fails when its instance folder cannot be made: a regular file
        // stands where the folder's parent should be.
        QFile blocker(QDir(env.folder()).filePath(u"fajl"_s));
        // An empty regular file, created here only so that a folder cannot be made under it.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        tb::ServerLocation tarhely = st.Tarhely();
        // The instance folder would have to be made below a file, which cannot succeed.
        tarhely.folder = blocker.fileName() + u"/KORVELLINE"_s;
        st.tarhelyRogzitese(tarhely);
        env.context().resetDataModule();
    }
    // Taken only after resetDataModule, so it is not a reference to the module that existed before
    // the reset.
    TDataModule1 &dm = env.context().adatModul();

    QVERIFY(!dm.Kapcsolodas(Kapcsolat::Szerver, st.SQLJelszo(), st.SQLFelhasznalo(), silent, st.Adatforras(),
                            dm.engine().serverDatabase()));
    QVERIFY(!dm.SzerverConnection().isOpen());

    const QList<ScriptedMessageService::Shown> &shown = env.messages().shown();
    if (silent) {
        QVERIFY2(shown.isEmpty(), qPrintable(shownTexts(env)));
        // Silent mode shows nothing, so the text checks below do not apply.
        return;
    }
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, ScriptedMessageService::Kind::Warning);
    QCOMPARE(shown.first().title, Warning);
    const QString &text = shown.first().text;
    // A PostgreSQL server by its address and port; an instance name means nothing there.
    const QString kiszolgalo = env.engineKind() == tb::EngineKind::PostgreSQL
                                   ? st.Tarhely().host + u':' + QString::number(st.Tarhely().port)
                                   : u"TESZTGEP\\KORVELLINE"_s;
    // The server's display name differs by engine: host and port for PostgreSQL, the fixed test
    // instance name for the embedded engine.
    QCOMPARE(dm.szerverMegnevezes(), kiszolgalo);
    QVERIFY(text.startsWith(u"Nem sikerült a kapcsolódás a kiszolgálóhoz ("_s + kiszolgalo + u")!\r\n"_s));
    // The test machine is the server: the local reasons, chosen by the stored old password.
    const bool oldPasswordKnown = !oldPassword.trimmed().isEmpty();
    // Apart from the server's display name, the text is exactly the unreachable-server text for
    // the run state's data source and computer name. That is the full local text, because the test
    // machine is the server.
    QCOMPARE(text,
             TDataModule1::szerverElerhetetlenSzoveg(st.Adatforras(), st.SzamitogepNev(), oldPasswordKnown)
                 .replace(u'(' + st.Adatforras() + u')', u'(' + kiszolgalo + u')'));
    // The solutions block appears only when the old password is known.
    QCOMPARE(text.contains(u"Lehetséges megoldások:"_s), oldPasswordKnown);
}

void TestDataModule::kapcsolodasLoginRefused_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("reason");

    // The server answers an unknown login as a wrong password, not to tell which logins exist.
    const QString nevVagyJelszo = u" nevét vagy jelszavát (28P01)"_s;
    // An empty login is replaced in the test by the run state's own login, which makes this a
    // wrong password for a real login.
    QTest::newRow("wrong password") << QString() << u"rossz jelszó"_s << nevVagyJelszo;
    QTest::newRow("unknown login") << u"nincs_ilyen"_s << u"titok"_s << nevVagyJelszo;
    QTest::newRow("login not permitted")
        << u"tallerbox_nologin"_s << u"titok"_s << u" nem jelentkezhet be a kiszolgálóra erről a gépről"_s;
}

// A server that answers but refuses the login is told as such, with the server's code, on every
// connection; not with the reasons of a server that cannot be reached.
void TestDataModule::kapcsolodasLoginRefused()
{
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QString, reason);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    if (env.engineKind() != tb::EngineKind::PostgreSQL)
        QSKIP("The embedded engine has no login.");
    const tb::RunState &st = env.context().allapot;
    TDataModule1 &dm = env.context().adatModul();
    if (login.isEmpty())
        login = st.SQLFelhasznalo();
    // A role that exists but may not log in. Any role left from an earlier run is dropped first,
    // so CREATE does not fail on a duplicate.
    if (login == u"tallerbox_nologin"_s) {
        QVERIFY(connectServer(env));
        QSqlQuery q(dm.SzerverConnection());
        q.exec(u"DROP ROLE IF EXISTS tallerbox_nologin"_s);
        QVERIFY2(q.exec(u"CREATE ROLE tallerbox_nologin NOLOGIN PASSWORD 'titok'"_s),
                 qPrintable(q.lastError().text()));
    }
    // The guard also runs when a QVERIFY below returns early, so the role never outlives the test.
    const auto szerep = qScopeGuard([&] {
        if (login == u"tallerbox_nologin"_s && connectServer(env))
            QSqlQuery(dm.SzerverConnection()).exec(u"DROP ROLE IF EXISTS tallerbox_nologin"_s);
    });
    const QString kiszolgalo = st.Tarhely().host + u':' + QString::number(st.Tarhely().port);
    // The expected texts name the login in double quotes.
    const QString felhasznalo = u"\""_s + login + u"\" felhasználó"_s;

    // Neither call is silent, so each adds one warning.
    QVERIFY(!dm.Kapcsolodas(Kapcsolat::Szerver, password, login, false, st.Adatforras(),
                            dm.engine().serverDatabase()));
    QVERIFY(!dm.SzerverConnection().isOpen());
    // SQLSTATE class 28 is an invalid authorization; the stored code keeps it for the message.
    QCOMPARE(dm.engine().openSqlState().left(2), u"28"_s);
    QVERIFY(!dm.Kapcsolodas(Kapcsolat::Rendszer, password, login, false, st.Adatforras(), SystemDb));
    // One warning for the server connection and one for the system connection, in that order.
    QCOMPARE(env.messages().shown().size(), 2);
    const QString szerver = env.messages().shown().at(0).text;
    const QString rendszer = env.messages().shown().at(1).text;
    QVERIFY2(
        szerver.startsWith(u"Nem sikerült a bejelentkezés a kiszolgálóra ("_s + kiszolgalo + u")!\r\n"_s),
        qPrintable(szerver));
    QVERIFY2(rendszer.startsWith(u"Nem sikerült a kapcsolódás a rendszeradatbázishoz ("_s + SystemDb +
                                 u")!\r\n"_s),
             qPrintable(rendszer));
    // Both warnings give the quoted login followed by the reason. Neither gives the firewall or
    // possible-causes text of an unreachable server.
    for (const QString &text : {szerver, rendszer}) {
        QVERIFY2(text.contains(felhasznalo + reason), qPrintable(text));
        QVERIFY2(!text.contains(u"tűzfal"_s) && !text.contains(u"Lehetséges okok"_s), qPrintable(text));
        // The password is never shown.
        QVERIFY2(!text.contains(password), qPrintable(text));
    }
    // A successful connection clears the code.
    QVERIFY(connectServer(env));
    QVERIFY(dm.engine().openSqlState().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// The unreachable-server warning

void TestDataModule::szerverElerhetetlenSzoveg_data()
{
    QTest::addColumn<QString>("dataSource");
    QTest::addColumn<QString>("computerName");
    QTest::addColumn<bool>("oldPasswordKnown");
    QTest::addColumn<QString>("kind");

    // A data source counts as local when its computer part matches the computer name, compared
    // regardless of letter case, as the last row shows. A remote server gets the remote text
    // whether or not the old password is known.
    QTest::newRow("remote server") << u"SZERVER\\KORVELLINE"_s << u"TESZTGEP"_s << false << u"remote"_s;
    QTest::newRow("remote server, old password known")
        << u"SZERVER\\KORVELLINE"_s << u"TESZTGEP"_s << true << u"remote"_s;
    QTest::newRow("local, old password known")
        << u"TESZTGEP\\KORVELLINE"_s << u"TESZTGEP"_s << true << u"localOld"_s;
    QTest::newRow("local, old password not known")
        << u"TESZTGEP\\KORVELLINE"_s << u"TESZTGEP"_s << false << u"localNew"_s;
    QTest::newRow("local, name in another letter case")
        << u"tesztgep\\KORVELLINE"_s << u"TESZTGEP"_s << false << u"localNew"_s;
}

void TestDataModule::szerverElerhetetlenSzoveg()
{
    QFETCH(QString, dataSource);
    QFETCH(QString, computerName);
    QFETCH(bool, oldPasswordKnown);
    QFETCH(QString, kind);

    const QString text = TDataModule1::szerverElerhetetlenSzoveg(dataSource, computerName, oldPasswordKnown);

    // Every line break is CR LF.
    QCOMPARE(text.count(u'\n'), text.count(CrLf));
    QCOMPARE(text.count(u'\r'), text.count(CrLf));
    const QStringList lines = text.split(CrLf);
    // Every kind has at least six lines, so the fixed first three are safe to read.
    QVERIFY(lines.size() > 5);
    QCOMPARE(lines.at(0), u"Nem sikerült a kapcsolódás a kiszolgálóhoz ("_s + dataSource + u")!"_s);
    QCOMPARE(lines.at(1), QString());
    QCOMPARE(lines.at(2), u"Lehetséges okok:"_s);

    const QStringList reasons = reasonsAfter(lines, u"Lehetséges okok:"_s);
    // The closing line of the remote case, which the local case without old password repeats.
    const QString remoteClosing =
        TDataModule1::szerverElerhetetlenSzoveg(u"SZERVER"_s, u"TESZTGEP"_s, false).split(CrLf).last();
    QVERIFY(!remoteClosing.isEmpty());

    if (kind == u"remote"_s) {
        QCOMPARE(reasons.size(), 4);
        QCOMPARE(
            reasons.at(0),
            u"- a kiszolgáló tűzfala blokkolja a számítógép hálózaton keresztül történő kapcsolódását"_s);
        QCOMPARE(reasons.at(1), u"- a kiszolgáló gép neve nem megfelelően lett megadva a telepítés során"_s);
        QCOMPARE(reasons.at(2), u"- a kiszolgáló gép nincs bekapcsolva"_s);
        QVERIFY(reasons.at(3).startsWith(u"- a kiszolgáló gépen az adatok tárolásához szükséges "_s));
        QVERIFY(reasons.at(3).endsWith(u" nincs elindítva vagy nincs feltelepítve"_s));
        // 3 heading lines, 4 reasons, a blank line and the closing line make 9 lines, so the blank
        // line is at index 7.
        QCOMPARE(lines.size(), 3 + 4 + 2);
        QCOMPARE(lines.at(7), QString());
        QVERIFY(!text.contains(u"Lehetséges megoldások:"_s));
    } else if (kind == u"localNew"_s) {
        QCOMPARE(reasons.size(), 2);
        QVERIFY(reasons.at(0).startsWith(u"- az adatok tárolásához szükséges "_s));
        QVERIFY(reasons.at(0).endsWith(u" nincs elindítva vagy nincs feltelepítve"_s));
        QVERIFY(reasons.at(1).contains(u"tűzfal"_s));
        // 3 heading lines, 2 reasons, a blank line and the closing line make 7 lines, so the blank
        // line is at index 5.
        QCOMPARE(lines.size(), 3 + 2 + 2);
        QCOMPARE(lines.at(5), QString());
        QCOMPARE(lines.last(), remoteClosing);
        QVERIFY(!text.contains(u"Lehetséges megoldások:"_s));
    } else {
        // localOld has one reason, a blank line, then the solutions heading at index 5 and its "-
        // " lines from index 6. With 3 solutions, index 9 is blank and the closing line is at 10,
        // so there are 11 lines.
        QCOMPARE(reasons.size(), 1);
        QVERIFY(reasons.at(0).startsWith(u"- az Ön gépe éppen "_s));
        QVERIFY(reasons.at(0).endsWith(u" telepít és újraindítást igényel"_s));
        QCOMPARE(lines.at(4), QString());
        QCOMPARE(lines.at(5), u"Lehetséges megoldások:"_s);
        const QStringList solutions = reasonsAfter(lines, u"Lehetséges megoldások:"_s);
        QVERIFY(!solutions.isEmpty());
        QCOMPARE(lines.at(6 + solutions.size()), QString());
        QCOMPARE(lines.size(), 6 + solutions.size() + 2);
        QVERIFY(lines.last().startsWith(u"Amennyiben ezek után sem tudja elindítani a programot, akkor "_s));
        QVERIFY(
            lines.last().endsWith(u" megsérült, hívja ügyfélszolgálatunkat a díjmentes helyreállításhoz!"_s));
        // The local closing line replaces the remote one; it does not follow it.
        QVERIFY(!text.contains(remoteClosing));
    }
}

// ---------------------------------------------------------------------------------------------
// The server's decimal separator

void TestDataModule::tizedesJelLekerdezes()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openSystem(env), qPrintable(shownTexts(env)));
    tb::RunState &st = env.context().allapot;
    TDataModule1 &dm = env.context().adatModul();

    // Opening the server connection probes it.
    st.szerverTizedesJelRogzitese(u',');
    QVERIFY(connectServer(env));
    QCOMPARE(st.SzerverTizedesJel(), QChar(u'.'));

    // Any open connection can be asked.
    st.szerverTizedesJelRogzitese(u',');
    dm.TizedesJelLekerdezes(Kapcsolat::Rendszer);
    QCOMPARE(st.SzerverTizedesJel(), QChar(u'.'));

    // A connection that cannot answer leaves the point.
    st.szerverTizedesJelRogzitese(u',');
    // A closed connection cannot be probed, yet the stored ',' still ends as '.'.
    QVERIFY(!dm.MainConnection().isOpen());
    dm.TizedesJelLekerdezes(Kapcsolat::Main);
    QCOMPARE(st.SzerverTizedesJel(), QChar(u'.'));
}

// ---------------------------------------------------------------------------------------------
// Database names

void TestDataModule::adatbazisNevKeszites_data()
{
    QTest::addColumn<QString>("companyName");
    QTest::addColumn<QStringList>("taken");
    // The expected value is a pattern, so the digits of the DB fallback can be matched.
    QTest::addColumn<QString>("expected"); // a pattern for the whole name

    // Accented letters, spaces and punctuation are dropped. "Bemutató Kft." keeps "BemutatKft".
    QTest::newRow("accents and punctuation dropped")
        << u"Bemutató Kft."_s << QStringList() << u"kv_tallerbox_BemutatKft"_s;
    QTest::newRow("second company of the same letters")
        << u"Bemutató Kft."_s << QStringList{u"kv_tallerbox_BemutatKft"_s} << u"kv_tallerbox_BemutatKft2"_s;
    QTest::newRow("third company of the same letters")
        << u"Bemutató Kft."_s << QStringList{u"kv_tallerbox_BemutatKft"_s, u"kv_tallerbox_BemutatKft2"_s}
        << u"kv_tallerbox_BemutatKft3"_s;
    // The number suffix starts at 2 and takes the first free name. An unnumbered name is used
    // again as soon as it is free.
    QTest::newRow("the plain name is taken again first")
        << u"Bemutató Kft."_s << QStringList{u"kv_tallerbox_BemutatKft2"_s} << u"kv_tallerbox_BemutatKft"_s;
    QTest::newRow("a taken name in another letter case")
        << u"BEMUTATÓ KFT."_s << QStringList{u"kv_tallerbox_BemutatKft"_s} << u"kv_tallerbox_BEMUTATKFT2"_s;
    // When no character is kept, the name is "DB" followed by 1 to 5 digits.
    QTest::newRow("only accented letters and punctuation")
        << u"ÁÉÍÓÖŐÚÜŰ áéíóöőúüű – .,&()"_s << QStringList() << u"kv_tallerbox_DB\\d{1,5}"_s;
    QTest::newRow("empty name") << QString() << QStringList() << u"kv_tallerbox_DB\\d{1,5}"_s;
    QTest::newRow("30 letters give their first 15")
        << u"AbcdefghijKlmnopqrstUvwxyzabcd"_s << QStringList() << u"kv_tallerbox_AbcdefghijKlmno"_s;
    // Only kept characters count towards the 15. "12 Kis Bt. és Társa Kereskedelmi" keeps
    // 1,2,K,i,s,B,t,s,T,r,s,a,K,e,r, then stops.
    QTest::newRow("15 kept characters counted without the dropped ones")
        << u"12 Kis Bt. és Társa Kereskedelmi"_s << QStringList() << u"kv_tallerbox_12KisBtsTrsaKer"_s;
    // The system database's name, in any letter case, is never a company's.
    QTest::newRow("the system database's name")
        << u"Rendszer"_s << QStringList() << u"kv_tallerbox_Rendszer2"_s;
    QTest::newRow("the system database's name, lower case")
        << u"rendszer"_s << QStringList() << u"kv_tallerbox_rendszer2"_s;
    // "rendszer2" is taken, and taken names are compared regardless of case, so "RENDSZER2" is
    // skipped and "RENDSZER3" follows.
    QTest::newRow("the system database's name, then taken")
        << u"RENDSZER"_s << QStringList{u"kv_tallerbox_rendszer2"_s} << u"kv_tallerbox_RENDSZER3"_s;
    QTest::newRow("long name already taken")
        << u"AbcdefghijKlmnopqrstUvwxyzabcd"_s << QStringList{u"kv_tallerbox_AbcdefghijKlmno"_s}
        << u"kv_tallerbox_AbcdefghijKlmno2"_s;
}

void TestDataModule::adatbazisNevKeszites()
{
    QFETCH(QString, companyName);
    QFETCH(QStringList, taken);
    QFETCH(QString, expected);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openSystem(env), qPrintable(shownTexts(env)));
    TDataModule1 &dm = env.context().adatModul();
    // Taken names come from the company rows of the system database. The company names themselves
    // play no part.
    for (qsizetype i = 0; i < taken.size(); ++i)
        QVERIFY(insertCompany(dm.RendszerConnection(), u"Cég "_s + QString::number(i), taken.at(i)) > 0);

    const QString name = dm.AdatbazisNevKeszites(companyName);
    // anchoredPattern makes the pattern match the whole name, not just part of it.
    const QRegularExpression re(QRegularExpression::anchoredPattern(expected));
    QVERIFY2(re.match(name).hasMatch(), qPrintable(name));
    // The name must be one that the engines accept for a company's database.
    QVERIFY2(tb::Engine::isCompanyDatabaseName(name), qPrintable(name));
    // Compared regardless of case, as the taken-name rows need.
    QVERIFY(!taken.contains(name, Qt::CaseInsensitive));
}

// ---------------------------------------------------------------------------------------------
// Lookups on the system database

void TestDataModule::cegNev()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openSystem(env), qPrintable(shownTexts(env)));
    TDataModule1 &dm = env.context().adatModul();
    const int first =
        insertCompany(dm.RendszerConnection(), u"Bemutató Kft."_s, u"kv_tallerbox_BemutatKft"_s);
    const int second = insertCompany(dm.RendszerConnection(), u"Árvíztűrő Bt."_s, u"kv_tallerbox_rvztrBt"_s);
    QVERIFY(first > 0 && second > 0 && first != second);

    // The name is read by company ID.
    QCOMPARE(dm.CegNev(first), u"Bemutató Kft."_s);
    QCOMPARE(dm.CegNev(second), u"Árvíztűrő Bt."_s);
    // An ID with no row and an ID of 0 both give an empty name without a message. second + 100
    // assumes IDs that far apart are unused.
    QCOMPARE(dm.CegNev(second + 100), QString());
    QCOMPARE(dm.CegNev(0), QString());
    QVERIFY(env.messages().shown().isEmpty());
}

void TestDataModule::teljesNev_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("expected");

    // "Rendszergazda" is the user start-up creates in the system database.
    QTest::newRow("exact login") << u"Rendszergazda"_s << u"Rendszergazda"_s;
    // The login is matched regardless of letter case, accented capitals included.
    QTest::newRow("login in lower case") << u"rendszergazda"_s << u"Rendszergazda"_s;
    QTest::newRow("accented login in upper case") << u"ÖDÖN.KOVÁCS"_s << u"Kovács Ödön"_s;
    // Accented letters must match, so "odon.kovacs" finds nobody and the login itself comes back.
    QTest::newRow("accents count") << u"odon.kovacs"_s << u"odon.kovacs"_s;
    QTest::newRow("unknown login") << u"ismeretlen"_s << u"ismeretlen"_s;
    QTest::newRow("login with a quote") << u"o'brien"_s << u"O'Brien Péter"_s;
    // A login with quote characters is used as a plain value: it finds no user and is returned
    // unchanged.
    QTest::newRow("unknown login with a quote") << u"x' OR '1'='1"_s << u"x' OR '1'='1"_s;
}

void TestDataModule::teljesNev()
{
    QFETCH(QString, login);
    QFETCH(QString, expected);

    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openSystem(env), qPrintable(shownTexts(env)));
    TDataModule1 &dm = env.context().adatModul();
    insertUser(dm.RendszerConnection(), u"Ödön.Kovács"_s, u"Kovács Ödön"_s);
    insertUser(dm.RendszerConnection(), u"O'Brien"_s, u"O'Brien Péter"_s);

    QCOMPARE(dm.TeljesNev(login), expected);
    QVERIFY(env.messages().shown().isEmpty());
}

void TestDataModule::lookupsOnAClosedSystemConnection()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openSystem(env), qPrintable(shownTexts(env)));
    TDataModule1 &dm = env.context().adatModul();
    const int id = insertCompany(dm.RendszerConnection(), u"Bemutató Kft."_s, u"kv_tallerbox_BemutatKft"_s);
    // Lookups on a closed connection must fail without showing anything.
    dm.close(Kapcsolat::Rendszer);

    // Failed lookups answer with their fallback and show nothing.
    QCOMPARE(dm.CegNev(id), QString());
    // The fallback is the login exactly as given, letter case included.
    QCOMPARE(dm.TeljesNev(u"Rendszergazda"_s), u"Rendszergazda"_s);
    QCOMPARE(dm.TeljesNev(u"rendszergazda"_s), u"rendszergazda"_s);
    QVERIFY(env.messages().shown().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Server-side operations

void TestDataModule::adatbazisVerzio()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openSystem(env), qPrintable(shownTexts(env)));
    QVERIFY(connectServer(env));
    TDataModule1 &dm = env.context().adatModul();

    // The system database has a version; a database that does not exist gives an empty string.
    QVERIFY(!dm.AdatbazisVerzio(Kapcsolat::Szerver, SystemDb).isEmpty());
    QCOMPARE(dm.AdatbazisVerzio(Kapcsolat::Szerver, MissingDb), QString());
    QVERIFY(env.messages().shown().isEmpty());
}

void TestDataModule::masterUtvonal()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openSystem(env), qPrintable(shownTexts(env)));
    QVERIFY(connectServer(env));
    TDataModule1 &dm = env.context().adatModul();
    const QString folder = dm.MasterUtvonal(Kapcsolat::Szerver);

    // On SQLite the path is compared after cleanPath, so a trailing slash or "./" part would not
    // cause a mismatch. The function must also give no trailing slash of its own.
    if (env.engineKind() == tb::EngineKind::SQLite) {
        // The instance folder, where the system database's file is.
        QCOMPARE(QDir::cleanPath(folder), QDir::cleanPath(env.context().allapot.Tarhely().folder));
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(!folder.endsWith(u'/'));
        return;
    }
    // The data directory is readable only by a superuser (the test cluster's login is one).
    QSqlQuery q(dm.SzerverConnection());
    QVERIFY(q.exec(u"SELECT rolsuper FROM pg_roles WHERE rolname = current_user"_s) && q.next());
    // A non-superuser may not read the data directory, so the path is checked only for a
    // superuser.
    if (q.value(0).toBool())
        QVERIFY2(QDir::isAbsolutePath(folder), qPrintable(folder));
}

void TestDataModule::fajlHasznalatban()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openSystem(env), qPrintable(shownTexts(env)));
    QVERIFY(connectServer(env));
    TDataModule1 &dm = env.context().adatModul();
    // A path under a folder that does not exist.
    const QString missing = QDir(env.folder()).filePath(u"nincs/ilyen.sqlite"_s);

    if (env.engineKind() == tb::EngineKind::PostgreSQL) {
        // The server's files are never offered for deletion.
        QVERIFY(dm.FajlHasznalatban(Kapcsolat::Szerver, missing));
        QVERIFY(dm.FajlHasznalatban(Kapcsolat::Szerver, u"/var/lib/postgresql/nothing"_s));
        return;
    }
    // On SQLite the system database is a file named after it in the master folder.
    const QString systemFile = QDir(dm.MasterUtvonal(Kapcsolat::Szerver)).filePath(SystemDb + u".sqlite"_s);
    QVERIFY2(QFileInfo::exists(systemFile), qPrintable(systemFile));
    QVERIFY(dm.FajlHasznalatban(Kapcsolat::Szerver, systemFile));
    QVERIFY(!dm.FajlHasznalatban(Kapcsolat::Szerver, missing));
}

void TestDataModule::osszesTablaTorlese()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openSystem(env), qPrintable(shownTexts(env)));
    TDataModule1 &dm = env.context().adatModul();
    QSqlDatabase db = dm.RendszerConnection();
    // A table whose name needs quoting, as a restore may leave behind.
    QSqlQuery create(db);
    // Quoted, so the name keeps its space and letter case, and dropping it needs quoting too.
    QVERIFY2(create.exec(u"CREATE TABLE \"Vegyes Nev\" (X integer)"_s),
             qPrintable(create.lastError().text()));
    // The new table plus at least three made by start-up.
    QVERIFY(dm.engine().userTables(db).size() >= 4);

    QVERIFY(dm.OsszesTablaTorlese(Kapcsolat::Rendszer));
    QCOMPARE(dm.engine().userTables(db), QStringList());
    // Dropping the tables leaves the connection open.
    QVERIFY(db.isOpen());
    // Nothing left to drop is no failure.
    QVERIFY(dm.OsszesTablaTorlese(Kapcsolat::Rendszer));
}

void TestDataModule::osszesTablaTorleseOnAClosedConnection()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openSystem(env), qPrintable(shownTexts(env)));
    TDataModule1 &dm = env.context().adatModul();
    dm.close(Kapcsolat::Rendszer);

    // A closed connection cannot drop anything and reports failure.
    QVERIFY(!dm.OsszesTablaTorlese(Kapcsolat::Rendszer));

    QVERIFY(dm.Kapcsolodas(Kapcsolat::Rendszer, env.context().allapot.SQLJelszo(),
                           env.context().allapot.SQLFelhasznalo(), true, env.context().allapot.Adatforras(),
                           SystemDb));
    QSqlDatabase db = dm.RendszerConnection();
    // The failed call dropped nothing: start-up's user table is still there after reconnecting.
    QVERIFY(dm.engine().tableExists(db, u"FELHASZNALOK"_s));
}

void TestDataModule::adatbazisFolyamatokLeallitasa()
{
    TestEnv env;
    TB_REQUIRE_ENV(env);
    QVERIFY2(openSystem(env), qPrintable(shownTexts(env)));
    QVERIFY2(openCompany(env, CompanyDb), qPrintable(shownTexts(env)));
    QVERIFY(connectServer(env));
    TDataModule1 &dm = env.context().adatModul();

    if (env.engineKind() == tb::EngineKind::SQLite) {
        // Each process opens the files itself: there is nobody to end, and that is no failure.
        QVERIFY(dm.AdatbazisFolyamatokLeallitasa(Kapcsolat::Szerver, CompanyDb));
        return;
    }

    // A second session on the company database, whose backend process the call must end.
    tb::test::OtherConnection other(env, CompanyDb);
    QVERIFY2(other.isOpen(), qPrintable(other.error()));
    QSqlDatabase otherDb = other.db();
    int pid = 0;
    {
        QSqlQuery q(otherDb);
        // The backend's process ID, so its session can be looked up in pg_stat_activity
        // afterwards.
        QVERIFY(q.exec(u"SELECT pg_backend_pid()"_s) && q.next());
        pid = q.value(0).toInt();
    }

    QVERIFY(dm.AdatbazisFolyamatokLeallitasa(Kapcsolat::Szerver, CompanyDb));

    QSqlDatabase server = dm.SzerverConnection();
    auto sessionAlive = [&server, pid]() {
        QSqlQuery q(server);
        q.prepare(u"SELECT 1 FROM pg_stat_activity WHERE pid = ?"_s);
        q.addBindValue(pid);
        return q.exec() && q.next();
    };
    // The ended session may stay listed for a short while, so the check is retried for up to 5000
    // ms.
    QTRY_VERIFY_WITH_TIMEOUT(!sessionAlive(), 5000);
    {
        QSqlQuery q(otherDb);
        // The ended session can no longer run queries.
        QVERIFY(!q.exec(u"SELECT 1"_s));
    }
    // The asking connection and the sessions of other databases go on.
    {
        QSqlQuery q(server);
        QVERIFY(q.exec(u"SELECT 1"_s) && q.next());
        // The system connection is on another database, so it is not ended.
        QSqlQuery r(dm.RendszerConnection());
        QVERIFY(r.exec(u"SELECT count(*) FROM FELHASZNALOK"_s) && r.next());
    }
    // A database without sessions, or without existence, has nothing to end.
    QVERIFY(dm.AdatbazisFolyamatokLeallitasa(Kapcsolat::Szerver, MissingDb));
}

// The tests need no widgets, so QTest runs them on a QCoreApplication.
QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_db_datamodule.moc"

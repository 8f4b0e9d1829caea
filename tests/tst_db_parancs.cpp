// The command-line tool run as a separate process, as a server's administrator or a scheduled job
// runs it, on the engine named by TALLERBOX_TEST_ENGINE: each subcommand's results against what
// the program's own routines make of the same books, its errors with their exit codes and texts,
// and the scheduled backup's service run by its unit's own command line.

#include "adatimport.h"
#include "bizonylatlista.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "excelexport.h"
#include "felhasznalok.h"
#include "haviatlag.h"
#include "jogosultsag.h"
#include "mentes.h"
#include "naplolista.h"
#include "nyilvantartasnezet.h"
#include "otherconnection.h"
#include "password.h"
#include "pdfszoveg.h"
#include "penztarjelentes.h"
#include "penztarkonyv.h"
#include "registry.h"
#include "scriptedmessages.h"
#include "tablazat.h"
#include "testenv.h"
#include "valtozasnaplo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <beallitasok.h>
#include <numeric>

using namespace Qt::Literals::StringLiterals;

namespace {

// The company that the tests mostly work in. It is entered last in init, so the context's main
// connection afterwards points at its books, and the four vouchers are written there.
const QString Alfa = u"Alfa Kft."_s;
const QString AlfaDb = u"kv_tallerbox_Alfa"_s;
const QString Beta = u"Béta Bt."_s;
const QString BetaDb = u"kv_tallerbox_Beta"_s;
// The administrator's password. init stores its hash for user 1, and futtat passes it through
// TALLERBOX_JELSZO unless a test asks otherwise.
const QString AdminJelszo = u"titok"_s;
// The cashier's login name. The cegek test logs in with it in lower case and expects the login to
// succeed.
const QString Penztaros = u"Penztaros"_s;
const QString PenztarosJelszo = u"anna123"_s;

// One run of the command: its exit code and its two outputs, both decoded as UTF-8 and trimmed.
struct Futas
{
    // Stays -1 when the process did not exit normally, for example after it was killed on timeout.
    int kod = -1;
    QString ki;   // standard output
    QString hiba; // error output
};

// The same text of two PDF files of the same report made at different moments: the list's time
// stamp ("2026.12.14. 10:15") left out.
QString idopontNelkul(QString s)
{
    // Matches the date and time of a list's header, with optional seconds. For example, "Készült:
    // 2024.03.31. 9:05 oldal" becomes "Készült:  oldal". It is static, so the pattern is compiled
    // only once.
    static const QRegularExpression ido(u"\\d{4}\\.\\d{2}\\.\\d{2}\\.\\s+\\d{1,2}:\\d{2}(:\\d{2})?"_s);
    return s.remove(ido);
}

} // namespace

// Each slot starts from a fresh environment built by init: two companies, a cashier with denials,
// and machine settings that lead the child process to the same databases the test uses.
class TestDbParancs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sugo_data();
    void sugo();
    void hibakKoddal_data();
    void hibakKoddal();
    void jelszoFajlbol();
    void elerhetetlenRendszer();
    void cegek();
    void cegMentesAProgramMentese();
    void jelentesAProgramJelentese_data();
    void jelentesAProgramJelentese();
    void jelentesElutasitva();
    void exportAProgramExportja();
    void importAProgramImportja();
    void ellenorzes();
    void visszatoltes();
    void utemezettMentesForgatassal();

private:
    tb::AppContext &ctx() { return m_env->context(); }
    // The machine-wide settings file. futtat sets XDG_CONFIG_DIRS to its parent folder, so the
    // child process reads this file as the installation's settings.
    QString gepiFajl() const { return m_dir->filePath(u"etc-xdg/KORVELLINE/Tallerbox.conf"_s); }
    void gepiBeallitas(const tb::beallitas::GepKulcs &kulcs, const QString &ertek)
    {
        // A store over a throwaway user file and the machine file. The key therefore reaches the
        // file that the child reads, and no user file the child could see is touched.
        tb::RegistryStore tar(m_dir->filePath(u"nem-hasznalt.ini"_s), gepiFajl());
        // A failed QVERIFY here returns only from this helper. The test is still marked as failed,
        // and callers such as init check for that.
        QVERIFY(tar.write(kulcs, ertek));
    }
    // Runs the command with the administrator's password in TALLERBOX_JELSZO unless `jelszo` says
    // otherwise (a null text: no password variable at all).
    Futas futtat(const QString &program, const QStringList &args, const QString &jelszo = AdminJelszo,
                 const QStringList &valtozok = {});
    Futas parancs(const QStringList &args, const QString &jelszo = AdminJelszo)
    {
        // The command-line tool built with the tests, whose path comes from the build.
        return futtat(QStringLiteral(TALLERBOX_PARANCS), args, jelszo);
    }
    // The login options of the administrator.
    static QStringList admin(const QStringList &args)
    {
        // The login name goes in the joined "--option=value" form; the password still comes from
        // the environment.
        return args + QStringList{u"--felhasznalo=Rendszergazda"_s};
    }
    QString fajlSzovege(const QString &fajl);
    QString backupTartalom(const QString &fajl);

    std::unique_ptr<tb::test::TestEnv> m_env;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Filled in init. cegek compares the command's lines against these IDs.
    int m_alfaId = 0;
    int m_betaId = 0;
    int m_penztarosId = 0;
};

void TestDbParancs::init()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    m_dir = std::make_unique<QTemporaryDir>();
    // The temporary folder stands in for the system configuration folder and for the child's HOME.
    // Both paths are handed to the child in futtat.
    QVERIFY(QDir().mkpath(m_dir->filePath(u"etc-xdg/KORVELLINE"_s)));
    QVERIFY(QDir().mkpath(m_dir->filePath(u"home"_s)));

    // Béta is created before Alfa, and no voucher is written to it. The test's main connection
    // ends up on Alfa.
    m_betaId = tb::test::cegbeBelepve(*m_env, Beta, BetaDb);
    // cegbeBelepve's own failures only return from that helper, so init stops here instead of
    // carrying on with a half-built company.
    QVERIFY(!QTest::currentTestFailed());
    m_alfaId = tb::test::cegbeBelepve(*m_env, Alfa, AlfaDb);
    QVERIFY(!QTest::currentTestFailed());
    QSqlDatabase db = ctx().adatModul().MainConnection();
    // Alfa's books. In March there is an income of 50000, an expense of 12000 and an income of
    // 3000; in April there is an expense of 1000. March therefore has 3 rows, March to April has
    // 4, and 5 March has 1. The balance at the end of April is 40000.
    tb::test::beszuras(db, {tb::test::bevetelTetel(1, QDate(2024, 3, 1), 50000),
                            tb::test::kiadasTetel(1, QDate(2024, 3, 5), 12000),
                            tb::test::bevetelTetel(2, QDate(2024, 3, 20), 3000),
                            tb::test::kiadasTetel(2, QDate(2024, 4, 2), 1000)});

    QSqlDatabase rendszer = ctx().adatModul().RendszerConnection();
    // Gives user 1, who is logged in as the administrator throughout, the known password, stored
    // as a hash.
    tb::execBound(rendszer, u"UPDATE FELHASZNALOK SET PASSWORD = ? WHERE ID = 1"_s,
                  {tb::password::hash(AdminJelszo)});
    tb::FelhasznaloUrlap urlap;
    urlap.loginNev = Penztaros;
    urlap.teljesNev = u"Kiss Anna"_s;
    urlap.jelszo = urlap.jelszoIsmet = PenztarosJelszo;
    int buildNo = 0;
    // A false result means the form passed the check. It also fills buildNo, which the recording
    // step needs.
    QVERIFY(!tb::FelhasznaloEllenorzes(ctx(), urlap, &buildNo));
    m_penztarosId = tb::FelhasznaloRogzites(ctx(), urlap, buildNo);
    // The administrator holds ID 1, so a new user must get a higher one.
    QVERIFY(m_penztarosId > 1);
    // The cashier may not print the cash report in Alfa and may not enter Béta.
    QVERIFY(
        tb::LetiltasokMentese(ctx(), m_alfaId, m_penztarosId, {tb::funkcio::JelentesNyomtatas.toString()}));
    QVERIFY(tb::LetiltasokMentese(ctx(), m_betaId, m_penztarosId, {tb::funkcio::CegBelepes.toString()}));

    // The machine's settings name the test's engine, as an installation's do.
    const tb::RunState &st = ctx().allapot;
    // An embedded database needs only its folder. A server needs engine, host, port and SQL login,
    // all copied from the test's own connection so the child reaches the same databases.
    if (m_env->engineKind() == tb::EngineKind::SQLite) {
        gepiBeallitas(tb::beallitas::AdatbazisMappa, st.Tarhely().folder);
    } else {
        gepiBeallitas(tb::beallitas::AdatbazisMotor, u"PostgreSQL"_s);
        gepiBeallitas(tb::beallitas::Adatforras, st.Tarhely().host);
        gepiBeallitas(tb::beallitas::AdatbazisPort, QString::number(st.Tarhely().port));
        gepiBeallitas(tb::beallitas::SQLUser, st.SQLFelhasznalo());
        gepiBeallitas(tb::beallitas::SQLPass, st.SQLJelszo());
    }
}

void TestDbParancs::cleanup()
{
    // The environment is reset before the temporary folder that holds the child's settings and
    // backups is removed.
    m_env.reset();
    m_dir.reset();
}

Futas TestDbParancs::futtat(const QString &program, const QStringList &args, const QString &jelszo,
                            const QStringList &valtozok)
{
    // Starts from an empty environment. Nothing of the test's own environment reaches the child
    // except what is inserted here, which keeps the developer's settings and passwords out.
    QProcessEnvironment env;
    const QString home = m_dir->filePath(u"home"_s);
    env.insert(u"PATH"_s, u"/usr/bin:/bin"_s);
    env.insert(u"HOME"_s, home);
    // Makes the child write UTF-8, which is how both outputs are decoded below.
    env.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    env.insert(u"XDG_CONFIG_HOME"_s, home + u"/.config"_s);
    env.insert(u"XDG_DATA_HOME"_s, home + u"/.local/share"_s);
    env.insert(u"XDG_CONFIG_DIRS"_s, m_dir->filePath(u"etc-xdg"_s));
    // A null text leaves the variable out altogether. An empty text would instead set an empty
    // password.
    if (!jelszo.isNull())
        env.insert(u"TALLERBOX_JELSZO"_s, jelszo);
    // Each entry is split at its first '=': the part before it is the name and everything after it
    // is the value. For example, "TALLERBOX_FELHASZNALO=Rendszergazda" yields that name and that
    // value.
    for (const QString &v : valtozok)
        env.insert(v.section(u'=', 0, 0), v.section(u'=', 1));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    // Waits up to two minutes. A hanging run is killed and waited for, so its status becomes a
    // crash and kod stays -1.
    if (!p.waitForFinished(120'000)) {
        p.kill();
        p.waitForFinished();
    }
    Futas f;
    f.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Trimming lets tests compare whole outputs without the final newline. For example, "12\tAlfa
    // Kft.\n" compares equal to "12\tAlfa Kft.".
    f.ki = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    f.hiba = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return f;
}

QString TestDbParancs::fajlSzovege(const QString &fajl)
{
    // A null result is taken to mean that pdftotext is missing. Otherwise the time stamps are
    // removed, so two PDFs made at different moments read alike.
    const QString s = tb::test::PdftotextSzoveg(fajl);
    if (s.isNull())
        QTest::qSkip("pdftotext is not installed", __FILE__, __LINE__);
    return idopontNelkul(s);
}

// The company tables of a backup file, each row as text.
QString TestDbParancs::backupTartalom(const QString &fajl)
{
    // The connection is named after the file, so the two backups read in one test get separate
    // connections.
    const QString nev = u"backup-"_s + QFileInfo(fajl).fileName();
    QString s;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, nev);
        db.setDatabaseName(fajl);
        // Opened read-only, so reading a backup cannot change it.
        db.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
        // A file that will not open yields an empty text. The caller's check for a known company
        // name keeps two empty results from passing as equal.
        if (db.open())
            s = tb::test::tablakTartalma(db, tb::schema::CegesTablak());
        db.close();
    }
    // Runs only after the inner block has released its handle, so no copy of the connection is
    // still in use when it is removed.
    QSqlDatabase::removeDatabase(nev);
    return s;
}

void TestDbParancs::sugo_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("elso");
    // One row for the tool's own help and one for each subcommand's help. Each expected first line
    // names the subcommand, and each row is named after it.
    QTest::newRow("a parancs") << QStringList{u"--help"_s} << u"Használat: tallerbox-parancs ALPARANCS"_s;
    for (const QString &a : {u"cegek"_s, u"mentes"_s, u"visszatoltes"_s, u"jelentes"_s, u"export"_s,
                             u"import"_s, u"ellenorzes"_s})
        QTest::newRow(qPrintable(a)) << QStringList{a, u"--help"_s} << u"Használat: tallerbox-parancs "_s + a;
}

// Help needs no login and no database: it is the result, on standard output.
void TestDbParancs::sugo()
{
    QFETCH(QStringList, args);
    QFETCH(QString, elso);
    // A null password means no password variable, since help must not need a login.
    const Futas f = parancs(args, QString());
    QVERIFY2(f.kod == 0, qPrintable(f.hiba));
    QVERIFY2(f.ki.startsWith(elso), qPrintable(f.ki));
    QVERIFY2(f.ki.contains(u"Kilépési kódok"_s), qPrintable(f.ki));
    // The usage text appears only on standard output, never duplicated on the error output.
    QCOMPARE(f.hiba.contains(u"Használat"_s), false);
}

void TestDbParancs::hibakKoddal_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("jelszo");
    QTest::addColumn<int>("kod");
    QTest::addColumn<QString>("uzenet");
    // The exit codes in these rows are 2 for a faulty command line or input, 3 for a failed login
    // and 4 for a missing right. Each row pairs a code with the text expected on the error output.
    const QString parancssorban = u"A jelszót nem lehet a parancssorban megadni"_s;
    const QString nincsJog = u"Nincs jogosultsága ehhez a funkcióhoz!"_s;
    const QString megtagadva = u"A felhasználónév és jelszó páros nem megfelelő!"_s;
    const QStringList penztaros{u"--felhasznalo"_s, Penztaros};
    // With no arguments at all, the list of subcommands goes to the error output with code 2.
    QTest::newRow("no subcommand") << QStringList{} << AdminJelszo << 2 << u"Alparancsok:"_s;
    QTest::newRow("unknown subcommand")
        << QStringList{u"torles"_s} << AdminJelszo << 2 << u"Ismeretlen alparancs: torles"_s;
    QTest::newRow("unknown option") << admin({u"cegek"_s, u"--minden"_s}) << AdminJelszo << 2
                                    << u"Ismeretlen kapcsoló: --minden"_s;
    // This row gives no login name, so the missing option value must be reported ahead of the
    // missing login.
    QTest::newRow("option without its value") << QStringList{u"mentes"_s, u"--mappa"_s} << AdminJelszo << 2
                                              << u"A(z) --mappa kapcsoló után meg kell adni az értékét."_s;
    // A password on the command line is refused in all three forms tried: joined, separate, and
    // the program's own short -P.
    QTest::newRow("password option") << admin({u"cegek"_s, u"--jelszo=titok"_s}) << AdminJelszo << 2
                                     << parancssorban;
    QTest::newRow("password as a separate value")
        << admin({u"cegek"_s, u"--jelszo"_s, u"titok"_s}) << AdminJelszo << 2 << parancssorban;
    QTest::newRow("the program's -P")
        << admin({u"cegek"_s, u"-Ptitok"_s}) << AdminJelszo << 2 << parancssorban;
    QTest::newRow("no login name") << QStringList{u"cegek"_s} << AdminJelszo << 2
                                   << u"Hiányzik a felhasználó neve"_s;
    // A null password leaves TALLERBOX_JELSZO unset.
    QTest::newRow("no password") << admin({u"cegek"_s}) << QString() << 2 << u"Hiányzik a jelszó"_s;
    // 30 February does not exist, so the date is rejected even though it has the expected form.
    QTest::newRow("bad date") << admin({u"jelentes"_s, u"--ceg"_s, Alfa, u"--fajta"_s, u"penztarjelentes"_s,
                                        u"--tol"_s, u"2024-02-30"_s, u"--ig"_s, u"2024-03-31"_s,
                                        u"--kimenet"_s, u"x.pdf"_s})
                              << AdminJelszo << 2 << u"Hibás dátum a(z) --tol kapcsolónál"_s;
    QTest::newRow("unknown report") << admin({u"jelentes"_s, u"--ceg"_s, Alfa, u"--fajta"_s, u"merleg"_s,
                                              u"--kimenet"_s, u"x.pdf"_s})
                                    << AdminJelszo << 2 << u"Ismeretlen jelentésfajta: merleg"_s;
    QTest::newRow("unknown company") << admin({u"jelentes"_s, u"--ceg"_s, u"Gamma Zrt."_s, u"--fajta"_s,
                                               u"haviatlag"_s, u"--ev"_s, u"2024"_s, u"--kimenet"_s,
                                               u"x.pdf"_s})
                                     << AdminJelszo << 2 << u"Nincs ilyen cég: Gamma Zrt."_s;
    // A wrong password and an unknown user get the same text and the same code, 3.
    QTest::newRow("wrong password") << admin({u"cegek"_s}) << u"rossz"_s << 3 << megtagadva;
    QTest::newRow("unknown user") << QStringList{u"cegek"_s, u"--felhasznalo"_s, u"Senki"_s} << AdminJelszo
                                  << 3 << megtagadva;
    // The cashier logs in correctly but is refused these two subcommands, which only the
    // administrator may run.
    QTest::newRow("backup not by the administrator")
        << QStringList{u"mentes"_s, u"--mappa"_s, u"m"_s} + penztaros << PenztarosJelszo << 4 << nincsJog;
    QTest::newRow("check not by the administrator")
        << QStringList{u"ellenorzes"_s} + penztaros << PenztarosJelszo << 4 << nincsJog;
    // Uses the Alfa denial of report printing set up in init.
    QTest::newRow("cash report denied")
        << QStringList{u"jelentes"_s, u"--ceg"_s,      Alfa,      u"--fajta"_s,    u"penztarjelentes"_s,
                       u"--tol"_s,    u"2024-03-01"_s, u"--ig"_s, u"2024-03-31"_s, u"--kimenet"_s,
                       u"x.pdf"_s} +
               penztaros
        << PenztarosJelszo << 4 << nincsJog;
    // The cashier may not enter Béta, so even an export from it is refused.
    QTest::newRow("export of a company not entered")
        << QStringList{u"export"_s, u"--ceg"_s,      Beta,           u"--tol"_s, u"2024-01-01"_s,
                       u"--ig"_s,   u"2024-12-31"_s, u"--kimenet"_s, u"x.xlsx"_s} +
               penztaros
        << PenztarosJelszo << 4 << nincsJog;
    QTest::newRow("company entry denied")
        << QStringList{u"jelentes"_s, u"--ceg"_s, Beta,           u"--fajta"_s, u"haviatlag"_s,
                       u"--ev"_s,     u"2024"_s,  u"--kimenet"_s, u"x.pdf"_s} +
               penztaros
        << PenztarosJelszo << 4 << nincsJog;
}

// Each refusal ends with its own exit code and says why on the error output, nothing on the
// standard output.
void TestDbParancs::hibakKoddal()
{
    QFETCH(QStringList, args);
    QFETCH(QString, jelszo);
    QFETCH(int, kod);
    QFETCH(QString, uzenet);
    const Futas f = parancs(args, jelszo);
    QVERIFY2(f.hiba.contains(uzenet), qPrintable(f.hiba));
    QCOMPARE(f.kod, kod);
    QCOMPARE(f.ki, QString());
    // The rows use a relative "x.pdf". The child starts in the test's working directory, so this
    // checks that no refused run left a file there.
    QVERIFY(!QFileInfo::exists(u"x.pdf"_s));
}

// The password comes from a file (first line) as well; a file that cannot be read is refused.
void TestDbParancs::jelszoFajlbol()
{
    // Writes the cashier's password as the first line, followed by a second line that must be
    // ignored.
    const QString fajl = m_dir->filePath(u"jelszo"_s);
    QFile f(fajl);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write((PenztarosJelszo + u"\nmasodik sor\n"_s).toUtf8());
    f.close();
    const QStringList args{u"cegek"_s, u"--felhasznalo"_s, Penztaros, u"--jelszofajl"_s, fajl};
    // The file wins over the variable.
    Futas r = parancs(args, u"rossz"_s);
    QCOMPARE(r.kod, 0);
    // The cashier's list holds only Alfa, because entering Béta is denied.
    QCOMPARE(r.ki, QString::number(m_alfaId) + u'\t' + Alfa);

    // A path that does not exist is a command-line error, code 2.
    r = parancs({u"cegek"_s, u"--felhasznalo"_s, Penztaros, u"--jelszofajl"_s, fajl + u".nincs"_s});
    QCOMPARE(r.kod, 2);
    QVERIFY2(r.hiba.contains(u"A jelszófájl nem olvasható"_s), qPrintable(r.hiba));
}

// A system database that cannot be reached: not there (embedded) or no server answering.
void TestDbParancs::elerhetetlenRendszer()
{
    // The embedded engine is pointed at a folder that does not exist. A server engine is pointed
    // at a port where the test expects no server to answer.
    if (m_env->engineKind() == tb::EngineKind::SQLite)
        gepiBeallitas(tb::beallitas::AdatbazisMappa, m_dir->filePath(u"nincs-ilyen-mappa"_s));
    else
        gepiBeallitas(tb::beallitas::AdatbazisPort, u"9"_s);
    const Futas f = parancs(admin({u"cegek"_s}));
    // An unreachable system database ends with code 6 and nothing on standard output.
    QCOMPARE(f.kod, 6);
    QVERIFY2(f.hiba.contains(u"Rendszeradatbázis"_s), qPrintable(f.hiba));
    QCOMPARE(f.ki, QString());
    // Nothing was made in its place.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(u"nincs-ilyen-mappa"_s)));
}

// The companies the user may enter, as the program's company choice offers them.
void TestDbParancs::cegek()
{
    // The output has one "ID<TAB>name" line per company. Alfa comes first even though Béta was
    // created first.
    Futas f = parancs(admin({u"cegek"_s}));
    QVERIFY2(f.kod == 0, qPrintable(f.hiba));
    QCOMPARE(f.ki,
             QString::number(m_alfaId) + u'\t' + Alfa + u'\n' + QString::number(m_betaId) + u'\t' + Beta);
    QCOMPARE(f.hiba, QString());
    // The cashier logs in with the login name in lower case.
    f = parancs({u"cegek"_s, u"--felhasznalo"_s, u"penztaros"_s}, PenztarosJelszo);
    QVERIFY2(f.kod == 0, qPrintable(f.hiba));
    QCOMPARE(f.ki, QString::number(m_alfaId) + u'\t' + Alfa);
}

// A company's backup holds what the companies window's backup holds.
void TestDbParancs::cegMentesAProgramMentese()
{
    const QString mappa = m_dir->filePath(u"kezi"_s);
    // The company is named in lower case and still found.
    const Futas f = parancs(admin({u"mentes"_s, u"--mappa"_s, mappa, u"--ceg"_s, u"alfa kft."_s}));
    QVERIFY2(f.kod == 0, qPrintable(f.hiba));
    // The output is the path of the new backup file, inside the given folder; a companion file
    // must be written beside it.
    QCOMPARE(QFileInfo(f.ki).absolutePath(), QDir(mappa).absolutePath());
    QVERIFY2(f.ki.endsWith(u".grm"_s), qPrintable(f.ki));
    QVERIFY(QFileInfo::exists(tb::MentesGriFajl(f.ki)));

    const QString sajat = m_dir->filePath(u"program.grm"_s);
    // Alfa's backup made by the program's own routine, to compare with the command's.
    QVERIFY(tb::CegMentes(ctx(), m_alfaId, sajat, true));
    const QString tartalom = backupTartalom(f.ki);
    QVERIFY(tartalom.contains(u"Teszt Kft."_s));
    // The company tables are compared row by row as text.
    QCOMPARE(tartalom, backupTartalom(sajat));
}

void TestDbParancs::jelentesAProgramJelentese_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("cim");
    // The end date here is given in the dotted form, so both date forms the command accepts are
    // tried.
    QTest::newRow("cash report") << QStringList{u"--fajta"_s, u"penztarjelentes"_s,
                                                u"--tol"_s,   u"2024-03-01"_s,
                                                u"--ig"_s,    u"2024.03.31."_s}
                                 << u"Időszaki pénztárjelentés"_s;
    // A period of a single day gives the daily report's title.
    QTest::newRow("daily cash report")
        << QStringList{u"--fajta"_s, u"penztarjelentes"_s, u"--tol"_s, u"2024-03-05"_s,
                       u"--ig"_s,    u"2024-03-05"_s}
        << u"Napi pénztárjelentés"_s;
    QTest::newRow("voucher list") << QStringList{u"--fajta"_s,    u"bizonylatlista"_s, u"--tol"_s,
                                                 u"2024-03-01"_s, u"--ig"_s,           u"2024-04-30"_s}
                                  << tb::BizonylatlistaNev;
    // The detailed list shares its title with the plain one, so only the full text comparison
    // tells them apart.
    QTest::newRow("detailed voucher list")
        << QStringList{u"--fajta"_s,    u"bizonylatlista"_s, u"--reszletes"_s, u"--tol"_s,
                       u"2024-03-01"_s, u"--ig"_s,           u"2024-04-30"_s}
        << tb::BizonylatlistaNev;
    QTest::newRow("monthly averages")
        << QStringList{u"--fajta"_s, u"haviatlag"_s, u"--ev"_s, u"2024"_s} << tb::HaviAtlagNev;
}

// The PDF reads as the one the program's routines make of the same books and settings.
void TestDbParancs::jelentesAProgramJelentese()
{
    QFETCH(QStringList, args);
    QFETCH(QString, cim);
    const QString fajl = m_dir->filePath(u"jelentes.pdf"_s);
    // Every row starts with "--fajta" and its value, so args.at(1) below is the report kind. In
    // cash report rows, the start and end dates sit at indexes 3 and 5.
    const Futas f = parancs(admin(QStringList{u"jelentes"_s, u"--ceg"_s, Alfa, u"--kimenet"_s, fajl} + args));
    QVERIFY2(f.kod == 0, qPrintable(f.hiba));
    QCOMPARE(f.ki, fajl);
    // Not on a terminal: no progress, nothing at all on the error output.
    QCOMPARE(f.hiba, QString());

    tb::AppContext &c = ctx();
    tb::TDataModule1 &dm = c.adatModul();
    const QString fajta = args.at(1);
    std::optional<tb::Nyomtatvany> n;
    if (fajta == u"penztarjelentes"_s) {
        // Tries the ISO form first and then the dotted form, matching the two forms the rows use.
        const auto datum = [](const QString &t) {
            const QDate d = QDate::fromString(t, u"yyyy-MM-dd"_s);
            return d.isValid() ? d : QDate::fromString(t, u"yyyy.MM.dd."_s);
        };
        const QDate tol = datum(args.at(3)), ig = datum(args.at(5));
        tb::PenztarjelentesOpciok opciok;
        // The comparison holds only if the command used the same options, which are read here from
        // the same settings. Denominations are switched off here without reading a setting.
        opciok.bizonylatszammal = c.registry().get(tb::beallitas::PenztarjelentesBizonylatszammal);
        opciok.cimletezesNelkul = true;
        tb::ListaStilus stilus = tb::ListaStilusBetoltes(c);
        stilus.racs = c.registry().get(tb::beallitas::PenztarjelentesRacsozas);
        stilus.satir = c.registry().get(tb::beallitas::PenztarjelentesSatirozas);
        n = tb::PenztarjelentesNyomtatvany(c, tb::PenztarjelentesAdatBetoltes(c, tol, ig, false),
                                           tb::CimletekBetoltes(dm.MainConnection()), opciok, stilus);
    } else if (fajta == u"bizonylatlista"_s) {
        tb::Penztarkonyv konyv(dm.engine(), dm.MainConnection());
        tb::NaploSzuro szuro;
        // The period is fixed to that of the two list rows, March to April, which covers all 4
        // vouchers.
        szuro.tol = QDate(2024, 3, 1);
        szuro.ig = QDate(2024, 4, 30);
        const tb::NaploLista lista = tb::NaploLista::felepites(konyv, szuro);
        // An identity order keeps the list's own order. For 4 rows it is {0, 1, 2, 3}.
        std::vector<std::int32_t> sorrend(std::size_t(lista.size()));
        std::iota(sorrend.begin(), sorrend.end(), 0);
        n = tb::BizonylatlistaNyomtatvany(c, tb::BizonylatlistaAdatListabol(lista, sorrend),
                                          args.contains(u"--reszletes"_s), tb::ListaStilusBetoltes(c));
    } else {
        const auto atlagok = tb::HaviAtlagok(tb::Penztarkonyv(dm.engine(), dm.MainConnection()), 2024);
        // An empty result means the year had no data, which the test does not expect for 2024.
        QVERIFY(atlagok);
        n = tb::HaviAtlagNyomtatvany(c, 2024, *atlagok, tb::ListaStilusBetoltes(c));
    }
    const QString sajat = m_dir->filePath(u"program.pdf"_s);
    QVERIFY(tb::PdfIras(n->Generalas(), sajat));
    const QString szoveg = fajlSzovege(fajl);
    QVERIFY2(szoveg.contains(cim), qPrintable(szoveg));
    // With time stamps removed, the whole text of the command's PDF must match the program's PDF.
    QCOMPARE(szoveg, fajlSzovege(sajat));
}

// What the register refuses to print is refused here too, and no file is left.
void TestDbParancs::jelentesElutasitva()
{
    const QString fajl = m_dir->filePath(u"ures.pdf"_s);
    // No vouchers fall in 2019, so the monthly averages are refused with code 1 and no file is
    // created.
    Futas f = parancs(admin({u"jelentes"_s, u"--ceg"_s, Alfa, u"--fajta"_s, u"haviatlag"_s, u"--ev"_s,
                             u"2019"_s, u"--kimenet"_s, fajl}));
    QCOMPARE(f.kod, 1);
    QVERIFY2(f.hiba.contains(tb::HaviAtlagNincsAdat), qPrintable(f.hiba));
    QVERIFY(!QFileInfo::exists(fajl));

    // A balance below zero: the cash report is refused as in the register.
    tb::test::beszuras(ctx().adatModul().MainConnection(),
                       {tb::test::kiadasTetel(3, QDate(2024, 5, 2), 900000)});
    f = parancs(admin({u"jelentes"_s, u"--ceg"_s, Alfa, u"--fajta"_s, u"penztarjelentes"_s, u"--tol"_s,
                       u"2024-05-01"_s, u"--ig"_s, u"2024-05-31"_s, u"--kimenet"_s, fajl}));
    QCOMPARE(f.kod, 1);
    QVERIFY2(f.hiba.contains(u"egyenlege mínuszba fordult"_s), qPrintable(f.hiba));
    QVERIFY(!QFileInfo::exists(fajl));
}

// A part of a workbook as text.
QString munkafuzetResz(const QString &fajl, const QString &resz)
{
    QProcess p;
    // A workbook is a zip package, and "unzip -p" writes one of its members to standard output. A
    // missing member or a missing unzip yields an empty text.
    p.start(u"unzip"_s, {u"-p"_s, fajl, resz});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The register's workbook of a period: the sheet the register's export writes of the same rows
// with the columns the register shows by default.
void TestDbParancs::exportAProgramExportja()
{
    const QString fajl = m_dir->filePath(u"marcius"_s);
    const Futas f = parancs(admin({u"export"_s, u"--ceg"_s, Alfa, u"--tol"_s, u"2024-03-01"_s, u"--ig"_s,
                                   u"2024-03-31"_s, u"--kimenet"_s, fajl}));
    QVERIFY2(f.kod == 0, qPrintable(f.hiba));
    // The output path has no extension, so the command adds ".xlsx".
    QCOMPARE(f.ki, fajl + u".xlsx"_s);

    tb::TDataModule1 &dm = ctx().adatModul();
    tb::Penztarkonyv konyv(dm.engine(), dm.MainConnection());
    tb::NaploSzuro szuro;
    szuro.tol = QDate(2024, 3, 1);
    szuro.ig = QDate(2024, 3, 31);
    const tb::NaploLista lista = tb::NaploLista::felepites(konyv, szuro);
    // March holds 3 of Alfa's 4 vouchers.
    QCOMPARE(lista.size(), 3);
    QList<tb::ExcelOszlop> oszlopok;
    // Only the columns the simple view shows by default are exported, in their own order.
    for (const tb::NaploOszlopLeiras &l : tb::NaploOszlopok(tb::NaploMod::Egyszeru)) {
        if (l.lathato)
            oszlopok.append({l.oszlop, l.felirat, l.igazitas});
    }
    std::vector<std::int32_t> sorrend{0, 1, 2};
    const QString sajat = m_dir->filePath(u"program.xlsx"_s);
    QCOMPARE(tb::NaploExcelExport(lista, oszlopok, sorrend, tb::NaploSorSzinek{}, sajat),
             tb::ExcelEredmeny::Sikeres);
    // The texts stand in the sheet itself.
    const QString lap = munkafuzetResz(f.ki, u"xl/worksheets/sheet1.xml"_s);
    QVERIFY2(lap.contains(u"Teszt Kft."_s) && lap.contains(u"Sorszám"_s), qPrintable(lap));
    // Only the sheet's XML is compared, not the whole package.
    QCOMPARE(lap, munkafuzetResz(sajat, u"xl/worksheets/sheet1.xml"_s));
}

// The vouchers written after `utolsoId`, each as a line of its columns.
QStringList ujBizonylatok(QSqlDatabase db, qint64 utolsoId)
{
    QStringList sorok;
    QSqlQuery q =
        tb::execBound(db,
                      u"SELECT TIPUS, DATUM, UGYFELNEV, BIZONYLATSZAM1, BEVETEL, KIADAS, JOGCIM1, SZOVEG1 "
                      u"FROM PENZMOZGASOK WHERE ID > ? ORDER BY ID"_s,
                      {utolsoId});
    while (q.next()) {
        // Each line reads "type date|partner|number|income|expense|title|text". Amounts are
        // converted from their stored raw integers into plain text.
        sorok << q.value(0).toString() + u' ' + q.value(1).toDate().toString(Qt::ISODate) + u'|' +
                     q.value(2).toString() + u'|' + q.value(3).toString() + u'|' +
                     tb::Money::fromRaw(q.value(4).toLongLong()).toPlainString() + u'|' +
                     tb::Money::fromRaw(q.value(5).toLongLong()).toPlainString() + u'|' +
                     q.value(6).toString() + u'|' + q.value(7).toString();
    }
    return sorok;
}

// A spreadsheet's rows, through the import window's saved mapping, become the vouchers the import
// makes of them; the same rows again, mapped by options, are left out as already recorded; a file
// that is no workbook is damaged input.
void TestDbParancs::importAProgramImportja()
{
    const QString tablazat = QStringLiteral(TALLERBOX_MUNKAFUZETEK) + u"/bevetelek.xlsx"_s;
    QSqlDatabase db = ctx().adatModul().MainConnection();
    // The highest voucher ID before any import. The vouchers added by the command are those above
    // it.
    QSqlQuery maxId = tb::execBound(db, u"SELECT MAX(ID) FROM PENZMOZGASOK"_s, {});
    QVERIFY(maxId.next());
    const qint64 utolso = maxId.value(0).toLongLong();
    maxId.finish(); // no read left open on the connection: the command's writes are read below

    tb::ImportBeallitas b;
    b.fajta = tb::beallitas::ImportFajta::Kimeno;
    b.fajl = tablazat;
    // Rows 2 to 4 give 3 rows. The first four columns are mapped, in the same order that the
    // options later give as A, b, C and D for date, partner, number and amount, and -1 leaves the
    // rest unmapped.
    b.induloSor = 2;
    b.zaroSor = 4;
    b.oszlopok = {0, 1, 2, 3, -1, -1, -1};
    tb::tablazat::ElkulonitettOlvaso olvaso(QStringLiteral(TALLERBOX_OLVASOPROGRAM));
    // The expected vouchers are what the program's own import reading makes of the same rows.
    const tb::ImportOlvasas o = tb::TablazatBeolvasas(olvaso, db, b, QDate::currentDate());
    QCOMPARE(o.sorok.size(), 3);
    QStringList vart;
    // Builds each expected voucher in the same line format ujBizonylatok returns, so the lists
    // compare directly.
    for (const tb::ImportSor &s : o.sorok) {
        const tb::Bizonylat &v = s.b;
        vart << QString(v.tipus) + u' ' + v.datum.toString(Qt::ISODate) + u'|' + v.ugyfelnev + u'|' +
                    v.tetelek[0].bizonylatszam + u'|' + v.bevetel.toPlainString() + u'|' +
                    v.kiadas.toPlainString() + u'|' + v.tetelek[0].jogcim + u'|' + v.tetelek[0].szoveg;
    }

    // First through the mapping the import window saved for this user (its file, rows and columns).
    {
        // A second context whose user file is the one under the child's HOME. The mapping saved
        // through it is found by the command's --mentett-beallitas.
        tb::AppContext felhasznalo(
            std::make_unique<tb::RegistryStore>(m_dir->filePath(u"home/.config/KORVELLINE/Tallerbox.conf"_s),
                                                gepiFajl()),
            std::make_unique<tb::test::ScriptedMessageService>());
        tb::ImportBeallitasMentes(felhasznalo, b);
    }
    Futas f =
        parancs(admin({u"import"_s, u"--ceg"_s, Alfa, u"--fajta"_s, u"bevetel"_s, u"--mentett-beallitas"_s}));
    QVERIFY2(f.kod == 0, qPrintable(f.hiba));
    // Standard output carries only the number of vouchers imported.
    QCOMPARE(f.ki, u"3"_s);
    QCOMPARE(ujBizonylatok(db, utolso), vart);

    // The same rows with the mapping given as options: already recorded, left out.
    const QStringList args =
        admin({u"import"_s, u"--ceg"_s, Alfa, u"--fajta"_s, u"bevetel"_s, u"--fajl"_s, tablazat,
               u"--datum-oszlop"_s, u"A"_s, u"--partner-oszlop=b"_s, u"--bizonylatszam-oszlop"_s, u"C"_s,
               u"--osszeg-oszlop"_s, u"D"_s, u"--elso-sor"_s, u"2"_s, u"--utolso-sor"_s, u"4"_s});
    // The second run finds all three rows already recorded, ends with code 1 and adds nothing.
    f = parancs(args);
    QCOMPARE(f.kod, 1);
    QVERIFY2(f.hiba.contains(u"A táblázat egyetlen beemelhető sort sem tartalmaz!"_s), qPrintable(f.hiba));
    QCOMPARE(ujBizonylatok(db, utolso), vart);

    const QString nemMunkafuzet = m_dir->filePath(u"nem.xlsx"_s);
    QFile nm(nemMunkafuzet);
    QVERIFY(nm.open(QIODevice::WriteOnly));
    nm.write("nem munkafüzet\n");
    nm.close();
    QStringList rossz = args;
    // Only the file path is swapped, so the rest of the mapping stays valid. A file that is not a
    // workbook gives code 5 and an error naming it.
    rossz[rossz.indexOf(tablazat)] = nemMunkafuzet;
    f = parancs(rossz);
    QCOMPARE(f.kod, 5);
    QVERIFY2(f.hiba.contains(nemMunkafuzet), qPrintable(f.hiba));
    QCOMPARE(ujBizonylatok(db, utolso), vart);
}

// Every database opened and checked: all right, then one damaged.
void TestDbParancs::ellenorzes()
{
    Futas f = parancs(admin({u"ellenorzes"_s}));
    QVERIFY2(f.kod == 0, qPrintable(f.hiba));
    const QString rendszer = QString::fromLatin1(tb::schema::SystemDatabase);
    // Each database gets one "name<TAB>status" line: the system database first, then Alfa, then
    // Béta.
    QCOMPARE(f.ki, rendszer + u"\trendben\n"_s + AlfaDb + u"\trendben\n"_s + BetaDb + u"\trendben"_s);

    QString vartHiba;
    if (m_env->engineKind() == tb::EngineKind::SQLite) {
        // Alfa's file overwritten in its middle, as a failing disk leaves it.
        ctx().resetDataModule();
        QFile file(ctx().allapot.Tarhely().folder + u'/' + AlfaDb + u".sqlite"_s);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The file must be larger than 8192 bytes, so the 4096 bytes overwritten from offset 4096
        // fall inside it and its first 4096 bytes stay intact.
        QVERIFY(file.size() > 8192);
        QVERIFY(file.seek(4096));
        file.write(QByteArray(4096, '\xA5'));
        file.close();
        // The SQLite write-ahead log and its shared-memory file are removed, so the damaged main
        // file is what gets opened.
        QFile::remove(file.fileName() + u"-wal"_s);
        QFile::remove(file.fileName() + u"-shm"_s);
        vartHiba = AlfaDb + u"\tnem nyitható meg"_s;
    } else {
        tb::test::OtherConnection alfa(*m_env, AlfaDb);
        QVERIFY(alfa.isOpen());
        // On a server, the database stays reachable but loses its voucher table.
        QSqlQuery(alfa.db()).exec(u"DROP TABLE PENZMOZGASOK"_s);
        vartHiba = AlfaDb + u"\thiányzik a(z) PENZMOZGASOK tábla"_s;
    }
    f = parancs(admin({u"ellenorzes"_s}));
    // A damaged database gives code 5 and a summary on the error output, while the other databases
    // are still checked and listed.
    QCOMPARE(f.kod, 5);
    QVERIFY2(f.ki.contains(vartHiba), qPrintable(f.ki));
    QVERIFY2(f.ki.contains(BetaDb + u"\trendben"_s), qPrintable(f.ki));
    QVERIFY2(f.hiba.contains(u"Hibás vagy hiányzó adatbázis"_s), qPrintable(f.hiba));

    // Beta's change log: a logged setting change, then its row altered with another tool.
    {
        tb::test::OtherConnection beta(*m_env, BetaDb);
        QVERIFY(beta.isOpen());
        QSqlDatabase db = beta.db();
        // A setting change is written to Béta's change log in the logged way, and the next check
        // still finds Béta in order.
        QVERIFY(tb::NaplozottBeallitasMentes(ctx().adatModul().engine(), db,
                                             tb::beallitas::KulonSorszam.nev.toString(), u"0"_s));
    }
    f = parancs(admin({u"ellenorzes"_s}));
    QVERIFY2(f.ki.contains(BetaDb + u"\trendben"_s), qPrintable(f.ki));
    {
        tb::test::OtherConnection beta(*m_env, BetaDb);
        QSqlDatabase db = beta.db();
        // Every log row's user is changed with plain SQL. The check then reports the log broken at
        // its first row, with code 5.
        QVERIFY(tb::execBound(db, u"UPDATE VALTOZASNAPLO SET FELHASZNALO = 'valaki'"_s).isActive());
    }
    f = parancs(admin({u"ellenorzes"_s}));
    QCOMPARE(f.kod, 5);
    QVERIFY2(f.ki.contains(BetaDb + u"\t"_s) && f.ki.contains(u"megszakad a(z) 1. sornál"_s),
             qPrintable(f.ki));
}

// A company's backup restored: its vouchers come back; a damaged file changes nothing; another
// workstation on the company stops the restore unless it is forced.
void TestDbParancs::visszatoltes()
{
    const QString mappa = m_dir->filePath(u"mentes"_s);
    // Alfa's backup, taken before one more voucher is added. Its voucher numbers are what a
    // successful restore must bring back.
    Futas f = parancs(admin({u"mentes"_s, u"--mappa"_s, mappa, u"--ceg"_s, Alfa}));
    QVERIFY2(f.kod == 0, qPrintable(f.hiba));
    const QString grm = f.ki;
    const auto vart = tb::test::sorszamok(ctx().adatModul().MainConnection());
    tb::test::beszuras(ctx().adatModul().MainConnection(),
                       {tb::test::bevetelTetel(3, QDate(2024, 4, 3), 700)});
    ctx().resetDataModule();
    // Each call opens a new connection, so it sees what the command wrote.
    const auto alfaSorszamai = [&] {
        tb::test::OtherConnection alfa(*m_env, AlfaDb);
        return tb::test::sorszamok(alfa.db());
    };
    QCOMPARE(alfaSorszamai().size(), vart.size() + 1);

    // A cut-off file is damaged input: told before anything changes.
    const QString csonka = m_dir->filePath(u"csonka.grm"_s);
    // Both the backup and its companion file are copied, and then only the backup is cut to half
    // its size.
    QVERIFY(QFile::copy(grm, csonka));
    QVERIFY(QFile::copy(tb::MentesGriFajl(grm), tb::MentesGriFajl(csonka)));
    QVERIFY(QFile::resize(csonka, QFileInfo(csonka).size() / 2));
    f = parancs(admin({u"visszatoltes"_s, u"--ceg"_s, Alfa, u"--fajl"_s, csonka}));
    // A damaged backup gives code 5, and Alfa still has the extra voucher.
    QCOMPARE(f.kod, 5);
    QVERIFY2(f.hiba.contains(u"A mentésfájl nem tölthető vissza"_s), qPrintable(f.hiba));
    QCOMPARE(alfaSorszamai().size(), vart.size() + 1);

    if (m_env->engineKind() == tb::EngineKind::PostgreSQL) {
        // On a server, an open connection to Alfa stands for another workstation. The restore
        // stops with code 7 and names the option that forces it.
        tb::test::OtherConnection masikGep(*m_env, AlfaDb);
        QVERIFY(masikGep.isOpen());
        f = parancs(admin({u"visszatoltes"_s, u"--ceg"_s, Alfa, u"--fajl"_s, grm}));
        QCOMPARE(f.kod, 7);
        QVERIFY2(f.hiba.contains(u"--kenyszeritett"_s), qPrintable(f.hiba));
        QCOMPARE(alfaSorszamai().size(), vart.size() + 1);
        f = parancs(admin({u"visszatoltes"_s, u"--ceg"_s, Alfa, u"--fajl"_s, grm, u"--kenyszeritett"_s}));
    } else {
        f = parancs(admin({u"visszatoltes"_s, u"--ceg"_s, Alfa, u"--fajl"_s, grm}));
    }
    // A restore prints the company's name, and afterwards Alfa's voucher numbers are exactly those
    // in the backup, so the extra voucher is gone.
    QVERIFY2(f.kod == 0, qPrintable(f.hiba));
    QCOMPARE(f.ki, Alfa);
    QCOMPARE(alfaSorszamai(), vart);
}

// The timer's service as its unit runs it: the command line of ExecStart, the login from the
// environment file, the password as a credential, the folder and the count from the machine's
// settings. Only the newest backups stay; a backup that fails removes none; what a killed run
// left goes.
void TestDbParancs::utemezettMentesForgatassal()
{
    QFile unit(QStringLiteral(TALLERBOX_PACKAGING) + u"/tallerbox-mentes.service"_s);
    QVERIFY(unit.open(QIODevice::ReadOnly));
    QString execStart;
    for (const QByteArray &sor : unit.readAll().split('\n')) {
        // The last ExecStart line counts. mid(10) skips "ExecStart=", which is 10 characters long.
        if (sor.startsWith("ExecStart="))
            execStart = QString::fromUtf8(sor.mid(10)).trimmed();
    }
    QStringList args = execStart.split(u' ', Qt::SkipEmptyParts);
    // The unit must run the installed tool. That first word is dropped and the built tool runs in
    // its place.
    QCOMPARE(args.value(0), u"/usr/bin/tallerbox-parancs"_s);
    args.removeFirst();
    const QString hitelesitok = m_dir->filePath(u"credentials"_s);
    QVERIFY(QDir().mkpath(hitelesitok));
    // The unit's %d is replaced with the test's credentials folder, where the password file is
    // written with a trailing newline.
    for (QString &a : args)
        a.replace(u"%d"_s, hitelesitok);
    QFile jelszo(hitelesitok + u"/jelszo"_s);
    QVERIFY(jelszo.open(QIODevice::WriteOnly));
    jelszo.write((AdminJelszo + u'\n').toUtf8());
    jelszo.close();

    const QString mappa = m_dir->filePath(u"ejszakai"_s);
    gepiBeallitas(tb::beallitas::UtemezettMentesMappa, mappa);
    // Two backups are kept.
    gepiBeallitas(tb::beallitas::UtemezettMentesekSzama.szovegkent(), u"2"_s);
    const auto szolgaltatas = [&] {
        // As the service, the child gets no password variable, and its login name comes from an
        // environment variable.
        return futtat(QStringLiteral(TALLERBOX_PARANCS), args, QString(),
                      {u"TALLERBOX_FELHASZNALO=Rendszergazda"_s});
    };
    const auto mentesek = [&] {
        return QDir(mappa).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    };
    // What a killed run left: its hidden folder, its process gone.
    QProcess halott;
    halott.start(u"/bin/true"_s);
    QVERIFY(halott.waitForStarted());
    // The PID of a process that has already ended. It makes the leftover folder below look like
    // one left behind by a killed run.
    const qint64 halottPid = halott.processId();
    QVERIFY(halott.waitForFinished());
    const QString maradvany = mappa + u"/.keszul_"_s + QString::number(halottPid) + u"_ab12cd34"_s;
    QVERIFY(QDir().mkpath(maradvany));
    QStringList kesz;
    // Three runs. Each prints its new backup folder, which holds one system file and one file for
    // each of the two companies.
    for (int i = 0; i < 3; ++i) {
        const Futas f = szolgaltatas();
        QVERIFY2(f.kod == 0, qPrintable(f.hiba));
        QCOMPARE(f.hiba, QString());
        QCOMPARE(QFileInfo(f.ki).absolutePath(), QDir(mappa).absolutePath());
        kesz << QFileInfo(f.ki).fileName();
        // The whole system: its file and each company's part.
        const QDir d(f.ki);
        QCOMPARE(d.entryList({u"*.grs"_s}).size(), 1);
        QCOMPARE(d.entryList({u"*.grm"_s}).size(), 2);
    }
    // After three runs with two kept, only the last two remain. The listing includes hidden
    // folders, so a surviving leftover would show here.
    QCOMPARE(mentesek(), kesz.mid(1));

    // Béta's database gone: the backup fails and both earlier backups stay, with nothing of the
    // failed one left.
    ctx().resetDataModule();
    // Béta's database is removed: on the embedded engine its file is deleted, and on a server it
    // is dropped through the server's maintenance database.
    if (m_env->engineKind() == tb::EngineKind::SQLite) {
        QVERIFY(QFile::remove(ctx().allapot.Tarhely().folder + u'/' + BetaDb + u".sqlite"_s));
    } else {
        tb::test::OtherConnection szerver(*m_env, ctx().adatModul().engine().serverDatabase());
        QSqlDatabase s = szerver.db();
        QString hiba;
        QVERIFY2(ctx().adatModul().engine().dropDatabase(s, BetaDb, &hiba), qPrintable(hiba));
    }
    const Futas f = szolgaltatas();
    // The failed run gives code 1 with nothing on standard output. The folder list is unchanged,
    // so nothing of the failed backup is left and no older backup was removed.
    QCOMPARE(f.kod, 1);
    QCOMPARE(f.ki, QString());
    QVERIFY2(!f.hiba.isEmpty(), "the failure is told");
    QCOMPARE(mentesek(), kesz.mid(1));
}

QTEST_MAIN(TestDbParancs)
#include "tst_db_parancs.moc"

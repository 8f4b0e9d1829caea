// The first start of a computer without books, from the keyboard, on the engine named by
// TALLERBOX_TEST_ENGINE: the window that explains the three ways in (new books here, books
// restored from a backup, books kept on a server), each followed to its end; and the server
// connection window against the private test server: an accepted connection, a refused password,
// a port where nothing listens, a role without the right to create databases, and encryption.

#include "ablaknyitok.h"
#include "ablakteszt.h"
#include "appcontext.h"
#include "beallitasok.h"
#include "cegek.h"
#include "cegekform.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "kiszolgaloform.h"
#include "mainform.h"
#include "mentes.h"
#include "nevsorok.h"
#include "otherconnection.h"
#include "registry.h"
#include "scripteddesktop.h"
#include "startup.h"
#include "testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using Answer = tb::MessageService::Answer;
using Kind = tb::test::ScriptedMessageService::Kind;
using tb::TDataModule1;
using tb::test::amikorElol;
using tb::test::billentyu;
using tb::test::fokuszNev;
using tb::test::gepel;
using tb::test::tabbalIde;

namespace {

const QString NoLogin = u"tallerbox_elso_nocreate"_s;

// Types into the field that has the focus, replacing what it holds.
void csere(const QString &szoveg)
{
    billentyu(Qt::Key_A, Qt::ControlModifier);
    billentyu(Qt::Key_Delete);
    gepel(szoveg);
}

// Chooses a way of the first-start window by its key (Alt + the underlined letter), as a person
// does; the button clicks a moment later, and the window then closes. A step for the window that
// follows is set up after this, so that it does not take the first-start window for it.
void valaszt(Qt::Key betu)
{
    const QPointer<QWidget> ablak = tb::test::elol();
    billentyu(betu, Qt::AltModifier);
    QTRY_VERIFY(!ablak || !ablak->isVisible());
}

// A TCP port on 127.0.0.1 where nothing listens.
int zartPort()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 1;
    const int port = s.serverPort();
    s.close();
    return port;
}

// The settings file's value, as another start of the program reads it.
QString fajlErtek(const QString &fajl, const QString &kulcs)
{
    QSettings s(fajl, QSettings::IniFormat);
    return s.value(kulcs).toString();
}

} // namespace

class TestDbAppFirstStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary)); }
    void init();
    void cleanup();

    void newBooksFromTheKeyboard();
    void leavingTheWayComesBack();
    void restoreFromTheKeyboard();
    void joinServerFromTheKeyboard_data();
    void joinServerFromTheKeyboard();
    void connectionCheckTellsTheCause_data();
    void connectionCheckTellsTheCause();
    void companiesWindowOffersServerToAdministrators();
    void verifyFullAgainstTlsServer();

private:
    tb::AppContext &ctx() { return m_env->context(); }
    bool szerverrel() const { return m_env->engineKind() == tb::EngineKind::PostgreSQL; }
    // Starts the main window as the program does: the administrator alone, no company yet.
    bool inditas();
    // The private test server's connection as the window's fields take it.
    void szerverMezok(const QString &szerep, const QString &jelszo, int port = 0);

    std::unique_ptr<tb::test::TestEnv> m_env;
    std::unique_ptr<tb::TMainForm> m_form;
    tb::test::ScriptedFileDialogs *m_fajlok = nullptr;
    bool m_ujrainditas = false;
};

void TestDbAppFirstStart::init()
{
    m_ujrainditas = false;
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    auto fajlok = std::make_unique<tb::test::ScriptedFileDialogs>();
    m_fajlok = fajlok.get();
    ctx().setFileDialogService(std::move(fajlok));
    tb::test::RecordingStatus status;
    QVERIFY(tb::startup::RendszerAdatbazisElokeszitese(ctx(), status));
    ctx().registry().set(tb::beallitas::FelbontasEllenorzes, false);
    QVERIFY(tb::CegekListaja(ctx()).isEmpty());
}

void TestDbAppFirstStart::cleanup()
{
    m_form.reset();
    if (m_env && szerverrel() && m_env->isValid()) {
        QSqlQuery(ctx().adatModul().RendszerConnection()).exec(u"DROP ROLE IF EXISTS "_s + NoLogin);
    }
    m_env.reset();
}

bool TestDbAppFirstStart::inditas()
{
    m_form = std::make_unique<tb::TMainForm>(ctx());
    tb::FoablakNyitokBeallitasa(ctx(), *m_form);
    m_form->setUjrainditas([this] { m_ujrainditas = true; });
    tb::test::RecordingStatus status;
    return m_form->Inditas(status);
}

void TestDbAppFirstStart::szerverMezok(const QString &szerep, const QString &jelszo, int port)
{
    const tb::RunState &st = ctx().allapot;
    QCOMPARE(fokuszNev(), u"EditKiszolgalo"_s);
    csere(szerverrel() ? st.Tarhely().host : qEnvironmentVariable("TALLERBOX_PG_HOST"));
    billentyu(Qt::Key_Tab);
    csere(QString::number(
        port ? port
             : (szerverrel() ? st.Tarhely().port : qEnvironmentVariableIntValue("TALLERBOX_PG_PORT"))));
    billentyu(Qt::Key_Tab);
    csere(szerep);
    billentyu(Qt::Key_Tab);
    csere(jelszo);
}

// "Új könyvek ezen a gépen" is the first way and has the focus: Enter opens the company editor;
// the company saved there is entered. A server's books without a company go to the editor at
// once: the server was chosen already.
void TestDbAppFirstStart::newBooksFromTheKeyboard()
{
    QString elso;
    QString szerkeszto;
    QString leiras;
    const auto cegRogzites = [&] {
        amikorElol(&szerkeszto, [] {
            gepel(u"Első Lépés Kft."_s);
            billentyu(Qt::Key_F10);
        });
    };
    if (szerverrel()) {
        amikorElol(&elso, [] {
            gepel(u"Első Lépés Kft."_s);
            billentyu(Qt::Key_F10);
        });
    } else {
        amikorElol(&elso, [&] {
            QWidget *ablak = tb::test::elol();
            leiras = tb::test::elem<QLabel>(ablak, u"UjKonyvekBtnLeiras"_s)->text();
            QCOMPARE(fokuszNev(), u"UjKonyvekBtn"_s);
            cegRogzites();
            billentyu(Qt::Key_Return);
        });
    }
    QVERIFY2(inditas(), qPrintable(m_env->messages().texts().join(u" | "_s)));
    QCOMPARE(elso, szerverrel() ? u"tb::TCegekModForm"_s : u"tb::TElsoInditasForm"_s);
    if (!szerverrel()) {
        QCOMPARE(szerkeszto, u"tb::TCegekModForm"_s);
        QVERIFY(leiras.contains(u"ezen a számítógépen maradnak"_s));
    }
    const QList<tb::Ceg> cegek = tb::CegekListaja(ctx());
    QCOMPARE(cegek.size(), 1);
    QCOMPARE(cegek.first().cegnev, u"Első Lépés Kft."_s);
    QCOMPARE(ctx().allapot.AktualisCegID(), cegek.first().id);
    QVERIFY(!m_ujrainditas);
}

// A way left with Esc leads back to the first-start window, which comes back while there is no
// company; leaving that window ends the start-up without books.
void TestDbAppFirstStart::leavingTheWayComesBack()
{
    if (szerverrel())
        QSKIP("A server's books have no first-start window.");
    // Each step sets up the next one before it presses the key that leads there.
    QString a, b, c, d, e;
    amikorElol(&a, [&] {
        amikorElol(&b, [&] {     // the company editor: Esc leaves it unsaved
            amikorElol(&c, [&] { // the first-start window again: the server's way
                valaszt(Qt::Key_K);
                amikorElol(&d, [&] { // the server window: Esc, nothing saved
                    amikorElol(&e, [] { billentyu(Qt::Key_Escape); }); // and once more: Esc ends
                    billentyu(Qt::Key_Escape);
                });
            });
            billentyu(Qt::Key_Escape);
        });
        billentyu(Qt::Key_Return);
    });
    QVERIFY(!inditas());
    QCOMPARE((QStringList{a, b, c, d, e}),
             (QStringList{u"tb::TElsoInditasForm"_s, u"tb::TCegekModForm"_s, u"tb::TElsoInditasForm"_s,
                          u"tb::TKiszolgaloForm"_s, u"tb::TElsoInditasForm"_s}));
    QVERIFY(tb::CegekListaja(ctx()).isEmpty());
    QVERIFY(!m_ujrainditas);
    QCOMPARE(ctx().allapot.AktualisCegID(), 0);
    // Nothing was written for the server.
    QCOMPARE(ctx().registry().read(tb::beallitas::AdatbazisMotor), u"SQLite"_s);
}

// "Visszatöltés mentésből" (Alt+V): the restore's question, the file chosen, the backup checked
// and restored; the program then starts anew on the restored books.
void TestDbAppFirstStart::restoreFromTheKeyboard()
{
    if (szerverrel())
        QSKIP("A server's books have no first-start window.");
    // A system backup holding one company, made before the company was removed.
    const int id = tb::test::cegSor(ctx().adatModul().RendszerConnection(), u"Mentett Bt."_s,
                                    u"kv_tallerbox_MentettBt"_s);
    QVERIFY(id > 0);
    tb::test::cegesAdatbazis(*m_env, u"kv_tallerbox_MentettBt"_s);
    ctx().adatModul().close(TDataModule1::Kapcsolat::Main);
    const QString grs = m_env->folder() + u"/rendszer.grs"_s;
    QVERIFY2(tb::RendszerMentes(ctx(), grs, tb::CegekListaja(ctx()), u"_1"_s),
             qPrintable(m_env->messages().texts().join(u" | "_s)));
    QVERIFY(QSqlQuery(ctx().adatModul().RendszerConnection()).exec(u"DELETE FROM CEGEK"_s));
    QVERIFY(tb::CegAdatbazisEltavolitas(ctx(), u"kv_tallerbox_MentettBt"_s));
    QVERIFY(tb::CegekListaja(ctx()).isEmpty());
    m_env->messages().clear();
    m_env->messages().answerNext(Answer::Yes); // overwrite the (empty) system: yes
    m_fajlok->answers << grs;

    QString elso;
    amikorElol(&elso, [] { valaszt(Qt::Key_V); });
    QVERIFY(!inditas());
    QCOMPARE(elso, u"tb::TElsoInditasForm"_s);
    QCOMPARE(m_fajlok->asked.size(), 1);
    QVERIFY(m_ujrainditas);
    const QStringList uzenetek = m_env->messages().texts();
    QVERIFY2(uzenetek.first().startsWith(u"FIGYELEM!"_s), qPrintable(uzenetek.join(u" | "_s)));
    // The restored system lists the company again.
    ctx().resetDataModule();
    tb::test::RecordingStatus status;
    QVERIFY(tb::startup::RendszerAdatbazisElokeszitese(ctx(), status));
    const QList<tb::Ceg> cegek = tb::CegekListaja(ctx());
    QCOMPARE(cegek.size(), 1);
    QCOMPARE(cegek.first().cegnev, u"Mentett Bt."_s);
}

void TestDbAppFirstStart::joinServerFromTheKeyboard_data()
{
    QTest::addColumn<bool>("gepre");
    QTest::newRow("this user's settings (the default)") << false;
    QTest::newRow("the machine's settings, ticked") << true;
}

// "Kiszolgálón tárolt könyvek" (Alt+K): the server's data typed, saved with F10 after the check;
// the program starts anew on the server's books. By default only this user's settings hold it;
// the machine's, when ticked and writable. The password is kept and never shown again.
void TestDbAppFirstStart::joinServerFromTheKeyboard()
{
    QFETCH(bool, gepre);
    if (szerverrel())
        QSKIP("A server's books have no first-start window.");
    if (qEnvironmentVariable("TALLERBOX_PG_HOST").isEmpty())
        QSKIP("No private test server given (TALLERBOX_PG_HOST).");
    const QString szerep = qEnvironmentVariable("TALLERBOX_PG_USER");
    const QString jelszo = qEnvironmentVariable("TALLERBOX_PG_PASSWORD");
    QString elso;
    QString kiszolgalo;
    amikorElol(&elso, [&] {
        valaszt(Qt::Key_K);
        amikorElol(&kiszolgalo, [&] {
            szerverMezok(szerep, jelszo);
            if (gepre) {
                QVERIFY(tabbalIde(u"CheckGepre"_s));
                billentyu(Qt::Key_Space);
            }
            billentyu(Qt::Key_F10);
        });
    });
    QVERIFY(!inditas());
    QCOMPARE(elso, u"tb::TElsoInditasForm"_s);
    QCOMPARE(kiszolgalo, u"tb::TKiszolgaloForm"_s);
    QVERIFY(m_ujrainditas);
    const QStringList uzenetek = m_env->messages().texts();
    QCOMPARE(uzenetek.size(), 1);
    QVERIFY2(uzenetek.first().startsWith(gepre ? u"A kapcsolat a gép beállításai közé került"_s
                                               : u"A kapcsolat az Ön felhasználói beállításai közé került"_s),
             qPrintable(uzenetek.first()));
    QVERIFY(!uzenetek.first().contains(jelszo));

    // What the next start reads, and where it is kept.
    tb::RegistryStore &reg = ctx().registry();
    QCOMPARE(reg.read(tb::beallitas::AdatbazisMotor), u"PostgreSQL"_s);
    QCOMPARE(reg.read(tb::beallitas::Adatforras), qEnvironmentVariable("TALLERBOX_PG_HOST"));
    QCOMPARE(reg.read(tb::beallitas::AdatbazisPort.szovegkent()), qEnvironmentVariable("TALLERBOX_PG_PORT"));
    QCOMPARE(reg.read(tb::beallitas::SQLUser), szerep);
    QCOMPARE(reg.read(tb::beallitas::SQLPass), jelszo);
    QCOMPARE(reg.read(tb::beallitas::TlsMod), u"prefer"_s);
    const QString gepi = m_env->folder() + u"/machine.ini"_s;
    QCOMPARE(fajlErtek(gepi, u"Adatbázis motor"_s), gepre ? u"PostgreSQL"_s : QString());
    QCOMPARE(fajlErtek(m_env->folder() + u"/user.ini"_s, u"Gépi beállítások/Adatbázis motor"_s),
             gepre ? QString() : u"PostgreSQL"_s);
    tb::RunState st;
    tb::startup::RegistryErtekekBeolvasasa(st, reg);
    tb::startup::AdatforrasNormalizalas(st);
    const tb::ServerLocation hely = tb::startup::TarhelyMeghatarozas(st, reg, m_env->folder());
    QCOMPARE(hely.kind, tb::EngineKind::PostgreSQL);
    QCOMPARE(hely.port, qEnvironmentVariableIntValue("TALLERBOX_PG_PORT"));

    // Opened again: the password field is empty, and a check without typing it uses the stored one.
    tb::TKiszolgaloForm ujra(ctx());
    ujra.show();
    QVERIFY(QTest::qWaitForWindowActive(&ujra));
    auto *jelszoMezo = tb::test::elem<QLineEdit>(&ujra, u"EditJelszo"_s);
    QVERIFY(jelszoMezo->text().isEmpty());
    QVERIFY(jelszoMezo->placeholderText().contains(u"mentve"_s));
    billentyu(Qt::Key_E, Qt::AltModifier);
    QCOMPARE(ujra.utolsoProba().allapot, tb::KapcsolatAllapot::Rendben);
}

void TestDbAppFirstStart::connectionCheckTellsTheCause_data()
{
    QTest::addColumn<QString>("eset");
    QTest::addColumn<int>("allapot");
    QTest::addColumn<QString>("szoveg");
    QTest::addColumn<Kind>("tipus");

    QTest::newRow("accepted") << u"jo"_s << int(tb::KapcsolatAllapot::Rendben) << u"A kapcsolat rendben"_s
                              << Kind::Information;
    QTest::newRow("refused password")
        << u"rossz jelszo"_s << int(tb::KapcsolatAllapot::Elutasitva)
        << u"elérhető, de nem fogadta el a szerepkört vagy a jelszót"_s << Kind::Warning;
    QTest::newRow("unreachable port")
        << u"zart port"_s << int(tb::KapcsolatAllapot::Elerhetetlen) << u"nem érhető el"_s << Kind::Warning;
    QTest::newRow("role without the right to create databases")
        << u"nocreatedb"_s << int(tb::KapcsolatAllapot::NincsJog) << u"nincs joga adatbázist létrehozni"_s
        << Kind::Warning;
    QTest::newRow("encryption required, server without TLS")
        << u"tls kell"_s << int(tb::KapcsolatAllapot::Titkositas)
        << u"A kiszolgálón nincs bekapcsolva a titkosítás (TLS)."_s << Kind::Warning;
}

// "Kapcsolat ellenőrzése" (Alt+E) against the private test server tells each cause apart, in
// the window and in a message, and never shows the password.
void TestDbAppFirstStart::connectionCheckTellsTheCause()
{
    QFETCH(QString, eset);
    QFETCH(int, allapot);
    QFETCH(QString, szoveg);
    QFETCH(Kind, tipus);
    if (!szerverrel())
        QSKIP("The server's connection checks run with the server engine.");
    const tb::RunState &st = ctx().allapot;
    QString szerep = st.SQLFelhasznalo();
    QString jelszo = st.SQLJelszo();
    int port = 0;
    if (eset == u"rossz jelszo"_s)
        jelszo = u"nem-ez-a-jelszo"_s;
    if (eset == u"zart port"_s)
        port = zartPort();
    if (eset == u"nocreatedb"_s) {
        QSqlQuery q(ctx().adatModul().RendszerConnection());
        q.exec(u"DROP ROLE IF EXISTS "_s + NoLogin);
        QVERIFY2(q.exec(u"CREATE ROLE "_s + NoLogin + u" LOGIN NOCREATEDB PASSWORD 'titok-123'"_s),
                 qPrintable(q.lastError().text()));
        szerep = NoLogin;
        jelszo = u"titok-123"_s;
    }
    m_env->messages().clear();
    tb::TKiszolgaloForm ablak(ctx());
    ablak.show();
    QVERIFY(QTest::qWaitForWindowActive(&ablak));
    szerverMezok(szerep, jelszo, port);
    if (eset == u"tls kell"_s) {
        QVERIFY(tabbalIde(u"ComboTlsMod"_s));
        // From "prefer" one down: "require".
        billentyu(Qt::Key_Down);
        QCOMPARE(tb::test::elem<QComboBox>(&ablak, u"ComboTlsMod"_s)->currentData().toString(), u"require"_s);
    }
    billentyu(Qt::Key_E, Qt::AltModifier);

    QCOMPARE(int(ablak.utolsoProba().allapot), allapot);
    const QString label = tb::test::elem<QLabel>(&ablak, u"EredmenyLabel"_s)->text();
    QVERIFY2(label.contains(szoveg), qPrintable(label));
    QCOMPARE(m_env->messages().shown().size(), 1);
    QCOMPARE(m_env->messages().shown().first().kind, tipus);
    QCOMPARE(m_env->messages().shown().first().text, label);
    QVERIFY(!label.contains(jelszo));
    // A refused password is not taken for a network fault, nor the other way round.
    QCOMPARE(label.contains(u"nem érhető el"_s), allapot == int(tb::KapcsolatAllapot::Elerhetetlen));
    // Nothing is saved by a check.
    QCOMPARE(ctx().registry().contains(true, u"Gépi beállítások"_s, u"Adatbázis motor"_s), false);
    ablak.reject();
}

// The companies window offers the server connection to the administrator; saved, the program
// is to start anew on the server's books.
void TestDbAppFirstStart::companiesWindowOffersServerToAdministrators()
{
    const int id = tb::test::cegUresAdatbazissal(*m_env, u"Alfa Kft."_s, u"kv_tallerbox_ElsoAlfa"_s);
    QVERIFY(id > 0);
    QVERIFY(inditas()); // the administrator, entered into the only company
    tb::TCegekForm cegek(ctx());
    cegek.show();
    QVERIFY(QTest::qWaitForWindowActive(&cegek));
    QVERIFY(tb::test::elem<QWidget>(&cegek, u"KiszolgaloLink"_s));
    bool ujrainditas = false;
    connect(&cegek, &tb::TCegekForm::ujrainditasKell, this, [&] { ujrainditas = true; });
    QString kiszolgalo;
    amikorElol(&kiszolgalo, [] { billentyu(Qt::Key_Escape); });
    billentyu(Qt::Key_K, Qt::AltModifier);
    QCOMPARE(kiszolgalo, u"tb::TKiszolgaloForm"_s);
    // Left with Esc: nothing changes, the companies window stays.
    QVERIFY(!ujrainditas);
    QVERIFY(cegek.isVisible());
    cegek.reject();
}

// The program's connection against the private test server with TLS on, its certificate made
// here with openssl for the name "localhost": verify-full with the right CA connects encrypted
// (the normal connection and the window's check alike); a CA that did not sign it, and a name
// the certificate does not carry, are refused with their own messages.
void TestDbAppFirstStart::verifyFullAgainstTlsServer()
{
    if (!szerverrel())
        QSKIP("Encryption concerns the server engine.");
    if (QStandardPaths::findExecutable(u"openssl"_s).isEmpty())
        QSKIP("openssl is not installed.");
    QSqlDatabase su = ctx().adatModul().RendszerConnection();
    QSqlQuery q(su);
    QVERIFY(q.exec(u"SHOW data_directory"_s) && q.next());
    const QString adatMappa = q.value(0).toString();
    struct stat mappaAllapot
    {
    };
    if (::stat(QFile::encodeName(adatMappa).constData(), &mappaAllapot) != 0 ||
        !QFileInfo(adatMappa).isWritable())
        QSKIP("The test server's data folder is not writable here (the server runs elsewhere).");

    // The certificates: a CA, the server's for "localhost" signed by it, and a stranger CA.
    QTemporaryDir dir;
    const auto openssl = [&](const QStringList &args) {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(u"openssl"_s, args);
        return p.waitForFinished(60'000) && p.exitCode() == 0;
    };
    QVERIFY(openssl({u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-days"_s, u"2"_s,
                     u"-subj"_s, u"/CN=Tallerbox teszt CA"_s, u"-keyout"_s, u"ca.key"_s, u"-out"_s,
                     u"ca.crt"_s}));
    QVERIFY(
        openssl({u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-days"_s, u"2"_s,
                 u"-subj"_s, u"/CN=Idegen CA"_s, u"-keyout"_s, u"idegen.key"_s, u"-out"_s, u"idegen.crt"_s}));
    QVERIFY(openssl({u"req"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-subj"_s, u"/CN=localhost"_s,
                     u"-keyout"_s, u"server.key"_s, u"-out"_s, u"server.csr"_s}));
    {
        QFile ext(dir.filePath(u"ext.cnf"_s));
        QVERIFY(ext.open(QIODevice::WriteOnly));
        ext.write("subjectAltName=DNS:localhost\n");
    }
    QVERIFY(openssl({u"x509"_s, u"-req"_s, u"-in"_s, u"server.csr"_s, u"-CA"_s, u"ca.crt"_s, u"-CAkey"_s,
                     u"ca.key"_s, u"-CAcreateserial"_s, u"-days"_s, u"2"_s, u"-extfile"_s, u"ext.cnf"_s,
                     u"-out"_s, u"server.crt"_s}));
    // The server reads its files from its own folder, owned by its own user.
    const QString cert = adatMappa + u"/tallerbox_teszt_server.crt"_s;
    const QString key = adatMappa + u"/tallerbox_teszt_server.key"_s;
    for (const auto &[forras, cel] : {std::pair{u"server.crt"_s, cert}, std::pair{u"server.key"_s, key}}) {
        QFile::remove(cel);
        QVERIFY(QFile::copy(dir.filePath(forras), cel));
        QVERIFY(::chown(QFile::encodeName(cel).constData(), mappaAllapot.st_uid, mappaAllapot.st_gid) == 0 ||
                ::geteuid() == mappaAllapot.st_uid);
        QVERIFY(::chmod(QFile::encodeName(cel).constData(), 0600) == 0);
    }
    const auto beallitas = [&](const QStringList &sql) {
        for (const QString &s : sql)
            QVERIFY2(QSqlQuery(su).exec(s), qPrintable(s));
        QVERIFY(QSqlQuery(su).exec(u"SELECT pg_reload_conf()"_s));
    };
    // Undone on a connection of its own: the test reopens the program's connections as it goes.
    const auto visszaallitas = qScopeGuard([&] {
        tb::test::OtherConnection sajat(*m_env, ctx().adatModul().engine().serverDatabase());
        QSqlDatabase r = sajat.db();
        for (const QString &s : {u"ALTER SYSTEM RESET ssl"_s, u"ALTER SYSTEM RESET ssl_cert_file"_s,
                                 u"ALTER SYSTEM RESET ssl_key_file"_s, u"SELECT pg_reload_conf()"_s})
            if (!QSqlQuery(r).exec(s))
                qWarning("not undone: %s", qPrintable(s));
        QFile::remove(cert);
        QFile::remove(key);
    });
    beallitas({u"ALTER SYSTEM SET ssl_cert_file = 'tallerbox_teszt_server.crt'"_s,
               u"ALTER SYSTEM SET ssl_key_file = 'tallerbox_teszt_server.key'"_s,
               u"ALTER SYSTEM SET ssl = on"_s});

    tb::KiszolgaloKapcsolat k;
    k.kiszolgalo = u"localhost"_s;
    k.port = ctx().allapot.Tarhely().port;
    k.szerepkor = ctx().allapot.SQLFelhasznalo();
    k.jelszo = ctx().allapot.SQLJelszo();
    k.tlsMod = u"verify-full"_s;
    k.caFajl = dir.filePath(u"ca.crt"_s);
    // The reload takes a moment.
    tb::KapcsolatProba proba;
    for (int i = 0; i < 50; ++i) {
        proba = tb::KapcsolatEllenorzes(k);
        if (proba.allapot == tb::KapcsolatAllapot::Rendben)
            break;
        QTest::qWait(100);
    }
    QVERIFY2(proba.allapot == tb::KapcsolatAllapot::Rendben, qPrintable(proba.uzenet));

    // The program's own connection, as the settings give it: encrypted.
    tb::RunState &st = ctx().allapot;
    const tb::ServerLocation eredeti = st.Tarhely();
    const auto helyVissza = qScopeGuard([&] {
        ctx().allapot.tarhelyRogzitese(eredeti);
        ctx().resetDataModule();
    });
    tb::ServerLocation tls = eredeti;
    tls.host = u"localhost"_s;
    tls.sslMode = u"verify-full"_s;
    tls.caFile = k.caFajl;
    st.tarhelyRogzitese(tls);
    ctx().resetDataModule();
    TDataModule1 &dm = ctx().adatModul();
    QVERIFY2(dm.Kapcsolodas(TDataModule1::Kapcsolat::Szerver, st.SQLJelszo(), st.SQLFelhasznalo(), false,
                            st.Adatforras(), dm.engine().serverDatabase()),
             qPrintable(m_env->messages().texts().join(u" | "_s)));
    QSqlQuery ssl(dm.SzerverConnection());
    QVERIFY(ssl.exec(u"SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()"_s) && ssl.next());
    QVERIFY(ssl.value(0).toBool());

    // A CA that did not sign the server's certificate: refused, with its own message.
    m_env->messages().clear();
    tls.caFile = dir.filePath(u"idegen.crt"_s);
    st.tarhelyRogzitese(tls);
    ctx().resetDataModule();
    TDataModule1 &dm2 = ctx().adatModul();
    QVERIFY(!dm2.Kapcsolodas(TDataModule1::Kapcsolat::Szerver, st.SQLJelszo(), st.SQLFelhasznalo(), false,
                             st.Adatforras(), dm2.engine().serverDatabase()));
    QCOMPARE(m_env->messages().shown().size(), 1);
    const QString idegen = m_env->messages().shown().first().text;
    QVERIFY2(idegen.contains(u"A titkosított kapcsolat nem jött létre"_s) &&
                 idegen.contains(
                     u"tanúsítványát a megadott hitelesítésszolgáltatói (CA) tanúsítvány nem igazolja"_s),
             qPrintable(idegen));
    QVERIFY(!idegen.contains(u"Lehetséges okok"_s));
    k.caFajl = dir.filePath(u"idegen.crt"_s);
    QCOMPARE(tb::KapcsolatEllenorzes(k).allapot, tb::KapcsolatAllapot::Titkositas);

    // The right CA, but another name than the certificate's.
    k.caFajl = dir.filePath(u"ca.crt"_s);
    k.kiszolgalo = u"127.0.0.1"_s;
    const tb::KapcsolatProba nev = tb::KapcsolatEllenorzes(k);
    QCOMPARE(nev.allapot, tb::KapcsolatAllapot::Titkositas);
    QVERIFY2(nev.uzenet.contains(u"nem erre a névre szól"_s), qPrintable(nev.uzenet));
}

QTEST_MAIN(TestDbAppFirstStart)
#include "tst_db_app_firststart.moc"

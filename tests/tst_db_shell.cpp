// The application shell on the engine named by TALLERBOX_TEST_ENGINE: the start-up on an empty
// instance, login, company choice and entry, the main window's buttons and links, the exit
// question with the backup reminder, and recovering a lost server connection. It runs under the
// program's own application object, so that an error escaping a window reaches the error handler
// as it does in the program.

#include "ablaknyitok.h"
#include "ablakteszt.h"
#include "alkalmazas.h"
#include "appcontext.h"
#include "beallitasfoform.h"
#include "beallitasok.h"
#include "bejelentkezes.h"
#include "bejelentkezesform.h"
#include "cegbelepes.h"
#include "cegekform.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "hibakezelo.h"
#include "jogosultsag.h"
#include "kepernyokep.h"
#include "mainform.h"
#include "nevsorok.h"
#include "otherconnection.h"
#include "password.h"
#include "registry.h"
#include "scripteddesktop.h"
#include "scriptedmessages.h"
#include "sqlerror.h"
#include "startup.h"
#include "testenv.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using Answer = tb::MessageService::Answer;

namespace {

// Runs `action` on the next modal window as soon as it is shown.
void onNextModal(std::function<void(QWidget *)> action)
{
    // Polls every 20 ms instead of waiting for a signal, because the code that opens the modal
    // blocks inside that window's own event loop, and this timer keeps firing within that loop.
    // The timer has no parent and deletes itself once a modal is found.
    auto *timer = new QTimer;
    timer->setInterval(20);
    // `action` is captured by value, so the handler outlives the caller's argument. `timer` is
    // captured so the lambda can stop the very timer that runs it.
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        // activeModalWidget gives the topmost modal window. Until one is shown, each tick does
        // nothing and the polling goes on.
        if (QWidget *w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            // Runs last, after stop and deleteLater. The action may click something that opens
            // another modal and blocks; this timer can no longer fire into it. deleteLater waits
            // for the event loop, so `timer` stays valid while the action runs.
            action(w);
        }
    });
    timer->start();
}

} // namespace

// Qt Test runs each private slot as a test, with init before and cleanup after every test and
// every data row. Each test gets a fresh environment, and the data-driven slots take their rows
// from the matching `_data` slot.
class TestDbShell : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for the whole run. Every locale-dependent formatting the windows do then follows
    // the Hungarian rules that the expected texts below are written in.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary)); }
    void init();
    void cleanup();

    void startupOnEmptyInstanceCreatesTheFirstCompany();
    void login_data();
    void login();
    void loginWindowIsSkippedWithOneActiveUser();
    void companyChoice();
    void companyChange_data();
    void companyChange();
    void failedEntryLeavesNoCompany();
    void companyChoiceFromTheKeyboard_data();
    void companyChoiceFromTheKeyboard();
    void noPermittedCompany();
    void deniedCompanyIsNotEntered();
    void mainWindowButtonsCheckRights();
    void linksFollowTheUser();
    void companyNameIsCutToFit();
    void backgroundPictureIsChosen();
    void firstUseNoticeGoesAwayWhenSettingsSaved();
    void settingsWindowFromMainWindow();
    void exitQuestionAndReminder();
    void automaticBackupOnExitNotAfterRestore();
    void lostConnectionIsRestored();
    void reconnectReopensTheCompanyAsEntryDoes_data();
    void reconnectReopensTheCompanyAsEntryDoes();
    void otherErrorsAreShown();
    void windowThatFailedToLoadCloses();

private:
    // Valid only between init and cleanup. It reads the environment created for the current test.
    tb::AppContext &ctx() { return m_env->context(); }
    QSqlDatabase rendszer() { return ctx().adatModul().RendszerConnection(); }
    // Binds `values` to the `?` placeholders in order on the system connection. It returns the
    // query so callers such as databaseOf can read its rows.
    QSqlQuery run(const QString &sql, const QVariantList &values = {})
    {
        QSqlDatabase db = rendszer();
        return tb::execBound(db, sql, values);
    }
    // Returns the new user's row id. Callers use that id for denials and logins.
    int addUser(const QString &login, const QString &jelszo, const QString &teljesNev);
    int addCompany(const QString &name);
    QString databaseOf(int company);
    void deny(int ceg, int user, const QString &kod);
    // A main window logged in as `user` and entered into `company`.
    std::unique_ptr<tb::TMainForm> enteredMainForm(int user, int company);

    // Created in init and destroyed in cleanup, so no test sees another test's database, registry
    // or recorded messages.
    std::unique_ptr<tb::test::TestEnv> m_env;
    // Never reset in init, so company database names stay distinct for the whole run. The first
    // three addCompany calls give suffixes 1, 2 and 3, and the next test goes on from 4.
    int m_dbCounter = 0;
};

void TestDbShell::init()
{
    // Must come first: ctx() reads this environment, and so does every step below.
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    tb::test::RecordingStatus status;
    // If this fails, QVERIFY returns before the registry write, and Qt Test skips the test
    // function after a failed init.
    QVERIFY(tb::startup::RendszerAdatbazisElokeszitese(ctx(), status));
    // The offscreen screen is 800 x 600: only the test of the first show expects its warning.
    ctx().registry().write(tb::beallitas::FelbontasEllenorzes.szovegkent(), u"0"_s);
}

void TestDbShell::cleanup()
{
    // Destroying the environment after every test and data row releases its connections and data,
    // so the next init starts clean.
    m_env.reset();
}

int TestDbShell::addUser(const QString &login, const QString &jelszo, const QString &teljesNev)
{
    // Only the hash of the password is stored, so the login test checks the matching that runs
    // against the hash.
    return tb::test::felhasznaloSor(rendszer(), login, tb::password::hash(jelszo), teljesNev);
}

int TestDbShell::addCompany(const QString &name)
{
    // The pre-increment gives every company its own database. The `kv_tallerbox_` prefix is also
    // what the lost-connection test matches to end the program's sessions.
    return tb::test::cegUresAdatbazissal(*m_env, name,
                                         u"kv_tallerbox_Shell"_s + QString::number(++m_dbCounter));
}

QString TestDbShell::databaseOf(int company)
{
    // Returns an empty string when the company row does not exist, for example after the row was
    // deleted.
    QSqlQuery q = run(u"SELECT ADATBAZIS FROM CEGEK WHERE ID = ?"_s, {company});
    return q.next() ? q.value(0).toString() : QString();
}

void TestDbShell::deny(int ceg, int user, const QString &kod)
{
    // One row per denied function code, company and user. Several calls for the same user and
    // company add several denials.
    run(u"INSERT INTO JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) VALUES (?, ?, ?)"_s,
        {ceg, user, kod});
}

// Logs `user` in only if it is among the active users; otherwise the loop changes nothing and the
// current login stays. It returns nullptr when entry fails, so every caller checks the result
// before using it.
std::unique_ptr<tb::TMainForm> TestDbShell::enteredMainForm(int user, int company)
{
    for (const tb::Felhasznalo &f : tb::AktivFelhasznalok(ctx())) {
        if (f.id == user)
            tb::Bejelentkeztet(ctx(), f);
    }
    auto form = std::make_unique<tb::TMainForm>(ctx());
    // A failed entry drops the form here, so no half-entered window reaches a test.
    if (!form->Cegbelepes(company))
        return nullptr;
    return form;
}

// On a fresh instance, Inditas must lead through the first company's creation. The scripted modal
// handlers stand in for the user.
void TestDbShell::startupOnEmptyInstanceCreatesTheFirstCompany()
{
    tb::TMainForm form(ctx());
    bool editorSeen = false;
    // Fills in the name and saves. It records whether the modal it got was really the company
    // editor, so the test can tell which path start-up took.
    const auto cegRogzites = [&](QWidget *w) {
        editorSeen = w->objectName() == u"CegekModForm"_s;
        w->findChild<QLineEdit *>(u"DBCegekCegnev"_s)->setText(u"Első Próba Kft."_s);
        QTest::mouseClick(w->findChild<QToolButton *>(u"MentesBtn"_s), Qt::LeftButton);
    };
    // Books of this computer's own begin with the first-start window: its new books lead to the
    // editor. A server's books go to the editor at once.
    onNextModal([&](QWidget *w) {
        // Any other first window is taken to be the editor and is filled at once.
        if (w->objectName() != u"ElsoInditasForm"_s)
            return cegRogzites(w);
        // Must be armed before the click below. The click opens the editor modally and does not
        // return until that editor closes.
        onNextModal(cegRogzites);
        QTest::mouseClick(w->findChild<QPushButton *>(u"UjKonyvekBtn"_s), Qt::LeftButton);
    });
    tb::test::RecordingStatus status;
    // An SqlError escaping start-up becomes a readable test failure instead of ending the whole
    // run.
    try {
        QVERIFY(form.Inditas(status));
    } catch (const tb::SqlError &e) {
        QFAIL(qPrintable(e.text()));
    }
    // Proves that the company was made through the editor, whichever of the two paths start-up
    // took.
    QVERIFY(editorSeen);
    // The only user logs in without a window; the administrator creates the first company.
    QCOMPARE(ctx().allapot.AktualisFelhasznaloID(), 1);
    QCOMPARE(ctx().allapot.AktualisTeljesNev(), u"Rendszergazda"_s);
    QVERIFY(ctx().allapot.AktualisCegID() > 0);
    // RecordingStatus keeps every status text start-up showed, so the steps can be checked by
    // their texts.
    QVERIFY(status.texts.contains(u"Első cég létrehozása"_s));
    QVERIFY(status.texts.contains(u"Céges adatbázis ellenőrzése"_s));
    QCOMPARE(form.findChild<QLabel *>(u"FeliratCegnev"_s)->toolTip(), u"Első Próba Kft."_s);
    // Start-up with the resolution check off must show no message box at all.
    QVERIFY(m_env->messages().texts().isEmpty());

    // Turns the check back on only for this show. It must then give exactly one warning, since the
    // screen is below the required size.
    ctx().registry().write(tb::beallitas::FelbontasEllenorzes.szovegkent(), u"1"_s);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(m_env->messages().texts().size(), 1);
    QVERIFY(m_env->messages().texts().first().contains(u"legalább 1024x600 képernyőfelbontás szükséges!"_s));
    // For the administrator with one company: both maintenance links are shown, and the password
    // and company-choice links are hidden.
    QVERIFY(form.findChild<QWidget *>(u"FigyelemShape"_s)->isVisible());
    QVERIFY(form.findChild<QWidget *>(u"LabelCegKarb"_s)->isVisible());
    QVERIFY(form.findChild<QWidget *>(u"LabelUserKarb"_s)->isVisible());
    QVERIFY(!form.findChild<QWidget *>(u"LabelJelszoMod"_s)->isVisible());
    QVERIFY(!form.findChild<QWidget *>(u"LabelCegValasztas"_s)->isVisible());
    // Saves a picture of the window for the documentation of this test.
    tb::test::kepernyokep(&form, u"TMainForm"_s);
    // With the exit question and the backup reminder off, close() finishes without waiting on a
    // message box that nothing would answer.
    ctx().registry().write(tb::beallitas::KilepesKerdes.szovegkent(), u"0"_s);
    ctx().registry().write(tb::beallitas::MentesFigyelmeztetesNap.szovegkent(), u"0"_s);
    form.close();
}

void TestDbShell::login_data()
{
    // Each row logs in against the three users added in login(). `success` also decides what is
    // stored as the last user.
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("jelszo");
    QTest::addColumn<bool>("success");
    QTest::newRow("as stored") << u"kovacs"_s << u"Titok 1"_s << true;
    QTest::newRow("password: letter case and trailing spaces ignored")
        << u"kovacs"_s << u"TITOK 1  "_s << true;
    // "KOVÁCS" does not match the stored "kovacs", because an accented letter is a different
    // letter.
    QTest::newRow("an accented letter is another letter") << u"KOVÁCS"_s << u"Titok 1"_s << false;
    QTest::newRow("login name in capitals") << u"KOVACS"_s << u"titok 1"_s << true;
    QTest::newRow("wrong password") << u"kovacs"_s << u"titok"_s << false;
    // An empty QString stands for no password at all for the built-in administrator.
    QTest::newRow("administrator in lower case, no password") << u"rendszergazda"_s << QString() << true;
    QTest::newRow("removed account") << u"nagy-DELETED-1"_s << u"regi"_s << false;
    // Stored as "O'Neil": the name matches regardless of letter case, and the quote has to pass
    // through the login query intact.
    QTest::newRow("quote in the name") << u"o'neil"_s << u"x"_s << true;
}

void TestDbShell::login()
{
    QFETCH(QString, login);
    QFETCH(QString, jelszo);
    QFETCH(bool, success);
    addUser(u"kovacs"_s, u"Titok 1"_s, u"Kovács Anna"_s);
    addUser(u"nagy-DELETED-1"_s, u"regi"_s, u"Nagy Béla"_s);
    addUser(u"O'Neil"_s, u"x"_s, u"O'Neil Péter"_s);
    // With more than one active user, start-up has to ask through the login window.
    QCOMPARE(tb::FelhasznaloMeghatarozas(ctx()), tb::FelhasznaloDontes::Ablak);

    tb::TBejelentkezesForm form(ctx(), tb::TBejelentkezesForm::Mod::Felhasznalok);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.findChild<QWidget *>(u"JelszoPanel"_s)->isVisible());
    QVERIFY(!form.findChild<QWidget *>(u"CegvalPanel"_s)->isVisible());
    auto *loginEdit = form.findChild<QLineEdit *>(u"EditLogin"_s);
    // The field is pre-filled from the last user in the registry. That value is still the
    // administrator, because nobody logged in yet.
    QCOMPARE(loginEdit->text(), u"Rendszergazda"_s); // the default last user
    QCOMPARE(QApplication::focusWidget(), form.findChild<QLineEdit *>(u"EditPassword"_s));
    // The helper lists the window's widgets that lack an accessible name; an empty list is
    // expected.
    QCOMPARE(tb::test::akadalymentesNevHibak(&form), QStringList{});
    loginEdit->setText(login);
    form.findChild<QLineEdit *>(u"EditPassword"_s)->setText(jelszo);
    QTest::mouseClick(form.findChild<QToolButton *>(u"OKBtn"_s), Qt::LeftButton);

    // The dialog is accepted only on a good pair. The registry keeps the new login name only then,
    // otherwise it keeps the earlier last user.
    QCOMPARE(form.result() == QDialog::Accepted, success);
    QCOMPARE(ctx().registry().read(tb::beallitas::LegutolsoFelhasznalo),
             success ? login : u"Rendszergazda"_s);
    if (success) {
        QVERIFY(ctx().allapot.AktualisFelhasznaloID() > 0);
        QVERIFY(m_env->messages().texts().isEmpty());
    } else {
        QCOMPARE(ctx().allapot.AktualisFelhasznaloID(), 0);
        QCOMPARE(m_env->messages().texts(),
                 QStringList{u"A felhasználónév és jelszó páros nem megfelelő!"_s});
        // A failed login keeps the window open for another try, with exactly one warning.
        QVERIFY(form.isVisible());
        // Only one failing row takes the picture, so the file is written once per run.
        if (qstrcmp(QTest::currentDataTag(), "wrong password") == 0)
            tb::test::kepernyokep(&form, u"TBejelentkezesForm"_s);
    }
}

void TestDbShell::loginWindowIsSkippedWithOneActiveUser()
{
    // A user with a DELETED login is not active, so user 1 remains the only candidate and is
    // logged in without a window.
    addUser(u"torolt-DELETED-2"_s, u"x"_s, u"Törölt"_s);
    QCOMPARE(tb::FelhasznaloMeghatarozas(ctx()), tb::FelhasznaloDontes::Bejelentkezve);
    QCOMPARE(ctx().allapot.AktualisFelhasznaloID(), 1);
    // Nobody left: the start-up ends with its message.
    run(u"UPDATE FELHASZNALOK SET LOGINNAME = 'x-DELETED-1' WHERE ID = 1"_s);
    QCOMPARE(tb::FelhasznaloMeghatarozas(ctx()), tb::FelhasznaloDontes::Nincs);
    QCOMPARE(m_env->messages().texts(),
             QStringList{u"A program futtatásához legalább 1 felhasználó rögzítése szükséges!"_s});
}

void TestDbShell::companyChoice()
{
    // Three companies: Cetli is hidden by its entry denial. Alfa has only an unrelated denial and
    // stays listed, and Béta is preset as the last company.
    const int user = addUser(u"kovacs"_s, u"x"_s, u"Kovács Anna"_s);
    const int a = addCompany(u"Alfa Kft."_s);
    const int b = addCompany(u"Béta Bt."_s);
    const int c = addCompany(u"Cetli Zrt."_s);
    deny(c, user, u"CEG_BELEPES"_s);
    deny(a, user, u"HAZIPENZTAR_BELEP"_s); // other denials do not hide a company
    tb::Bejelentkeztet(ctx(), {user, u"kovacs"_s, u"Kovács Anna"_s});
    ctx().registry().write(tb::beallitas::LegutolsoCeg.szovegkent(), QString::number(b));
    // Two companies the user may enter call for the choice window. Choosing does not enter, so the
    // current company stays 0.
    QCOMPARE(tb::CegMeghatarozas(ctx()), tb::CegDontes::Ablak);
    QCOMPARE(ctx().allapot.AktualisCegID(), 0);

    tb::TBejelentkezesForm form(ctx(), tb::TBejelentkezesForm::Mod::Cegek);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The window has to be active, or the F10 key clicks below would not reach its shortcut.
    QVERIFY(QTest::qWaitForWindowActive(&form)); // F10 below is a window shortcut
    auto *list = form.findChild<QListWidget *>(u"CegekLista"_s);
    // Two items, Alfa first; Béta is current because it is the stored last company.
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), u"Alfa Kft."_s);
    QCOMPARE(list->currentItem()->text(), u"Béta Bt."_s);
    tb::test::kepernyokep(&form, u"TBejelentkezesForm_Cegek"_s);

    // With no current item, F10 gives the warning and leaves the window open.
    list->setCurrentItem(nullptr);
    QTest::keyClick(&form, Qt::Key_F10);
    QCOMPARE(m_env->messages().texts(), QStringList{u"Kérem, válasszon ki egy céget!"_s});
    QVERIFY(form.isVisible());

    list->setCurrentRow(0);
    QTest::keyClick(&form, Qt::Key_F10);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(form.valasztottCegId(), a);
    QCOMPARE(ctx().allapot.AktualisCegID(), 0); // chosen, not yet entered
    // The choice is stored as the last company at once, before any entry.
    QCOMPARE(ctx().registry().read(tb::beallitas::LegutolsoCeg.szovegkent()), QString::number(a));
}

void TestDbShell::companyChange_data()
{
    // An empty `fault` means a normal change; each other value spoils Béta's entry in its own way.
    QTest::addColumn<QString>("fault");   // what goes wrong with the second company's entry
    QTest::addColumn<QString>("message"); // the warning shown; empty with a fault: the error box

    QTest::newRow("entered") << QString() << QString();
    QTest::newRow("company row deleted meanwhile") << u"row"_s << u"A céges adatbázis nem található!"_s;
    QTest::newRow("build stamp cannot be written")
        << u"trigger"_s << u"Az adatbázis verziószámának elmentése nem sikerült!"_s;
    QTest::newRow("an error escapes the checks") << u"table"_s << QString();
}

void TestDbShell::companyChange()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);

    const int a = addCompany(u"Alfa Kft."_s);
    const int b = addCompany(u"Béta Bt."_s);
    const QString alfaDb = databaseOf(a);
    const QString betaDb = databaseOf(b);
    // Béta's database as an earlier entry left it, then spoilt.
    tb::test::cegesAdatbazis(*m_env, betaDb);
    if (QTest::currentTestFailed())
        return;
    // Leaves the company so that start-up below begins with none entered.
    tb::CegKilepes(ctx());
    if (fault == u"trigger"_s || fault == u"table"_s) {
        // A separate connection to Béta's database, so it can be spoilt without going through the
        // program's connections.
        tb::test::OtherConnection beta(*m_env, betaDb);
        QVERIFY2(beta.isOpen(), qPrintable(beta.error()));
        QSqlDatabase db = beta.db();
        if (fault == u"trigger"_s) {
            // The stored build row is removed and inserts into that table are forbidden, so entry
            // has to write the stamp and cannot.
            tb::execBound(db, u"DELETE FROM BEALLITASOK WHERE CIM = ?"_s, {u"Build"_s});
            tb::test::muveletTiltas(*m_env, db, u"BEALLITASOK"_s, u"INSERT"_s);
        } else {
            // The table is replaced by one with an unrelated column, so an error escapes entry's
            // checks instead of a handled warning.
            tb::execBound(db, u"DROP TABLE BEALLITASOK"_s);
            tb::execBound(db, u"CREATE TABLE BEALLITASOK (X INTEGER)"_s);
        }
    }

    // Start-up: two companies, Alfa chosen in the choice window.
    ctx().registry().write(tb::beallitas::LegutolsoCeg.szovegkent(), QString::number(a));
    tb::TMainForm form(ctx());
    // Armed before Inditas, which opens the choice window modally during start-up.
    tb::test::amikorMegnyilik<tb::TBejelentkezesForm>(
        [](tb::TBejelentkezesForm *w) { tb::test::kattint(w, u"OKBtn"_s); }, nullptr, &form);
    tb::test::RecordingStatus status;
    QVERIFY(form.Inditas(status));
    QCOMPARE(ctx().allapot.AktualisCegID(), a);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Errors escaping the click are routed to HibaKezeles, as in the program, so the "table" fault
    // shows an error box.
    static_cast<tb::TAlkalmazas *>(qApp)->setHibaKezelo(
        [this](const std::exception &e) { tb::HibaKezeles(ctx(), e); });
    int backups = 0;
    // Each backup of Alfa adds 1 and any other company adds 100. A total of 1 therefore proves
    // exactly one backup, of the company being left; a backup of Béta would give at least 100.
    form.setAutomataMentes([&](int ceg) { backups += ceg == a ? 1 : 100; });

    // "Cég kiválasztása": one step down the list to Béta.
    bool chosen = false;
    tb::test::amikorMegnyilik<tb::TBejelentkezesForm>(
        [&](tb::TBejelentkezesForm *w) {
            // Alfa is current, so one Down selects Béta.
            QTest::keyClick(tb::test::elem<QListWidget>(w, u"CegekLista"_s), Qt::Key_Down);
            // Deleting the row after the choice but before OK makes the entry find no company row.
            if (fault == u"row"_s)
                run(u"DELETE FROM CEGEK WHERE ID = ?"_s, {b});
            tb::test::kattint(w, u"OKBtn"_s);
        },
        &chosen, &form);
    auto *link = form.findChild<QLabel *>(u"LabelCegValasztas"_s);
    QVERIFY(link->isVisible());
    QTest::mouseClick(link, Qt::LeftButton);
    // Cleared right away, so no later code calls a handler that captures this test.
    static_cast<tb::TAlkalmazas *>(qApp)->setHibaKezelo({});
    QVERIFY(chosen);
    QCOMPARE(backups, 1);

    // The window works again and the please-wait window is gone, whatever happened.
    QVERIFY(form.isEnabled());
    // Holds for every fault: the window is enabled again and the please-wait window is hidden.
    QVERIFY(!form.findChild<QWidget *>(u"FolyamatbanForm"_s)->isVisible());
    // With no fault, no message may appear at all. The helper's text shows any that did.
    if (fault.isEmpty()) {
        QVERIFY2(m_env->messages().shown().isEmpty(), qPrintable(tb::test::uzenetek(*m_env)));
    } else if (!message.isEmpty()) {
        QCOMPARE(m_env->messages().texts(), QStringList{message});
    } else {
        // An escaped error gives one box with the error title, not one of the entry warnings.
        QCOMPARE(m_env->messages().shown().size(), 1);
        QCOMPARE(m_env->messages().shown().first().title, u"Hibaüzenet"_s);
    }
    // A failed entry leaves Alfa in effect, with its own database open.
    const bool entered = fault.isEmpty();
    // On failure the previous company, Alfa, must still be current, with its own database name.
    QCOMPARE(ctx().allapot.AktualisCegID(), entered ? b : a);
    QCOMPARE(ctx().allapot.AktualisAdatbazis(), entered ? betaDb : alfaDb);
    QSqlDatabase main = ctx().adatModul().MainConnection();
    QVERIFY(main.isOpen());
    // The main connection's database name contains the database of the company in effect.
    QVERIFY2(main.databaseName().contains(entered ? betaDb : alfaDb), qPrintable(main.databaseName()));
    QSqlQuery works(main);
    // The query proves the connection really works, not just that it reports being open.
    QVERIFY(works.exec(u"SELECT COUNT(*) FROM PENZMOZGASOK"_s));
    QCOMPARE(form.findChild<QLabel *>(u"FeliratCegnev"_s)->toolTip(),
             entered ? u"Béta Bt."_s : u"Alfa Kft."_s);

    ctx().registry().write(tb::beallitas::KilepesKerdes.szovegkent(), u"0"_s);
    ctx().registry().write(tb::beallitas::MentesFigyelmeztetesNap.szovegkent(), u"0"_s);
    form.close();
}

void TestDbShell::failedEntryLeavesNoCompany()
{
    // With no company open before, a failed entry leaves none: nothing half-open.
    tb::test::RecordingStatus status;
    // 4711 names no company, so entry fails at the lookup of the company row.
    QVERIFY(!tb::CegBelepes(ctx(), status, 4711));
    QCOMPARE(m_env->messages().texts(), QStringList{u"A céges adatbázis nem található!"_s});
    QCOMPARE(ctx().allapot.AktualisCegID(), 0);
    QVERIFY(ctx().allapot.AktualisAdatbazis().isEmpty());
    QVERIFY(!ctx().adatModul().MainConnection().isOpen());
    // After this failure nothing is left open: no company id, no database name, no main
    // connection.
    QVERIFY(!tb::CegNyitva(ctx()));
}

void TestDbShell::companyChoiceFromTheKeyboard_data()
{
    QTest::addColumn<bool>("enterNavigacio");
    // Lists the focus expected after each Return before the last one. An empty list means the
    // first Return already confirms.
    QTest::addColumn<QStringList>("utak"); // where the focus is after each Enter
    QTest::newRow("Enter moves") << true << QStringList{u"OKBtn"_s};
    QTest::newRow("Enter confirms") << false << QStringList{};
}

void TestDbShell::companyChoiceFromTheKeyboard()
{
    QFETCH(bool, enterNavigacio);
    QFETCH(QStringList, utak);
    const int user = addUser(u"kovacs"_s, u"x"_s, u"Kovács Anna"_s);
    addCompany(u"Alfa Kft."_s);
    const int b = addCompany(u"Béta Bt."_s);
    tb::Bejelentkeztet(ctx(), {user, u"kovacs"_s, u"Kovács Anna"_s});
    // The enter-navigation setting decides whether Return moves the focus or confirms the window.
    ctx().allapot.enterNavigacioRogzitese(enterNavigacio);

    tb::TBejelentkezesForm form(ctx(), tb::TBejelentkezesForm::Mod::Cegek);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The list holds the focus first, so the keys below act on it.
    QCOMPARE(tb::test::fokuszNev(), u"CegekLista"_s);
    QCOMPARE(tb::test::akadalymentesNevHibak(&form), QStringList{});
    // The list takes part: Down picks the second company, Enter moves on or confirms, and Enter
    // on the focused button presses it.
    tb::test::billentyu(Qt::Key_Down);
    // "Enter moves": one Return reaches OKBtn and the window stays open. "Enter confirms": the
    // loop does nothing.
    for (const QString &hova : utak) {
        tb::test::billentyu(Qt::Key_Return);
        QCOMPARE(tb::test::fokuszNev(), hova);
        QVERIFY(form.isVisible());
    }
    // The final Return presses the focused button or confirms directly. Either way Béta, picked by
    // Down, is chosen.
    tb::test::billentyu(Qt::Key_Return);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(form.valasztottCegId(), b);
}

void TestDbShell::noPermittedCompany()
{
    const int user = addUser(u"kovacs"_s, u"x"_s, u"Kovács Anna"_s);
    const int a = addCompany(u"Alfa Kft."_s);
    deny(a, user, u"CEG_BELEPES"_s);
    tb::Bejelentkeztet(ctx(), {user, u"kovacs"_s, u"Kovács Anna"_s});
    // The only company is denied, so there is nothing to choose and the refusal message is shown.
    QCOMPARE(tb::CegMeghatarozas(ctx()), tb::CegDontes::Nincs);
    QCOMPARE(m_env->messages().texts(), QStringList{u"Nincs jogosultsága belépni a programba!"_s});

    // The administrator is never refused; with one company it is chosen without a window.
    tb::Bejelentkeztet(ctx(), {1, u"Rendszergazda"_s, u"Rendszergazda"_s});
    deny(a, 1, u"CEG_BELEPES"_s);
    // The check passes for the administrator even with a denial row for id 1.
    QVERIFY(tb::JogosultsagEllenorzesCegre(ctx(), tb::funkcio::CegBelepes, a, 1, false));
}

void TestDbShell::deniedCompanyIsNotEntered()
{
    // The entry itself refuses a company the user may not enter, whoever chose it.
    const int user = addUser(u"kovacs"_s, u"x"_s, u"Kovács Anna"_s);
    const int a = addCompany(u"Alfa Kft."_s);
    deny(a, user, u"CEG_BELEPES"_s);
    tb::Bejelentkeztet(ctx(), {user, u"kovacs"_s, u"Kovács Anna"_s});
    tb::test::RecordingStatus status;
    // CegBelepes checks the right itself, so calling it directly with a denied company fails with
    // the general refusal.
    QVERIFY(!tb::CegBelepes(ctx(), status, a));
    QCOMPARE(m_env->messages().texts(), QStringList{u"Nincs jogosultsága ehhez a funkcióhoz!"_s});
    QVERIFY(!tb::CegNyitva(ctx()));
    // A refused entry opens no main connection.
    QVERIFY(!ctx().adatModul().MainConnection().isOpen());
}

void TestDbShell::mainWindowButtonsCheckRights()
{
    const int user = addUser(u"kovacs"_s, u"x"_s, u"Kovács Anna"_s);
    const int a = addCompany(u"Alfa Kft."_s);
    deny(a, user, u"HAZIPENZTAR_UJB"_s);
    deny(a, user, u"HAZIPENZTAR_BELEP"_s);
    // A row with company 0 does not stop the Kiadas button, which opens with 'K' below.
    deny(0, user,
         u"HAZIPENZTAR_UJK"_s); // a denial in another company (0 is "every company" for passwords only)
    std::unique_ptr<tb::TMainForm> form = enteredMainForm(user, a);
    QVERIFY(form);
    QList<QChar> opened;
    int registerOpened = 0;
    // Both opener hooks only count, so clicks open no real windows.
    form->setUjBizonylatNyito([&](QChar t) { opened << t; });
    form->setNyito(tb::TMainForm::Gomb::Hazipenztar, [&] { ++registerOpened; });
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    const QString refusal = u"Nincs jogosultsága ehhez a funkcióhoz!"_s;
    // With the company's denials, the Bevétel click is refused with the general message.
    QTest::mouseClick(form->findChild<QToolButton *>(u"BevetelBtn"_s), Qt::LeftButton);
    QCOMPARE(m_env->messages().texts(), QStringList{refusal});
    QTest::mouseClick(form->findChild<QToolButton *>(u"KiadasBtn"_s), Qt::LeftButton);
    QCOMPARE(opened, QList<QChar>{u'K'});
    QTest::mouseClick(form->findChild<QToolButton *>(u"HazipenztarBtn"_s), Qt::LeftButton);
    // A refused button never calls its opener, so the counter stays 0.
    QCOMPARE(registerOpened, 0);
    QCOMPARE(m_env->messages().texts(), (QStringList{refusal, refusal}));

    // The administrator passes every check, rows or not.
    deny(a, 1, u"HAZIPENZTAR_BELEP"_s);
    tb::Bejelentkeztet(ctx(), {1, u"Rendszergazda"_s, u"Rendszergazda"_s});
    QTest::mouseClick(form->findChild<QToolButton *>(u"HazipenztarBtn"_s), Qt::LeftButton);
    QCOMPARE(registerOpened, 1);
    // Answers the exit question that close() asks, so the close goes through.
    m_env->messages().answerNext(Answer::Yes);
    ctx().registry().write(tb::beallitas::MentesFigyelmeztetesNap.szovegkent(), u"0"_s);
    form->close();
}

void TestDbShell::linksFollowTheUser()
{
    const int user = addUser(u"kovacs"_s, u"x"_s, u"Kovács Anna"_s);
    const int other = addUser(u"szabo"_s, u"x"_s, u"Szabó Ede"_s);
    const int a = addCompany(u"Alfa Kft."_s);
    // Company 0 applies to the password-change right, so it hides that link for this user.
    deny(0, other, u"JELSZO_MODOSITAS"_s);
    // isVisibleTo checks visibility inside the form, so these checks work without showing the
    // window.
    const auto visible = [](tb::TMainForm &f, const QString &name) {
        return f.findChild<QWidget *>(name)->isVisibleTo(&f);
    };

    std::unique_ptr<tb::TMainForm> form = enteredMainForm(user, a);
    QVERIFY(form);
    QVERIFY(!visible(*form, u"LabelCegKarb"_s));
    QVERIFY(!visible(*form, u"LabelUserKarb"_s));
    QVERIFY(visible(*form, u"LabelJelszoMod"_s));
    // For an ordinary user the tooltip adds the user's full name. For the administrator at
    // start-up it held only the company name.
    QCOMPARE(form->findChild<QLabel *>(u"FeliratCegnev"_s)->toolTip(), u"Alfa Kft. (Kovács Anna)"_s);

    // A second main window with another login. Its links follow that user's rights, not the first
    // form's.
    std::unique_ptr<tb::TMainForm> denied = enteredMainForm(other, a);
    QVERIFY(denied);
    QVERIFY(!visible(*denied, u"LabelJelszoMod"_s));
}

void TestDbShell::companyNameIsCutToFit()
{
    const QString longName =
        u"Árvíztűrő Tükörfúrógép Kereskedelmi és Szolgáltató Korlátolt Felelősségű Társaság"_s;
    const int a = addCompany(longName);
    std::unique_ptr<tb::TMainForm> form = enteredMainForm(1, a);
    QVERIFY(form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto *label = form->findChild<QLabel *>(u"FeliratCegnev"_s);
    // 820 pixels are too narrow for the name, so the label ends in "...". QTRY waits for the
    // relayout that follows the resize.
    form->resize(820, 600);
    QTRY_VERIFY(label->text().endsWith(u"..."_s));
    // Without its three dots, the cut text must be the start of the full name.
    QVERIFY(longName.startsWith(label->text().chopped(3)));
    const QString narrow = label->text();
    form->resize(1900, 700);
    // A wider window must show more of the name than the narrow one did.
    QTRY_VERIFY(label->text().size() > narrow.size());
    ctx().registry().write(tb::beallitas::KilepesKerdes.szovegkent(), u"0"_s);
    ctx().registry().write(tb::beallitas::MentesFigyelmeztetesNap.szovegkent(), u"0"_s);
    form->close();
    // The size is remembered for the next start.
    QCOMPARE(ctx().registry().read(tb::beallitas::AblakMeret(u"MainForm"_s)), u"1900x700"_s);
}

void TestDbShell::backgroundPictureIsChosen()
{
    const int a = addCompany(u"Alfa Kft."_s);
    std::unique_ptr<tb::TMainForm> form = enteredMainForm(1, a);
    QVERIFY(form);
    // The context takes ownership through the unique_ptr. The raw pointer stays only to script
    // answers and read the questions.
    auto *dialogs = new tb::test::ScriptedFileDialogs;
    ctx().setFileDialogService(std::unique_ptr<tb::FileDialogService>(dialogs));
    QImage kep(40, 30, QImage::Format_RGB32);
    kep.fill(Qt::darkGreen);
    const QString jo = QDir(m_env->folder()).filePath(u"kep.bmp"_s);
    // A real 40 by 30 picture that the choice should accept.
    QVERIFY(kep.save(jo));
    const QString rossz = QDir(m_env->folder()).filePath(u"nem-kep.jpg"_s);
    // Text under a picture file name, which must not load as a picture.
    QFile f(rossz);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("nem kép");
    f.close();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto *picture = form->findChild<QLabel *>(u"ImgHatterkep"_s);

    // The answers are used in order: the first double click gets the bad file, the second gets the
    // good one.
    dialogs->answers << rossz << jo;
    QTest::mouseDClick(picture, Qt::LeftButton);
    // One double click asks once, with the dialog title checked below.
    QCOMPARE(dialogs->asked.size(), 1);
    QCOMPARE(dialogs->asked.first().title, u"Háttérkép választása"_s);
    QCOMPARE(ctx().registry().read(tb::beallitas::Hatterkep), QString()); // not a picture: nothing stored
    QTest::mouseDClick(picture, Qt::LeftButton);
    QCOMPARE(ctx().registry().read(tb::beallitas::Hatterkep), jo);
    // The picture is shown at its own 40 by 30 size.
    QCOMPARE(picture->pixmap().size(), QSize(40, 30));

    // A stored picture that is gone: the default picture is shown instead.
    QVERIFY(!form->HatterkepBetoltese(rossz));
    QVERIFY(!picture->pixmap().isNull());
    ctx().registry().write(tb::beallitas::KilepesKerdes.szovegkent(), u"0"_s);
    ctx().registry().write(tb::beallitas::MentesFigyelmeztetesNap.szovegkent(), u"0"_s);
    form->close();
}

void TestDbShell::firstUseNoticeGoesAwayWhenSettingsSaved()
{
    const int a = addCompany(u"Alfa Kft."_s);
    std::unique_ptr<tb::TMainForm> form = enteredMainForm(1, a);
    QVERIFY(form);
    int settingsOpened = 0;
    bool saves = false;
    // The opener counts each click and calls the real save only when `saves` is set. This is how
    // the test opens the window with or without saving.
    form->setNyito(tb::TMainForm::Gomb::Beallitas, [&] {
        ++settingsOpened;
        if (saves)
            form->BeallitasokMentese();
    });
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto *notice = form->findChild<QWidget *>(u"FigyelemShape"_s);
    QVERIFY(notice->isVisible());
    // Opened and closed without saving: the notice stays.
    QTest::mouseClick(form->findChild<QToolButton *>(u"BeallBtn"_s), Qt::LeftButton);
    QCOMPARE(settingsOpened, 1);
    QVERIFY(notice->isVisible());
    saves = true;
    QTest::mouseClick(form->findChild<QToolButton *>(u"BeallBtn"_s), Qt::LeftButton);
    QCOMPARE(settingsOpened, 2);
    QVERIFY(!notice->isVisible());
    // Entering again reloads the company's settings. The stored "0" keeps the notice hidden from
    // then on.
    QVERIFY(form->Cegbelepes(a));
    QVERIFY(!notice->isVisible());
    QSqlDatabase company = ctx().adatModul().MainConnection();
    // The flag that hides the notice is stored in the company's database.
    QCOMPARE(tb::BeallitasOlvasas(company, tb::beallitas::ElsoIndulasFigyelmeztetes), u"0"_s);
    ctx().registry().write(tb::beallitas::KilepesKerdes.szovegkent(), u"0"_s);
    ctx().registry().write(tb::beallitas::MentesFigyelmeztetesNap.szovegkent(), u"0"_s);
    form->close();
}

// The settings button opens the settings window; closed without saving it leaves the first-use
// notice, saved it clears the notice for good and the run takes the new values at once.
void TestDbShell::settingsWindowFromMainWindow()
{
    const int a = addCompany(u"Alfa Kft."_s);
    std::unique_ptr<tb::TMainForm> form = enteredMainForm(1, a);
    QVERIFY(form);
    // Installs the program's real openers, so the button opens the real settings window.
    tb::FoablakNyitokBeallitasa(ctx(), *form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto *notice = form->findChild<QWidget *>(u"FigyelemShape"_s);
    QVERIFY(notice->isVisible());
    auto *button = form->findChild<QToolButton *>(u"BeallBtn"_s);

    bool opened = false;
    // Escape closes the settings window without saving.
    tb::test::amikorMegnyilik<tb::TBeallitasFoForm>(
        [](tb::TBeallitasFoForm *f) { QTest::keyClick(f, Qt::Key_Escape); }, &opened, form.get());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(opened);
    QVERIFY(notice->isVisible());
    QSqlDatabase company = ctx().adatModul().MainConnection();
    // The flag is still "1" in the company's database, so the notice stays.
    QCOMPARE(tb::BeallitasOlvasas(company, tb::beallitas::ElsoIndulasFigyelmeztetes), u"1"_s);

    // Turned on here so that the radio button below can turn it off through the window.
    ctx().allapot.enterNavigacioRogzitese(true);
    opened = false;
    tb::test::amikorMegnyilik<tb::TBeallitasFoForm>(
        [](tb::TBeallitasFoForm *f) {
            QVERIFY(QTest::qWaitForWindowActive(f));
            // Opens the panel, selects the button with Space, saves with F10, then closes with
            // Escape.
            f->KategoriaMegnyitas(tb::beallitasfo::Panel::Kezeles);
            auto *tab = f->findChild<QRadioButton *>(u"CBENTERNEMKELL"_s);
            tab->setFocus();
            QTest::keyClick(tab, Qt::Key_Space);
            QTest::keyClick(f, Qt::Key_F10);
            QTest::keyClick(f, Qt::Key_Escape);
        },
        &opened, form.get());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(opened);
    QVERIFY(!notice->isVisible());
    QCOMPARE(tb::BeallitasOlvasas(company, tb::beallitas::ElsoIndulasFigyelmeztetes), u"0"_s);
    // The saved value is in the running state at once, with no restart.
    QVERIFY(!ctx().allapot.EnterNavigacio());
    ctx().registry().write(tb::beallitas::KilepesKerdes.szovegkent(), u"0"_s);
    ctx().registry().write(tb::beallitas::MentesFigyelmeztetesNap.szovegkent(), u"0"_s);
    form->close();
    // The panel saved the folder of the automatic backups that the exit then used: the one in the
    // data folder, whatever the program's folder is.
    const QString mappa = QDir(ctx().allapot.AdatMappa()).filePath(u"Automatikus mentés"_s);
    QCOMPARE(ctx().registry().read(tb::beallitas::AutomataMentesUtvonal(ctx().allapot.AdatMappa())), mappa);
    // With the real openers, the close made exactly one backup file.
    QCOMPARE(QDir(mappa).entryList({u"*.grm"_s}).size(), 1);
    // No message may report a failed backup.
    for (const QString &uzenet : m_env->messages().texts())
        QVERIFY2(!uzenet.contains(u"mentés nem sikerült"_s), qPrintable(uzenet));
}

void TestDbShell::exitQuestionAndReminder()
{
    const int user = addUser(u"kovacs"_s, u"x"_s, u"Kovács Anna"_s);
    const int a = addCompany(u"Alfa Kft."_s);
    std::unique_ptr<tb::TMainForm> form = enteredMainForm(user, a);
    QVERIFY(form);
    int backups = 0;
    form->setAutomataMentes([&](int ceg) { backups += ceg == a ? 1 : 100; });

    // Answering No refuses the exit and makes no backup.
    m_env->messages().answerNext(Answer::No);
    QVERIFY(!form->KilepesEngedelyezes());
    QCOMPARE(m_env->messages().shown().last().title, u"Kilépés"_s);
    QCOMPARE(backups, 0);

    // Never backed up: an ordinary user is told to ask the administrator.
    m_env->messages().clear();
    // Answering Yes makes one backup of Alfa. An ordinary user who never backed up then gets the
    // reminder as the second message.
    m_env->messages().answerNext(Answer::Yes);
    QVERIFY(form->KilepesEngedelyezes());
    QCOMPARE(backups, 1);
    QCOMPARE(m_env->messages().shown().size(), 2);
    QVERIFY(m_env->messages().shown().at(1).text.startsWith(u"Értesítse a Rendszergazdát"_s));

    // Backed up today: no reminder; without the exit question nothing is asked at all.
    run(u"UPDATE CEGEK SET UTOLSOMENTES = ? WHERE ID = ?"_s,
        {ctx().ora().now().toString(u"yyyy-MM-dd HH:mm:ss"_s), a});
    // The last backup is now recorded as just made, so there is no reminder, and with the question
    // off nothing is asked.
    ctx().registry().write(tb::beallitas::KilepesKerdes.szovegkent(), u"0"_s);
    m_env->messages().clear();
    QVERIFY(form->KilepesEngedelyezes());
    QVERIFY(m_env->messages().shown().isEmpty());
}

// The program as wired makes the automatic backup on exit; after a restore of the company in
// use it ends at once, with neither a question nor a backup, to be started anew.
void TestDbShell::automaticBackupOnExitNotAfterRestore()
{
    const int a = addCompany(u"Alfa Kft."_s);
    std::unique_ptr<tb::TMainForm> form = enteredMainForm(1, a);
    QVERIFY(form);
    // The program's own openers, including its backup on exit, as the program sets them.
    tb::FoablakNyitokBeallitasa(ctx(), *form);
    ctx().registry().write(tb::beallitas::MentesFigyelmeztetesNap.szovegkent(), u"0"_s);
    // The backup folder is created inside the data folder, which has to exist.
    QVERIFY(QDir().mkpath(ctx().allapot.AdatMappa()));
    const QDir mappa(QDir(ctx().allapot.AdatMappa()).filePath(u"Automatikus mentés"_s));
    // The one file name the backup is expected to have here.
    const QString mai = u"automata_mentés_kv_tallerbox_Alfa Kft._20260314.grm"_s;
    m_env->messages().answerNext(Answer::Yes);
    // The Yes answer lets the exit go ahead and write the backup checked below.
    QVERIFY(form->KilepesEngedelyezes());
    QCOMPARE(mappa.entryList({u"*.grm"_s}), QStringList{mai});

    // Removed, so the empty folder at the end shows that the restore path made no backup.
    QVERIFY(QFile::remove(mappa.filePath(mai)));
    m_env->messages().clear();
    int ujrainditas = 0;
    // Counts restarts instead of starting the program anew.
    form->setUjrainditas([&] { ++ujrainditas; });
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // When the companies window opens, it signals that a restart is needed, as after a restore of
    // the company in use.
    tb::test::amikorMegnyilik<tb::TCegekForm>([](tb::TCegekForm *cegek) { emit cegek->ujrainditasKell(); });
    // The maintenance link opens the companies window through the real opener.
    QTest::mouseClick(form->findChild<QWidget *>(u"LabelCegKarb"_s), Qt::LeftButton);
    QCOMPARE(ujrainditas, 1);
    // The program ends at once: the form is hidden, nothing is asked and no backup is made.
    QVERIFY(!form->isVisible());
    QVERIFY(m_env->messages().shown().isEmpty());
    QVERIFY(mappa.entryList({u"*.grm"_s}).isEmpty());
}

void TestDbShell::lostConnectionIsRestored()
{
    // Only a server engine can end sessions from outside, so other engines skip this test.
    if (m_env->engineKind() != tb::EngineKind::PostgreSQL)
        QSKIP("Only a server can drop the connection under the program.");
    const int a = addCompany(u"Alfa Kft."_s);
    std::unique_ptr<tb::TMainForm> form = enteredMainForm(1, a);
    QVERIFY(form);
    {
        // The server ends every session of the program (as a restart would).
        tb::test::OtherConnection admin(*m_env, u"postgres"_s);
        QVERIFY2(admin.isOpen(), qPrintable(admin.error()));
        QSqlQuery q(admin.db());
        // Ends every session on the test databases, matched by their common prefix, except this
        // admin session itself.
        QVERIFY(q.exec(u"SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                       u"WHERE datname LIKE 'kv_tallerbox_%' AND pid <> pg_backend_pid()"_s));
    }
    // The first query over a dead connection fails, and its error feeds the handling below.
    QSqlQuery failing(ctx().adatModul().MainConnection());
    QVERIFY(!failing.exec(u"SELECT COUNT(*) FROM PENZMOZGASOK"_s));
    QVERIFY(tb::KapcsolatElveszett(ctx()));

    int reapplied = 0;
    // The callback is meant to re-run the failed work after reconnecting. It must run once, and
    // the result must be to continue.
    QCOMPARE(tb::HibaKezeles(ctx(), tb::SqlError(failing.lastError()), [&] { ++reapplied; }),
             tb::HibaKezelesEredmeny::Folytatas);
    QCOMPARE(reapplied, 1);
    const QStringList texts = m_env->messages().texts();
    // Three messages in order: the loss, the recovery, then the request to go on.
    QCOMPARE(texts.size(), 3);
    QVERIFY(texts[0].startsWith(u"FIGYELEM! Megszakadt a hálózati kapcsolat a kiszolgálóval"_s));
    // The server by its address and port, never by an instance name.
    const tb::ServerLocation &szerver = ctx().allapot.Tarhely();
    // The server is named by host and port in parentheses.
    QVERIFY2(texts[0].contains(u'(' + szerver.host + u':' + QString::number(szerver.port) + u')'),
             qPrintable(texts[0]));
    QVERIFY(!texts[0].contains(u"KORVELLINE"_s));
    QCOMPARE(texts[1], u"A hálózati kapcsolat helyreállítása sikeresen befejeződött!"_s);
    QVERIFY(texts[2].startsWith(u"A munka folytatásához kérem"_s));
    QSqlQuery works(ctx().adatModul().MainConnection());
    // The main connection works again, and it no longer counts as lost.
    QVERIFY(works.exec(u"SELECT COUNT(*) FROM PENZMOZGASOK"_s));
    QVERIFY(!tb::KapcsolatElveszett(ctx()));
}

void TestDbShell::reconnectReopensTheCompanyAsEntryDoes_data()
{
    QTest::addColumn<bool>("megvan");
    QTest::newRow("the database opens again") << true;
    QTest::newRow("the database is gone") << false;
}

// After lost connections the company's database is reopened as company entry reopens it: while
// it opens, the company stays; when it does not, no company is open (the program then ends), as
// after a failed entry, and never one named over a closed connection.
void TestDbShell::reconnectReopensTheCompanyAsEntryDoes()
{
    QFETCH(bool, megvan);
    const int a = addCompany(u"Alfa Kft."_s);
    std::unique_ptr<tb::TMainForm> form = enteredMainForm(1, a);
    QVERIFY(form);
    const QString adatbazis = databaseOf(a);
    QCOMPARE(ctx().allapot.AktualisAdatbazis(), adatbazis);
    tb::TDataModule1 &dm = ctx().adatModul();
    // The database is dropped over the server connection. The company's own connection is closed
    // first, since a database still in use may not be dropped.
    if (!megvan) {
        const tb::RunState &st = ctx().allapot;
        QVERIFY(dm.Kapcsolodas(tb::TDataModule1::Kapcsolat::Szerver, st.SQLJelszo(), st.SQLFelhasznalo(),
                               true, st.Adatforras(), dm.engine().serverDatabase()));
        dm.close(tb::TDataModule1::Kapcsolat::Main);
        QSqlDatabase szerver = dm.SzerverConnection();
        QString hiba;
        QVERIFY2(dm.engine().dropDatabase(szerver, adatbazis, &hiba), qPrintable(hiba));
    }
    // Closing every connection stands in for all of them being lost.
    dm.closeAll();

    // Restoring reports success only when the company's database opens again.
    QCOMPARE(tb::KapcsolatokHelyreallitasa(ctx()), megvan);
    QSqlQuery rendszerKerdes(dm.RendszerConnection());
    // The system connection comes back in both cases.
    QVERIFY(rendszerKerdes.exec(u"SELECT COUNT(*) FROM CEGEK"_s));
    QCOMPARE(tb::CegNyitva(ctx()), megvan);
    QCOMPARE(ctx().allapot.AktualisCegID(), megvan ? a : 0);
    QCOMPARE(ctx().allapot.AktualisAdatbazis(), megvan ? adatbazis : QString());
    QCOMPARE(dm.MainConnection().isOpen(), megvan);
    if (megvan) {
        QSqlQuery cegKerdes(dm.MainConnection());
        QVERIFY(cegKerdes.exec(u"SELECT COUNT(*) FROM PENZMOZGASOK"_s));
    }
    // No message box in either case.
    QVERIFY2(m_env->messages().shown().isEmpty(), qPrintable(m_env->messages().texts().join(u'\n')));
}

void TestDbShell::otherErrorsAreShown()
{
    QSqlQuery bad(rendszer());
    // A query on a table that does not exist gives an ordinary SQL error, not a lost connection.
    QVERIFY(!bad.exec(u"SELECT * FROM NINCS_ILYEN_TABLA"_s));
    QCOMPARE(tb::HibaKezeles(ctx(), tb::SqlError(bad.lastError())), tb::HibaKezelesEredmeny::Folytatas);
    QCOMPARE(m_env->messages().shown().size(), 1);
    QCOMPARE(m_env->messages().shown().first().title, u"Hibaüzenet"_s);
    // The error box names the missing table, whatever letter case the engine reports it in.
    QVERIFY(m_env->messages().shown().first().text.contains(u"NINCS_ILYEN_TABLA"_s, Qt::CaseInsensitive));

    m_env->messages().clear();
    // A non-SQL exception shows its own text, with the same error title.
    tb::HibaKezeles(ctx(), std::runtime_error("A fájl nem írható."));
    QCOMPARE(m_env->messages().texts(), QStringList{u"A fájl nem írható."_s});
    QCOMPARE(m_env->messages().shown().first().title, u"Hibaüzenet"_s);
}

void TestDbShell::windowThatFailedToLoadCloses()
{
    // A window whose data does not load when it is first shown (the server went away meanwhile).
    class Betoltetlen final : public QDialog
    {
    protected:
        // The exception is thrown after the base handler has shown the window, as a failed data
        // load would do on first show.
        void showEvent(QShowEvent *event) override
        {
            QDialog::showEvent(event);
            throw tb::SqlError(u"server closed the connection unexpectedly"_s);
        }
    };
    auto *app = static_cast<tb::TAlkalmazas *>(qApp);
    QStringList kezelt;
    // Records each error that reaches the application's handler instead of showing it.
    app->setHibaKezelo([&](const std::exception &e) { kezelt << QString::fromUtf8(e.what()); });
    // Clears the handler on every exit path, including an early return from a failed check.
    const auto vissza = qScopeGuard([app] { app->setHibaKezelo({}); });
    Betoltetlen ablak;
    // Should it stay open, the test ends it rather than hang.
    QTimer::singleShot(5000, &ablak, [&ablak] { ablak.done(42); });
    // Rejected means the window closed itself after its error was handled.
    QCOMPARE(ablak.exec(), int(QDialog::Rejected));
    QCOMPARE(kezelt, QStringList{u"server closed the connection unexpectedly"_s});
    QVERIFY(!ablak.isVisible());
}

int main(int argc, char *argv[])
{
    // The program's own application object, so errors escaping event handling reach its error
    // handler.
    tb::TAlkalmazas app(argc, argv);
    // A fixed 96 DPI keeps sizes and layouts, such as the label cut test, the same on every
    // machine.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestDbShell test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_db_shell.moc"

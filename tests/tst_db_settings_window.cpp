// The settings window on the engine named by TALLERBOX_TEST_ENGINE, driven by keys through its
// controls' object names: the categories and their permissions, the checks of the general panel
// in their order with their messages and focus, what another workstation changes while the
// window is open, saving and reading back every panel, the questions, the fonts offered, the
// folder choice, and the start panel's Esc and close rules.

#include "ablakteszt.h"
#include "beallitasfo.h"
#include "beallitasfoform.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "kepernyokep.h"
#include "nevsorok.h"
#include "otherconnection.h"
#include "recordingprinter.h"
#include "registry.h"
#include "scripteddesktop.h"
#include "szinsema.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using tb::TBeallitasFoForm;
using tb::beallitasfo::Panel;
using tb::test::ScriptedMessageService;
using tb::test::TesztBizonylat;
using Answer = tb::MessageService::Answer;
using Kind = ScriptedMessageService::Kind;
namespace b = tb::beallitas;

using tb::test::begepel;
using tb::test::elem;

namespace {

// Database name given both to cegbeBelepve and to every OtherConnection, so the "other
// workstation" in the concurrency tests writes into the same company database the window reads.
const QString CompanyDb = u"kv_tallerbox_Beallitas"_s;
// The company's name as entered; the address panel must show exactly this text, read-only.
const QString CegNev = u"Beállító Kft."_s;

// How a case prepares the company before the window opens.
enum Elozmeny : int
{
    // Flags for elozmeny, combined with bitwise or and tested there with &, so each case can ask
    // for any mix; 0 prepares nothing. For example Bizonylat | MinuszNap is 5 and inserts both
    // vouchers.
    Semmi = 0,
    Bizonylat = 1,   // one income voucher of 1 000 Ft
    ZartIdoszak = 2, // a closed period
    // On its own it gives a day at -300 with a zero opening balance; with Bizonylat the income on
    // the next day does not undo that earlier negative day.
    MinuszNap = 4,   // an expense that takes the cash below zero on its day
};

// Presses a key on the control with the focus, as a person does.
void nyom(Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    // Goes to whichever widget has the focus, not to a named one, so callers first move the focus
    // there with tabbalIde or setFocus.
    tb::test::billentyu(key, mod);
}

// Chooses the item of a drop-down list with the arrow keys, from its first item.
void valaszt(QWidget *ablak, const QString &lista, int index)
{
    // Looked up by object name; the same names the form gives its controls.
    auto *c = elem<QComboBox>(ablak, lista);
    c->setFocus();
    // Home first makes the number of Down presses equal the wanted index whatever was selected
    // before: from item 3, index 2 is Home to 0 and then two Downs.
    QTest::keyClick(c, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(c, Qt::Key_Down);
}

// Ticks or unticks a check box with Space.
void jelol(QWidget *ablak, const QString &nev, bool be)
{
    auto *c = elem<QCheckBox>(ablak, nev);
    c->setFocus();
    // Space only when the state differs, so asking twice for the same state does not tick and
    // untick the box again.
    if (c->isChecked() != be)
        QTest::keyClick(c, Qt::Key_Space);
}

} // namespace

// Each private slot is one Qt Test function, and each data row of a *_data slot is a separate run;
// init runs before every run and returns the company, the registry, the permissions and the run
// state to the same baseline.
class TestDbSettingsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // The declaration order is the order in which QTest runs these slots.
    void startPanelAndEsc();
    void startPanelSizeAfterReturn_data();
    void startPanelSizeAfterReturn();
    void firstFieldOfEachPanel_data();
    void firstFieldOfEachPanel();
    void deniedCategory();
    void savesCheckTheRight();
    void generalChecks_data();
    void generalChecks();
    void numberingDisabledAfterFirstVoucher();
    void numberingRefusedWhenOtherSavedFirst();
    void closedPeriodAfterOpening();
    void strictModeRefusedAfterOtherSaved();
    void generalSaveAndReload();
    void oneSequenceLabels();
    void addressSaveAndReload();
    void voucherPanel();
    void handlingPanel();
    void scrollingQuestion();
    void backupFolder();
    void printerPanel_data();
    void printerPanel();
    void colourPanel_data();
    void colourPanel();
    void colourBoxShowsFocus();
    void fontsOffered();
    void screenshots();

private:
    tb::AppContext &ctx() { return m_env->context(); }
    QSqlDatabase db() { return ctx().adatModul().MainConnection(); }
    // Writes a company key through the test helper on the main connection; used to prepare the
    // company before a window is opened.
    void set(const b::Kulcs &key, const QString &value) { tb::test::beallitas(*m_env, db(), key, value); }
    // Reads through the settings front end, so a key with no row reads as its default text;
    // generalChecks relies on that when it compares with alapertek.
    QString ceg(const b::CegKulcs &key) { return ctx().beallitasok().read(key); }
    void elozmeny(int mi);
    // With the default argument the window stays on its start panel.
    std::unique_ptr<TBeallitasFoForm> nyit(Panel panel = Panel::Fo);
    // F10 on the window.
    void ment(TBeallitasFoForm &f) { QTest::keyClick(&f, Qt::Key_F10); }
    // Texts of every message shown since the last clear, warnings and questions alike.
    QStringList uzenetek() const { return m_env->messages().texts(); }

    std::unique_ptr<tb::test::TestEnv> m_env;
    // Pointers into services whose ownership moved to the context in init; each init replaces
    // them, so they are valid only within one test run.
    tb::test::RecordingPrinters *m_printers = nullptr;
    tb::test::ScriptedFileDialogs *m_dialogs = nullptr;
};

void TestDbSettingsWindow::initTestCase()
{
    // One environment for the whole class; every test shares its context and its company database.
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    // cegbeBelepve is expected to return a positive value once the company has been opened;
    // anything else stops the class here.
    QVERIFY(tb::test::cegbeBelepve(*m_env, CegNev, CompanyDb) > 0);
}

void TestDbSettingsWindow::init()
{
    QSqlDatabase c = db();
    tb::test::uresNaplo(c);
    // Every settings row is removed except the Build key, so each company key reads as its default
    // unless a test stores it.
    tb::execBound(c, u"DELETE FROM BEALLITASOK WHERE CIM <> ?"_s, {b::Build.nev.toString()});
    QSqlDatabase r = ctx().adatModul().RendszerConnection();
    // No denial rows are left, so only tests that insert one restrict the user.
    tb::execBound(r, u"DELETE FROM JOGOSULTSAGOK"_s);
    // Dropping these registry subkeys returns the user-level, colour and printing settings to
    // their defaults.
    for (const QStringView alkulcs : {b::AlkulcsBeallitasok, b::AlkulcsSzinek, b::AlkulcsNyomtatas})
        ctx().registry().removeSubkey(true, alkulcs.toString());
    tb::RunState &st = ctx().allapot;
    // User 1 again, undoing the user 7 that the permission tests log in as.
    st.bejelentkezes(1, st.AktualisLoginNev(), st.AktualisTeljesNev());
    // Baseline run state the tests compare against: handlingPanel sets Enter navigation to true
    // and expects the save to clear it, colourPanel expects 8 after a refused size, and
    // printerPanel expects embedding still on after a refused save.
    st.enterNavigacioRogzitese(false);
    st.tablazatBetumeretRogzitese(8);
    st.pdfBetukBeagyazasaRogzitese(true);
    st.programMappakRogzitese(m_env->folder(), st.AdatMappa());
    // Fresh recording printers for each run: two printer names, trays listed only for "Iroda", so
    // choosing it gives three tray items.
    auto printers = std::make_unique<tb::test::RecordingPrinters>();
    m_printers = printers.get();
    m_printers->names = {u"Iroda"_s, u"Raktár"_s};
    m_printers->trayNames = {{u"Iroda"_s, {u"Default"_s, u"Felső tálca"_s, u"Kézi adagoló"_s}}};
    ctx().setPrinterService(std::move(printers));
    // Scripted file dialogs: each dialog opened is added to asked and takes the next queued
    // answer; with none queued it counts as cancelled.
    auto dialogs = std::make_unique<tb::test::ScriptedFileDialogs>();
    m_dialogs = dialogs.get();
    ctx().setFileDialogService(std::move(dialogs));
    // Clears messages left by earlier runs so the checks see only this run's messages.
    m_env->messages().clear();
}

void TestDbSettingsWindow::cleanupTestCase()
{
    // Destroys the environment, and with it the context, after the last test function.
    m_env.reset();
}

void TestDbSettingsWindow::elozmeny(int mi)
{
    // The vouchers are built first and inserted together; the closed period is stored afterwards
    // as a company key.
    QList<TesztBizonylat> naplo;
    // Income of 1 000 on 2 March.
    if (mi & Bizonylat)
        naplo << TesztBizonylat{u'B', 1, {2026, 3, 2}, 1000};
    // Expense of 300 on 1 March, one day before the income, so that day closes at -300 with a zero
    // opening balance.
    if (mi & MinuszNap)
        naplo << TesztBizonylat{u'K', 1, {2026, 3, 1}, 300};
    tb::test::beszuras(db(), naplo);
    // The closed period ends on 5 March, after both voucher dates, so an opening balance change
    // touches a closed period.
    if (mi & ZartIdoszak)
        set(b::LezartIdoszak, tb::beallitas::Szovegkent(QDate(2026, 3, 5)));
}

std::unique_ptr<TBeallitasFoForm> TestDbSettingsWindow::nyit(Panel panel)
{
    // A new window on the shared context each time; panels read the stored settings when they are
    // opened.
    auto f = std::make_unique<TBeallitasFoForm>(ctx());
    f->show();
    // Keyboard events go to the active window; failing to activate only warns, and the test's own
    // checks then fail instead.
    if (!QTest::qWaitForWindowActive(f.get()))
        qWarning("settings window not active");
    // The start panel needs no navigation.
    if (panel != Panel::Fo) {
        // As a person does: Tab to the category's button and press Space.
        const QString gomb = tb::beallitasfo::KategoriaPanel(panel)->gomb;
        if (!tb::test::tabbalIde(gomb))
            qWarning("category button not reached");
        // Space on the reached button opens the category; where the right is denied the window
        // stays on the start panel, as deniedCategory checks.
        nyom(Qt::Key_Space);
    }
    // The caller owns the window; assigning a new one to the same pointer destroys the previous
    // window.
    return f;
}

// The start panel: its texts and buttons; a category panel's caption and buttons; Esc goes back
// to the start panel first, closing is refused on a category panel, and only the second Esc
// closes the window.
void TestDbSettingsWindow::startPanelAndEsc()
{
    // The help service records each topic asked for; ownership moves to the context, and the raw
    // pointer is kept for the checks.
    auto help = std::make_unique<tb::test::RecordingHelp>();
    tb::test::RecordingHelp *sugo = help.get();
    ctx().setHelpService(std::move(help));
    auto f = nyit();
    QVERIFY(elem<QWidget>(f.get(), u"FoPanel"_s)->isVisible());
    // On the start panel the cancel button reads "close" and OK is hidden; both change on a
    // category panel.
    QCOMPARE(elem<QToolButton>(f.get(), u"MegseBtn"_s)->text(), u"Bezárás"_s);
    QVERIFY(!elem<QToolButton>(f.get(), u"OkBtn"_s)->isVisible());
    QCOMPARE(elem<QLabel>(f.get(), u"UjrainditasLabel"_s)->text(),
             u"A beállítások érvénybe lépéséhez nincs szükség a program újraindítására!"_s);
    // F1 on the start panel asks for the general help topic.
    QTest::keyClick(f.get(), Qt::Key_F1);
    QCOMPARE(sugo->topics, QStringList{u"beallitasok.htm"_s});

    QVERIFY(tb::test::tabbalIde(u"KezelesBeallBtn"_s));
    // Return also opens a category, as Space does in nyit.
    nyom(Qt::Key_Return);
    QCOMPARE(f->aktualisPanel(), Panel::Kezeles);
    QVERIFY(elem<QWidget>(f.get(), u"KezelesPanel"_s)->isVisible());
    QVERIFY(!elem<QWidget>(f.get(), u"FoPanel"_s)->isVisible());
    QCOMPARE(elem<QLabel>(f.get(), u"AblakFejFelirat"_s)->text(), u"Kezelési beállítások"_s);
    QCOMPARE(elem<QToolButton>(f.get(), u"MegseBtn"_s)->text(), u"Mégse"_s);
    QVERIFY(elem<QToolButton>(f.get(), u"OkBtn"_s)->isVisible());
    // On a category panel F1 asks for that category's own topic.
    QTest::keyClick(f.get(), Qt::Key_F1);
    QCOMPARE(sugo->topics.last(), u"beallitasok_kezeles.htm"_s);

    // Closing is refused while a category panel is shown.
    f->close();
    QVERIFY(f->isVisible()); // not from a category panel
    // The first Esc only returns to the start panel.
    QTest::keyClick(f.get(), Qt::Key_Escape);
    QVERIFY(f->isVisible());
    QCOMPARE(f->aktualisPanel(), Panel::Fo);
    // The second Esc closes the window; nothing was saved, so mentett stays false.
    QTest::keyClick(f.get(), Qt::Key_Escape);
    QVERIFY(!f->isVisible());
    QVERIFY(!f->mentett());
}

// Back on the start panel, by Esc or after saving, the window takes back the start panel's own
// size instead of keeping the category panel's.
void TestDbSettingsWindow::startPanelSizeAfterReturn_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<bool>("mentessel");
    // Two rows for each category: back by Esc and back by a save with F10.
    for (const tb::beallitasfo::Kategoria &k : tb::beallitasfo::Kategoriak()) {
        QTest::addRow("%s, Esc", qPrintable(k.panelNev)) << int(k.panel) << false;
        QTest::addRow("%s, F10", qPrintable(k.panelNev)) << int(k.panel) << true;
    }
}

void TestDbSettingsWindow::startPanelSizeAfterReturn()
{
    QFETCH(int, panel);
    QFETCH(bool, mentessel);
    auto f = nyit();
    // The start panel's size, taken before any category is opened.
    const QSize kezdo = f->size();
    QVERIFY(tb::test::tabbalIde(tb::beallitasfo::KategoriaPanel(Panel(panel))->gomb));
    nyom(Qt::Key_Space);
    QCOMPARE(f->aktualisPanel(), Panel(panel));
    const QSize kategoria = f->size();
    // F10 saves whatever the panel read at opening; after init those are defaults, which every
    // check accepts.
    if (mentessel)
        ment(*f);
    else
        nyom(Qt::Key_Escape);
    // No message at all: the save with defaults passes every check and Esc asks nothing.
    QCOMPARE(uzenetek(), QStringList{});
    QCOMPARE(f->aktualisPanel(), Panel::Fo);
    QVERIFY(f->isVisible());
    // Back on the start panel the window has the size it had before the category was opened.
    QCOMPARE(f->size(), kezdo);
    // Opened again, the panel has its size again.
    QVERIFY(tb::test::tabbalIde(tb::beallitasfo::KategoriaPanel(Panel(panel))->gomb));
    nyom(Qt::Key_Space);
    // The category panel gets back the size it had the first time.
    QCOMPARE(f->size(), kategoria);
}

// A category panel opens with the focus in its first field that can be changed: not in the
// company's name, which is shown read-only, nor in the numbering once a voucher exists.
void TestDbSettingsWindow::firstFieldOfEachPanel_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("elozmenyek");
    QTest::addColumn<QString>("mezo");
    // Country is the first field on the address panel: the company name before it is read-only.
    QTest::newRow("address") << int(Panel::Cimadatok) << int(Semmi) << u"EditCegOrszag"_s;
    QTest::newRow("general") << int(Panel::Altalanos) << int(Semmi) << u"EditElotag"_s;
    // After a voucher the numbering fields are disabled, so the focus moves past them to the
    // strict mode list.
    QTest::newRow("general after a voucher") << int(Panel::Altalanos) << int(Bizonylat) << u"ComboSzigoru"_s;
    QTest::newRow("voucher") << int(Panel::Bizonylat) << int(Semmi) << u"LapTipusaCombo"_s;
    QTest::newRow("handling") << int(Panel::Kezeles) << int(Semmi) << u"CBENTERKELL"_s;
    QTest::newRow("printer") << int(Panel::Nyomtato) << int(Semmi) << u"NyomtatoCombo"_s;
    QTest::newRow("colours") << int(Panel::Szinek) << int(Semmi) << u"CO_aktsor"_s;
}

void TestDbSettingsWindow::firstFieldOfEachPanel()
{
    QFETCH(int, panel);
    QFETCH(int, elozmenyek);
    // Before the window opens, because the panel reads the vouchers when it is opened.
    elozmeny(elozmenyek);
    auto f = nyit(Panel(panel));
    QCOMPARE(f->aktualisPanel(), Panel(panel));
    // QTEST compares the name of the focused widget with this row's "mezo" column.
    QTEST(tb::test::fokuszNev(), "mezo");
}

void TestDbSettingsWindow::deniedCategory()
{
    // User 7, whose rights are limited by the denial row inserted next; init logs user 1 in again
    // for the following tests.
    ctx().allapot.bejelentkezes(7, ctx().allapot.AktualisLoginNev(), ctx().allapot.AktualisTeljesNev());
    QSqlDatabase r = ctx().adatModul().RendszerConnection();
    // A denial row for the current company and user 7 blocks the general category.
    tb::execBound(r, u"INSERT INTO JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) VALUES (?, ?, ?)"_s,
                  {ctx().allapot.AktualisCegID(), 7, u"BEALLIT_ALTALANOS"_s});
    auto f = nyit(Panel::Altalanos);
    // The refusal is a single message, and the window stays on the start panel.
    QCOMPARE(uzenetek(), QStringList{u"Nincs jogosultsága ehhez a funkcióhoz!"_s});
    QCOMPARE(f->aktualisPanel(), Panel::Fo);
    // Another category is allowed.
    QVERIFY(tb::test::tabbalIde(u"SzinBeallBtn"_s));
    nyom(Qt::Key_Space);
    QCOMPARE(f->aktualisPanel(), Panel::Szinek);
}

// Each panel's save checks its category's right itself, whoever calls it: a denied user stores
// nothing, and a category allowed to him still saves.
void TestDbSettingsWindow::savesCheckTheRight()
{
    ctx().allapot.bejelentkezes(7, ctx().allapot.AktualisLoginNev(), ctx().allapot.AktualisTeljesNev());
    QSqlDatabase r = ctx().adatModul().RendszerConnection();
    // The denied function is the one the category table names for the address panel, so the test
    // follows whatever right that panel checks.
    tb::execBound(r, u"INSERT INTO JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) VALUES (?, ?, ?)"_s,
                  {ctx().allapot.AktualisCegID(), 7, tb::beallitasfo::KategoriaPanel(Panel::Cimadatok)->jog});
    tb::beallitasfo::CimAdatok cim = tb::beallitasfo::CimadatokBetoltes(ctx());
    cim.varos = u"Szeged"_s;
    // Called directly, not through the window, so the refusal must come from the save function
    // itself.
    const tb::beallitasfo::Eredmeny megtagadva = tb::beallitasfo::CimadatokMentes(ctx(), cim);
    QVERIFY(!megtagadva.sikeres);
    QCOMPARE(megtagadva.uzenet, u"Nincs jogosultsága ehhez a funkcióhoz!"_s);
    // The city stays empty: the refused save wrote nothing.
    QCOMPARE(tb::beallitasfo::CimadatokBetoltes(ctx()).varos, QString());

    tb::beallitasfo::SzinAdatok szinek = tb::beallitasfo::SzinekBetoltes(ctx());
    szinek.betumeret = u"12"_s;
    // The colour category has no denial row, so the same user's save of it succeeds and the font
    // size is stored.
    QVERIFY(tb::beallitasfo::SzinekMentes(ctx(), szinek).sikeres);
    QCOMPARE(tb::beallitasfo::SzinekBetoltes(ctx()).betumeret, u"12"_s);
}

// Each check of the general panel in its order: what is typed, the message shown and the field
// that takes the focus; nothing is stored.
void TestDbSettingsWindow::generalChecks_data()
{
    QTest::addColumn<int>("elozmenyek");
    QTest::addColumn<QVariantMap>("begepelt"); // objectName -> text typed
    QTest::addColumn<bool>("szigoru");
    // Queued answers are used up in order by the questions asked during the save.
    QTest::addColumn<QList<int>>("valaszok"); // 1 Yes, 0 No
    QTest::addColumn<QString>("uzenet");
    QTest::addColumn<QString>("mezo");

    // Both messages are used by several rows.
    const QString sorszam = u"A sorszámozásnak legalább 1-től kell indulnia!"_s;
    const QString zart = u"A nyitó egyenleg már lezárt házipénztár időszakot érint, ezért nem módosítható!"_s;
    QTest::newRow("first income number 0") << int(Semmi) << QVariantMap{{u"InduloSorszamBev"_s, u"0"_s}}
                                           << false << QList<int>{} << sorszam << u"InduloSorszamBev"_s;
    QTest::newRow("first expense number 0") << int(Semmi) << QVariantMap{{u"InduloSorszamKia"_s, u"0"_s}}
                                            << false << QList<int>{} << sorszam << u"InduloSorszamKia"_s;
    // Both the numbering and the balance are wrong here; the numbering message and its field win,
    // which shows the numbering is checked before the opening balance.
    QTest::newRow("number before balance")
        << int(Semmi) << QVariantMap{{u"InduloSorszamBev"_s, u"0"_s}, {u"EditHPNYITO"_s, u"-5"_s}} << false
        << QList<int>{} << sorszam << u"InduloSorszamBev"_s;
    QTest::newRow("negative opening")
        << int(Semmi) << QVariantMap{{u"EditHPNYITO"_s, u"-5"_s}} << false << QList<int>{}
        << u"A nyitó egyenleg nem lehet negatív szám!"_s << u"EditHPNYITO"_s;
    // 1003 ends in 3, so it is refused; 1005 in generalSaveAndReload is accepted.
    QTest::newRow("opening 1003 not rounded")
        << int(Semmi) << QVariantMap{{u"EditHPNYITO"_s, u"1003"_s}} << false << QList<int>{}
        << u"A nyitó egyenleg csak 0-val vagy 5-el végződő összeg lehet!"_s << u"EditHPNYITO"_s;
    // With a voucher present, changing the opening balance asks first; answering No stops the save
    // with no warning, and the focus returns to the balance field.
    QTest::newRow("opening changed, answered No")
        << int(Bizonylat) << QVariantMap{{u"EditHPNYITO"_s, u"500"_s}} << false << QList<int>{0} << QString()
        << u"EditHPNYITO"_s;
    // Confirmed, but the change reaches back into the closed period, so the save is still refused.
    QTest::newRow("opening over closed period, confirmed")
        << (Bizonylat | ZartIdoszak) << QVariantMap{{u"EditHPNYITO"_s, u"500"_s}} << false << QList<int>{1}
        << zart << u"EditHPNYITO"_s;
    // With no voucher nothing is asked, but the closed period refuses the change all the same.
    QTest::newRow("opening over closed period, no vouchers")
        << int(ZartIdoszak) << QVariantMap{{u"EditHPNYITO"_s, u"500"_s}} << false << QList<int>{} << zart
        << u"EditHPNYITO"_s;
    QTest::newRow("negative limit") << int(Semmi) << QVariantMap{{u"EditHPMAXNAPIZARO"_s, u"-1"_s}} << false
                                    << QList<int>{}
                                    << u"A maximum napi záró egyenleg nem lehet negatív szám!"_s
                                    << u"EditHPMAXNAPIZARO"_s;
    // The expense on 1 March closes that day at -300, so strict mode cannot be switched on.
    QTest::newRow("strict mode with a negative day")
        << (Bizonylat | MinuszNap) << QVariantMap{} << true << QList<int>{}
        << u"Jelenleg nem állíthatja a programot Szigorú üzemmódba, mert a házipénztár egyenlege egyik napon "
           u"sem lehet mínuszban!"_s
        << u"ComboSzigoru"_s;
    // The typed opening balance is used in the check: 200 - 300 leaves 1 March at -100, still
    // negative. The Yes answers the question about changing the opening balance, which a voucher
    // makes necessary.
    QTest::newRow("strict mode: the opening balance typed counts")
        << int(MinuszNap) << QVariantMap{{u"EditHPNYITO"_s, u"200"_s}} << true << QList<int>{1}
        << u"Jelenleg nem állíthatja a programot Szigorú üzemmódba, mert a házipénztár egyenlege egyik napon "
           u"sem lehet mínuszban!"_s
        << u"ComboSzigoru"_s;
}

void TestDbSettingsWindow::generalChecks()
{
    QFETCH(int, elozmenyek);
    QFETCH(QVariantMap, begepelt);
    QFETCH(bool, szigoru);
    QFETCH(QList<int>, valaszok);
    QFETCH(QString, uzenet);
    QFETCH(QString, mezo);

    elozmeny(elozmenyek);
    auto f = nyit(Panel::Altalanos);
    QCOMPARE(f->aktualisPanel(), Panel::Altalanos);
    // Item 1 of the strict mode list switches strict mode on.
    if (szigoru)
        valaszt(f.get(), u"ComboSzigoru"_s, 1);
    // QVariantMap iterates its keys in sorted order, so fields are typed in that order; in "number
    // before balance" EditHPNYITO comes before InduloSorszamBev.
    for (auto it = begepelt.cbegin(); it != begepelt.cend(); ++it)
        begepel(f.get(), it.key(), it.value().toString());
    // The field last typed keeps the focus: F10 saves what it holds.
    for (const int v : valaszok)
        m_env->messages().answerNext(v ? Answer::Yes : Answer::No);
    ment(*f);

    QCOMPARE(f->aktualisPanel(), Panel::Altalanos);
    // Only warnings: the opening balance question is recorded too, but it is not the checked
    // message.
    const QStringList figyelmeztetesek = [&] {
        QStringList l;
        for (const auto &s : m_env->messages().shown())
            if (s.kind == Kind::Warning)
                l << s.text;
        return l;
    }();
    QCOMPARE(figyelmeztetesek, uzenet.isEmpty() ? QStringList{} : QStringList{uzenet});
    // Every queued answer was used, so the question came up exactly as many times as answers were
    // given.
    QCOMPARE(m_env->messages().unanswered(), 0);
    QCOMPARE(tb::test::fokuszNev(), mezo);
    // Every key the general panel could write still reads its default: nothing was stored.
    for (const b::CegKulcs &k : std::initializer_list<b::CegKulcs>{
             b::NyitoEgyenleg, b::MaxNapiZaro, b::SzigoruUzemmod, b::InduloSorszamBevetel})
        QCOMPARE(ceg(k), k.alapertek.toString());
    // When an answer was queued, the first message shown was the opening balance question.
    if (!valaszok.isEmpty())
        QVERIFY(m_env->messages().shown().first().text.startsWith(
            u"Figyelem! Ön megváltoztatta a nyitó egyenleg beállítását!"_s));
}

void TestDbSettingsWindow::numberingDisabledAfterFirstVoucher()
{
    elozmeny(Bizonylat);
    set(b::KulonSorszam, u"0"_s);
    auto f = nyit(Panel::Altalanos);
    // With a voucher present, every numbering control is disabled.
    for (const QString &nev :
         {u"EditElotag"_s, u"ComboKulonSorszam"_s, u"InduloSorszamBev"_s, u"InduloSorszamKia"_s})
        QVERIFY2(!elem<QWidget>(f.get(), nev)->isEnabled(), qPrintable(nev));
    // The numbering stays visible, only disabled.
    QVERIFY(elem<QWidget>(f.get(), u"SorszamozasCsoport"_s)->isVisible());
    valaszt(f.get(), u"ComboSzigoru"_s, 1);
    ment(*f);
    QCOMPARE(uzenetek(), QStringList{});
    QCOMPARE(f->aktualisPanel(), Panel::Fo);
    QCOMPARE(ceg(b::SzigoruUzemmod), u"1"_s);
    // The numbering keys stay as they were; the one never written stays absent.
    QCOMPARE(ceg(b::KulonSorszam), u"0"_s);
    // No row with this key exists: the save did not write numbering keys it never changed.
    QCOMPARE(tb::test::oszlop(db(), u"SELECT CIM FROM BEALLITASOK WHERE CIM = ?"_s,
                              {b::InduloSorszamBevetel.nev.toString()}),
             QStringList{});
}

// The window opened with no voucher; another workstation saves the first one before "Mentés".
void TestDbSettingsWindow::numberingRefusedWhenOtherSavedFirst()
{
    auto f = nyit(Panel::Altalanos);
    // No voucher yet, so the numbering is still editable when the panel opens.
    QVERIFY(elem<QWidget>(f.get(), u"EditElotag"_s)->isEnabled());
    begepel(f.get(), u"EditElotag"_s, u"HP"_s);
    begepel(f.get(), u"InduloSorszamBev"_s, u"50"_s);

    // A second connection to the same company database, standing for another workstation.
    tb::test::OtherConnection masik(*m_env, CompanyDb);
    QVERIFY2(masik.isOpen(), qPrintable(masik.error()));
    // The voucher is saved after the panel was read, so only the check made during the save can
    // see it.
    tb::test::beszuras(masik.db(), {TesztBizonylat{u'B', 1, {2026, 3, 2}, 1000}});

    ment(*f);
    QCOMPARE(uzenetek(), QStringList{u"Időközben bizonylatot rögzítettek, ezért a sorszámozás már nem "
                                     u"változtatható!"_s});
    QCOMPARE(f->aktualisPanel(), Panel::Altalanos);
    // The focus goes to the first numbering field.
    QCOMPARE(tb::test::fokuszNev(), u"EditElotag"_s);
    QCOMPARE(ceg(b::AltalanosElotag), QString());
    // Neither numbering value was stored: the prefix reads empty and the first number reads its
    // default.
    QCOMPARE(ceg(b::InduloSorszamBevetel), u"1"_s);

    // Unchanged numbering saves the rest even now.
    m_env->messages().clear();
    // Typing the values read at opening back in makes the numbering unchanged, so the check no
    // longer blocks the save.
    begepel(f.get(), u"EditElotag"_s, QString());
    begepel(f.get(), u"InduloSorszamBev"_s, u"1"_s);
    begepel(f.get(), u"EditHPMAXNAPIZARO"_s, u"250000"_s);
    ment(*f);
    QCOMPARE(uzenetek(), QStringList{});
    QCOMPARE(ceg(b::MaxNapiZaro), u"250000"_s);
}

// A period closed at another workstation after the panel was read: the opening balance is refused.
void TestDbSettingsWindow::closedPeriodAfterOpening()
{
    auto f = nyit(Panel::Altalanos);
    begepel(f.get(), u"EditHPNYITO"_s, u"5000"_s);
    tb::test::OtherConnection masik(*m_env, CompanyDb);
    QVERIFY2(masik.isOpen(), qPrintable(masik.error()));
    // The closed period is stored from the other connection after the panel was read, by the key's
    // name as text.
    tb::test::beallitas(*m_env, masik.db(), b::LezartIdoszak.nev.toString(), u"46000"_s);
    ment(*f);
    QCOMPARE(uzenetek(), QStringList{u"A nyitó egyenleg már lezárt házipénztár időszakot érint, ezért nem "
                                     u"módosítható!"_s});
    // The typed 5000 was refused; the opening balance still reads its default.
    QCOMPARE(ceg(b::NyitoEgyenleg), u"0"_s);
}

// A negative day recorded at another workstation while the panel is open: strict mode is refused.
void TestDbSettingsWindow::strictModeRefusedAfterOtherSaved()
{
    auto f = nyit(Panel::Altalanos);
    valaszt(f.get(), u"ComboSzigoru"_s, 1);
    tb::test::OtherConnection masik(*m_env, CompanyDb);
    QVERIFY2(masik.isOpen(), qPrintable(masik.error()));
    // An expense dated one day before any income, saved from the other workstation while the panel
    // is open.
    tb::test::beszuras(masik.db(), {TesztBizonylat{u'K', 1, {2026, 3, 1}, 300}});
    ment(*f);
    QCOMPARE(uzenetek().size(), 1);
    QVERIFY(uzenetek().first().startsWith(u"Jelenleg nem állíthatja a programot Szigorú üzemmódba"_s));
    // Strict mode stays off.
    QCOMPARE(ceg(b::SzigoruUzemmod), u"0"_s);
}

void TestDbSettingsWindow::generalSaveAndReload()
{
    auto f = nyit(Panel::Altalanos);
    // The field keeps at most three characters, so "HP1x" is stored as "HP1".
    begepel(f.get(), u"EditElotag"_s, u"HP1x"_s); // at most three letters or digits
    valaszt(f.get(), u"ComboKulonSorszam"_s, 1);
    begepel(f.get(), u"InduloSorszamBev"_s, u"17"_s);
    begepel(f.get(), u"InduloSorszamKia"_s, QString());
    // Leaving the field empty fills in 1, shown before anything is saved.
    nyom(Qt::Key_Tab); // left empty: 1
    QCOMPARE(elem<QLineEdit>(f.get(), u"InduloSorszamKia"_s)->text(), u"1"_s);
    // Four digits at most: "12345" is stored as "1234".
    begepel(f.get(), u"InduloSorszamKia"_s, u"12345"_s); // four digits
    valaszt(f.get(), u"ComboSzigoru"_s, 1);
    begepel(f.get(), u"EditHPMAXNAPIZARO"_s, u"300000"_s);
    // Unticking this box leaves "NEV;SZOVEG;" in the automatic entry key, checked below.
    jelol(f.get(), u"CBTorzsBovulJogcim"_s, false);
    begepel(f.get(), u"EditHPNYITO"_s, u"1005"_s);
    ment(*f);
    QCOMPARE(uzenetek(), QStringList{});
    QCOMPARE(f->aktualisPanel(), Panel::Fo);
    QVERIFY(f->mentett());
    QCOMPARE(ceg(b::AltalanosElotag), u"HP1"_s);
    QCOMPARE(ceg(b::KulonSorszam), u"1"_s);
    QCOMPARE(ceg(b::InduloSorszamBevetel), u"17"_s);
    QCOMPARE(ceg(b::InduloSorszamKiadas), u"1234"_s);
    QCOMPARE(ceg(b::SzigoruUzemmod), u"1"_s);
    QCOMPARE(ceg(b::NyitoEgyenleg), u"1005"_s);
    QCOMPARE(ceg(b::MaxNapiZaro), u"300000"_s);
    QCOMPARE(ceg(b::AutomataTorzsfelvitel), u"NEV;SZOVEG;"_s);

    // Read back in a new window.
    auto g = nyit(Panel::Altalanos);
    QCOMPARE(elem<QLineEdit>(g.get(), u"EditElotag"_s)->text(), u"HP1"_s);
    QCOMPARE(elem<QComboBox>(g.get(), u"ComboKulonSorszam"_s)->currentIndex(), 1);
    QCOMPARE(elem<QLineEdit>(g.get(), u"InduloSorszamBev"_s)->text(), u"17"_s);
    QCOMPARE(elem<QComboBox>(g.get(), u"ComboSzigoru"_s)->currentIndex(), 1);
    // Non-digits are removed before comparing, so the check does not depend on how the field
    // formats the number for display.
    QCOMPARE(elem<QLineEdit>(g.get(), u"EditHPMAXNAPIZARO"_s)->text().remove(QRegularExpression(u"\\D"_s)),
             u"300000"_s);
    QVERIFY(!elem<QCheckBox>(g.get(), u"CBTorzsBovulJogcim"_s)->isChecked());
    QVERIFY(elem<QCheckBox>(g.get(), u"CBTorzsBovulSzoveg"_s)->isChecked());
    // Saving again without a change asks nothing.
    ment(*g);
    QCOMPARE(m_env->messages().shown().size(), 0);
    QCOMPARE(ceg(b::NyitoEgyenleg), u"1005"_s);
}

void TestDbSettingsWindow::oneSequenceLabels()
{
    auto f = nyit(Panel::Altalanos);
    // Finds the visible label whose buddy is the field, so the check follows the label a person
    // sees.
    auto cimke = [&](const QString &mezo) {
        for (QLabel *l : f->findChildren<QLabel *>())
            if (l->buddy() == elem<QWidget>(f.get(), mezo) && l->isVisibleTo(f.get()))
                return l->text();
        return QString();
    };
    QCOMPARE(cimke(u"InduloSorszamBev"_s), u"Első bevételi bizonylat sorszáma:"_s);
    QVERIFY(elem<QWidget>(f.get(), u"InduloSorszamKia"_s)->isVisible());
    // Item 0 means one sequence for both kinds: the label loses the word for income and the
    // expense field is hidden.
    valaszt(f.get(), u"ComboKulonSorszam"_s, 0);
    QCOMPARE(cimke(u"InduloSorszamBev"_s), u"Első bizonylat sorszáma:"_s);
    QVERIFY(!elem<QWidget>(f.get(), u"InduloSorszamKia"_s)->isVisible());
    ment(*f);
    // The one-sequence choice is stored as "0".
    QCOMPARE(ceg(b::KulonSorszam), u"0"_s);
}

void TestDbSettingsWindow::addressSaveAndReload()
{
    auto f = nyit(Panel::Cimadatok);
    QCOMPARE(elem<QLineEdit>(f.get(), u"EditCegNev"_s)->text(), CegNev);
    QVERIFY(elem<QLineEdit>(f.get(), u"EditCegNev"_s)->isReadOnly());
    // A country is filled in even though nothing was stored.
    QCOMPARE(elem<QLineEdit>(f.get(), u"EditCegOrszag"_s)->text(), u"Magyarország"_s);
    const QList<std::pair<QString, QString>> mezok{{u"EditCegIrsz"_s, u"1111"_s},
                                                   {u"EditCegVaros"_s, u"Budapest"_s},
                                                   {u"EditCegCim"_s, u"  Fő utca 1.  "_s},
                                                   {u"EditAdoszam"_s, u"12345678-1-42"_s},
                                                   {u"EditListaSor1"_s, u"Beállító Kft."_s},
                                                   {u"EditListaSor2"_s, u"Tel: 1234"_s}};
    // Each field is typed by keys; the street address has spaces around it.
    for (const auto &[mezo, szoveg] : mezok)
        begepel(f.get(), mezo, szoveg);
    jelol(f.get(), u"CBFelhasznaloNyomt"_s, true);
    ment(*f);
    QCOMPARE(f->aktualisPanel(), Panel::Fo);
    // Stored without the spaces around it.
    QCOMPARE(ceg(b::CegCim), u"Fő utca 1."_s); // trimmed
    QCOMPARE(ceg(b::CegAdoszam), u"12345678-1-42"_s);
    QCOMPARE(ceg(b::KeszitoNyomtatasa), u"1"_s);

    auto g = nyit(Panel::Cimadatok);
    for (const auto &[mezo, szoveg] : mezok)
        QCOMPARE(elem<QLineEdit>(g.get(), mezo)->text(), szoveg.trimmed());
    QVERIFY(elem<QCheckBox>(g.get(), u"CBFelhasznaloNyomt"_s)->isChecked());
    // 13 characters, exactly the length of "12345678-1-42".
    QCOMPARE(elem<QLineEdit>(g.get(), u"EditAdoszam"_s)->maxLength(), 13);
}

void TestDbSettingsWindow::voucherPanel()
{
    auto f = nyit(Panel::Bizonylat);
    auto *egyLapon = elem<QComboBox>(f.get(), u"BizonylatokSzamaCombo"_s);
    // Three vouchers a page before the paper type is changed.
    QCOMPARE(egyLapon->currentText(), u"3"_s);
    // A5 forces one voucher a page and disables the count.
    valaszt(f.get(), u"LapTipusaCombo"_s, 1); // A5: one voucher a page
    QCOMPARE(egyLapon->currentText(), u"1"_s);
    QVERIFY(!egyLapon->isEnabled());
    // Index 4 is stored as "5", index 0 as "1".
    valaszt(f.get(), u"HPBevPLD"_s, 4);
    valaszt(f.get(), u"HPKiaPLD"_s, 0);
    // Colour printing sets the voucher colours stored below.
    QTest::mouseClick(elem<QToolButton>(f.get(), u"SzinesNyomtatasBtn"_s), Qt::LeftButton);
    ment(*f);
    QCOMPARE(ceg(b::PapirTipus), u"A5"_s);
    QCOMPARE(ceg(b::BizonylatokEgyLapon), u"1"_s);
    QCOMPARE(ceg(b::BevetelPeldanyszam), u"5"_s);
    QCOMPARE(ceg(b::KiadasPeldanyszam), u"1"_s);
    // Nothing chose a font, so the stored font is the default print font.
    QCOMPARE(ceg(b::BizonylatBetutipus), u"Palatino Linotype"_s);
    QCOMPARE(ctx().registry().read(b::SzinBevetelBizonylat.szovegkent()), u"235"_s);
    QCOMPARE(ctx().registry().read(b::SzinKiadasBizonylat.szovegkent()), u"9532226"_s);

    auto g = nyit(Panel::Bizonylat);
    QCOMPARE(elem<QComboBox>(g.get(), u"LapTipusaCombo"_s)->currentText(), u"A5"_s);
    QCOMPARE(elem<QComboBox>(g.get(), u"HPBevPLD"_s)->currentText(), u"5"_s);
    // Read back, the expense colour box shows the colour stored in the registry.
    QCOMPARE(elem<tb::TSzinDoboz>(g.get(), u"CO_kiadasszin"_s)->szin(), QColor(66, 115, 145));
    // Black and white stores 0 as the income colour.
    QTest::mouseClick(elem<QToolButton>(g.get(), u"FeketeFeherNyomtatasBtn"_s), Qt::LeftButton);
    ment(*g);
    QCOMPARE(ctx().registry().read(b::SzinBevetelBizonylat.szovegkent()), u"0"_s);
}

void TestDbSettingsWindow::handlingPanel()
{
    auto f = nyit(Panel::Kezeles);
    // Enter navigation is selected before anything is changed.
    QVERIFY(elem<QRadioButton>(f.get(), u"CBENTERKELL"_s)->isChecked());
    QCOMPARE(elem<QComboBox>(f.get(), u"ComboTorzsKereses"_s)->currentText(),
             u"Lenyíló ablak megnyitásával"_s);
    QCOMPARE(elem<QComboBox>(f.get(), u"MentesFigyelemCombo"_s)->currentText(), u"7 naponta"_s);
    // Space on the second radio button switches navigation to Tab.
    elem<QRadioButton>(f.get(), u"CBENTERNEMKELL"_s)->setFocus();
    nyom(Qt::Key_Space);
    valaszt(f.get(), u"ComboDatumFelajanl"_s, 2);
    jelol(f.get(), u"CBFigyelemElteroEv"_s, false);
    valaszt(f.get(), u"ComboRogzitesMod"_s, 1);
    valaszt(f.get(), u"ComboTorzsKereses"_s, 1);
    jelol(f.get(), u"CBNyomtElokep"_s, false);
    jelol(f.get(), u"CBFolyamatosRogzites"_s, true);
    jelol(f.get(), u"CBRogzitesUzenet"_s, true);
    jelol(f.get(), u"CBNyomtKerdes"_s, false);
    jelol(f.get(), u"CBKilepKerdes"_s, false);
    jelol(f.get(), u"CBSzuroAblakKell"_s, true);
    valaszt(f.get(), u"ComboKimutIdoszak"_s, 2);
    // The list is chosen by index; index 31 is stored as "31".
    valaszt(f.get(), u"MentesFigyelemCombo"_s, 31);
    valaszt(f.get(), u"ComboAutMentesFajlok"_s, 6); // "Minden megtartása"
    // Set just before the save, so that the later check shows the save itself updated the run
    // state.
    ctx().allapot.enterNavigacioRogzitese(true);
    ment(*f);
    QCOMPARE(uzenetek(), QStringList{});
    const QList<std::pair<b::FelhasznaloKulcs, QString>> vart{{b::Navigalas, u"Tab"_s},
                                                              {b::DatumFelajanlas, u"Utolsó rögzítés"_s},
                                                              {b::FigyelmeztetesElteroTargyev, u"0"_s},
                                                              {b::HaromSorosRogzites, u"1"_s},
                                                              {b::TorzsKeresesModja, u"AUTO"_s},
                                                              {b::NyomtatasiElokep, u"0"_s},
                                                              {b::FolyamatosRogzites, u"1"_s},
                                                              {b::FolyamatosRogzitesUzenet, u"1"_s},
                                                              {b::BizonylatnyomtatasKerdes, u"0"_s},
                                                              {b::KilepesKerdes, u"0"_s},
                                                              {b::KimutatasElottSzures, u"1"_s},
                                                              {b::SzuresDatumIntervallum, u"HO"_s},
                                                              {b::MentesFigyelmeztetesNap, u"31"_s},
                                                              {b::AutomataMentes, u"1"_s},
                                                              {b::AutomataMentesMaxFajlok, u"0"_s}};
    // Each handling setting is a user-level registry key, read back by its key.
    for (const auto &[kulcs, ertek] : vart)
        QCOMPARE(ctx().registry().read(kulcs), ertek);
    // The run state follows the saved navigation without a restart.
    QVERIFY(!ctx().allapot.EnterNavigacio()); // at once
    // This company key reads "1" after this save.
    QCOMPARE(ceg(b::MouseWheelRoutingCheck), u"1"_s);

    auto g = nyit(Panel::Kezeles);
    QVERIFY(elem<QRadioButton>(g.get(), u"CBENTERNEMKELL"_s)->isChecked());
    QCOMPARE(elem<QComboBox>(g.get(), u"ComboAutMentesFajlok"_s)->currentText(), u"Minden megtartása"_s);
    QCOMPARE(elem<QComboBox>(g.get(), u"ComboKimutIdoszak"_s)->currentText(), u"Aktuális hónap"_s);
    // Automatic backup off: the keeping controls are disabled.
    valaszt(g.get(), u"ComboAutMentes"_s, 0);
    // With backup off, the number of files kept and the folder cannot be changed.
    QVERIFY(!elem<QWidget>(g.get(), u"ComboAutMentesFajlok"_s)->isEnabled());
    QVERIFY(!elem<QWidget>(g.get(), u"EditAutMentesHelye"_s)->isEnabled());
}

void TestDbSettingsWindow::scrollingQuestion()
{
    auto f = nyit(Panel::Kezeles);
    jelol(f.get(), u"CBMouseWheelRouting"_s, true);
    // The save asks about the change; the queued No answers it.
    m_env->messages().answerNext(Answer::No);
    ment(*f);
    QCOMPARE(m_env->messages().shown().size(), 1);
    QCOMPARE(m_env->messages().shown().first().kind, Kind::Question);
    QCOMPARE(m_env->messages().shown().first().text, tb::beallitasfo::GorgetesFigyelmeztetes());
    // After No the box is unticked again, the save stops on the panel, and the key keeps its
    // value.
    QVERIFY(!elem<QCheckBox>(f.get(), u"CBMouseWheelRouting"_s)->isChecked());
    QCOMPARE(f->aktualisPanel(), Panel::Kezeles);
    QCOMPARE(ceg(b::MouseWheelRoutingCheck), u"1"_s);

    jelol(f.get(), u"CBMouseWheelRouting"_s, true);
    // Yes stores the change.
    m_env->messages().answerNext(Answer::Yes);
    ment(*f);
    QCOMPARE(ceg(b::MouseWheelRoutingCheck), u"0"_s);
    auto g = nyit(Panel::Kezeles);
    auto *box = elem<QCheckBox>(g.get(), u"CBMouseWheelRouting"_s);
    // A new window shows the box ticked and disabled, so it cannot be unticked here.
    QVERIFY(box->isChecked());
    QVERIFY(!box->isEnabled()); // not undone here
}

// The folder field shows the folder the automatic backup uses, by default in the data folder,
// also where the program's own folder cannot be written (the installed program): saved unchanged,
// that folder is kept. A chosen folder is taken; one that cannot be written is refused and
// nothing of the panel is saved.
void TestDbSettingsWindow::backupFolder()
{
    tb::RunState &st = ctx().allapot;
    // The program folder becomes "bin" under the test folder.
    st.programMappakRogzitese(m_env->folder() + u"/bin"_s, st.AdatMappa());
    // A regular file is created at the program's path, so a folder cannot be made beneath it.
    QFile programfajl(st.ProgramUtvonal()); // nothing can be made beneath a regular file
    QVERIFY(programfajl.open(QIODevice::WriteOnly));
    programfajl.close();
    // The default backup folder lies in the data folder.
    const QString alap = st.AdatMappa() + u"/Automatikus mentés"_s;
    const QString valasztott = m_env->folder() + u"/mentesek"_s;
    // The folder chosen later exists already.
    QVERIFY(QDir().mkpath(valasztott));

    auto f = nyit(Panel::Kezeles);
    auto *hely = elem<QLineEdit>(f.get(), u"EditAutMentesHelye"_s);
    QCOMPARE(hely->text(), alap);
    ment(*f);
    QCOMPARE(uzenetek(), QStringList{});
    // The save stores the folder it showed, keyed by the data folder.
    QCOMPARE(ctx().registry().read(b::AutomataMentesUtvonal(st.AdatMappa())), alap);

    // An earlier version stored the program's folder: the field shows the one in use.
    ctx().registry().write(b::AutomataMentesUtvonal(st.AdatMappa()),
                           st.ProgramUtvonal() + u"/Automatikus mentés"_s);
    f = nyit(Panel::Kezeles);
    hely = elem<QLineEdit>(f.get(), u"EditAutMentesHelye"_s);
    // The field still shows the default folder in the data folder, not the stored one.
    QCOMPARE(hely->text(), alap);

    // Cancelled: the folder stays.
    QTest::mouseClick(hely, Qt::LeftButton);
    QCOMPARE(m_dialogs->asked.size(), 1);
    // The dialog opens at the folder the field shows.
    QCOMPARE(m_dialogs->asked.first().pathOrFolder, alap);
    QCOMPARE(hely->text(), alap);
    // A key in the field chooses too; Tab only moves on.
    m_dialogs->answers << valasztott;
    hely->setFocus();
    // A letter key opens the dialog as well, and the queued answer fills the field.
    QTest::keyClick(hely, Qt::Key_A);
    QCOMPARE(hely->text(), valasztott);
    // Tab moves on without opening the dialog: the count stays at 2.
    QTest::keyClick(hely, Qt::Key_Tab);
    QCOMPARE(m_dialogs->asked.size(), 2);
    ment(*f);
    QCOMPARE(uzenetek(), QStringList{});
    QCOMPARE(ctx().registry().read(b::AutomataMentesUtvonal(st.AdatMappa())), valasztott);

    // A folder that cannot be written.
    const QString rossz = st.ProgramUtvonal() + u"/mentesek"_s;
    m_dialogs->answers << rossz;
    f = nyit(Panel::Kezeles);
    hely = elem<QLineEdit>(f.get(), u"EditAutMentesHelye"_s);
    // A second change on the same panel; it must stay unsaved when the folder is refused.
    jelol(f.get(), u"CBKilepKerdes"_s, false);
    QTest::mouseClick(hely, Qt::LeftButton);
    QCOMPARE(hely->text(), rossz);
    ment(*f);
    QCOMPARE(uzenetek(), QStringList{tb::beallitasfo::AutomataMentesHelyeHiba(
                             rossz, u"a mappa nem létezik, és nem is hozható létre"_s)});
    QVERIFY(uzenetek().constFirst().contains(u"nem lehet mentést készíteni"_s));
    // The focus returns to the folder field.
    QCOMPARE(f->focusWidget(), static_cast<QWidget *>(hely));
    QCOMPARE(ctx().registry().read(b::AutomataMentesUtvonal(st.AdatMappa())), valasztott);
    // The exit question is still on: nothing of the panel was saved.
    QCOMPARE(ctx().registry().read(b::KilepesKerdes.szovegkent()), u"1"_s);
}

void TestDbSettingsWindow::printerPanel_data()
{
    QTest::addColumn<QString>("felso");
    QTest::addColumn<QString>("also");
    // -1 means no question is expected, so none is queued.
    QTest::addColumn<int>("valasz"); // -1 no question expected, 0 No, 1 Yes
    QTest::addColumn<bool>("mentve");

    // Equal margins save without a question; 60 and 50 ask, and the answer decides.
    QTest::newRow("50 + 50") << u"50"_s << u"50"_s << -1 << true;
    QTest::newRow("60 + 50 confirmed") << u"60"_s << u"50"_s << 1 << true;
    QTest::newRow("60 + 50 refused") << u"60"_s << u"50"_s << 0 << false;
}

void TestDbSettingsWindow::printerPanel()
{
    QFETCH(QString, felso);
    QFETCH(QString, also);
    QFETCH(int, valasz);
    QFETCH(bool, mentve);

    auto f = nyit(Panel::Nyomtato);
    auto *nyomtato = elem<QComboBox>(f.get(), u"NyomtatoCombo"_s);
    QCOMPARE(nyomtato->currentText(), u"Alapértelmezett"_s);
    // "Alapértelmezett" plus the two recorded printers.
    QCOMPARE(nyomtato->count(), 3);
    QVERIFY(!elem<QComboBox>(f.get(), u"PDFCombo"_s)->toolTip().isEmpty());
    valaszt(f.get(), u"NyomtatoCombo"_s, 1); // "Iroda"
    auto *talca = elem<QComboBox>(f.get(), u"TalcaCombo"_s);
    // The tray list of "Iroda": its three trays, the first shown as "Alapértelmezett".
    QCOMPARE(talca->count(), 3);
    QCOMPARE(talca->itemText(0), u"Alapértelmezett"_s);
    // Index 2 is "Kézi adagoló", stored as its name.
    valaszt(f.get(), u"TalcaCombo"_s, 2);
    valaszt(f.get(), u"PDFCombo"_s, 0);
    valaszt(f.get(), u"ComboDuplex"_s, 2);
    begepel(f.get(), u"EditListaFelsoMargo"_s, felso);
    begepel(f.get(), u"EditListaAlsoMargo"_s, also);
    if (valasz >= 0)
        m_env->messages().answerNext(valasz ? Answer::Yes : Answer::No);
    ment(*f);
    QCOMPARE(m_env->messages().shown().size(), valasz >= 0 ? 1 : 0);
    QCOMPARE(m_env->messages().unanswered(), 0);
    QCOMPARE(f->aktualisPanel(), mentve ? Panel::Fo : Panel::Nyomtato);
    const auto &r = ctx().registry();
    // Refused: the printer, the top margin's default and the run state's font embedding all stay
    // as init left them.
    if (!mentve) {
        QCOMPARE(r.read(b::Nyomtato), u"Default"_s);
        QCOMPARE(r.read(b::MargoFelso.szovegkent()), u"8"_s);
        QVERIFY(ctx().allapot.PdfBetukBeagyazasa());
        return;
    }
    QCOMPARE(r.read(b::Nyomtato), u"Iroda"_s);
    QCOMPARE(r.read(b::Talca), u"Kézi adagoló"_s);
    QCOMPARE(r.read(b::PdfBetukBeagyazasa.szovegkent()), u"0"_s);
    QCOMPARE(r.read(b::Duplex.szovegkent()), u"2"_s);
    QCOMPARE(r.read(b::MargoFelso.szovegkent()), felso);
    QCOMPARE(r.read(b::MargoAlso.szovegkent()), also);
    // The run state takes the saved embedding without a restart.
    QVERIFY(!ctx().allapot.PdfBetukBeagyazasa()); // at once

    auto g = nyit(Panel::Nyomtato);
    QCOMPARE(elem<QComboBox>(g.get(), u"NyomtatoCombo"_s)->currentText(), u"Iroda"_s);
    QCOMPARE(elem<QComboBox>(g.get(), u"TalcaCombo"_s)->currentText(), u"Kézi adagoló"_s);
    QCOMPARE(elem<QComboBox>(g.get(), u"ComboDuplex"_s)->currentIndex(), 2);
    QCOMPARE(elem<QLineEdit>(g.get(), u"EditListaFelsoMargo"_s)->text(), felso);
}

void TestDbSettingsWindow::colourPanel_data()
{
    QTest::addColumn<QString>("meret");
    QTest::addColumn<bool>("mentve");

    // Sizes from 7 to 14 are accepted; 6, 15 and an empty field are refused.
    QTest::newRow("6") << u"6"_s << false;
    QTest::newRow("7") << u"7"_s << true;
    QTest::newRow("14") << u"14"_s << true;
    QTest::newRow("15") << u"15"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestDbSettingsWindow::colourPanel()
{
    QFETCH(QString, meret);
    QFETCH(bool, mentve);

    auto f = nyit(Panel::Szinek);
    QList<QColor> kert;
    // An injected colour chooser records the colour it starts from and always returns the same
    // colour.
    f->setSzinValaszto([&](const QColor &kezdo) -> std::optional<QColor> {
        kert << kezdo;
        return QColor(10, 20, 30);
    });
    auto *aktsor = elem<tb::TSzinDoboz>(f.get(), u"CO_aktsor"_s);
    QCOMPARE(aktsor->szin(), QColor(255, 255, 255));
    QTest::mouseClick(aktsor, Qt::LeftButton);
    QCOMPARE(kert, QList<QColor>{QColor(255, 255, 255)});
    // Space on another colour box opens the chooser as a mouse click does.
    elem<QWidget>(f.get(), u"CO_hpzaras"_s)->setFocus();
    nyom(Qt::Key_Space);
    QCOMPARE(kert.size(), 2);
    // Chosen but not saved yet.
    QCOMPARE(ctx().registry().read(b::SzinAktualisSor.szovegkent()), u"16777215"_s);
    begepel(f.get(), u"EditTablazatBetuMeret"_s, meret);
    ment(*f);
    if (!mentve) {
        QCOMPARE(uzenetek(), QStringList{u"A táblázat betűméretének 7 és 14 között kell lennie!"_s});
        QCOMPARE(tb::test::fokuszNev(), u"EditTablazatBetuMeret"_s);
        QCOMPARE(ctx().registry().read(b::SzinAktualisSor.szovegkent()), u"16777215"_s);
        // The refused save leaves the run state's size at init's 8.
        QCOMPARE(ctx().allapot.TablazatBetumeret(), 8);
        // Leaving the panel drops the chosen colours.
        QTest::keyClick(f.get(), Qt::Key_Escape);
        QCOMPARE(f->aktualisPanel(), Panel::Fo);
        return;
    }
    // Red + 256 × green + 65536 × blue: 10 + 5120 + 1966080 gives 1971210. White the same way
    // gives 16777215.
    const QString szam = QString::number(10 + 256 * 20 + 65536 * 30);
    QCOMPARE(ctx().registry().read(b::SzinAktualisSor.szovegkent()), szam);
    QCOMPARE(ctx().registry().read(b::SzinZaras.szovegkent()), szam);
    // A colour no one chose keeps its default value.
    QCOMPARE(ctx().registry().read(b::SzinFigyelmeztetes.szovegkent()), u"8421631"_s);
    QCOMPARE(ctx().registry().read(b::TablazatBetumeret.szovegkent()), meret);
    QCOMPARE(ctx().allapot.TablazatBetumeret(), meret.toInt());
    // The colour scheme loader reads back the stored number as the chosen colour.
    QCOMPARE(tb::SzinsemaBetoltes(ctx().registry()).aktualisSor, QColor(10, 20, 30));
}

// A colour box reached by Tab shows that it has the focus, as every other control does: Space
// there opens the colour dialog, and a person must see which colour it would change.
void TestDbSettingsWindow::colourBoxShowsFocus()
{
    auto f = nyit(Panel::Szinek);
    auto *aktsor = elem<tb::TSzinDoboz>(f.get(), u"CO_aktsor"_s);
    QVERIFY(tb::test::tabbalIde(u"CO_aktsor"_s));
    // Grabbed while the box has the focus, then again after Tab has moved the focus away.
    const QImage fokuszban = aktsor->grab().toImage();
    nyom(Qt::Key_Tab);
    QVERIFY(!aktsor->hasFocus());
    const QImage fokuszNelkul = aktsor->grab().toImage();
    QCOMPARE(fokuszban.size(), fokuszNelkul.size());
    // Same size but different pixels: the focus mark is drawn on the box itself.
    QVERIFY(fokuszban != fokuszNelkul);
    // The box still shows its colour inside the focus mark.
    const QPoint kozep = aktsor->rect().center();
    QCOMPARE(fokuszban.pixelColor(kozep), aktsor->szin());
    QCOMPARE(fokuszNelkul.pixelColor(kozep), aktsor->szin());
}

// The fonts of the list that are installed, and the default print font always: a stored font
// that is not offered shows as the default print font.
void TestDbSettingsWindow::fontsOffered()
{
    namespace bf = tb::beallitasfo;
    // With no installed fonts the default print font is still offered.
    QCOMPARE(bf::BetutipusKinalat({}), QStringList{u"Palatino Linotype"_s});
    // Only fonts of the list are offered, in the list's spelling ("arial" becomes "Arial"), here
    // in alphabetical order; "P052" and "DejaVu Sans" are not in the list.
    QCOMPARE(bf::BetutipusKinalat({u"Trebuchet MS"_s, u"arial"_s, u"P052"_s, u"DejaVu Sans"_s}),
             (QStringList{u"Arial"_s, u"Palatino Linotype"_s, u"Trebuchet MS"_s}));
    const QStringList kinalat{u"Arial"_s, u"Palatino Linotype"_s};
    QCOMPARE(bf::BetutipusValasztott(u"Arial"_s, kinalat), u"Arial"_s);
    // A font that is not offered falls back to the default print font.
    QCOMPARE(bf::BetutipusValasztott(u"Comic Sans MS"_s, kinalat), u"Palatino Linotype"_s);

    // A stored font that no list offers.
    ctx().registry().write(b::ListaBetutipus, u"Nincs Ilyen Betű"_s);
    auto f = nyit(Panel::Nyomtato);
    auto *lista = elem<QComboBox>(f.get(), u"BetutipusLista"_s);
    QVERIFY(lista->count() >= 1);
    // The panel shows the default print font for it.
    QCOMPARE(lista->currentText(), u"Palatino Linotype"_s);
}

void TestDbSettingsWindow::screenshots()
{
    // A voucher first, so the general panel's picture shows its numbering disabled.
    elozmeny(Bizonylat);
    auto f = nyit();
    tb::test::kepernyokep(f.get(), u"TBeallitasFoForm"_s);
    for (const tb::beallitasfo::Kategoria &k : tb::beallitasfo::Kategoriak()) {
        // Opened directly, without keys, so every category is captured whatever its button's place
        // in the tab order.
        f->KategoriaMegnyitas(k.panel);
        QCOMPARE(f->aktualisPanel(), k.panel);
        tb::test::kepernyokep(f.get(), u"TBeallitasFoForm_"_s + k.panelNev);
        // Esc returns to the start panel before the next category is opened.
        QTest::keyClick(f.get(), Qt::Key_Escape);
    }
}

// Creates the application object and runs the class's test slots in order.
QTEST_MAIN(TestDbSettingsWindow)
#include "tst_db_settings_window.moc"

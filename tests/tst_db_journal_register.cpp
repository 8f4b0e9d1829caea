// The cash register window on the engine named by TALLERBOX_TEST_ENGINE: title, totals, opening
// and closing, the filtered-list marker, row colours, the grid model, delete and void through the
// window, the editor hooks, the report checks and the spreadsheet export.

#include "appcontext.h"
#include "beallitasok.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "hazipenztarnyilvform.h"
#include "hazipenztarszuresform.h"
#include "kepernyokep.h"
#include "racs.h"
#include "racsmodell.h"
#include "registry.h"
#include "schema.h"
#include "scripteddesktop.h"
#include "scriptedmessages.h"
#include "segedfuggvenyek.h"
#include "szinsema.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using Answer = tb::MessageService::Answer;
using tb::test::TesztBizonylat;

namespace {

// Every voucher in these tests falls in 2026, the year the filter opens on, so the year filter
// lists them all.
QDate d(int m, int day)
{
    return {2026, m, day};
}

} // namespace

// Each test starts from an empty journal and default settings (see init). The register window is
// given the filter form when it is built, so cleanup destroys the window before the filter form.
class TestDbJournalRegister : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void listTotalsAndColours();
    void otherFilterHidesOpeningAndClosing();
    void deleteAndVoidThroughTheWindow();
    void actionsFollowStrictModeAndNumbering_data();
    void actionsFollowStrictModeAndNumbering();
    void importEntriesNamed();
    void editorHooks();
    void cashReportRefusals();
    void spreadsheetExport();
    void filterFirstWhenAsked();
    void gridFindsShowsAndAnnounces();

private:
    // The test environment logged into in initTestCase; the journal and the settings are read
    // through its data module.
    tb::AppContext &ctx() { return m_env->context(); }
    QSqlDatabase ceg() { return ctx().adatModul().MainConnection(); }
    // Writes one setting for the logged-in company through the environment helper, so the window
    // sees it the next time it opens or refreshes.
    void set(const tb::beallitas::Kulcs &key, const QString &value)
    {
        tb::test::beallitas(*m_env, ceg(), key, value);
    }
    // Looks up a label on the register window by object name and returns its text; the label must
    // exist under that name.
    QString text(const QString &name) { return m_form->findChild<QLabel *>(name)->text(); }
    void open();
    QList<qint64> fillStandard();

    // Created once in initTestCase and kept for the whole run, so the company login happens only
    // once.
    std::unique_ptr<tb::test::TestEnv> m_env;
    // Rebuilt by open() for each test and destroyed in cleanup after m_form.
    std::unique_ptr<tb::THazipenztarSzuresForm> m_szures;
    std::unique_ptr<tb::THazipenztarnyilvForm> m_form;
};

// Builds the environment and logs into the test company; the check expects a positive result from
// cegbeBelepve.
void TestDbJournalRegister::initTestCase()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    QVERIFY(tb::test::cegbeBelepve(*m_env, u"Pénztár Kft."_s, u"kv_tallerbox_Penztar"_s) > 0);
}

void TestDbJournalRegister::init()
{
    // Empties the journal, drops recorded messages and resets the five settings the tests change,
    // so no test sees another test's vouchers or options.
    tb::test::uresNaplo(ceg());
    m_env->messages().clear();
    namespace b = tb::beallitas;
    tb::test::alapertekre(
        *m_env, ceg(),
        {b::KulonSorszam, b::SzigoruUzemmod, b::LezartIdoszak, b::NyitoEgyenleg, b::MaxNapiZaro});
}

void TestDbJournalRegister::cleanup()
{
    // The window goes first, because it was built on the filter form.
    m_form.reset();
    m_szures.reset();
}

void TestDbJournalRegister::cleanupTestCase()
{
    m_env.reset();
}

// The filter form is set up fully before the register is built on it: initialised, cleared, then
// put on its starting state. Waiting for exposure lets the visibility and geometry checks run on a
// shown window.
void TestDbJournalRegister::open()
{
    m_szures = std::make_unique<tb::THazipenztarSzuresForm>(ctx());
    m_szures->Init();
    m_szures->SzuresTorlese();
    m_szures->InduloElsoalaphelyzet(); // this year: 2026
    m_form = std::make_unique<tb::THazipenztarnyilvForm>(ctx(), *m_szures);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

// A closed day, a voided voucher, a negative balance and a day above the limit.
QList<qint64> TestDbJournalRegister::fillStandard()
{
    set(tb::beallitas::NyitoEgyenleg, u"1000"_s);
    set(tb::beallitas::MaxNapiZaro, u"2000"_s);
    set(tb::beallitas::LezartIdoszak, QString::number(tb::DatumNapszam(d(1, 10))));
    // Built apart from the list because the voided flag is set after construction.
    TesztBizonylat voided{u'B', 2, d(1, 12), 700};
    voided.rontott = true;
    // The returned ids follow this order, so ids[0] is the 5 January income and ids[4] the 2
    // February expense.
    return tb::test::beszuras(ceg(), {{u'B', 1, d(1, 5), 500, false, u"Alfa Kft."_s},
                                      voided,
                                      {u'K', 1, d(1, 15), 1800, false, u"Béta Bt."_s},
                                      {u'B', 3, d(2, 1), 2500, false, u"Alfa Kft."_s},
                                      {u'K', 2, d(2, 2), 100, false, u"Cetli Zrt."_s}});
}

void TestDbJournalRegister::listTotalsAndColours()
{
    // Opening balance 1000, daily limit 2000, closed through 10 January.
    const QList<qint64> ids = fillStandard();
    open();
    QCOMPARE(m_form->windowTitle(), u"Házipénztár"_s);
    QCOMPARE(m_form->findChild<QLabel *>(u"AblakFejFelirat"_s)->text(),
             u"Házipénztár áttekintése (5 tétel)"_s);
    QCOMPARE(text(u"LabelLezartIdoszak"_s), u"Pénztár lezárva 2026.01.10.-ig!"_s);
    // The year filter is on: marker, link and hint; opening and closing shown.
    QVERIFY(m_form->findChild<QLabel *>(u"szurtlistajelzo"_s)->isVisible());
    QVERIFY(m_form->findChild<QWidget *>(u"labelszureskikapcs"_s)->isVisible());
    QVERIFY(m_form->findChild<QLabel *>(u"szurtlistajelzo"_s)->toolTip().startsWith(u"Szűrőfeltételek:\n"_s));
    const QString nbsp = QString(QChar(0xA0));
    // Income is 500 + 2500 = 3000; the voided 700 is not counted.
    QCOMPARE(text(u"LabelBevetelOsszeg"_s), u"3"_s + nbsp + u"000 Ft"_s);
    // Expenses are 1800 + 100 = 1900.
    QCOMPARE(text(u"LabelKiadasOsszeg"_s), u"1"_s + nbsp + u"900 Ft"_s);
    // Difference 3000 - 1900 = 1100.
    QCOMPARE(text(u"LabelKulonbseg"_s), u"1"_s + nbsp + u"100 Ft"_s);
    QCOMPARE(text(u"LabelNyito"_s), u"1"_s + nbsp + u"000 Ft"_s);
    // Closing balance is the opening 1000 plus the difference 1100.
    QCOMPARE(text(u"LabelZaro"_s), u"2"_s + nbsp + u"100 Ft"_s);
    QVERIFY(m_form->findChild<QLabel *>(u"LabelNyito"_s)->isVisible());

    tb::TRacs *racs = m_form->racs();
    // The tester checks the model's consistency for as long as it lives, that is, to the end of
    // this test.
    QAbstractItemModelTester tester(racs->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(racs->model()->rowCount(), 5);
    const tb::Szinsema szinek = tb::SzinsemaBetoltes(ctx().registry());
    const auto colourOf = [&](qint64 id) {
        auto *m = static_cast<tb::TRacsModell *>(racs->model());
        // Not the current row, so that the current-row colour does not hide the row's own.
        return m->data(m->index(m->idSora(id), 2), Qt::BackgroundRole).value<QColor>();
    };
    // Moves the current row to ids[4], which has no special colour of its own.
    racs->ugras(ids[4], u"DATUM"_s);
    // 5 January lies inside the period closed through 10 January.
    QCOMPARE(colourOf(ids[0]), szinek.zaras);
    QCOMPARE(colourOf(ids[1]), szinek.rontott);
    // 1000 + 500 - 1800 = -300 on 15 January.
    QCOMPARE(colourOf(ids[2]), szinek.figyelmeztetes);
    // 2 200 at the end of 1 February is above the 2 000 limit.
    QCOMPARE(colourOf(ids[3]), szinek.figyelmeztetes);
    // Row 0 is the earliest voucher; its number is shown as year, type letter and five digits.
    QCOMPARE(racs->model()->data(racs->model()->index(0, 1)).toString(), u"2026-B00001"_s);
    tb::test::kepernyokep(m_form.get(), u"THazipenztarnyilvForm"_s);
}

void TestDbJournalRegister::otherFilterHidesOpeningAndClosing()
{
    fillStandard();
    open();
    // The client-name filter on the filter form; the window reads it on the next refresh.
    auto *nev = m_szures->findChild<QComboBox *>(u"ugyfelnev"_s);
    QVERIFY(nev);
    nev->setEditText(u"Alfa Kft."_s);
    // Reloads the list with the new filter.
    m_form->Frissites(0);
    // Only ids[0] (500) and ids[3] (2500) are from Alfa Kft.
    QCOMPARE(m_form->racs()->model()->rowCount(), 2);
    QVERIFY(!m_form->findChild<QLabel *>(u"LabelNyito"_s)->isVisible());
    QVERIFY(!m_form->findChild<QLabel *>(u"LabelZaroCim"_s)->isVisible());
    // The balance column runs from 0 over the listed vouchers.
    auto *m = m_form->racs()->model();
    const int egyenleg = static_cast<tb::TRacsModell *>(m)->mezoOszlopa(u"EGYENLEG");
    // Row 1 shows 500 + 2500 = 3000, not 1000 + 3000, because no opening balance applies under
    // this filter.
    QCOMPARE(m->data(m->index(1, egyenleg)).toString(), u"3"_s + QString(QChar(0xA0)) + u"000 Ft"_s);

    // Switching the filter off drops the year filter too, so all five rows return and the marker
    // hides.
    m_form->findChild<QAction *>(u"SzuresKiAct"_s)->trigger();
    QCOMPARE(m->rowCount(), 5);
    QVERIFY(!m_form->findChild<QLabel *>(u"szurtlistajelzo"_s)->isVisible());
}

void TestDbJournalRegister::deleteAndVoidThroughTheWindow()
{
    const QList<qint64> ids = tb::test::beszuras(
        ceg(), {{u'B', 1, d(1, 5), 500}, {u'B', 2, d(1, 6), 500}, {u'K', 1, d(1, 7), 100}});
    open();
    QCOMPARE(m_form->findChild<QAction *>(u"ToroltAct"_s)->text(), u"Törlés"_s);
    // The defaults restored in init leave reordering off.
    QVERIFY(!m_form->findChild<QAction *>(u"SorrendFelAct"_s)->isEnabled()); // separate numbering
    m_form->racs()->ugras(ids[0], u"DATUM"_s);
    // The confirmation is answered in advance, because the action asks before deleting.
    m_env->messages().answerNext(Answer::Yes);
    m_form->findChild<QAction *>(u"ToroltAct"_s)->trigger();
    // The deleted row is gone: three rows became two.
    QCOMPARE(m_form->racs()->model()->rowCount(), 2);
    QCOMPARE(tb::test::sorszamKep(ceg(), true), u"2026 B: 1 | 2026 K: 1"_s);
    QCOMPARE(m_form->findChild<QLabel *>(u"AblakFejFelirat"_s)->text(),
             u"Házipénztár áttekintése (2 tétel)"_s);
    // The action's label is set when the window opens, so the window is closed before strict mode
    // is switched on.
    m_form.reset();

    // Strict mode: the same action voids, and the row stays with its number.
    set(tb::beallitas::SzigoruUzemmod, u"1"_s);
    open();
    QCOMPARE(m_form->findChild<QAction *>(u"ToroltAct"_s)->text(), u"Rontás"_s);
    QCOMPARE(m_form->findChild<QToolButton *>(u"TorlesBtn"_s)->text(), u"Rontás"_s);
    m_form->racs()->ugras(ids[2], u"DATUM"_s);
    m_env->messages().answerNext(Answer::Yes);
    // Calls the slot directly rather than through the action; the same confirmation applies.
    m_form->ToroltAct();
    // Still two rows: the voided voucher stays in the list.
    QCOMPARE(m_form->racs()->model()->rowCount(), 2);
    // The current row stays on the voided voucher.
    QCOMPARE(m_form->racs()->aktualisId(), ids[2]);
    QVERIFY(m_form->lista().rontott(*m_form->lista().keres(ids[2])));
}

void TestDbJournalRegister::actionsFollowStrictModeAndNumbering_data()
{
    // Settings written before opening; each row pairs them with the expected delete label and
    // whether reordering is allowed.
    QTest::addColumn<QString>("szigoru");
    QTest::addColumn<QString>("kulon");
    QTest::addColumn<QString>("torles");
    QTest::addColumn<bool>("atrendezheto");
    QTest::newRow("common numbering") << u"0"_s << u"0"_s << u"Törlés"_s << true;
    QTest::newRow("separate numbering") << u"0"_s << u"1"_s << u"Törlés"_s << false;
    QTest::newRow("strict, common numbering") << u"1"_s << u"0"_s << u"Rontás"_s << false;
    QTest::newRow("strict, separate numbering") << u"1"_s << u"1"_s << u"Rontás"_s << false;
}

// Deleting voids in strict mode; vouchers are reordered within a day only in one common sequence
// outside strict mode (the menu entry is hidden otherwise).
void TestDbJournalRegister::actionsFollowStrictModeAndNumbering()
{
    QFETCH(QString, szigoru);
    QFETCH(QString, kulon);
    QFETCH(bool, atrendezheto);
    set(tb::beallitas::SzigoruUzemmod, szigoru);
    set(tb::beallitas::KulonSorszam, kulon);
    // With common numbering the expense takes number 2, so both vouchers share one sequence; with
    // separate numbering each type starts at 1.
    tb::test::beszuras(ceg(), {{u'B', 1, d(1, 5), 500}, {u'K', kulon == u"1"_s ? 1 : 2, d(1, 5), 100}});
    open();
    QTEST(m_form->findChild<QAction *>(u"ToroltAct"_s)->text(), "torles");
    QTEST(m_form->findChild<QToolButton *>(u"TorlesBtn"_s)->text(), "torles");
    for (const QString &nev : {u"SorrendFelAct"_s, u"SorrendLeAct"_s})
        QCOMPARE(m_form->findChild<QAction *>(nev)->isEnabled(), atrendezheto);
    const QList<QMenu *> menuk = m_form->findChildren<QMenu *>();
    // The reorder menu is found by its title, as it has no object name checked here.
    const auto sorrendMenu = std::find_if(menuk.begin(), menuk.end(), [](const QMenu *m) {
        return m->title() == u"Napon belüli sorrend állítása"_s;
    });
    QVERIFY(sorrendMenu != menuk.end());
    // The menu entry is shown only when reordering is allowed.
    QCOMPARE((*sorrendMenu)->menuAction()->isVisible(), atrendezheto);
}

// The import entries of the "Egyéb" menu name the invoices as the import windows do.
void TestDbJournalRegister::importEntriesNamed()
{
    open();
    const QList<QMenu *> menuk = m_form->findChildren<QMenu *>();
    // Located by title among all menus of the window.
    const auto import = std::find_if(menuk.begin(), menuk.end(), [](const QMenu *m) {
        return m->title() == u"Adatfogadás külső rendszerből"_s;
    });
    QVERIFY(import != menuk.end());
    QStringList szovegek;
    for (const QAction *a : (*import)->actions())
        szovegek << a->text();
    // Exactly two entries, in this order.
    QCOMPARE(szovegek, (QStringList{u"Kimenő számlák (bevételek) beemelése"_s,
                                    u"Bejövő számlák (kiadások) beemelése"_s}));
}

void TestDbJournalRegister::editorHooks()
{
    const QList<qint64> ids = tb::test::beszuras(ceg(), {{u'B', 1, d(1, 5), 500}, {u'K', 1, d(1, 7), 100}});
    open();
    struct Call
    {
        QChar tipus;
        qint64 id;
        qint64 forras;
    };
    QList<Call> calls;
    // Replaces opening the editor with a recorder; returning 0 leaves the list as it is.
    m_form->setSzerkesztoNyito([&](QChar t, qint64 id, qint64 forras) {
        calls.append({t, id, forras});
        return qint64(0);
    });
    // Makes the 7 January expense current, so modify and copy act on it.
    m_form->racs()->ugras(ids[1], u"DATUM"_s);
    m_form->ModositAct();
    // A copy opens with no id of its own and the copied voucher as its source.
    m_form->MasolasAct();
    // A new voucher passes only the type.
    m_form->UjBizonylat(u'B');
    QCOMPARE(calls.size(), 3);
    QCOMPARE(calls[0].tipus, QChar(u'K'));
    QCOMPARE(calls[0].id, ids[1]);
    QCOMPARE(calls[1].id, 0);
    QCOMPARE(calls[1].forras, ids[1]);
    QCOMPARE(calls[2].tipus, QChar(u'B'));
    // A voucher in the closed period does not open.
    set(tb::beallitas::LezartIdoszak, QString::number(tb::DatumNapszam(d(1, 31))));
    // Refreshes so the window picks up the new closed period, with ids[1] passed as the id.
    m_form->Frissites(ids[1]);
    m_form->ModositAct();
    // No fourth call: the editor is refused and a message is shown instead.
    QCOMPARE(calls.size(), 3);
    QCOMPARE(m_env->messages().texts().last(),
             u"A kijelölt tétel lezárt időszakot érint, ezért nem módosítható!"_s);
}

void TestDbJournalRegister::cashReportRefusals()
{
    fillStandard();
    open();
    QList<tb::THazipenztarnyilvForm::Kimutatas> opened;
    // Replaces report opening with a recorder that opens nothing.
    m_form->setKimutatasNyito(
        [&](tb::THazipenztarnyilvForm &, tb::THazipenztarnyilvForm::Kimutatas k, qint64) {
            opened << k;
            return false;
        });
    // The standard data runs to 1000 + 500 - 1800 = -300 on 15 January, so the cash report is
    // refused before the opener is called.
    m_form->PenztarJelentesPro(false);
    QCOMPARE(opened.size(), 0);
    QCOMPARE(m_env->messages().texts().last(),
             u"A pénztárjelentés nem nyomtatható, mert a házipénztár egyenlege mínuszba fordult!"_s);
    // The voucher list is not refused for a negative balance and reaches the opener once.
    m_form->KimutatasAct(tb::THazipenztarnyilvForm::Kimutatas::BizonylatLista);
    QCOMPARE(opened, QList<tb::THazipenztarnyilvForm::Kimutatas>{
                         tb::THazipenztarnyilvForm::Kimutatas::BizonylatLista});
}

void TestDbJournalRegister::spreadsheetExport()
{
    fillStandard();
    open();
    // The context takes ownership of both services; the raw pointers stay valid for inspection
    // while the context holds them.
    auto *dialogs = new tb::test::ScriptedFileDialogs;
    ctx().setFileDialogService(std::unique_ptr<tb::FileDialogService>(dialogs));
    auto *desktop = new tb::test::RecordingDesktop;
    ctx().setDesktopService(std::unique_ptr<tb::DesktopService>(desktop));
    const QString fajl = QDir(m_env->folder()).filePath(u"forgalom"_s);
    // The only scripted answer is a name without extension; the export adds .xlsx.
    dialogs->answers << fajl;
    // Answers the open-now question with Yes, so the desktop service is asked to open the file.
    m_env->messages().answerNext(Answer::Yes);
    m_form->ExcelAct();
    QCOMPARE(dialogs->asked.size(), 1);
    QCOMPARE(dialogs->asked.first().title, u"Fájlnév megadása"_s);
    QVERIFY(dialogs->asked.first().pathOrFolder.endsWith(u"Pénztárforgalom.xlsx"_s));
    QVERIFY(QFileInfo::exists(fajl + u".xlsx"_s));
    QCOMPARE(m_env->messages().shown().last().text, u"Szeretné most megnyitni az XLS táblázatot?"_s);
    QCOMPARE(desktop->urls, QList<QUrl>{QUrl::fromLocalFile(fajl + u".xlsx"_s)});
    // The chosen folder is remembered in the registry with a trailing slash.
    QCOMPARE(ctx().registry().read(tb::beallitas::XlsPath), QDir(m_env->folder()).absolutePath() + u'/');

    // Cancelled: nothing asked, nothing written.
    m_env->messages().clear();
    // The scripted answers are used up now, so the file dialog gives no name.
    m_form->ExcelAct();
    QVERIFY(m_env->messages().shown().isEmpty());
}

// With "Kimutatások előtt mindig legyen szűrés" on, the filter comes first and Cancel opens no
// register; with it off the register opens at once.
void TestDbJournalRegister::filterFirstWhenAsked()
{
    QStringList opened;
    // HazipenztarMegnyitasa runs its dialogs modally and blocks, so a timer checks every 20 ms for
    // the active modal dialog and records its object name. The register window is always rejected
    // and ends the run; any other dialog is accepted when accept is true and otherwise rejected,
    // which also ends the run. The timer has no parent and deletes itself with deleteLater.
    const auto closeNextModal = [&](bool accept) {
        auto *timer = new QTimer;
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, [timer, &opened, accept] {
            if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                opened << w->objectName();
                if (w->objectName() == u"HazipenztarnyilvForm"_s) {
                    timer->stop();
                    timer->deleteLater();
                    w->reject();
                } else if (accept) {
                    w->accept();
                } else {
                    timer->stop();
                    timer->deleteLater();
                    w->reject();
                }
            }
        });
        timer->start();
    };
    ctx().registry().write(tb::beallitas::KimutatasElottSzures.szovegkent(), u"1"_s);
    // Rejecting the filter opens no register, so only the filter is recorded.
    closeNextModal(false);
    tb::HazipenztarMegnyitasa(ctx(), nullptr);
    QCOMPARE(opened, QStringList{u"HazipenztarSzuresForm"_s});

    opened.clear();
    // Accepting the filter leads on to the register, which the timer then closes.
    closeNextModal(true);
    tb::HazipenztarMegnyitasa(ctx(), nullptr);
    QCOMPARE(opened.first(), u"HazipenztarSzuresForm"_s);
    QCOMPARE(opened.last(), u"HazipenztarnyilvForm"_s);

    opened.clear();
    // With the option off, the register opens without the filter.
    ctx().registry().write(tb::beallitas::KimutatasElottSzures.szovegkent(), u"0"_s);
    closeNextModal(true);
    tb::HazipenztarMegnyitasa(ctx(), nullptr);
    QCOMPARE(opened, QStringList{u"HazipenztarnyilvForm"_s});
}

// The grid as a bookkeeper meets it: amounts and dates are found as they are typed, voucher
// numbers and the largest amounts are shown whole (unless the user narrowed the column), and
// assistive technology is told of the shown columns only.
void TestDbJournalRegister::gridFindsShowsAndAnnounces()
{
    set(tb::beallitas::AltalanosElotag, u"HP"_s);
    // The 100 000 000 000 amount is there to test that the widest amount still fits its column.
    const QList<qint64> ids =
        tb::test::beszuras(ceg(), {{u'B', 1, d(1, 5), 500, false, u"Alfa Kft."_s},
                                   {u'K', 1, d(2, 1), 1234, false, u"Béta Bt."_s},
                                   {u'B', 2, d(3, 9), 100'000'000'000, false, u"Gamma"_s},
                                   {u'K', 2, d(2, 3), 1100, false, u"Delta"_s}});
    open();
    // Key clicks go to the focus widget, so the window must be active.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    tb::TRacs *racs = m_form->racs();
    auto *m = static_cast<tb::TRacsModell *>(racs->model());
    const auto oszlop = [m](QStringView mezo) {
        return m->mezoOszlopa(mezo);
    };
    // Keys go where the focus is, as they do when a person types.
    const auto gepel = [](const QString &szoveg) {
        for (const QChar c : szoveg)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    };
    // Clicks the centre of a cell, which also makes it current.
    const auto kattint = [racs, m](int sor, int hely) {
        QTest::mouseClick(racs->viewport(), Qt::LeftButton, {},
                          racs->visualRect(m->index(sor, hely)).center());
    };

    // An amount as typed, though the cell shows it grouped with its unit: 1 100 Ft is passed.
    kattint(0, oszlop(u"KIADAS"));
    gepel(u"1234"_s);
    QCOMPARE(racs->aktualisId(), ids[1]);
    // Return ends this search before the next column is tried.
    QTest::keyClick(racs->keresoMezo(), Qt::Key_Return);
    // A date typed with dashes.
    kattint(0, oszlop(u"DATUM"));
    // Matches the 9 March voucher, ids[2].
    gepel(u"2026-03"_s);
    QCOMPARE(racs->aktualisId(), ids[2]);
    QTest::keyClick(racs->keresoMezo(), Qt::Key_Return);

    // The number of the company's format and 100 000 000 000 Ft fit their columns.
    const int gamma = m->idSora(ids[2]);
    const QString nbsp(QChar(0xA0));
    // The company prefix HP from the setting stands between the year and the type letter.
    QCOMPARE(m->cellaSzoveg(gamma, oszlop(u"CALCSORSZAM")), u"2026-HP-B00002"_s);
    QCOMPARE(m->cellaSzoveg(gamma, oszlop(u"BEVETEL")),
             u"100"_s + nbsp + u"000"_s + nbsp + u"000"_s + nbsp + u"000 Ft"_s);
    const QHeaderView *fejlec = racs->horizontalHeader();
    const auto &nezet = static_cast<const QAbstractItemView &>(*racs);
    // Each column is at least as wide as its content needs.
    for (const QStringView mezo : {u"CALCSORSZAM", u"BEVETEL", u"EGYENLEG", u"DATUM"})
        QVERIFY2(fejlec->sectionSize(oszlop(mezo)) >= nezet.sizeHintForColumn(oszlop(mezo)),
                 qPrintable(mezo.toString()));
    // A width the user stored wins.
    ctx().registry().write(tb::beallitas::GridHazipenztarEgySoros, u"DATUM&12|CALCSORSZAM&6|"_s);
    m_form->Frissites(0);
    // The stored 6 characters are turned into pixels and win over the fitted width.
    QCOMPARE(fejlec->sectionSize(oszlop(u"CALCSORSZAM")), racs->karakterbolPixel(6));

    // The eleven shown columns with their titles, in their order; no hidden field.
    QAccessibleInterface *tabla = QAccessible::queryAccessibleInterface(racs);
    QVERIFY(tabla && tabla->tableInterface());
    QAccessibleTableInterface *t = tabla->tableInterface();
    QStringList cimek;
    for (int i = 0; i < t->columnCount(); ++i)
        cimek << t->columnDescription(i);
    QCOMPARE(cimek,
             (QStringList{u"Dátum"_s, u"Sorszám"_s, u"Név"_s, u"Jogcím"_s, u"Bizonylatszám"_s, u"Szöveg"_s,
                          u"Bevétel"_s, u"Kiadás"_s, u"Egyenleg"_s, u"Kerekítés"_s, u"Mell."_s}));
    // Four rows, one per voucher; no opening or closing row is announced.
    QCOMPARE(t->rowCount(), 4);
    // Column 1 of the first row is the voucher number with the company prefix.
    QCOMPARE(t->cellAt(0, 1)->text(QAccessible::Name), u"2026-HP-B00001"_s);
}

QTEST_MAIN(TestDbJournalRegister)
#include "tst_db_journal_register.moc"

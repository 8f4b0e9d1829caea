// The import window on the engine named by TALLERBOX_TEST_ENGINE, driven by keys as a person
// drives it: choosing a workbook, the rows, the columns, the log of what reading found, the
// preview and the writing; files that are not workbooks refused before the columns are mapped;
// the required columns. Screenshots of the four pages.

#include "ablakteszt.h"
#include "adatimportform.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "ceges.h"
#include "datamodule.h"
#include "kepernyokep.h"
#include "scripteddesktop.h"
#include "tablazat.h"
#include "testenv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using Answer = tb::MessageService::Answer;
using tb::test::billentyu;
using tb::test::elem;
using tb::test::gepel;

namespace {

// Folder fixed at build time from TALLERBOX_MUNKAFUZETEK; lap1 joins every file name to it with
// '/', and the same full path is expected back in EditFajlnev and in the saved import settings.
const QString Mappa = QStringLiteral(TALLERBOX_MUNKAFUZETEK);

} // namespace

class TestDbJournalImportWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void wholeImport();
    void refusedBeforeMapping_data();
    void refusedBeforeMapping();
    void requiredColumns();
    void backAndCancel();
    void firstRowsPreview();

private:
    tb::AppContext &ctx() { return m_env->context(); }
    std::unique_ptr<tb::TAdatImportForm>
    megnyit(tb::beallitas::ImportFajta fajta = tb::beallitas::ImportFajta::Kimeno);
    // Chooses the file through the browse button and types the rows.
    void lap1(tb::TAdatImportForm &f, const QString &fajl, const QString &elso, const QString &utolso);
    // Chooses a column in the list by typing its letters.
    void oszlop(tb::TAdatImportForm &f, const QString &lista, const QString &betuk);
    qint64 darab();

    std::unique_ptr<tb::test::TestEnv> m_env;
    tb::test::ScriptedFileDialogs *m_dialogs = nullptr;
    QSqlDatabase m_db;
};

void TestDbJournalImportWindow::initTestCase()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    // The check passes only when the returned value is above zero, so a failed login stops the
    // whole run before any window is opened.
    QVERIFY(tb::test::cegbeBelepve(*m_env, u"Import Kft."_s, u"kv_tallerbox_ImportAblak"_s) > 0);
    m_db = ctx().adatModul().MainConnection();
    auto dialogs = std::make_unique<tb::test::ScriptedFileDialogs>();
    // The raw pointer is taken before ownership moves into the context; it stays usable while the
    // context holds the service, which lasts until m_env is reset in cleanupTestCase.
    m_dialogs = dialogs.get();
    ctx().setFileDialogService(std::move(dialogs));
}

void TestDbJournalImportWindow::init()
{
    // Runs before each test: the emptied journal lets darab count only this test's rows, and the
    // cleared messages let uzenetek compare just this test's texts. The cleared answers and asked
    // lists make asked.size() equal 1 after one browse in wholeImport.
    tb::test::uresNaplo(m_db);
    m_env->messages().clear();
    m_dialogs->answers.clear();
    m_dialogs->asked.clear();
}

void TestDbJournalImportWindow::cleanupTestCase()
{
    // The copied connection handle is dropped first, so no copy of the connection outlives the
    // environment that supplied it.
    m_db = {};
    m_env.reset();
}

std::unique_ptr<tb::TAdatImportForm> TestDbJournalImportWindow::megnyit(tb::beallitas::ImportFajta fajta)
{
    // Each window gets its own reader built from the TALLERBOX_OLVASOPROGRAM path. The window is
    // shown and activated because the keys sent later go to the focused widget. If activation
    // fails, only a warning is printed, and the later focus checks then fail instead.
    auto f = std::make_unique<tb::TAdatImportForm>(
        ctx(), fajta,
        std::make_unique<tb::tablazat::ElkulonitettOlvaso>(QStringLiteral(TALLERBOX_OLVASOPROGRAM)));
    f->show();
    f->activateWindow();
    if (!QTest::qWaitForWindowActive(f.get()))
        qWarning("the window did not become active");
    return f;
}

void TestDbJournalImportWindow::lap1(tb::TAdatImportForm &f, const QString &fajl, const QString &elso,
                                     const QString &utolso)
{
    // The answer is queued before the button is pressed so the scripted dialog returns it. Focus
    // must start on TallozBtn, where Space presses it.
    m_dialogs->answers << Mappa + u'/' + fajl;
    QCOMPARE(tb::test::fokuszNev(), u"TallozBtn"_s);
    billentyu(Qt::Key_Space);
    QCOMPARE(elem<QLineEdit>(&f, u"EditFajlnev"_s)->text(), Mappa + u'/' + fajl);
    tb::test::begepel(&f, u"EditInduloSor"_s, elso);
    tb::test::begepel(&f, u"EditZaroSor"_s, utolso);
}

void TestDbJournalImportWindow::oszlop(tb::TAdatImportForm &f, const QString &lista, const QString &betuk)
{
    // Focus is moved by Tab to the named list and the letters are typed there; the comparison
    // checks that typing selected exactly the entry with those letters.
    QVERIFY(tb::test::tabbalIde(lista));
    gepel(betuk);
    QCOMPARE(elem<QComboBox>(&f, lista)->currentText(), betuk);
}

qint64 TestDbJournalImportWindow::darab()
{
    // A query that yields no rows gives -1, so a broken query is told apart from an empty table,
    // which gives 0.
    const QStringList n = tb::test::oszlop(m_db, u"SELECT COUNT(*) FROM PENZMOZGASOK"_s);
    return n.isEmpty() ? -1 : n.first().toLongLong();
}

void TestDbJournalImportWindow::wholeImport()
{
    auto f = megnyit();
    QCOMPARE(f->windowTitle(), u"Kimenő számlák (bevételek) beemelése"_s);
    QCOMPARE(f->lap(), 1);
    QVERIFY(!elem<QWidget>(f.get(), u"VisszaBtn"_s)->isVisible());
    lap1(*f, u"bevetelek.xlsx"_s, u"2"_s, u"100"_s);
    // Only the browse button opened a file dialog, so exactly one request is recorded.
    QCOMPARE(m_dialogs->asked.size(), 1);
    QCOMPARE(m_dialogs->asked.first().title, u"Fájlnév megadása"_s);
    tb::test::kepernyokep(f.get(), u"TAdatImportForm-1"_s);
    billentyu(Qt::Key_F10);
    QCOMPARE(f->lap(), 2);
    QCOMPARE(tb::test::fokuszNev(), u"ComboDatum"_s);
    // Page 2 opens with focus already on ComboDatum, so the letter is typed without tabbing there
    // first.
    gepel(u"A"_s);
    oszlop(*f, u"ComboPartner"_s, u"B"_s);
    oszlop(*f, u"ComboBizonylatszam"_s, u"C"_s);
    oszlop(*f, u"ComboBrutto"_s, u"D"_s);
    oszlop(*f, u"ComboJogcim"_s, u"E"_s);
    oszlop(*f, u"ComboSzoveg"_s, u"F"_s);
    oszlop(*f, u"ComboMelleklet"_s, u"G"_s);
    QVERIFY(tb::test::akadalymentesNevHibak(f.get()).isEmpty());
    // Every field's name is shown whole, on one line.
    for (const QLabel *l : f->findChildren<QLabel *>())
        if (qobject_cast<QComboBox *>(l->buddy()) && l->isVisible())
            QVERIFY2(l->contentsRect().width() >= l->fontMetrics().horizontalAdvance(l->text()),
                     qPrintable(l->text()));
    tb::test::kepernyokep(f.get(), u"TAdatImportForm-2"_s);
    // Alt+T starts reading. The page changes only after the reading ends, so QTRY_COMPARE polls
    // instead of comparing once.
    QTest::keyClick(f.get(), Qt::Key_T, Qt::AltModifier);

    // Reading found problems: the log stays on page 3.
    QTRY_COMPARE(f->lap(), 3);
    const QString naplo = elem<QPlainTextEdit>(f.get(), u"EllenorNaplo"_s)->toPlainText();
    QVERIFY2(naplo.contains(u"Hibás cella (A5): hiányzó/érvénytelen dátum!"_s), qPrintable(naplo));
    QVERIFY(naplo.contains(u"A táblázat 10. sora 0-ás összeg miatt kihagyva!"_s));
    // The first row read is 2, so the header in row 1 is never checked and no message names cell
    // A1.
    QVERIFY(!naplo.contains(u"(A1)"_s));
    QCOMPARE(elem<QLabel>(f.get(), u"LabelFolyamat"_s)->text(), u"Sorok beolvasása kész (17 db)"_s);
    tb::test::kepernyokep(f.get(), u"TAdatImportForm-3"_s);
    // Going on despite the problems is asked; No stays.
    m_env->messages().answerNext(Answer::No);
    billentyu(Qt::Key_F10);
    QCOMPARE(f->lap(), 3);
    m_env->messages().answerNext(Answer::Yes);
    billentyu(Qt::Key_F10);
    QCOMPARE(f->lap(), 4);
    // Of the 17 rows read, 8 reach the preview, and the same 8 are written below.
    QCOMPARE(elem<QLabel>(f.get(), u"LabelElonezet"_s)->text(), u"8 sor megtekintése:"_s);
    auto *racs = elem<QTableWidget>(f.get(), u"ElonezetRacs"_s);
    QCOMPARE(racs->rowCount(), 8);
    QCOMPARE(racs->item(0, 1)->text(), u"Kovács Kft."_s);
    // The other type's row shows its amount negative, as the spreadsheet had it.
    QCOMPARE(racs->item(1, 3)->text(), u"-1\u00A0500 Ft"_s);
    tb::test::kepernyokep(f.get(), u"TAdatImportForm-4"_s);
    // The keyboard reaches the preview and Tab leaves it again.
    QVERIFY(tb::test::tabbalIde(u"ElonezetRacs"_s));
    billentyu(Qt::Key_Tab);
    QVERIFY(tb::test::fokuszNev() != u"ElonezetRacs"_s);

    // Messages from the page 3 question are dropped, so the comparison below sees only the
    // confirmation question and the closing note. The queued Yes answers that confirmation.
    m_env->messages().clear();
    m_env->messages().answerNext(Answer::Yes);
    billentyu(Qt::Key_F10);
    QCOMPARE(f->result(), int(QDialog::Accepted));
    QCOMPARE(darab(), qint64(8));
    QCOMPARE(
        tb::test::uzenetek(*m_env),
        u"Biztos benne, hogy a táblázatban szereplő adatokat szeretné új tételként beemelni?\n(Figyelem: A "
        u"művelet nem visszavonható!) | Az adatok beemelése befejeződött!"_s);
    // What was chosen is offered next time.
    tb::Beallitasok be = ctx().beallitasok();
    const auto k = tb::beallitas::ImportFajta::Kimeno;
    QCOMPARE(be.read(tb::beallitas::AdatimportOszlopMelleklet(k)), u"G"_s);
    QCOMPARE(be.read(tb::beallitas::AdatimportZaroSor(k).szovegkent()), u"100"_s);
    QCOMPARE(be.read(tb::beallitas::AdatimportFajl(k)), Mappa + u"/bevetelek.xlsx"_s);
    auto ujra = megnyit();
    QCOMPARE(elem<QComboBox>(ujra.get(), u"ComboBrutto"_s)->currentText(), u"D"_s);
}

// Two different faults, a renamed archive and a truncated file, expect the same NemMunkafuzet
// message. The messages for a wrong extension and a missing file are given as literal text.
void TestDbJournalImportWindow::refusedBeforeMapping_data()
{
    QTest::addColumn<QString>("fajl");
    QTest::addColumn<QString>("uzenet");
    QTest::newRow("renamed zip") << u"atnevezett.xlsx"_s
                                 << tb::tablazat::OlvasasHibaUzenet(tb::tablazat::OlvasasHiba::NemMunkafuzet);
    QTest::newRow("empty") << u"ures.xls"_s
                           << tb::tablazat::OlvasasHibaUzenet(tb::tablazat::OlvasasHiba::Ures);
    QTest::newRow("truncated") << u"csonka.xlsx"_s
                               << tb::tablazat::OlvasasHibaUzenet(tb::tablazat::OlvasasHiba::NemMunkafuzet);
    QTest::newRow("other extension")
        << u"jegyzet.txt"_s << u"A megadott fájl nem Excel (XLS, XLSX) vagy OpenDocument (ODS) formátumú!"_s;
    QTest::newRow("missing") << u"nincs.xls"_s << u"A megadott fájl nem található!"_s;
}

// Each refused file leaves the window on page 1 with focus back on the browse button. Since init
// cleared the messages, uzenetek holds only the one refusal.
void TestDbJournalImportWindow::refusedBeforeMapping()
{
    QFETCH(QString, fajl);
    QFETCH(QString, uzenet);
    auto f = megnyit();
    lap1(*f, fajl, u"2"_s, u"10"_s);
    billentyu(Qt::Key_F10);
    QCOMPARE(tb::test::uzenetek(*m_env), uzenet);
    QCOMPARE(f->lap(), 1);
    QCOMPARE(tb::test::fokuszNev(), u"TallozBtn"_s);
}

void TestDbJournalImportWindow::requiredColumns()
{
    // The Bejovo kind changes the title, and the test reads an .xls workbook with rows 0 to 5.
    auto f = megnyit(tb::beallitas::ImportFajta::Bejovo);
    QCOMPARE(f->windowTitle(), u"Bejövő számlák (kiadások) beemelése"_s);
    lap1(*f, u"bevetelek.xls"_s, u"0"_s, u"5"_s);
    // A row number below 1 becomes 1 when the field is left.
    QCOMPARE(elem<QLineEdit>(f.get(), u"EditInduloSor"_s)->text(), u"1"_s);
    billentyu(Qt::Key_F10);
    QCOMPARE(f->lap(), 2);
    // Clear every list that a previous run left chosen.
    for (const QString &l : {u"ComboDatum"_s, u"ComboPartner"_s, u"ComboBizonylatszam"_s, u"ComboBrutto"_s}) {
        QVERIFY(tb::test::tabbalIde(l));
        billentyu(Qt::Key_Home);
    }
    QVERIFY(tb::test::tabbalIde(u"ComboDatum"_s));
    gepel(u"A"_s);
    oszlop(*f, u"ComboPartner"_s, u"B"_s);
    // Datum is A and Partner is B, but Bizonylatszam and Brutto are cleared. F10 is refused, and
    // focus lands on ComboBizonylatszam, the earlier of the two empty lists.
    billentyu(Qt::Key_F10);
    QCOMPARE(tb::test::uzenetek(*m_env), u"Kérem, adja meg az oszlop betűjelét!"_s);
    QCOMPARE(f->lap(), 2);
    QCOMPARE(tb::test::fokuszNev(), u"ComboBizonylatszam"_s);
}

void TestDbJournalImportWindow::backAndCancel()
{
    // VisszaBtn is hidden on page 1, as wholeImport checks, and shows from page 2 on. Alt+V goes
    // back, and Escape then closes the window as Rejected without writing any row.
    auto f = megnyit();
    lap1(*f, u"bevetelek.ods"_s, u"2"_s, u"4"_s);
    billentyu(Qt::Key_F10);
    QCOMPARE(f->lap(), 2);
    QVERIFY(elem<QWidget>(f.get(), u"VisszaBtn"_s)->isVisible());
    QTest::keyClick(f.get(), Qt::Key_V, Qt::AltModifier);
    QTRY_COMPARE(f->lap(), 1);
    billentyu(Qt::Key_Escape);
    QVERIFY(!f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Rejected));
    QCOMPARE(darab(), qint64(0));
}

// While the columns are chosen the sheet's first rows show under their letters; the chosen
// columns are named and shaded; the grid is read only and reached and left by the keyboard.
void TestDbJournalImportWindow::firstRowsPreview()
{
    auto f = megnyit();
    lap1(*f, u"bevetelek.xls"_s, u"2"_s, u"100"_s);
    billentyu(Qt::Key_F10);
    QCOMPARE(f->lap(), 2);
    auto *racs = elem<QTableWidget>(f.get(), u"ElsoSorokRacs"_s);
    // The vertical header counts from 1, so grid row 0 is sheet row 1, where the Partner heading
    // sits, and grid row 1 is the first data row. Amounts show as the sheet holds them, 1232 and
    // 1234.5, not in the "Ft" form of page 4.
    QCOMPARE(racs->columnCount(), 7);
    QCOMPARE(racs->rowCount(), 10);
    QCOMPARE(racs->verticalHeaderItem(0)->text(), u"1"_s);
    QCOMPARE(racs->item(0, 1)->text(), u"Partner"_s);
    QCOMPARE(racs->item(1, 0)->text(), u"2024.03.05."_s);
    QCOMPARE(racs->item(1, 3)->text(), u"1232"_s);
    QCOMPARE(racs->item(3, 3)->text(), u"1234.5"_s);

    // Clear every list that a previous run left chosen: only letters head the columns.
    const QStringList listak{u"ComboDatum"_s,  u"ComboPartner"_s, u"ComboBizonylatszam"_s, u"ComboBrutto"_s,
                             u"ComboJogcim"_s, u"ComboSzoveg"_s,  u"ComboMelleklet"_s};
    for (const QString &l : listak) {
        QVERIFY(tb::test::tabbalIde(l));
        billentyu(Qt::Key_Home);
    }
    // With no list chosen, each of the 7 columns is headed only by OszlopBetu of its index, in
    // normal weight.
    for (int o = 0; o < 7; ++o) {
        QCOMPARE(racs->horizontalHeaderItem(o)->text(), tb::OszlopBetu(o));
        QVERIFY(!racs->horizontalHeaderItem(o)->font().bold());
    }
    QVERIFY(tb::test::tabbalIde(u"ComboDatum"_s));
    // Choosing C for the date names column index 2 "C: Dátum", makes its header bold and shades
    // its cells. Column 1 stays unshaded.
    gepel(u"C"_s);
    QCOMPARE(racs->horizontalHeaderItem(2)->text(), u"C: Dátum"_s);
    QVERIFY(racs->horizontalHeaderItem(2)->font().bold());
    QCOMPARE(racs->item(4, 2)->background().style(), Qt::SolidPattern);
    QCOMPARE(racs->item(4, 1)->background().style(), Qt::NoBrush);
    oszlop(*f, u"ComboBizonylatszam"_s, u"C"_s);
    // A second list on the same column adds its name after a comma in the header.
    QCOMPARE(racs->horizontalHeaderItem(2)->text(), u"C: Dátum, Bizonylatszám"_s);
    QVERIFY(tb::test::tabbalIde(u"ComboDatum"_s));
    // Home then Down moves Datum to the second entry, A. Column C keeps only Bizonylatszám, and A
    // gets Dátum.
    billentyu(Qt::Key_Home);
    billentyu(Qt::Key_Down);
    QCOMPARE(racs->horizontalHeaderItem(0)->text(), u"A: Dátum"_s);
    QCOMPARE(racs->horizontalHeaderItem(2)->text(), u"C: Bizonylatszám"_s);

    QVERIFY(tb::test::tabbalIde(u"ElsoSorokRacs"_s));
    // Down then Right makes cell (1,1) current. F2 and a typed x open no editor, so focus stays on
    // the grid and the text is unchanged.
    billentyu(Qt::Key_Down);
    billentyu(Qt::Key_Right);
    QCOMPARE(racs->currentRow(), 1);
    QCOMPARE(racs->currentColumn(), 1);
    billentyu(Qt::Key_F2);
    gepel(u"x"_s);
    QCOMPARE(tb::test::fokuszNev(), u"ElsoSorokRacs"_s); // no editor took the keys
    QCOMPARE(racs->item(1, 1)->text(), u"Kovács Kft."_s);
    billentyu(Qt::Key_Tab);
    QVERIFY(tb::test::fokuszNev() != u"ElsoSorokRacs"_s);
}

QTEST_MAIN(TestDbJournalImportWindow)
#include "tst_db_journal_importwindow.moc"

// The printed lists on the engine named by TALLERBOX_TEST_ENGINE: the cash report's figures read
// back from its PDF against the journal's own totals, the denomination count in its window, the
// monthly averages against hand-computed values, and the voucher list from the register, each
// reached from the register's actions and saved as PDF from the preview.

#include "ablaknyitok.h"
#include "ablakteszt.h"
#include "appcontext.h"
#include "beallitasok.h"
#include "bizonylatlista.h"
#include "bizonylatlistanyomtform.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "elokeppdf.h"
#include "haviatlag.h"
#include "haviatlagform.h"
#include "hazipenztarnyilvform.h"
#include "hazipenztarszuresform.h"
#include "kepernyokep.h"
#include "pdfoldalak.h"
#include "penztarjelentesform.h"
#include "penztarkonyv.h"
#include "previewform.h"
#include "recordingprinter.h"
#include "registry.h"
#include "scripteddesktop.h"
#include "scriptedmessages.h"
#include "segedfuggvenyek.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using Answer = tb::MessageService::Answer;
using tb::test::elem;
using tb::test::kattint;
using tb::test::PdfSzoveg;
using tb::test::TesztBizonylat;

namespace {

// Builds a QDate from year, month and day, so the data rows stay short.
QDate d(int y, int m, int day)
{
    return {y, m, day};
}

// Amounts in the tests are whole forints; the engine's amounts are Money, so every expected figure
// goes through this conversion.
tb::Money Ft(qint64 f)
{
    return tb::Money::fromForint(f);
}

// The first page of a document as a PNG in the screenshot folder, when one is named.
void ElsoOldalKep(const tb::TordeltJelentes &t, const QString &nev)
{
    // Screenshots are written only when TALLERBOX_SCREENSHOTS names a folder. Page index 0 of the
    // laid-out document is saved there as "<nev>.png".
    const QString mappa = qEnvironmentVariable("TALLERBOX_SCREENSHOTS");
    if (!mappa.isEmpty())
        tb::OldalKep(t, 0, 110).save(QDir(mappa).filePath(nev + u".png"_s));
}

} // namespace

// Qt Test runs each private slot in declaration order, calling init before it and cleanup after
// it. Rows of a _data slot run the matching slot once each. The database, the company login and
// the temporary folder are shared by all slots. Only the output doubles and the register windows
// are renewed per test.
class TestDbReportsLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void cashReportFigures_data();
    void cashReportFigures();
    void denominationCountTyped();
    void automaticFillAndUnmatchedBalance();
    void cashReportsFromTheRegister();
    void cashReportForAnInterval();
    void monthlyAverages_data();
    void monthlyAverages();
    void monthlyAverageYears_data();
    void monthlyAverageYears();
    void monthlyAverageWindow();
    void voucherListFromTheRegister();

private:
    tb::AppContext &ctx() { return m_env->context(); }
    QSqlDatabase ceg() { return ctx().adatModul().MainConnection(); }
    // Writes one company setting through the test environment, on the company connection.
    void set(const tb::beallitas::Kulcs &key, const QString &value)
    {
        tb::test::beallitas(*m_env, ceg(), key, value);
    }
    // Overwrites SZOVEG1 and BIZONYLATSZAM1 of one journal row. This lets the voucher list show a
    // text and a voucher number that the fixture rows do not set.
    void szovegek(qint64 id, const QString &szoveg, const QString &szam)
    {
        QSqlDatabase db = ceg();
        tb::execBound(db, u"UPDATE PENZMOZGASOK SET SZOVEG1 = ?, BIZONYLATSZAM1 = ? WHERE ID = ?"_s,
                      {szoveg, szam, id});
    }
    void openRegister();
    QString pdfMentesElokepbol(const QString &nev);

    // Created in initTestCase and destroyed in cleanupTestCase, so every test uses one environment
    // and one logged-in company.
    std::unique_ptr<tb::test::TestEnv> m_env;
    // Not owned here. init re-reads this pointer each test from kimenetiDuplakTelepitese, so
    // recorded jobs start empty in every test.
    tb::test::RecordingPrinters *m_printers = nullptr;
    tb::test::ScriptedFileDialogs *m_dialogs = nullptr;
    // Every PDF written by the tests goes inside this folder, which is removed with the test
    // object.
    QTemporaryDir m_dir;
    // m_register is built with a reference to this filter form, so the filter must outlive the
    // register; cleanup resets them in that order.
    std::unique_ptr<tb::THazipenztarSzuresForm> m_szures;
    std::unique_ptr<tb::THazipenztarnyilvForm> m_register;
};

void TestDbReportsLists::initTestCase()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    // Logs into the company "Minta Bt." on its own database; a positive id means the login
    // succeeded.
    QVERIFY(tb::test::cegbeBelepve(*m_env, u"Minta Bt."_s, u"kv_tallerbox_Listak"_s) > 0);
}

void TestDbReportsLists::init()
{
    // Empties the journal before each test. The fixture rows inserted by a test are then its only
    // movements, so the balances, years and totals it checks depend only on those rows.
    tb::test::uresNaplo(ceg());
    m_env->messages().clear();
    // Reinstalls the printer and file-dialog doubles. The fresh pointers replace those of the
    // previous test.
    const tb::test::KimenetiDuplak duplak = tb::test::kimenetiDuplakTelepitese(ctx());
    m_printers = duplak.nyomtatok;
    m_dialogs = duplak.fajlok;
    namespace b = tb::beallitas;
    // Resets the opening balance and daily-close settings to their defaults. The two list header
    // lines are then set, and they are printed on each list.
    tb::test::alapertekre(*m_env, ceg(), {b::NyitoEgyenleg, b::MaxNapiZaro});
    set(b::ListaSor1, u"Minta Bt."_s);
    set(b::ListaSor2, u"1111 Budapest, Fő utca 1."_s);
    // Resets the report options kept in the registry. Options saved by one test, such as the grid
    // option stored as "1" in denominationCountTyped, would otherwise change the next test's
    // output.
    tb::test::alapertekre(ctx().registry(),
                          {b::PenztarjelentesBizonylatszammal, b::PenztarjelentesCimletezesNelkul,
                           b::PenztarjelentesRacsozas, b::PenztarjelentesSatirozas,
                           b::PenztarjelentesAutomatikusCimletezes, b::BizonylatlistaTipus,
                           b::BizonylatlistaDatum, b::BizonylatlistaRacsozas, b::BizonylatlistaSatirozas,
                           b::HaviatlagDatum, b::HaviatlagRacsozas, b::HaviatlagSatirozas});
    // Fixes the clock at 14 March 2026, 10:00. This makes 2026 the current year for the register
    // filter and for the year lists. It also fixes the timestamp "2026.03.14. 10:00" that
    // monthlyAverageWindow expects in print.
    m_env->clock().set(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
}

void TestDbReportsLists::cleanup()
{
    // The register is destroyed before the filter form it references.
    m_register.reset();
    m_szures.reset();
}

void TestDbReportsLists::cleanupTestCase()
{
    m_env.reset();
}

void TestDbReportsLists::openRegister()
{
    m_szures = std::make_unique<tb::THazipenztarSzuresForm>(ctx());
    m_szures->Init();
    // Clears any saved filter before the start-up state is applied, so each test sees the same
    // register contents.
    m_szures->SzuresTorlese();
    m_szures->InduloElsoalaphelyzet(); // this year: 2026
    m_register = std::make_unique<tb::THazipenztarnyilvForm>(ctx(), *m_szures);
    // Hooks the report openers into the register; KimutatasAct opens the list windows through
    // them.
    m_register->setKimutatasNyito(tb::HazipenztarNyitokKeszitese(ctx()).kimutatas);
    m_register->show();
    // Waits until the register is shown, because the key presses and focus checks that follow need
    // a visible window.
    QVERIFY(QTest::qWaitForWindowExposed(m_register.get()));
}

// In the preview that opens next: "&PDF készítés" into `nev` in the test's folder, declining to
// open it; the file's path.
QString TestDbReportsLists::pdfMentesElokepbol(const QString &nev)
{
    return tb::test::pdfMentesElokepbol(*m_env, *m_dialogs, m_dir.filePath(nev));
}

// Each fixture journal's report, written to PDF and read back: the opening, turnover, closing and
// counts on the page are the journal's own, computed by the engine.
void TestDbReportsLists::cashReportFigures_data()
{
    QTest::addColumn<QList<TesztBizonylat>>("naplo");
    QTest::addColumn<QDate>("tol");
    QTest::addColumn<QDate>("ig");
    // Each listed text must occur somewhere in the PDF text; an empty list checks nothing beyond
    // the summary.
    QTest::addColumn<QStringList>("sorok"); // texts the listed rows must show
    QTest::addColumn<int>("oldalak");       // at least

    // Dated in February, before every March period below. It therefore only feeds the opening
    // balance: in "an empty period" the opening and the closing are both 10 000 and no row is
    // listed.
    const TesztBizonylat korabbi{u'B', 1, d(2026, 2, 10), 10000, false, u"Nyitó befizetés"_s};
    QTest::newRow("an empty period") << QList<TesztBizonylat>{korabbi} << d(2026, 3, 1) << d(2026, 3, 31)
                                     << QStringList{} << 1;
    QTest::newRow("one voucher")
        << QList<TesztBizonylat>{korabbi, {u'K', 1, d(2026, 3, 9), 2500, false, u"Szabó Péter"_s}}
        << d(2026, 3, 1) << d(2026, 3, 31) << QStringList{u"Szabó Péter"_s, u"2026-K00001"_s} << 1;
    // Voided voucher. Its row is printed with "RONTOTT TÉTEL", but the SUM query in the test skips
    // rows with RONTOTT set, so its 7 000 stays out of the expected turnover.
    TesztBizonylat rontott{u'B', 2, d(2026, 3, 10), 7000, true, u"Hibás Bt."_s};
    QTest::newRow("a voided voucher")
        << QList<TesztBizonylat>{korabbi, rontott} << d(2026, 3, 1) << d(2026, 3, 31)
        << QStringList{u"Hibás Bt."_s, u"RONTOTT TÉTEL"_s} << 1;
    // Voucher numbers restart each year: the December income is 2025-B00001 and the January
    // expense is 2026-K00001, both inside one period.
    QTest::newRow("across the year end")
        << QList<TesztBizonylat>{{u'B', 1, d(2025, 12, 30), 4000, false, u"Decemberi Kft."_s},
                                 {u'K', 1, d(2026, 1, 2), 1500, false, u"Januári Bt."_s}}
        << d(2025, 12, 1) << d(2026, 1, 31)
        << QStringList{u"Decemberi Kft."_s, u"Januári Bt."_s, u"2025-B00001"_s} << 1;
    // With no earlier income, the opening is 0 and the single expense gives a closing balance of
    // −3 000.
    QTest::newRow("a negative balance")
        << QList<TesztBizonylat>{{u'K', 1, d(2026, 3, 2), 3000, false, u"Túlköltés Kft."_s}} << d(2026, 3, 1)
        << d(2026, 3, 31) << QStringList{u"Túlköltés Kft."_s} << 1;
    QList<TesztBizonylat> sok;
    const QString hosszu = u"Kovács és Társa Építőipari, Kereskedelmi és Szolgáltató Korlátolt Felelősségű "
                           u"Társaság"_s;
    // 45 incomes, two per day: i / 2 gives days 1 to 23 (for i = 44, 1 + 22 = 23), with amounts 1
    // 000 to 1 044. The long names wrap onto several lines, which pushes the rows onto at least
    // three pages.
    for (int i = 0; i < 45; ++i)
        sok.append({u'B', i + 1, d(2026, 3, 1 + i / 2), 1000 + i, false, hosszu + u' ' + QString::number(i)});
    QTest::newRow("long wrapped names push rows to the next page")
        << sok << d(2026, 3, 1) << d(2026, 3, 31) << QStringList{u"2026-B00001"_s, u"2026-B00045"_s} << 3;
}

void TestDbReportsLists::cashReportFigures()
{
    QFETCH(QList<TesztBizonylat>, naplo);
    QFETCH(QDate, tol);
    QFETCH(QDate, ig);
    QFETCH(QStringList, sorok);
    QFETCH(int, oldalak);
    tb::test::beszuras(ceg(), naplo);

    // The report data for the period is loaded straight from the journal, without any window.
    const tb::PenztarjelentesAdat adat = tb::PenztarjelentesAdatBetoltes(ctx(), tol, ig, false);
    tb::ListaStilus stilus = tb::ListaStilusBetoltes(ctx());
    const tb::Nyomtatvany ny = tb::PenztarjelentesNyomtatvany(ctx(), adat, {}, {true, true}, stilus);
    const tb::TordeltJelentes t = ny.Generalas();
    const QString fajl = m_dir.filePath(u"jelentes.pdf"_s);
    // Writes the PDF and reads it back as text. lapok receives the page count that the footer
    // check uses.
    QVERIFY(tb::PdfIras(t, fajl));
    int lapok = 0;
    const QString szoveg = PdfSzoveg(fajl, &lapok);
    QVERIFY2(lapok >= oldalak, qPrintable(QString::number(lapok)));

    // The journal's own figures.
    QSqlDatabase db = ceg();
    // These figures come from Penztarkonyv, independently of the report data. Example for "one
    // voucher": opening before 1 March is 10 000, closing on 31 March is 7 500.
    const tb::Penztarkonyv konyv(ctx().adatModul().engine(), db);
    const tb::Money nyito = konyv.EgyenlegDatumElott(tol);
    const tb::Money zaro = konyv.EgyenlegDatumig(ig);
    // Counts and sums the movements of one type in the period, skipping voided rows. When no row
    // matches, SUM gives NULL; its empty text converts to 0, so the total is 0 forints.
    const auto osszeg = [&](const QString &tipus, const QString &oszlop) {
        QSqlQuery q =
            tb::execBound(db,
                          u"SELECT COUNT(ID), SUM("_s + oszlop +
                              u") FROM PENZMOZGASOK WHERE RONTOTT IS NULL AND TIPUS = ? AND DATUM >= ? "
                              u"AND DATUM <= ?"_s,
                          {tipus, tol, ig});
        q.next();
        return std::pair{q.value(0).toInt(), tb::Money::fromRaw(q.value(1).toString().toLongLong())};
    };
    const auto [bevDb, bev] = osszeg(u"B"_s, u"BEVETEL"_s);
    const auto [kiaDb, kia] = osszeg(u"K"_s, u"KIADAS"_s);
    const auto ft = [](tb::Money m) {
        return tb::ListaOsszeg(m);
    };
    // The expected summary, in order: the income, expense and total counts, then the opening, the
    // period's income, expense and their difference, and the closing. For "one voucher" this is 0,
    // 1, 1 db and 10 000, 0, 2 500, −2 500, 7 500.
    const QString vart = u"Bevételi pénztárbizonylat: %1 db Kiadási pénztárbizonylat: %2 db Összesen: %3 db "
                         u"Nyitó egyenleg: %4 "
                         u"Időszaki forgalom: %5 %6 %7 Záró egyenleg: %8"_s.arg(bevDb)
                             .arg(kiaDb)
                             .arg(bevDb + kiaDb)
                             .arg(ft(nyito), ft(bev), ft(kia), ft(bev - kia), ft(zaro));
    // Both sides are compared after simplified(), so runs of whitespace in the extracted text do
    // not matter.
    QVERIFY2(szoveg.contains(vart.simplified()), qPrintable(vart + u"\nin: "_s + szoveg));
    for (const QString &s : sorok)
        QVERIFY2(szoveg.contains(s), qPrintable(s));
    // The report's identifier for the period, computed by the same function the report uses.
    QVERIFY(szoveg.contains(tb::PenztarjelentesAzonosito(tol, ig)));
    // The footer of the first page must carry the page count that was read back, e.g. "1/3 oldal"
    // for the long-name row.
    QVERIFY(szoveg.contains(u"1/%1 oldal"_s.arg(lapok)));
    QVERIFY(!szoveg.contains(u"címletenként"_s));
    QVERIFY(szoveg.contains(u"Pénztáros"_s) && szoveg.contains(u"Ellenőr"_s));
}

// Counting by typing into the grid: digits only, Enter saves and moves on; the footer turns
// green when the count matches; "&Rendben" refuses a count that does not match.
void TestDbReportsLists::denominationCountTyped()
{
    // One income of 25 500, so the closing balance that the count must reach on 9 March is 25 500.
    tb::test::beszuras(ceg(), {{u'B', 1, d(2026, 3, 9), 25500, false, u"Alfa Kft."_s}});
    tb::TPenztarjelentesForm f(ctx(),
                               tb::PenztarjelentesAdatBetoltes(ctx(), d(2026, 3, 9), d(2026, 3, 9), false));
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // The window is made active so that the typed keys reach the grid, which must already hold the
    // focus.
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(f.windowTitle(), u"Napi pénztárjelentés nyomtatása"_s);
    QCOMPARE(elem<QLabel>(&f, u"ZaroEgyenlegLabel"_s)->text(),
             u"Záró egyenleg (2026.03.09.): "_s + tb::ListaOsszeg(Ft(25500)) + u" Ft"_s);
    auto *racs = elem<QTableWidget>(&f, u"wwDBGrid1"_s);
    auto *osszeg = elem<QLabel>(&f, u"OsszegLabel"_s);
    QCOMPARE(tb::test::fokuszNev(), u"wwDBGrid1"_s);
    // Before any count, the footer is not marked as matching.
    QCOMPARE(osszeg->property("egyezik").toBool(), false);

    // 20 000 × 1 (Enter moves to 10 000), 10 000 skipped with Enter, 5 000 × 1, then a letter
    // that is ignored, 500 × 1.
    tb::test::gepel(u"1"_s);
    tb::test::billentyu(Qt::Key_Return);
    // QTRY_ waits, because the move to the next row is not checked until it has happened.
    QTRY_COMPARE(racs->currentRow(), 1);
    tb::test::billentyu(Qt::Key_Return);
    tb::test::gepel(u"1"_s);
    tb::test::billentyu(Qt::Key_Return);
    QTRY_COMPARE(racs->currentRow(), 3);
    tb::test::gepel(u"x"_s);
    tb::test::billentyu(Qt::Key_Return);
    QTRY_COMPARE(racs->currentRow(), 4);
    // The letter typed into row 3 was ignored, so that row's count stays 0.
    QCOMPARE(f.cimletek().at(3).darab, 0);

    m_env->messages().clear();
    // The count so far is 20 000 + 5 000 = 25 000, not 25 500. Rendben refuses with the mismatch
    // message and keeps the window open.
    kattint(&f, u"OKBtn"_s);
    QCOMPARE(m_env->messages().texts(), QStringList{tb::CimletezesElteresUzenet});
    // Row 0 shows the count as "1 db" and its value, 20 000 Ft, in column 2.
    QCOMPARE(racs->item(0, 0)->text(), u"1 db"_s);
    QCOMPARE(racs->item(0, 2)->text(), tb::ListaOsszeg(Ft(20000)) + u" Ft"_s);

    racs->setFocus();
    // Row 5 is the 500 denomination. One more piece gives 20 000 + 5 000 + 500 = 25 500, so the
    // footer turns to matching.
    racs->setCurrentCell(5, 0); // 500
    tb::test::gepel(u"1"_s);
    tb::test::billentyu(Qt::Key_Return);
    QTRY_COMPARE(osszeg->text(), tb::ListaOsszeg(Ft(25500)) + u" Ft"_s);
    QCOMPARE(osszeg->property("egyezik").toBool(), true);
    tb::test::kepernyokep(&f, u"TPenztarjelentesForm"_s);

    // Matching now: the options are saved and the report is previewed.
    m_env->messages().clear();
    // Ticks the grid option; after Rendben the registry holds it as "1".
    elem<QCheckBox>(&f, u"CBRacsozas"_s)->click();
    // Must come before the click, because the preview opens during Rendben and is answered as soon
    // as it appears.
    const QString fajl = pdfMentesElokepbol(u"napi.pdf"_s);
    kattint(&f, u"OKBtn"_s);
    // The report window stays open after the preview is saved.
    QVERIFY(f.isVisible());
    QCOMPARE(ctx().registry().read(tb::beallitas::PenztarjelentesRacsozas.szovegkent()), u"1"_s);
    const QString szoveg = PdfSzoveg(fajl);
    for (const QString &v : {u"Napi pénztárjelentés"_s, u"( 2026.03.09. )"_s, u"2026-3-9-N1"_s,
                             u"Záró egyenleg címletenként"_s, u"Napi forgalom:"_s, u"Alfa Kft."_s})
        QVERIFY2(szoveg.contains(v.simplified()), qPrintable(v + u" in: "_s + szoveg));

    // A count of eight digits becomes 0.
    QVERIFY(tb::test::aktival(&f));
    racs->setFocus();
    racs->setCurrentCell(1, 0);
    // Eight digits are typed into the 10 000 row; the count stored for it is 0, both in the grid
    // and in cimletek().
    tb::test::gepel(u"12345678"_s);
    tb::test::billentyu(Qt::Key_Return);
    QTRY_COMPARE(racs->item(1, 0)->text(), u"0 db"_s);
    QCOMPARE(f.cimletek().at(1).darab, 0);
}

// The automatic fill matches a balance the denominations reach; 12 343 stays unmatched and is
// printed only without denominations.
void TestDbReportsLists::automaticFillAndUnmatchedBalance()
{
    const QList<qint64> ids =
        tb::test::beszuras(ceg(), {{u'B', 1, d(2026, 3, 9), 38885, false, u"Alfa Kft."_s}});
    {
        // Opened with the last argument true, which gives the periodic title checked below.
        tb::TPenztarjelentesForm f(
            ctx(), tb::PenztarjelentesAdatBetoltes(ctx(), d(2026, 3, 9), d(2026, 3, 9), true));
        // The counter makes the fill repeatable. The source returns 0, 37, 74, 11, 48… ((n × 37) %
        // 100), so every run fills the same way.
        f.setVeletlen([n = 0]() mutable { return (n++ * 37) % 100; });
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), u"Időszaki pénztárjelentés nyomtatása"_s);
        // Ticking the option runs the fill, which reaches the balance exactly: the denominations
        // sum to 38 885.
        elem<QCheckBox>(&f, u"CBAutomatikusFeltoltes"_s)->click();
        QCOMPARE(tb::CimletOsszeg(f.cimletek()), Ft(38885));
        QCOMPARE(elem<QLabel>(&f, u"OsszegLabel"_s)->property("egyezik").toBool(), true);
        // Once the preview appears, "Nyomtatás" is clicked in it. RendbenAct then returns after
        // one printer job.
        tb::test::amikorMegnyilik<tb::TPreviewForm>(
            [](tb::TPreviewForm *p) { kattint(p, u"NyomtatasBtn"_s); });
        QVERIFY(f.RendbenAct());
        QCOMPARE(m_printers->jobs.size(), 1);
        QCOMPARE(m_printers->jobs.first().job.documentName,
                 u"Időszaki pénztárjelentés ( 2026.03.09. - 2026.03.09. )"_s);
        // The automatic fill is stored as on, so the next window fills in by itself.
        QCOMPARE(ctx().registry().read(tb::beallitas::PenztarjelentesAutomatikusCimletezes.szovegkent()),
                 u"1"_s);
    }
    // Saved as on: the next window fills in on showing, and focuses "&Rendben".
    QSqlDatabase db = ceg();
    // Changes the only movement to 12 343, in both the income column and OSSZEG1.
    tb::execBound(db, u"UPDATE PENZMOZGASOK SET BEVETEL = ?, OSSZEG1 = ? WHERE ID = ?"_s,
                  {Ft(12343).raw(), Ft(12343).raw(), ids[0]});
    tb::TPenztarjelentesForm f(ctx(),
                               tb::PenztarjelentesAdatBetoltes(ctx(), d(2026, 3, 9), d(2026, 3, 9), false));
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // The saved option fills the new window on showing. It reaches only 12 340, 3 short of the
    // balance, so the footer stays unmatched.
    QCOMPARE(tb::CimletOsszeg(f.cimletek()), Ft(12340));
    QCOMPARE(elem<QLabel>(&f, u"OsszegLabel"_s)->property("egyezik").toBool(), false);
    m_env->messages().clear();
    // With the count unmatched, Rendben is refused with the mismatch message.
    QVERIFY(!f.RendbenAct());
    QCOMPARE(m_env->messages().texts(), QStringList{tb::CimletezesElteresUzenet});
    // Printing without denominations lifts the match requirement, so Rendben now succeeds through
    // the preview.
    elem<QCheckBox>(&f, u"CBCimletezesNelkul"_s)->click();
    tb::test::amikorMegnyilik<tb::TPreviewForm>([](tb::TPreviewForm *p) { kattint(p, u"NyomtatasBtn"_s); });
    QVERIFY(f.RendbenAct());
}

// Shift+F9 and Ctrl+Shift+F9 on the register open the window for the register's period.
void TestDbReportsLists::cashReportsFromTheRegister()
{
    tb::test::beszuras(ceg(), {{u'B', 1, d(2026, 3, 9), 5000, false, u"Alfa Kft."_s},
                               {u'K', 1, d(2026, 3, 14), 1200, false, u"Béta Bt."_s}});
    // The register opens filtered to the current year 2026, so its period ends on 31 December; the
    // window's closing label names 2026.12.31.
    openRegister();
    QApplication::setActiveWindow(m_register.get());
    QVERIFY(QTest::qWaitForWindowActive(m_register.get()));
    bool megnyilt = false;
    tb::test::amikorMegnyilik<tb::TPenztarjelentesForm>(
        [](tb::TPenztarjelentesForm *f) {
            QCOMPARE(f->windowTitle(), u"Időszaki pénztárjelentés nyomtatása"_s);
            QVERIFY(elem<QLabel>(f, u"ZaroEgyenlegLabel"_s)
                        ->text()
                        .startsWith(u"Záró egyenleg (2026.12.31.): "_s));
        },
        &megnyilt);
    tb::test::billentyu(Qt::Key_F9, Qt::ShiftModifier);
    // megnyilt is set by the helper only when the window actually opened and the callback ran.
    QVERIFY(megnyilt);

    // The daily report first asks for a one-day filter; the filter window is cancelled here.
    QVERIFY(tb::test::aktival(m_register.get()));
    // The same flag is reused for the second window.
    megnyilt = false;
    tb::test::amikorMegnyilik<tb::THazipenztarSzuresForm>([](tb::THazipenztarSzuresForm *) {}, &megnyilt);
    tb::test::billentyu(Qt::Key_F9, Qt::ShiftModifier | Qt::ControlModifier);
    QVERIFY(megnyilt);
    // The message that asks for a one-day filter must be the last one shown.
    QCOMPARE(m_env->messages().texts().last(), tb::NapiJelentesSzuresUzenet);
}

// The opener other windows use: the report of any interval, read from the journal.
void TestDbReportsLists::cashReportForAnInterval()
{
    // The 27 February income falls before the interval and forms the opening 8 000. The 2 March
    // expense brings the closing on 10 March to 5 000. The 20 March income lies after the interval
    // and is left out.
    tb::test::beszuras(ceg(), {{u'B', 1, d(2026, 2, 27), 8000, false, u"Alfa Kft."_s},
                               {u'K', 1, d(2026, 3, 2), 3000, false, u"Béta Bt."_s},
                               {u'B', 2, d(2026, 3, 20), 1000, false, u"Gamma Kft."_s}});
    bool megnyilt = false;
    tb::test::amikorMegnyilik<tb::TPenztarjelentesForm>(
        [](tb::TPenztarjelentesForm *f) {
            QCOMPARE(f->windowTitle(), u"Időszaki pénztárjelentés nyomtatása"_s);
            QCOMPARE(elem<QLabel>(f, u"ZaroEgyenlegLabel"_s)->text(),
                     u"Záró egyenleg (2026.03.10.): "_s + tb::ListaOsszeg(Ft(5000)) + u" Ft"_s);
        },
        &megnyilt);
    // Opened without a parent window.
    tb::PenztarjelentesMegnyitasa(ctx(), d(2026, 3, 1), d(2026, 3, 10), false, nullptr);
    QVERIFY(megnyilt);
}

void TestDbReportsLists::monthlyAverages_data()
{
    QTest::addColumn<QList<TesztBizonylat>>("naplo");
    QTest::addColumn<int>("ev");
    QTest::addColumn<QList<qint64>>("vart"); // forints, January to December

    // Pads the given first months with one repeated value up to twelve months, January to
    // December.
    const auto tizenketto = [](std::initializer_list<qint64> elso, qint64 tobbi) {
        QList<qint64> l(elso);
        while (l.size() < 12)
            l << tobbi;
        return l;
    };
    // The expected values are the monthly averages of the daily closing balances. An income on 1
    // March makes every day from March on 31 000; January and February stay 0.
    QTest::newRow("income on 1 March")
        << QList<TesztBizonylat>{{u'B', 1, d(2024, 3, 1), 31000}} << 2024 << tizenketto({0, 0}, 31000);
    // 15 days at 0 and 16 days at 31 000: 31 000 × 16 / 31 = 16 000 for March.
    QTest::newRow("income on 16 March: 16 of 31 days")
        << QList<TesztBizonylat>{{u'B', 1, d(2024, 3, 16), 31000}} << 2024
        << tizenketto({0, 0, 16000}, 31000);
    // 2024 is a leap year, so February has 29 days; days 15 to 29 are 15 days, and 29 000 × 15 /
    // 29 = 15 000.
    QTest::newRow("leap February averages over 29 days")
        << QList<TesztBizonylat>{{u'B', 1, d(2024, 2, 15), 29000}} << 2024 << tizenketto({0, 15000}, 29000);
    // 2023 has a 28-day February; days 15 to 28 are 14 days, and 28 000 × 14 / 28 = 14 000.
    QTest::newRow("plain February over 28 days")
        << QList<TesztBizonylat>{{u'B', 1, d(2023, 2, 15), 28000}} << 2023 << tizenketto({0, 14000}, 28000);
    // 3 100 is held all year. The 31 000 income counts only on 31 December: 3 100 + 31 000 / 31 =
    // 4 100.
    QTest::newRow("1 January and 31 December")
        << QList<TesztBizonylat>{{u'B', 1, d(2024, 1, 1), 3100}, {u'B', 2, d(2024, 12, 31), 31000}} << 2024
        << QList<qint64>{3100, 3100, 3100, 3100, 3100, 3100, 3100, 3100, 3100, 3100, 3100, 4100};
    TesztBizonylat rontott{u'B', 2, d(2024, 3, 1), 99000};
    rontott.rontott = true;
    // The 2023 income carries 5 000 into 2024 as the opening balance. The voided 99 000 adds
    // nothing, and the 1 April expense of 3 000 leaves 2 000 from April on.
    QTest::newRow("voided movements change nothing, earlier years open the year")
        << QList<TesztBizonylat>{{u'B', 1, d(2023, 6, 1), 5000}, rontott, {u'K', 1, d(2024, 4, 1), 3000}}
        << 2024 << tizenketto({5000, 5000, 5000}, 2000);
    // The clock stands at 14 March 2026: the later days carry today's balance.
    QTest::newRow("the current year")
        << QList<TesztBizonylat>{{u'B', 1, d(2026, 1, 1), 6200}, {u'K', 1, d(2026, 3, 14), 3100}} << 2026
        << QList<qint64>{6200, 6200, 6200 - 3100 * 18 / 31, 3100, 3100, 3100, 3100, 3100, 3100, 3100,
                         3100, 3100};
}

void TestDbReportsLists::monthlyAverages()
{
    QFETCH(QList<TesztBizonylat>, naplo);
    QFETCH(int, ev);
    QFETCH(QList<qint64>, vart);
    tb::test::beszuras(ceg(), naplo);
    const tb::Penztarkonyv konyv(ctx().adatModul().engine(), ceg());
    const std::optional<std::array<tb::Money, 12>> atlagok = tb::HaviAtlagok(konyv, ev);
    QVERIFY(atlagok);
    QList<qint64> kapott;
    for (const tb::Money m : *atlagok)
        kapott << tb::Kerekites(m, 0).wholePart();
    QCOMPARE(kapott, vart);
    // The year after each row's year has no movement, and HaviAtlagok then gives no value.
    QVERIFY(!tb::HaviAtlagok(konyv, ev + 1));
}

void TestDbReportsLists::monthlyAverageYears_data()
{
    QTest::addColumn<QList<TesztBizonylat>>("naplo");
    // A statement run on the journal afterwards, if any, with 1 January 2023 bound.
    QTest::addColumn<QString>("utana");
    QTest::addColumn<QList<int>>("vart");

    // With no movements the list holds only the year passed in as the current one.
    QTest::newRow("empty journal: the current year")
        << QList<TesztBizonylat>{} << QString() << QList<int>{2026};
    // Inserted out of order; the years come back distinct and ascending, with the missing years
    // skipped.
    QTest::newRow("years with gaps, in order") << QList<TesztBizonylat>{{u'K', 1, d(2024, 12, 31), 100},
                                                                        {u'B', 1, d(2019, 1, 1), 500},
                                                                        {u'B', 1, d(2021, 6, 30), 700}}
                                               << QString() << QList<int>{2019, 2021, 2024};
    // 2022 holds only a voided voucher, so it is not offered.
    QTest::newRow("a year of voided vouchers only")
        << QList<TesztBizonylat>{tb::test::rontva({u'B', 1, d(2022, 5, 1), 900}),
                                 {u'B', 1, d(2023, 2, 1), 900}}
        << QString() << QList<int>{2023};
    // The kept turnover keeps a row (of zero) for a year that had valid vouchers.
    QTest::newRow("a year's vouchers voided afterwards")
        << QList<TesztBizonylat>{{u'B', 1, d(2022, 5, 1), 900}, {u'B', 1, d(2023, 2, 1), 900}}
        << u"UPDATE PENZMOZGASOK SET RONTOTT = 'T' WHERE DATUM < ?"_s << QList<int>{2023};
    QTest::newRow("a year's vouchers deleted afterwards")
        << QList<TesztBizonylat>{{u'B', 1, d(2022, 5, 1), 900}, {u'B', 1, d(2023, 2, 1), 900}}
        << u"DELETE FROM PENZMOZGASOK WHERE DATUM >= ?"_s << QList<int>{2022};
    // The turnover nets to zero, yet the year had valid vouchers and stays in the list.
    QTest::newRow("a year whose turnover sums to zero")
        << QList<TesztBizonylat>{{u'B', 1, d(2020, 3, 1), 400}, {u'K', 1, d(2020, 3, 2), 400}} << QString()
        << QList<int>{2020};
}

// The years offered by the monthly averages: those with a valid voucher, the same as the scan
// of every voucher gives.
void TestDbReportsLists::monthlyAverageYears()
{
    QFETCH(QList<TesztBizonylat>, naplo);
    QFETCH(QString, utana);
    QFETCH(QList<int>, vart);
    tb::test::beszuras(ceg(), naplo);
    QSqlDatabase db = ceg();
    // Every statement in the data takes 1 January 2023 as its only bound value.
    if (!utana.isEmpty())
        tb::execBound(db, utana, {d(2023, 1, 1)});
    const tb::Penztarkonyv konyv(ctx().adatModul().engine(), db);
    // 2026 is passed as the current year, which is returned when there is no valid voucher.
    const QList<int> evek = tb::TargyEvek(konyv, 2026);
    QCOMPARE(evek, vart);

    QList<int> atnezve;
    // An independent scan of the distinct years of non-voided rows, using the engine's own year
    // expression for DATUM.
    QSqlQuery q = tb::execBound(db, u"SELECT DISTINCT "_s + ctx().adatModul().engine().yearOf(u"DATUM"_s) +
                                        u" AS EV FROM PENZMOZGASOK WHERE RONTOTT IS NULL ORDER BY EV"_s);
    while (q.next())
        atnezve << q.value(0).toInt();
    // Skipped when the journal has no valid row, because the year list is then the current year
    // alone.
    if (!atnezve.isEmpty())
        QCOMPARE(evek, atnezve);
}

// The year list, the refusal for a year without data, and the report from "&Rendben".
void TestDbReportsLists::monthlyAverageWindow()
{
    {
        tb::THaviAtlagForm f(ctx());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // No movement yet: the current year only.
        auto *evek = elem<QComboBox>(&f, u"TargyevCombo"_s);
        // With an empty journal the combo offers only the current year, and Rendben reports that
        // there is no data.
        QCOMPARE(evek->count(), 1);
        QCOMPARE(evek->currentText(), u"2026"_s);
        kattint(&f, u"OKBtn"_s);
        QCOMPARE(m_env->messages().texts(), QStringList{tb::HaviAtlagNincsAdat});
    }
    TesztBizonylat rontott{u'B', 1, d(2023, 5, 1), 1000};
    rontott.rontott = true;
    // The voided 2023 voucher is not counted, so the offered years are 2024 and 2025, with the
    // later one preselected.
    tb::test::beszuras(ceg(), {rontott, {u'B', 1, d(2024, 3, 16), 31000}, {u'K', 1, d(2025, 2, 1), 1000}});
    openRegister();
    bool megnyilt = false;
    QString fajl;
    tb::test::amikorMegnyilik<tb::THaviAtlagForm>(
        [&](tb::THaviAtlagForm *f) {
            QVERIFY(tb::test::aktival(f));
            auto *evek = elem<QComboBox>(f, u"TargyevCombo"_s);
            QCOMPARE(evek->count(), 2);
            QCOMPARE(evek->currentText(), u"2025"_s);
            QCOMPARE(tb::test::fokuszNev(), u"TargyevCombo"_s);
            // Up moves the selection to 2024, whose figures are checked in the PDF below.
            QTest::keyClick(evek, Qt::Key_Up);
            QCOMPARE(evek->currentText(), u"2024"_s);
            tb::test::kepernyokep(f, u"THaviAtlagForm"_s);
            // Set up before F10, because the preview opens while the key is handled.
            fajl = pdfMentesElokepbol(u"haviatlag.pdf"_s);
            QTest::keyClick(f, Qt::Key_F10);
        },
        &megnyilt);
    // Opens the window through the register's report opener that openRegister installed.
    m_register->KimutatasAct(tb::THazipenztarnyilvForm::Kimutatas::HaviAtlag);
    QVERIFY(megnyilt);
    const QString szoveg = PdfSzoveg(fajl);
    // The 16 March income gives March 16 000 and December 31 000. February has no balance yet and
    // prints 0 Ft. The timestamp comes from the clock fixed in init.
    for (const QString &v :
         QStringList{u"Napi záró egyenlegek havi átlaga"_s, u"( 2024.01.01. - 2024.12.31. )"_s,
                     u"2024. március "_s + tb::ListaOsszeg(Ft(16000)) + u" Ft"_s,
                     u"2024. december "_s + tb::ListaOsszeg(Ft(31000)) + u" Ft"_s, u"2024. február 0 Ft"_s,
                     u"2026.03.14. 10:00"_s})
        QVERIFY2(szoveg.contains(v.simplified()), qPrintable(v + u" in: "_s + szoveg));

    const tb::Penztarkonyv konyv(ctx().adatModul().engine(), ceg());
    tb::ListaStilus stilus = tb::ListaStilusBetoltes(ctx());
    // A grey shade for the screenshot only; the report above was printed with the saved style.
    stilus.satirSzin = QColor(220, 220, 220);
    // 2024 has data, so the optional from HaviAtlagok holds a value and can be dereferenced.
    ElsoOldalKep(tb::HaviAtlagNyomtatvany(ctx(), 2024, *tb::HaviAtlagok(konyv, 2024), stilus).Generalas(),
                 u"Lista_haviatlag"_s);
}

// "Bizonylat lista" of a filtered register, detailed: the rows in the register's order, the filter
// lines, the count and the totals; the options are remembered.
void TestDbReportsLists::voucherListFromTheRegister()
{
    set(tb::beallitas::NyitoEgyenleg, u"50000"_s);
    // The first income carries two extra amounts, 1 000 and 498, which the detailed list prints as
    // its items. The third row is voided but is still listed.
    const QList<qint64> ids = tb::test::beszuras(
        ceg(), {{u'B', 1, d(2026, 3, 2), 1500, false, u"Kovács és Társa Kft."_s, 1000, 498},
                {u'K', 1, d(2026, 3, 3), 12340, false, u"Szabó Péter"_s},
                {u'B', 2, d(2026, 3, 4), 700, true, u"Hibás Bt."_s}});
    // Gives the first row a text and a voucher number, which the detailed list prints.
    szovegek(ids[0], u"Irodaszer"_s, u"SZ-12"_s);
    openRegister();
    bool megnyilt = false;
    QString fajl;
    tb::test::amikorMegnyilik<tb::TBizonylatlistanyomtForm>(
        [&](tb::TBizonylatlistanyomtForm *f) {
            QVERIFY(tb::test::aktival(f));
            QCOMPARE(f->windowTitle(), u"Bizonylat lista nyomtatása"_s);
            // Defaults after the registry reset: simple list, shading on, focus on OK.
            QVERIFY(elem<QRadioButton>(f, u"RBEgyszeru"_s)->isChecked());
            QVERIFY(elem<QCheckBox>(f, u"CBSatirozas"_s)->isChecked());
            QCOMPARE(tb::test::fokuszNev(), u"OKBtn"_s);
            QVERIFY(tb::test::tabbalIde(u"RBEgyszeru"_s));
            // Right on the radio group moves the choice to the detailed list.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QVERIFY(elem<QRadioButton>(f, u"RBReszletes"_s)->isChecked());
            QVERIFY(tb::test::tabbalIde(u"CBDatum"_s));
            // Space toggles the date option; it is saved as "0".
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            tb::test::kepernyokep(f, u"TBizonylatlistanyomtForm"_s);
            fajl = pdfMentesElokepbol(u"lista.pdf"_s);
            QTest::keyClick(f, Qt::Key_F10);
            // Closed without printing: the window stays for another try.
            QVERIFY(f->isVisible());
        },
        &megnyilt);
    m_register->KimutatasAct(tb::THazipenztarnyilvForm::Kimutatas::BizonylatLista);
    QVERIFY(megnyilt);
    // The detailed choice is stored as "R".
    QCOMPARE(ctx().registry().read(tb::beallitas::BizonylatlistaTipus), u"R"_s);
    QCOMPARE(ctx().registry().read(tb::beallitas::BizonylatlistaDatum.szovegkent()), u"0"_s);

    const QString szoveg = PdfSzoveg(fajl);
    // The expected filter line and totals are taken from the register's own list, so they follow
    // whatever the register computed.
    const tb::NaploLista &lista = m_register->lista();
    for (const QString &v : QStringList{
             u"Bizonylatok listája"_s, u"( 3 tétel )"_s, u"Szűrőfeltételek:"_s, lista.leiras().first(),
             u"Ker."_s, u"Irodaszer"_s, u"SZ-12"_s, u"Hibás Bt."_s,
             u"Összesen: "_s + tb::ListaOsszeg(lista.bevetelOsszesen()) + u' ' +
                 tb::ListaOsszeg(lista.kiadasOsszesen()) + u' ' + tb::ListaOsszeg(lista.osszesenKulonbseg()) +
                 u' ' + tb::ListaOsszeg(lista.kerekitesOsszesen())})
        QVERIFY2(szoveg.contains(v.simplified()), qPrintable(v + u" in: "_s + szoveg));
    // With the date option turned off, the clock's timestamp is not printed.
    QVERIFY(!szoveg.contains(u"2026.03.14. 10:00"_s));
    // The rounded voucher shows its item amounts 1 000 and 498.
    QVERIFY(szoveg.contains(tb::ListaOsszeg(Ft(498)).simplified()));
    // The rows in the register's order.
    QVERIFY(szoveg.indexOf(u"Kovács"_s) < szoveg.indexOf(u"Szabó Péter"_s));
    QVERIFY(szoveg.indexOf(u"Szabó Péter"_s) < szoveg.indexOf(u"Hibás Bt."_s));

    tb::ListaStilus stilus = tb::ListaStilusBetoltes(ctx());
    stilus.satirSzin = QColor(220, 220, 220);
    // The row order as displayed in the register, used again for the screenshots.
    const std::vector<std::int32_t> sorrend = m_register->megjelenitettSorrend();
    ElsoOldalKep(
        tb::BizonylatlistaNyomtatvany(ctx(), tb::BizonylatlistaAdatListabol(lista, sorrend), false, stilus)
            .Generalas(),
        u"Lista_bizonylatlista_egyszeru"_s);
    ElsoOldalKep(
        tb::BizonylatlistaNyomtatvany(ctx(), tb::BizonylatlistaAdatListabol(lista, sorrend), true, stilus)
            .Generalas(),
        u"Lista_bizonylatlista_reszletes"_s);
    // Screenshot of a cash report built from the register's list. The denominations are filled by
    // the same repeatable source as in automaticFillAndUnmatchedBalance.
    tb::PenztarjelentesAdat adat = tb::PenztarjelentesAdatListabol(lista, false);
    QList<tb::Cimlet> cimletek = tb::CimletekBetoltes(ceg());
    tb::AutomatikusCimletezes(cimletek, tb::CimletezendoOsszeg(adat),
                              [n = 0]() mutable { return (n++ * 37) % 100; });
    ElsoOldalKep(tb::PenztarjelentesNyomtatvany(ctx(), adat, cimletek, {}, stilus).Generalas(),
                 u"Lista_penztarjelentes"_s);
}

QTEST_MAIN(TestDbReportsLists)
#include "tst_db_reports_lists.moc"

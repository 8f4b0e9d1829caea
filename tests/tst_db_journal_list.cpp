// The journal list on the engine named by TALLERBOX_TEST_ENGINE: running balance, totals,
// period opening and closing, filters other than the date, number repair, daily-limit marks,
// display order and column values.

#include "beallitasok.h"
#include "bizonylat.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "engine.h"
#include "naplolista.h"
#include "penztarkonyv.h"
#include "schema.h"
#include "segedfuggvenyek.h"
#include "sqlerror.h"
#include "szures.h"
#include "testenv.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <limits>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using tb::Money;
using tb::NaploLista;
using tb::NaploOszlop;
using tb::test::TesztBizonylat;

using Journal = QList<TesztBizonylat>;

namespace {

// Company database that initTestCase prepares. Every slot of this class works on its journal,
// which init empties again before each slot.
const QString CompanyDb = u"kv_tallerbox_Lista"_s;

QDate d(int y, int m, int day)
{
    return {y, m, day};
}

// Builds an income voucher (type 'B') with one number, date and amount. The default partner name
// "Teszt Kft." is what the "Teszt" prefix filter in dailyLimitMarks keeps; filter and sorting
// tests pass other names.
TesztBizonylat b(int sorszam, QDate datum, qint64 osszeg, QString nev = u"Teszt Kft."_s)
{
    TesztBizonylat v{u'B', sorszam, datum, osszeg};
    v.ugyfelnev = std::move(nev);
    return v;
}

// Expense counterpart of b (type 'K'), with the same default partner name.
TesztBizonylat k(int sorszam, QDate datum, qint64 osszeg, QString nev = u"Teszt Kft."_s)
{
    TesztBizonylat v{u'K', sorszam, datum, osszeg};
    v.ugyfelnev = std::move(nev);
    return v;
}

Money ft(qint64 forint)
{
    return Money::fromForint(forint);
}

// Running balance of each row in list order, as whole forints only, so the expected lists below
// are plain integers; wholePart drops any fraction.
QList<qint64> balances(const NaploLista &list)
{
    QList<qint64> result;
    for (qsizetype i = 0; i < list.size(); ++i)
        result << list.egyenleg(i).wholePart();
    return result;
}

} // namespace

// Each slot starts from an empty journal and from the defaults of the settings the slots change,
// both restored by init, so the slots do not depend on each other's order.
class TestDbJournalList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void emptyJournal();
    void balancesAndTotals();
    void dateFilterOpensWithTheBalanceBefore();
    void otherFilterRunsFromZero();
    void numbersRepaired();
    void repairGivesUp();
    void dailyLimitMarks();
    void negativeBalance();
    void displayOrder();
    void columnValues();
    void voucherOfRow();
    void rowsAsQtReadsThem_data();
    void rowsAsQtReadsThem();
    void readerErrorsAndEarlyEnd();

private:
    QSqlDatabase db() { return m_env->context().adatModul().MainConnection(); }
    // A new cash book on each call, on the environment's engine and main connection; build takes a
    // fresh one for every list.
    tb::Penztarkonyv konyv() { return tb::Penztarkonyv(m_env->context().adatModul().engine(), db()); }
    void set(const tb::beallitas::Kulcs &key, const QString &value)
    {
        tb::test::beallitas(*m_env, db(), key, value);
    }
    QList<qint64> fill(const Journal &journal);
    NaploLista build(const tb::NaploSzuro &szuro = {}, const NaploLista::Varakozas &varakozas = {});

    // Created in initTestCase and released in cleanupTestCase; the connection and engine of every
    // helper come from it.
    std::unique_ptr<tb::test::TestEnv> m_env;
};

// TB_REQUIRE_ENV stands between creating the environment and the first database work, so the
// company database is prepared only after that check.
void TestDbJournalList::initTestCase()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    tb::test::cegesAdatbazis(*m_env, CompanyDb);
}

void TestDbJournalList::init()
{
    // Empties the journal first, then resets the listed settings to their defaults. MaxNapiZaro is
    // among them here because dailyLimitMarks changes it.
    tb::test::uresNaplo(db());
    namespace b = tb::beallitas;
    tb::test::alapertekre(*m_env, db(),
                          {b::KulonSorszam, b::InduloSorszamBevetel, b::InduloSorszamKiadas, b::LezartIdoszak,
                           b::NyitoEgyenleg, b::AltalanosElotag, b::MaxNapiZaro});
}

void TestDbJournalList::cleanupTestCase()
{
    m_env.reset();
}

// Inserts the vouchers in the given order, with the numbers and dates they carry, and returns
// their ids in that order. An SqlError is printed as a warning and yields an empty id list instead
// of an exception leaving the slot.
QList<qint64> TestDbJournalList::fill(const Journal &journal)
{
    try {
        return tb::test::beszuras(db(), journal);
    } catch (const tb::SqlError &e) {
        qWarning("%s", qPrintable(e.text()));
        return {};
    }
}

// felepites reads the cash book p under the filter and hands the wait callback to the repair of
// numbers; repairGivesUp collects those waits. The default arguments give the whole journal.
NaploLista TestDbJournalList::build(const tb::NaploSzuro &szuro, const NaploLista::Varakozas &varakozas)
{
    tb::Penztarkonyv p = konyv();
    return NaploLista::felepites(p, szuro, varakozas);
}

void TestDbJournalList::emptyJournal()
{
    set(tb::beallitas::NyitoEgyenleg, u"2500"_s);
    const NaploLista list = build();
    QCOMPARE(list.size(), 0);
    QVERIFY(list.csakDatum());
    QVERIFY(!list.szurt());
    QVERIFY(list.sorszamRendben());
    // With no vouchers, both the period opening and the closing come from the NyitoEgyenleg
    // setting of 2500.
    QCOMPARE(list.idoszakNyito(), ft(2500));
    QCOMPARE(list.idoszakZaro(), ft(2500));
    QCOMPARE(list.bevetelOsszesen(), Money());
    QCOMPARE(list.kiadasOsszesen(), Money());
    QCOMPARE(list.kerekitesOsszesen(), Money());
    QVERIFY(!list.vanNegativEgyenleg());
    QVERIFY(!list.vanLimitJel());
}

void TestDbJournalList::balancesAndTotals()
{
    set(tb::beallitas::NyitoEgyenleg, u"1000"_s);
    set(tb::beallitas::AltalanosElotag, u"HP"_s);
    // Paid 500 on a line of 498: a rounding of +2, row 0's kerekites.
    TesztBizonylat roundedUp = b(1, d(2024, 1, 5), 500);
    roundedUp.tetel1 = 498;
    // Paid 300 on a line of 302: a rounding of -2, row 1's kerekites.
    TesztBizonylat roundedDown = k(1, d(2024, 1, 5), 300);
    roundedDown.tetel1 = 302;
    // The lines sum to 201 and 200 is paid: a rounding of -1, row 3's kerekites.
    TesztBizonylat threeLines = b(3, d(2024, 1, 7), 200);
    threeLines.tetel1 = 100;
    threeLines.tetel2 = 50;
    threeLines.tetel3 = 51;
    // Income number 2 on 6 January, voided; it keeps its place between B00001 and B00003.
    TesztBizonylat voided = b(2, d(2024, 1, 6), 999);
    voided.rontott = true;
    // Written out of order: the list comes in numbering order.
    fill({k(2, d(2024, 1, 8), 100), threeLines, roundedDown, voided, roundedUp});

    const NaploLista list = build();
    QCOMPARE(list.size(), 5);
    QVERIFY(list.sorszamRendben());
    // The stored numbers are already continuous, so not a single repair attempt is made.
    QCOMPARE(list.javitasiKiserletek(), 0);
    QStringList numbers;
    for (qsizetype i = 0; i < list.size(); ++i)
        numbers << list.calcSorszam(i);
    // Each number is the year, the AltalanosElotag prefix "HP", the type letter and five digits.
    // On 5 January the income comes before the expense.
    QCOMPARE(numbers, (QStringList{u"2024-HP-B00001"_s, u"2024-HP-K00001"_s, u"2024-HP-B00002"_s,
                                   u"2024-HP-B00003"_s, u"2024-HP-K00002"_s}));
    // The voided voucher is listed with its number but moves no balance.
    QCOMPARE(balances(list), (QList<qint64>{1500, 1200, 1200, 1400, 1300}));
    // Row 2 is the voided voucher. The balances run 1000+500 = 1500, -300 = 1200, unchanged 1200,
    // +200 = 1400, -100 = 1300.
    QVERIFY(list.rontott(2));
    QCOMPARE(list.kerekites(0), ft(2));
    QCOMPARE(list.kerekites(1), ft(-2));
    QCOMPARE(list.kerekites(3), ft(-1));
    // The income total 500+200 = 700 leaves out the voided 999. The expenses are 300+100 = 400,
    // and the difference of 300 equals closing minus opening.
    QCOMPARE(list.bevetelOsszesen(), ft(700));
    QCOMPARE(list.kiadasOsszesen(), ft(400));
    QCOMPARE(list.osszesenKulonbseg(), ft(300));
    // Income rounding minus expense rounding: (2 - 1) - (-2).
    QCOMPARE(list.kerekitesOsszesen(), ft(3));
    QCOMPARE(list.idoszakNyito(), ft(1000));
    // The closing equals the balance of the last row.
    QCOMPARE(list.idoszakZaro(), ft(1300));
}

void TestDbJournalList::dateFilterOpensWithTheBalanceBefore()
{
    set(tb::beallitas::NyitoEgyenleg, u"1000"_s);
    // Opening 1000, then +500, -300, +200, -100 and +50 on consecutive days.
    fill({b(1, d(2024, 1, 5), 500), k(1, d(2024, 1, 6), 300), b(2, d(2024, 1, 7), 200),
          k(2, d(2024, 1, 8), 100), b(3, d(2024, 1, 9), 50)});

    tb::NaploSzuro szuro;
    szuro.tol = d(2024, 1, 7);
    szuro.ig = d(2024, 1, 8);
    // Only 7 and 8 January are listed, so the period opens with 1000+500-300 = 1200 and runs to
    // 1400 and 1300.
    const NaploLista list = build(szuro);
    QCOMPARE(list.size(), 2);
    QVERIFY(list.csakDatum());
    QVERIFY(list.szurt());
    QCOMPARE(list.leiras(), QStringList{u"a dátum 2024.01.07. - 2024.01.08."_s});
    // The numbers are checked from the first listed voucher of each sequence.
    QVERIFY(list.sorszamRendben());
    QCOMPARE(list.javitasiKiserletek(), 0);
    QCOMPARE(list.idoszakNyito(), ft(1200));
    QCOMPARE(balances(list), (QList<qint64>{1400, 1300}));
    QCOMPARE(list.idoszakZaro(), ft(1300));

    tb::NaploSzuro empty;
    empty.tol = d(2024, 2, 1);
    // A filter that starts after the last voucher lists nothing. Opening and closing are then both
    // the balance of the whole journal: 1000+500-300+200-100+50 = 1350.
    const NaploLista none = build(empty);
    QCOMPARE(none.size(), 0);
    QCOMPARE(none.idoszakNyito(), ft(1350));
    QCOMPARE(none.idoszakZaro(), ft(1350));
    QCOMPARE(none.leiras(), QStringList{u"a dátum 2024.02.01. dátumtól."_s});
}

void TestDbJournalList::otherFilterRunsFromZero()
{
    set(tb::beallitas::NyitoEgyenleg, u"1000"_s);
    // Numbers out of order are not checked (nor repaired) in a list filtered by more than dates.
    fill({b(1, d(2024, 1, 5), 500, u"Árvíz Kft."_s), k(1, d(2024, 1, 6), 300, u"Posta"_s),
          b(7, d(2024, 1, 7), 200, u"árvíz kft."_s)});
    tb::NaploSzuro szuro;
    // A partner-name prefix condition on hp.ugyfelnev. "ÁRVÍZ" keeps both "Árvíz Kft." and "árvíz
    // kft." but not "Posta", so letter case, accented letters included, does not count.
    tb::SzovegFeltetel(szuro.egyeb, m_env->context().adatModul().engine(), u"ÁRVÍZ"_s, u"a név"_s,
                       u"hp.ugyfelnev"_s, tb::SzovegKezdodik);
    const NaploLista list = build(szuro);
    QCOMPARE(list.size(), 2);
    QVERIFY(!list.csakDatum());
    QVERIFY(list.szurt());
    QCOMPARE(list.leiras(), QStringList{u"a név \"ÁRVÍZ\" részlettel kezdődik."_s});
    // Under such a filter the opening is zero instead of the configured 1000, and the balances are
    // sums of the listed amounts: 500, then 700.
    QCOMPARE(list.idoszakNyito(), Money());
    QCOMPARE(balances(list), (QList<qint64>{500, 700}));
    QCOMPARE(list.javitasiKiserletek(), 0);
    // Income numbers 1 and 7 stay as stored, which shows that no repair ran.
    QCOMPARE(tb::test::sorszamKep(db(), true), u"2024 B: 1 7 | 2024 K: 1"_s);
}

// The income sequence starts at 10. The stored 10, 10, 13 of 2024 need repair, while the expense
// and the 2025 voucher are already right.
void TestDbJournalList::numbersRepaired()
{
    set(tb::beallitas::InduloSorszamBevetel, u"10"_s);
    // Two workstations saved the same number, and one number is missing.
    fill({b(10, d(2024, 1, 5), 100), b(10, d(2024, 1, 6), 100), b(13, d(2024, 1, 7), 100),
          k(1, d(2024, 1, 7), 50), b(1, d(2025, 1, 2), 100)});
    int waits = 0;
    // The wait callback counts its calls. Because the first repair attempt succeeds, it is never
    // called.
    const NaploLista list = build({}, [&](std::chrono::milliseconds) { ++waits; });
    QVERIFY(list.sorszamRendben());
    QCOMPARE(list.javitasiKiserletek(), 1);
    QCOMPARE(waits, 0);
    QCOMPARE(tb::test::sorszamKep(db(), true), u"2024 B: 10 11 12 | 2024 K: 1 | 2025 B: 1"_s);
    QCOMPARE(list.size(), 5);
    // Row 2 is the voucher stored as 13; the list shows its repaired number, 12.
    QCOMPARE(list.sorszam(2), 12);
    QCOMPARE(list.calcSorszam(2), u"2024-B00012"_s);
}

void TestDbJournalList::repairGivesUp()
{
    // A gap inside the closed period cannot be renumbered away.
    set(tb::beallitas::LezartIdoszak, QString::number(tb::DatumNapszam(d(2024, 1, 31))));
    // Income 1 and 3 lie in the closed January; February's 5 lies after the closed day and becomes
    // 4.
    fill({b(1, d(2024, 1, 5), 100), b(3, d(2024, 1, 6), 100), b(5, d(2024, 2, 7), 100)});
    QList<std::chrono::milliseconds> waits;
    // Every wait the list asks for is recorded: three attempts give two waits of 1500 ms.
    const NaploLista list = build({}, [&](std::chrono::milliseconds ms) { waits << ms; });
    QVERIFY(!list.sorszamRendben());
    QCOMPARE(list.javitasiKiserletek(), 3);
    QCOMPARE(waits, (QList<std::chrono::milliseconds>{std::chrono::milliseconds(1500),
                                                      std::chrono::milliseconds(1500)}));
    // The part after the closed day was put right; the list stays usable.
    QCOMPARE(tb::test::sorszamKep(db(), true), u"2024 B: 1 3 4"_s);
    QCOMPARE(list.size(), 3);
    // The opening balance is at its default, so the balances are the three amounts added up.
    QCOMPARE(balances(list), (QList<qint64>{100, 200, 300}));
    QCOMPARE(list.lezartNap(), d(2024, 1, 31));
    // Only the opening words of the warning text are checked.
    QVERIFY(tb::SorszamJavitasSikertelenUzenet().startsWith(u"FIGYELEM!\n\nSzükségessé vált"_s));
}

// Limit 1000, opening at its default. The day closings are 800 (5 Jan), 800+500-100 = 1200 (6
// Jan), 700 (7 Jan) and 1300 (8 Jan).
void TestDbJournalList::dailyLimitMarks()
{
    set(tb::beallitas::MaxNapiZaro, u"1000"_s);
    fill({b(1, d(2024, 1, 5), 800), b(2, d(2024, 1, 6), 500), k(1, d(2024, 1, 6), 100),
          k(2, d(2024, 1, 7), 500), b(3, d(2024, 1, 8), 600, u"Más"_s)});
    const NaploLista list = build();
    QList<bool> marks;
    for (qsizetype i = 0; i < list.size(); ++i)
        marks << list.limitJel(i);
    // Only the last voucher of a day closing above 1000 Ft is marked, the journal's last included.
    QCOMPARE(marks, (QList<bool>{false, false, true, false, true}));
    // The marked row shows "M" in the CALCMEZO column. Row 2 is the expense that closes 6 January,
    // listed after that day's income.
    QCOMPARE(list.ertek(2, NaploOszlop::CALCMEZO).toString(), u"M"_s);
    QVERIFY(list.vanLimitJel());
    // napiLimit reports the MaxNapiZaro setting as a number.
    QCOMPARE(list.napiLimit(), 1000);

    // No limit marks in a list filtered by more than the date.
    tb::NaploSzuro szuro;
    tb::SzovegFeltetel(szuro.egyeb, m_env->context().adatModul().engine(), u"Teszt"_s, u"a név"_s,
                       u"hp.ugyfelnev"_s, tb::SzovegKezdodik);
    // The prefix "Teszt" keeps four of the five vouchers, yet the list carries no marks.
    QVERIFY(!build(szuro).vanLimitJel());

    // An empty list compares its closing with the limit.
    tb::NaploSzuro later;
    later.tol = d(2024, 2, 1);
    // From 1 February nothing is listed. The closing of 1300 is above the limit of 1000, and below
    // the limit once it is raised to 2000.
    QVERIFY(build(later).vanLimitJel());
    set(tb::beallitas::MaxNapiZaro, u"2000"_s);
    QVERIFY(!build(later).vanLimitJel());
}

// Opening at its default; the expense of 300 on 6 January takes the balance below zero.
void TestDbJournalList::negativeBalance()
{
    fill({b(1, d(2024, 1, 5), 100), k(1, d(2024, 1, 6), 300), b(2, d(2024, 1, 7), 500)});
    const NaploLista list = build();
    QCOMPARE(balances(list), (QList<qint64>{100, -200, 300}));
    QVERIFY(list.vanNegativEgyenleg());
    tb::NaploSzuro later;
    later.tol = d(2024, 1, 7);
    // From 7 January the opening of -200 is not counted, and the only listed balance is 300.
    QVERIFY(!build(later).vanNegativEgyenleg());
}

void TestDbJournalList::displayOrder()
{
    // Rows in numbering order: 0 Zab (income 300), 1 Csiga (income 100), 2 Cukor (expense 100) and
    // 3 ábel (income 100).
    fill({b(1, d(2024, 1, 5), 300, u"Zab Bt."_s), b(2, d(2024, 1, 5), 100, u"Csiga Kft."_s),
          k(1, d(2024, 1, 6), 100, u"Cukor Zrt."_s), b(3, d(2024, 1, 7), 100, u"ábel"_s)});
    const NaploLista list = build();
    using Order = std::vector<std::int32_t>;
    // Hungarian alphabetical order: á after a, cs after c.
    QCOMPARE(list.rendezes(NaploOszlop::UGYFELNEV, Qt::AscendingOrder), (Order{3, 2, 1, 0}));
    QCOMPARE(list.rendezes(NaploOszlop::DATUM, Qt::AscendingOrder), (Order{0, 1, 2, 3}));
    // In descending date order, rows 0 and 1, both of 5 January, come out as 1 then 0.
    QCOMPARE(list.rendezes(NaploOszlop::DATUM, Qt::DescendingOrder), (Order{3, 2, 1, 0}));
    // Equal values keep the numbering order, in both directions.
    QCOMPARE(list.rendezes(NaploOszlop::BEVETEL, Qt::AscendingOrder), (Order{2, 1, 3, 0}));
    QCOMPARE(list.rendezes(NaploOszlop::BEVETEL, Qt::DescendingOrder), (Order{0, 1, 3, 2}));
    // The computed numbers compare as text, so the income numbers B00001 to B00003 come before
    // K00001.
    QCOMPARE(list.rendezes(NaploOszlop::CALCSORSZAM, Qt::AscendingOrder), (Order{0, 1, 3, 2}));
    // Sorting the display leaves the period closing at the chronologically last voucher.
    QCOMPARE(list.idoszakZaro(), ft(400));
}

void TestDbJournalList::columnValues()
{
    // Expense number 4 of 1005 on a line of 1003 gives a rounding of 1005-1003 = 2 in the
    // KEREKITES column.
    TesztBizonylat v = k(4, d(2024, 2, 3), 1005, u"Kovács és Társa"_s);
    v.tetel1 = 1003;
    const QList<qint64> ids = fill({v});
    set(tb::beallitas::KulonSorszam, u"0"_s);
    // KulonSorszam is set to 0 after the insert and before the build, and the number comes out
    // without a type letter: "2024-00004".
    tb::NaploSzuro szuro;
    szuro.tol = d(2024, 1, 1);
    const NaploLista list = build(szuro);
    QCOMPARE(list.size(), 1);
    // keres maps a voucher id to its row; an id that is not listed gives nullopt.
    QCOMPARE(list.keres(ids[0]), std::optional<qsizetype>(0));
    QCOMPARE(list.keres(ids[0] + 1), std::nullopt);
    QCOMPARE(list.ertek(0, NaploOszlop::DATUM).toDate(), d(2024, 2, 3));
    QCOMPARE(list.ertek(0, NaploOszlop::CALCSORSZAM).toString(), u"2024-00004"_s);
    QCOMPARE(list.ertek(0, NaploOszlop::UGYFELNEV).toString(), u"Kovács és Társa"_s);
    QCOMPARE(list.ertek(0, NaploOszlop::JOGCIM1).toString(), u"Vásárlás"_s);
    QCOMPARE(list.ertek(0, NaploOszlop::BIZONYLATSZAM1).toString(), u"SZ-4"_s);
    QCOMPARE(list.ertek(0, NaploOszlop::SZOVEG1).toString(), QString());
    QCOMPARE(list.ertek(0, NaploOszlop::KIADAS).value<Money>(), ft(1005));
    QCOMPARE(list.ertek(0, NaploOszlop::BEVETEL).value<Money>(), Money());
    QCOMPARE(list.ertek(0, NaploOszlop::KEREKITES).value<Money>(), ft(2));
    // The opening is at its default, so the single expense leaves a balance of -1005.
    QCOMPARE(list.ertek(0, NaploOszlop::EGYENLEG).value<Money>(), ft(-1005));
    QCOMPARE(list.ertek(0, NaploOszlop::TIPUS).toString(), u"K"_s);
    // A row that is not voided has a NULL RONTOTT value, and CALCMEZO reads "0" where the row has
    // no limit mark.
    QVERIFY(list.ertek(0, NaploOszlop::RONTOTT).isNull());
    QCOMPARE(list.ertek(0, NaploOszlop::CALCMEZO).toString(), u"0"_s);
    QCOMPARE(list.ertek(0, NaploOszlop::FELHASZNALONEV).toString(), QString());

    // Column names are found regardless of letter case and are given back in capitals; an unknown
    // name gives nullopt.
    QCOMPARE(tb::NaploOszlopNevbol(u"calcsorszam"), std::optional<NaploOszlop>(NaploOszlop::CALCSORSZAM));
    QCOMPARE(tb::NaploOszlopNev(NaploOszlop::KEREKITES), u"KEREKITES"_s);
    QCOMPARE(tb::NaploOszlopNevbol(u"NINCS"), std::nullopt);
}

void TestDbJournalList::voucherOfRow()
{
    // Every column of the row filled, with distinct values, and a row with the optional ones empty.
    tb::Bizonylat teljes;
    teljes.tipus = tb::Kiadas;
    teljes.sorszam = 1;
    teljes.datum = d(2024, 5, 6);
    teljes.ugyfelnev = u"Árvíztűrő Tükörfúrógép Kft."_s;
    for (std::size_t n = 0; n < 3; ++n) {
        const QString s = QString::number(n + 1);
        // Line n holds "SZ-n", "Jogcím n", "Szöveg n" and 100*(n+1)+n forints: 100, 201 and 302.
        teljes.tetelek[n] = {u"SZ-"_s + s, u"Jogcím "_s + s, u"Szöveg "_s + s, ft(qint64(100 * (n + 1) + n))};
    }
    teljes.osszesenBeallitas();
    teljes.melleklet = 3;
    teljes.rontott = true;
    teljes.felhasznalonev = u"kovacs"_s;
    teljes.buildNo = 4;
    // Only the first line is filled, with an empty text; the other optional fields keep their
    // defaults.
    tb::Bizonylat ures;
    ures.tipus = tb::Bevetel;
    ures.sorszam = 1;
    ures.datum = d(2024, 5, 7);
    ures.ugyfelnev = u"Partner"_s;
    ures.tetelek[0] = {u"B-1"_s, u"Posta"_s, {}, ft(50)};
    ures.osszesenBeallitas();

    QList<tb::Bizonylat> vouchers{teljes, ures};
    // Inserted directly with the numbers they carry. The ids are written back so each row can be
    // compared with its stored voucher.
    for (tb::Bizonylat &v : vouchers)
        v.id = tb::BizonylatBeszuras(db(), v);
    const NaploLista list = build();
    QCOMPARE(list.size(), 2);
    // Rows follow date order, so row i matches vouchers[i]: the expense of 6 May, then the income
    // of 7 May.
    for (qsizetype i = 0; i < list.size(); ++i) {
        const tb::Bizonylat fromList = list.bizonylat(i);
        QCOMPARE(tb::BizonylatSorErtekek(fromList, false), tb::BizonylatSorErtekek(vouchers[i], false));
        // The voucher rebuilt from a list row equals the one loaded by id, and its rounding equals
        // the row's kerekites.
        QCOMPARE(fromList, *tb::BizonylatBetoltes(db(), vouchers[i].id));
        QCOMPARE(list.kerekites(i), fromList.kerekites());
    }
    QCOMPARE(list.kerekites(0), ft(2)); // 603 rounded to 605
    QVERIFY(list.bizonylat(1).tetelek[1].jogcim.isEmpty());
}

void TestDbJournalList::rowsAsQtReadsThem_data()
{
    QTest::addColumn<QString>("szoveg"); // a partner name filter ("tartalmazza"), or none
    QTest::addColumn<QDate>("tol");
    QTest::addColumn<QDate>("ig");
    // Each data row builds the same 40 vouchers and reads them under a different filter.
    QTest::newRow("whole journal") << QString() << QDate() << QDate();
    QTest::newRow("one year") << QString() << d(2024, 1, 1) << d(2024, 12, 31);
    QTest::newRow("accented name filter") << u"tűrő"_s << QDate() << QDate();
    QTest::newRow("filter and dates") << u"kft"_s << d(2023, 6, 1) << d(2024, 3, 1);
}

// Every column of every listed row against the same statement read through Qt SQL, on rows with
// accents (two-, three- and four-byte UTF-8), empty and NULL texts, unique and repeated document
// numbers, voided rows, both types, large and negative amounts.
void TestDbJournalList::rowsAsQtReadsThem()
{
    QFETCH(QString, szoveg);
    QFETCH(QDate, tol);
    QFETCH(QDate, ig);

    QList<tb::Bizonylat> vouchers;
    const QStringList nevek{u"Árvíztűrő Tükörfúrógép Kft."_s, u"Őszi Ödön"_s, u"Kávé & Co. Kft. €"_s,
                            u"Zöld 🌿 Bt."_s, u"x"_s.repeated(100)};
    // Separate counters for income (index 0) and expense (index 1). Both reset when a voucher
    // falls into a new year, so each year's sequences start at 1.
    int sorszam[2] = {0, 0};
    for (int i = 0; i < 40; ++i) {
        tb::Bizonylat v;
        // Every third voucher, starting with the first, is an expense.
        v.tipus = i % 3 == 0 ? tb::Kiadas : tb::Bevetel;
        // At 23 days apart, the 40 vouchers run from 2023 into 2025.
        v.datum = d(2023, 1, 1).addDays(i * 23);
        if (i > 0 && v.datum.year() != vouchers.last().datum.year())
            sorszam[0] = sorszam[1] = 0;
        v.sorszam = ++sorszam[v.tipus == tb::Kiadas ? 1 : 0];
        v.ugyfelnev = nevek[i % nevek.size()];
        // One to three lines per voucher.
        const int lines = 1 + i % 3;
        for (int n = 0; n < lines; ++n) {
            const QString s = QString::number(i) + u'/' + QString::number(n + 1);
            // Document numbers: mostly unique, some accented, one repeated on many vouchers.
            const QString szam = i % 5 == 1 ? u"nyugta"_s : i % 5 == 3 ? u"Száma 🌿 ő-"_s + s : u"SZ-"_s + s;
            // Document numbers by i%5: 1 gives the repeated "nyugta", 3 an accented one with a
            // four-byte character, the rest "SZ-i/n". Texts are NULL on every fourth voucher, and
            // voucher 7 carries a negative raw amount.
            v.tetelek[std::size_t(n)] = {szam, n == 1 ? u"Jogcím ő"_s : u"Posta"_s,
                                         i % 4 == 0 ? QString() : u"Szöveg "_s + s,
                                         i == 7 ? Money::fromRaw(-12345) : ft(qint64(i) * 1000 + n)};
        }
        // Voucher 11 carries a very large raw amount on its first line.
        if (i == 11)
            v.tetelek[0].osszeg = Money::fromRaw(Q_INT64_C(900000000000000000));
        v.osszesenBeallitas();
        v.melleklet = i % 5;
        // Vouchers 4, 13, 22 and 31 are voided.
        v.rontott = i % 9 == 4;
        // Odd-indexed vouchers get a user name and even ones none.
        v.felhasznalonev = i % 2 ? u"kovács.éva"_s : QString();
        v.buildNo = i;
        vouchers << v;
    }
    for (tb::Bizonylat &v : vouchers)
        v.id = tb::BizonylatBeszuras(db(), v);
    // Empty texts stored as empty, not NULL, beside the NULLs of the optional columns.
    QSqlQuery u(db());
    // Voucher 5 has a user name and three lines with texts, so this update turns both into empty
    // strings rather than NULL.
    QVERIFY(tb::execStatement(u, u"UPDATE PENZMOZGASOK SET SZOVEG2 = ?, FELHASZNALONEV = ? WHERE ID = ?"_s,
                              {u""_s, u""_s, vouchers[5].id}));

    tb::NaploSzuro szuro;
    szuro.tol = tol;
    szuro.ig = ig;
    // An empty szoveg means no name condition; otherwise the data row's text is searched for
    // anywhere in hp.UGYFELNEV.
    if (!szoveg.isEmpty())
        tb::SzovegFeltetel(szuro.egyeb, m_env->context().adatModul().engine(), szoveg, u"Ügyfél"_s,
                           u"hp.UGYFELNEV"_s, tb::SzovegTartalmazza);
    const NaploLista list = build(szuro);

    // The list's own condition plus the date range, run as plain SQL through QSqlQuery and ordered
    // by date, type and number, so the i-th row read must be the list's row i.
    tb::SzuroFeltetel feltetel = szuro.egyeb;
    tb::DatumTolIgFeltetel(feltetel, u"hp.datum"_s, u"a dátum"_s, ig, tol);
    QSqlQuery q(db());
    QVERIFY(tb::execStatement(
        q, tb::NaploListaLekerdezes() + feltetel.sql + u" ORDER BY hp.DATUM, hp.TIPUS, hp.SORSZAM"_s,
        feltetel.values));
    qsizetype i = 0;
    for (; q.next(); ++i) {
        // A Qt result with more rows than the list fails here.
        QVERIFY(i < list.size());
        const tb::Bizonylat expected = tb::BizonylatSorbol(q);
        const tb::Bizonylat fromList = list.bizonylat(i);
        QCOMPARE(tb::BizonylatSorErtekek(fromList, false), tb::BizonylatSorErtekek(expected, false));
        QCOMPARE(list.rontott(i), expected.rontott);
        QCOMPARE(list.ertek(i, NaploOszlop::RONTOTT).isNull(),
                 q.value(tb::schema::Bizonylatsor().rontott).isNull());
    }
    // This also fails if the list holds rows beyond those Qt read; i > 0 makes sure the data row
    // selects something at all.
    QCOMPARE(list.size(), i);
    QVERIFY(i > 0);
}

// A statement the engine refuses is an SqlError; a reader left before its last row leaves the
// connection ready for the next statement, inside a transaction too.
void TestDbJournalList::readerErrorsAndEarlyEnd()
{
    // Three income vouchers numbered 1 to 3.
    fill({b(1, d(2024, 1, 5), 300), b(2, d(2024, 1, 6), 100), b(3, d(2024, 1, 7), 100)});
    tb::Engine &engine = m_env->context().adatModul().engine();
    QSqlDatabase c = db();
    // An unknown column must raise SqlError, at the latest on the first next.
    QVERIFY_THROWS_EXCEPTION(tb::SqlError,
                             engine.readRows(c, u"SELECT NINCS FROM PENZMOZGASOK"_s, {})->next());
    QVERIFY_THROWS_EXCEPTION(tb::SqlError, [&] {
        // The second row's value overflows: the error comes after a row was read.
        auto r = engine.readRows(
            c,
            u"SELECT abs(CASE WHEN SORSZAM = 2 THEN ? ELSE SORSZAM END) FROM PENZMOZGASOK ORDER BY SORSZAM"_s,
            {std::numeric_limits<qint64>::min()});
        // abs of the smallest qint64 has no positive value, so the row with SORSZAM 2 fails after
        // row 1 has been read.
        while (r->next())
            (void)r->integer(0);
    }());
    {
        // The reader is opened and dropped inside a transaction.
        tb::Tranzakcio tx(engine, c);
        QVERIFY(tx.isActive());
        // Two rows match (2 and 3), but only the first is read.
        auto r = engine.readRows(
            c, u"SELECT SORSZAM, DATUM FROM PENZMOZGASOK WHERE SORSZAM >= ? ORDER BY SORSZAM"_s, {qint64(2)});
        QVERIFY(r->next());
        QCOMPARE(r->integer(0), 2);
        // julianDay gives the date column as a Julian day number, comparable with
        // QDate::toJulianDay.
        QCOMPARE(r->julianDay(1), d(2024, 1, 6).toJulianDay());
        // Destroying the reader leaves its second row unread.
        r.reset();
        QSqlQuery q(c);
        // A Qt query on the same connection runs right afterwards and counts all three vouchers.
        QVERIFY2(q.exec(u"SELECT count(*) FROM PENZMOZGASOK"_s) && q.next(),
                 qPrintable(q.lastError().text()));
        QCOMPARE(q.value(0).toInt(), 3);
        // finish releases the Qt query's result before the commit.
        q.finish();
        QVERIFY(tx.commit());
    }
    // After all of the above, building a list on the connection still works.
    QCOMPARE(build().size(), 3);
}

QTEST_GUILESS_MAIN(TestDbJournalList)
#include "tst_db_journal_list.moc"

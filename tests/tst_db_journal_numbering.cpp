// Serial numbers and balances of the cash book on the engine named by TALLERBOX_TEST_ENGINE:
// the next number, saving new and moved vouchers with the shift of the others, refusals,
// renumbering, deleting, voiding, reordering within a day, balances and the negative check.

#include "beallitasok.h"
#include "bizonylat.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "penztarkonyv.h"
#include "segedfuggvenyek.h"
#include "sqlerror.h"
#include "testenv.h"

#include <QSqlDatabase>
#include <QTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using tb::Money;
using tb::test::TesztBizonylat;

using Journal = QList<TesztBizonylat>;
using Numbers = QList<int>;

namespace {

// Company database of this class; init empties its journal and resets the changed settings before
// each slot.
const QString CompanyDb = u"kv_tallerbox_Sorszam"_s;

QDate d(int y, int m, int day)
{
    return {y, m, day};
}

// Income voucher with a default amount of 1000 Ft, for scenarios where only numbers and dates
// matter.
TesztBizonylat b(int sorszam, QDate datum, qint64 osszeg = 1000)
{
    return {u'B', sorszam, datum, osszeg};
}

TesztBizonylat k(int sorszam, QDate datum, qint64 osszeg = 1000)
{
    return {u'K', sorszam, datum, osszeg};
}

// Voided copy: it keeps its number and place, and the balance tests show it counts in no balance.
TesztBizonylat voided(TesztBizonylat v)
{
    v.rontott = true;
    return v;
}

// What a save does in a scenario: a new voucher, or moving listed voucher `index` to `datum`.
struct Muvelet
{
    int index = -1; // -1: a new voucher
    // Type of a new voucher only; mentendo leaves a moved voucher's own type in place.
    QChar tipus = u'B';
    // Date saved for a new voucher and for a moved one alike.
    QDate datum;
};

} // namespace

// Registers Muvelet so that it can serve as a QTest data column.
Q_DECLARE_METATYPE(Muvelet)

class TestDbJournalNumbering : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void settings_data();
    void settings();
    void firstAndLastDate();
    void nextNumber_data();
    void nextNumber();
    void save_data();
    void save();
    void saveRefused();
    void dateRange_data();
    void dateRange();
    void storedTexts_data();
    void storedTexts();
    void fullSequence_data();
    void fullSequence();
    void renumber_data();
    void renumber();
    void renumberBeyondLimit_data();
    void renumberBeyondLimit();
    void balance_data();
    void balance();
    void wouldTurnNegative_data();
    void wouldTurnNegative();
    void deleteShiftsOwnSequenceOnly_data();
    void deleteShiftsOwnSequenceOnly();
    void deleteRefused();
    void voidVoucher();
    void reorderWithinDay();

private:
    QSqlDatabase db() { return m_env->context().adatModul().MainConnection(); }
    // Engine of the environment. The save, delete, void and reorder functions take it together
    // with the connection.
    tb::Engine &engine() { return m_env->context().adatModul().engine(); }
    tb::Penztarkonyv konyv() { return tb::Penztarkonyv(engine(), db()); }
    void set(const tb::beallitas::Kulcs &key, const QString &value)
    {
        tb::test::beallitas(*m_env, db(), key, value);
    }
    QList<qint64> fill(const Journal &journal);
    int buildNo(qint64 id);
    tb::Bizonylat mentendo(const Muvelet &muvelet, const QList<qint64> &ids);

    std::unique_ptr<tb::test::TestEnv> m_env;
};

void TestDbJournalNumbering::initTestCase()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    tb::test::cegesAdatbazis(*m_env, CompanyDb);
}

void TestDbJournalNumbering::init()
{
    tb::test::uresNaplo(db());
    namespace b = tb::beallitas;
    tb::test::alapertekre(*m_env, db(),
                          {b::KulonSorszam, b::InduloSorszamBevetel, b::InduloSorszamKiadas, b::LezartIdoszak,
                           b::NyitoEgyenleg, b::AltalanosElotag});
}

void TestDbJournalNumbering::cleanupTestCase()
{
    m_env.reset();
}

QList<qint64> TestDbJournalNumbering::fill(const Journal &journal)
{
    try {
        return tb::test::beszuras(db(), journal);
    } catch (const tb::SqlError &e) {
        qWarning("%s", qPrintable(e.text()));
        return {};
    }
}

// Change counter of the stored voucher, or -1 when no row has that id, so a deleted voucher never
// passes a comparison with 0.
int TestDbJournalNumbering::buildNo(qint64 id)
{
    const std::optional<tb::Bizonylat> v = tb::BizonylatBetoltes(db(), id);
    return v ? v->buildNo : -1;
}

// The voucher a scenario saves: a new one of 1 001 Ft (1 000 Ft after rounding) recorded by
// "kovacs", or journal voucher `index` with a new partner name; dated as the scenario says.
tb::Bizonylat TestDbJournalNumbering::mentendo(const Muvelet &muvelet, const QList<qint64> &ids)
{
    tb::Bizonylat v;
    if (muvelet.index < 0) {
        v.tipus = muvelet.tipus;
        v.ugyfelnev = u"Új Partner Bt."_s;
        v.tetelek[0] = {u"SZ-1"_s, u"Posta"_s, QString(), Money::fromForint(1001)};
        v.osszesenBeallitas();
        v.felhasznalonev = u"kovacs"_s;
    } else {
        // A loaded voucher keeps its id and change counter, so saving it is an update that is
        // checked against the stored counter (see saveRefused).
        v = *tb::BizonylatBetoltes(db(), ids[muvelet.index]);
        v.ugyfelnev = u"Módosított név"_s;
    }
    // The date is set last, so it applies to both kinds of voucher.
    v.datum = muvelet.datum;
    return v;
}

void TestDbJournalNumbering::settings_data()
{
    QTest::addColumn<QString>("kulon");
    QTest::addColumn<QString>("lezart");
    QTest::addColumn<QString>("nyito");
    QTest::addColumn<QString>("induloKiadas");
    QTest::addColumn<bool>("expectedKulon");
    QTest::addColumn<QDate>("expectedLezart");
    QTest::addColumn<QString>("expectedNyito");
    QTest::addColumn<int>("expectedInduloKiadas");

    // The values init leaves: separate numbering on, no closed day, zero opening and an expense
    // starting number of 1.
    QTest::newRow("defaults") << u"1"_s << u"0"_s << u"0"_s << u"1"_s << true << QDate() << u"0.0000"_s << 1;
    // 45291 is the day number of 31 December 2023. "1 000,50", with a space and a decimal comma,
    // reads as 1000.5.
    QTest::newRow("day count of the closed day") << u"0"_s << u"45291"_s << u"1 000,50"_s << u"40"_s << false
                                                 << d(2023, 12, 31) << u"1000.5000"_s << 40;
    // Unreadable text: "igen" for KulonSorszam reads as off, an unreadable date or amount gives
    // none or zero, and the expense starting number falls back to 1.
    QTest::newRow("unreadable values give defaults")
        << u"igen"_s << u"tegnap"_s << u"sok"_s << u"x"_s << false << QDate() << u"0.0000"_s << 1;
}

void TestDbJournalNumbering::settings()
{
    QFETCH(QString, kulon);
    QFETCH(QString, lezart);
    QFETCH(QString, nyito);
    QFETCH(QString, induloKiadas);
    set(tb::beallitas::KulonSorszam, kulon);
    set(tb::beallitas::LezartIdoszak, lezart);
    set(tb::beallitas::NyitoEgyenleg, nyito);
    set(tb::beallitas::InduloSorszamKiadas, induloKiadas);

    const tb::Penztarkonyv p = konyv();
    // Each value read on its own.
    QTEST(p.kulonSorszam(), "expectedKulon");
    QTEST(p.lezartIdoszak(), "expectedLezart");
    QTEST(p.nyitoEgyenleg().toPlainString(), "expectedNyito");
    QTEST(p.InduloSorszam(tb::Kiadas, true), "expectedInduloKiadas");
    // Read in one query, the same values.
    const tb::KonyvBeallitasok all = p.beallitasok();
    QTEST(all.kulon, "expectedKulon");
    QTEST(all.lezart, "expectedLezart");
    QTEST(all.nyito.toPlainString(), "expectedNyito");
    QTEST(all.induloSorszam(tb::Kiadas, true), "expectedInduloKiadas");
    // With the second argument false the value is not fixed by the data; the bulk read only has to
    // agree with the single read.
    QCOMPARE(all.induloSorszam(tb::Kiadas, false), p.InduloSorszam(tb::Kiadas, false));
}

void TestDbJournalNumbering::firstAndLastDate()
{
    // An empty journal has no first or last date.
    QCOMPARE(konyv().ElsoDatum(), QDate());
    QCOMPARE(konyv().UtolsoDatum(), QDate());
    fill({b(1, d(2024, 3, 5)), k(1, d(2023, 11, 2)), voided(b(2, d(2025, 1, 7)))});
    QCOMPARE(konyv().ElsoDatum(), d(2023, 11, 2));
    // The voided voucher of 2025 still sets the last date.
    QCOMPARE(konyv().UtolsoDatum(), d(2025, 1, 7));
}

void TestDbJournalNumbering::nextNumber_data()
{
    QTest::addColumn<Journal>("journal");
    QTest::addColumn<bool>("kulon");
    QTest::addColumn<QChar>("tipus");
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<int>("expected");

    // The starting numbers are 17 (income, and common) and 40 (expense) throughout.
    QTest::newRow("empty journal, income") << Journal{} << true << QChar(u'B') << d(2024, 3, 1) << 17;
    QTest::newRow("empty journal, expense") << Journal{} << true << QChar(u'K') << d(2024, 3, 1) << 40;
    QTest::newRow("empty journal, common numbering")
        << Journal{} << false << QChar(u'K') << d(2024, 3, 1) << 17;
    // Income 17 and 18 stand on 1 March and 19 on 5 March. A new one on 1 March follows 18 and
    // takes 19, the number of the first later voucher.
    QTest::newRow("after every voucher of the same day")
        << Journal{b(17, d(2024, 3, 1)), b(18, d(2024, 3, 1)), b(19, d(2024, 3, 5))} << true << QChar(u'B')
        << d(2024, 3, 1) << 19;
    // Between 1 and 5 March the new voucher follows 17 and takes 18.
    QTest::newRow("between two dates")
        << Journal{b(17, d(2024, 3, 1)), b(18, d(2024, 3, 5))} << true << QChar(u'B') << d(2024, 3, 3) << 18;
    // The expenses 40 and 41 leave the income sequence alone, and it continues after 17.
    QTest::newRow("the other type does not count")
        << Journal{b(17, d(2024, 2, 1)), k(40, d(2024, 3, 1)), k(41, d(2024, 3, 1))} << true << QChar(u'B')
        << d(2024, 3, 2) << 18;
    // Common numbering: after 17 and 18, whatever their types, comes 19.
    QTest::newRow("common numbering counts both types")
        << Journal{b(17, d(2024, 3, 1)), k(18, d(2024, 3, 2))} << false << QChar(u'K') << d(2024, 3, 3) << 19;
    // The starting number applies only in the journal's first year; in a later year numbering
    // begins at 1.
    QTest::newRow("a new year starts at 1")
        << Journal{b(17, d(2023, 12, 30))} << true << QChar(u'B') << d(2024, 1, 2) << 1;
    // An earlier voucher of either type makes 2024 a later year.
    QTest::newRow("a new year starts at 1 after the other type")
        << Journal{k(40, d(2023, 12, 30))} << true << QChar(u'B') << d(2024, 1, 2) << 1;
    // Only later vouchers of 2024 exist, so 2024 is still the first year and the income starting
    // number 17 applies.
    QTest::newRow("first year, only later vouchers of the other type")
        << Journal{k(40, d(2024, 5, 1))} << true << QChar(u'B') << d(2024, 3, 1) << 17;
    // Common numbering starts over at 1 in a new year too.
    QTest::newRow("common numbering, new year")
        << Journal{k(17, d(2023, 12, 30))} << false << QChar(u'B') << d(2024, 1, 1) << 1;
}

void TestDbJournalNumbering::nextNumber()
{
    QFETCH(Journal, journal);
    QFETCH(bool, kulon);
    QFETCH(QChar, tipus);
    QFETCH(QDate, datum);
    set(tb::beallitas::InduloSorszamBevetel, u"17"_s);
    set(tb::beallitas::InduloSorszamKiadas, u"40"_s);
    fill(journal);
    // KovetkezoSorszam takes the type, whether numbering is separate, and the date of the voucher
    // to be saved.
    QTEST(konyv().KovetkezoSorszam(tipus, kulon, datum), "expected");
}

void TestDbJournalNumbering::save_data()
{
    QTest::addColumn<bool>("kulon");
    QTest::addColumn<Journal>("journal");
    QTest::addColumn<Muvelet>("muvelet");
    QTest::addColumn<int>("expectedNumber");     // of the saved voucher
    QTest::addColumn<Numbers>("expectedOthers"); // of the journal's other vouchers, in their order

    // Seven incomes of January 2024, numbered 1 to 7 in date order and shared by several rows; a
    // Muvelet index points into this list.
    const Journal januar{b(1, d(2024, 1, 2)),  b(2, d(2024, 1, 3)),  b(3, d(2024, 1, 5)), b(4, d(2024, 1, 8)),
                         b(5, d(2024, 1, 10)), b(6, d(2024, 1, 11)), b(7, d(2024, 1, 13))};
    // The new income of 15 January follows 1 of 10 January and takes 2. The 2024 incomes 2 and 3
    // become 3 and 4, while 2023, 2025 and the expenses stay.
    QTest::newRow("new voucher between: later ones of its type and year move up")
        << true
        << Journal{b(1, d(2023, 12, 1)), b(1, d(2024, 1, 10)), b(2, d(2024, 1, 20)), b(3, d(2024, 2, 1)),
                   k(1, d(2024, 1, 15)), k(2, d(2024, 2, 10)), b(1, d(2025, 1, 5))}
        << Muvelet{-1, u'B', d(2024, 1, 15)} << 2 << Numbers{1, 1, 3, 4, 1, 2, 1};
    // Income 5 stands on 10 January. The new one follows it as 6, and 6 and 7 become 7 and 8.
    QTest::newRow("new voucher on a busy day comes last of the day")
        << true << januar << Muvelet{-1, u'B', d(2024, 1, 10)} << 6 << Numbers{1, 2, 3, 4, 5, 7, 8};
    // Common numbering: the new expense of 2 January follows number 2 and takes 3, and income 3
    // becomes 4.
    QTest::newRow("new voucher, common numbering moves both types")
        << false << Journal{b(1, d(2024, 1, 1)), k(2, d(2024, 1, 2)), b(3, d(2024, 1, 3))}
        << Muvelet{-1, u'K', d(2024, 1, 2)} << 3 << Numbers{1, 2, 4};
    // The 2024 voucher keeps 1, and the first voucher of 2025 gets 1.
    QTest::newRow("first voucher of a later year")
        << true << Journal{b(1, d(2024, 5, 1))} << Muvelet{-1, u'B', d(2025, 1, 3)} << 1 << Numbers{1};
    // Income 5 of 10 January moves to 12 January. Income 6 of 11 January closes the gap as 5, the
    // moved one takes 6, and 7 of 13 January keeps its number.
    QTest::newRow("moved to a later day: counted at its old place until saved")
        << true << januar << Muvelet{4, u'B', d(2024, 1, 12)} << 6 << Numbers{1, 2, 3, 4, 5, 7};
    // Income 6 of 11 January moved to 4 January takes 3. Incomes 3, 4 and 5 become 4, 5 and 6, and
    // 7 stays.
    QTest::newRow("moved to an earlier day")
        << true << januar << Muvelet{5, u'B', d(2024, 1, 4)} << 3 << Numbers{1, 2, 4, 5, 6, 7};
    // Income 1 moved to 31 January becomes 7, and the other six become 1 to 6.
    QTest::newRow("moved to the last day")
        << true << januar << Muvelet{0, u'B', d(2024, 1, 31)} << 7 << Numbers{1, 2, 3, 4, 5, 6};
    // Income 4 saved again on its own day keeps 4, and no other voucher moves.
    QTest::newRow("same day keeps its number")
        << true << januar << Muvelet{3, u'B', d(2024, 1, 8)} << 4 << Numbers{1, 2, 3, 5, 6, 7};
    // Income 2 of December moved to 7 January 2025 takes 2 there. December's 3 becomes 2 and
    // January's 2 becomes 3.
    QTest::newRow("moved from December to January closes and opens a gap")
        << true
        << Journal{b(1, d(2024, 12, 1)), b(2, d(2024, 12, 10)), b(3, d(2024, 12, 20)), b(1, d(2025, 1, 5)),
                   b(2, d(2025, 1, 10))}
        << Muvelet{1, u'B', d(2025, 1, 7)} << 2 << Numbers{1, 2, 1, 3};
    // Income 1 of 2025 moved to 10 December 2024 takes 2. December's 2 becomes 3 and January's 2
    // becomes 1.
    QTest::newRow("moved from January back to December")
        << true
        << Journal{b(1, d(2024, 12, 1)), b(2, d(2024, 12, 20)), b(1, d(2025, 1, 5)), b(2, d(2025, 1, 10))}
        << Muvelet{2, u'B', d(2024, 12, 10)} << 2 << Numbers{1, 3, 1};
}

void TestDbJournalNumbering::save()
{
    QFETCH(bool, kulon);
    QFETCH(Journal, journal);
    QFETCH(Muvelet, muvelet);
    QFETCH(Numbers, expectedOthers);
    set(tb::beallitas::KulonSorszam, kulon ? u"1"_s : u"0"_s);
    const QList<qint64> ids = fill(journal);

    tb::Bizonylat v = mentendo(muvelet, ids);
    const int oldBuildNo = v.buildNo;

    // BizonylatMentes writes the voucher and updates v with the number, id and change counter it
    // was stored with.
    const tb::MentesEredmeny r = tb::BizonylatMentes(engine(), db(), v);
    QVERIFY2(r.ok(), qPrintable(r.hiba));
    QTEST(v.sorszam, "expectedNumber");
    // A new voucher starts with change counter 0, and an update raises the stored one by one.
    QCOMPARE(v.buildNo, muvelet.index < 0 ? 0 : oldBuildNo + 1);

    const std::optional<tb::Bizonylat> stored = tb::BizonylatBetoltes(db(), v.id);
    QVERIFY(stored);
    QCOMPARE(stored->sorszam, v.sorszam);
    QCOMPARE(stored->datum, muvelet.datum);
    QCOMPARE(stored->ugyfelnev, v.ugyfelnev);
    QCOMPARE(stored->buildNo, v.buildNo);
    if (muvelet.index < 0) {
        // The 1001 Ft line is stored as typed, while the income or expense total is 1000 Ft. The
        // empty text is read back as an empty string.
        QCOMPARE(stored->bevetel, v.tipus == tb::Bevetel ? Money::fromForint(1000) : Money());
        QCOMPARE(stored->kiadas, v.tipus == tb::Bevetel ? Money() : Money::fromForint(1000));
        QCOMPARE(stored->tetelek[0].osszeg, Money::fromForint(1001));
        QCOMPARE(stored->tetelek[0].szoveg, QString());
        QCOMPARE(stored->felhasznalonev, u"kovacs"_s);
    }

    // Compared in journal order, leaving out the saved voucher when it was one of them.
    Numbers others;
    for (const qint64 id : ids) {
        if (id != v.id)
            others << tb::BizonylatBetoltes(db(), id)->sorszam;
    }
    QCOMPARE(others, expectedOthers);
}

void TestDbJournalNumbering::saveRefused()
{
    set(tb::beallitas::LezartIdoszak, QString::number(tb::DatumNapszam(d(2024, 1, 31))));
    // Closed day 31 January 2024: income 1 falls inside it, and 2 and 3 after it.
    const QList<qint64> ids = fill({b(1, d(2024, 1, 10)), b(2, d(2024, 2, 10)), b(3, d(2024, 2, 20))});
    // The numbers and dates before the refusals, to show that the refusals leave the stored rows
    // as they were.
    const QList<tb::test::Sorszamozas> before = tb::test::sorszamok(db());

    // Another workstation saved the voucher after this one loaded it.
    tb::Bizonylat mine = *tb::BizonylatBetoltes(db(), ids[1]);
    tb::Bizonylat theirs = mine;
    theirs.ugyfelnev = u"Másik gép"_s;
    // This save raises the stored change counter, so mine now carries a stale one.
    QVERIFY(tb::BizonylatMentes(engine(), db(), theirs).ok());
    mine.datum = d(2024, 2, 25);
    QCOMPARE(tb::BizonylatMentes(engine(), db(), mine).allapot, tb::MentesAllapot::Modositva);
    QCOMPARE(mine.buildNo, 0); // a refused save leaves the voucher as it was

    // Another workstation deleted it.
    tb::Bizonylat gone = *tb::BizonylatBetoltes(db(), ids[2]);
    // ids[2] is deleted, leaving two stored vouchers.
    QVERIFY(tb::BizonylatTorles(engine(), db(), ids[2]).ok());
    QCOMPARE(tb::BizonylatMentes(engine(), db(), gone).allapot, tb::MentesAllapot::Torolve);

    // Neither a voucher of the closed period nor a date in it.
    tb::Bizonylat closed = *tb::BizonylatBetoltes(db(), ids[0]);
    closed.datum = d(2024, 2, 1);
    // Income 1 lies in the closed period, so it cannot be moved out of it.
    QCOMPARE(tb::BizonylatMentes(engine(), db(), closed).allapot, tb::MentesAllapot::Lezart);
    tb::Bizonylat intoClosed = *tb::BizonylatBetoltes(db(), ids[1]);
    intoClosed.datum = d(2024, 1, 31);
    QCOMPARE(tb::BizonylatMentes(engine(), db(), intoClosed).allapot, tb::MentesAllapot::Lezart);
    tb::Bizonylat fresh;
    fresh.datum = d(2024, 1, 5);
    // A new voucher dated in the closed period is refused too and gets no id.
    QCOMPARE(tb::BizonylatMentes(engine(), db(), fresh).allapot, tb::MentesAllapot::Lezart);
    QCOMPARE(fresh.id, 0);

    // Only the deletion changed the journal: income 2 keeps its number and its 10 February date
    // after the refused move.
    QList<tb::test::Sorszamozas> after = tb::test::sorszamok(db());
    QCOMPARE(after.size(), 2);
    QCOMPARE(after[0], before[0]);
    QCOMPARE(after[1].sorszam, 2);
    QCOMPARE(after[1].datum, d(2024, 2, 10));

    // A year holds at most 99999 vouchers of a sequence.
    fill({k(99999, d(2024, 12, 30))});
    // The next expense after 99999 on 31 December would be 100000, so it is refused.
    tb::Bizonylat overflow;
    overflow.tipus = tb::Kiadas;
    overflow.datum = d(2024, 12, 31);
    QCOMPARE(tb::BizonylatMentes(engine(), db(), overflow).allapot, tb::MentesAllapot::TulSokSorszam);
    // Income 1, income 2 and expense 99999: nothing was added.
    QCOMPARE(tb::test::sorszamok(db()).size(), 3);
}

void TestDbJournalNumbering::dateRange_data()
{
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<bool>("saved");

    // Allowed dates run from 1 January 1980 to 31 December 2099, both bounds included.
    QTest::newRow("the earliest day") << d(1980, 1, 1) << true;
    QTest::newRow("the latest day") << d(2099, 12, 31) << true;
    QTest::newRow("the day before the earliest") << d(1979, 12, 31) << false;
    QTest::newRow("the day after the latest") << d(2100, 1, 1) << false;
    QTest::newRow("the last day of year 9999") << d(9999, 12, 31) << false;
    QTest::newRow("no date") << QDate() << false;
}

void TestDbJournalNumbering::dateRange()
{
    QFETCH(QDate, datum);
    QFETCH(bool, saved);
    const QList<qint64> ids = fill({b(1, d(2024, 3, 1))});

    // A new voucher and a stored one moved to the date are treated alike on every engine.
    tb::Bizonylat moved = *tb::BizonylatBetoltes(db(), ids[0]);
    moved.datum = datum;
    tb::Bizonylat fresh = moved;
    fresh.id = 0;
    // fresh is a copy with id 0, so it is saved as a new voucher beside the stored one, while
    // moved updates the stored one.
    for (tb::Bizonylat *v : {&fresh, &moved}) {
        const tb::MentesEredmeny r = tb::BizonylatMentes(engine(), db(), *v);
        QVERIFY2(r.allapot == (saved ? tb::MentesAllapot::Rendben : tb::MentesAllapot::DatumTartomanyKivul),
                 qPrintable(r.hiba));
        if (saved)
            QCOMPARE(tb::BizonylatBetoltes(db(), v->id)->datum, datum);
    }
    // When saved, the fresh voucher adds a second row and the moved one is updated in place; when
    // refused, only the original row remains.
    QCOMPARE(tb::test::sorszamok(db()).size(), saved ? 2 : 1);
    QCOMPARE(tb::DatumTartomanyUzenet(),
             u"A bizonylat dátuma csak 1980.01.01. és 2099.12.31. közötti nap lehet!"_s);
}

void TestDbJournalNumbering::storedTexts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    const QString pair = QString::fromUcs4(U"\U0001F4B6"); // one character of two UTF-16 units
    QTest::newRow("plain") << u"Kovács és Tsa."_s << u"Kovács és Tsa."_s;
    // NUL characters are dropped from the stored text.
    QTest::newRow("NUL inside") << u"Ko"_s + QChar(0) + u"vács"_s << u"Kovács"_s;
    QTest::newRow("NUL only") << QString(QChar(0)) << u""_s;
    QTest::newRow("surrogate pair kept") << u"a"_s + pair + u"b"_s << u"a"_s + pair + u"b"_s;
    // A lone half of a surrogate pair is dropped wherever it stands, while a whole pair is kept.
    QTest::newRow("high surrogate alone") << u"a"_s + pair.at(0) + u"b"_s << u"ab"_s;
    QTest::newRow("low surrogate alone at the end") << u"ab"_s + pair.at(1) << u"ab"_s;
    // A low surrogate followed by a high one is not a pair, so both halves go.
    QTest::newRow("reversed pair") << u"a"_s + pair.at(1) + pair.at(0) << u"a"_s;
}

void TestDbJournalNumbering::storedTexts()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    tb::Bizonylat v;
    v.datum = d(2024, 3, 1);
    v.ugyfelnev = typed;
    // The same text goes into each line's number, title and text, as well as into the partner name
    // and the user name.
    for (tb::BizonylatTetel &t : v.tetelek) {
        t.bizonylatszam = typed;
        t.jogcim = typed;
        t.szoveg = typed;
    }
    v.felhasznalonev = typed;
    const tb::MentesEredmeny r = tb::BizonylatMentes(engine(), db(), v);
    QVERIFY2(r.ok(), qPrintable(r.hiba));
    const tb::Bizonylat back = *tb::BizonylatBetoltes(db(), v.id);
    QCOMPARE(back.ugyfelnev, stored);
    for (const tb::BizonylatTetel &t : back.tetelek)
        QCOMPARE((QStringList{t.bizonylatszam, t.jogcim, t.szoveg}), QStringList(3, stored));
    QCOMPARE(back.felhasznalonev, stored);

    // A change is written the same way.
    tb::Bizonylat changed = back;
    changed.ugyfelnev = u"x"_s + typed;
    QVERIFY(tb::BizonylatMentes(engine(), db(), changed).ok());
    // The prefixed text comes back cleaned the same way.
    QCOMPARE(tb::BizonylatBetoltes(db(), v.id)->ugyfelnev, u"x"_s + stored);
}

void TestDbJournalNumbering::fullSequence_data()
{
    QTest::addColumn<bool>("kulon");
    QTest::addColumn<Journal>("journal");
    QTest::addColumn<Muvelet>("muvelet");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("expected"); // the numbers afterwards

    // A year's sequence holds numbers 1 to 99999; the journal holds only its last vouchers.
    const Journal full{b(99998, d(2024, 12, 1)), b(99999, d(2024, 12, 20)), b(5, d(2025, 1, 10))};
    // Income 99998 and 99999 stand in December 2024 and income 5 in January 2025. A new income on
    // 31 December would need 100000 and is refused.
    QTest::newRow("the 100 000th at the end of the year")
        << true << full << Muvelet{-1, u'B', d(2024, 12, 31)} << true << u"2024 B: 99998 99999 | 2025 B: 5"_s;
    // On 10 December it would take 99999 and push the voucher of 20 December to 100000.
    QTest::newRow("the 100 000th before the last of the year")
        << true << full << Muvelet{-1, u'B', d(2024, 12, 10)} << true << u"2024 B: 99998 99999 | 2025 B: 5"_s;
    // Income 5 of 2025 moved to 10 December would likewise take 99999 and push the last one to
    // 100000.
    QTest::newRow("moved into the full year from the next one")
        << true << full << Muvelet{2, u'B', d(2024, 12, 10)} << true << u"2024 B: 99998 99999 | 2025 B: 5"_s;
    // Moving 99998 to 28 December only swaps the two places, so both numbers still fit.
    QTest::newRow("moved within the full year")
        << true << full << Muvelet{0, u'B', d(2024, 12, 28)} << false << u"2024 B: 99998 99999 | 2025 B: 5"_s;
    // The new voucher takes 99998 on 10 December, and the voucher of 20 December becomes 99999.
    QTest::newRow("the 99 999th still fits")
        << true << Journal{b(99997, d(2024, 12, 1)), b(99998, d(2024, 12, 20))}
        << Muvelet{-1, u'B', d(2024, 12, 10)} << false << u"2024 B: 99997 99998 99999"_s;
    // A new expense opens the expense sequence at 1; the full income sequence does not refuse it.
    QTest::newRow("the other type's sequence is not full")
        << true << full << Muvelet{-1, u'K', d(2024, 12, 31)} << false
        << u"2024 B: 99998 99999 | 2024 K: 1 | 2025 B: 5"_s;
    // Common numbering keeps both vouchers in one sequence, so a third 2024 voucher would need
    // 100000.
    QTest::newRow("common numbering counts both types")
        << false << Journal{b(99998, d(2024, 12, 1)), k(99999, d(2024, 12, 20))}
        << Muvelet{-1, u'K', d(2024, 12, 5)} << true << u"2024: 99998 99999"_s;
    // 2025 opens its own sequence at 1.
    QTest::newRow("the next year starts again")
        << true << Journal{b(99999, d(2024, 12, 20))} << Muvelet{-1, u'B', d(2025, 1, 2)} << false
        << u"2024 B: 99999 | 2025 B: 1"_s;
}

void TestDbJournalNumbering::fullSequence()
{
    QFETCH(bool, kulon);
    QFETCH(Journal, journal);
    QFETCH(Muvelet, muvelet);
    QFETCH(bool, refused);
    set(tb::beallitas::KulonSorszam, kulon ? u"1"_s : u"0"_s);
    const QList<qint64> ids = fill(journal);

    tb::Bizonylat v = mentendo(muvelet, ids);
    // A copy taken before the save, to show that a refused save leaves the voucher's id and number
    // as they were.
    const tb::Bizonylat before = v;
    const QList<tb::test::Sorszamozas> stored = tb::test::sorszamok(db());

    const tb::MentesEredmeny r = tb::BizonylatMentes(engine(), db(), v);
    QCOMPARE(r.allapot, refused ? tb::MentesAllapot::TulSokSorszam : tb::MentesAllapot::Rendben);
    // sorszamKep prints each year's sequences, split by type when numbering is separate.
    QTEST(tb::test::sorszamKep(db(), kulon), "expected");
    if (refused) {
        QCOMPARE(tb::test::sorszamok(db()), stored); // nothing written, counters untouched
        QCOMPARE(v.id, before.id);
        QCOMPARE(v.sorszam, before.sorszam);
    }
}

void TestDbJournalNumbering::renumber_data()
{
    QTest::addColumn<bool>("kulon");
    QTest::addColumn<QDate>("lezart");
    QTest::addColumn<Journal>("journal");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<Numbers>("untouched"); // journal rows whose change counter must stay

    // The starting numbers are 10 and 40 throughout. Incomes 10, 10, 13 become 10, 11, 12 and
    // expenses 40, 45 become 40, 41; rows 0 and 3 were right and keep change counter 0.
    QTest::newRow("gaps and duplicates closed, only wrong rows written")
        << true << QDate()
        << Journal{b(10, d(2024, 1, 5)), b(10, d(2024, 1, 6)), b(13, d(2024, 1, 7)), k(40, d(2024, 1, 5)),
                   k(45, d(2024, 1, 9))}
        << u"2024 B: 10 11 12 | 2024 K: 40 41"_s << Numbers{0, 3};
    // 2023 is the first year and starts at 10, so 5 and 7 become 10 and 11; 2024 starts at 1, so 3
    // becomes 1.
    QTest::newRow("only the first year starts at the starting number")
        << true << QDate() << Journal{b(5, d(2023, 3, 1)), b(7, d(2023, 4, 1)), b(3, d(2024, 1, 2))}
        << u"2023 B: 10 11 | 2024 B: 1"_s << Numbers{};
    // Income 1 of 2023 and 3 of January 2024 lie in the closed period and stay. February's 9
    // continues after 3 as 4.
    QTest::newRow("the closed period keeps its numbers")
        << true << d(2024, 1, 31) << Journal{b(1, d(2023, 12, 1)), b(3, d(2024, 1, 10)), b(9, d(2024, 2, 5))}
        << u"2023 B: 1 | 2024 B: 3 4"_s << Numbers{0, 1};
    // The closed day precedes every voucher, so 2024 is renumbered as the first year, from 10 and
    // 40.
    QTest::newRow("a closed day before the first voucher renumbers everything")
        << true << d(2023, 1, 1) << Journal{b(3, d(2024, 1, 10)), b(9, d(2024, 2, 5)), k(2, d(2024, 2, 5))}
        << u"2024 B: 10 11 | 2024 K: 40"_s << Numbers{};
    // The voided voucher of 6 January keeps its place by date and becomes 11; income 11 of 7
    // January becomes 12.
    QTest::newRow("voided vouchers keep their places")
        << true << QDate()
        << Journal{b(10, d(2024, 1, 5)), voided(b(12, d(2024, 1, 6))), b(11, d(2024, 1, 7))}
        << u"2024 B: 10 11 12"_s << Numbers{0};
    // Common numbering follows date order. The two incomes of 5 January, 1 before 2, take 10 and
    // 11, and the expense of 6 January takes 12.
    QTest::newRow("common numbering in date order")
        << false << QDate() << Journal{k(4, d(2024, 1, 6)), b(2, d(2024, 1, 5)), b(1, d(2024, 1, 5))}
        << u"2024: 10 11 12"_s << Numbers{};
}

void TestDbJournalNumbering::renumber()
{
    QFETCH(bool, kulon);
    QFETCH(QDate, lezart);
    QFETCH(Journal, journal);
    QFETCH(Numbers, untouched);
    set(tb::beallitas::KulonSorszam, kulon ? u"1"_s : u"0"_s);
    set(tb::beallitas::InduloSorszamBevetel, u"10"_s);
    set(tb::beallitas::InduloSorszamKiadas, u"40"_s);
    set(tb::beallitas::LezartIdoszak, QString::number(tb::DatumNapszam(lezart)));
    const QList<qint64> ids = fill(journal);

    tb::Penztarkonyv p = konyv();
    {
        // The renumbering runs inside a transaction that this block commits.
        tb::Tranzakcio t(engine(), db());
        QVERIFY(p.Ujrasorszamozas(kulon));
        QVERIFY(t.commit());
    }
    QTEST(tb::test::sorszamKep(db(), kulon), "expected");
    // The rows listed in untouched were right already and must not have been written.
    for (const int i : untouched)
        QCOMPARE(buildNo(ids[i]), 0);
    // The result is stable: a second run changes nothing.
    const QList<tb::test::Sorszamozas> once = tb::test::sorszamok(db());
    // The second run, without a transaction of its own, must leave every number and date as it
    // was.
    QVERIFY(p.Ujrasorszamozas(kulon));
    QCOMPARE(tb::test::sorszamok(db()), once);
}

void TestDbJournalNumbering::renumberBeyondLimit_data()
{
    QTest::addColumn<bool>("kulon");
    QTest::addColumn<QString>("indulo"); // the income (and common) starting number
    QTest::addColumn<Journal>("journal");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected"); // the numbers afterwards

    // Three incomes of 2024 and one of 2025.
    const Journal harom{b(1, d(2024, 1, 5)), b(2, d(2024, 1, 6)), b(3, d(2024, 1, 7)), b(1, d(2025, 1, 3))};
    // From 99998 the third 2024 income would need 100000, so the renumbering fails as a whole.
    QTest::newRow("the last one would be 100 000")
        << true << u"99998"_s << harom << false << u"2024 B: 1 2 3 | 2025 B: 1"_s;
    // Common numbering from 99998: the third voucher, of either type, would be 100000.
    QTest::newRow("common numbering counts both types")
        << false << u"99998"_s << Journal{b(1, d(2024, 1, 5)), k(2, d(2024, 1, 6)), b(3, d(2024, 1, 7))}
        << false << u"2024: 1 2 3"_s;
    // From 99997 the three end on 99999, and 2025 stays at 1.
    QTest::newRow("ending on 99 999 is renumbered")
        << true << u"99997"_s << harom << true << u"2024 B: 99997 99998 99999 | 2025 B: 1"_s;
}

void TestDbJournalNumbering::renumberBeyondLimit()
{
    QFETCH(bool, kulon);
    QFETCH(QString, indulo);
    QFETCH(Journal, journal);
    QFETCH(bool, ok);
    set(tb::beallitas::KulonSorszam, kulon ? u"1"_s : u"0"_s);
    set(tb::beallitas::InduloSorszamBevetel, indulo);
    const QList<qint64> ids = fill(journal);

    tb::Penztarkonyv p = konyv();
    {
        // The transaction is committed even when the renumbering fails, so the checks below see
        // what a failed run left behind.
        tb::Tranzakcio t(engine(), db());
        QCOMPARE(p.Ujrasorszamozas(kulon), ok);
        QVERIFY(t.commit());
    }
    QTEST(tb::test::sorszamKep(db(), kulon), "expected");
    if (!ok) {
        // A failed run leaves an error text and does not write a single voucher.
        QVERIFY(!p.hiba().isEmpty());
        for (const qint64 id : ids)
            QCOMPARE(buildNo(id), 0); // nothing written
    }
}

void TestDbJournalNumbering::balance_data()
{
    QTest::addColumn<QString>("nyito");
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QString>("expectedAt");
    QTest::addColumn<QString>("expectedBefore");

    // Opening 1000.5, then +500 (10 Jan), voided 999 (15 Jan), -300 (20 Jan) and +100 (1 Feb).
    // Datumig counts the day itself and DatumElott stops before it; on 15 January both give
    // 1000.5+500 = 1500.5.
    QTest::newRow("middle") << u"1000,5"_s << d(2024, 1, 15) << u"1500.5000"_s << u"1500.5000"_s;
    // On 20 January: 1500.5 before the day, and 1500.5-300 = 1200.5 with it.
    QTest::newRow("a day with an expense")
        << u"1000,5"_s << d(2024, 1, 20) << u"1200.5000"_s << u"1500.5000"_s;
    // On 10 January, only the opening lies before the day.
    QTest::newRow("first day") << u"1000,5"_s << d(2024, 1, 10) << u"1500.5000"_s << u"1000.5000"_s;
    // With no date, "up to" means the whole journal, 1000.5+500-300+100 = 1300.5, and "before"
    // means the opening alone.
    QTest::newRow("no date: whole journal, opening alone")
        << u"1000,5"_s << QDate() << u"1300.5000"_s << u"1000.5000"_s;
    // With a zero opening, on 1 February: 200 before the day and 300 with it.
    QTest::newRow("without opening balance") << u"0"_s << d(2024, 2, 1) << u"300.0000"_s << u"200.0000"_s;
}

void TestDbJournalNumbering::balance()
{
    QFETCH(QString, nyito);
    QFETCH(QDate, datum);
    set(tb::beallitas::NyitoEgyenleg, nyito);
    const tb::Penztarkonyv p = konyv();
    // With the journal still empty, the balance equals the opening for any date.
    QCOMPARE(p.EgyenlegDatumig(datum), p.nyitoEgyenleg()); // empty journal
    fill({b(1, d(2024, 1, 10), 500), voided(b(2, d(2024, 1, 15), 999)), k(1, d(2024, 1, 20), 300),
          b(3, d(2024, 2, 1), 100)});
    // toPlainString prints four decimals with a point, whichever decimal separator the setting was
    // written with.
    QTEST(p.EgyenlegDatumig(datum).toPlainString(), "expectedAt");
    QTEST(p.EgyenlegDatumElott(datum).toPlainString(), "expectedBefore");
}

void TestDbJournalNumbering::wouldTurnNegative_data()
{
    QTest::addColumn<int>("leftOut");     // journal row, -1 for none
    QTest::addColumn<QString>("ujNyito"); // empty: the stored one (500)
    QTest::addColumn<QDate>("tol");
    QTest::addColumn<bool>("expected");

    // Opening 500; +1000 (1.10), -1200 (1.20), voided -5000 (1.25), +500 (2.1), -700 (2.5).
    QTest::newRow("nothing left out") << -1 << QString() << QDate() << false;
    // With nothing left out the balances run 1500, 300, 300, 800, 100 and never go below zero.
    // Without the 1000 income, the 20 January expense takes 500 to -700.
    QTest::newRow("the income that the expense needs") << 0 << QString() << d(2024, 1, 10) << true;
    // Leaving out an expense can only raise the balance.
    QTest::newRow("an expense") << 1 << QString() << d(2024, 1, 20) << false;
    // Without the 500 of 1 February, the 700 expense of 5 February takes 300 to -400.
    QTest::newRow("the later income, from its day") << 3 << QString() << d(2024, 2, 1) << true;
    // From zero: 1000, then -200.
    QTest::newRow("a lower opening balance") << -1 << u"0"_s << QDate() << true;
    // From 2000 without the first income: 800, 1300, then 600.
    QTest::newRow("a higher opening balance") << 0 << u"2000"_s << QDate() << false;
    // From -1000 the balance before 5 February is already -700, and -1400 after that day.
    QTest::newRow("already negative before the day") << -1 << u"-1000"_s << d(2024, 2, 5) << true;
}

void TestDbJournalNumbering::wouldTurnNegative()
{
    QFETCH(int, leftOut);
    QFETCH(QString, ujNyito);
    QFETCH(QDate, tol);
    set(tb::beallitas::NyitoEgyenleg, u"500"_s);
    const QList<qint64> ids =
        fill({b(1, d(2024, 1, 10), 1000), k(1, d(2024, 1, 20), 1200), voided(k(2, d(2024, 1, 25), 5000)),
              b(2, d(2024, 2, 1), 500), k(3, d(2024, 2, 5), 700)});
    // An empty ujNyito leaves this unset, so the stored opening of 500 is used.
    std::optional<Money> nyito;
    if (!ujNyito.isEmpty())
        nyito = Money::parse(ujNyito);
    // leftOut -1 passes 0 as the id, so no voucher is left out.
    QTEST(konyv().MinuszbaFordulas(true, leftOut < 0 ? 0 : ids[leftOut], nyito, tol), "expected");
}

void TestDbJournalNumbering::deleteShiftsOwnSequenceOnly_data()
{
    QTest::addColumn<bool>("kulon");
    QTest::addColumn<QString>("expected");
    // Deleting income 5 leaves incomes 1 to 7 of 2024 and expenses 1 and 2, with the 2023 and 2025
    // vouchers unchanged.
    QTest::newRow("separate numbering")
        << true << u"2023 B: 1 | 2024 B: 1 2 3 4 5 6 7 | 2024 K: 1 2 | 2025 B: 1"_s;
    // Common numbering: nine 2024 vouchers remain, numbered 1 to 9.
    QTest::newRow("common numbering") << false << u"2023: 1 | 2024: 1 2 3 4 5 6 7 8 9 | 2025: 1"_s;
}

void TestDbJournalNumbering::deleteShiftsOwnSequenceOnly()
{
    QFETCH(bool, kulon);
    set(tb::beallitas::KulonSorszam, kulon ? u"1"_s : u"0"_s);
    // Neighbours in 2023 and 2025 that a deletion in 2024 must not touch.
    Journal journal{b(1, d(2023, 12, 30)), b(1, d(2025, 1, 2))};
    // Incomes on 1 to 8 March. With common numbering they start at 2, because the 1 March expense
    // holds 1.
    for (int i = 1; i <= 8; ++i)
        journal << b(kulon ? i : i + 1, d(2024, 3, i));
    // Common numbering: the expense of 1 March comes first of its day.
    journal << k(1, d(2024, 3, 1)) << k(kulon ? 2 : 10, d(2024, 3, 9));
    const QList<qint64> ids = fill(journal);
    // Separate numbering: row 6 is income 5 of 5 March. Common numbering: row 5 is income 5 of 4
    // March.
    const qint64 fifth = ids[kulon ? 6 : 5];
    QCOMPARE(tb::BizonylatBetoltes(db(), fifth)->sorszam, 5);

    QVERIFY(tb::BizonylatTorles(engine(), db(), fifth).ok());
    QTEST(tb::test::sorszamKep(db(), kulon), "expected");
    // The other years' vouchers keep change counter 0.
    QCOMPARE(buildNo(ids[0]), 0);
    QCOMPARE(buildNo(ids[1]), 0);
}

void TestDbJournalNumbering::deleteRefused()
{
    set(tb::beallitas::LezartIdoszak, QString::number(tb::DatumNapszam(d(2024, 1, 31))));
    const QList<qint64> ids = fill({b(1, d(2024, 1, 10)), b(2, d(2024, 2, 10))});
    // Income 1 lies in the closed period, so it cannot be deleted.
    QCOMPARE(tb::BizonylatTorles(engine(), db(), ids[0]).allapot, tb::MentesAllapot::Lezart);
    QVERIFY(tb::BizonylatTorles(engine(), db(), ids[1]).ok());
    // Deleting the same voucher again reports it as deleted.
    QCOMPARE(tb::BizonylatTorles(engine(), db(), ids[1]).allapot, tb::MentesAllapot::Torolve);
    QCOMPARE(tb::test::sorszamKep(db(), true), u"2024 B: 1"_s);
}

void TestDbJournalNumbering::voidVoucher()
{
    set(tb::beallitas::LezartIdoszak, QString::number(tb::DatumNapszam(d(2024, 1, 31))));
    const QList<qint64> ids = fill({b(1, d(2024, 1, 10), 700), b(2, d(2024, 2, 10), 300)});
    // Voiding keeps the number and raises the change counter to 1.
    QVERIFY(tb::BizonylatRontas(engine(), db(), ids[1]).ok());
    const tb::Bizonylat v = *tb::BizonylatBetoltes(db(), ids[1]);
    QVERIFY(v.rontott);
    QCOMPARE(v.sorszam, 2);
    QCOMPARE(v.buildNo, 1);
    // The whole-journal balance counts only the 700 income and leaves out the voided 300.
    QCOMPARE(konyv().EgyenlegDatumig({}), Money::fromForint(700));

    // Voiding in the closed period is refused and leaves the flag unset.
    QCOMPARE(tb::BizonylatRontas(engine(), db(), ids[0]).allapot, tb::MentesAllapot::Lezart);
    QVERIFY(!tb::BizonylatBetoltes(db(), ids[0])->rontott);
    QVERIFY(tb::BizonylatTorles(engine(), db(), ids[1]).ok()); // a voided voucher can be deleted
    QCOMPARE(tb::BizonylatRontas(engine(), db(), ids[1]).allapot, tb::MentesAllapot::Torolve);
}

void TestDbJournalNumbering::reorderWithinDay()
{
    set(tb::beallitas::KulonSorszam, u"0"_s);
    // Common numbering: 1 on 28 February, 2 to 4 on 1 March and 5 on 2 March.
    const QList<qint64> ids = fill({b(1, d(2024, 2, 28)), b(2, d(2024, 3, 1)), k(3, d(2024, 3, 1)),
                                    b(4, d(2024, 3, 1)), k(5, d(2024, 3, 2))});
    using E = tb::AtrendezesEredmeny;
    // Passes the voucher's current change counter, so a refusal can come only from the day's
    // bounds or the closed period, not from a stale counter.
    const auto move = [&](int row, tb::Irany irany) {
        return tb::NaponBeluliAtrendezes(engine(), db(), ids[row], buildNo(ids[row]), irany).allapot;
    };
    // Expense 3 moves up past income 2. They swap numbers, and the neighbour's change counter
    // rises to 1.
    QCOMPARE(move(2, tb::Irany::Fel), E::Rendben);
    QCOMPARE(tb::BizonylatBetoltes(db(), ids[2])->sorszam, 2);
    QCOMPARE(tb::BizonylatBetoltes(db(), ids[1])->sorszam, 3);
    QCOMPARE(buildNo(ids[1]), 1);

    // The first of its day does not move into the previous day, nor the last into the next.
    QCOMPARE(move(2, tb::Irany::Fel), E::NincsSzomszed);
    // Income 4 is the last voucher of 1 March; the 2 March expense is on the next day.
    QCOMPARE(move(3, tb::Irany::Le), E::NincsSzomszed);
    // Row 1, now numbered 3, moves down past row 3. Row 3 takes 3 and row 1 takes 4, and the
    // numbers stay 1 to 5.
    QCOMPARE(move(1, tb::Irany::Le), E::Rendben);
    QCOMPARE(tb::test::sorszamKep(db(), false), u"2024: 1 2 3 4 5"_s);
    QCOMPARE(tb::BizonylatBetoltes(db(), ids[3])->sorszam, 3);

    // A stale change counter or the closed period refuse.
    QCOMPARE(tb::NaponBeluliAtrendezes(engine(), db(), ids[3], 0, tb::Irany::Fel).allapot, E::Modositva);
    set(tb::beallitas::LezartIdoszak, QString::number(tb::DatumNapszam(d(2024, 3, 1))));
    // 1 March now lies in the closed period.
    QCOMPARE(move(3, tb::Irany::Fel), E::Lezart);
    // An id with no stored voucher is reported as deleted.
    QCOMPARE(tb::NaponBeluliAtrendezes(engine(), db(), 999999, 0, tb::Irany::Fel).allapot, E::Torolve);
}

QTEST_GUILESS_MAIN(TestDbJournalNumbering)
#include "tst_db_journal_numbering.moc"

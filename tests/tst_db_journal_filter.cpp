// Which vouchers the journal filter's conditions select, on the engine named by
// TALLERBOX_TEST_ENGINE: text modes with letter case and accents, the search patterns, the
// three-column conditions, number, amount and date ranges, period codes and users.

#include "adatbazis.h"
#include "bizonylat.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "money.h"
#include "penztarkonyv.h"
#include "sqlerror.h"
#include "szures.h"
#include "testenv.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using tb::SzuroFeltetel;
using tb::TolIgErtek;
using Kapcsolat = tb::TDataModule1::Kapcsolat;

using Rows = QList<int>;
using UserList = QList<QPair<QString, QString>>;

namespace {

// Name of the company database that initTestCase ensures and fills with the vouchers from
// `journal()`.
const QString CompanyDb = u"kv_tallerbox_Szures"_s;

// One voucher of the test journal; its serial number names it in the expected results.
struct Voucher
{
    int sorszam;
    QDate datum;
    QString ugyfelnev;
    QStringList bizonylatszam; // up to three, the first one required
    QStringList jogcim;
    QStringList szoveg;
    QString bevetel; // amounts as typed
    QString kiadas;
    int melleklet;
    QString felhasznalo; // null: saved by the administrator
};

// Twelve vouchers, each built to test an edge: names that differ only in accents or case, and an
// apostrophe. Names and numbers holding *, %, _ or a backslash. Amounts at a fraction either side
// of a bound. Dates on a leap day and on year edges. Logins that differ in case or accents.
const QList<Voucher> &journal()
{
    static const QList<Voucher> v{
        {1,
         {2024, 1, 15},
         u"Árvíztűrő Tükörfúrógép Kft."_s,
         {u"12-345"_s},
         {u"Egyéb kp. bevét"_s},
         {u"Pénztárfeltöltés"_s},
         u"1000"_s,
         u"0"_s,
         0,
         {}},
        {2,
         {2024, 2, 1},
         u"árvíz Bt."_s,
         {u"A-1"_s, u"12*7"_s},
         {u"Vásárlás"_s, u"Posta"_s},
         {u"Irodaszer"_s},
         u"0"_s,
         u"5000"_s,
         2,
         u"kovacs"_s},
        {3,
         {2024, 2, 29},
         u"Arviz Zrt."_s,
         {u"X"_s, QString(), u"12%B"_s},
         {u"Posta"_s},
         {u"Alkatrész"_s, QString(), u"Fúrógép javítás"_s},
         u"0"_s,
         u"1000,5"_s,
         1,
         u"nagy"_s},
        {4,
         {2024, 3, 1},
         u"O'Neil Kft."_s,
         {u"12_A"_s},
         {u"Egyéb kp. bevét"_s},
         {},
         u"999,9999"_s,
         u"0"_s,
         3,
         u"Kovács"_s},
        {5,
         {2024, 3, 3},
         u"Fogadó 50% Kft."_s,
         {u"125"_s},
         {u"Szállás"_s},
         {},
         u"0"_s,
         u"5000,0001"_s,
         0,
         {}},
        {6,
         {2024, 3, 4},
         u"Fogadó 50 Kft."_s,
         {u"99"_s, u"x12y"_s},
         {u"Szállás"_s},
         {},
         u"0"_s,
         u"999,9999"_s,
         0,
         u"szabo"_s},
        {7,
         {2024, 3, 10},
         u"Csillag*Bolt"_s,
         {u"B-7"_s},
         {u"Vásárlás"_s},
         {},
         u"0"_s,
         u"1000"_s,
         0,
         u"KOVACS"_s},
        {8,
         {2024, 3, 11},
         u"Csillag Bolt"_s,
         {u"B-8"_s},
         {u"Egyéb kp. bevét"_s},
         {},
         u"1000,5"_s,
         u"0"_s,
         0,
         u"szabo"_s},
        {9, {2024, 3, 31}, u"Al_ma"_s, {u"C-1"_s}, {u"Vásárlás"_s}, {}, u"0"_s, u"10"_s, 0, u"szabo"_s},
        {10, {2024, 4, 1}, u"Alxma"_s, {u"C-2"_s}, {u"Vásárlás"_s}, {}, u"0"_s, u"0"_s, 0, u"szabo"_s},
        {11,
         {2023, 12, 31},
         u"Per\\Slash Kft."_s,
         {u"D-1"_s},
         {u"Posta"_s},
         {},
         u"0"_s,
         u"0"_s,
         0,
         u"szabo"_s},
        {12, {2025, 1, 1}, u"őrség Kft."_s, {u"D-2"_s}, {u"Posta"_s}, {}, u"0"_s, u"0"_s, 0, u"szabo"_s},
    };
    return v;
}

qint64 raw(const QString &amount)
{
    // qFatal aborts the whole run, since a voucher that cannot be parsed makes every expected
    // result meaningless.
    const std::optional<tb::Money> m = tb::Money::parse(amount);
    if (!m)
        qFatal("Invalid amount in the test journal");
    return m->raw();
}

} // namespace

class TestDbJournalFilter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void textCondition_data();
    void textCondition();
    void threeColumnTextCondition_data();
    void threeColumnTextCondition();
    void rangeCondition_data();
    void rangeCondition();
    void dateCondition_data();
    void dateCondition();
    void periodCode_data();
    void periodCode();
    void userCondition_data();
    void userCondition();
    void conditionsTogether();

private:
    Rows matching(const SzuroFeltetel &f);
    tb::Engine &engine() { return m_env->context().adatModul().engine(); }

    std::unique_ptr<tb::test::TestEnv> m_env;
};

void TestDbJournalFilter::initTestCase()
{
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    tb::test::RecordingStatus status;
    tb::AdatbazisKarbantartas k(m_env->context(), status);
    // Makes sure the company database exists on the Main connection before its tables are checked.
    QVERIFY(k.AdatbazisBiztositas(Kapcsolat::Main, CompanyDb));
    QSqlDatabase db = m_env->context().adatModul().MainConnection();
    QVERIFY(k.CegesAdatbazisEllenorzes(db, true));

    for (const Voucher &v : journal()) {
        tb::Bizonylat b;
        // A voucher is income only when its income amount is positive. Voucher 10, with both
        // amounts zero, is saved as an expense.
        b.tipus = raw(v.bevetel) > 0 ? tb::Bevetel : tb::Kiadas;
        b.sorszam = v.sorszam;
        b.bevetel = tb::Money::fromRaw(raw(v.bevetel));
        b.kiadas = tb::Money::fromRaw(raw(v.kiadas));
        b.datum = v.datum;
        b.ugyfelnev = v.ugyfelnev;
        // `value(i)` gives an empty string past the end of a list, so all three item slots are
        // always filled.
        for (qsizetype i = 0; i < 3; ++i)
            b.tetelek[std::size_t(i)] = {v.bizonylatszam.value(i), v.jogcim.value(i), v.szoveg.value(i), {}};
        b.melleklet = v.melleklet;
        b.felhasznalonev = v.felhasznalo;
        try {
            // A failed insert aborts setup with the database's error text.
            tb::BizonylatBeszuras(db, b);
        } catch (const tb::SqlError &e) {
            QFAIL(qPrintable(e.text()));
        }
    }
}

void TestDbJournalFilter::cleanupTestCase()
{
    m_env.reset();
}

// The serial numbers of the vouchers the register would list for the filter.
Rows TestDbJournalFilter::matching(const SzuroFeltetel &f)
{
    // `f.sql` is appended after WHERE 1=1, so an empty filter selects every voucher. Its bound
    // values are passed in placeholder order.
    QSqlDatabase db = m_env->context().adatModul().MainConnection();
    Rows rows;
    try {
        QSqlQuery q = tb::execBound(
            db, u"SELECT hp.sorszam FROM PENZMOZGASOK hp WHERE 1=1"_s + f.sql + u" ORDER BY hp.sorszam"_s,
            f.values);
        while (q.next())
            rows << q.value(0).toInt();
    } catch (const tb::SqlError &e) {
        // On an SQL error, the message and the generated SQL are logged. The result becomes {-1},
        // which no expected list contains, so the comparison fails.
        qWarning("%s\n%s", qPrintable(e.text()), qPrintable(f.sql));
        rows << -1;
    }
    return rows;
}

void TestDbJournalFilter::textCondition_data()
{
    // From the row names, mode 0 means begins, 1 means equals and 2 means contains.
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("mode");
    QTest::addColumn<Rows>("expected");

    // Letter case is ignored for accented letters too; accents are not.
    QTest::newRow("begins, accented capitals") << u"ÁRVÍZ"_s << 0 << Rows{1, 2};
    QTest::newRow("begins, without accents") << u"arviz"_s << 0 << Rows{3};
    // "a" matches Arviz, Al_ma and Alxma, but neither Árvíz voucher.
    QTest::newRow("a is not á") << u"a"_s << 0 << Rows{3, 9, 10};
    QTest::newRow("á is not a") << u"á"_s << 0 << Rows{1, 2};
    QTest::newRow("ő is not ö") << u"ÖRS"_s << 0 << Rows{};
    QTest::newRow("Ő folds to ő") << u"ŐRS"_s << 0 << Rows{12};
    QTest::newRow("contains") << u"TÜKÖR"_s << 2 << Rows{1};
    // Bt., Zrt. and the names without a company form are excluded.
    QTest::newRow("contains, not only at the start") << u"kft"_s << 2 << Rows{1, 4, 5, 6, 11, 12};
    QTest::newRow("begins does not mean contains") << u"kft"_s << 0 << Rows{};
    QTest::newRow("equals, case") << u"ÁRVÍZ BT."_s << 1 << Rows{2};
    QTest::newRow("equals, not a prefix") << u"árvíz"_s << 1 << Rows{};
    QTest::newRow("equals, accents count") << u"arviz bt."_s << 1 << Rows{};
    QTest::newRow("apostrophe, equals") << u"O'Neil Kft."_s << 1 << Rows{4};
    QTest::newRow("apostrophe, begins") << u"o'n"_s << 0 << Rows{4};

    // The user's wildcards; every other character matches only itself.
    QTest::newRow("* is any text") << u"Csillag*Bolt"_s << 0 << Rows{7, 8};
    QTest::newRow("** is an asterisk") << u"Csillag**"_s << 0 << Rows{7};
    // "?" matches the underscore in Al_ma and the x in Alxma.
    QTest::newRow("? is one character") << u"Al?ma"_s << 0 << Rows{9, 10};
    // A literal underscore matches Al_ma only, not Alxma.
    QTest::newRow("_ is itself") << u"Al_"_s << 0 << Rows{9};
    QTest::newRow("% is itself") << u"50%"_s << 2 << Rows{5};
    QTest::newRow("without %") << u"50"_s << 2 << Rows{5, 6};
    // The literal value is r\s. It matches "Per\Slash", where the capital S matches because letter
    // case is ignored.
    QTest::newRow("backslash is itself") << u"r\\s"_s << 2 << Rows{11};
    QTest::newRow("equals takes * literally") << u"Csillag*Bolt"_s << 1 << Rows{7};
    QTest::newRow("equals takes _ literally") << u"al_ma"_s << 1 << Rows{9};
    QTest::newRow("equals takes % literally") << u"fogadó 50% kft."_s << 1 << Rows{5};
}

void TestDbJournalFilter::textCondition()
{
    QFETCH(QString, value);
    QFETCH(int, mode);
    QFETCH(Rows, expected);
    SzuroFeltetel f;
    QVERIFY(tb::SzovegFeltetel(f, engine(), value, u"a név"_s, u"hp.ugyfelnev"_s, mode));
    QCOMPARE(matching(f), expected);
}

void TestDbJournalFilter::threeColumnTextCondition_data()
{
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("mode");
    QTest::addColumn<Rows>("expected");

    // The stem names three numbered columns, and a voucher matches if any of them does.
    const QString number = u"hp.bizonylatszam"_s;
    // In any of the three columns; the empty second and third columns match nothing.
    QTest::newRow("12* begins") << number << u"12*"_s << 0 << Rows{1, 2, 3, 4, 5};
    QTest::newRow("12** literal asterisk") << number << u"12**"_s << 0 << Rows{2};
    QTest::newRow("12% literal percent") << number << u"12%"_s << 0 << Rows{3};
    QTest::newRow("12_ literal underscore") << number << u"12_"_s << 0 << Rows{4};
    // "?" stands for the hyphen in "12-345".
    QTest::newRow("12?3") << number << u"12?3"_s << 0 << Rows{1};
    QTest::newRow("contains 12") << number << u"12"_s << 2 << Rows{1, 2, 3, 4, 5, 6};
    // "X12Y" equals voucher 6's second number "x12y" when letter case is ignored.
    QTest::newRow("equals in the second column") << number << u"X12Y"_s << 1 << Rows{6};
    QTest::newRow("equals in the first column") << number << u"a-1"_s << 1 << Rows{2};
    QTest::newRow("equals, not a prefix") << number << u"12"_s << 1 << Rows{};
    QTest::newRow("title, equals") << u"hp.jogcim"_s << u"posta"_s << 1 << Rows{2, 3, 11, 12};
    // Only voucher 3's third text contains it. The "fúró" inside voucher 1's client name is in
    // another column.
    QTest::newRow("text in the third column") << u"hp.szoveg"_s << u"FÚRÓ"_s << 2 << Rows{3};
    QTest::newRow("text, begins") << u"hp.szoveg"_s << u"fúró"_s << 0 << Rows{3};
}

void TestDbJournalFilter::threeColumnTextCondition()
{
    QFETCH(QString, stem);
    QFETCH(QString, value);
    QFETCH(int, mode);
    QFETCH(Rows, expected);
    SzuroFeltetel f;
    QVERIFY(tb::HaromMezosSzovegFeltetel(f, engine(), value, u"a bizonylatszám"_s, stem, mode));
    QCOMPARE(matching(f), expected);
}

void TestDbJournalFilter::rangeCondition_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<TolIgErtek>("ertek");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<Rows>("expected");

    const auto Egesz = TolIgErtek::Egesz;
    const auto Osszeg = TolIgErtek::Osszeg;
    // An empty string for either end leaves that side open.
    QTest::newRow("serial numbers") << u"hp.sorszam"_s << Egesz << u"3"_s << u"5"_s << Rows{3, 4, 5};
    QTest::newRow("serial numbers up to") << u"hp.sorszam"_s << Egesz << QString() << u"2"_s << Rows{1, 2};
    QTest::newRow("serial numbers from") << u"hp.sorszam"_s << Egesz << u"11"_s << QString() << Rows{11, 12};
    QTest::newRow("attachments") << u"hp.melleklet"_s << Egesz << u"1"_s << u"2"_s << Rows{2, 3};
    // Both ends belong to the range, to the ten-thousandth.
    QTest::newRow("expenses 1000 to 5000")
        << u"hp.kiadas"_s << Osszeg << u"1 000 Ft"_s << u"5 000 Ft"_s << Rows{2, 3, 7};
    QTest::newRow("any expense") << u"hp.kiadas"_s << Osszeg << u"0,0001"_s << QString()
                                 << Rows{2, 3, 5, 6, 7, 9};
    QTest::newRow("income from a fraction")
        << u"hp.bevetel"_s << Osszeg << u"1000,5"_s << QString() << Rows{8};
    // Includes voucher 4's income of exactly 999.9999 and every zero income, but not the 1000 of
    // voucher 1.
    QTest::newRow("income up to") << u"hp.bevetel"_s << Osszeg << QString() << u"999,9999"_s
                                  << Rows{2, 3, 4, 5, 6, 7, 9, 10, 11, 12};
}

void TestDbJournalFilter::rangeCondition()
{
    QFETCH(QString, column);
    QFETCH(TolIgErtek, ertek);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(Rows, expected);
    SzuroFeltetel f;
    // The column sits between the two ends in the argument list, and the last argument picks
    // integer or amount parsing.
    QVERIFY(tb::TolIgFeltetel(f, from, u"a tartomány"_s, column, to, ertek));
    QCOMPARE(matching(f), expected);
}

void TestDbJournalFilter::dateCondition_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<Rows>("expected");

    // The leap day 2024-02-29 and the last day both count.
    QTest::newRow("range, both ends included")
        << QDate(2024, 2, 29) << QDate(2024, 3, 31) << Rows{3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("from only") << QDate(2024, 4, 1) << QDate() << Rows{10, 12};
    QTest::newRow("to only") << QDate() << QDate(2023, 12, 31) << Rows{11};
    QTest::newRow("one day") << QDate(2024, 3, 3) << QDate(2024, 3, 3) << Rows{5};
}

void TestDbJournalFilter::dateCondition()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(Rows, expected);
    SzuroFeltetel f;
    // The upper bound is passed before the lower one.
    QVERIFY(tb::DatumTolIgFeltetel(f, u"hp.datum"_s, u"a dátum"_s, to, from));
    QCOMPARE(matching(f), expected);
}

void TestDbJournalFilter::periodCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QDate>("startDate");
    QTest::addColumn<Rows>("expected");

    // Rows with a null start date get periods in 2024, the year of the fourth argument to
    // IdoszakHatarok. February ends on the 29th, so voucher 3 is included.
    QTest::newRow("February of a leap year") << u"HO02"_s << QDate() << Rows{2, 3};
    QTest::newRow("first quarter") << u"N1"_s << QDate() << Rows{1, 2, 3, 4, 5, 6, 7, 8, 9};
    // 2024-03-10 is a Sunday, and the expected week runs Monday 03-04 to that Sunday. That
    // excludes voucher 5 (Sunday 03-03) and voucher 8 (Monday 03-11).
    QTest::newRow("week of a Sunday") << u"DatumPopup_HET"_s << QDate(2024, 3, 10) << Rows{6, 7};
    // The start date's own year wins over the reference date's year, so only the 2023 voucher
    // matches.
    QTest::newRow("year of the start date") << u"EV"_s << QDate(2023, 6, 1) << Rows{11};
    QTest::newRow("day") << u"NAP"_s << QDate(2024, 3, 11) << Rows{8};
}

// The dates a period menu entry sets select the vouchers of that period.
void TestDbJournalFilter::periodCode()
{
    QFETCH(QString, code);
    QFETCH(QDate, startDate);
    QFETCH(Rows, expected);
    // `from` is both input and output. IdoszakHatarok reads the start date from it and writes the
    // period's first day back, along with its last day in `to`.
    QDate from = startDate;
    QDate to;
    tb::IdoszakHatarok(from, to, code, QDate(2024, 3, 20));
    SzuroFeltetel f;
    QVERIFY(tb::DatumTolIgFeltetel(f, u"hp.datum"_s, u"a dátum"_s, to, from));
    QCOMPARE(matching(f), expected);
}

void TestDbJournalFilter::userCondition_data()
{
    QTest::addColumn<UserList>("selected");
    QTest::addColumn<Rows>("expected");

    // The key "NULL" selects the vouchers saved without a user name, 1 and 5.
    const QPair<QString, QString> admin{u"NULL"_s, u"Rendszergazda"_s};
    QTest::newRow("administrator") << UserList{admin} << Rows{1, 5};
    // Matches "kovacs" and "KOVACS", but not "Kovács", because accents count while case does not.
    QTest::newRow("login, any case") << UserList{{u"kovacs"_s, u"Kovács Béla"_s}} << Rows{2, 7};
    QTest::newRow("login, accents count") << UserList{{u"Kovács"_s, u"Kovács Anna"_s}} << Rows{4};
    QTest::newRow("administrator and a user") << UserList{{u"nagy"_s, u"Nagy Éva"_s}, admin} << Rows{1, 3, 5};
    // The display names play no part in matching. Every voucher's user is covered once.
    QTest::newRow("everybody") << UserList{admin,
                                           {u"kovacs"_s, u"k"_s},
                                           {u"Kovács"_s, u"k"_s},
                                           {u"nagy"_s, u"n"_s},
                                           {u"szabo"_s, u"s"_s}}
                               << Rows{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
}

void TestDbJournalFilter::userCondition()
{
    QFETCH(UserList, selected);
    QFETCH(Rows, expected);
    SzuroFeltetel f;
    QVERIFY(tb::FelhasznaloFeltetel(f, engine(), selected, u"a felhasználó neve"_s, u"hp.felhasznalonev"_s));
    QCOMPARE(matching(f), expected);
}

// Several builders on one filter: the values must follow their placeholders in order.
void TestDbJournalFilter::conditionsTogether()
{
    // Sorszám 4 to 20 leaves 4 to 12. Names beginning with A leave 9 and 10, since Arviz is 3. The
    // title equal to vásárlás keeps both, an expense of at least 1 keeps 9 (10 Ft), and user szabo
    // and the date 2024-03-31 keep it as well.
    SzuroFeltetel f;
    QVERIFY(tb::TolIgFeltetel(f, u"4"_s, u"a sorszám"_s, u"hp.sorszam"_s, u"20"_s));
    QVERIFY(tb::SzovegFeltetel(f, engine(), u"A"_s, u"a név"_s, u"hp.ugyfelnev"_s, 0));
    QVERIFY(tb::HaromMezosSzovegFeltetel(f, engine(), u"vásárlás"_s, u"a jogcím"_s, u"hp.jogcim"_s, 1));
    QVERIFY(tb::TolIgFeltetel(f, u"1"_s, u"a kiadás összege"_s, u"hp.kiadas"_s, u""_s, TolIgErtek::Osszeg));
    QVERIFY(tb::FelhasznaloFeltetel(f, engine(), {{u"szabo"_s, u"Szabó"_s}, {u"NULL"_s, u"Rendszergazda"_s}},
                                    u"a felhasználó neve"_s, u"hp.felhasznalonev"_s));
    QVERIFY(tb::DatumTolIgFeltetel(f, u"hp.datum"_s, u"a dátum"_s, QDate(2024, 12, 31), QDate(2024, 3, 1)));
    QCOMPARE(matching(f), Rows{9});
}

QTEST_GUILESS_MAIN(TestDbJournalFilter)
#include "tst_db_journal_filter.moc"

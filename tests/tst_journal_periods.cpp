// The period codes of the filter windows and what the condition builders add: SQL fragments
// with placeholders, the bound values in placeholder order and the Hungarian description lines.
// Which rows the conditions select is checked on both engines in tst_db_journal_filter.

#include "engine.h"
#include "szures.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using tb::SzuroFeltetel;
using tb::TolIgErtek;

using UserList = QList<QPair<QString, QString>>;

namespace {

// A filter that already holds one condition, so that every case also shows that the builders
// append to what is there and leave it alone when they add nothing.
SzuroFeltetel earlierCondition()
{
    return {u" AND hp.tipus = ?"_s, {u"K"_s}, {u"csak a kiadások,"_s}};
}

// Values with their types: a number must not arrive as text, nor an amount as forints.
QStringList typed(const QVariantList &values)
{
    QStringList result;
    for (const QVariant &v : values) {
        const QString text = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString();
        result << QString::fromLatin1(v.metaType().name()) + u':' + text;
    }
    return result;
}

// Checks that a builder appended exactly sql, values and one description line to the condition
// from earlierCondition. An empty leiras means no line was expected, so the earlier lines must
// stay as they were. The last check keeps placeholders and bound values at the same count, which
// positional binding of a prepared query relies on.
void compareFilter(const SzuroFeltetel &got, const QString &sql, const QStringList &values,
                   const QString &leiras)
{
    const SzuroFeltetel before = earlierCondition();
    QCOMPARE(got.sql, before.sql + sql);
    QCOMPARE(typed(got.values), typed(before.values) + values);
    QCOMPARE(got.leiras, leiras.isEmpty() ? before.leiras : before.leiras + QStringList{leiras});
    QCOMPARE(got.sql.count(u'?'), got.values.size());
}

} // namespace

// By QtTest convention each slot ending in _data fills the rows that the slot of the same name
// without the suffix runs once per row.
class TestJournalPeriods : public QObject
{
    Q_OBJECT

private slots:
    void idoszakHatarok_data();
    void idoszakHatarok();
    void tolIgFeltetel_data();
    void tolIgFeltetel();
    void datumTolIgFeltetel_data();
    void datumTolIgFeltetel();
    void szovegFeltetel_data();
    void szovegFeltetel();
    void felhasznaloFeltetel_data();
    void felhasznaloFeltetel();
    void leirasLezaras_data();
    void leirasLezaras();
    void descriptionOfAWholeFilter();
    void foreignColumnNamesRefused();
};

// Each row gives a period code, the from and to dates passed in, the reference today, and the two
// dates the call must leave in from and to.
void TestJournalPeriods::idoszakHatarok_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("expectedFrom");
    QTest::addColumn<QDate>("expectedTo");

    // A null QDate stands for a date that was not given. oldTo is passed as to in every row, so a
    // row expecting oldTo shows that the call left to untouched.
    const QDate none;
    const QDate oldTo(2001, 2, 3);
    const QDate today(2024, 5, 15);
    // Only the name, code and from vary per row; to and today are fixed here.
    const auto row = [&](const char *name, const QString &code, QDate from, QDate expFrom, QDate expTo) {
        QTest::newRow(name) << code << from << oldTo << today << expFrom << expTo;
    };

    // Without a start date, today is the reference.
    row("EV", u"EV"_s, none, {2024, 1, 1}, {2024, 12, 31});
    row("F1", u"F1"_s, none, {2024, 1, 1}, {2024, 6, 30});
    row("F2", u"F2"_s, none, {2024, 7, 1}, {2024, 12, 31});
    row("N1", u"N1"_s, none, {2024, 1, 1}, {2024, 3, 31});
    row("N2", u"N2"_s, none, {2024, 4, 1}, {2024, 6, 30});
    row("N3", u"N3"_s, none, {2024, 7, 1}, {2024, 9, 30});
    row("N4", u"N4"_s, none, {2024, 10, 1}, {2024, 12, 31});
    row("HO01", u"HO01"_s, none, {2024, 1, 1}, {2024, 1, 31});
    row("HO02 leap year", u"HO02"_s, none, {2024, 2, 1}, {2024, 2, 29});
    row("HO04 30 days", u"HO04"_s, none, {2024, 4, 1}, {2024, 4, 30});
    row("HO12", u"HO12"_s, none, {2024, 12, 1}, {2024, 12, 31});
    row("HO reference month", u"HO"_s, none, {2024, 5, 1}, {2024, 5, 31});
    // Today, 15 May 2024, is a Wednesday, and the expected week runs from Monday the 13th to
    // Sunday the 19th.
    row("HET from a Wednesday", u"HET"_s, none, {2024, 5, 13}, {2024, 5, 19});
    // NAP with no start date expects both ends set to today.
    row("NAP", u"NAP"_s, none, today, today);

    // A start date is the reference, whatever today is.
    row("EV of the start date", u"EV"_s, {2019, 8, 20}, {2019, 1, 1}, {2019, 12, 31});
    // 2023 is not a leap year, so its February ends on the 28th even though the start date is in
    // November.
    row("HO02 common year", u"HO02"_s, {2023, 11, 5}, {2023, 2, 1}, {2023, 2, 28});
    // 2000 is divisible by 400, so it is a leap year and February ends on the 29th.
    row("HO02 of 2000", u"HO02"_s, {2000, 6, 1}, {2000, 2, 1}, {2000, 2, 29});
    row("HO in February of a leap year", u"HO"_s, {2024, 2, 10}, {2024, 2, 1}, {2024, 2, 29});
    // Monday 4 March 2024 starts its own week, and Sunday 10 March is that week's last day (next
    // row), so both map to 4–10 March.
    row("HET from a Monday", u"HET"_s, {2024, 3, 4}, {2024, 3, 4}, {2024, 3, 10});
    row("HET from a Sunday", u"HET"_s, {2024, 3, 10}, {2024, 3, 4}, {2024, 3, 10});
    // 1 January 2025 is a Wednesday, so its week begins on Monday 30 December 2024 and ends on
    // Sunday 5 January 2025, across the year boundary.
    row("HET across the new year", u"HET"_s, {2025, 1, 1}, {2024, 12, 30}, {2025, 1, 5});
    row("NAP of the start date", u"NAP"_s, {2023, 12, 31}, {2023, 12, 31}, {2023, 12, 31});

    // Only the text after the first "_" counts.
    row("menu entry name", u"DatumPopup_HO03"_s, none, {2024, 3, 1}, {2024, 3, 31});
    row("empty prefix", u"_N2"_s, none, {2024, 4, 1}, {2024, 6, 30});
    // The text after the first underscore is "b_EV", which is no known code, so from keeps
    // 2022-01-01 and to keeps oldTo.
    row("second underscore is kept", u"a_b_EV"_s, {2022, 1, 1}, {2022, 1, 1}, oldTo);

    // Unknown codes change nothing.
    row("HO13", u"HO13"_s, {2022, 1, 1}, {2022, 1, 1}, oldTo);
    // From is not given and the code is unknown, so from stays null and to stays oldTo.
    row("HO00", u"HO00"_s, none, none, oldTo);
    row("HO with one digit", u"HO3"_s, none, none, oldTo);
    row("N5", u"N5"_s, none, none, oldTo);
    row("empty", QString(), none, none, oldTo);

    // A valid code with neither a start date nor a today date has no reference, so both ends are
    // expected unchanged.
    QTest::newRow("no reference date at all") << u"EV"_s << none << oldTo << none << none << oldTo;
}

// From and to are passed as variables and compared afterwards, so the call must write its result
// into them in place.
void TestJournalPeriods::idoszakHatarok()
{
    QFETCH(QString, code);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QDate, today);
    QFETCH(QDate, expectedFrom);
    QFETCH(QDate, expectedTo);
    tb::IdoszakHatarok(from, to, code, today);
    QCOMPARE(from, expectedFrom);
    QCOMPARE(to, expectedTo);
}

// Each row gives the raw from and to texts, the description prefix and column, the value kind,
// whether the builder should return true, and what it should append.
void TestJournalPeriods::tolIgFeltetel_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("column");
    QTest::addColumn<TolIgErtek>("ertek");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("leiras");

    const QString serial = u"a sorszám"_s;
    const QString serialColumn = u"hp.sorszam"_s;
    const QString income = u"a bevétel összege"_s;
    const QString incomeColumn = u"hp.bevetel"_s;
    // The rows show that Egesz accepts only whole numbers and binds them as qlonglong, while
    // Osszeg accepts comma decimals and binds them scaled by 10000.
    const auto Egesz = TolIgErtek::Egesz;
    const auto Osszeg = TolIgErtek::Osszeg;

    QTest::newRow("from only") << u"5"_s << QString() << serial << serialColumn << Egesz << true
                               << u" AND hp.sorszam >= ?"_s << QStringList{u"qlonglong:5"_s}
                               << u"a sorszám nagyobb egyenlő, mint 5,"_s;
    QTest::newRow("to only") << QString() << u"10"_s << serial << serialColumn << Egesz << true
                             << u" AND hp.sorszam <= ?"_s << QStringList{u"qlonglong:10"_s}
                             << u"a sorszám kisebb egyenlő, mint 10,"_s;
    // Both ends give two placeholders in from-then-to order and one description line in the "5 -
    // 10" form.
    QTest::newRow("both") << u"5"_s << u"10"_s << serial << serialColumn << Egesz << true
                          << u" AND hp.sorszam >= ? AND hp.sorszam <= ?"_s
                          << QStringList{u"qlonglong:5"_s, u"qlonglong:10"_s} << u"a sorszám 5 - 10,"_s;
    // The spaces around "5" are trimmed and "  " counts as empty, so only the lower bound is
    // added.
    QTest::newRow("blank ends trimmed")
        << u" 5 "_s << u"  "_s << u"a mellékletek száma"_s << u"hp.melleklet"_s << Egesz << true
        << u" AND hp.melleklet >= ?"_s << QStringList{u"qlonglong:5"_s}
        << u"a mellékletek száma nagyobb egyenlő, mint 5,"_s;
    // With both ends blank the builder returns false and the filter keeps only its earlier
    // condition.
    QTest::newRow("both blank") << u" "_s << QString() << serial << serialColumn << Egesz << false
                                << QString() << QStringList() << QString();
    // "0" is a real bound and is not treated as an empty end.
    QTest::newRow("zero is a bound") << u"0"_s << QString() << serial << serialColumn << Egesz << true
                                     << u" AND hp.sorszam >= ?"_s << QStringList{u"qlonglong:0"_s}
                                     << u"a sorszám nagyobb egyenlő, mint 0,"_s;

    // Amounts are bound in ten-thousandths; the description keeps what was typed.
    QTest::newRow("amounts as typed") << u"1 000 Ft"_s << u"5000,5"_s << income << incomeColumn << Osszeg
                                      << true << u" AND hp.bevetel >= ? AND hp.bevetel <= ?"_s
                                      << QStringList{u"qlonglong:10000000"_s, u"qlonglong:50005000"_s}
                                      << u"a bevétel összege 1 000 Ft - 5000,5,"_s;
    // 0,0001 is the smallest step of the scale: 0.0001 × 10000 = 1.
    QTest::newRow("amount to only") << QString() << u"0,0001"_s << u"a kiadás összege"_s << u"hp.kiadas"_s
                                    << Osszeg << true << u" AND hp.kiadas <= ?"_s
                                    << QStringList{u"qlonglong:1"_s}
                                    << u"a kiadás összege kisebb egyenlő, mint 0,0001,"_s;

    // A text that is not a number adds nothing, not even its valid other end.
    QTest::newRow("letters") << u"abc"_s << u"10"_s << serial << serialColumn << Egesz << false << QString()
                             << QStringList() << QString();
    QTest::newRow("bad to") << u"5"_s << u"1x"_s << serial << serialColumn << Egesz << false << QString()
                            << QStringList() << QString();
    // The comma makes "1,5" a fraction, which Egesz rejects.
    QTest::newRow("fraction for a whole number") << u"1,5"_s << QString() << serial << serialColumn << Egesz
                                                 << false << QString() << QStringList() << QString();
    // Twenty nines exceed the 64-bit signed maximum of about 9.22e18.
    QTest::newRow("whole number beyond 64 bits")
        << u"99999999999999999999"_s << QString() << serial << serialColumn << Egesz << false << QString()
        << QStringList() << QString();
    // Five decimals cannot be held in ten-thousandths, and the row expects a refusal rather than
    // rounding.
    QTest::newRow("amount with five decimals") << u"1,00001"_s << QString() << income << incomeColumn
                                               << Osszeg << false << QString() << QStringList() << QString();
    // 1e15 scaled by 10000 is 1e19, above the 64-bit signed maximum of about 9.22e18.
    QTest::newRow("amount beyond the range") << QString() << u"1000000000000000"_s << income << incomeColumn
                                             << Osszeg << false << QString() << QStringList() << QString();
}

void TestJournalPeriods::tolIgFeltetel()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, description);
    QFETCH(QString, column);
    QFETCH(TolIgErtek, ertek);
    QFETCH(bool, added);
    QFETCH(QString, sql);
    QFETCH(QStringList, values);
    QFETCH(QString, leiras);

    SzuroFeltetel f = earlierCondition();
    // The argument order is from, description, column, to, value kind, so to comes after the
    // column name.
    QCOMPARE(tb::TolIgFeltetel(f, from, description, column, to, ertek), added);
    compareFilter(f, sql, values, leiras);
}

// The rows expect dates bound as QDate values and described in the year.month.day. form.
void TestJournalPeriods::datumTolIgFeltetel_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("leiras");

    QTest::newRow("from only") << QDate(2024, 3, 1) << QDate() << true << u" AND hp.datum >= ?"_s
                               << QStringList{u"QDate:2024-03-01"_s} << u"a dátum 2024.03.01. dátumtól,"_s;
    QTest::newRow("to only") << QDate() << QDate(2024, 3, 31) << true << u" AND hp.datum <= ?"_s
                             << QStringList{u"QDate:2024-03-31"_s} << u"a dátum 2024.03.31. dátumig,"_s;
    QTest::newRow("both") << QDate(2024, 3, 1) << QDate(2024, 3, 31) << true
                          << u" AND hp.datum >= ? AND hp.datum <= ?"_s
                          << QStringList{u"QDate:2024-03-01"_s, u"QDate:2024-03-31"_s}
                          << u"a dátum 2024.03.01. - 2024.03.31.,"_s;
    // A single day still gives two placeholders with equal values, not an equality test.
    QTest::newRow("one day") << QDate(2024, 2, 29) << QDate(2024, 2, 29) << true
                             << u" AND hp.datum >= ? AND hp.datum <= ?"_s
                             << QStringList{u"QDate:2024-02-29"_s, u"QDate:2024-02-29"_s}
                             << u"a dátum 2024.02.29. - 2024.02.29.,"_s;
    // With neither date given the builder returns false and appends nothing.
    QTest::newRow("neither") << QDate() << QDate() << false << QString() << QStringList() << QString();
}

void TestJournalPeriods::datumTolIgFeltetel()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, added);
    QFETCH(QString, sql);
    QFETCH(QStringList, values);
    QFETCH(QString, leiras);

    SzuroFeltetel f = earlierCondition();
    // The end of the range comes first.
    QCOMPARE(tb::DatumTolIgFeltetel(f, u"hp.datum"_s, u"a dátum"_s, to, from), added);
    compareFilter(f, sql, values, leiras);
}

void TestJournalPeriods::szovegFeltetel_data()
{
    // threeColumns selects HaromMezosSzovegFeltetel instead of SzovegFeltetel. The rows show mode
    // 0 as begins-with, 1 as equals and 2 as contains.
    QTest::addColumn<bool>("threeColumns");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("leiras");

    // Patterns follow the user's wildcards; the description shows the value as typed.
    QTest::newRow("begins") << false << u"Kovács*Bt"_s << 0 << true << QStringList{u"QString:Kovács%Bt%"_s}
                            << u"a név \"Kovács*Bt\" részlettel kezdődik,"_s;
    // In equals mode the value is bound exactly as typed, so %, * and the apostrophe reach the
    // query unchanged as data.
    QTest::newRow("equals keeps wildcards and quotes")
        << false << u"O'Neil 50%*"_s << 1 << true << QStringList{u"QString:O'Neil 50%*"_s}
        << u"a név: \"O'Neil 50%*\" ,"_s;
    // The expected pattern wraps the value in %, escapes the literal % and _ with a backslash and
    // turns ? into _, and the pair ** comes out as one literal *.
    QTest::newRow("contains") << false << u"50%_?**"_s << 2 << true << QStringList{u"QString:%50\\%\\__*%"_s}
                              << u"a név \"50%_?**\" részletet tartalmazza,"_s;
    // The one pattern is bound three times, once per column, while the description names the value
    // only once. The rows show "12*" becoming "12%%": * turns into % and a closing % is appended.
    QTest::newRow("three columns, once per column")
        << true << u"12*"_s << 0 << true << QStringList(3, u"QString:12%%"_s)
        << u"a bizonylatszám \"12*\" részlettel kezdődik,"_s;
    QTest::newRow("three columns, equals")
        << true << u"A-1"_s << 1 << true << QStringList(3, u"QString:A-1"_s)
        << u"a bizonylatszám: \"A-1\" ,"_s;
    // An empty value adds nothing in any mode, with one column or three.
    QTest::newRow("empty value") << false << QString() << 0 << false << QStringList() << QString();
    QTest::newRow("empty value, three columns")
        << true << QString() << 2 << false << QStringList() << QString();
    // Modes outside 0–2, including negative ones, are refused and add nothing.
    QTest::newRow("unknown mode") << false << u"x"_s << 3 << false << QStringList() << QString();
    QTest::newRow("negative mode") << true << u"x"_s << -1 << false << QStringList() << QString();
}

// The SQL text depends on the engine, so this test does not compare it exactly. It checks the
// appended " AND " prefix, the placeholder count, and that the typed value never appears in the
// SQL text.
void TestJournalPeriods::szovegFeltetel()
{
    QFETCH(bool, threeColumns);
    QFETCH(QString, value);
    QFETCH(int, mode);
    QFETCH(bool, added);
    QFETCH(QStringList, values);
    QFETCH(QString, leiras);

    // The embedded engine's SQL expressions; no database is opened.
    const std::unique_ptr<tb::Engine> engine = tb::Engine::create(tb::ServerLocation{});
    SzuroFeltetel f = earlierCondition();
    const bool result = threeColumns
                            ? tb::HaromMezosSzovegFeltetel(f, *engine, value, u"a bizonylatszám"_s,
                                                           u"hp.bizonylatszam"_s, mode)
                            : tb::SzovegFeltetel(f, *engine, value, u"a név"_s, u"hp.ugyfelnev"_s, mode);
    QCOMPARE(result, added);
    const SzuroFeltetel before = earlierCondition();
    QCOMPARE(typed(f.values), typed(before.values) + values);
    QCOMPARE(f.leiras, leiras.isEmpty() ? before.leiras : before.leiras + QStringList{leiras});
    QCOMPARE(f.sql.count(u'?'), f.values.size());
    // When a condition is added the new text must follow the earlier one and begin with " AND ".
    // When none is added the next check requires the SQL to be unchanged.
    QCOMPARE(f.sql.startsWith(before.sql + u" AND "_s), added);
    if (!added)
        QCOMPARE(f.sql, before.sql);
    // The value travels only as a bound value.
    if (!value.isEmpty())
        QVERIFY(!f.sql.contains(value));
}

// Each selected pair holds the stored login first and the text shown in the description second.
void TestJournalPeriods::felhasznaloFeltetel_data()
{
    QTest::addColumn<UserList>("selected");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("leiras");

    QTest::newRow("nobody") << UserList() << false << QString() << QStringList() << QString();
    // The login is bound as a value and compared through hu_fold on both sides, while the
    // description quotes the display text.
    QTest::newRow("one user") << UserList{{u"kovacs"_s, u"Kovács Béla"_s}} << true
                              << u" AND (hu_fold(hp.felhasznalonev) = hu_fold(?))"_s
                              << QStringList{u"QString:kovacs"_s} << u"a felhasználó neve \"Kovács Béla\","_s;
    // The exact login "NULL" becomes an IS NULL test with no placeholder and no bound value.
    QTest::newRow("administrator") << UserList{{u"NULL"_s, u"Rendszergazda"_s}} << true
                                   << u" AND (hp.felhasznalonev IS NULL)"_s << QStringList()
                                   << u"a felhasználó neve \"Rendszergazda\","_s;
    // The terms are joined with OR inside one pair of parentheses, in the order given. The NULL
    // entry binds nothing, so three users give two values, and all display texts share one
    // description line.
    QTest::newRow("in the order given")
        << UserList{{u"nagy"_s, u"nagy (Nagy Éva)"_s},
                    {u"NULL"_s, u"Rendszergazda"_s},
                    {u"kovacs"_s, u"kovacs"_s}}
        << true
        << u" AND (hu_fold(hp.felhasznalonev) = hu_fold(?) OR hp.felhasznalonev IS NULL OR "
           u"hu_fold(hp.felhasznalonev) = hu_fold(?))"_s
        << QStringList{u"QString:nagy"_s, u"QString:kovacs"_s}
        << u"a felhasználó neve \"nagy (Nagy Éva)\", \"Rendszergazda\", \"kovacs\","_s;
    // Only the exact value "NULL" stands for the administrator.
    QTest::newRow("a login called null")
        << UserList{{u"null"_s, u"null"_s}} << true << u" AND (hu_fold(hp.felhasznalonev) = hu_fold(?))"_s
        << QStringList{u"QString:null"_s} << u"a felhasználó neve \"null\","_s;
}

void TestJournalPeriods::felhasznaloFeltetel()
{
    QFETCH(UserList, selected);
    QFETCH(bool, added);
    QFETCH(QString, sql);
    QFETCH(QStringList, values);
    QFETCH(QString, leiras);

    // The embedded engine's SQL expressions; no database is opened.
    const std::unique_ptr<tb::Engine> engine = tb::Engine::create(tb::ServerLocation{});
    SzuroFeltetel f = earlierCondition();
    // The argument order is filter, engine, selection, description prefix, column.
    QCOMPARE(tb::FelhasznaloFeltetel(f, *engine, selected, u"a felhasználó neve"_s, u"hp.felhasznalonev"_s),
             added);
    compareFilter(f, sql, values, leiras);
}

// The rows show that only the last line's trailing comma becomes a period and earlier lines keep
// their commas.
void TestJournalPeriods::leirasLezaras_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty") << QStringList() << QStringList();
    QTest::newRow("one line") << QStringList{u"a sorszám 5 - 10,"_s} << QStringList{u"a sorszám 5 - 10."_s};
    QTest::newRow("only the last line") << QStringList{u"a név: \"X\" ,"_s, u"a sorszám 5 - 10,"_s}
                                        << QStringList{u"a név: \"X\" ,"_s, u"a sorszám 5 - 10."_s};
    // A line ending in "31.," becomes "31." and not "31..", so the date's own period is not
    // doubled.
    QTest::newRow("after a date the period is not doubled")
        << QStringList{u"a dátum 2024.03.01. - 2024.03.31.,"_s}
        << QStringList{u"a dátum 2024.03.01. - 2024.03.31."_s};
    QTest::newRow("start date only") << QStringList{u"a dátum 2024.03.01. dátumtól,"_s}
                                     << QStringList{u"a dátum 2024.03.01. dátumtól."_s};
}

void TestJournalPeriods::leirasLezaras()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    // The list is changed in place, so the same variable is compared afterwards.
    tb::LeirasLezaras(lines);
    QCOMPARE(lines, expected);
}

// The lines the register shows for a filter of several criteria.
void TestJournalPeriods::descriptionOfAWholeFilter()
{
    // Builds one filter from an empty SzuroFeltetel with several builders and checks the combined
    // description lines and bound values.
    const std::unique_ptr<tb::Engine> engine = tb::Engine::create(tb::ServerLocation{});
    SzuroFeltetel f;
    // The call has no value-kind argument, so the default is used, and the expected qlonglong:3
    // matches the Egesz rows.
    QVERIFY(tb::TolIgFeltetel(f, u"3"_s, u"a sorszám"_s, u"hp.sorszam"_s, u""_s));
    // The empty value returns false, and the expected lists below contain nothing from this call.
    QVERIFY(!tb::SzovegFeltetel(f, *engine, QString(), u"a név"_s, u"hp.ugyfelnev"_s, 1));
    // Equals mode on three columns binds "Vásárlás" three times and adds one description line.
    QVERIFY(tb::HaromMezosSzovegFeltetel(f, *engine, u"Vásárlás"_s, u"a jogcím"_s, u"hp.jogcim"_s, 1));
    QVERIFY(
        tb::TolIgFeltetel(f, u""_s, u"a kiadás összege"_s, u"hp.kiadas"_s, u"5 000"_s, TolIgErtek::Osszeg));
    // The administrator entry adds a description line but no bound value.
    QVERIFY(tb::FelhasznaloFeltetel(f, *engine, {{u"NULL"_s, u"Rendszergazda"_s}}, u"a felhasználó neve"_s,
                                    u"hp.felhasznalonev"_s));
    // Only the start date is given, so the line ends in "dátumtól", and LeirasLezaras then turns
    // its comma into a period.
    QVERIFY(tb::DatumTolIgFeltetel(f, u"hp.datum"_s, u"a dátum"_s, QDate(), QDate(2024, 3, 1)));
    tb::LeirasLezaras(f.leiras);
    QCOMPARE(f.leiras,
             (QStringList{u"a sorszám nagyobb egyenlő, mint 3,"_s, u"a jogcím: \"Vásárlás\" ,"_s,
                          u"a kiadás összege kisebb egyenlő, mint 5 000,"_s,
                          u"a felhasználó neve \"Rendszergazda\","_s, u"a dátum 2024.03.01. dátumtól."_s}));
    // The six values come from 1 + 3 + 1 + 0 + 1 placeholders in the order the builders ran.
    QCOMPARE(typed(f.values),
             (QStringList{u"qlonglong:3"_s, u"QString:Vásárlás"_s, u"QString:Vásárlás"_s,
                          u"QString:Vásárlás"_s, u"qlonglong:50000000"_s, u"QDate:2024-03-01"_s}));
    QCOMPARE(f.sql.count(u'?'), f.values.size());
}

// Column names are written into the SQL, so the builders take only plain identifiers.
void TestJournalPeriods::foreignColumnNamesRefused()
{
#ifndef QT_NO_DEBUG
    // According to the skip message, a debug build stops at an assertion for such a column, so
    // only a build with QT_NO_DEBUG runs the checks below.
    QSKIP("A debug build stops at the assertion instead.");
#else
    const std::unique_ptr<tb::Engine> engine = tb::Engine::create(tb::ServerLocation{});
    const QString injected = u"hp.sorszam; DROP TABLE PENZMOZGASOK"_s;
    SzuroFeltetel f;
    QVERIFY(!tb::TolIgFeltetel(f, u"1"_s, u"a sorszám"_s, injected, u"2"_s));
    QVERIFY(!tb::DatumTolIgFeltetel(f, u"1=1 OR hp.datum"_s, u"a dátum"_s, QDate(2024, 1, 1), QDate()));
    QVERIFY(!tb::SzovegFeltetel(f, *engine, u"x"_s, u"a név"_s, u"hp.ugyfelnev)"_s, 0));
    QVERIFY(!tb::HaromMezosSzovegFeltetel(f, *engine, u"x"_s, u"a szöveg"_s, u"1hp.szoveg"_s, 2));
    QVERIFY(!tb::FelhasznaloFeltetel(f, *engine, {{u"x"_s, u"x"_s}}, u"a felhasználó neve"_s,
                                     u"hp.felhasznalonev "_s));
    // The filter must still be empty, so no builder appended part of its condition before refusing
    // the column.
    QVERIFY(f.sql.isEmpty());
    QVERIFY(f.values.isEmpty());
    QVERIFY(f.leiras.isEmpty());
#endif
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestJournalPeriods)
#include "tst_journal_periods.moc"

/*
 * Tests tb::Money, a fixed-point amount kept as a qint64 count of ten-thousandths of a forint, as
 * the parse rows show: 0,0001 is raw 1. Compile-time checks make sure that only integer factors
 * and divisors are accepted and that the type converts neither to nor from double. Runtime slots
 * cover the accessors, the symmetric range from -MaxRaw to MaxRaw, exact arithmetic, division that
 * rounds half away from zero, overflow and division by zero, ordering, parsing of Hungarian-style
 * text and the plain-text round trip. The operators throw on failure, while their checkedX
 * partners return an empty optional, and the tests check that both forms agree.
 */
#include "money.h"

#include <QTest>
#include <type_traits>

using namespace Qt::Literals::StringLiterals;
using tb::Money;

namespace tb {
// Readable failure output for QCOMPARE.
char *toString(const Money &money)
{
    // QTest owns the returned buffer, and the amount's plain string is what a failing comparison
    // prints.
    return QTest::toString(money.toPlainString());
}
} // namespace tb

namespace {

// Scaling by a floating-point factor would silently truncate it, so it must not compile.
// clang-format off
template <typename T>
concept MultipliableBy = requires(Money m, T t) { m * t; };
template <typename T>
concept MultipliableFromLeftBy = requires(Money m, T t) { t * m; };
template <typename T>
concept DivisibleBy = requires(Money m, T t) { m / t; };
// clang-format on

static_assert(MultipliableBy<int> && MultipliableFromLeftBy<int> && DivisibleBy<int>);
static_assert(MultipliableBy<qint64> && MultipliableFromLeftBy<qint64> && DivisibleBy<qint64>);
// A requires-expression that does not compile just yields false, so these asserts prove the
// operators are absent for double and float without breaking the build.
static_assert(!MultipliableBy<double> && !MultipliableFromLeftBy<double> && !DivisibleBy<double>);
static_assert(!MultipliableBy<float> && !MultipliableFromLeftBy<float> && !DivisibleBy<float>);
// Neither construction nor implicit conversion in either direction is allowed between Money and
// double.
static_assert(!std::is_constructible_v<Money, double>);
static_assert(!std::is_convertible_v<Money, double>);
static_assert(!std::is_convertible_v<double, Money>);

// Usable in constant expressions.
static_assert(Money().raw() == 0);
// The maximum is the largest qint64 and the minimum is its negation, one above the smallest
// qint64, so negating any amount stays in range.
static_assert(Money::fromRaw(-5).raw() == -5);
static_assert(Money::maximum().raw() == std::numeric_limits<qint64>::max());
static_assert(Money::minimum().raw() == -std::numeric_limits<qint64>::max());

// Scale raw units make one forint; the rows below use Forint to write whole amounts.
constexpr qint64 Forint = Money::Scale;

// Selects which operation a row of overflowIsReportedNotWrapped applies.
enum class Operation
{
    Add,
    Subtract,
    Multiply
};

} // namespace

class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void accessors_data();
    void accessors();
    void factoriesRejectValuesOutOfRange();
    void addAndSubtract_data();
    void addAndSubtract();
    void multiply_data();
    void multiply();
    void divideRoundsHalfAwayFromZero_data();
    void divideRoundsHalfAwayFromZero();
    void divideByZero();
    void overflowIsReportedNotWrapped_data();
    void overflowIsReportedNotWrapped();
    void ordering();
    void parse_data();
    void parse();
    void plainStringRoundTrip_data();
    void plainStringRoundTrip();
};

void TestMoney::accessors_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<qint64>("whole");
    QTest::addColumn<bool>("zero");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<qint64>("absRaw");

    QTest::newRow("zero") << qint64(0) << qint64(0) << true << false << qint64(0);
    QTest::newRow("12.75") << qint64(127500) << qint64(12) << false << false << qint64(127500);
    // wholePart drops the fraction toward zero, so -12.75 gives -12, not -13.
    QTest::newRow("-12.75 truncates toward zero")
        << qint64(-127500) << qint64(-12) << false << true << qint64(127500);
    // One raw unit below zero counts as negative even though its whole part is 0.
    QTest::newRow("-0.0001") << qint64(-1) << qint64(0) << false << true << qint64(1);
    QTest::newRow("whole -3") << qint64(-30000) << qint64(-3) << false << true << qint64(30000);
    // MinRaw is -MaxRaw, so its absolute value is MaxRaw and its whole part is -MaxWhole.
    QTest::newRow("minimum") << Money::MinRaw << -Money::MaxWhole << false << true << Money::MaxRaw;
}

void TestMoney::accessors()
{
    QFETCH(qint64, raw);
    QFETCH(qint64, whole);
    QFETCH(bool, zero);
    QFETCH(bool, negative);
    QFETCH(qint64, absRaw);

    const Money m = Money::fromRaw(raw);
    QCOMPARE(m.raw(), raw);
    QCOMPARE(m.wholePart(), whole);
    QCOMPARE(m.isZero(), zero);
    QCOMPARE(m.isNegative(), negative);
    QCOMPARE(m.abs().raw(), absRaw);
    // Negation must not overflow on any row, the minimum included, because the range is symmetric.
    QCOMPARE((-m).raw(), -raw);
    QCOMPARE(-(-m), m);
}

void TestMoney::factoriesRejectValuesOutOfRange()
{
    QCOMPARE(Money::fromForint(12).raw(), 12 * Forint);
    QCOMPARE(Money::fromForint(-7).raw(), -7 * Forint);
    QCOMPARE(Money::fromForint(Money::MaxWhole).raw(), Money::MaxWhole * Forint);
    QCOMPARE(Money::fromForint(-Money::MaxWhole).raw(), -Money::MaxWhole * Forint);
    // MaxWhole is the largest whole forint that fits: MaxWhole times Scale stays within MaxRaw,
    // while MaxWhole + 1 does not.
    QVERIFY_THROWS_EXCEPTION(tb::MoneyOverflow, Money::fromForint(Money::MaxWhole + 1));
    QVERIFY_THROWS_EXCEPTION(tb::MoneyOverflow, Money::fromForint(-Money::MaxWhole - 1));
    // The range is symmetric: the most negative qint64 is not an amount.
    QVERIFY_THROWS_EXCEPTION(tb::MoneyOverflow, Money::fromRaw(std::numeric_limits<qint64>::min()));
}

void TestMoney::addAndSubtract_data()
{
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<qint64>("sum");
    QTest::addColumn<qint64>("difference");

    // Arithmetic is exact on raw units: 12345 + 6789 = 19134 and 12345 - 6789 = 5556.
    QTest::newRow("fractions") << qint64(12345) << qint64(6789) << qint64(19134) << qint64(5556);
    QTest::newRow("crosses zero") << 5 * Forint << -8 * Forint << -3 * Forint << 13 * Forint;
    QTest::newRow("negatives") << qint64(-1) << qint64(-2) << qint64(-3) << qint64(1);
    QTest::newRow("reaches maximum") << Money::MaxRaw - 1 << qint64(1) << Money::MaxRaw << Money::MaxRaw - 2;
    QTest::newRow("reaches minimum") << Money::MinRaw + 1 << qint64(-1) << Money::MinRaw << Money::MinRaw + 2;
    // 0 - MinRaw is MaxRaw, which fits only because MinRaw is -MaxRaw.
    QTest::newRow("zero and minimum") << qint64(0) << Money::MinRaw << Money::MinRaw << Money::MaxRaw;
}

void TestMoney::addAndSubtract()
{
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(qint64, sum);
    QFETCH(qint64, difference);
    const Money x = Money::fromRaw(a);
    const Money y = Money::fromRaw(b);

    QCOMPARE(x + y, Money::fromRaw(sum));
    QCOMPARE(y + x, Money::fromRaw(sum));
    // When nothing overflows, the checked forms return the same value wrapped in an optional.
    QCOMPARE(x.checkedAdd(y), std::optional(Money::fromRaw(sum)));
    QCOMPARE(x - y, Money::fromRaw(difference));
    QCOMPARE(x.checkedSub(y), std::optional(Money::fromRaw(difference)));

    // The compound operators must give the same results, and adding then subtracting y must
    // restore x.
    Money accumulated = x;
    accumulated += y;
    QCOMPARE(accumulated, Money::fromRaw(sum));
    accumulated -= y;
    QCOMPARE(accumulated, x);
}

void TestMoney::multiply_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<qint64>("factor");
    QTest::addColumn<qint64>("product");

    QTest::newRow("fraction times 3") << qint64(12345) << qint64(3) << qint64(37035);
    QTest::newRow("negative times positive") << qint64(-5) << qint64(3) << qint64(-15);
    QTest::newRow("negative times negative") << -2 * Forint << qint64(-4) << 8 * Forint;
    // Multiplying by zero gives zero, even from the maximum.
    QTest::newRow("times zero") << Money::MaxRaw << qint64(0) << qint64(0);
    // With the symmetric range, multiplying either extreme by -1 swaps it for the other without
    // overflow.
    QTest::newRow("maximum times -1") << Money::MaxRaw << qint64(-1) << Money::MinRaw;
    QTest::newRow("minimum times -1") << Money::MinRaw << qint64(-1) << Money::MaxRaw;
}

void TestMoney::multiply()
{
    QFETCH(qint64, raw);
    QFETCH(qint64, factor);
    QFETCH(qint64, product);
    const Money m = Money::fromRaw(raw);

    QCOMPARE(m * factor, Money::fromRaw(product));
    QCOMPARE(factor * m, Money::fromRaw(product));
    QCOMPARE(m.checkedMul(factor), std::optional(Money::fromRaw(product)));
    Money scaled = m;
    scaled *= factor;
    QCOMPARE(scaled, Money::fromRaw(product));
}

void TestMoney::divideRoundsHalfAwayFromZero_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<qint64>("divisor");
    QTest::addColumn<qint64>("quotient");

    // 10 forint is raw 100000; divided by 3 it is 33333.33, which rounds to 33333.
    QTest::newRow("10 / 3") << 10 * Forint << qint64(3) << qint64(33333);
    // Raw 20000 / 3 is 6666.67, which rounds to 6667.
    QTest::newRow("2 / 3 rounds up") << 2 * Forint << qint64(3) << qint64(6667);
    QTest::newRow("exact") << 9 * Forint << qint64(3) << 3 * Forint;
    // Raw 5 / 2 is exactly 2.5 and rounds away from zero to 3; the next rows keep that magnitude
    // and take the sign of the true quotient.
    QTest::newRow("half rounds up") << qint64(5) << qint64(2) << qint64(3);
    QTest::newRow("negative half rounds down") << qint64(-5) << qint64(2) << qint64(-3);
    QTest::newRow("half by negative divisor") << qint64(5) << qint64(-2) << qint64(-3);
    QTest::newRow("both negative") << qint64(-5) << qint64(-2) << qint64(3);
    QTest::newRow("below half") << qint64(4) << qint64(3) << qint64(1);
    QTest::newRow("negative below half") << qint64(-4) << qint64(3) << qint64(-1);
    // MaxRaw is odd, so half of it ends in .5 and rounds up to MaxRaw / 2 + 1.
    QTest::newRow("maximum / 2") << Money::MaxRaw << qint64(2) << Money::MaxRaw / 2 + 1;
    QTest::newRow("maximum / -1") << Money::MaxRaw << qint64(-1) << Money::MinRaw;
    // A divisor equal to the smallest qint64, whose magnitude exceeds MaxRaw, is accepted: 1
    // divided by it is far below half a unit and gives 0.
    QTest::newRow("tiny / huge divisor") << qint64(1) << std::numeric_limits<qint64>::min() << qint64(0);
    // MaxRaw is one less than this divisor's magnitude, so the quotient is just above -1 and
    // rounds to -1.
    QTest::newRow("maximum / most negative divisor")
        << Money::MaxRaw << std::numeric_limits<qint64>::min() << qint64(-1);
}

void TestMoney::divideRoundsHalfAwayFromZero()
{
    QFETCH(qint64, raw);
    QFETCH(qint64, divisor);
    QFETCH(qint64, quotient);
    const Money m = Money::fromRaw(raw);

    QCOMPARE(m / divisor, Money::fromRaw(quotient));
    QCOMPARE(m.checkedDiv(divisor), std::optional(Money::fromRaw(quotient)));
}

void TestMoney::divideByZero()
{
    const Money m = Money::fromForint(10);
    // Division by zero gives an empty optional from checkedDiv but makes the operators throw
    // std::domain_error.
    QVERIFY(!m.checkedDiv(0));
    QVERIFY_THROWS_EXCEPTION(std::domain_error, m / 0);
    Money target = m;
    QVERIFY_THROWS_EXCEPTION(std::domain_error, target /= 0);
    // The failed /= leaves its target unchanged.
    QCOMPARE(target, m);
}

void TestMoney::overflowIsReportedNotWrapped_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<qint64>("operand");

    QTest::newRow("maximum + 0.0001") << Money::MaxRaw << Operation::Add << qint64(1);
    QTest::newRow("minimum + -0.0001") << Money::MinRaw << Operation::Add << qint64(-1);
    QTest::newRow("minimum - 0.0001") << Money::MinRaw << Operation::Subtract << qint64(1);
    // MaxRaw - MinRaw is twice MaxRaw, far beyond the range.
    QTest::newRow("maximum - minimum") << Money::MaxRaw << Operation::Subtract << Money::MinRaw;
    QTest::newRow("maximum * 2") << Money::MaxRaw << Operation::Multiply << qint64(2);
    // MaxRaw / 2 times -3 is about -1.5 times MaxRaw, below the minimum.
    QTest::newRow("large * -3") << Money::MaxRaw / 2 << Operation::Multiply << qint64(-3);
    // Lands exactly on the most negative qint64, which is outside the range.
    QTest::newRow("2^62 raw * -2") << (qint64(1) << 62) << Operation::Multiply << qint64(-2);
}

void TestMoney::overflowIsReportedNotWrapped()
{
    QFETCH(qint64, raw);
    QFETCH(Operation, operation);
    QFETCH(qint64, operand);
    const Money start = Money::fromRaw(raw);
    Money target = start;

    // Each case checks the checked form, the binary operator and the compound operator in turn,
    // and only the compound one touches target.
    switch (operation) {
    case Operation::Add:
        QVERIFY(!start.checkedAdd(Money::fromRaw(operand)));
        QVERIFY_THROWS_EXCEPTION(tb::MoneyOverflow, start + Money::fromRaw(operand));
        QVERIFY_THROWS_EXCEPTION(tb::MoneyOverflow, target += Money::fromRaw(operand));
        break;
    case Operation::Subtract:
        QVERIFY(!start.checkedSub(Money::fromRaw(operand)));
        QVERIFY_THROWS_EXCEPTION(tb::MoneyOverflow, start - Money::fromRaw(operand));
        QVERIFY_THROWS_EXCEPTION(tb::MoneyOverflow, target -= Money::fromRaw(operand));
        break;
    case Operation::Multiply:
        QVERIFY(!start.checkedMul(operand));
        QVERIFY_THROWS_EXCEPTION(tb::MoneyOverflow, start * operand);
        QVERIFY_THROWS_EXCEPTION(tb::MoneyOverflow, target *= operand);
        break;
    }
    // A failed operation leaves its target untouched.
    QCOMPARE(target, start);
}

void TestMoney::ordering()
{
    // Ascending; neighbours differ by as little as one raw unit and across the sign.
    const QList<Money> ascending = {
        Money::minimum(),  Money::fromForint(-1), Money::fromRaw(-1),    Money(),
        Money::fromRaw(1), Money::fromForint(1),  Money::fromRaw(10001), Money::maximum()};
    // Every ordered pair is compared, so the list must be strictly ascending for the expected
    // results to hold.
    for (qsizetype i = 0; i < ascending.size(); ++i) {
        for (qsizetype j = 0; j < ascending.size(); ++j) {
            const Money a = ascending.at(i);
            const Money b = ascending.at(j);
            // Less-than, equality and greater-or-equal must all match the index order, so the
            // three operators agree with one another.
            QCOMPARE(a < b, i < j);
            QCOMPARE(a == b, i == j);
            QCOMPARE(a >= b, i >= j);
        }
    }
}

void TestMoney::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("raw");

    // Valid rows give the expected raw value; invalid rows carry 0, which parse never compares
    // because it checks the value only when parsing succeeds.
    const auto ok = [](const char *name, const QString &text, qint64 raw) {
        QTest::newRow(name) << text << true << raw;
    };
    const auto bad = [](const char *name, const QString &text) {
        QTest::newRow(name) << text << false << qint64(0);
    };

    ok("zero", u"0"_s, 0);
    // Minus zero parses to plain zero.
    ok("minus zero", u"-0"_s, 0);
    ok("whole", u"1234"_s, 1234 * Forint);
    ok("leading zeros", u"007"_s, 7 * Forint);
    // Either a comma or a dot may mark the decimals: -1234,5 is raw -12345000 and 1234.5678 is raw
    // 12345678.
    ok("comma decimals", u"-1234,5"_s, -12345000);
    ok("dot decimals", u"1234.5678"_s, 12345678);
    ok("smallest unit", u"0,0001"_s, 1);
    ok("plus sign", u"+12"_s, 12 * Forint);
    // The Unicode minus sign U+2212 is accepted like a hyphen.
    ok("minus sign U+2212", u"\u221212"_s, -12 * Forint);
    ok("no whole digits", u",5"_s, 5000);
    ok("no whole digits, dot", u"-.5"_s, -5000);
    ok("no decimal digits", u"12,"_s, 12 * Forint);
    ok("surrounding white space", u"  -12,50\t"_s, -125000);
    ok("space groups", u"1 234 567"_s, 1234567 * Forint);
    // Groups of three may be separated by spaces, no-break spaces or narrow no-break spaces, even
    // mixed, but never by two spaces in a row.
    ok("no-break space groups", u"1\u00A0234\u00A0567,89"_s, 12345678900);
    ok("narrow no-break space groups", u"-1\u202F234,5"_s, -12345000);
    ok("mixed space kinds", u"1 234\u00A0567"_s, 1234567 * Forint);
    // Dots may group digits only when a comma marks the decimals; without a comma a dot is the
    // decimal mark, so 1.234.567 is rejected.
    ok("dot groups before comma", u"1.234.567,89"_s, 12345678900);
    ok("space groups before dot", u"1 234.5"_s, 12345000);
    // Decimals beyond the fourth are allowed only when they are zeros: 1,50000 is accepted, while
    // 1,23456 and 0.00001 are not.
    ok("trailing zeros beyond four decimals", u"1,50000"_s, 15000);
    // A Ft suffix in either letter case is accepted with or without a space before it, but never
    // in front of the number.
    ok("Ft suffix", u"1 234 Ft"_s, 1234 * Forint);
    ok("Ft suffix without space", u"-5,5Ft"_s, -55000);
    ok("Ft suffix after no-break space", u"1234\u00A0Ft"_s, 1234 * Forint);
    ok("lower-case ft", u"10 ft"_s, 10 * Forint);
    // The largest and smallest raw values parse exactly with four decimals, grouped or not.
    ok("maximum", u"922337203685477.5807"_s, Money::MaxRaw);
    ok("minimum", u"-922337203685477.5807"_s, Money::MinRaw);
    ok("maximum grouped", u"922 337 203 685 477,5807 Ft"_s, Money::MaxRaw);

    bad("empty", QString());
    bad("white space only", u" \u00A0 "_s);
    bad("sign only", u"-"_s);
    bad("separator only", u","_s);
    bad("Ft only", u"Ft"_s);
    bad("letters", u"abc"_s);
    bad("trailing garbage", u"12a"_s);
    bad("exponent", u"1e5"_s);
    bad("five decimals", u"1,23456"_s);
    bad("fifth decimal after zeros", u"0.00001"_s);
    bad("dot groups without comma", u"1.234.567"_s);
    bad("comma then dot", u"1,234.56"_s);
    bad("two commas", u"1,2,3"_s);
    bad("two dots", u".1.2"_s);
    // After the first group of one to three digits, each group must have exactly three.
    bad("group of two", u"12 34"_s);
    bad("first group of four", u"1234 567"_s);
    bad("group of four", u"1 2345"_s);
    bad("double space", u"1  234"_s);
    // With a comma present, a leading dot could only be a group separator, and a group separator
    // needs digits before it.
    bad("separator before digits", u" .234,5"_s);
    bad("mixed space and dot groups", u"1 234.567,5"_s);
    bad("grouping in the decimals", u"1,234 5"_s);
    bad("space after sign", u"- 5"_s);
    bad("two signs", u"--5"_s);
    bad("sign at the end", u"5-"_s);
    bad("Ft before the number", u"Ft 12"_s);
    bad("underscore", u"1_000"_s);
    // One raw unit beyond MaxRaw or below MinRaw fails instead of wrapping around.
    bad("just above maximum", u"922337203685477.5808"_s);
    bad("just below minimum", u"-922337203685477.5808"_s);
    bad("whole part too large", u"922337203685478"_s);
    // Digit strings far longer than a qint64 can hold are rejected.
    bad("far too large", u"99999999999999999999999"_s);
}

void TestMoney::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, raw);

    const std::optional<Money> parsed = Money::parse(text);
    // Validity is checked first, and the value is compared only when parsing succeeded.
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, Money::fromRaw(raw));
}

void TestMoney::plainStringRoundTrip_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("text");

    // toPlainString always writes four decimals after a dot with no grouping, and parse must read
    // that text back to the same value.
    QTest::newRow("zero") << qint64(0) << u"0.0000"_s;
    QTest::newRow("negative with fraction") << qint64(-12345000) << u"-1234.5000"_s;
    QTest::newRow("smallest unit") << qint64(1) << u"0.0001"_s;
    QTest::newRow("negative below one") << qint64(-5000) << u"-0.5000"_s;
    QTest::newRow("no grouping") << 1000000 * Forint << u"1000000.0000"_s;
    QTest::newRow("maximum") << Money::MaxRaw << u"922337203685477.5807"_s;
    QTest::newRow("minimum") << Money::MinRaw << u"-922337203685477.5807"_s;
}

void TestMoney::plainStringRoundTrip()
{
    QFETCH(qint64, raw);
    QFETCH(QString, text);
    const Money m = Money::fromRaw(raw);

    QCOMPARE(m.toPlainString(), text);
    const std::optional<Money> back = Money::parse(text);
    QVERIFY(back);
    QCOMPARE(*back, m);
}

// Runs the slots with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"

/*
 * Unit tests for the helper functions in the tb namespace, covering amount rounding, cash rounding
 * and locale formatting of tb::Money as well as text helpers for SQL LIKE patterns, file names,
 * line breaks, decimal separators, build numbers and date digits. Each check follows the QtTest
 * data-driven pattern, where a *_data slot fills a table of rows and the matching slot fetches one
 * row at a time and compares the result. The LIKE tests also run each generated pattern through an
 * in-memory SQLite connection. initTestCase opens that connection before any test runs, and
 * cleanupTestCase closes and removes it after all of them.
 */
#include "segedfuggvenyek.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using tb::Money;

namespace tb {
// Readable failure output for QCOMPARE.
char *toString(const Money &money)
{
    // QCOMPARE uses this overload to print a Money that failed to match; QTest::toString allocates
    // the text and the test framework frees it.
    return QTest::toString(money.toPlainString());
}
} // namespace tb

namespace {

// Test amounts are written as text for readability.
Money amount(QStringView text)
{
    // Money::parse reports bad text with an empty optional instead of throwing.
    const std::optional<Money> m = Money::parse(text);
    // A typo in a test literal stops the whole run here, rather than letting a row compare against
    // a default value.
    if (!m)
        qFatal("Invalid amount in the test data");
    return *m;
}

// Used by osszegFormazas both to localise the expected text and as the explicit locale argument.
const QLocale Hungarian(QLocale::Hungarian, QLocale::Hungary);

} // namespace

// The slot names match the tb helpers they exercise, and each *_data slot feeds the slot of the
// same stem.
class TestHelpers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void kerekites_data();
    void kerekites();
    void kerekitesOverflow();
    void keszpenzKerekites_data();
    void keszpenzKerekites();
    void osszegFormazas_data();
    void osszegFormazas();
    void osszegFormazasUsesTheGivenLocale();
    void sqlIdezesWithoutPatternKeepsTheText_data();
    void sqlIdezesWithoutPatternKeepsTheText();
    void sqlIdezesPattern_data();
    void sqlIdezesPattern();
    void sqlIdezesPatternMatches_data();
    void sqlIdezesPatternMatches();
    void fajlnevTisztitas_data();
    void fajlnevTisztitas();
    void sortoresCsere_data();
    void sortoresCsere();
    void sqlSzam_data();
    void sqlSzam();
    void buildSzam_data();
    void buildSzam();
    void datumSzamjegyek_data();
    void datumSzamjegyek();

private:
    // Using a named connection keeps the test away from the default connection; initTestCase,
    // sqlIdezesPatternMatches and cleanupTestCase all look it up by this name.
    const QString m_connectionName = u"tst_helpers_like"_s;
};

void TestHelpers::initTestCase()
{
    // An in-memory SQLite database needs no file and is created once for all rows of
    // sqlIdezesPatternMatches.
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_connectionName);
    db.setDatabaseName(u":memory:"_s);
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
}

void TestHelpers::cleanupTestCase()
{
    // The temporary handle returned by database() is destroyed at the end of this statement, so no
    // handle is left when removeDatabase runs.
    QSqlDatabase::database(m_connectionName).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void TestHelpers::kerekites_data()
{
    QTest::addColumn<Money>("x");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<Money>("expected");

    // Halves round away from zero, so 2.5 becomes 3 and -2.5 becomes -3, while 2.4999 drops to 2.
    QTest::newRow("2.5") << amount(u"2.5") << 0 << amount(u"3");
    QTest::newRow("-2.5") << amount(u"-2.5") << 0 << amount(u"-3");
    QTest::newRow("2.4999") << amount(u"2.4999") << 0 << amount(u"2");
    QTest::newRow("-2.4999") << amount(u"-2.4999") << 0 << amount(u"-2");
    QTest::newRow("-0.4 to zero") << amount(u"-0.4") << 0 << amount(u"0");
    QTest::newRow("999.5 carries") << amount(u"999.5") << 0 << amount(u"1000");
    QTest::newRow("whole stays") << amount(u"-1234") << 0 << amount(u"-1234");
    // Rounding is done on the exact decimal value, so 1.005 gives 1.01 rather than falling to
    // 1.00.
    QTest::newRow("1.005 to 2") << amount(u"1.005") << 2 << amount(u"1.01");
    QTest::newRow("-1.005 to 2") << amount(u"-1.005") << 2 << amount(u"-1.01");
    QTest::newRow("1.0049 to 2") << amount(u"1.0049") << 2 << amount(u"1");
    QTest::newRow("0.0005 to 3") << amount(u"0.0005") << 3 << amount(u"0.001");
    QTest::newRow("-0.0004 to 3") << amount(u"-0.0004") << 3 << amount(u"0");
    QTest::newRow("12.3456 to 1") << amount(u"12.3456") << 1 << amount(u"12.3");
    // The data expect a decimal count of four or more to leave the amount unchanged.
    QTest::newRow("4 decimals unchanged") << amount(u"-1.2345") << 4 << amount(u"-1.2345");
    QTest::newRow("more than 4 decimals unchanged") << amount(u"1.2345") << 6 << amount(u"1.2345");
    // A negative decimal count is expected to act like 0, so 2.5 still becomes 3.
    QTest::newRow("negative count as 0") << amount(u"2.5") << -1 << amount(u"3");
    // At 2 decimals the maximum's fraction .5807 rounds down to .58, which keeps the result in
    // range.
    QTest::newRow("maximum to 2") << Money::maximum() << 2 << amount(u"922337203685477.58");
    QTest::newRow("maximum whole part") << amount(u"922337203685477.4999") << 0 << amount(u"922337203685477");
}

void TestHelpers::kerekites()
{
    QFETCH(Money, x);
    QFETCH(int, decimals);
    QFETCH(Money, expected);

    QCOMPARE(tb::Kerekites(x, decimals), expected);
}

void TestHelpers::kerekitesOverflow()
{
    // Rounding the .5807 of the extreme amounts up leaves the range.
    QVERIFY_THROWS_EXCEPTION(tb::MoneyOverflow, tb::Kerekites(Money::maximum(), 0));
    // Money::minimum() overflows in the same way in the negative direction.
    QVERIFY_THROWS_EXCEPTION(tb::MoneyOverflow, tb::Kerekites(Money::minimum(), 0));
    // Cash rounding first rounds to whole units, so the maximum already overflows at that step.
    QVERIFY_THROWS_EXCEPTION(tb::MoneyOverflow, tb::KeszpenzKerekites(Money::maximum()));
}

void TestHelpers::keszpenzKerekites_data()
{
    QTest::addColumn<Money>("x");
    QTest::addColumn<Money>("expected");

    // The expected values round to the nearest multiple of 5: a last digit of 1 or 2 goes down to
    // 0, 3 or 4 goes up to 5, 6 or 7 goes down to 5, and 8 or 9 goes up to 10.
    QTest::newRow("1000") << amount(u"1000") << amount(u"1000");
    QTest::newRow("1001") << amount(u"1001") << amount(u"1000");
    QTest::newRow("1002") << amount(u"1002") << amount(u"1000");
    QTest::newRow("1003") << amount(u"1003") << amount(u"1005");
    QTest::newRow("1004") << amount(u"1004") << amount(u"1005");
    QTest::newRow("1005") << amount(u"1005") << amount(u"1005");
    QTest::newRow("1006") << amount(u"1006") << amount(u"1005");
    QTest::newRow("1007") << amount(u"1007") << amount(u"1005");
    QTest::newRow("1008") << amount(u"1008") << amount(u"1010");
    QTest::newRow("1009") << amount(u"1009") << amount(u"1010");
    QTest::newRow("999 carries") << amount(u"999") << amount(u"1000");
    // Negative amounts mirror the positive ones, so -1003 becomes -1005.
    QTest::newRow("-1002") << amount(u"-1002") << amount(u"-1000");
    QTest::newRow("-1003") << amount(u"-1003") << amount(u"-1005");
    QTest::newRow("-1007") << amount(u"-1007") << amount(u"-1005");
    QTest::newRow("-1008") << amount(u"-1008") << amount(u"-1010");
    // The whole-unit rounding comes first, so 1002.5 becomes 1003 and then 1005, while 1002.4999
    // becomes 1002 and then 1000.
    QTest::newRow("1002.5 rounds to 1003 first") << amount(u"1002.5") << amount(u"1005");
    QTest::newRow("1002.4999 rounds to 1002 first") << amount(u"1002.4999") << amount(u"1000");
    QTest::newRow("-1002.5 rounds to -1003 first") << amount(u"-1002.5") << amount(u"-1005");
    QTest::newRow("7.5 rounds to 8 first") << amount(u"7.5") << amount(u"10");
    QTest::newRow("2") << amount(u"2") << amount(u"0");
    QTest::newRow("-2") << amount(u"-2") << amount(u"0");
    QTest::newRow("zero") << amount(u"0") << amount(u"0");
    // The largest whole amount ends in 7 and rounds down to 5, so it stays in range, unlike
    // Money::maximum().
    QTest::newRow("largest whole") << amount(u"922337203685477") << amount(u"922337203685475");
}

void TestHelpers::keszpenzKerekites()
{
    QFETCH(Money, x);
    QFETCH(Money, expected);

    QCOMPARE(tb::KeszpenzKerekites(x), expected);
}

void TestHelpers::osszegFormazas_data()
{
    // Expected texts use " " for the group separator and "," for the decimal separator; the test
    // puts the Hungarian locale's own characters in their place.
    QTest::addColumn<Money>("x");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    // Digits are grouped in threes from the right, and a group appears only from the fourth digit
    // onward.
    QTest::newRow("millions") << amount(u"1234567") << 0 << u"1 234 567"_s;
    QTest::newRow("four digits are grouped") << amount(u"1234") << 0 << u"1 234"_s;
    QTest::newRow("full first group") << amount(u"123456") << 0 << u"123 456"_s;
    QTest::newRow("three digits") << amount(u"123") << 0 << u"123"_s;
    QTest::newRow("zero") << amount(u"0") << 0 << u"0"_s;
    QTest::newRow("zero with decimals") << amount(u"0") << 2 << u"0,00"_s;
    QTest::newRow("negative") << amount(u"-1234567") << 0 << u"-1 234 567"_s;
    // Formatting rounds half away from zero in the same way as Kerekites.
    QTest::newRow("rounded half away") << amount(u"1234.5") << 0 << u"1 235"_s;
    QTest::newRow("negative rounded half away") << amount(u"-1234.5") << 0 << u"-1 235"_s;
    // Rounding 999.5 up adds a digit, so the grouping is applied after rounding.
    QTest::newRow("rounds up into a new group") << amount(u"999.5") << 0 << u"1 000"_s;
    // A negative value that rounds to zero is printed without a minus sign.
    QTest::newRow("negative rounding to zero has no sign") << amount(u"-0.4") << 0 << u"0"_s;
    QTest::newRow("negative rounding to zero, 2 decimals") << amount(u"-0.004") << 2 << u"0,00"_s;
    QTest::newRow("two decimals") << amount(u"1234567.891") << 2 << u"1 234 567,89"_s;
    QTest::newRow("two decimals, half away") << amount(u"-1.005") << 2 << u"-1,01"_s;
    // Decimals are padded with zeros up to the requested count, including counts above four.
    QTest::newRow("padded decimals") << amount(u"12.5") << 3 << u"12,500"_s;
    QTest::newRow("four decimals") << amount(u"0.0001") << 4 << u"0,0001"_s;
    QTest::newRow("beyond four decimals") << amount(u"1.2345") << 6 << u"1,234500"_s;
    // The extreme values print their full digits without overflowing.
    QTest::newRow("maximum") << Money::maximum() << 4 << u"922 337 203 685 477,5807"_s;
    QTest::newRow("minimum") << Money::minimum() << 2 << u"-922 337 203 685 477,58"_s;
}

void TestHelpers::osszegFormazas()
{
    QFETCH(Money, x);
    QFETCH(int, decimals);
    QFETCH(QString, expected);

    // The expected texts use plain ASCII separators, so these replacements turn them into whatever
    // characters the Hungarian locale data provide.
    expected.replace(u' ', Hungarian.groupSeparator());
    expected.replace(u","_s, Hungarian.decimalPoint());
    expected.replace(u"-"_s, Hungarian.negativeSign());
    // The test expects the form without a locale argument to format exactly like the explicit
    // Hungarian call on the next line.
    QCOMPARE(tb::OsszegFormazas(x, decimals), expected);
    QCOMPARE(tb::OsszegFormazas(x, decimals, Hungarian), expected);
}

void TestHelpers::osszegFormazasUsesTheGivenLocale()
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // English separators apply here: comma groups, a dot decimal point, and .5 padded to .50.
    QCOMPARE(tb::OsszegFormazas(amount(u"-1234567.5"), 2, english), u"-1,234,567.50"_s);
    QCOMPARE(tb::OsszegFormazas(amount(u"1234"), 0, english), u"1,234"_s);
}

void TestHelpers::sqlIdezesWithoutPatternKeepsTheText_data()
{
    QTest::addColumn<QString>("text");

    // Without the pattern flag, SQLIdezes is expected to return the text unchanged, including
    // quotes, wildcard characters, backslashes and a null string.
    QTest::newRow("quote") << u"O'Brien és Társa Kft."_s;
    QTest::newRow("wildcards") << u"50% _a*b?c**"_s;
    QTest::newRow("backslash") << u"C:\\mappa\\"_s;
    QTest::newRow("empty") << QString();
}

void TestHelpers::sqlIdezesWithoutPatternKeepsTheText()
{
    QFETCH(QString, text);

    QCOMPARE(tb::SQLIdezes(text, false), text);
}

void TestHelpers::sqlIdezesPattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");

    // In pattern mode, \, % and _ get a backslash escape, a single * becomes %, ? becomes _, and a
    // ** pair becomes a literal *.
    QTest::newRow("plain") << u"Bolt"_s << u"Bolt"_s;
    QTest::newRow("quote unchanged") << u"O'Brien"_s << u"O'Brien"_s;
    QTest::newRow("percent") << u"50%"_s << u"50\\%"_s;
    QTest::newRow("underscore") << u"a_c"_s << u"a\\_c"_s;
    QTest::newRow("backslash") << u"a\\c"_s << u"a\\\\c"_s;
    QTest::newRow("star") << u"a*b"_s << u"a%b"_s;
    QTest::newRow("double star") << u"a**b"_s << u"a*b"_s;
    // The pairs are read from the left, so *** becomes a literal * followed by %, and **** becomes
    // two literal stars.
    QTest::newRow("triple star") << u"a***b"_s << u"a*%b"_s;
    QTest::newRow("quadruple star") << u"****"_s << u"**"_s;
    QTest::newRow("question mark") << u"a?c"_s << u"a_c"_s;
    QTest::newRow("everything") << u"*x\\%_?**"_s << u"%x\\\\\\%\\__*"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestHelpers::sqlIdezesPattern()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);

    QCOMPARE(tb::SQLIdezes(text, true), pattern);
}

void TestHelpers::sqlIdezesPatternMatches_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<bool>("matches");

    // Each row checks, through SQLite, that the generated pattern matches exactly the candidates a
    // user would expect from the * and ? wildcards.
    QTest::newRow("50% itself") << u"50%"_s << u"50%"_s << true;
    QTest::newRow("50% is not a wildcard") << u"50%"_s << u"500"_s << false;
    QTest::newRow("50% needs the percent sign") << u"50%"_s << u"50"_s << false;
    QTest::newRow("*50%* contains") << u"*50%*"_s << u"akció 50% kedvezmény"_s << true;
    QTest::newRow("*50%* not 500") << u"*50%*"_s << u"akció 500 kedvezmény"_s << false;
    QTest::newRow("a*b any run") << u"a*b"_s << u"a-xyz-b"_s << true;
    QTest::newRow("a*b empty run") << u"a*b"_s << u"ab"_s << true;
    QTest::newRow("a*b must end with b") << u"a*b"_s << u"abc"_s << false;
    QTest::newRow("a**b literal star") << u"a**b"_s << u"a*b"_s << true;
    QTest::newRow("a**b no run") << u"a**b"_s << u"axb"_s << false;
    QTest::newRow("a**b needs the star") << u"a**b"_s << u"ab"_s << false;
    QTest::newRow("a***b star then run") << u"a***b"_s << u"a*xyzb"_s << true;
    QTest::newRow("a***b needs the star") << u"a***b"_s << u"axyzb"_s << false;
    QTest::newRow("a?c one character") << u"a?c"_s << u"abc"_s << true;
    QTest::newRow("a?c not zero") << u"a?c"_s << u"ac"_s << false;
    QTest::newRow("a?c not two") << u"a?c"_s << u"abbc"_s << false;
    QTest::newRow("a_c literal") << u"a_c"_s << u"a_c"_s << true;
    QTest::newRow("a_c not a wildcard") << u"a_c"_s << u"abc"_s << false;
    QTest::newRow("backslash literal") << u"a\\c"_s << u"a\\c"_s << true;
    QTest::newRow("backslash does not escape") << u"a\\c"_s << u"ac"_s << false;
    QTest::newRow("trailing backslash") << u"a\\"_s << u"a\\"_s << true;
    QTest::newRow("backslash before percent") << u"\\%"_s << u"\\%"_s << true;
    QTest::newRow("quote") << u"O'Brien*"_s << u"O'Brien és Társa Kft."_s << true;
    // A null candidate is bound as an empty string, so these rows test matching against empty
    // text.
    QTest::newRow("star matches empty") << u"*"_s << QString() << true;
    QTest::newRow("question mark needs a character") << u"?"_s << QString() << false;
    QTest::newRow("accented letters") << u"Árvíz*"_s << u"Árvíztűrő tükörfúrógép"_s << true;
}

void TestHelpers::sqlIdezesPatternMatches()
{
    QFETCH(QString, search);
    QFETCH(QString, candidate);
    QFETCH(bool, matches);

    QSqlQuery query(QSqlDatabase::database(m_connectionName));
    QVERIFY(query.prepare(u"SELECT ? LIKE ? ESCAPE '\\'"_s));
    // A null QString would bind as SQL NULL, and NULL LIKE gives NULL rather than 0 or 1, so the
    // empty string is bound instead.
    query.addBindValue(candidate.isNull() ? u""_s : candidate);
    query.addBindValue(tb::SQLIdezes(search, true));
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    // LIKE yields 1 or 0, so comparing with 1 turns the result into a bool.
    QCOMPARE(query.value(0).toInt() == 1, matches);
}

void TestHelpers::fajlnevTisztitas_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Characters not allowed in file names become _, as with / and : here.
    QTest::newRow("company name") << u"Kft/Bt: 2024"_s << u"Kft_Bt_ 2024"_s;
    QTest::newRow("every forbidden character") << u"\"\\/|><:*?"_s << u"_________"_s;
    // Control characters such as tab and code 31 are removed rather than replaced.
    QTest::newRow("tab and code 31 removed") << u"a\tb\u001Fc"_s << u"abc"_s;
    QTest::newRow("accented letters kept") << u"Árvíztűrő Kft. (2024)"_s << u"Árvíztűrő Kft. (2024)"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestHelpers::fajlnevTisztitas()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(tb::FajlnevTisztitas(text), expected);
}

void TestHelpers::sortoresCsere_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // A CR LF or LF CR pair becomes a single space.
    QTest::newRow("CR LF") << u"a\r\nb"_s << u"a b"_s;
    QTest::newRow("LF CR") << u"a\n\rb"_s << u"a b"_s;
    // A lone LF or a lone CR also becomes one space each.
    QTest::newRow("single LF and CR") << u"a\nb\rc"_s << u"a b c"_s;
    QTest::newRow("mixed") << u"1\r\n2\n\r3\n4\r5"_s << u"1 2 3 4 5"_s;
    // CR LF pairs are taken first, so the LF CR in the middle is not a pair of its own.
    QTest::newRow("two CR LF") << u"a\r\n\r\nb"_s << u"a  b"_s;
    // Consecutive breaks give one space each, and trailing spaces are not trimmed.
    QTest::newRow("repeated LF") << u"a\n\n"_s << u"a  "_s;
    QTest::newRow("no line break") << u"a b\tc"_s << u"a b\tc"_s;
}

void TestHelpers::sortoresCsere()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(tb::SortoresCsere(text), expected);
}

void TestHelpers::sqlSzam_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QChar>("local");
    QTest::addColumn<QChar>("server");
    QTest::addColumn<QString>("expected");

    // Every occurrence of the local separator is swapped for the server's, so the row with three
    // parts changes both commas.
    QTest::newRow("comma to dot") << u"-1234,56"_s << QChar(u',') << QChar(u'.') << u"-1234.56"_s;
    QTest::newRow("dot to comma") << u"1.5"_s << QChar(u'.') << QChar(u',') << u"1,5"_s;
    QTest::newRow("same separator") << u"1234,56"_s << QChar(u',') << QChar(u',') << u"1234,56"_s;
    QTest::newRow("every occurrence") << u"1,2,3"_s << QChar(u',') << QChar(u'.') << u"1.2.3"_s;
    // Text without the local separator passes through unchanged.
    QTest::newRow("whole number") << u"1234"_s << QChar(u',') << QChar(u'.') << u"1234"_s;
}

void TestHelpers::sqlSzam()
{
    QFETCH(QString, number);
    QFETCH(QChar, local);
    QFETCH(QChar, server);
    QFETCH(QString, expected);

    QCOMPARE(tb::SQLSzam(number, local, server), expected);
}

void TestHelpers::buildSzam_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("build");

    // The build number is the part after the last dot, or the whole text when there is no dot.
    QTest::newRow("four parts") << u"3.2.1.51"_s << 51;
    QTest::newRow("this program's form") << u"1.0.0.20"_s << 20;
    QTest::newRow("no dot") << u"51"_s << 51;
    // Any part that is not purely a number, is empty, or does not fit in an int gives 0.
    QTest::newRow("last part not a number") << u"3.2.1.x"_s << 0;
    QTest::newRow("last part with letters") << u"3.2.1.51b"_s << 0;
    QTest::newRow("empty last part") << u"3.2.1."_s << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("too large") << u"3.2.1.99999999999"_s << 0;
}

void TestHelpers::buildSzam()
{
    QFETCH(QString, version);
    QFETCH(int, build);

    QCOMPARE(tb::BuildSzam(version), build);
}

void TestHelpers::datumSzamjegyek_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    // One fixed date is formatted with each pattern, and only the digits of the result are kept.
    const QDate date(2024, 3, 5);
    QTest::newRow("Hungarian") << date << u"yyyy.MM.dd."_s << u"20240305"_s;
    QTest::newRow("Hungarian with spaces") << date << u"yyyy. MM. dd."_s << u"20240305"_s;
    QTest::newRow("month first") << date << u"MM/dd/yyyy"_s << u"03052024"_s;
    // Single-letter d and M give unpadded digits, so the digit string gets shorter.
    QTest::newRow("short fields") << date << u"d.M.yyyy"_s << u"532024"_s;
    // A month name contributes no digits, so only the year and day remain.
    QTest::newRow("month name dropped") << date << u"yyyy. MMMM d."_s << u"20245"_s;
    // An invalid date is expected to give a null string.
    QTest::newRow("invalid date") << QDate() << u"yyyy.MM.dd."_s << QString();
}

void TestHelpers::datumSzamjegyek()
{
    QFETCH(QDate, date);
    QFETCH(QString, format);
    QFETCH(QString, expected);

    QCOMPARE(tb::DatumSzamjegyek(date, format), expected);
    // Only the yyyy.MM.dd. rows also check the one-argument form, because that is the format the
    // test expects it to use by default.
    if (format == u"yyyy.MM.dd.")
        QCOMPARE(tb::DatumSzamjegyek(date), expected);
}

// This creates a QCoreApplication without a GUI, and including the moc output is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestHelpers)
#include "tst_helpers.moc"

// Reading spreadsheets for the import, without a database: column letters, the cell values
// turned into amounts, dates and texts, the reader program's answer read back, and the workbooks
// written by tests/data/munkafuzetek.py read in this process and through the child process,
// including files that are not workbooks and a crafted one that must not bring the program down.

#include "adatimport.h"
#include "munkafuzet.h"
#include "tablazat.h"
#include "xlsxcsomag.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using tb::Money;
using tb::tablazat::Cella;
using tb::tablazat::OlvasasHiba;
using Tipus = tb::tablazat::Cella::Tipus;

// Drives the spreadsheet reading from both ends. Small Cella values built here go through the
// conversion helpers CellaOsszeg, CellaDatum, CellaSzoveg and SzovegTisztitas. Workbook files from
// Mappa go through MunkafuzetOlvaso, which reads in this process, and ElkulonitettOlvaso, which
// runs Olvasoprogram and decodes its answer. A read takes a Keres (first row, last row, column
// indices), is bounded by Korlatok, and returns an OlvasasHiba with a Munkalap whose cells are
// keyed by 1-based row and 0-based column. Where both readers run, their cells must match exactly.
// These declarations let QTest data columns hold Cella, optional Money and both error enums.
Q_DECLARE_METATYPE(Cella)
Q_DECLARE_METATYPE(std::optional<Money>)
Q_DECLARE_METATYPE(tb::tablazat::OlvasasHiba)
Q_DECLARE_METATYPE(tb::DatumHiba)

namespace {

// Both paths come from macros that the build defines: the workbook directory and the reader
// program's executable.
const QString Mappa = QStringLiteral(TALLERBOX_MUNKAFUZETEK);
const QString Olvasoprogram = QStringLiteral(TALLERBOX_OLVASOPROGRAM);

QString fajl(const QString &nev)
{
    return Mappa + u'/' + nev;
}

// A number cell with only tipus and szam set; every other field keeps Cella's defaults.
Cella szam(double v)
{
    Cella c;
    c.tipus = Tipus::Szam;
    c.szam = v;
    return c;
}

// A text cell; passing Tipus::Hiba makes an error cell instead, whose error text such as "#DIV/0!"
// is kept in szoveg.
Cella szoveg(const QString &s, Tipus t = Tipus::Szoveg)
{
    Cella c;
    c.tipus = t;
    c.szoveg = s;
    return c;
}

// A date cell holding a QDate directly rather than a serial number.
Cella datum(QDate d)
{
    Cella c;
    c.tipus = Tipus::Datum;
    c.datum = d;
    return c;
}

Money ft(qint64 n)
{
    return Money::fromForint(n);
}

// Every column the import can map, rows 1..100.
tb::tablazat::Keres mindenOszlop()
{
    // The braces fill elsoSor, utolsoSor and oszlopok in that order, as wireRoundTrip reads them
    // back; 0 to 6 are columns A to G.
    return {1, 100, {0, 1, 2, 3, 4, 5, 6}};
}

} // namespace

class TestJournalImport : public QObject
{
    Q_OBJECT

private slots:
    void columnLetters_data();
    void columnLetters();
    void columnList();
    void amounts_data();
    void amounts();
    void dates_data();
    void dates();
    void texts_data();
    void texts();
    void cellTexts_data();
    void cellTexts();
    void wireRoundTrip();
    void wireRefused();
    void readers_data();
    void readers();
    void inlineStringForms();
    void dateSystems_data();
    void dateSystems();
    void cellProblems_data();
    void cellProblems();
    void notWorkbooks_data();
    void notWorkbooks();
    void hostileFiles_data();
    void hostileFiles();
    void ownDirectoryOnly();
    void readerLimits();
    void xmlPartsChecked_data();
    void xmlPartsChecked();
    // Last: as root it gives up the right to read every file.
    void unreadableFile();
};

// Column letters count like a base-26 numeral with no zero digit: 25 is Z, 26 starts two letters
// at AA, 52 is BA, and 255 gives I (9th letter) and V (22nd) because 256 = 9 * 26 + 22.
void TestJournalImport::columnLetters_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("betuk");
    QTest::newRow("A") << 0 << u"A"_s;
    QTest::newRow("Z") << 25 << u"Z"_s;
    QTest::newRow("AA") << 26 << u"AA"_s;
    QTest::newRow("AZ") << 51 << u"AZ"_s;
    QTest::newRow("BA") << 52 << u"BA"_s;
    QTest::newRow("IV") << 255 << u"IV"_s;
}

// Each row converts both ways, so it also checks that OszlopIndex is the exact inverse of
// OszlopBetu.
void TestJournalImport::columnLetters()
{
    QFETCH(int, index);
    QFETCH(QString, betuk);
    QCOMPARE(tb::OszlopBetu(index), betuk);
    QCOMPARE(tb::OszlopIndex(betuk), std::optional<int>(index));
}

// The list holds a blank entry followed by the 256 columns A to IV, 257 in all, so a column's
// position in the list is its index plus one.
void TestJournalImport::columnList()
{
    const QStringList l = tb::OszlopLista();
    QCOMPARE(l.size(), 257);
    QCOMPARE(l.first(), u" "_s);
    QCOMPARE(l.at(1), u"A"_s);
    QCOMPARE(l.last(), u"IV"_s);
    // Names outside the list are no column.
    for (const QString &s : {u""_s, u" "_s, u"a"_s, u"IW"_s, u"AAA"_s, u"1"_s, u"Á"_s})
        QVERIFY2(!tb::OszlopIndex(s), qPrintable(s));
}

// Numbers round half away from zero and must fit in 11 digits, so 99999999999 is the largest. NaN,
// infinities and anything larger give no amount. Texts may carry grouping spaces, a decimal comma
// and a Ft suffix. An empty cell counts as 0 forints, while error and date cells give no amount.
void TestJournalImport::amounts_data()
{
    QTest::addColumn<Cella>("cella");
    QTest::addColumn<std::optional<Money>>("vart");
    const std::optional<Money> nincs;
    QTest::newRow("whole") << szam(1232) << std::optional(ft(1232));
    QTest::newRow("negative") << szam(-1500) << std::optional(ft(-1500));
    QTest::newRow("half rounds away from zero") << szam(1234.5) << std::optional(ft(1235));
    QTest::newRow("negative half") << szam(-1234.5) << std::optional(ft(-1235));
    // A value a hair below the half still rounds down.
    QTest::newRow("just below a half") << szam(1232.4999999999998) << std::optional(ft(1232));
    QTest::newRow("binary sum 0.1+0.2") << szam(0.1 + 0.2) << std::optional(ft(0));
    // Rounding goes to whole forints, so 2.675's binary inexactness does not matter here: it gives
    // 3.
    QTest::newRow("2.675") << szam(2.675) << std::optional(ft(3));
    QTest::newRow("largest") << szam(99999999999.0) << std::optional(ft(99999999999));
    QTest::newRow("beyond 11 digits") << szam(100000000000.0) << nincs;
    QTest::newRow("1e20") << szam(1e20) << nincs;
    QTest::newRow("largest double") << szam(std::numeric_limits<double>::max()) << nincs;
    QTest::newRow("NaN") << szam(std::nan("")) << nincs;
    QTest::newRow("infinity") << szam(std::numeric_limits<double>::infinity()) << nincs;
    QTest::newRow("minus infinity") << szam(-std::numeric_limits<double>::infinity()) << nincs;
    QTest::newRow("smallest fraction") << szam(1e-300) << std::optional(ft(0));
    QTest::newRow("text grouped") << szoveg(u"1 234,50"_s) << std::optional(ft(1235));
    QTest::newRow("text with Ft") << szoveg(u"1234 Ft"_s) << std::optional(ft(1234));
    QTest::newRow("text negative") << szoveg(u"-700"_s) << std::optional(ft(-700));
    QTest::newRow("text not an amount") << szoveg(u"sok"_s) << nincs;
    QTest::newRow("text beyond 11 digits") << szoveg(u"123456789012"_s) << nincs;
    QTest::newRow("empty") << Cella{} << std::optional(ft(0));
    QTest::newRow("error value") << szoveg(u"#DIV/0!"_s, Tipus::Hiba) << nincs;
    QTest::newRow("date") << datum({2024, 3, 5}) << nincs;
}

void TestJournalImport::amounts()
{
    QFETCH(Cella, cella);
    QFETCH(std::optional<Money>, vart);
    QCOMPARE(tb::CellaOsszeg(cella), vart);
}

// A serial counts days in the book's date system, and any time-of-day fraction is dropped: 45356
// in the 1900 system and 43894 in the 1904 system both give 5 March 2024. A result must lie
// between 1 January 1980 (serial 29221) and the today passed in, 14 March 2026. A later day is
// Jovobeli, and anything else unusable is Ervenytelen. Date cells are taken as they are, whatever
// the 1904 flag says.
void TestJournalImport::dates_data()
{
    QTest::addColumn<Cella>("cella");
    QTest::addColumn<bool>("d1904");
    QTest::addColumn<QDate>("vart");
    QTest::addColumn<tb::DatumHiba>("hiba");
    const QDate nap(2024, 3, 5);
    using H = tb::DatumHiba;
    QTest::newRow("1900 serial") << szam(45356) << false << nap << H::Nincs;
    QTest::newRow("time of day dropped") << szam(45356.75) << false << nap << H::Nincs;
    QTest::newRow("1904 serial") << szam(43894) << true << nap << H::Nincs;
    QTest::newRow("1980-01-01") << szam(29221) << false << QDate(1980, 1, 1) << H::Nincs;
    QTest::newRow("1979-12-31") << szam(29220) << false << QDate() << H::Ervenytelen;
    QTest::newRow("date cell") << datum(nap) << false << nap << H::Nincs;
    QTest::newRow("date cell in 1904 book") << datum(nap) << true << nap << H::Nincs;
    QTest::newRow("today") << datum({2026, 3, 14}) << false << QDate(2026, 3, 14) << H::Nincs;
    QTest::newRow("tomorrow") << datum({2026, 3, 15}) << false << QDate() << H::Jovobeli;
    // Dates typed as text, year first, as Hungarian spreadsheets keep them.
    QTest::newRow("text as shown") << szoveg(u"2024.03.05."_s) << false << nap << H::Nincs;
    QTest::newRow("text without the last dot") << szoveg(u"2024.03.05"_s) << false << nap << H::Nincs;
    QTest::newRow("text with spaces") << szoveg(u"2024. 03. 05."_s) << false << nap << H::Nincs;
    QTest::newRow("text one-digit parts") << szoveg(u"2024.3.5."_s) << false << nap << H::Nincs;
    QTest::newRow("text ISO") << szoveg(u"2024-03-05"_s) << false << nap << H::Nincs;
    QTest::newRow("text surrounded by space") << szoveg(u" 2024.03.05. "_s) << false << nap << H::Nincs;
    QTest::newRow("text future") << szoveg(u"2026.03.15."_s) << false << QDate() << H::Jovobeli;
    QTest::newRow("text before 1980") << szoveg(u"1979.12.31."_s) << false << QDate() << H::Ervenytelen;
    QTest::newRow("text no such day") << szoveg(u"2024.02.30."_s) << false << QDate() << H::Ervenytelen;
    // Day or month first cannot be told apart: not taken.
    QTest::newRow("text day or month first") << szoveg(u"03/05/2024"_s) << false << QDate() << H::Ervenytelen;
    QTest::newRow("text day first") << szoveg(u"05.03.2024"_s) << false << QDate() << H::Ervenytelen;
    QTest::newRow("text mixed separators") << szoveg(u"2024.03-05"_s) << false << QDate() << H::Ervenytelen;
    QTest::newRow("text with time") << szoveg(u"2024.03.05. 10:00"_s) << false << QDate() << H::Ervenytelen;
    QTest::newRow("text two-digit year") << szoveg(u"24.03.05."_s) << false << QDate() << H::Ervenytelen;
    QTest::newRow("text not a date") << szoveg(u"tegnap"_s) << false << QDate() << H::Ervenytelen;
    QTest::newRow("error value") << szoveg(u"#N/A"_s, Tipus::Hiba) << false << QDate() << H::Ervenytelen;
    // Zero, negative, huge and NaN serials all fail in the same way as unreadable text.
    QTest::newRow("zero") << szam(0) << false << QDate() << H::Ervenytelen;
    QTest::newRow("the day that never was") << szam(60) << false << QDate() << H::Ervenytelen;
    QTest::newRow("negative") << szam(-1) << false << QDate() << H::Ervenytelen;
    QTest::newRow("huge") << szam(1e300) << false << QDate() << H::Ervenytelen;
    QTest::newRow("NaN") << szam(std::nan("")) << false << QDate() << H::Ervenytelen;
    QTest::newRow("empty") << Cella{} << false << QDate() << H::Ervenytelen;
}

void TestJournalImport::dates()
{
    QFETCH(Cella, cella);
    QFETCH(bool, d1904);
    QFETCH(QDate, vart);
    QFETCH(tb::DatumHiba, hiba);
    // The third argument is the day treated as today for the future check.
    const tb::CellaDatumEredmeny e = tb::CellaDatum(cella, d1904, QDate(2026, 3, 14));
    QCOMPARE(e.hiba, hiba);
    QCOMPARE(e.datum, vart);
}

// Cleaning turns each line break into one space, with a \r\n pair counting once, trims the ends
// and removes other control characters, tab and U+0085 included. The length limit counts
// characters, not UTF-16 units, and csonkitott tells whether anything was cut.
void TestJournalImport::texts_data()
{
    QTest::addColumn<QString>("be");
    QTest::addColumn<int>("hossz");
    QTest::addColumn<QString>("ki");
    QTest::addColumn<bool>("csonkitott");
    QTest::newRow("line breaks") << u"a\r\nb\nc"_s << 100 << u"a b c"_s << false;
    QTest::newRow("trimmed") << u"  x  "_s << 100 << u"x"_s << false;
    QTest::newRow("control characters") << u"a\u0007b\tc\u0085d"_s << 100 << u"abcd"_s << false;
    QTest::newRow("only control") << u"\u0001\u0002"_s << 100 << u""_s << false;
    QTest::newRow("exactly the length") << u"é"_s.repeated(20) << 20 << u"é"_s.repeated(20) << false;
    QTest::newRow("cut") << u"é"_s.repeated(21) << 20 << u"é"_s.repeated(20) << true;
    // A character outside the basic plane is one character and never split.
    QTest::newRow("astral kept whole") << u"a\U0001F600\U0001F600"_s << 2 << u"a\U0001F600"_s << true;
}

void TestJournalImport::texts()
{
    QFETCH(QString, be);
    QFETCH(int, hossz);
    QFETCH(QString, ki);
    QFETCH(bool, csonkitott);
    const tb::TisztitottSzoveg t = tb::SzovegTisztitas(be, hossz);
    QCOMPARE(t.szoveg, ki);
    QCOMPARE(t.csonkitott, csonkitott);
}

// Numbers print without grouping and with a dot before a fraction, dates print year first with
// dots, and an empty cell gives an empty string. An error cell or a NaN gives no text at all.
void TestJournalImport::cellTexts_data()
{
    QTest::addColumn<Cella>("cella");
    QTest::addColumn<std::optional<QString>>("vart");
    QTest::newRow("whole number") << szam(12345) << std::optional(u"12345"_s);
    QTest::newRow("fraction") << szam(12.5) << std::optional(u"12.5"_s);
    QTest::newRow("date") << datum({2024, 3, 5}) << std::optional(u"2024.03.05."_s);
    QTest::newRow("text") << szoveg(u"Kovács"_s) << std::optional(u"Kovács"_s);
    QTest::newRow("empty") << Cella{} << std::optional(u""_s);
    QTest::newRow("error value") << szoveg(u"#N/A"_s, Tipus::Hiba) << std::optional<QString>();
    QTest::newRow("NaN") << szam(std::nan("")) << std::optional<QString>();
}

void TestJournalImport::cellTexts()
{
    QFETCH(Cella, cella);
    QFETCH(std::optional<QString>, vart);
    QCOMPARE(tb::CellaSzoveg(cella), vart);
}

namespace {

// A sheet of 5 rows and 3 columns in the 1904 system, with one cell of each kind in rows 2 to 5: a
// date, a text with non-ASCII characters, a negative fraction, an error and a logical value.
tb::tablazat::OlvasasEredmeny mintaLap()
{
    tb::tablazat::OlvasasEredmeny e;
    e.lap.sorok = 5;
    e.lap.oszlopok = 3;
    e.lap.datum1904 = true;
    e.lap.cellak[{2, 0}] = datum({2024, 3, 5});
    e.lap.cellak[{2, 1}] = szoveg(u"Kovács Kft. – ő"_s);
    e.lap.cellak[{3, 2}] = szam(-1234.5);
    e.lap.cellak[{4, 2}] = szoveg(u"#REF!"_s, Tipus::Hiba);
    Cella l;
    l.tipus = Tipus::Logikai;
    l.logikai = true;
    e.lap.cellak[{5, 1}] = l;
    return e;
}

// Asks for exactly rows 2 to 5 and columns 0 to 2, the smallest request that covers every cell of
// mintaLap; wireRefused relies on this when it narrows either bound.
const tb::tablazat::Keres MintaKeres{2, 5, {0, 1, 2}};

} // namespace

// Encodes the sample as the child would send it and decodes it with the same request. The sizes,
// the 1904 flag and every cell, the logical one included, must survive unchanged.
void TestJournalImport::wireRoundTrip()
{
    const tb::tablazat::OlvasasEredmeny e = mintaLap();
    const auto vissza = tb::tablazat::MunkalapDekodolas(tb::tablazat::MunkalapKodolas(e), MintaKeres);
    QVERIFY(vissza);
    QCOMPARE(vissza->hiba, OlvasasHiba::Nincs);
    QCOMPARE(vissza->lap.sorok, 5);
    QCOMPARE(vissza->lap.oszlopok, 3);
    QVERIFY(vissza->lap.datum1904);
    QVERIFY(vissza->lap.cellak == e.lap.cellak);

    // An error answer with an empty sheet also survives the round trip and keeps its error.
    const auto hiba =
        tb::tablazat::MunkalapDekodolas(tb::tablazat::MunkalapKodolas({OlvasasHiba::Korlat, {}}), MintaKeres);
    QVERIFY(hiba);
    QCOMPARE(hiba->hiba, OlvasasHiba::Korlat);

    // The child's command-line arguments carry the file path, the request and the limits; a path
    // with a space and a cell limit of 77 must come back intact.
    tb::tablazat::Korlatok k;
    k.cellak = 77;
    const auto args = tb::tablazat::OlvasoArgumentumokbol(
        tb::tablazat::OlvasoArgumentumok({u"/a b/c.xls"_s, MintaKeres, k}));
    QVERIFY(args);
    QCOMPARE(args->fajl, u"/a b/c.xls"_s);
    QCOMPARE(args->keres.elsoSor, 2);
    QCOMPARE(args->keres.utolsoSor, 5);
    QCOMPARE(args->keres.oszlopok, QList<int>({0, 1, 2}));
    QCOMPARE(args->korlatok.cellak, 77);
}

void TestJournalImport::wireRefused()
{
    // Decoding checks the answer against the request and the limits rather than taking it as
    // given.
    const QByteArray jo = tb::tablazat::MunkalapKodolas(mintaLap());
    // Every cut of a good answer is refused, never read as a smaller sheet.
    for (qsizetype n = 0; n < jo.size(); ++n)
        QVERIFY2(!tb::tablazat::MunkalapDekodolas(jo.left(n), MintaKeres), qPrintable(QString::number(n)));
    // One byte too many is refused, just as any byte too few is.
    QVERIFY(!tb::tablazat::MunkalapDekodolas(jo + 'x', MintaKeres));
    // Cells the request did not ask for.
    QVERIFY(!tb::tablazat::MunkalapDekodolas(jo, {2, 4, {0, 1, 2}}));
    // Leaving out column 2 refuses the sample's cells in column C, just as ending at row 4 refuses
    // its row 5 cell.
    QVERIFY(!tb::tablazat::MunkalapDekodolas(jo, {2, 5, {0, 1}}));
    // More cells than allowed.
    tb::tablazat::Korlatok szuk;
    // The sample has five cells, so a limit of 2 makes the whole answer fail rather than yield a
    // smaller sheet.
    szuk.cellak = 2;
    QVERIFY(!tb::tablazat::MunkalapDekodolas(jo, MintaKeres, szuk));
    // A cell count that claims more than the answer holds.
    QByteArray hazug = jo;
    hazug[17] = char(0x7f);
    QVERIFY(!tb::tablazat::MunkalapDekodolas(hazug, MintaKeres));
    // Texts are cut to the limit.
    szuk = {};
    szuk.szovegHossz = 3;
    const auto vagott = tb::tablazat::MunkalapDekodolas(jo, MintaKeres, szuk);
    QVERIFY(vagott);
    QCOMPARE(vagott->lap.cella(2, 1).szoveg, u"Kov"_s);
}

// The same sheet is saved in six forms, and each must read as the same 18 by 7 sheet.
void TestJournalImport::readers_data()
{
    QTest::addColumn<QString>("nev");
    QTest::newRow("xls") << u"bevetelek.xls"_s;
    QTest::newRow("xlsx") << u"bevetelek.xlsx"_s;
    QTest::newRow("ods") << u"bevetelek.ods"_s;
    // As openpyxl writes a workbook: the worksheet named from the package root, the texts in
    // the cells; and each of the two alone.
    QTest::newRow("xlsx openpyxl") << u"bevetelek-openpyxl.xlsx"_s;
    QTest::newRow("xlsx root-named sheet") << u"bevetelek-abszolut.xlsx"_s;
    QTest::newRow("xlsx inline strings") << u"bevetelek-beirt.xlsx"_s;
}

// Reads every row with both readers and requires identical cells, so the in-process reader and the
// child agree on each format. The spot checks then go through the conversion helpers as the import
// does.
void TestJournalImport::readers()
{
    QFETCH(QString, nev);
    tb::tablazat::MunkafuzetOlvaso helyben;
    tb::tablazat::ElkulonitettOlvaso kulon(Olvasoprogram);
    const auto a = helyben.olvas(fajl(nev), mindenOszlop());
    const auto b = kulon.olvas(fajl(nev), mindenOszlop());
    QCOMPARE(a.hiba, OlvasasHiba::Nincs);
    QCOMPARE(b.hiba, OlvasasHiba::Nincs);
    QCOMPARE(a.lap.sorok, 18);
    QCOMPARE(a.lap.oszlopok, 7);
    QVERIFY(!a.lap.datum1904);
    QVERIFY(a.lap.cellak == b.lap.cellak);
    QCOMPARE(b.lap.sorok, a.lap.sorok);

    const tb::tablazat::Munkalap &lap = a.lap;
    QCOMPARE(tb::CellaSzoveg(lap.cella(1, 1)), std::optional(u"Partner"_s));
    // A2 is read as a date in the 1900 system, with 1 January 2026 as today.
    QCOMPARE(tb::CellaDatum(lap.cella(2, 0), false, QDate(2026, 1, 1)).datum, QDate(2024, 3, 5));
    QCOMPARE(tb::CellaOsszeg(lap.cella(3, 3)), std::optional(ft(-1500)));
    QCOMPARE(tb::CellaOsszeg(lap.cella(4, 3)), std::optional(ft(1235)));
    QCOMPARE(lap.cella(5, 0).tipus, Tipus::Szoveg);
    QCOMPARE(lap.cella(7, 1).tipus, Tipus::Ures);
    QCOMPARE(tb::CellaSzoveg(lap.cella(18, 2)), std::optional(u"12345"_s));
    // Only the cells asked for come back.
    const auto resz = kulon.olvas(fajl(nev), {3, 4, {3}});
    QCOMPARE(resz.hiba, OlvasasHiba::Nincs);
    // sorok still reports all 18 rows of the sheet, although only rows 3 and 4 of column D came
    // back.
    QCOMPARE(resz.lap.sorok, 18);
    QCOMPARE(resz.lap.cellak.size(), std::size_t(2));
}

// The workbook holds inline strings in several forms, some cells without an address and one row
// without a row number.
void TestJournalImport::inlineStringForms()
{
    tb::tablazat::MunkafuzetOlvaso olvaso;
    const auto e = olvaso.olvas(fajl(u"beirt-formak.xlsx"_s), {1, 10, {0, 1, 2, 3, 4, 5}});
    QCOMPARE(e.hiba, OlvasasHiba::Nincs);
    const tb::tablazat::Munkalap &lap = e.lap;
    // The runs joined, the phonetic guide left out, spaces kept.
    QCOMPARE(lap.cella(1, 0), szoveg(u"Kovács és Társa"_s));
    QCOMPARE(lap.cella(1, 1), szoveg(u"B & C"_s)); // no address: after A1
    QCOMPARE(lap.cella(1, 3).tipus, Tipus::Ures);
    QCOMPARE(lap.cella(1, 4), szam(5));
    QCOMPARE(lap.cella(1, 5), szoveg(u"F"_s));  // no address: after E1
    QCOMPARE(lap.cella(2, 0), szoveg(u"A2"_s)); // a row without its number follows row 1
    QCOMPARE(lap.cella(5, 2), szoveg(u"C5"_s));
    // There are six cells in all: A1, B1, E1, F1, A2 and C5. D1 is not among them and reads as
    // Ures.
    QCOMPARE(lap.cellak.size(), std::size_t(6));
    QCOMPARE(lap.sorok, 5);
    QCOMPARE(lap.oszlopok, 6);

    // Only the cells asked for come back; the size counts every one.
    const auto resz = olvaso.olvas(fajl(u"beirt-formak.xlsx"_s), {2, 10, {2}});
    QCOMPARE(resz.hiba, OlvasasHiba::Nincs);
    // Only C5 lies in rows 2 to 10 of column C.
    QCOMPARE(resz.lap.cellak.size(), std::size_t(1));
    QCOMPARE(resz.lap.sorok, 5);
    QCOMPARE(resz.lap.oszlopok, 6);
}

void TestJournalImport::dateSystems_data()
{
    QTest::addColumn<QString>("nev");
    QTest::addColumn<bool>("d1904");
    QTest::newRow("1900 xls") << u"datum1900.xls"_s << false;
    QTest::newRow("1900 xlsx") << u"datum1900.xlsx"_s << false;
    QTest::newRow("1904 xls") << u"datum1904.xls"_s << true;
    QTest::newRow("1904 xlsx") << u"datum1904.xlsx"_s << true;
}

// Uses only the child reader, asking for rows 2 and 3 of column A.
void TestJournalImport::dateSystems()
{
    QFETCH(QString, nev);
    QFETCH(bool, d1904);
    tb::tablazat::ElkulonitettOlvaso olvaso(Olvasoprogram);
    const auto e = olvaso.olvas(fajl(nev), {2, 3, {0}});
    QCOMPARE(e.hiba, OlvasasHiba::Nincs);
    // The 1904 flag read from the book must match the system the file was made in.
    QCOMPARE(e.lap.datum1904, d1904);
    // The date cell and the plain serial number of the book's system are the same day.
    for (int sor : {2, 3}) {
        const tb::CellaDatumEredmeny d =
            tb::CellaDatum(e.lap.cella(sor, 0), e.lap.datum1904, QDate(2026, 1, 1));
        QCOMPARE(d.hiba, tb::DatumHiba::Nincs);
        QCOMPARE(d.datum, QDate(2024, 3, 5));
    }
}

// Error values and dates typed as text, read from both workbook formats in this process and
// through the reader program, as the import reports them row by row.
void TestJournalImport::cellProblems_data()
{
    QTest::addColumn<QString>("nev");
    QTest::addColumn<bool>("keplet"); // the file keeps a formula's error result
    QTest::newRow("xls") << u"cellak.xls"_s << false;
    QTest::newRow("xlsx") << u"cellak.xlsx"_s << true;
}

// Besides comparing the two readers, this passes the in-process sheet to TablazatFeldolgozas with
// rows 2 to 100, columns A to G and 14 March 2026 as today.
void TestJournalImport::cellProblems()
{
    QFETCH(QString, nev);
    QFETCH(bool, keplet);
    tb::tablazat::MunkafuzetOlvaso helyben;
    tb::tablazat::ElkulonitettOlvaso kulon(Olvasoprogram);
    const auto a = helyben.olvas(fajl(nev), mindenOszlop());
    const auto b = kulon.olvas(fajl(nev), mindenOszlop());
    QCOMPARE(a.hiba, OlvasasHiba::Nincs);
    QCOMPARE(b.hiba, OlvasasHiba::Nincs);
    QVERIFY(a.lap.cellak == b.lap.cellak);
    QCOMPARE(a.lap.cella(2, 3).tipus, Tipus::Hiba);
    QCOMPARE(a.lap.cella(2, 3).szoveg, u"#DIV/0!"_s);
    QCOMPARE(a.lap.cella(6, 0).tipus, Tipus::Hiba);

    tb::ImportBeallitas be;
    be.induloSor = 2;
    be.zaroSor = 100;
    be.oszlopok = {0, 1, 2, 3, 4, 5, 6};
    const tb::ImportOlvasas o = tb::TablazatFeldolgozas(a.lap, be, QDate(2026, 3, 14), {});
    // Each bad cell gives two log lines in order: the cell with its letter-and-row address, then
    // the skipped row. Rows 2, 6 and 7 fail in both files.
    QStringList naplo{
        u"Hibás cella (D2): érvénytelen bruttó összeg!"_s, u"A táblázat 2. sora hiba miatt kihagyva!"_s,
        u"Hibás cella (A6): hiányzó/érvénytelen dátum!"_s, u"A táblázat 6. sora hiba miatt kihagyva!"_s,
        u"Hibás cella (A7): hiányzó/érvénytelen dátum!"_s, u"A táblázat 7. sora hiba miatt kihagyva!"_s,
    };
    // Row 9 differs by format: the xlsx keeps the formula's error result, so its amount is
    // invalid, while in the xls the cell is empty and the row is skipped for a zero amount.
    if (keplet)
        naplo << u"Hibás cella (D9): érvénytelen bruttó összeg!"_s
              << u"A táblázat 9. sora hiba miatt kihagyva!"_s;
    else
        naplo << u"A táblázat 9. sora 0-ás összeg miatt kihagyva!"_s; // an empty cell
    QCOMPARE(o.naplo, naplo);
    QStringList sorok;
    for (const tb::ImportSor &s : o.sorok)
        sorok << QString::number(s.sor) + u' ' + s.b.datum.toString(Qt::ISODate) + u' ' +
                     s.b.tetelek[0].szoveg;
    // Only rows 3, 4, 5 and 8 become vouchers, each with its own date and an empty first item
    // text.
    QCOMPARE(sorok,
             (QStringList{u"3 2024-03-05 "_s, u"4 2024-03-06 "_s, u"5 2024-03-07 "_s, u"8 2024-03-08 "_s}));
}

// Files that are missing, empty, not workbooks at all or damaged must each map to one error:
// NemTalalhato for a missing path, Ures for an empty file and NemMunkafuzet for the rest.
void TestJournalImport::notWorkbooks_data()
{
    QTest::addColumn<QString>("nev");
    QTest::addColumn<OlvasasHiba>("hiba");
    QTest::newRow("empty") << u"ures.xls"_s << OlvasasHiba::Ures;
    QTest::newRow("renamed zip") << u"atnevezett.xlsx"_s << OlvasasHiba::NemMunkafuzet;
    QTest::newRow("text named .xls") << u"szoveg.xls"_s << OlvasasHiba::NemMunkafuzet;
    QTest::newRow("truncated xls") << u"csonka.xls"_s << OlvasasHiba::NemMunkafuzet;
    QTest::newRow("truncated xlsx") << u"csonka.xlsx"_s << OlvasasHiba::NemMunkafuzet;
    QTest::newRow("part shorter than claimed") << u"rovidebb-resz.xlsx"_s << OlvasasHiba::NemMunkafuzet;
    // The parts beyond the count claim 1.5 GB, which a reader reading on past it makes room for.
    QTest::newRow("directory counting one part of many")
        << u"kevesebb-bejegyzes.xlsx"_s << OlvasasHiba::NemMunkafuzet;
    QTest::newRow("part changed behind its checksum")
        << u"rossz-ellenorzoosszeg.xlsx"_s << OlvasasHiba::NemMunkafuzet;
    QTest::newRow("missing") << u"nincs-ilyen.xls"_s << OlvasasHiba::NemTalalhato;
}

void TestJournalImport::notWorkbooks()
{
    QFETCH(QString, nev);
    QFETCH(OlvasasHiba, hiba);
    tb::tablazat::ElkulonitettOlvaso olvaso(Olvasoprogram);
    // Refused already when asked for no cell at all, as the first page asks.
    const auto e = olvaso.olvas(fajl(nev), {1, 0, {}});
    QCOMPARE(e.hiba, hiba);
    // Each of these errors also has a non-empty message to show.
    QVERIFY(!tb::tablazat::OlvasasHibaUzenet(e.hiba).isEmpty());
}

// Each file names the refusal it expects, with Osszeomlas as the accepted alternative.
void TestJournalImport::hostileFiles_data()
{
    QTest::addColumn<QString>("nev");
    QTest::addColumn<OlvasasHiba>("hiba");
    QTest::addColumn<OlvasasHiba>("vagyHiba");
    // 5.6 KB claiming the last cell of four sheets: refused within the limits.
    QTest::newRow("huge dimensions") << u"oriasi.xls"_s << OlvasasHiba::Korlat << OlvasasHiba::Osszeomlas;
    // A damaged font record on which FreeXL reads beyond its own buffer.
    QTest::newRow("damaged font record")
        << u"rongalt-betutipus.xls"_s << OlvasasHiba::NemMunkafuzet << OlvasasHiba::Osszeomlas;
}

void TestJournalImport::hostileFiles()
{
    QFETCH(QString, nev);
    QFETCH(OlvasasHiba, hiba);
    QFETCH(OlvasasHiba, vagyHiba);
    // Refused, and the program goes on reading.
    tb::tablazat::ElkulonitettOlvaso olvaso(Olvasoprogram);
    const auto e = olvaso.olvas(fajl(nev), mindenOszlop());
    // Either outcome passes; on failure the error's number is printed.
    QVERIFY2(e.hiba == hiba || e.hiba == vagyHiba, qPrintable(QString::number(int(e.hiba))));
    // The same reader object must still read a good file afterwards.
    QCOMPARE(olvaso.olvas(fajl(u"bevetelek.xls"_s), mindenOszlop()).hiba, OlvasasHiba::Nincs);
}

void TestJournalImport::ownDirectoryOnly()
{
    // A second central directory, whose parts claim 1.5 GB, stands before the package's own, and
    // the own one's end record is one liborcus passes over: the package is read as its own
    // directory holds it, within the reader's memory limit.
    tb::tablazat::ElkulonitettOlvaso olvaso(Olvasoprogram);
    const auto e = olvaso.olvas(fajl(u"masodik-konyvtar.xlsx"_s), mindenOszlop());
    QCOMPARE(e.hiba, OlvasasHiba::Nincs);
    // The well-formed bevetelek.xlsx serves as the reference for the cells and the row count.
    const auto eredeti = olvaso.olvas(fajl(u"bevetelek.xlsx"_s), mindenOszlop());
    // Guards against two empty sheets comparing equal.
    QVERIFY(!eredeti.lap.cellak.empty());
    QVERIFY(e.lap.cellak == eredeti.lap.cellak);
    QCOMPARE(e.lap.sorok, eredeti.lap.sorok);
}

// Each check tightens one limit; k = {} restores the defaults before the next one is set.
void TestJournalImport::readerLimits()
{
    tb::tablazat::Korlatok k;
    k.fajlMeret = 1000;
    // A file size limit of 1000 is below the size of bevetelek.xls, so the child gives
    // TulNagyFajl.
    QCOMPARE(tb::tablazat::ElkulonitettOlvaso(Olvasoprogram, k)
                 .olvas(fajl(u"bevetelek.xls"_s), mindenOszlop())
                 .hiba,
             OlvasasHiba::TulNagyFajl);
    k = {};
    k.cellak = 10;
    // Ten cells are fewer than the workbook holds, giving Korlat.
    QCOMPARE(tb::tablazat::ElkulonitettOlvaso(Olvasoprogram, k)
                 .olvas(fajl(u"bevetelek.xlsx"_s), mindenOszlop())
                 .hiba,
             OlvasasHiba::Korlat);
    // A part claiming more than the memory limit is refused before anything makes room for it.
    QCOMPARE(tb::tablazat::MunkafuzetOlvaso().olvas(fajl(u"tulmeretes.xlsx"_s), mindenOszlop()).hiba,
             OlvasasHiba::Korlat);
    // Every part of bevetelek.xlsx unpacks within 16 KiB (the largest to 10 KB), all of them
    // together (23 KB) do not.
    k = {};
    k.memoria = 16384;
    QCOMPARE(tb::tablazat::MunkafuzetOlvaso(k).olvas(fajl(u"bevetelek.xlsx"_s), mindenOszlop()).hiba,
             OlvasasHiba::Korlat);
    // A package whose parts are rewritten for liborcus may not unpack beyond the memory limit.
    k = {};
    k.memoria = 4096;
    QCOMPARE(tb::tablazat::MunkafuzetOlvaso(k).olvas(fajl(u"bevetelek-openpyxl.xlsx"_s), mindenOszlop()).hiba,
             OlvasasHiba::Korlat);
    // A reader program path that does not exist gives NemIndithato rather than a read error.
    QCOMPARE(tb::tablazat::ElkulonitettOlvaso(u"/nincs/ilyen/program"_s)
                 .olvas(fajl(u"bevetelek.xls"_s), mindenOszlop())
                 .hiba,
             OlvasasHiba::NemIndithato);
}

// Well-formed XML with namespaces, an entity reference, a character reference, raw UTF-8 and CDATA
// passes, and each rossz row breaks one rule of well-formedness. The last rows show which parts
// get checked: _rels/.rels holding no XML and docProps/custom holding markup after leading blanks
// are both refused, while a PNG that contains markup and an empty .xml part pass.
void TestJournalImport::xmlPartsChecked_data()
{
    QTest::addColumn<QByteArray>("nev");
    QTest::addColumn<QByteArray>("tartalom");
    QTest::addColumn<OlvasasHiba>("hiba");
    const auto jo = OlvasasHiba::Nincs;
    const auto rossz = OlvasasHiba::NemMunkafuzet;
    QTest::newRow("well-formed, with namespaces")
        << "xl/worksheets/sheet1.xml"_ba
        << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
           "xmlns=\"urn:a\" xmlns:r=\"urn:r\"><c r:id=\"x\">&amp;&#233;\xc3\xa9<![CDATA[<]]></c></worksheet>"_ba
        << jo;
    QTest::newRow("element left open") << "xl/workbook.xml"_ba
                                       << "<a><b></a>"_ba << rossz;
    QTest::newRow("end tag of another element") << "xl/workbook.xml"_ba
                                                << "<a></b>"_ba << rossz;
    QTest::newRow("cut off") << "xl/workbook.xml"_ba
                             << "<a><b>text"_ba << rossz;
    QTest::newRow("second root element") << "xl/workbook.xml"_ba
                                         << "<a/><b/>"_ba << rossz;
    QTest::newRow("text after the root") << "xl/workbook.xml"_ba
                                         << "<a/>text"_ba << rossz;
    QTest::newRow("undeclared namespace prefix") << "xl/workbook.xml"_ba
                                                 << "<x:a/>"_ba << rossz;
    QTest::newRow("undeclared attribute prefix") << "xl/workbook.xml"_ba
                                                 << "<a x:b=\"1\"/>"_ba << rossz;
    QTest::newRow("attribute twice") << "xl/workbook.xml"_ba
                                     << "<a b=\"1\" b=\"2\"/>"_ba << rossz;
    QTest::newRow("undeclared entity") << "xl/workbook.xml"_ba
                                       << "<a>&nbsp;</a>"_ba << rossz;
    QTest::newRow("control character") << "xl/workbook.xml"_ba
                                       << "<a>\x01</a>"_ba << rossz;
    QTest::newRow("unquoted attribute") << "xl/workbook.xml"_ba
                                        << "<a b=1/>"_ba << rossz;
    QTest::newRow("XML 1.1") << "xl/workbook.xml"_ba
                             << "<?xml version=\"1.1\"?><a/>"_ba << rossz;
    QTest::newRow("declaration not first") << "xl/workbook.xml"_ba
                                           << "<a/><?xml version=\"1.0\"?>"_ba << rossz;
    QTest::newRow("relationships that are no XML") << "_rels/.rels"_ba
                                                   << "no XML at all"_ba << rossz;
    QTest::newRow("XML under another name") << "docProps/custom"_ba
                                            << "  <a><b></a>"_ba << rossz;
    QTest::newRow("picture, not XML") << "xl/media/image1.png"_ba
                                      << "\x89PNG\r\n<a>"_ba << jo;
    QTest::newRow("empty part named .xml") << "xl/empty.xml"_ba << QByteArray() << jo;
}

// Every XML part of a package is checked before liborcus, whose parser stops the process on some
// malformed input, reads any of it; the checked package is handed on whole.
void TestJournalImport::xmlPartsChecked()
{
    QFETCH(QByteArray, nev);
    QFETCH(QByteArray, tartalom);
    QFETCH(OlvasasHiba, hiba);
    const QByteArray tipusok =
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"_ba;
    // TaroltZip packs the named parts into one zip, with [Content_Types].xml always first;
    // EllenorzottZip gets it with 1 << 20, that is 1,048,576, as its second argument.
    const QByteArray zip = tb::tablazat::TaroltZip({{"[Content_Types].xml"_ba, tipusok}, {nev, tartalom}});
    const tb::tablazat::UjZip e = tb::tablazat::EllenorzottZip(zip, 1 << 20);
    QCOMPARE(e.hiba, hiba);
    // A package that passes comes back byte for byte as it was given.
    if (hiba == OlvasasHiba::Nincs)
        QCOMPARE(e.zip, zip);
}

// A file without the right to read it is told apart from a missing one, by the reader program
// and by the reader in this process.
void TestJournalImport::unreadableFile()
{
    // Must run last: on Linux the capabilities dropped below cannot be won back by this process or
    // any process it starts.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ut = dir.filePath(u"olvashatatlan.xlsx"_s);
    QVERIFY(QFile::copy(fajl(u"bevetelek.xlsx"_s), ut));
    // Only the owner's write right is left, so an ordinary user cannot open the copy for reading.
    QVERIFY(QFile::setPermissions(ut, QFileDevice::WriteOwner));
    if (geteuid() == 0) {
        // Root reads every file whatever its rights: give that up for this process and every
        // process it starts, as an ordinary user has it.
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            QVERIFY(prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) == 0);
        // Version 3 of the capability interface uses two data structs of 32 capabilities each, so
        // a capability's word is cap / 32 and its bit is cap % 32. pid 0 in the header means the
        // calling thread. The bounding-set drop above keeps child processes from getting the
        // rights again, and capset takes them out of this thread's effective, permitted and
        // inheritable sets.
        __user_cap_header_struct fej{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct adat[2]{};
        QVERIFY(syscall(SYS_capget, &fej, adat) == 0);
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
            adat[cap / 32].effective &= ~(1u << (cap % 32));
            adat[cap / 32].permitted &= ~(1u << (cap % 32));
            adat[cap / 32].inheritable &= ~(1u << (cap % 32));
        }
        QVERIFY(syscall(SYS_capset, &fej, adat) == 0);
    }
    QFile f(ut);
    // Confirms the setup took effect, so the results below really test a refused read.
    QVERIFY(!f.open(QIODevice::ReadOnly));

    tb::tablazat::ElkulonitettOlvaso kulon(Olvasoprogram);
    tb::tablazat::MunkafuzetOlvaso helyben;
    // Both readers must tell a refused read, NemOlvashato, apart from a missing file,
    // NemTalalhato.
    QCOMPARE(kulon.olvas(ut, mindenOszlop()).hiba, OlvasasHiba::NemOlvashato);
    QCOMPARE(helyben.olvas(ut, mindenOszlop()).hiba, OlvasasHiba::NemOlvashato);
    QCOMPARE(tb::tablazat::OlvasasHibaUzenet(OlvasasHiba::NemOlvashato),
             u"A megadott fájl nem olvasható: nincs hozzá olvasási joga!"_s);
    // A missing one is still missing.
    QCOMPARE(helyben.olvas(dir.filePath(u"nincs.xlsx"_s), mindenOszlop()).hiba, OlvasasHiba::NemTalalhato);
    // Gives the owner the read right back before the temporary directory is removed together with
    // the file.
    QVERIFY(QFile::setPermissions(ut, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

// Runs the tests with a core application object only, with no GUI.
QTEST_GUILESS_MAIN(TestJournalImport)
#include "tst_journal_import.moc"

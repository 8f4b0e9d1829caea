// The journal list saved as a spreadsheet, on the engine named by TALLERBOX_TEST_ENGINE: a small
// journal with closed, voided, negative and over-limit rows is exported and read back with
// Python's openpyxl (Debian python3-openpyxl), which checks what another spreadsheet program
// sees: the sheet, headings, values and their types, number and date formats, alignment, row
// colours, the bold heading and totals rows and the fitted widths. Failures leave an earlier
// file alone and come back with their messages.

#include "beallitasok.h"
#include "ceges.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "excelexport.h"
#include "naplolista.h"
#include "penztarkonyv.h"
#include "segedfuggvenyek.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using tb::ExcelEredmeny;
using tb::ExcelOszlop;
using tb::Money;
using tb::NaploLista;
using tb::NaploOszlop;
using tb::test::TesztBizonylat;

namespace {

// Name of the company database that `cegesAdatbazis` sets up in initTestCase; every row the tests
// read comes from it.
const QString CompanyDb = u"kv_tallerbox_Export"_s;

// Windows colour numbers (blue-green-red), one per case, and the RGB the sheet must show.
const tb::NaploSorSzinek Szinek{12632256 /* C0C0C0 */, 255 /* FF0000 */, 65280 /* 00FF00 */,
                                16744448 /* 0080FF */};
// openpyxl reports a solid fill as eight hex digits, with the opaque alpha byte FF before the RGB.
// Each data cell's fill string is compared with one of these constants, or with an empty string
// when the row has no colour.
const QString Lezart = u"FFC0C0C0"_s;
const QString Rontott = u"FFFF0000"_s;
const QString Negativ = u"FF00FF00"_s;
const QString Limit = u"FF0080FF"_s;

// Dumps the workbook as JSON: sheet names, every cell of the used range (value with its kind,
// number format, solid fill colour, bold, horizontal alignment) and the column widths.
const char *const Olvaso = R"py(
import json, sys, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
def value(v):
    if v is None:
        return None
    if isinstance(v, datetime.datetime):
        return "d:" + v.date().isoformat()
    if isinstance(v, (int, float)):
        return "n:" + (str(int(v)) if float(v).is_integer() else repr(v))
    return "s:" + str(v)
rows = []
for r in range(1, ws.max_row + 1):
    row = []
    for c in range(1, ws.max_column + 1):
        cell = ws.cell(row=r, column=c)
        fill = cell.fill.fgColor.rgb if cell.fill is not None and cell.fill.patternType == "solid" else None
        row.append({"v": value(cell.value), "fmt": cell.number_format, "fill": fill,
                    "bold": bool(cell.font.b), "align": cell.alignment.horizontal})
    rows.append(row)
widths = [ws.column_dimensions[openpyxl.utils.get_column_letter(c)].width for c in range(1, ws.max_column + 1)]
print(json.dumps({"sheets": wb.sheetnames, "rows": rows, "widths": widths}))
)py";

// A Python 3 that has openpyxl: $TALLERBOX_PYTHON, the system's python3, then the one on PATH
// (which may be a private installation without Debian's modules).
QString python()
{
    // The static lambda searches only once per process. Later calls get the cached path, including
    // the empty result when no candidate worked.
    static const QString talalt = [] {
        QStringList jeloltek;
        // The environment variable goes first in the candidate list, so it wins over both system
        // interpreters when it names a working one.
        if (!qEnvironmentVariableIsEmpty("TALLERBOX_PYTHON"))
            jeloltek << qEnvironmentVariable("TALLERBOX_PYTHON");
        jeloltek << u"/usr/bin/python3"_s << u"python3"_s;
        for (const QString &p : jeloltek) {
            QProcess proc;
            // The probe only imports the module. Exit code 0 means this interpreter can run the
            // reader script.
            proc.start(p, {u"-c"_s, u"import openpyxl"_s});
            // A candidate that cannot start, crashes, or takes longer than 30 seconds is skipped,
            // and the loop tries the next one.
            if (proc.waitForFinished(30000) && proc.exitStatus() == QProcess::NormalExit &&
                proc.exitCode() == 0)
                return p;
        }
        // An empty path means no candidate could import openpyxl. initTestCase and beolvasas both
        // check for this.
        return QString();
    }();
    return talalt;
}

// Holds what the reader script printed: sheet names, each row as a JSON array of cell objects with
// the keys v, fmt, fill, bold and align, and the column widths. `hiba` stays empty unless the
// reader could not run.
struct Munkafuzet
{
    QStringList lapok;
    QList<QJsonArray> sorok;
    QList<double> szelessegek;
    QString hiba;

    // Indices are zero-based and cover the used range. Row 0 is the heading row, rows 1 to 9 are
    // vouchers, and row 10 holds the totals.
    QJsonObject cella(int sor, int oszlop) const { return sorok.at(sor).at(oszlop).toObject(); }
    // Returns the kind-prefixed value, such as "s:Alma Kft.", "n:2005" or "d:2024-02-08". An empty
    // cell is a JSON null, which toString turns into an empty string.
    QString ertek(int sor, int oszlop) const { return cella(sor, oszlop).value(u"v"_s).toString(); }
};

// Runs the reader on the file and unpacks its JSON into a Munkafuzet. Errors go into `hiba`
// instead of failing here, so the caller decides how to report them.
Munkafuzet beolvasas(const QString &fajl)
{
    Munkafuzet m;
    const QString p = python();
    if (p.isEmpty()) {
        m.hiba = u"no python3 with openpyxl (Debian: python3-openpyxl)"_s;
        return m;
    }
    QProcess proc;
    // The script is passed inline with -c, and the file path becomes its sys.argv[1].
    proc.start(p, {u"-c"_s, QString::fromUtf8(Olvaso), fajl});
    // On a timeout or a non-zero exit, the Python traceback from stderr becomes the error text.
    if (!proc.waitForFinished(60000) || proc.exitCode() != 0) {
        m.hiba = QString::fromUtf8(proc.readAllStandardError());
        return m;
    }
    // If stdout is not valid JSON, `object()` is empty and every list stays empty. The size checks
    // in the tests then fail.
    const QJsonObject o = QJsonDocument::fromJson(proc.readAllStandardOutput()).object();
    for (const QJsonValue v : o.value(u"sheets"_s).toArray())
        m.lapok << v.toString();
    for (const QJsonValue v : o.value(u"rows"_s).toArray())
        m.sorok << v.toArray();
    for (const QJsonValue v : o.value(u"widths"_s).toArray())
        m.szelessegek << v.toDouble();
    return m;
}

// The value as the reader shows an amount: whole forints without decimals, else the decimals.
QString szam(const Money &m)
{
    // Whole amounts compare as integers. For example, 37005 forints gives "n:37005", because the
    // reader prints a float with an integral value through `int()`.
    if (m.raw() % Money::Scale == 0)
        return u"n:"_s + QString::number(m.wholePart());
    // Otherwise the reader prints `repr` of the float, which has no trailing zeros. So zeros are
    // chopped from the plain string, for example down to "1503.7655". The fraction is non-zero
    // here, so the chopping stops before the integer part.
    QString s = m.toPlainString();
    while (s.endsWith(u'0'))
        s.chop(1);
    return u"n:"_s + s;
}

// Builds a test voucher from its type letter, serial number, date, amount and client name,
// optionally voided.
TesztBizonylat v(QChar tipus, int sorszam, QDate datum, qint64 osszeg, const QString &nev,
                 bool rontott = false)
{
    TesztBizonylat b{tipus, sorszam, datum, osszeg};
    b.ugyfelnev = nev;
    b.rontott = rontott;
    return b;
}

// The grid's columns in a display order of their own.
const QList<ExcelOszlop> &oszlopok()
{
    // Static, so the exports and the checks share one list. Kerekítés carries a vertical flag as
    // well, yet the sheet is still expected to report "right", because only the horizontal part is
    // checked.
    static const QList<ExcelOszlop> o{
        {NaploOszlop::UGYFELNEV, u"Név"_s, Qt::AlignLeft},
        {NaploOszlop::DATUM, u"Dátum"_s, Qt::AlignHCenter},
        {NaploOszlop::CALCSORSZAM, u"Sorszám"_s, Qt::AlignLeft},
        {NaploOszlop::BEVETEL, u"Bevétel"_s, Qt::AlignRight},
        {NaploOszlop::KIADAS, u"Kiadás"_s, Qt::AlignRight},
        {NaploOszlop::EGYENLEG, u"Egyenleg"_s, Qt::AlignRight},
        {NaploOszlop::KEREKITES, u"Kerekítés"_s, Qt::AlignRight | Qt::AlignVCenter},
        {NaploOszlop::MELLEKLET, u"Mell."_s, Qt::AlignHCenter},
        {NaploOszlop::JOGCIM1, u"Jogcím"_s, Qt::AlignLeft},
    };
    return o;
}

} // namespace

class TestDbJournalExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void exportedSheet();
    void failuresKeepTheEarlierFile_data();
    void failuresKeepTheEarlierFile();

private:
    // Valid only after initTestCase has created `m_env`.
    QSqlDatabase db() { return m_env->context().adatModul().MainConnection(); }
    NaploLista lista();

    std::unique_ptr<tb::test::TestEnv> m_env;
    // Holds the workbook written by exportedSheet. It is removed together with the test object.
    QTemporaryDir m_dir;
};

void TestDbJournalExport::initTestCase()
{
    // Checked before any database work, so a missing reader fails the run at once.
    QVERIFY2(!python().isEmpty(), "no python3 with openpyxl (Debian: python3-openpyxl)");
    m_env = std::make_unique<tb::test::TestEnv>();
    TB_REQUIRE_ENV(*m_env);
    // The helper reports its own failures and cannot return from this function, so the next line
    // stops setup if it failed.
    tb::test::cegesAdatbazis(*m_env, CompanyDb);
    QVERIFY(!QTest::currentTestFailed());
    namespace b = tb::beallitas;
    // Sets the closed period to end on 2024-01-31, stored as a day number. Both January vouchers
    // are therefore expected in the Lezart colour.
    tb::test::beallitas(*m_env, db(), b::LezartIdoszak.nev.toString(),
                        QString::number(tb::DatumNapszam(QDate(2024, 1, 31))));
    // With MaxNapiZaro at 20000, Béta Bt.'s balance of 35000 is the only one above it, so only
    // that row is expected in the Limit colour.
    tb::test::beallitas(*m_env, db(), b::MaxNapiZaro.nev.toString(), u"20000"_s);

    // The amount is 2005 and the first item is 2003. The difference of 2 is the value the
    // Kerekítés column must show for this row.
    TesztBizonylat kerekitett = v(u'B', 3, {2024, 2, 8}, 2005, u"Gesztenye Zrt."_s);
    kerekitett.tetel1 = 2003;
    // The ids come back in insertion order, so `ids.last()` is the Hagyma Kft. voucher.
    const QList<qint64> ids = tb::test::beszuras(
        db(),
        {
            v(u'B', 1, {2024, 1, 10}, 5000, u"Alma Kft."_s),                         // closed
            v(u'K', 1, {2024, 1, 20}, 1000, u"Árvíztűrő Tükörfúrógép Kft."_s, true), // closed and voided
            v(u'B', 2, {2024, 2, 5}, 30000, u"Béta Bt."_s),                          // closes above the limit
            v(u'K', 2, {2024, 2, 6}, 33000, u"Cékla Zrt."_s),
            v(u'K', 3, {2024, 2, 6}, 2000, u"Dió Kft."_s, true), // voided
            v(u'K', 4, {2024, 2, 7}, 2500, u"Eper Bt."_s),       // balance below zero
            v(u'K', 5, {2024, 2, 7}, 100, u"Füge Kft."_s, true), // voided, below zero
            kerekitett,
            v(u'K', 6, {2024, 2, 9}, 0, u"Hagyma Kft."_s),
        });
    // A fraction of a forint, which no window records but the column can hold.
    QSqlDatabase d = db();
    // A raw 12345 appears as 1.2345 in the expected row. The update also gives this voucher 2
    // attachments, the only non-zero Mell. value. Its balance becomes 1505 − 1.2345 = 1503.7655.
    tb::execBound(d, u"UPDATE PENZMOZGASOK SET KIADAS = ?, OSSZEG1 = ?, MELLEKLET = ? WHERE ID = ?"_s,
                  {qint64(12345), qint64(12345), 2, ids.last()});
}

void TestDbJournalExport::cleanupTestCase()
{
    // Destroys the environment explicitly at the end of the run, rather than whenever the test
    // object happens to be destroyed.
    m_env.reset();
}

// Rebuilds the journal from the database on each call, so every test sees the rows inserted in
// initTestCase.
NaploLista TestDbJournalExport::lista()
{
    tb::Penztarkonyv konyv(m_env->context().adatModul().engine(), db());
    return NaploLista::felepites(konyv, {});
}

void TestDbJournalExport::exportedSheet()
{
    const NaploLista l = lista();
    QCOMPARE(l.size(), 9);
    // Rows by name, descending: the sheet follows the grid's order, not the numbering.
    const std::vector<std::int32_t> sorrend = l.rendezes(NaploOszlop::UGYFELNEV, Qt::DescendingOrder);
    const QString fajl = m_dir.filePath(u"Pénztárforgalom.xlsx"_s);
    QCOMPARE(tb::NaploExcelExport(l, oszlopok(), sorrend, Szinek, fajl), ExcelEredmeny::Sikeres);

    const Munkafuzet m = beolvasas(fajl);
    QVERIFY2(m.hiba.isEmpty(), qPrintable(m.hiba));
    QCOMPARE(m.lapok, QStringList{u"Munka1"_s});
    // One heading row, nine voucher rows and one totals row.
    QCOMPARE(m.sorok.size(), 1 + 9 + 1);
    QCOMPARE(m.sorok.first().size(), oszlopok().size());

    // Headings: bold, with the column's alignment.
    const QStringList aligns{u"left"_s,  u"center"_s, u"left"_s,   u"right"_s, u"right"_s,
                             u"right"_s, u"right"_s,  u"center"_s, u"left"_s};
    // Each heading must be the column's caption as a string, bold, with that column's horizontal
    // alignment.
    for (int c = 0; c < oszlopok().size(); ++c) {
        QCOMPARE(m.ertek(0, c), u"s:"_s + oszlopok()[c].felirat);
        QVERIFY(m.cella(0, c).value(u"bold"_s).toBool());
        QCOMPARE(m.cella(0, c).value(u"align"_s).toString(), aligns[c]);
    }

    // One expected sheet row. Values carry the reader's kind prefix, except the name, date and
    // serial number, which get theirs when compared.
    struct Vart
    {
        QString nev;
        QString datum;
        QString sorszam;
        QString bevetel;
        QString kiadas;
        QString egyenleg;
        QString kerekites;
        QString szin; // empty: none
    };
    // The rows are in descending name order, and Árvíztűrő sits between Béta and Alma, so Á sorts
    // next to A. Egyenleg is the running balance in numbering order, skipping voided rows. For
    // example, 5000 + 30000 = 35000 at Béta, then 35000 − 33000 = 2000 at Cékla, which stays 2000
    // at the voided Dió.
    const QList<Vart> vart{
        {u"Hagyma Kft."_s,
         u"2024-02-09"_s,
         u"2024-K00006"_s,
         u"n:0"_s,
         u"n:1.2345"_s,
         u"n:1503.7655"_s,
         u"n:0"_s,
         {}},
        {u"Gesztenye Zrt."_s,
         u"2024-02-08"_s,
         u"2024-B00003"_s,
         u"n:2005"_s,
         u"n:0"_s,
         u"n:1505"_s,
         u"n:2"_s,
         {}},
        {u"Füge Kft."_s, u"2024-02-07"_s, u"2024-K00005"_s, u"n:0"_s, u"n:100"_s, u"n:-500"_s, u"n:0"_s,
         Rontott},
        {u"Eper Bt."_s, u"2024-02-07"_s, u"2024-K00004"_s, u"n:0"_s, u"n:2500"_s, u"n:-500"_s, u"n:0"_s,
         Negativ},
        {u"Dió Kft."_s, u"2024-02-06"_s, u"2024-K00003"_s, u"n:0"_s, u"n:2000"_s, u"n:2000"_s, u"n:0"_s,
         Rontott},
        {u"Cékla Zrt."_s,
         u"2024-02-06"_s,
         u"2024-K00002"_s,
         u"n:0"_s,
         u"n:33000"_s,
         u"n:2000"_s,
         u"n:0"_s,
         {}},
        {u"Béta Bt."_s, u"2024-02-05"_s, u"2024-B00002"_s, u"n:30000"_s, u"n:0"_s, u"n:35000"_s, u"n:0"_s,
         Limit},
        {u"Árvíztűrő Tükörfúrógép Kft."_s, u"2024-01-20"_s, u"2024-K00001"_s, u"n:0"_s, u"n:1000"_s,
         u"n:5000"_s, u"n:0"_s, Lezart},
        {u"Alma Kft."_s, u"2024-01-10"_s, u"2024-B00001"_s, u"n:5000"_s, u"n:0"_s, u"n:5000"_s, u"n:0"_s,
         Lezart},
    };
    // Number formats per column. The four amount columns share the forint format, the date column
    // shows year.month.day., and all others are General.
    const QStringList formatumok{u"General"_s,      u"yyyy.mm.dd."_s,  u"General"_s,
                                 u"#,###0 [$Ft]"_s, u"#,###0 [$Ft]"_s, u"#,###0 [$Ft]"_s,
                                 u"#,###0 [$Ft]"_s, u"General"_s,      u"General"_s};
    for (int r = 0; r < vart.size(); ++r) {
        const Vart &e = vart[r];
        // Sheet row `s` is one below list position `r`, because of the heading row.
        const int s = r + 1;
        // Column 7 (Mell.) is left out here and checked on the next lines. Only the first row,
        // Hagyma Kft., has attachments.
        const QStringList kapott{m.ertek(s, 0), m.ertek(s, 1), m.ertek(s, 2), m.ertek(s, 3),
                                 m.ertek(s, 4), m.ertek(s, 5), m.ertek(s, 6), m.ertek(s, 8)};
        QCOMPARE(kapott, (QStringList{u"s:"_s + e.nev, u"d:"_s + e.datum, u"s:"_s + e.sorszam, e.bevetel,
                                      e.kiadas, e.egyenleg, e.kerekites, u"s:Vásárlás"_s}));
        QCOMPARE(m.ertek(s, 7), r == 0 ? u"n:2"_s : u"n:0"_s);
        for (int c = 0; c < oszlopok().size(); ++c) {
            const QJsonObject cella = m.cella(s, c);
            const QString hol = e.nev + u" / "_s + oszlopok()[c].felirat;
            // A missing fill is a JSON null, whose toString is empty, so it matches the empty
            // `szin` of an uncoloured row.
            QVERIFY2(cella.value(u"fill"_s).toString() == e.szin,
                     qPrintable(hol + u": "_s + cella.value(u"fill"_s).toString()));
            QVERIFY2(!cella.value(u"bold"_s).toBool(), qPrintable(hol));
            QCOMPARE(cella.value(u"fmt"_s).toString(), formatumok[c]);
            QCOMPARE(cella.value(u"align"_s).toString(), aligns[c]);
        }
    }

    // The totals under their columns, the same as the list's, bold; the rest of the row empty.
    const int o = 1 + 9;
    // The totals must match the list's own sums. Income is 5000 + 30000 + 2005 = 37005. Expense is
    // 33000 + 2500 + 1.2345 = 35501.2345, since the voided 1000, 2000 and 100 are not counted. The
    // difference is 1503.7655.
    QCOMPARE(m.ertek(o, 3), szam(l.bevetelOsszesen()));
    QCOMPARE(m.ertek(o, 4), szam(l.kiadasOsszesen()));
    QCOMPARE(m.ertek(o, 5), szam(l.osszesenKulonbseg()));
    QCOMPARE(m.ertek(o, 6), szam(l.kerekitesOsszesen()));
    QCOMPARE((QStringList{m.ertek(o, 3), m.ertek(o, 4), m.ertek(o, 5), m.ertek(o, 6)}),
             (QStringList{u"n:37005"_s, u"n:35501.2345"_s, u"n:1503.7655"_s, u"n:2"_s}));
    // The amount totals must be bold, use the amount format, and have no row colour.
    for (int c : {3, 4, 5, 6}) {
        QVERIFY(m.cella(o, c).value(u"bold"_s).toBool());
        QCOMPARE(m.cella(o, c).value(u"fmt"_s).toString(), u"#,###0 [$Ft]"_s);
        QVERIFY(m.cella(o, c).value(u"fill"_s).isNull());
    }
    // The name, date, serial number, attachment and title cells of the totals row must be empty.
    for (int c : {0, 1, 2, 7, 8})
        QVERIFY(m.cella(o, c).value(u"v"_s).isNull());

    // Widths fit the longest text of each column, headings included.
    QCOMPARE(m.szelessegek.size(), oszlopok().size());
    // The shortest acceptable width of each column. Dates count in their displayed form, not ISO.
    // Bevétel is measured on the formatted total plus three characters. Kerekítés and Mell. are
    // measured on their headings, which are longer than their values.
    const QList<int> leghosszabb{int(u"Árvíztűrő Tükörfúrógép Kft."_s.size()),
                                 int(u"2024.02.09."_s.size()),
                                 int(u"2024-K00006"_s.size()),
                                 int(tb::OsszegFormazas(Money::fromForint(37005), 0).size() + 3),
                                 int(u"33 000 Ft"_s.size()),
                                 int(u"35 000 Ft"_s.size()),
                                 int(u"Kerekítés"_s.size()),
                                 int(u"Mell."_s.size()),
                                 int(u"Vásárlás"_s.size())};
    for (int c = 0; c < oszlopok().size(); ++c) {
        const double w = m.szelessegek[c];
        // A width passes if it is at least the longest text and at most four characters wider.
        QVERIFY2(w >= leghosszabb[c] && w <= leghosszabb[c] + 4,
                 qPrintable(oszlopok()[c].felirat + u": "_s + QString::number(w)));
    }
}

void TestDbJournalExport::failuresKeepTheEarlierFile_data()
{
    // The target "mappa" is created as a directory before each run, so exporting to it cannot
    // write a file.
    QTest::addColumn<QString>("hely");    // relative to the test folder
    QTest::addColumn<int>("sorrendHiba"); // 0 none, 1 a row twice, 2 a row missing, 3 a row out of range
    QTest::addColumn<int>("eredmeny");

    // The enums are stored as int so they fit a plain data column.
    const int mentes = int(ExcelEredmeny::MentesHiba);
    const int keszites = int(ExcelEredmeny::KeszitesHiba);
    // The parent folders do not exist, so saving fails and the result is MentesHiba.
    QTest::newRow("folder missing") << u"nincs/ilyen/mappa.xlsx"_s << 0 << mentes;
    QTest::newRow("a folder in the way") << u"mappa"_s << 0 << mentes;
    // The three broken orders must be rejected while the workbook is being built, with
    // KeszitesHiba.
    QTest::newRow("a row twice") << u"regi.xlsx"_s << 1 << keszites;
    QTest::newRow("a row missing") << u"regi.xlsx"_s << 2 << keszites;
    QTest::newRow("a row out of range") << u"regi.xlsx"_s << 3 << keszites;
    QTest::newRow("written over the earlier file") << u"regi.xlsx"_s << 0 << int(ExcelEredmeny::Sikeres);
}

void TestDbJournalExport::failuresKeepTheEarlierFile()
{
    QFETCH(QString, hely);
    QFETCH(int, sorrendHiba);
    QFETCH(int, eredmeny);

    // A fresh directory for each data row keeps the rows from affecting each other.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(u"mappa"_s));
    const QString fajl = dir.filePath(hely);
    const QByteArray regi = "régi tartalom";
    // The earlier file exists only for the rows that target regi.xlsx. Its bytes are compared
    // after a KeszitesHiba.
    if (hely == u"regi.xlsx"_s) {
        QFile f(fajl);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(regi);
    }
    const NaploLista l = lista();
    // Ascending by date, so Alma Kft. (2024-01-10) comes first when the export succeeds.
    std::vector<std::int32_t> sorrend = l.rendezes(NaploOszlop::DATUM, Qt::AscendingOrder);
    // Case 1 repeats the first index in the second slot. Case 2 drops the last index. Case 3 sets
    // the last index to `l.size()`, one past the last valid row.
    if (sorrendHiba == 1)
        sorrend[1] = sorrend[0];
    else if (sorrendHiba == 2)
        sorrend.pop_back();
    else if (sorrendHiba == 3)
        sorrend.back() = std::int32_t(l.size());

    const ExcelEredmeny e = tb::NaploExcelExport(l, oszlopok(), sorrend, Szinek, fajl);
    QCOMPARE(int(e), eredmeny);
    // On success the message is expected to be empty.
    const QString uzenet = tb::ExcelExportUzenet(e);
    switch (e) {
    case ExcelEredmeny::Sikeres: {
        QCOMPARE(uzenet, QString());
        const Munkafuzet m = beolvasas(fajl);
        QVERIFY2(m.hiba.isEmpty(), qPrintable(m.hiba));
        QCOMPARE(m.ertek(1, 0), u"s:Alma Kft."_s);
        break;
    }
    case ExcelEredmeny::MentesHiba:
        QCOMPARE(uzenet,
                 u"Az Excel fájl mentése nem sikerült! Valószínűleg egy másik alkalmazás is kapcsolódik a "
                 u"fájlhoz, vagy nincs jogosultsága a mentéshez!"_s);
        break;
    // A failed build must leave the earlier file unchanged, byte for byte.
    case ExcelEredmeny::KeszitesHiba: {
        QCOMPARE(uzenet, u"Hiba történt az Excel fájl elkészítése közben!"_s);
        QFile f(fajl);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), regi);
        break;
    }
    }
    // Nothing is left behind in the folder but what was there and the file written.
    QStringList maradt = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    maradt.removeAll(u"mappa"_s);
    maradt.removeAll(u"regi.xlsx"_s);
    QCOMPARE(maradt, QStringList());
}

QTEST_MAIN(TestDbJournalExport)
#include "tst_db_journal_export.moc"

// The printed lists' rules without a database: the cash report's text column, identifier, totals
// and denomination count with its automatic fill, the detailed voucher list's item amounts, and
// the lists' layout into pages.

#include "bizonylatlista.h"
#include "haviatlag.h"
#include "penztarjelentes.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace tb;

namespace {

// Lets the table rows give whole forint amounts as plain integers.
Money Ft(qint64 f)
{
    return Money::fromForint(f);
}

// Keeps the given order and starts every count at zero, so an unsorted table reaches the fill
// unsorted, as the "unsorted table" row needs.
QList<Cimlet> Cimletek(const QList<qint64> &ertekek)
{
    QList<Cimlet> c;
    for (const qint64 e : ertekek)
        c.append({Ft(e), 0});
    return c;
}

// Twelve values in descending order with 5 as the smallest, so a filled total is the balance
// rounded down to a multiple of 5: 12 343 becomes 12 340.
const QList<qint64> Alapcimletek{20000, 10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5};

// A fixed sequence of draws, repeated.
Veletlen Sorozat(QList<int> huzasok)
{
    // The position lives in a shared_ptr so that every copy of the returned lambda advances the
    // same counter. A plain by-value capture would need a mutable lambda, and each copy would
    // restart at zero.
    auto i = std::make_shared<qsizetype>(0);
    return [huzasok, i] {
        // The modulo wraps the sequence, so a one-element list such as {99} or {0} returns that
        // same draw on every call.
        return huzasok.at((*i)++ % huzasok.size());
    };
}

// Fixes the font family, header and footer text and the printed time, so that layout and page
// breaks depend only on the report data.
ListaStilus Stilus()
{
    ListaStilus s;
    s.csalad = u"DejaVu Serif"_s;
    s.sor1 = u"Minta Bt."_s;
    s.labSor = u"KORVELLINE Tallerbox 1.0"_s;
    s.most = QDateTime(QDate(2024, 4, 2), QTime(9, 30));
    return s;
}

// Which body rows landed on which page: "0 1 2 | 3 4".
QString Oldalak(const TordeltJelentes &t)
{
    // Body rows appear by their sorszam and the summary as S. Other band kinds, such as page
    // headers and footers, add nothing to the string.
    QStringList oldalak;
    for (const Oldal &o : t.oldalak) {
        QStringList sorok;
        for (const ElhelyezettSav &s : o.savok) {
            if (s.fajta == SavFajta::Reszlet)
                sorok << QString::number(s.sorszam);
            else if (s.fajta == SavFajta::Osszesito)
                sorok << u"S"_s;
        }
        oldalak << sorok.join(u' ');
    }
    return oldalak.join(u" | "_s);
}

} // namespace

// Qt Test runs each slot that has a _data companion once per row that the companion adds, fetching
// that row's columns with QFETCH.
class TestReportsLists : public QObject
{
    Q_OBJECT

private slots:
    void textColumn_data();
    void textColumn();
    void identifierAndTitle_data();
    void identifierAndTitle();
    void totalsLeaveVoidedOut();
    void automaticFill_data();
    void automaticFill();
    void typedCount_data();
    void typedCount();
    void detailedItemAmounts_data();
    void detailedItemAmounts();
    void longNamesPushRowsToTheNextPage();
    void summaryMovesWhole();
    void voucherListHeadingsFit_data();
    void voucherListHeadingsFit();
    void monthNames();
    void listDates_data();
    void listDates();
};

void TestReportsLists::textColumn_data()
{
    QTest::addColumn<QStringList>("szovegek");
    QTest::addColumn<QStringList>("szamok");
    QTest::addColumn<bool>("rontott");
    QTest::addColumn<QString>("szammal");
    QTest::addColumn<QString>("szamNelkul");

    // With the number, a text is followed by its number in parentheses. Without it, only the texts
    // remain, joined by "; ".
    QTest::newRow("text with its number")
        << QStringList{u"Nyomtatópapír"_s, {}, {}} << QStringList{u"SZ-12"_s, {}, {}} << false
        << u"Nyomtatópapír (SZ-12)"_s << u"Nyomtatópapír"_s;
    QTest::newRow("number without text")
        << QStringList{{}, {}, {}} << QStringList{u"SZ-12"_s, {}, {}} << false << u"SZ-12"_s << QString();
    // A "-" is not treated as a number even when padded with spaces, so both variants print only
    // the texts.
    QTest::newRow("a dash is never a number")
        << QStringList{u"Posta"_s, u"Bélyeg"_s, {}} << QStringList{u"-"_s, u" - "_s, {}} << false
        << u"Posta; Bélyeg"_s << u"Posta; Bélyeg"_s;
    QTest::newRow("three items") << QStringList{u" Papír "_s, u"Toner"_s, u"Tűzőgép"_s}
                                 << QStringList{u"A-1"_s, u"B-2"_s, u"C-3"_s} << false
                                 << u"Papír (A-1); Toner (B-2); Tűzőgép (C-3)"_s
                                 << u"Papír; Toner; Tűzőgép"_s;
    // A number whose text is empty stands alone in the numbered variant and disappears from the
    // other one. Empty slots leave no extra separator.
    QTest::newRow("later numbers without texts")
        << QStringList{u"Papír"_s, {}, {}} << QStringList{{}, u"B-2"_s, u"C-3"_s} << false
        << u"Papír; B-2; C-3"_s << u"Papír"_s;
    QTest::newRow("second item alone") << QStringList{{}, u"Toner"_s, {}} << QStringList{{}, u"B-2"_s, {}}
                                       << false << u"Toner (B-2)"_s << u"Toner"_s;
    // A voided item prints the same fixed marker in both variants, whatever its texts and numbers.
    QTest::newRow("voided") << QStringList{u"Papír"_s, {}, {}} << QStringList{u"A-1"_s, {}, {}} << true
                            << u"RONTOTT TÉTEL"_s << u"RONTOTT TÉTEL"_s;
}

void TestReportsLists::textColumn()
{
    QFETCH(QStringList, szovegek);
    QFETCH(QStringList, szamok);
    QFETCH(bool, rontott);
    QFETCH(QString, szammal);
    QFETCH(QString, szamNelkul);
    PenztarjelentesTetel t;
    // Each item has exactly three slots, and every data row supplies three entries, so at() stays
    // in range.
    for (std::size_t n = 0; n < 3; ++n) {
        t.szoveg[n] = szovegek.at(qsizetype(n));
        t.bizonylatszam[n] = szamok.at(qsizetype(n));
    }
    t.rontott = rontott;
    QCOMPARE(PenztarjelentesSzoveg(t, true), szammal);
    QCOMPARE(PenztarjelentesSzoveg(t, false), szamNelkul);
}

void TestReportsLists::identifierAndTitle_data()
{
    QTest::addColumn<QDate>("tol");
    QTest::addColumn<QDate>("ig");
    QTest::addColumn<bool>("idoszaki");
    QTest::addColumn<QString>("azonosito");
    QTest::addColumn<QString>("cim");
    QTest::addColumn<QString>("idoszak");

    // The identifier is the end date's year, month and day without zero padding, then N and the
    // inclusive day count. March 1–31 gives N31, and 2023-12-01 to 2024-02-29 gives 31 + 31 + 29 =
    // 91.
    QTest::newRow("a month") << QDate(2024, 3, 1) << QDate(2024, 3, 31) << false << u"2024-3-31-N31"_s
                             << u"Időszaki pénztárjelentés"_s << u"( 2024.03.01. - 2024.03.31. )"_s;
    QTest::newRow("a day") << QDate(2024, 3, 5) << QDate(2024, 3, 5) << false << u"2024-3-5-N1"_s
                           << u"Napi pénztárjelentés"_s << u"( 2024.03.05. )"_s;
    // A single day normally gets the daily title with one date. Setting idoszaki forces the
    // periodic title and prints the day as both ends of the range.
    QTest::newRow("a day asked as periodic")
        << QDate(2024, 3, 5) << QDate(2024, 3, 5) << true << u"2024-3-5-N1"_s << u"Időszaki pénztárjelentés"_s
        << u"( 2024.03.05. - 2024.03.05. )"_s;
    QTest::newRow("across the year end, leap year")
        << QDate(2023, 12, 1) << QDate(2024, 2, 29) << false << u"2024-2-29-N91"_s
        << u"Időszaki pénztárjelentés"_s << u"( 2023.12.01. - 2024.02.29. )"_s;
}

void TestReportsLists::identifierAndTitle()
{
    QFETCH(QDate, tol);
    QFETCH(QDate, ig);
    QFETCH(bool, idoszaki);
    QFETCH(QString, azonosito);
    QFETCH(QString, cim);
    QFETCH(QString, idoszak);
    PenztarjelentesAdat adat;
    adat.tol = tol;
    adat.ig = ig;
    adat.idoszaki = idoszaki;
    QCOMPARE(PenztarjelentesAzonosito(tol, ig), azonosito);
    QCOMPARE(PenztarjelentesCim(adat), cim);
    QCOMPARE(PenztarjelentesIdoszak(adat), idoszak);
}

void TestReportsLists::totalsLeaveVoidedOut()
{
    PenztarjelentesAdat adat;
    adat.nyito = Ft(1000);
    // With no items, the closing balance equals the opening balance.
    QCOMPARE(adat.zaro(), Ft(1000));
    // A 'B' item carries its amount as bevetel; any other type carries it as kiadas.
    const auto tetel = [](QChar tipus, qint64 osszeg, bool rontott, qint64 egyenleg) {
        PenztarjelentesTetel t;
        t.tipus = tipus;
        (tipus == u'B' ? t.bevetel : t.kiadas) = Ft(osszeg);
        t.rontott = rontott;
        t.egyenleg = Ft(egyenleg);
        return t;
    };
    // The voided 9999 income is left out of both the counts and the sums. That leaves 1 income of
    // 500 and 2 expenses of 200 + 50 = 250. The closing balance of 1000 + 500 − 250 = 1250 also
    // matches the last item's egyenleg.
    adat.tetelek = {tetel(u'B', 500, false, 1500), tetel(u'K', 200, false, 1300),
                    tetel(u'B', 9999, true, 1300), tetel(u'K', 50, false, 1250)};
    const PenztarjelentesOsszesen o = PenztarjelentesOsszesites(adat);
    QCOMPARE(o.bevetelDb, 1);
    QCOMPARE(o.kiadasDb, 2);
    QCOMPARE(o.bevetel, Ft(500));
    QCOMPARE(o.kiadas, Ft(250));
    QCOMPARE(adat.zaro(), Ft(1250));
}

void TestReportsLists::automaticFill_data()
{
    QTest::addColumn<QList<qint64>>("cimletek");
    QTest::addColumn<qint64>("osszeg");
    QTest::addColumn<QList<int>>("huzasok");
    QTest::addColumn<qint64>("vart"); // the counted total

    // Ten mixed draws, repeated by Sorozat as long as the fill keeps asking.
    const QList<int> vegyes{12, 77, 3, 51, 49, 98, 0, 60, 25, 50};
    QTest::newRow("a multiple of the smallest") << Alapcimletek << qint64(123455) << vegyes << qint64(123455);
    QTest::newRow("not a multiple: 12 343") << Alapcimletek << qint64(12343) << vegyes << qint64(12340);
    QTest::newRow("zero balance") << Alapcimletek << qint64(0) << vegyes << qint64(0);
    // A balance that is zero, negative, below the smallest denomination, or faced with an empty
    // table counts nothing at all.
    QTest::newRow("negative balance") << Alapcimletek << qint64(-500) << vegyes << qint64(0);
    QTest::newRow("below every denomination") << Alapcimletek << qint64(4) << vegyes << qint64(0);
    // The constant draws 99 and 0 are the two extremes. In both cases the counted total still
    // reaches the full balance, so the draws only decide which denominations are used, never the
    // total.
    QTest::newRow("draws that never take")
        << Alapcimletek << qint64(38885) << QList<int>{99} << qint64(38885);
    QTest::newRow("draws that always take")
        << Alapcimletek << qint64(38885) << QList<int>{0} << qint64(38885);
    QTest::newRow("empty table") << QList<qint64>{} << qint64(5000) << vegyes << qint64(0);
    // Zero and negative denominations are ignored. Only 500 and 50 remain, and 1230 is covered up
    // to 1200.
    QTest::newRow("zero and negative denominations")
        << QList<qint64>{0, 500, -100, 50} << qint64(1230) << vegyes << qint64(1200);
    QTest::newRow("only a zero denomination")
        << QList<qint64>{0} << qint64(1230) << QList<int>{0} << qint64(0);
    // No mix of 50 and 20 makes 30, so the fill settles for one 20.
    QTest::newRow("a balance no combination reaches")
        << QList<qint64>{50, 20} << qint64(30) << QList<int>{99} << qint64(20);
    // The order of the table does not matter: 2415 = 2×1000 + 2×200 + 3×5.
    QTest::newRow("unsorted table") << QList<qint64>{5, 1000, 200} << qint64(2415) << vegyes << qint64(2415);
}

void TestReportsLists::automaticFill()
{
    QFETCH(QList<qint64>, cimletek);
    QFETCH(qint64, osszeg);
    QFETCH(QList<int>, huzasok);
    QFETCH(qint64, vart);
    QList<Cimlet> c = Cimletek(cimletek);
    if (!c.isEmpty())
        c.first().darab = 7; // an earlier count is cleared
    AutomatikusCimletezes(c, Ft(osszeg), Sorozat(huzasok));
    QCOMPARE(CimletOsszeg(c), Ft(vart));
    // Besides the total, no count may go negative, and a denomination that is zero or below must
    // keep a zero count.
    for (const Cimlet &ci : c) {
        QVERIFY(ci.darab >= 0);
        if (ci.cimlet <= Money())
            QCOMPARE(ci.darab, 0);
    }
}

void TestReportsLists::typedCount_data()
{
    QTest::addColumn<QString>("gepelt");
    QTest::addColumn<int>("darab");
    QTest::newRow("a count") << u"12"_s << 12;
    QTest::newRow("empty") << QString() << 0;
    // Up to seven digits are read as a count. Eight digits, a non-number or an empty string give 0
    // rather than an error.
    QTest::newRow("seven digits") << u"1234567"_s << 1234567;
    QTest::newRow("eight digits") << u"12345678"_s << 0;
    QTest::newRow("not a number") << u"x"_s << 0;
}

void TestReportsLists::typedCount()
{
    QFETCH(QString, gepelt);
    QFETCH(int, darab);
    QCOMPARE(CimletDarabErtelmezes(gepelt), darab);
}

void TestReportsLists::detailedItemAmounts_data()
{
    QTest::addColumn<QList<qint64>>("tetelek");
    QTest::addColumn<qint64>("kerekites");
    QTest::addColumn<QString>("sorok");    // item lines printed
    QTest::addColumn<QString>("osszegek"); // item amounts printed

    // Each string holds three flags, one per item slot. A lone item prints its line, but its
    // amount only when the voucher has rounding.
    QTest::newRow("one item, no rounding") << QList<qint64>{1500, 0, 0} << qint64(0) << u"100"_s << u"000"_s;
    QTest::newRow("one item, rounded") << QList<qint64>{1498, 0, 0} << qint64(2) << u"100"_s << u"100"_s;
    // With two or more nonzero items, each nonzero item prints both its line and its amount. A
    // zero item in the middle is hidden.
    QTest::newRow("two items") << QList<qint64>{1000, 500, 0} << qint64(0) << u"110"_s << u"110"_s;
    QTest::newRow("third item only") << QList<qint64>{1000, 0, 500} << qint64(0) << u"101"_s << u"101"_s;
    QTest::newRow("three items") << QList<qint64>{1000, 300, 200} << qint64(0) << u"111"_s << u"111"_s;
}

void TestReportsLists::detailedItemAmounts()
{
    QFETCH(QList<qint64>, tetelek);
    QFETCH(qint64, kerekites);
    QFETCH(QString, sorok);
    QFETCH(QString, osszegek);
    BizonylatlistaSor sor;
    for (std::size_t n = 0; n < 3; ++n)
        sor.tetelek[n].osszeg = Ft(tetelek.at(qsizetype(n)));
    sor.kerekites = Ft(kerekites);
    // Turns the three flags into a string such as "101" to compare with the data row.
    const auto szoveg = [](const std::array<bool, 3> &a) {
        QString s;
        for (const bool b : a)
            s += b ? u'1' : u'0';
        return s;
    };
    QCOMPARE(szoveg(TetelSorLathato(sor)), sorok);
    QCOMPARE(szoveg(TetelOsszegLathato(sor)), osszegek);
    // The printed amounts add up to the voucher's amount less its rounding.
    const std::array<bool, 3> latszik = TetelOsszegLathato(sor);
    Money nyomtatott;
    for (std::size_t n = 0; n < 3; ++n)
        nyomtatott += latszik[n] ? sor.tetelek[n].osszeg : Money();
    // The sum is checked only when the first amount is printed. In the single-item row without
    // rounding no amount is printed, so there is nothing to add.
    if (latszik[0])
        QCOMPARE(nyomtatott, Ft(tetelek.at(0) + tetelek.at(1) + tetelek.at(2)));
}

// Rows grow with their wrapped names; a grown row that does not fit moves whole to the next page.
void TestReportsLists::longNamesPushRowsToTheNextPage()
{
    // Sixty items on one day, with every odd-indexed customer name long enough to wrap.
    PenztarjelentesAdat adat;
    adat.tol = adat.ig = QDate(2024, 3, 5);
    const QString hosszu = u"Kovács és Társa Építőipari, Kereskedelmi és Szolgáltató Korlátolt Felelősségű "
                           u"Társaság Budapesti Fióktelepének Pénzügyi Osztálya"_s;
    for (int i = 0; i < 60; ++i) {
        PenztarjelentesTetel t;
        t.datum = adat.ig;
        // The number is padded to five digits: i = 0 gives 2024-B00001.
        t.sorszam = u"2024-B%1"_s.arg(i + 1, 5, 10, QChar(u'0'));
        t.ugyfelnev = i % 2 ? hosszu : u"Szabó Péter"_s;
        t.szoveg[0] = u"Nyomtatópapír"_s;
        t.bevetel = Ft(1000);
        t.egyenleg = Ft(1000 * (i + 1));
        adat.tetelek.append(t);
    }
    Oldalbeallitas oldal;
    const Jelentes j = PenztarjelentesJelentes(adat, {}, {}, Stilus(), oldal);
    double rovid = 0, magas = 0;
    // Row 0 has the short name and row 1 the long one, so i = 0 fills rovid and i = 1 fills magas.
    // The long row must be more than 3 taller.
    for (int i = 0; i < 2; ++i)
        (i % 2 ? magas : rovid) = j.torzs.at(i).magassag;
    QVERIFY2(magas > rovid + 3, qPrintable(u"%1 %2"_s.arg(rovid).arg(magas)));
    const TordeltJelentes t = Tordeles(j);
    QVERIFY(t.oldalak.size() >= 3);
    // No row of a page reaches into the footer, and every row is printed once, in order.
    QStringList sorrend;
    for (const Oldal &o : t.oldalak) {
        // If a page had no footer band, lablec would stay 0, and any row on that page would fail
        // the check below.
        double lablec = 0;
        for (const ElhelyezettSav &s : o.savok)
            if (s.fajta == SavFajta::OldalLablec)
                lablec = s.teteje;
        for (const ElhelyezettSav &s : o.savok) {
            if (s.fajta == SavFajta::Reszlet) {
                // The 1e-6 allows for floating-point error when a row ends exactly at the footer.
                QVERIFY(s.teteje + s.magassag <= lablec + 1e-6);
                sorrend << QString::number(s.sorszam);
            }
        }
    }
    QStringList vart;
    for (int i = 0; i < 60; ++i)
        vart << QString::number(i);
    // Reszlet bands carry the zero-based row index as sorszam, not the printed voucher number, so
    // the expected order is 0 to 59.
    QCOMPARE(sorrend, vart);
}

void TestReportsLists::summaryMovesWhole()
{
    PenztarjelentesAdat adat;
    adat.tol = QDate(2024, 3, 1);
    adat.ig = QDate(2024, 3, 31);
    for (int i = 0; i < 38; ++i) {
        PenztarjelentesTetel t;
        t.datum = adat.ig;
        t.ugyfelnev = u"Szabó Péter"_s;
        t.bevetel = Ft(1000);
        adat.tetelek.append(t);
    }
    // Empty options and default page settings, with the full denomination table included in the
    // summary.
    const TordeltJelentes t =
        Tordeles(PenztarjelentesJelentes(adat, Cimletek(Alapcimletek), {}, Stilus(), {}));
    // The summary with the denominations, remarks and signatures is never split: it stands
    // whole on the last page, after the last row.
    const QString oldalak = Oldalak(t);
    // A trailing S puts the summary after every row on the last page. A single S means no part of
    // it landed on an earlier page.
    QVERIFY2(oldalak.endsWith(u'S'), qPrintable(oldalak));
    QCOMPARE(oldalak.count(u'S'), 1);
    // Without the denomination table the summary is shorter.
    PenztarjelentesOpciok nelkul;
    nelkul.cimletezesNelkul = true;
    // Dropping the denomination table must make the summary more than 50 shorter.
    QVERIFY(PenztarjelentesJelentes(adat, Cimletek(Alapcimletek), nelkul, Stilus(), {}).osszesito.magassag <
            PenztarjelentesJelentes(adat, Cimletek(Alapcimletek), {}, Stilus(), {}).osszesito.magassag - 50);
}

void TestReportsLists::voucherListHeadingsFit_data()
{
    QTest::addColumn<bool>("reszletes");
    QTest::newRow("simple") << false;
    QTest::newRow("detailed") << true;
}

// Every column heading prints on one line inside its column in the Palatino clone the lists print
// with by default, so none is cut off at its edges.
void TestReportsLists::voucherListHeadingsFit()
{
    QFETCH(bool, reszletes);
    ListaStilus stilus = Stilus();
    // Clearing the family leaves the lists' default font in effect.
    stilus.csalad.clear();
    Oldalbeallitas oldal;
    oldal.tajolas = QPageLayout::Landscape;
    // An empty list is enough, because only the header row's cells are checked.
    const Jelentes j = BizonylatlistaJelentes({}, reszletes, stilus, oldal);
    for (const Cella &c : j.fejlec.cellak) {
        if (c.szoveg.isEmpty())
            continue;
        // A heading fits on one line when its height, wrapped at the cell width, equals a single
        // line's height.
        QVERIFY2(SortoresMagassag(c.szoveg, c.betu, c.hely.width()) == SorMagassag(c.betu),
                 qPrintable(c.szoveg + u" in "_s + QString::number(c.hely.width()) + u" mm"_s));
    }
}

void TestReportsLists::monthNames()
{
    // The format is the year, a dot, a space and the lowercase month name.
    QCOMPARE(HaviAtlagHonap(2024, 3), u"2024. március"_s);
    QCOMPARE(HaviAtlagHonap(2023, 12), u"2023. december"_s);
}

void TestReportsLists::listDates_data()
{
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QString>("szoveg");
    // The format is zero-padded year.month.day with a trailing dot. The year is padded to four
    // digits (999 gives 0999), and a null date gives an empty string.
    QTest::newRow("ordinary") << QDate(2026, 3, 9) << u"2026.03.09."_s;
    QTest::newRow("year end") << QDate(1999, 12, 31) << u"1999.12.31."_s;
    QTest::newRow("leap day") << QDate(2024, 2, 29) << u"2024.02.29."_s;
    QTest::newRow("two-digit month and day") << QDate(2010, 10, 10) << u"2010.10.10."_s;
    QTest::newRow("first year of a millennium") << QDate(2000, 1, 1) << u"2000.01.01."_s;
    QTest::newRow("three-digit year") << QDate(999, 5, 6) << u"0999.05.06."_s;
    QTest::newRow("none") << QDate() << QString();
}

void TestReportsLists::listDates()
{
    QFETCH(QDate, datum);
    QFETCH(QString, szoveg);
    QCOMPARE(ListaDatum(datum), szoveg);
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestReportsLists)
#include "tst_reports_lists.moc"

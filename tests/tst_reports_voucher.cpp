// The printed cash voucher: what is on it, its colours, and how copies fill the sheets.

#include "pdfszoveg.h"
#include "penztarbizonylat.h"

#include <QDir>
#include <QImage>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace tb;

namespace {

// Converts whole forints to Money's raw units by multiplying by Money::Scale, so Ft(498) holds 498
// * Money::Scale raw units.
Money Ft(qint64 forint)
{
    return Money::fromRaw(forint * Money::Scale);
}

// An amount as printed: thousands grouped with a no-break space.
QString Nyomtatott(const QString &osszeg)
{
    QString szamok = osszeg.chopped(3);
    return szamok.replace(u' ', QChar(0xa0)) + u" Ft"_s;
}

// The income voucher has type 'B' and two item lines, 1000 + 498 = 1498, against an income of
// 1500. The 2 Ft difference is what brings up the rounding line used in the colour tests.
PenztarbizonylatAdat Bevetel()
{
    PenztarbizonylatAdat a;
    Bizonylat &b = a.bizonylat;
    b.id = 7;
    b.tipus = u'B';
    b.sorszam = 17;
    b.datum = QDate(2026, 3, 9);
    b.ugyfelnev = u"Kovács és Társa Kft."_s;
    b.tetelek[0] = {u"SZ-2026/114"_s, u"Áruértékesítés"_s, u"Irodaszer eladása készpénzért"_s, Ft(1000)};
    b.tetelek[1] = {u"SZ-2026/115"_s, u"Szolgáltatás"_s, u"Fénymásolás"_s, Ft(498)};
    b.bevetel = Ft(1500);
    b.melleklet = 2;
    b.felhasznalonev = u"kati"_s;
    a.sorszam = u"2026-B00017"_s;
    return a;
}

// The expense voucher has type 'K' and a single item equal to its total of 12340, so it has no
// rounding difference and the total appears once more in the item column.
PenztarbizonylatAdat Kiadas()
{
    PenztarbizonylatAdat a;
    Bizonylat &b = a.bizonylat;
    b.id = 8;
    b.tipus = u'K';
    b.sorszam = 5;
    b.datum = QDate(2026, 3, 10);
    b.ugyfelnev = u"Szabó Péter"_s;
    b.tetelek[0] = {u"NY-88"_s, u"Anyagbeszerzés"_s, u"Nyomtatópapír, 5 csomag"_s, Ft(12340)};
    b.kiadas = Ft(12340);
    b.melleklet = 1;
    a.sorszam = u"2026-K00005"_s;
    return a;
}

// Only the company line and footer are set. The voucher colours stay at their defaults, which
// szinek shows print every text and border in black.
PenztarbizonylatBeallitas Alap()
{
    PenztarbizonylatBeallitas b;
    b.cegSor = u"Minta Bt. (Adószám: 12345678-1-42)"_s;
    b.labSor = u"KORVELLINE Tallerbox 1.0.0.20"_s;
    return b;
}

// The texts of the cells, in one list.
QStringList Szovegek(const Sav &sav)
{
    // Empty texts are skipped but duplicates are kept, in cell order, so callers can use count()
    // to check how many times a text is printed.
    QStringList s;
    for (const Cella &c : sav.cellak) {
        if (!c.szoveg.isEmpty())
            s << c.szoveg;
    }
    return s;
}

// Returns the first cell whose text matches exactly, or nullptr. The pointer refers into
// sav.cellak, so it is usable only while that Sav exists.
const Cella *CellaSzoveggel(const Sav &sav, const QString &szoveg)
{
    for (const Cella &c : sav.cellak) {
        if (c.szoveg == szoveg)
            return &c;
    }
    return nullptr;
}

Jelentes Bizonylatok(const QList<PenztarbizonylatAdat> &adatok, const PenztarbizonylatBeallitas &b)
{
    Jelentes j;
    j.oldal = PenztarbizonylatOldal(b);
    // When each voucher gets its own A4 sheet, a band is as tall as the whole page; in every other
    // layout it is BizonylatSavMagassag.
    const double magassag = b.a4 && b.egyLapon ? j.oldal.meret().height() : BizonylatSavMagassag;
    for (const PenztarbizonylatAdat &a : adatok) {
        // The number of copies is chosen per voucher from its kind. Copies are appended back to
        // back, so all copies of one voucher precede the next voucher's.
        for (int p = 0; p < (BevetelBizonylat(a.bizonylat) ? b.bevetelPeldany : b.kiadasPeldany); ++p)
            j.torzs.append(PenztarbizonylatSav(a, b, magassag));
    }
    return j;
}

} // namespace

// Each private slot is one Qt Test case, and the matching _data slot feeds it one row per
// scenario.
class TestReportsVoucher : public QObject
{
    Q_OBJECT
private slots:
    void szovegek_data();
    void szovegek();
    void kerekites_data();
    void kerekites();
    void dokumentumNev();
    void szinek();
    void rontott();
    void lapok_data();
    void lapok();
    void pdfbol();
    void kepek();
};

// The income and expense wording of every label that differs between the two.
void TestReportsVoucher::szovegek_data()
{
    QTest::addColumn<bool>("bevetel");
    QTest::addColumn<QStringList>("vart");
    // Amounts of a thousand or more go through Nyomtatott because the voucher groups their digits
    // with a no-break space.
    QTest::newRow("bevétel") << true
                             << QStringList{u"BEVÉTELI PÉNZTÁRBIZONYLAT"_s,
                                            u"Összeg befizetőjének neve:"_s,
                                            u"Befizetett összeg:"_s,
                                            u"Befizető aláírása, személyi azonosító száma"_s,
                                            Nyomtatott(u"1 500 Ft"_s),
                                            u"*egyezer-ötszáz forint*"_s,
                                            u"2026-B00017"_s,
                                            u"2026.03.09."_s,
                                            u"Kovács és Társa Kft."_s,
                                            u"Áruértékesítés"_s,
                                            u"SZ-2026/115"_s,
                                            u"Fénymásolás"_s,
                                            Nyomtatott(u"1 000 Ft"_s),
                                            u"498 Ft"_s,
                                            u"2"_s};
    // The expense row lists only the wording that differs plus its own data; the item texts of the
    // income row are not repeated here.
    QTest::newRow("kiadás") << false
                            << QStringList{u"KIADÁSI PÉNZTÁRBIZONYLAT"_s,
                                           u"Összeg átvevőjének neve:"_s,
                                           u"Átvett összeg:"_s,
                                           u"Átvevő aláírása, személyi azonosító száma"_s,
                                           Nyomtatott(u"12 340 Ft"_s),
                                           u"*tizenkettőezer-háromszáznegyven forint*"_s,
                                           u"2026-K00005"_s,
                                           u"2026.03.10."_s,
                                           u"Szabó Péter"_s};
}

void TestReportsVoucher::szovegek()
{
    QFETCH(bool, bevetel);
    QFETCH(QStringList, vart);
    // Builds one band directly with height 99, without going through Bizonylatok or page breaking.
    const QStringList s = Szovegek(PenztarbizonylatSav(bevetel ? Bevetel() : Kiadas(), Alap(), 99));
    for (const QString &v : vart)
        QVERIFY2(s.contains(v), qPrintable(v));
    // These labels are the same on both kinds, together with the company line and footer taken
    // from Alap().
    for (const QString &fix :
         {u"Minta Bt. (Adószám: 12345678-1-42)"_s, u"Sorszám:"_s, u"Kelt:"_s, u"Összeg szöveggel:"_s,
          u"Kp. forg. jogcím"_s, u"Bizonylatszám"_s, u"Kontírsz."_s, u"Szöveg"_s, u"Összeg"_s,
          u"Melléklet (db):"_s, u"Utalványozó:"_s, u"Kiállító:"_s, u"Könyvelő:"_s, u"Ellenőr:"_s,
          u"Pénztáros:"_s, u"Összesen:"_s, u"bélyegző helye"_s, u"KORVELLINE Tallerbox 1.0.0.20"_s})
        QVERIFY2(s.contains(fix), qPrintable(fix));
    const QString masik = bevetel ? u"KIADÁSI PÉNZTÁRBIZONYLAT"_s : u"BEVÉTELI PÉNZTÁRBIZONYLAT"_s;
    // The title of the other kind must not appear, so the wording is chosen per kind and not
    // printed for both.
    QVERIFY(!s.contains(masik));
    // The total is printed twice: at the top and in the "Összesen:" box.
    QCOMPARE(s.count(bevetel ? Nyomtatott(u"1 500 Ft"_s) : Nyomtatott(u"12 340 Ft"_s)), bevetel ? 2 : 3);
    // Whole milliárds: one blank before "forint".
    QCOMPARE(BizonylatOsszegSzoveggel(Ft(3'000'000'000)), u"*három milliárd forint*"_s);
}

void TestReportsVoucher::kerekites_data()
{
    QTest::addColumn<qint64>("osszeg");
    QTest::addColumn<QList<qint64>>("tetelek");
    // Each row gives the voucher total and the item amounts in forints; the expected rounding is
    // the total minus the sum of the items.
    QTest::addColumn<QString>("vart"); // empty: no rounding line
    // 1500 - (1000 + 498) = 2, so the line reads "2 Ft".
    QTest::newRow("felfelé") << qint64(1500) << QList<qint64>{1000, 498} << u"2 Ft"_s;
    // 1500 - (1000 + 502) = -2, so a negative rounding keeps its minus sign.
    QTest::newRow("lefelé") << qint64(1500) << QList<qint64>{1000, 502} << u"-2 Ft"_s;
    QTest::newRow("nincs") << qint64(1500) << QList<qint64>{1000, 500} << QString();
    // With only one item of 1500, the two other slots become zero and the difference is 0, so no
    // rounding line appears.
    QTest::newRow("üres tételek nullák") << qint64(1500) << QList<qint64>{1500} << QString();
}

void TestReportsVoucher::kerekites()
{
    QFETCH(qint64, osszeg);
    QFETCH(QList<qint64>, tetelek);
    QFETCH(QString, vart);
    PenztarbizonylatAdat a = Bevetel();
    a.bizonylat.bevetel = Ft(osszeg);
    // All three item slots are overwritten. Missing ones become zero Money, so the 498 that
    // Bevetel() put in slot 1 cannot leak into rows with fewer items.
    for (int i = 0; i < 3; ++i)
        a.bizonylat.tetelek[std::size_t(i)].osszeg = i < tetelek.size() ? Ft(tetelek.at(i)) : Money();
    const Sav sav = PenztarbizonylatSav(a, Alap(), 99);
    // The "Kerekítés:" label must be present exactly when a rounding value is expected.
    QCOMPARE(CellaSzoveggel(sav, u"Kerekítés:"_s) != nullptr, !vart.isEmpty());
    if (!vart.isEmpty()) {
        const Cella *ertek = CellaSzoveggel(sav, vart);
        QVERIFY(ertek);
        // The rounding value is looked up by its printed text and must be in bold.
        QVERIFY(ertek->betu.bold());
    }
}

void TestReportsVoucher::dokumentumNev()
{
    QCOMPARE(BizonylatDokumentumNev(u'B', u"2026-B00017"_s), u"Bevételi pénztárbizonylat (2026-B00017)"_s);
    QCOMPARE(BizonylatDokumentumNev(u'K', u"2026-K00005"_s), u"Kiadási pénztárbizonylat (2026-K00005)"_s);
    // With an empty serial the parenthesised part is left off entirely.
    QCOMPARE(BizonylatDokumentumNev(u'K', QString()), u"Kiadási pénztárbizonylat"_s);
}

// Labels and lines take the voucher's colour; data, the words, the rounding and the issuer stay
// black, "LERONTVA" silver.
void TestReportsVoucher::szinek()
{
    PenztarbizonylatBeallitas b = Alap();
    // The two kinds get distinct colours so the test can tell which one a cell took.
    b.bevetelSzin = QColor(235, 0, 0);
    b.kiadasSzin = QColor(66, 115, 145);
    PenztarbizonylatAdat a = Bevetel();
    a.keszitoNev = u"Nagy Katalin"_s;
    // The voucher is voided so the "LERONTVA" mark exists and its own colour can be checked.
    a.bizonylat.rontott = true;
    const Sav sav = PenztarbizonylatSav(a, b, 99);
    // The serial number and the company line count as labels here and take the voucher colour, as
    // does the rounding label, while its value stays black.
    for (const QString &cimke : {u"BEVÉTELI PÉNZTÁRBIZONYLAT"_s, u"Kelt:"_s, u"Kiállító:"_s, u"2026-B00017"_s,
                                 u"Minta Bt. (Adószám: 12345678-1-42)"_s, u"Kerekítés:"_s})
        QCOMPARE(CellaSzoveggel(sav, cimke)->szin, b.bevetelSzin);
    for (const QString &fekete : {u"*egyezer-ötszáz forint*"_s, u"2 Ft"_s, u"Nagy Katalin"_s,
                                  u"Kovács és Társa Kft."_s, u"2026.03.09."_s, u"Áruértékesítés"_s})
        QCOMPARE(CellaSzoveggel(sav, fekete)->szin, QColor(Qt::black));
    QCOMPARE(CellaSzoveggel(sav, u"LERONTVA"_s)->szin, QColor(192, 192, 192));
    int vonalak = 0;
    for (const Cella &c : sav.cellak) {
        if (c.keret == NincsKeret)
            continue;
        ++vonalak;
        // The cut line is the only black one.
        if (c.hely.top() > 98)
            QCOMPARE(c.keretSzin, QColor(Qt::black));
        else
            QCOMPARE(c.keretSzin, b.bevetelSzin);
    }
    // Requires more than ten ruled cells, so the colour loop above cannot pass by finding almost
    // no borders.
    QVERIFY(vonalak > 10);

    const Sav kiadas = PenztarbizonylatSav(Kiadas(), b, 99);
    QCOMPARE(CellaSzoveggel(kiadas, u"KIADÁSI PÉNZTÁRBIZONYLAT"_s)->szin, b.kiadasSzin);

    // With Alap()'s default colours, every text and every border comes out black, both on the
    // income voucher and in general.
    const Sav feketeFeher = PenztarbizonylatSav(Bevetel(), Alap(), 99);
    for (const Cella &c : feketeFeher.cellak) {
        QCOMPARE(c.szin, QColor(Qt::black));
        QCOMPARE(c.keretSzin, QColor(Qt::black));
    }
}

void TestReportsVoucher::rontott()
{
    PenztarbizonylatAdat a = Bevetel();
    // A voucher that is not voided carries no "LERONTVA" mark at all.
    QVERIFY(!CellaSzoveggel(PenztarbizonylatSav(a, Alap(), 99), u"LERONTVA"_s));
    a.bizonylat.rontott = true;
    const Sav sav = PenztarbizonylatSav(a, Alap(), 99);
    const Cella *jel = CellaSzoveggel(sav, u"LERONTVA"_s);
    QVERIFY(jel);
    // The mark is set in 72-point type.
    QCOMPARE(jel->betu.pointSizeF(), 72.0);
    // Voided vouchers print in full.
    QVERIFY(Szovegek(sav).contains(u"*egyezer-ötszáz forint*"_s));
}

// One income (3 copies) and one expense voucher (2 copies) on each paper layout.
void TestReportsVoucher::lapok_data()
{
    QTest::addColumn<bool>("a4");
    QTest::addColumn<bool>("egyLapon");
    QTest::addColumn<QList<int>>("savokLaponkent");
    QTest::addColumn<bool>("fekvo");
    QTest::addColumn<double>("elsoTeteje");
    QTest::addColumn<bool>("vagas");
    // With A4 and egyLapon off, three bands fit on a sheet: the 3 income and 2 expense copies give
    // pages of 3 and 2.
    QTest::newRow("A4, három egy lapon") << true << false << QList<int>{3, 2} << false << 0.0 << true;
    // With egyLapon on, each copy fills a whole A4 page, so the five copies give five pages.
    QTest::newRow("A4, egy lapon") << true << true << QList<int>{1, 1, 1, 1, 1} << false << 0.0 << true;
    // A5 sheets are landscape with one copy each. The first band starts 24 down rather than at 0,
    // and no cut line is drawn.
    QTest::newRow("A5") << false << false << QList<int>{1, 1, 1, 1, 1} << true << 24.0 << false;
}

void TestReportsVoucher::lapok()
{
    QFETCH(bool, a4);
    QFETCH(bool, egyLapon);
    QFETCH(QList<int>, savokLaponkent);
    QFETCH(bool, fekvo);
    QFETCH(double, elsoTeteje);
    QFETCH(bool, vagas);
    PenztarbizonylatBeallitas b = Alap();
    b.a4 = a4;
    b.egyLapon = egyLapon;
    // Tordeles splits the report's bands into pages according to the page settings built by
    // Bizonylatok.
    const TordeltJelentes t = Tordeles(Bizonylatok({Bevetel(), Kiadas()}, b));
    QList<int> darabok;
    for (const Oldal &o : t.oldalak)
        darabok << int(o.savok.size());
    QCOMPARE(darabok, savokLaponkent);
    QCOMPARE(t.oldal.tajolas == QPageLayout::Landscape, fekvo);
    QCOMPARE(t.oldal.papir, a4 ? QPageSize::A4 : QPageSize::A5);
    QCOMPARE(t.oldalak.first().savok.first().teteje, elsoTeteje);
    // Income copies first, then the expense copies, in order.
    QStringList cimek;
    for (const Oldal &o : t.oldalak) {
        for (const Cella &c : o.cellak()) {
            // Title cells are recognised by their common ending, and their first three letters,
            // BEV or KIA, record the order of the copies across all pages.
            if (c.szoveg.endsWith(u"PÉNZTÁRBIZONYLAT"_s))
                cimek << c.szoveg.left(3);
        }
    }
    QCOMPARE(cimek, (QStringList{u"BEV"_s, u"BEV"_s, u"BEV"_s, u"KIA"_s, u"KIA"_s}));
    bool vanVagas = false;
    for (const Cella &c : t.oldalak.first().cellak())
        vanVagas = vanVagas || (c.keret == FelsoKeret && c.keretVastagsag < 0.2);
    QCOMPARE(vanVagas, vagas);
}

// The voucher written to PDF carries its texts.
void TestReportsVoucher::pdfbol()
{
    // The temporary folder and the PDF inside it are removed when the test returns.
    QTemporaryDir mappa;
    const QString fajl = mappa.filePath(u"b.pdf"_s);
    PenztarbizonylatAdat a = Bevetel();
    a.bizonylat.rontott = true;
    Jelentes j = Bizonylatok({a}, Alap());
    j.dokumentumNev = BizonylatDokumentumNev(u'B', a.sorszam);
    // PdfIras must report success before the file is read back with QPdfDocument.
    QVERIFY(PdfIras(Tordeles(j), fajl));
    QPdfDocument pdf(nullptr);
    QCOMPARE(pdf.load(fajl), QPdfDocument::Error::None);
    QCOMPARE(pdf.pageCount(), 1);
    // simplified() collapses line breaks and runs of spaces, so texts split across lines in the
    // PDF still match.
    const QString szoveg = pdf.getAllText(0).text().simplified();
    for (const QString &v :
         {u"BEVÉTELI PÉNZTÁRBIZONYLAT"_s, u"2026-B00017"_s, u"2026.03.09."_s, u"Kovács és Társa Kft."_s,
          u"Áruértékesítés"_s, u"Fénymásolás"_s, u"*egyezer-ötszáz forint*"_s,
          u"KORVELLINE Tallerbox 1.0.0.20"_s, u"LERONTVA"_s, u"Összesen:"_s})
        QVERIFY2(szoveg.contains(v), qPrintable(v + u" in: "_s + szoveg));
    // The total may come out of extraction with either an ordinary or a no-break space, so both
    // spellings are counted together against the two printed copies.
    QVERIFY(szoveg.count(u"1 500 Ft"_s) + szoveg.count(Nyomtatott(u"1 500 Ft"_s)) >= 2);
    // A search or a copy in a PDF viewer finds the words as printed, "fi" included.
    const QString olvasott = tb::test::PdftotextSzoveg(fajl);
    // Each of these labels contains the letters "fi", which a ligature could otherwise turn into
    // one glyph that search does not match.
    for (const QString &v :
         {u"Összeg befizetőjének neve:"_s, u"Befizetett összeg:"_s, u"Befizető aláírása"_s})
        QVERIFY2(olvasott.contains(v), qPrintable(v + u" in: "_s + olvasott));
}

// Pictures of an income and an expense voucher for the documentation.
void TestReportsVoucher::kepek()
{
    // Without this environment variable there is no target folder and the test is skipped.
    const QString cel = qEnvironmentVariable("TALLERBOX_SCREENSHOTS");
    if (cel.isEmpty())
        QSKIP("TALLERBOX_SCREENSHOTS is not set");
    PenztarbizonylatAdat bevetel = Bevetel();
    bevetel.keszitoNev = u"Nagy Katalin"_s;
    const struct
    {
        PenztarbizonylatAdat adat;
        QString nev;
    } kepek[] = {{bevetel, u"Penztarbizonylat_bevetel"_s}, {Kiadas(), u"Penztarbizonylat_kiadas"_s}};
    for (const auto &k : kepek) {
        PenztarbizonylatBeallitas b = Alap();
        // One copy of each kind, so page 0 holds only the one voucher being pictured.
        b.bevetelPeldany = b.kiadasPeldany = 1;
        const QImage oldal = OldalKep(Tordeles(Bizonylatok({k.adat}, b)), 0, 150);
        // Crops to the top 100 mm at 150 dpi: 100 / 25.4 * 150 = 590.55, rounded to 591 pixels.
        const int magassag = qRound(100 / 25.4 * 150);
        // The PNG is named after the entry, and the test fails if saving it fails.
        QVERIFY(oldal.copy(0, 0, oldal.width(), magassag).save(QDir(cel).filePath(k.nev + u".png"_s)));
    }
}

// A full application object is created because the test renders pages to images.
QTEST_MAIN(TestReportsVoucher)
#include "tst_reports_voucher.moc"

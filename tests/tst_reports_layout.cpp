// The report layer: bands flowed into pages, pages painted on an image and written to a PDF file.

#include "jelentes.h"
#include "pdfszoveg.h"

#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace tb;

namespace {

Sav CimkesSav(double magassag, const QString &szoveg)
{
    Sav sav;
    sav.magassag = magassag;
    Cella cella;
    cella.szoveg = szoveg;
    cella.hely = QRectF(10, 0, 120, magassag);
    sav.cellak.append(cella);
    return sav;
}

// Body bands from a short text: "20*3" three rows of 20 mm, "300" one row, "g10" a group footer.
QList<Sav> TorzsLeirasbol(const QString &leiras)
{
    QList<Sav> torzs;
    for (const QString &elem : leiras.split(u' ', Qt::SkipEmptyParts)) {
        const bool csoport = elem.startsWith(u'g');
        const QStringList reszek = elem.mid(csoport ? 1 : 0).split(u'*');
        const int darab = reszek.size() > 1 ? reszek.at(1).toInt() : 1;
        for (int i = 0; i < darab; ++i) {
            Sav sav = CimkesSav(reszek.at(0).toDouble(), u"Sor %1"_s.arg(torzs.size()));
            sav.fajta = csoport ? SavFajta::CsoportLablec : SavFajta::Reszlet;
            torzs.append(sav);
        }
    }
    return torzs;
}

// The pages as a short text: "C H 0 1 F | H 2 S F" (title, header, body rows by index, group
// footers as G<index>, summary, footer).
QString OldalakLeirasa(const TordeltJelentes &tordelt)
{
    QStringList oldalak;
    for (const Oldal &oldal : tordelt.oldalak) {
        QStringList savok;
        for (const ElhelyezettSav &sav : oldal.savok) {
            switch (sav.fajta) {
            case SavFajta::Cim:
                savok << u"C"_s;
                break;
            case SavFajta::OldalFejlec:
                savok << u"H"_s;
                break;
            case SavFajta::Reszlet:
                savok << QString::number(sav.sorszam);
                break;
            case SavFajta::CsoportLablec:
                savok << u"G"_s + QString::number(sav.sorszam);
                break;
            case SavFajta::Osszesito:
                savok << u"S"_s;
                break;
            case SavFajta::OldalLablec:
                savok << u"F"_s;
                break;
            }
        }
        oldalak << savok.join(u' ');
    }
    return oldalak.join(u" | "_s);
}

// A4 portrait, 10 mm top and 7 mm bottom margin: 280 mm between them. With a 10 mm header and
// footer the first page (20 mm title) holds 240 mm of body, the others 260 mm.
Jelentes MintaJelentes(const QString &torzs, double cim, double osszesito)
{
    Jelentes jelentes;
    jelentes.oldal.margok = QMarginsF(7, 10, 7, 7);
    if (cim > 0)
        jelentes.cim = CimkesSav(cim, u"Cím"_s);
    jelentes.fejlec = CimkesSav(10, u"Fejléc {oldal}"_s);
    jelentes.torzs = TorzsLeirasbol(torzs);
    if (osszesito > 0)
        jelentes.osszesito = CimkesSav(osszesito, u"Összesen"_s);
    jelentes.lablec = CimkesSav(10, u"{oldal}/{összes}"_s);
    return jelentes;
}

QString Szamsor(int elso, int utolso)
{
    QStringList szamok;
    for (int i = elso; i <= utolso; ++i)
        szamok << QString::number(i);
    return szamok.join(u' ');
}

bool CsakFeher(const QImage &kep, const QRect &terulet)
{
    for (int y = terulet.top(); y <= terulet.bottom(); ++y)
        for (int x = terulet.left(); x <= terulet.right(); ++x)
            if (kep.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

} // namespace

class TestReportsLayout : public QObject
{
    Q_OBJECT

private slots:
    void pagination_data();
    void pagination();
    void placesBandsOnThePaper();
    void pageNumberTexts();
    void columnBand();
    void paintsInMillimetres();
    void pdfRoundTrip();
    void pdfTextAsPrinted_data();
    void pdfTextAsPrinted();
    void pdfUnwritable();
    void rowMarksRestartOnEveryPage_data();
    void rowMarksRestartOnEveryPage();
    void printableAreaPositions();
    void wrappedTextStaysInItsRow_data();
    void wrappedTextStaysInItsRow();
    void columnMeasureAgreesWithTheText_data();
    void columnMeasureAgreesWithTheText();
};

void TestReportsLayout::pagination_data()
{
    QTest::addColumn<QString>("torzs");
    QTest::addColumn<double>("cim");
    QTest::addColumn<double>("osszesito");
    QTest::addColumn<bool>("fekvo");
    QTest::addColumn<QString>("vart");

    QTest::newRow("empty body, summary on the first page") << u""_s << 20.0 << 30.0 << false << u"C H S F"_s;
    QTest::newRow("empty document still has a page") << u""_s << 0.0 << 0.0 << false << u"H F"_s;
    QTest::newRow("rows fill the first page exactly")
        << u"20*12"_s << 20.0 << 0.0 << false << u"C H %1 F"_s.arg(Szamsor(0, 11));
    QTest::newRow("one row more starts page two")
        << u"20*13"_s << 20.0 << 0.0 << false << u"C H %1 F | H 12 F"_s.arg(Szamsor(0, 11));
    QTest::newRow("later pages hold more rows without the title")
        << u"20*26"_s << 20.0 << 0.0 << false
        << u"C H %1 F | H %2 F | H 25 F"_s.arg(Szamsor(0, 11), Szamsor(12, 24));
    QTest::newRow("no title: the first page holds as many as the others")
        << u"20*13"_s << 0.0 << 0.0 << false << u"H %1 F"_s.arg(Szamsor(0, 12));
    QTest::newRow("summary fits exactly after the last row")
        << u"20*11"_s << 20.0 << 20.0 << false << u"C H %1 S F"_s.arg(Szamsor(0, 10));
    QTest::newRow("summary that does not fit moves to a new page")
        << u"20*12"_s << 20.0 << 0.1 << false << u"C H %1 F | H S F"_s.arg(Szamsor(0, 11));
    QTest::newRow("group footer flows like a row")
        << u"20*11 g25 20"_s << 20.0 << 0.0 << false << u"C H %1 F | H G11 12 F"_s.arg(Szamsor(0, 10));
    QTest::newRow("row taller than a page gets a page of its own")
        << u"20*2 300 20"_s << 20.0 << 0.0 << false << u"C H 0 1 F | H 2 F | H 3 F"_s;
    QTest::newRow("tall first row leaves the title alone on page one")
        << u"250 20"_s << 20.0 << 0.0 << false << u"C H F | H 0 F | H 1 F"_s;
    QTest::newRow("decimal heights adding up to the page still fit")
        << u"0.1*2400"_s << 20.0 << 0.0 << false << u"C H %1 F"_s.arg(Szamsor(0, 2399));
    // Landscape: 210 mm tall, 193 mm between the margins: 153 mm on page one, 173 on the others.
    QTest::newRow("landscape pages are shorter")
        << u"20*16"_s << 20.0 << 0.0 << true
        << u"C H %1 F | H %2 F | H 15 F"_s.arg(Szamsor(0, 6), Szamsor(7, 14));
}

void TestReportsLayout::pagination()
{
    QFETCH(QString, torzs);
    QFETCH(double, cim);
    QFETCH(double, osszesito);
    QFETCH(bool, fekvo);
    QFETCH(QString, vart);

    Jelentes jelentes = MintaJelentes(torzs, cim, osszesito);
    if (fekvo)
        jelentes.oldal.tajolas = QPageLayout::Landscape;
    const TordeltJelentes tordelt = Tordeles(jelentes);
    QCOMPARE(OldalakLeirasa(tordelt), vart);
    for (int i = 0; i < tordelt.oldalak.size(); ++i)
        QCOMPARE(tordelt.oldalak.at(i).szam, i + 1);
}

void TestReportsLayout::placesBandsOnThePaper()
{
    const TordeltJelentes tordelt = Tordeles(MintaJelentes(u"20*13"_s, 20, 0));
    QCOMPARE(tordelt.oldalak.size(), 2);

    const auto tetejek = [&](int oldal) {
        QList<double> eredmeny;
        for (const ElhelyezettSav &sav : tordelt.oldalak.at(oldal).savok)
            eredmeny << sav.teteje;
        return eredmeny;
    };
    // Title at the top margin, then the header, rows from 40 mm; footer at 297 - 7 - 10.
    QList<double> elso{10, 30};
    for (int i = 0; i < 12; ++i)
        elso << 40 + 20 * i;
    elso << 280;
    QCOMPARE(tetejek(0), elso);
    QCOMPARE(tetejek(1), (QList<double>{10, 20, 280}));

    // A cell keeps its x and moves down with its band.
    const Oldal &masodik = tordelt.oldalak.at(1);
    QCOMPARE(masodik.cellak().size(), 3);
    QCOMPARE(masodik.cellak().at(1).szoveg, u"Sor 12"_s);
    QCOMPARE(masodik.cellak().at(1).hely, QRectF(10, 20, 120, 20));
    QCOMPARE(masodik.cellak().at(2).hely, QRectF(10, 280, 120, 10));
}

void TestReportsLayout::pageNumberTexts()
{
    Jelentes jelentes = MintaJelentes(u"20*30"_s, 20, 0);
    jelentes.torzs[0].cellak[0].szoveg = u"{összes} oldalas lista, {oldal}. oldal"_s;
    const TordeltJelentes tordelt = Tordeles(jelentes);
    QCOMPARE(tordelt.oldalak.size(), 3);
    for (const Oldal &oldal : tordelt.oldalak) {
        const QString szam = QString::number(oldal.szam);
        QCOMPARE(oldal.cellak().first().szoveg, oldal.szam == 1 ? u"Cím"_s : u"Fejléc "_s + szam);
        QCOMPARE(oldal.cellak().last().szoveg, szam + u"/3"_s);
    }
    // Any band may use the page texts, not only the header and footer.
    QCOMPARE(tordelt.oldalak.at(0).cellak().at(2).szoveg, u"3 oldalas lista, 1. oldal"_s);
}

void TestReportsLayout::columnBand()
{
    const QFont betu(u"DejaVu Sans"_s, 8);
    const QList<Oszlop> oszlopok{{10, 30, Qt::AlignLeft | Qt::AlignVCenter},
                                 {40, 50, Qt::AlignRight | Qt::AlignVCenter}};
    const Sav sav = OszlopSav(oszlopok, {u"Bevétel"_s}, 6, betu, TeljesKeret);
    QCOMPARE(sav.magassag, 6.0);
    QCOMPARE(sav.cellak.size(), 2);
    QCOMPARE(sav.cellak.at(0).szoveg, u"Bevétel"_s);
    QCOMPARE(sav.cellak.at(1).szoveg, QString());
    QCOMPARE(sav.cellak.at(1).hely, QRectF(40, 0, 50, 6));
    QCOMPARE(sav.cellak.at(1).igazitas, Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(sav.cellak.at(1).keret, unsigned(TeljesKeret));
    QCOMPARE(sav.cellak.at(1).betu, betu);
}

void TestReportsLayout::paintsInMillimetres()
{
    // At 254 dpi a millimetre is exactly 10 pixels.
    Jelentes jelentes;
    Sav sav;
    sav.magassag = 20;
    Cella hatter;
    hatter.hely = QRectF(20, 0, 40, 20);
    hatter.hatter = Qt::red;
    Cella szoveg;
    szoveg.hely = QRectF(100, 0, 60, 20);
    szoveg.szoveg = u"Árvíztűrő"_s;
    Cella keretes;
    keretes.hely = QRectF(20, 30, 40, 10);
    keretes.keret = BalKeret | AlsoKeret;
    keretes.keretVastagsag = 0.5;
    sav.cellak = {hatter, szoveg, keretes};
    jelentes.torzs = {sav};
    const TordeltJelentes tordelt = Tordeles(jelentes);

    const QImage kep = OldalKep(tordelt, 0, 254);
    QCOMPARE(kep.size(), QSize(2100, 2970));
    // The body starts at the 8 mm top margin.
    QCOMPARE(kep.pixel(400, 180), qRgb(255, 0, 0));
    QCOMPARE(kep.pixel(205, 85), qRgb(255, 0, 0));
    QCOMPARE(kep.pixel(195, 180), qRgb(255, 255, 255));
    QCOMPARE(kep.pixel(605, 180), qRgb(255, 255, 255));
    QCOMPARE(kep.pixel(400, 275), qRgb(255, 0, 0));
    QCOMPARE(kep.pixel(400, 285), qRgb(255, 255, 255));
    // The text is inside its cell and leaves the rest of the page white.
    QVERIFY(!CsakFeher(kep, QRect(1000, 80, 600, 200)));
    QVERIFY(CsakFeher(kep, QRect(700, 0, 1400, 79)));
    QVERIFY(CsakFeher(kep, QRect(700, 281, 1400, 100)));
    // Border on the left and bottom sides only.
    QVERIFY(!CsakFeher(kep, QRect(198, 400, 5, 50)));
    QVERIFY(!CsakFeher(kep, QRect(300, 478, 50, 5)));
    QVERIFY(CsakFeher(kep, QRect(300, 378, 50, 5)));
    QVERIFY(CsakFeher(kep, QRect(597, 400, 5, 50)));

    QVERIFY(OldalKep(tordelt, 1, 254).isNull());
    QVERIFY(OldalKep(tordelt, -1, 254).isNull());
}

void TestReportsLayout::pdfRoundTrip()
{
    Jelentes jelentes = MintaJelentes(u"20*30"_s, 20, 30);
    jelentes.dokumentumNev = u"Pénztárjelentés 2024"_s;
    jelentes.cim.cellak[0].szoveg = u"Árvíztűrő tükörfúrógép"_s;
    jelentes.cim.cellak[0].betu = QFont(u"DejaVu Sans"_s, 14, QFont::Bold);
    jelentes.osszesito.cellak[0].szoveg = u"Záró egyenleg: 1 250 000 Ft"_s;
    const TordeltJelentes tordelt = Tordeles(jelentes);
    // 12 rows on page one, 13 on page two, 5 rows and the summary on page three.
    QCOMPARE(OldalakLeirasa(tordelt).count(u'|'), 2);

    QTemporaryDir mappa;
    QVERIFY(mappa.isValid());
    const QString fajl = mappa.filePath(u"lista.pdf"_s);
    QVERIFY(PdfIras(tordelt, fajl));

    QPdfDocument pdf(nullptr);
    QCOMPARE(pdf.load(fajl), QPdfDocument::Error::None);
    QCOMPARE(pdf.pageCount(), 3);
    QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(), u"Pénztárjelentés 2024"_s);
    QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Creator).toString(), u"KORVELLINE Tallerbox"_s);
    const QSizeF a4(595.3, 841.9); // points
    QVERIFY(qAbs(pdf.pagePointSize(0).width() - a4.width()) < 1);
    QVERIFY(qAbs(pdf.pagePointSize(0).height() - a4.height()) < 1);

    QStringList szovegek;
    for (int i = 0; i < 3; ++i)
        szovegek << pdf.getAllText(i).text();
    struct Elvaras
    {
        QString szoveg;
        int oldal;
    };
    const QList<Elvaras> elvarasok{
        {u"Árvíztűrő tükörfúrógép"_s, 0},
        {u"1/3"_s, 0},
        {u"Sor 0"_s, 0},
        {u"Sor 11"_s, 0},
        {u"2/3"_s, 1},
        {u"Sor 12"_s, 1},
        {u"Sor 24"_s, 1},
        {u"Fejléc 2"_s, 1},
        {u"3/3"_s, 2},
        {u"Sor 29"_s, 2},
        {u"Záró egyenleg: 1 250 000 Ft"_s, 2},
    };
    for (const Elvaras &elvaras : elvarasok) {
        for (int i = 0; i < 3; ++i) {
            if (szovegek.at(i).contains(elvaras.szoveg) != (i == elvaras.oldal))
                QFAIL(qPrintable(
                    u"\"%1\" on page %2: %3"_s.arg(elvaras.szoveg).arg(i + 1).arg(szovegek.at(i))));
        }
    }

    // The font travels inside the file.
    QFile olvaso(fajl);
    QVERIFY(olvaso.open(QIODevice::ReadOnly));
    const QByteArray tartalom = olvaso.readAll();
    QVERIFY(tartalom.contains("/FontFile2"));
    QVERIFY(tartalom.contains("DejaVuSans"));
}

void TestReportsLayout::pdfTextAsPrinted_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("default font") << u"DejaVu Sans"_s;
    QTest::newRow("serif") << u"DejaVu Serif"_s;
    QTest::newRow("Palatino stand-in") << u"P052"_s;
}

// Letters a font may join into one ligature glyph (fi, fl, ff, ffi) are read back from the file
// as the letters printed, so that a search or a copy finds the words.
void TestReportsLayout::pdfTextAsPrinted()
{
    QFETCH(QString, family);
    const QStringList szavak{u"befizetőjének"_s, u"Befizetett"_s, u"fluor"_s, u"affér"_s, u"office"_s};
    Jelentes jelentes = MintaJelentes(u"20"_s, 20, 0);
    jelentes.cim.cellak[0].szoveg = szavak.join(u' ');
    jelentes.cim.cellak[0].betu = QFont(family, 12);
    jelentes.torzs[0].cellak[0].szoveg = szavak.join(u' ');
    jelentes.torzs[0].cellak[0].betu = QFont(family, 10, QFont::Bold);

    QTemporaryDir mappa;
    QVERIFY(mappa.isValid());
    const QString fajl = mappa.filePath(u"szavak.pdf"_s);
    QVERIFY(PdfIras(Tordeles(jelentes), fajl));
    const QString szoveg = tb::test::PdftotextSzoveg(fajl);
    QVERIFY2(!szoveg.isNull(), "pdftotext (poppler-utils) could not read the file");
    for (const QString &szo : szavak)
        QVERIFY2(szoveg.count(szo) == 2, qPrintable(szo + u" in: "_s + szoveg));
    for (const QChar c : szoveg)
        QVERIFY2(c.unicode() < 0xFB00 || c.unicode() > 0xFB06, qPrintable(u"a ligature in: "_s + szoveg));
}

void TestReportsLayout::pdfUnwritable()
{
    QTemporaryDir mappa;
    QVERIFY(mappa.isValid());
    const TordeltJelentes tordelt = Tordeles(MintaJelentes(u"20*3"_s, 20, 0));
    const QString fajl = mappa.filePath(u"nincs/ilyen/mappa/lista.pdf"_s);
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QVERIFY(!PdfIras(tordelt, fajl));
    QVERIFY(!QFile::exists(fajl));
}

void TestReportsLayout::rowMarksRestartOnEveryPage_data()
{
    QTest::addColumn<bool>("satir");
    QTest::addColumn<bool>("racs");
    QTest::addColumn<QString>("arnyalt"); // shaded rows, pages apart by " | "
    QTest::addColumn<int>("vonalak");     // rows with a rule

    // 13 rows of 20 mm: 12 on page one, one on page two, which is its page's first and unshaded.
    QTest::newRow("shading") << true << false << u"1 3 5 7 9 11 | "_s << 0;
    QTest::newRow("rules") << false << true << u" | "_s << 13;
    QTest::newRow("both") << true << true << u"1 3 5 7 9 11 | "_s << 13;
    QTest::newRow("neither") << false << false << u" | "_s << 0;
}

void TestReportsLayout::rowMarksRestartOnEveryPage()
{
    QFETCH(bool, satir);
    QFETCH(bool, racs);
    QFETCH(QString, arnyalt);
    QFETCH(int, vonalak);
    Jelentes jelentes = MintaJelentes(u"20*13 g10"_s, 20, 10);
    if (satir)
        jelentes.sorJeloles.satir = QColor(220, 220, 220);
    jelentes.sorJeloles.racs = racs;
    jelentes.sorJeloles.bal = 5;
    jelentes.sorJeloles.jobb = 150;
    const TordeltJelentes tordelt = Tordeles(jelentes);
    QCOMPARE(tordelt.oldalak.size(), 2);
    QStringList oldalak;
    int vonalas = 0;
    for (const Oldal &oldal : tordelt.oldalak) {
        QStringList sorok;
        for (const ElhelyezettSav &sav : oldal.savok) {
            // Only detail rows are marked: neither the group footer nor the other bands.
            QVERIFY(sav.fajta == SavFajta::Reszlet || (!sav.satir.isValid() && !sav.vonal));
            if (sav.satir.isValid())
                sorok << QString::number(sav.sorszam);
            vonalas += sav.vonal ? 1 : 0;
        }
        oldalak << sorok.join(u' ');
    }
    QCOMPARE(oldalak.join(u" | "_s), arnyalt);
    QCOMPARE(vonalas, vonalak);

    // Painted: the second row's shading spans the marks' width; the first row stays white.
    const QImage kep = OldalKep(tordelt, 0, 254);
    const int masodikSor = 10 * (40 + 20 + 5); // 5 mm into the second row
    const int elsoSor = 10 * (40 + 5);
    QCOMPARE(kep.pixel(10 * 140, masodikSor) == qRgb(220, 220, 220), satir);
    QCOMPARE(kep.pixel(10 * 140, elsoSor), qRgb(255, 255, 255));
    QCOMPARE(kep.pixel(10 * 160, masodikSor), qRgb(255, 255, 255));
    // The rule above the first row.
    QCOMPARE(CsakFeher(kep, QRect(10 * 140, 10 * 40 - 2, 5, 4)), !racs);
}

void TestReportsLayout::printableAreaPositions()
{
    Jelentes jelentes = MintaJelentes(u"20*2"_s, 20, 0);
    jelentes.oldal.margok = QMarginsF(15, 10, 7, 7);
    jelentes.sorJeloles.satir = Qt::red;
    jelentes.sorJeloles.jobb = 30;
    jelentes.nyomtathatoTerulet = true;
    const TordeltJelentes tordelt = Tordeles(jelentes);
    const QList<Cella> cellak = tordelt.oldalak.first().cellak();
    // The row's cell at x 10 of the printable area is 25 mm from the paper's edge; the second
    // row's shading starts at the margin.
    QCOMPARE(cellak.at(2).hely, QRectF(25, 40, 120, 20));
    QCOMPARE(cellak.at(3).hatter, QColor(Qt::red));
    QCOMPARE(cellak.at(3).hely, QRectF(15, 60, 30, 20));
    const QImage kep = OldalKep(tordelt, 0, 254);
    QCOMPARE(kep.pixel(10 * 16, 10 * 65), qRgb(255, 0, 0));
    QCOMPARE(kep.pixel(10 * 14, 10 * 65), qRgb(255, 255, 255));
}

void TestReportsLayout::wrappedTextStaysInItsRow_data()
{
    QTest::addColumn<double>("dpi");
    QTest::newRow("screen") << 96.0;
    QTest::newRow("coarse preview") << 50.0;
    QTest::newRow("printer") << 300.0;
    QTest::newRow("fine printer") << 600.0;
}

// A row as high as its wrapped text: at every resolution the lines stay inside the row, since
// every output paints the measured lines at the measured places.
void TestReportsLayout::wrappedTextStaysInItsRow()
{
    QFETCH(double, dpi);
    const QString szoveg = u"Kovács és Társa Építőipari, Kereskedelmi és Szolgáltató Korlátolt Felelősségű "
                           u"Társaság, Budapest XIII. kerület, Váci út 123. (irodaszer, nyomtatópapír)"_s;
    Cella cella;
    cella.szoveg = szoveg;
    cella.betu = QFont(u"DejaVu Sans"_s, 9);
    cella.sortores = true;
    cella.igazitas = Qt::AlignLeft | Qt::AlignTop;
    const double szelesseg = 40;
    const QStringList sorok = SortoresSorok(szoveg, cella.betu, szelesseg - 1);
    QVERIFY2(sorok.size() >= 5, qPrintable(sorok.join(u'|')));
    QCOMPARE(sorok.join(u' '), szoveg);
    const double magassag = SortoresMagassag(szoveg, cella.betu, szelesseg);
    QCOMPARE(magassag, double(sorok.size()) * SorMagassag(cella.betu));
    cella.hely = QRectF(20, 0, szelesseg, magassag);
    Sav sav;
    sav.cellak = {cella};
    sav.magassag = magassag;
    Jelentes jelentes;
    jelentes.torzs = {sav};
    const QImage kep = OldalKep(Tordeles(jelentes), 0, dpi);
    const double px = dpi / 25.4;
    const int alja = qCeil((8 + magassag) * px) + 1;
    QVERIFY(!CsakFeher(
        kep, QRect(qRound(20 * px), qRound(8 * px), qRound(szelesseg * px), alja - qRound(8 * px))));
    // Nothing below the row, nothing right of the cell.
    QVERIFY(CsakFeher(kep, QRect(0, alja, kep.width(), qRound(30 * px))));
    QVERIFY(CsakFeher(kep, QRect(qCeil((20 + szelesseg) * px) + 1, 0, qRound(30 * px), alja)));
}

void TestReportsLayout::columnMeasureAgreesWithTheText_data()
{
    QTest::addColumn<QString>("minta"); // repeated to ever longer texts
    QTest::addColumn<QString>("csalad");
    QTest::addColumn<double>("pont");
    QTest::addColumn<double>("szelesseg");
    QTest::newRow("accented words") << u"Árvíztűrő tükörfúrógép "_s << u"DejaVu Serif"_s << 8.0 << 36.3;
    QTest::newRow("wide letters") << u"WMŐ"_s << u"DejaVu Sans"_s << 9.0 << 20.0;
    QTest::newRow("narrow letters") << u"il1."_s << u"DejaVu Sans"_s << 9.0 << 20.0;
    QTest::newRow("kerned pairs") << u"AVATAR To Ty "_s << u"P052"_s << 8.0 << 25.0;
    QTest::newRow("letters beyond Latin") << u"Ωμέγα 漢字 "_s << u"DejaVu Sans"_s << 9.0 << 30.0;
}

// A column's measure (the letters' widths, each distinct text once) gives every text the height of
// its own measure, and the measured lines fit the cell: a text that fits stays on one line, one
// that does not is wrapped into lines no wider than the cell.
void TestReportsLayout::columnMeasureAgreesWithTheText()
{
    QFETCH(QString, minta);
    QFETCH(QString, csalad);
    QFETCH(double, pont);
    QFETCH(double, szelesseg);
    QFont betu(csalad);
    betu.setPointSizeF(pont);
    QImage finom(1, 1, QImage::Format_RGB32);
    finom.setDotsPerMeterX(qRound(1200 / 0.0254));
    finom.setDotsPerMeterY(qRound(1200 / 0.0254));
    const QFontMetricsF metrika(betu, &finom);
    const auto mm = [&](const QString &s) {
        return metrika.horizontalAdvance(s) * 25.4 / 1200;
    };
    const double belso = szelesseg - 1; // the cell less its inner margins

    SortoresMero mero(betu, szelesseg);
    SortoresMero masikMero(betu, szelesseg / 2);
    QString szoveg;
    bool tobbSoros = false;
    while (!tobbSoros || szoveg.size() < 3 * minta.size() + 40) {
        szoveg += minta.at(szoveg.size() % minta.size());
        const QString hely = szoveg.trimmed() + u" | "_s + QString::number(szelesseg);
        const QStringList sorok = SortoresSorok(szoveg, betu, belso);
        tobbSoros = sorok.size() > 1;
        if (mm(szoveg.trimmed()) <= 0.95 * belso)
            QVERIFY2(!tobbSoros, qPrintable(hely));
        for (const QString &sor : sorok)
            QVERIFY2(mm(sor) <= belso, qPrintable(hely + u": "_s + sor));
        // Measured twice, in two columns sharing the font, and once again after the other column.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(mero.magassag(szoveg), double(sorok.size()) * SorMagassag(betu));
            QCOMPARE(masikMero.magassag(szoveg), SortoresMagassag(szoveg, betu, szelesseg / 2));
        }
    }
    // Lines of their own are kept.
    QCOMPARE(mero.magassag(minta + u'\n' + minta), 2 * SorMagassag(betu));
}

QTEST_MAIN(TestReportsLayout)
#include "tst_reports_layout.moc"

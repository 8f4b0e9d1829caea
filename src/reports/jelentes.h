#pragma once

// The report layer: a document of bands, its pagination and its painting. Every measure is in
// millimetres from the paper's top-left corner; the same pages are painted on a preview image, a
// printer and a PDF file. No widgets, no database.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QImage;
class QPainter;

namespace tb {

// Sides of a cell's border; combine them with |.
enum KeretOldal : unsigned
{
    NincsKeret = 0,
    BalKeret = 1,
    FelsoKeret = 2,
    JobbKeret = 4,
    AlsoKeret = 8,
    TeljesKeret = 15,
};

// Texts replaced in every cell when the pages are laid out: the page's number and the page count.
// A page footer "{oldal}/{összes}" prints "2/3".
inline const QString OldalSzamJel = QStringLiteral("{oldal}");
inline const QString OldalOsszesJel = QStringLiteral("{összes}");

// The cells' default font, DejaVu Sans 9 pt; copies share one font object.
QFont AlapBetu();

struct Cella
{
    QString szoveg;
    // Within the band: x from the paper's left edge, y from the band's top, in mm.
    QRectF hely;
    QFont betu = AlapBetu();
    Qt::Alignment igazitas = Qt::AlignLeft | Qt::AlignVCenter;
    QColor hatter; // invalid: no background
    unsigned keret = NincsKeret;
    double keretVastagsag = 0.2; // mm
    // Wraps long text inside the cell: the lines of SortoresSorok(), one under the other at the
    // distance SorMagassag(), the same on every output.
    bool sortores = false;
    QColor szin{Qt::black}; // the text's colour
    QColor keretSzin{Qt::black};
    // A picture filling the cell as far as its proportions allow (under the text, if any):
    // centred in the cell when `kepKozepre`, otherwise at its top left. Null: no picture.
    QImage kep;
    bool kepKozepre = true;
};

// A column of a table-like band: left edge and width in mm.
struct Oszlop
{
    double bal = 0;
    double szelesseg = 0;
    Qt::Alignment igazitas = Qt::AlignLeft | Qt::AlignVCenter;
};

enum class SavFajta
{
    Cim,
    OldalFejlec,
    Reszlet,
    CsoportLablec,
    Osszesito,
    OldalLablec
};

struct Sav
{
    double magassag = 0; // mm; a band of height 0 takes no room
    QList<Cella> cellak;
    SavFajta fajta = SavFajta::Reszlet; // in the body: Reszlet or CsoportLablec
};

// The lines a wrapping cell `szelesseg` mm wide prints its text in: broken at blanks (a word
// longer than the line inside the word) and at line breaks. The lines are measured once, at a
// fine resolution and with a small reserve of width, so that every output (screen, printer, PDF)
// prints the same lines and a row's height does not depend on the device.
QStringList SortoresSorok(const QString &szoveg, const QFont &betu, double szelesseg);
// The distance of two lines of the font, mm.
double SorMagassag(const QFont &betu);
// The height the wrapped text takes in a cell `szelesseg` mm wide, mm; at least one line.
double SortoresMagassag(const QString &szoveg, const QFont &betu, double szelesseg);

struct SzovegMeres;

// SortoresMagassag() of many texts in one font and one cell width, as for a column of a long
// list: a text whose letters' widths show that it fits on one line is not measured, and each
// other distinct text is measured once.
class SortoresMero
{
public:
    SortoresMero(const QFont &betu, double szelesseg);

    const QFont &betu() const { return m_betu; }
    double magassag(const QString &szoveg);

private:
    QFont m_betu;
    double m_szelesseg;
    double m_sor;               // one line's height, mm
    const SzovegMeres *m_meres; // the font's measure
    double m_szeles;            // the line's width, in the measuring dots
    QHash<QString, double> m_magassagok;
};

// The marks of the detail rows (body bands of kind Reszlet), counted on each page from its
// header: with a valid `satir` every second row of the page (the 2nd, 4th ...) is shaded, with
// `racs` a rule is drawn above every row; both from `bal` to `jobb` (mm, measured like the cells).
struct SorJeloles
{
    QColor satir;
    bool racs = false;
    double bal = 0;
    double jobb = 0;
    double vastagsag = 0.2; // the rule, mm
};

// One band whose cells fill the columns top to bottom; texts beyond the columns are dropped,
// missing texts give empty cells.
Sav OszlopSav(const QList<Oszlop> &oszlopok, const QStringList &szovegek, double magassag, const QFont &betu,
              unsigned keret = NincsKeret);

struct Oldalbeallitas
{
    QPageSize::PageSizeId papir = QPageSize::A4;
    QPageLayout::Orientation tajolas = QPageLayout::Portrait;
    QMarginsF margok{7, 8, 7, 8}; // left, top, right, bottom, mm

    // The paper's size in mm in its orientation.
    QSizeF meret() const;
};

// The document: the title opens the first page (above the page header); the page header and
// footer repeat on every page; the body (detail rows and group footers, in print order) flows
// from page to page; the summary follows the last body band.
struct Jelentes
{
    QString dokumentumNev; // the PDF's title; the print queue's name
    Oldalbeallitas oldal;
    // The cells' x measures from the printable area's left edge (the left margin) instead of the
    // paper's, so that the layout follows the margins.
    bool nyomtathatoTerulet = false;
    SorJeloles sorJeloles;
    Sav cim;
    Sav fejlec;
    QList<Sav> torzs;
    Sav osszesito;
    Sav lablec;
};

// Where a band landed on a page. `sorszam` is the band's index in `Jelentes::torzs`, -1 for the
// others. The cells are the band's own, shared with the document (y from the band's top, x from
// `bal`); only bands that print page numbers get cells of their own. A detail row's shading and
// rule (SorJeloles) are painted under and above its cells.
struct ElhelyezettSav
{
    SavFajta fajta = SavFajta::Reszlet;
    int sorszam = -1;
    double teteje = 0; // mm from the paper's top
    QList<Cella> cellak;
    double bal = 0;      // mm from the paper's left edge to the cells' x = 0
    double magassag = 0; // mm
    QColor satir;        // valid: the row is shaded
    bool vonal = false;  // a rule above the row
    double jelolesBal = 0, jelolesJobb = 0, vonalVastagsag = 0.2;
};

struct Oldal
{
    int szam = 0; // from 1
    QList<ElhelyezettSav> savok;
    // The cells with their place on the paper and their final text, in painting order (a row's
    // shading and rule as cells of their own).
    QList<Cella> cellak() const;
};

struct TordeltJelentes
{
    QString dokumentumNev;
    Oldalbeallitas oldal;
    QList<Oldal> oldalak;
};

// Flows the bands into pages. A body band that does not fit below the previous one starts a new
// page; one taller than an empty page gets a page of its own. The summary goes on a new page when
// it does not fit after the last body band. There is always at least one page.
TordeltJelentes Tordeles(const Jelentes &jelentes);

// Paints one page. The painter's origin is the paper's top-left corner and `egysegPerMm` device
// units make a millimetre (a device's logical dots per inch / 25.4).
void OldalFestes(QPainter &festo, const Oldal &oldal, double egysegPerMm);

// The page (index from 0) as a white image of `dpi` dots per inch; a null image when there is no
// such page.
QImage OldalKep(const TordeltJelentes &tordelt, int oldalIndex, double dpi);

// Writes every page into a PDF file (title: the document name; creator "KORVELLINE Tallerbox";
// fonts embedded). False when the file cannot be written.
bool PdfIras(const TordeltJelentes &tordelt, const QString &fajlnev);

} // namespace tb

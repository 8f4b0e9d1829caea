#include "jelentes.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <array>

namespace tb {

namespace {

// A band fits when its bottom is not below the limit; the tolerance keeps sums of decimal
// heights that land exactly on the limit from spilling over.
constexpr double Tures = 1e-6;

// The horizontal inner margin between a cell's edge and its text, mm.
constexpr double SzovegBelsoMargo = 0.5;

// The font a cell is painted with: its letters are never joined into a ligature glyph ("fi"
// drawn as one), so that the text read back from a PDF file is the words printed. The text
// engine leaves ligatures out when the letter spacing is not the default; the spacing added is
// the smallest step it knows, far below a printer's dot.
QFont LigaturaNelkul(const QFont &betu)
{
    if (betu.letterSpacingType() == QFont::AbsoluteSpacing && betu.letterSpacing() != 0)
        return betu;
    QFont f = betu;
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    return f;
}

// Wrapped text is measured on an image of this resolution (a fine printer's), with this share of
// the cell's width, so that coarser devices with rounded glyph widths still fit the lines.
constexpr double MeresDpi = 1200;
constexpr double MeresSzelesseg = 0.96;

const QImage &MeroKep()
{
    static const QImage *const kep = [] {
        auto *k = new QImage(1, 1, QImage::Format_RGB32);
        const int pontPerMeter = qRound(MeresDpi / 0.0254);
        k->setDotsPerMeterX(pontPerMeter);
        k->setDotsPerMeterY(pontPerMeter);
        return k;
    }();
    return *kep;
}

// The letters whose widths a font's measure keeps: the Latin letters of Hungarian and its
// neighbours, the digits and the usual signs.
constexpr char16_t ElsoBetu = 0x20;
constexpr char16_t UtolsoBetu = 0x17f;

} // namespace

// What a text's width is measured with in a font (as LigaturaNelkul paints it).
struct SzovegMeres
{
    explicit SzovegMeres(const QFont &betu) : metrika(LigaturaNelkul(betu), &MeroKep())
    {
        legszelesebb = metrika.maxWidth();
        // Kerning that widens a pair of letters stays far below this share of the line's height.
        tartalek = metrika.height() / 10;
        for (char16_t c = ElsoBetu; c <= UtolsoBetu; ++c)
            betuk[c - ElsoBetu] = metrika.horizontalAdvance(QChar(c));
    }

    // A width the text on one line does not exceed, in the measuring dots: the widest letter's
    // when that already fits, else the letters' widths each with the kerning reserve; -1 for a
    // text with letters beyond the table.
    double felsoKorlat(QStringView szoveg, double szeles) const
    {
        const double legfeljebb = double(szoveg.size()) * legszelesebb;
        if (legfeljebb <= szeles)
            return legfeljebb;
        double osszeg = double(szoveg.size()) * tartalek;
        for (const QChar c : szoveg) {
            if (c.unicode() < ElsoBetu || c.unicode() > UtolsoBetu)
                return -1;
            osszeg += betuk[c.unicode() - ElsoBetu];
        }
        return osszeg;
    }

    QFontMetricsF metrika;
    double legszelesebb = 0;
    double tartalek = 0;
    std::array<double, UtolsoBetu - ElsoBetu + 1> betuk{};
};

namespace {

// The measure of a font, made once per font for the run and never destroyed, like the fonts it
// holds. The reference stays valid: the measures are kept apart from the table that finds them.
const SzovegMeres &Meresek(const QFont &betu)
{
    static auto *const meresek = new QHash<QFont, const SzovegMeres *>;
    auto it = meresek->constFind(betu);
    if (it == meresek->cend())
        it = meresek->insert(betu, new SzovegMeres(betu));
    return **it;
}

bool Ures(const Sav &sav)
{
    return sav.magassag <= 0 && sav.cellak.isEmpty();
}

class Tordelo
{
public:
    explicit Tordelo(const Jelentes &jelentes)
        : m_jelentes(jelentes),
          m_also(jelentes.oldal.meret().height() - jelentes.oldal.margok.bottom() - jelentes.lablec.magassag)
    {
        m_eredmeny.dokumentumNev = jelentes.dokumentumNev;
        m_eredmeny.oldal = jelentes.oldal;
    }

    TordeltJelentes Futtatas()
    {
        UjOldal();
        for (int i = 0; i < m_jelentes.torzs.size(); ++i)
            Torzsbe(m_jelentes.torzs.at(i), m_jelentes.torzs.at(i).fajta, i);
        if (!Ures(m_jelentes.osszesito))
            Torzsbe(m_jelentes.osszesito, SavFajta::Osszesito, -1);
        OldalZaras();
        SzamokBeirasa();
        return std::move(m_eredmeny);
    }

private:
    void UjOldal()
    {
        Oldal oldal;
        oldal.szam = int(m_eredmeny.oldalak.size()) + 1;
        m_eredmeny.oldalak.append(oldal);
        m_y = m_jelentes.oldal.margok.top();
        m_torzsSavok = 0;
        m_oldalSorok = 0;
        if (oldal.szam == 1)
            Elhelyez(m_jelentes.cim, SavFajta::Cim, -1);
        Elhelyez(m_jelentes.fejlec, SavFajta::OldalFejlec, -1);
        // A page is fresh when moving a band from it to the next page gains no room.
        m_friss = oldal.szam > 1 || Ures(m_jelentes.cim);
    }

    void OldalZaras()
    {
        m_y = m_also;
        Elhelyez(m_jelentes.lablec, SavFajta::OldalLablec, -1);
    }

    void Torzsbe(const Sav &sav, SavFajta fajta, int sorszam)
    {
        const bool elfer = m_y + sav.magassag <= m_also + Tures;
        if (!elfer && (m_torzsSavok > 0 || !m_friss)) {
            OldalZaras();
            UjOldal();
        }
        Elhelyez(sav, fajta, sorszam);
        ++m_torzsSavok;
        const SorJeloles &j = m_jelentes.sorJeloles;
        if (fajta == SavFajta::Reszlet && !Ures(sav)) {
            ++m_oldalSorok;
            ElhelyezettSav &hely = m_eredmeny.oldalak.last().savok.last();
            if (j.satir.isValid() && m_oldalSorok % 2 == 0)
                hely.satir = j.satir;
            hely.vonal = j.racs;
            hely.jelolesBal = j.bal;
            hely.jelolesJobb = j.jobb;
            hely.vonalVastagsag = j.vastagsag;
        }
    }

    void Elhelyez(const Sav &sav, SavFajta fajta, int sorszam)
    {
        if (Ures(sav))
            return;
        ElhelyezettSav hely;
        hely.fajta = fajta;
        hely.sorszam = sorszam;
        hely.teteje = m_y;
        hely.cellak = sav.cellak;
        hely.bal = m_jelentes.nyomtathatoTerulet ? m_jelentes.oldal.margok.left() : 0;
        hely.magassag = sav.magassag;
        m_eredmeny.oldalak.last().savok.append(std::move(hely));
        m_y += sav.magassag;
    }

    void SzamokBeirasa()
    {
        const QString osszes = QString::number(m_eredmeny.oldalak.size());
        for (Oldal &oldal : m_eredmeny.oldalak) {
            const QString szam = QString::number(oldal.szam);
            for (ElhelyezettSav &sav : oldal.savok) {
                if (!Szamos(sav.cellak))
                    continue;
                for (Cella &cella : sav.cellak)
                    cella.szoveg.replace(OldalSzamJel, szam).replace(OldalOsszesJel, osszes);
            }
        }
    }

    // Whether a band prints page numbers; bands repeated on pages share their cells, so each is
    // looked at once.
    bool Szamos(const QList<Cella> &cellak)
    {
        auto it = m_szamos.constFind(cellak.constData());
        if (it == m_szamos.cend()) {
            // Both page texts begin with a brace, which most texts do not have.
            const bool szamos = std::any_of(cellak.cbegin(), cellak.cend(), [](const Cella &c) {
                return c.szoveg.contains(u'{') &&
                       (c.szoveg.contains(OldalSzamJel) || c.szoveg.contains(OldalOsszesJel));
            });
            it = m_szamos.insert(cellak.constData(), szamos);
        }
        return *it;
    }

    const Jelentes &m_jelentes;
    QHash<const Cella *, bool> m_szamos;
    const double m_also; // the lowest bottom of a body band: the page footer's top
    TordeltJelentes m_eredmeny;
    double m_y = 0;
    int m_torzsSavok = 0;
    int m_oldalSorok = 0; // detail rows on the page so far
    bool m_friss = true;
};

// Paints a wrapping cell's lines one under the other, the block aligned in the cell as the cell
// says; the lines and their distance are the measured ones, whatever the device.
void TordeltSzovegFestes(QPainter &festo, const Cella &cella, const QRectF &hely, double egysegPerMm)
{
    const QStringList sorok = SortoresSorok(cella.szoveg, cella.betu, hely.width() / egysegPerMm);
    const double sor = SorMagassag(cella.betu) * egysegPerMm;
    const double blokk = sor * double(sorok.size());
    double y = hely.top();
    if (cella.igazitas & Qt::AlignBottom)
        y = hely.bottom() - blokk;
    else if (cella.igazitas & Qt::AlignVCenter)
        y = hely.top() + (hely.height() - blokk) / 2;
    const int vizszintes = int(cella.igazitas & Qt::AlignHorizontal_Mask) | int(Qt::AlignVCenter);
    for (const QString &s : sorok) {
        festo.drawText(QRectF(hely.left(), y, hely.width(), sor), vizszintes, s);
        y += sor;
    }
}

} // namespace

QFont AlapBetu()
{
    // Made once and never destroyed: a font must not outlive the application's font data in a
    // destructor run at exit.
    static const QFont *const betu = new QFont(QStringLiteral("DejaVu Sans"), 9);
    return *betu;
}

QSizeF Oldalbeallitas::meret() const
{
    const QSizeF allo = QPageSize(papir).size(QPageSize::Millimeter);
    return tajolas == QPageLayout::Landscape ? allo.transposed() : allo;
}

Sav OszlopSav(const QList<Oszlop> &oszlopok, const QStringList &szovegek, double magassag, const QFont &betu,
              unsigned keret)
{
    Sav sav;
    sav.magassag = magassag;
    for (qsizetype i = 0; i < oszlopok.size(); ++i) {
        const Oszlop &oszlop = oszlopok.at(i);
        Cella cella;
        cella.szoveg = szovegek.value(i);
        cella.hely = QRectF(oszlop.bal, 0, oszlop.szelesseg, magassag);
        cella.betu = betu;
        cella.igazitas = oszlop.igazitas;
        cella.keret = keret;
        sav.cellak.append(cella);
    }
    return sav;
}

TordeltJelentes Tordeles(const Jelentes &jelentes)
{
    return Tordelo(jelentes).Futtatas();
}

QList<Cella> Oldal::cellak() const
{
    QList<Cella> eredmeny;
    for (const ElhelyezettSav &sav : savok) {
        const QRectF jeloles(sav.bal + sav.jelolesBal, sav.teteje, sav.jelolesJobb - sav.jelolesBal,
                             sav.magassag);
        if (sav.satir.isValid()) {
            Cella c;
            c.hely = jeloles;
            c.hatter = sav.satir;
            eredmeny.append(c);
        }
        for (Cella cella : sav.cellak) {
            cella.hely.translate(sav.bal, sav.teteje);
            eredmeny.append(cella);
        }
        if (sav.vonal) {
            Cella c;
            c.hely = jeloles;
            c.keret = FelsoKeret;
            c.keretVastagsag = sav.vonalVastagsag;
            eredmeny.append(c);
        }
    }
    return eredmeny;
}

namespace {

// The cell's picture scaled to the cell with its proportions kept.
void KepFestes(QPainter &festo, const Cella &cella, const QRectF &hely)
{
    const QSizeF meret = QSizeF(cella.kep.size()).scaled(hely.size(), Qt::KeepAspectRatio);
    QRectF cel(hely.topLeft(), meret);
    if (cella.kepKozepre)
        cel.moveCenter(hely.center());
    festo.save();
    festo.setRenderHint(QPainter::SmoothPixmapTransform);
    festo.drawImage(cel, cella.kep);
    festo.restore();
}

// The width a wrapped text is measured in for a cell line `szelesseg` mm wide, in the measuring
// image's dots.
double MertSzelesseg(double szelesseg)
{
    return szelesseg * MeresSzelesseg * MeresDpi / 25.4;
}

// Whether the text fits on one line of `szeles` dots without being laid out: by a bound of its
// width, or else measured; false for a text of several lines.
bool EgySorban(const QString &szoveg, const SzovegMeres &meres, double szeles)
{
    if (szoveg.contains(u'\n'))
        return false;
    const double korlat = meres.felsoKorlat(szoveg, szeles);
    return (korlat >= 0 && korlat <= szeles) || meres.metrika.horizontalAdvance(szoveg) <= szeles;
}

} // namespace

QStringList SortoresSorok(const QString &szoveg, const QFont &betu, double szelesseg)
{
    QStringList sorok;
    const double szeles = MertSzelesseg(szelesseg);
    // Most texts fit on one line, which is known without laying them out.
    if (EgySorban(szoveg, Meresek(betu), szeles))
        return {szoveg.trimmed()};
    const QFont f = LigaturaNelkul(betu);
    for (const QString &bekezdes : szoveg.split(u'\n')) {
        if (bekezdes.trimmed().isEmpty()) {
            sorok.append(QString());
            continue;
        }
        QTextLayout layout(bekezdes, f, &MeroKep());
        QTextOption opcio;
        opcio.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opcio);
        layout.beginLayout();
        for (QTextLine sor = layout.createLine(); sor.isValid(); sor = layout.createLine()) {
            sor.setLineWidth(szeles);
            sorok.append(bekezdes.mid(sor.textStart(), sor.textLength()).trimmed());
        }
        layout.endLayout();
    }
    return sorok;
}

double SorMagassag(const QFont &betu)
{
    return Meresek(betu).metrika.lineSpacing() * 25.4 / MeresDpi;
}

double SortoresMagassag(const QString &szoveg, const QFont &betu, double szelesseg)
{
    const qsizetype sorok =
        std::max<qsizetype>(1, SortoresSorok(szoveg, betu, szelesseg - 2 * SzovegBelsoMargo).size());
    return double(sorok) * SorMagassag(betu);
}

SortoresMero::SortoresMero(const QFont &betu, double szelesseg)
    : m_betu(betu), m_szelesseg(szelesseg), m_sor(SorMagassag(betu)), m_meres(&Meresek(betu)),
      m_szeles(MertSzelesseg(szelesseg - 2 * SzovegBelsoMargo))
{
}

double SortoresMero::magassag(const QString &szoveg)
{
    if (!szoveg.contains(u'\n')) {
        const double korlat = m_meres->felsoKorlat(szoveg, m_szeles);
        if (korlat >= 0 && korlat <= m_szeles)
            return m_sor;
    }
    auto it = m_magassagok.constFind(szoveg);
    if (it == m_magassagok.cend())
        it = m_magassagok.insert(szoveg, SortoresMagassag(szoveg, m_betu, m_szelesseg));
    return *it;
}

void OldalFestes(QPainter &festo, const Oldal &oldal, double egysegPerMm)
{
    festo.save();
    // Cells that follow each other mostly share their font: it is changed once for them.
    QFont utolsoBetu;
    QFont festoBetu;
    bool vanBetu = false;
    const auto keppontban = [egysegPerMm](const QRectF &mm) {
        return QRectF(mm.x() * egysegPerMm, mm.y() * egysegPerMm, mm.width() * egysegPerMm,
                      mm.height() * egysegPerMm);
    };
    for (const ElhelyezettSav &sav : oldal.savok) {
        const QRectF jeloles = keppontban(
            QRectF(sav.bal + sav.jelolesBal, sav.teteje, sav.jelolesJobb - sav.jelolesBal, sav.magassag));
        if (sav.satir.isValid())
            festo.fillRect(jeloles, sav.satir);
        for (const Cella &cella : sav.cellak) {
            const QRectF hely = keppontban(cella.hely.translated(sav.bal, sav.teteje));
            if (cella.hatter.isValid())
                festo.fillRect(hely, cella.hatter);
            if (!cella.kep.isNull())
                KepFestes(festo, cella, hely);
            if (!cella.szoveg.isEmpty()) {
                if (!vanBetu || !(cella.betu == utolsoBetu)) {
                    utolsoBetu = cella.betu;
                    festoBetu = LigaturaNelkul(cella.betu);
                    vanBetu = true;
                }
                festo.setFont(festoBetu);
                festo.setPen(cella.szin);
                const double belso = SzovegBelsoMargo * egysegPerMm;
                const QRectF szovegHely = hely.adjusted(belso, 0, -belso, 0);
                if (cella.sortores)
                    TordeltSzovegFestes(festo, cella, szovegHely, egysegPerMm);
                else
                    festo.drawText(szovegHely, int(cella.igazitas), cella.szoveg);
            }
            if (cella.keret != NincsKeret) {
                festo.setPen(
                    QPen(cella.keretSzin, cella.keretVastagsag * egysegPerMm, Qt::SolidLine, Qt::SquareCap));
                if (cella.keret & BalKeret)
                    festo.drawLine(hely.topLeft(), hely.bottomLeft());
                if (cella.keret & FelsoKeret)
                    festo.drawLine(hely.topLeft(), hely.topRight());
                if (cella.keret & JobbKeret)
                    festo.drawLine(hely.topRight(), hely.bottomRight());
                if (cella.keret & AlsoKeret)
                    festo.drawLine(hely.bottomLeft(), hely.bottomRight());
            }
        }
        if (sav.vonal) {
            festo.setPen(QPen(Qt::black, sav.vonalVastagsag * egysegPerMm, Qt::SolidLine, Qt::SquareCap));
            festo.drawLine(jeloles.topLeft(), jeloles.topRight());
        }
    }
    festo.restore();
}

QImage OldalKep(const TordeltJelentes &tordelt, int oldalIndex, double dpi)
{
    if (oldalIndex < 0 || oldalIndex >= tordelt.oldalak.size() || dpi <= 0)
        return {};
    const double egysegPerMm = dpi / 25.4;
    const QSizeF meret = tordelt.oldal.meret() * egysegPerMm;
    QImage kep(qRound(meret.width()), qRound(meret.height()), QImage::Format_RGB32);
    const int pontPerMeter = qRound(dpi / 0.0254);
    kep.setDotsPerMeterX(pontPerMeter);
    kep.setDotsPerMeterY(pontPerMeter);
    kep.fill(Qt::white);
    QPainter festo(&kep);
    festo.setRenderHint(QPainter::Antialiasing);
    festo.setRenderHint(QPainter::TextAntialiasing);
    OldalFestes(festo, tordelt.oldalak.at(oldalIndex), egysegPerMm);
    return kep;
}

bool PdfIras(const TordeltJelentes &tordelt, const QString &fajlnev)
{
    QPdfWriter iro(fajlnev);
    iro.setTitle(tordelt.dokumentumNev);
    iro.setCreator(QStringLiteral("KORVELLINE Tallerbox"));
    // The pages carry their own margins: the PDF page is the whole paper.
    if (!iro.setPageLayout(QPageLayout(QPageSize(tordelt.oldal.papir), tordelt.oldal.tajolas, QMarginsF(),
                                       QPageLayout::Millimeter)))
        return false;
    QPainter festo;
    if (!festo.begin(&iro))
        return false;
    const double egysegPerMm = iro.resolution() / 25.4;
    for (qsizetype i = 0; i < tordelt.oldalak.size(); ++i) {
        if (i > 0 && !iro.newPage())
            return false;
        OldalFestes(festo, tordelt.oldalak.at(i), egysegPerMm);
    }
    return festo.end();
}

} // namespace tb

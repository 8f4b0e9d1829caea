/*
 * Lays out the cash voucher as one band of cells and wraps a run of vouchers into a printable
 * document. The settings are read once into PenztarbizonylatBeallitas, and the voucher data comes
 * either from the database by id or from a journal list's rows. PenztarbizonylatNyomtatvany
 * captures both; for each page setup it calls PenztarbizonylatSav once per voucher and repeats
 * that band for every copy. SavEpito is the shared drawing tool: it offsets every x by the side
 * margin, colours labels and lines in the voucher's type colour, and reuses one font per size and
 * weight.
 */
#include "penztarbizonylat.h"

#include "appcontext.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "naplolista.h"
#include "penztarkonyv.h"
#include "registry.h"
#include "segedfuggvenyek.h"
#include "szovegek.h"

#include <QFontDatabase>
#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// Line weights: the frame 1.5 pt, the dividing lines 0.75 pt, the cut line thin.
constexpr double Pont = 25.4 / 72;
// In mm, 1.5 × 25.4 / 72 ≈ 0.53 mm for the frame and about 0.26 mm for the dividing lines; the cut
// line is given directly in mm.
constexpr double KeretVonal = 1.5 * Pont;
constexpr double VekonyVonal = 0.75 * Pont;
constexpr double VagasVonal = 0.1;

// The frame and the columns of the body, mm from the band's left edge.
constexpr double KeretTeteje = 18.8;
constexpr double KeretAlja = 88.4;
// The frame's right edge; the frame, every full-width divider and the LERONTVA overlay are
// measured against it.
constexpr double KeretJobb = 196.1;

// Builds one band's cells; x measures from the printable area's left edge.
class SavEpito
{
public:
    // The family and the colour are fixed for the builder's lifetime; the colour goes to labels
    // and to every line.
    SavEpito(QString csalad, QColor szin) : m_csalad(std::move(csalad)), m_szin(std::move(szin)) {}

    // Adds a text cell and returns a reference into the band's cell list. Callers here change that
    // cell at once, before the next append, because appending can move the list's elements. With
    // `cimke` false the text is black instead of the voucher colour.
    Cella &szoveg(double x, double y, double szelesseg, double magassag, const QString &felirat, double pont,
                  bool felkover = false, Qt::Alignment igazitas = Qt::AlignLeft | Qt::AlignTop,
                  bool cimke = true)
    {
        Cella c;
        c.szoveg = felirat;
        c.hely = QRectF(BizonylatOldalMargo + x, y, szelesseg, magassag);
        c.betu = betu(pont, felkover);
        c.igazitas = igazitas;
        c.szin = cimke ? m_szin : QColor(Qt::black);
        m_sav.cellak.append(c);
        return m_sav.cellak.last();
    }
    // A data field: black whatever the voucher's colour.
    Cella &adat(double x, double y, double szelesseg, double magassag, const QString &ertek, double pont,
                Qt::Alignment igazitas = Qt::AlignLeft | Qt::AlignTop)
    {
        return szoveg(x, y, szelesseg, magassag, ertek, pont, true, igazitas, false);
    }
    // Lines are empty cells with one border side. A zero-height rectangle showing its top border
    // is a horizontal line from x1 to x2; a zero-width one showing its left border is a vertical
    // line.
    void vizszintes(double x1, double x2, double y, double vastagsag = VekonyVonal)
    {
        vonal(QRectF(x1, y, x2 - x1, 0), FelsoKeret, vastagsag);
    }
    void fuggoleges(double x, double y1, double y2, double vastagsag = VekonyVonal)
    {
        vonal(QRectF(x, y1, 0, y2 - y1), BalKeret, vastagsag);
    }
    void teglalap(const QRectF &hely, double vastagsag) { vonal(hely, TeljesKeret, vastagsag); }

    // Moves the collected cells out, so each builder makes exactly one band. `magassag` sets the
    // band height regardless of where the lowest cell ends.
    Sav kesz(double magassag)
    {
        m_sav.magassag = magassag;
        return std::move(m_sav);
    }

private:
    // The band's fonts, one object per size and weight, shared by the cells that use it.
    QFont betu(double pont, bool felkover)
    {
        // The key keeps the size to a tenth of a point and puts the weight in the lowest bit: 8 pt
        // bold gives 80 × 2 + 1 = 161 and 10 pt regular gives 200, so no two size-and-weight pairs
        // share an entry.
        const int kulcs = qRound(pont * 10) * 2 + (felkover ? 1 : 0);
        auto it = m_betuk.find(kulcs);
        if (it == m_betuk.end()) {
            QFont f(m_csalad);
            f.setPointSizeF(pont);
            f.setBold(felkover);
            it = m_betuk.insert(kulcs, f);
        }
        return *it;
    }

    void vonal(const QRectF &hely, unsigned oldalak, double vastagsag)
    {
        Cella c;
        // Shifted by the same side margin as the text cells, so a line and a text given the same x
        // line up.
        c.hely = hely.translated(BizonylatOldalMargo, 0);
        c.keret = oldalak;
        c.keretVastagsag = vastagsag;
        c.keretSzin = m_szin;
        m_sav.cellak.append(c);
    }

    QString m_csalad;
    QColor m_szin;
    QHash<int, QFont> m_betuk;
    Sav m_sav;
};

// The attachment count as a bare number, zero included.
QString MellekletSzoveg(int db)
{
    return QString::number(db);
}

} // namespace

PenztarbizonylatBeallitas PenztarbizonylatBeallitasBetoltes(AppContext &context)
{
    const Beallitasok beall = context.beallitasok();
    PenztarbizonylatBeallitas b;
    // Any paper value other than "A4" selects A5 landscape.
    b.a4 = beall.read(beallitas::PapirTipus) == u"A4"_s;
    b.egyLapon = beall.get(beallitas::BizonylatokEgyLapon) == 1;
    const auto peldany = [](int p, int alap) {
        // Copy counts outside 1–9 fall back to the defaults: 0 or 12 income copies become 3, and
        // the same values for expense copies become 2.
        return p >= 1 && p <= 9 ? p : alap;
    };
    b.bevetelPeldany = peldany(beall.get(beallitas::BevetelPeldanyszam), 3);
    b.kiadasPeldany = peldany(beall.get(beallitas::KiadasPeldanyszam), 2);
    b.keszito = beall.get(beallitas::KeszitoNyomtatasa);
    b.cegSor = context.adatModul().CegNev(context.allapot.AktualisCegID());
    const QString adoszam = beall.read(beallitas::CegAdoszam).trimmed();
    // The tax number is appended only when it is not blank after trimming.
    if (!adoszam.isEmpty())
        b.cegSor += u" (Adószám: "_s + adoszam + u')';
    b.labSor = ProgramAzonositoSor(context.allapot.ProgramVerzio());
    return b;
}

bool BevetelBizonylat(const Bizonylat &b)
{
    // A voucher counts as income whenever its income amount is non-zero; one with zero income is
    // treated as an expense voucher, whatever its expense amount.
    return !b.bevetel.isZero();
}

QString BizonylatOsszegSzoveggel(Money osszeg)
{
    return u'*' + OsszegSzoveggelForint(osszeg) + u'*';
}

QString BizonylatOsszeg(Money osszeg)
{
    return OsszegFormazas(osszeg, 0) + u" Ft"_s;
}

QString BizonylatDokumentumNev(QChar tipus, const QString &sorszam)
{
    // Only 'B' names an income voucher; every other type letter gives the expense name.
    const QString nev = tipus == u'B' ? u"Bevételi pénztárbizonylat"_s : u"Kiadási pénztárbizonylat"_s;
    return sorszam.isEmpty() ? nev : nev + u" ("_s + sorszam + u')';
}

Sav PenztarbizonylatSav(const PenztarbizonylatAdat &adat, const PenztarbizonylatBeallitas &beallitas,
                        double magassag)
{
    const Bizonylat &b = adat.bizonylat;
    const bool bevetel = BevetelBizonylat(b);
    const Money osszeg = bevetel ? b.bevetel : b.kiadas;
    // With no family in the settings, the installed Palatino family is looked up in the font
    // database on each call.
    const QString csalad =
        beallitas.betuCsalad.isEmpty() ? PalatinoCsalad(QFontDatabase::families()) : beallitas.betuCsalad;
    SavEpito s(csalad, bevetel ? beallitas.bevetelSzin : beallitas.kiadasSzin);
    const Qt::Alignment kozep = Qt::AlignHCenter | Qt::AlignVCenter;
    const Qt::Alignment jobbra = Qt::AlignRight | Qt::AlignTop;
    const Qt::Alignment sorJobbra = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment sorBalra = Qt::AlignLeft | Qt::AlignVCenter;

    // Heading: company, title, stamp box, number.
    s.szoveg(0, 6.9, 183, 5.2, beallitas.cegSor, 10);
    s.szoveg(0, 11.4, 100, 7.2, bevetel ? u"BEVÉTELI PÉNZTÁRBIZONYLAT"_s : u"KIADÁSI PÉNZTÁRBIZONYLAT"_s, 14,
             true);
    s.teglalap(QRectF(103.2, 13.8, 45.2, 4), VekonyVonal);
    s.szoveg(103.2, 13.8, 45.2, 4, u"bélyegző helye"_s, 8, false, kozep);
    s.szoveg(184.7, 9.3, 14, 3.5, u"Sorszám:"_s, 8);
    s.szoveg(150, 12.4, 46.1, 6.2, adat.sorszam, 12, true, jobbra);

    // The body's frame and dividing lines.
    s.teglalap(QRectF(0, KeretTeteje, KeretJobb, KeretAlja - KeretTeteje), KeretVonal);
    // The dividers below the partner row and the amount row, the top and bottom of the table
    // header, and the lines below the first, second and third item rows.
    for (const double y : {29.6, 40.7, 42.6, 47.4, 55.6, 63.8, 72.0})
        s.vizszintes(0, KeretJobb, y);
    // The table's column lines run from the header down to the frame bottom. The line at 80.2
    // stops at 72.0, the table's last divider, and the one at 96.3 exists only in the sign-off
    // area below it.
    for (const double x : {31.2, 65.1, 171.5})
        s.fuggoleges(x, 42.9, KeretAlja);
    s.fuggoleges(80.2, 42.9, 72.0);
    s.fuggoleges(96.3, 72.0, KeretAlja);
    // Splits the left sign-off boxes into an upper row (labels at 72.8) and a lower row (labels at
    // 81.0).
    s.vizszintes(0, 96.3, 80.2);

    // Partner and date.
    s.szoveg(2.4, 20.6, 120, 4.2, bevetel ? u"Összeg befizetőjének neve:"_s : u"Összeg átvevőjének neve:"_s,
             8);
    s.szoveg(172.5, 20.6, 23, 4.2, u"Kelt:"_s, 8);
    s.adat(2.4, 24.9, 168.5, 5.2, b.ugyfelnev, 10);
    s.adat(172.5, 24.9, 23.6, 5.2, b.datum.toString(u"yyyy.MM.dd."_s), 10);

    // Amount and amount in words.
    s.szoveg(2.1, 31.75, 29, 4.2, bevetel ? u"Befizetett összeg:"_s : u"Átvett összeg:"_s, 8);
    s.szoveg(32.3, 31.75, 60, 4.2, u"Összeg szöveggel:"_s, 8);
    s.adat(2.4, 36.0, 28.3, 5.2, BizonylatOsszeg(osszeg), 10, jobbra);
    s.adat(32.3, 36.0, 162.2, 5.2, BizonylatOsszegSzoveggel(osszeg), 10);

    // The item table.
    struct TablaOszlop
    {
        double bal, szelesseg;
        const char16_t *fejlec;
    };
    const TablaOszlop jogcim{1.3, 29.4, u"Kp. forg. jogcím"}, bizonylatszam{32.3, 31.8, u"Bizonylatszám"},
        kontir{65.6, 14.3, u"Kontírsz."}, szoveg{81.2, 89.7, u"Szöveg"}, osszegOszlop{172.5, 22.2, u"Összeg"};
    for (const TablaOszlop &o : {jogcim, bizonylatszam, kontir, szoveg, osszegOszlop})
        s.szoveg(o.bal, 42.7, o.szelesseg, 4.6, QString::fromUtf16(o.fejlec), 8, false, kozep);
    // Each row top sits 0.2 mm under the dividers at 47.4, 55.6 and 63.8, and each 7.7 mm row ends
    // before the next divider, 8.2 mm further down.
    const double sorTeteje[3] = {47.6, 55.8, 64.0};
    // Exactly three item rows are printed, read by index, so the voucher must carry at least three
    // items.
    for (int n = 0; n < 3; ++n) {
        const BizonylatTetel &t = b.tetelek.at(std::size_t(n));
        const double y = sorTeteje[n];
        s.adat(jogcim.bal, y, jogcim.szelesseg, 7.7, t.jogcim, 8, sorBalra);
        s.adat(bizonylatszam.bal, y, bizonylatszam.szelesseg, 7.7, t.bizonylatszam, 8, sorBalra);
        // Only the text column is marked for line breaking; the other item cells are single-line.
        s.adat(szoveg.bal, y, szoveg.szelesseg, 7.7, t.szoveg, 8, sorBalra).sortores = true;
        // An empty item leaves its amount cell out entirely.
        if (!t.ures())
            s.adat(osszegOszlop.bal, y, osszegOszlop.szelesseg, 7.7, BizonylatOsszeg(t.osszeg), 8, sorJobbra);
    }

    // Sign-off area.
    s.szoveg(1.1, 72.8, 29, 4.2, u"Melléklet (db):"_s, 8);
    s.adat(20.6, 74.1, 8.8, 5.2, MellekletSzoveg(b.melleklet), 10, jobbra);
    s.szoveg(1.1, 81.0, 29, 4.2, u"Utalványozó:"_s, 8);
    s.szoveg(32.0, 72.8, 32, 4.2, u"Kiállító:"_s, 8);
    // The issuer's name exists only when it was loaded. PenztarbizonylatBetoltes and
    // PenztarbizonylatokListabol load it only when asked and when the username is not blank.
    if (!adat.keszitoNev.isEmpty())
        s.szoveg(32.0, 76.2, 33, 4.2, adat.keszitoNev, 8, true, Qt::AlignLeft | Qt::AlignTop, false);
    s.szoveg(32.0, 81.0, 32, 4.2, u"Könyvelő:"_s, 8);
    s.szoveg(65.9, 72.8, 30, 4.2, u"Ellenőr:"_s, 8);
    s.szoveg(65.9, 81.0, 30, 4.2, u"Pénztáros:"_s, 8);
    s.vizszintes(97.6, 170.4, 82.3);
    s.szoveg(96.3, 82.7, 75.2, 3.6,
             bevetel ? u"Befizető aláírása, személyi azonosító száma"_s
                     : u"Átvevő aláírása, személyi azonosító száma"_s,
             8, false, Qt::AlignHCenter | Qt::AlignTop);

    // Rounding and total.
    if (const qint64 kerekites = b.kerekites().wholePart(); kerekites != 0) {
        s.szoveg(172.5, 72.8, 22.2, 4.2, u"Kerekítés:"_s, 8);
        s.szoveg(172.5, 72.8, 22.2, 4.2, QString::number(kerekites) + u" Ft"_s, 8, true, jobbra, false);
    }
    s.szoveg(172.5, 76.7, 22.2, 4.2, u"Összesen:"_s, 8, true);
    s.adat(172.5, 81.8, 22.2, 4.2, BizonylatOsszeg(osszeg), 8, jobbra);

    // The foot line sits just under the frame bottom at 88.4, italic and right-aligned.
    s.szoveg(0, 88.9, 196.3, 4.2, beallitas.labSor, 8, false, jobbra).betu.setItalic(true);

    // A spoiled voucher gets a grey 72 pt LERONTVA in a rectangle as high as the frame, starting
    // at the amount row and spanning the frame's width.
    if (b.rontott) {
        Cella &rontott =
            s.szoveg(0, 31.75, KeretJobb, KeretAlja - KeretTeteje, u"LERONTVA"_s, 72, true, kozep, false);
        rontott.szin = QColor(192, 192, 192);
    }
    // On A4, an empty cell with a thin black top border draws the cut line at 98.4 mm, just inside
    // the 99 mm band.
    if (beallitas.a4) {
        Cella &vagas = s.szoveg(0, 98.4, 196, 0, QString(), 8);
        vagas.keret = FelsoKeret;
        vagas.keretVastagsag = VagasVonal;
        vagas.keretSzin = Qt::black;
    }
    return s.kesz(magassag);
}

Oldalbeallitas PenztarbizonylatOldal(const PenztarbizonylatBeallitas &beallitas)
{
    Oldalbeallitas o;
    if (beallitas.a4) {
        o.papir = QPageSize::A4;
        o.tajolas = QPageLayout::Portrait;
        // A4 portrait has no top or bottom margin, so three 99 mm bands exactly fill the 297 mm
        // sheet.
        o.margok = QMarginsF(BizonylatOldalMargo, 0, BizonylatOldalMargo, 0);
    } else {
        o.papir = QPageSize::A5;
        o.tajolas = QPageLayout::Landscape;
        // (148 - 99) / 2 = 24.5, a half to the even neighbour: the voucher sits in the middle.
        o.margok = QMarginsF(BizonylatOldalMargo, 24, BizonylatOldalMargo, 0);
    }
    return o;
}

Nyomtatvany PenztarbizonylatNyomtatvany(AppContext &context, QList<PenztarbizonylatAdat> bizonylatok,
                                        const PenztarbizonylatBeallitas &beallitas,
                                        const QString &dokumentumNev)
{
    Nyomtatvany ny;
    ny.dokumentumNev = dokumentumNev;
    ny.oldal = PenztarbizonylatOldal(beallitas);
    // Resolves the font from the company's voucher setting and may warn through the context when
    // that font is missing.
    NyomtatasiBetutipusBeallitas(context, ny, true, true);
    // The printer prints one copy, because the copies are already separate bands; a higher count
    // would multiply them again.
    ny.nyomtato.peldany = 1;
    ny.nyomtato.nyomtato = context.beallitasok().read(beallitas::Nyomtato);
    ny.nyomtato.talca = context.beallitasok().read(beallitas::Talca);
    ny.nyomtato.duplex = false;
    ny.nyomtato.levalogatas = true;
    // The family is resolved once here, so the stored builder does not query the font database on
    // every re-pagination.
    PenztarbizonylatBeallitas b = beallitas;
    if (b.betuCsalad.isEmpty())
        b.betuCsalad = PalatinoCsalad(QFontDatabase::families());
    // The vouchers and the resolved settings are moved into the builder, which is called again for
    // each page setup.
    ny.osszeallitas = [bizonylatok = std::move(bizonylatok),
                       beallitas = std::move(b)](const Oldalbeallitas &oldal) {
        Jelentes j;
        // With A4 and one voucher to a sheet, each band is as tall as the page, so every copy gets
        // its own sheet; otherwise 99 mm bands stack three to an A4 sheet.
        const double magassag =
            beallitas.a4 && beallitas.egyLapon ? oldal.meret().height() : BizonylatSavMagassag;
        for (const PenztarbizonylatAdat &adat : bizonylatok) {
            const Sav sav = PenztarbizonylatSav(adat, beallitas, magassag);
            const int peldany =
                BevetelBizonylat(adat.bizonylat) ? beallitas.bevetelPeldany : beallitas.kiadasPeldany;
            // The copies of a voucher follow one another. Two income vouchers with 3 copies and
            // one expense voucher with 2 give 3 + 3 + 2 = 8 bands, in list order.
            for (int p = 0; p < peldany; ++p)
                j.torzs.append(sav);
        }
        return j;
    };
    return ny;
}

std::optional<PenztarbizonylatAdat> PenztarbizonylatBetoltes(AppContext &context, qint64 id, bool keszito)
{
    TDataModule1 &dm = context.adatModul();
    // Returns nullopt when the id finds no voucher; nothing else is read in that case.
    std::optional<Bizonylat> b = BizonylatBetoltes(dm.MainConnection(), id);
    if (!b)
        return std::nullopt;
    PenztarbizonylatAdat adat;
    adat.bizonylat = std::move(*b);
    const Penztarkonyv konyv(dm.engine(), dm.MainConnection());
    const Bizonylat &bb = adat.bizonylat;
    // The printed number is formatted only for a positive serial with a valid date; otherwise it
    // stays empty and the number cell prints blank.
    if (bb.sorszam > 0 && bb.datum.isValid())
        adat.sorszam = konyv.BizonylatSorszamSzoveg(bb.tipus, bb.sorszam, bb.datum);
    if (keszito && !bb.felhasznalonev.trimmed().isEmpty())
        adat.keszitoNev = dm.TeljesNev(bb.felhasznalonev);
    return adat;
}

QList<PenztarbizonylatAdat> PenztarbizonylatokListabol(AppContext &context, const NaploLista &lista,
                                                       const std::vector<std::int32_t> &sorrend, bool keszito)
{
    // Caches full names by username, so each distinct user is looked up once per call, however
    // many vouchers they recorded.
    QHash<QString, QString> nevek;
    QList<PenztarbizonylatAdat> eredmeny;
    eredmeny.reserve(qsizetype(sorrend.size()));
    // The rows follow `sorrend`'s order; a row index listed twice yields its voucher twice.
    for (const std::int32_t i : sorrend) {
        PenztarbizonylatAdat adat;
        adat.bizonylat = lista.bizonylat(i);
        const Bizonylat &b = adat.bizonylat;
        adat.sorszam = lista.calcSorszam(i);
        if (keszito && !b.felhasznalonev.trimmed().isEmpty()) {
            auto it = nevek.find(b.felhasznalonev);
            if (it == nevek.end())
                it = nevek.insert(b.felhasznalonev, context.adatModul().TeljesNev(b.felhasznalonev));
            adat.keszitoNev = *it;
        }
        eredmeny.append(std::move(adat));
    }
    return eredmeny;
}

} // namespace tb

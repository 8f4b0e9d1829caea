/*
 * Builds the printed voucher list from the register's displayed rows. BizonylatlistaAdatListabol
 * copies each chosen row, its three item slots, the filter lines and the totals out of a
 * NaploLista into plain data. BizonylatlistaJelentes turns that data into bands: a title with the
 * row count and any filter lines, a column header, one body band per voucher, a totals band and a
 * footer. The simple and detailed layouts each have their own column table. Sorok builds the fonts
 * and wrap measures once per report, and BizonylatlistaNyomtatvany rebuilds the bands for whatever
 * page setup it is given.
 */
#include "bizonylatlista.h"

#include "appcontext.h"
#include "naplolista.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// The horizontal span of full-width rules and strike-throughs, in mm; Jobb is the right edge of
// the simple list's balance column.
constexpr double Bal = 0;
constexpr double Jobb = 280.5;
constexpr double Alap = 9;          // pt, the voucher's line
constexpr double TetelAlap = 8;     // pt, the item lines
// Half of this goes above the wrapped text and half below it, so a wrapped cell grows by the whole
// amount.
constexpr double SorTavolsag = 0.6; // mm added under a line's text
const Qt::Alignment Kozep = Qt::AlignHCenter | Qt::AlignVCenter;
const Qt::Alignment Jobbra = Qt::AlignRight | Qt::AlignVCenter;

// A column's left and right edge, in mm from the band's left side.
struct Oszlop
{
    double bal, jobb;
};

// Simple list.
constexpr Oszlop EDatum{0, 18.5}, ESorszam{18.5, 46.6}, EPartner{46.6, 93.4}, EJogcim{93.9, 126.7},
    EBizonylatszam{127.3, 151.6}, ESzoveg{152.1, 208.0}, EMell{208.5, 217.8}, EBevetel{218.3, 238.4},
    EKiadas{238.7, 258.8}, EEgyenleg{259.0, 280.5};
// Detailed list: the voucher's line, then the item lines.
constexpr Oszlop RDatum{0, 18.5}, RSorszam{18.5, 46.6}, RPartner{46.6, 200.5}, RMell{200.8, 210.1},
    RBevetel{210.3, 230.5}, RKiadas{230.7, 250.8}, REgyenleg{251.1, 272.5}, RKer{272.8, 281.0},
    RJogcim{46.6, 82.8}, RBizonylatszam{83.3, 119.6}, RSzoveg{120.1, 211.4};

// An attachment count of 0 prints as a blank cell rather than "0".
QString Mell(int db)
{
    return db == 0 ? QString() : QString::number(db);
}

Sav Fejlec(const ListaStilus &stilus, bool reszletes)
{
    ListaSavEpito s(stilus.csalad);
    const auto fej = [&](const Oszlop &o, const QString &szoveg, double y, Qt::Alignment igazitas) {
        s.szoveg(o.bal, o.jobb, y, 4.5, szoveg, Alap, true, igazitas);
    };
    double magassag = 5;
    if (!reszletes) {
        fej(EDatum, u"Dátum"_s, 0, Kozep);
        fej(ESorszam, u"Sorszám"_s, 0, Kozep);
        fej(EPartner, u"Partner neve"_s, 0, Qt::AlignLeft | Qt::AlignVCenter);
        fej(EJogcim, u"Jogcím"_s, 0, Qt::AlignLeft | Qt::AlignVCenter);
        fej(EBizonylatszam, u"Bizonylatszám"_s, 0, Qt::AlignLeft | Qt::AlignVCenter);
        fej(ESzoveg, u"Szöveg"_s, 0, Qt::AlignLeft | Qt::AlignVCenter);
        fej(EMell, u"Mell."_s, 0, Kozep);
        fej(EBevetel, u"Bevétel (Ft)"_s, 0, Jobbra);
        fej(EKiadas, u"Kiadás (Ft)"_s, 0, Jobbra);
        fej(EEgyenleg, u"Egyenleg (Ft)"_s, 0, Jobbra);
    } else {
        fej(RDatum, u"Dátum"_s, 0, Kozep);
        fej(RSorszam, u"Sorszám"_s, 0, Kozep);
        fej(RPartner, u"Partner neve"_s, 0, Qt::AlignLeft | Qt::AlignVCenter);
        fej(RMell, u"Mell."_s, 0, Kozep);
        fej(RBevetel, u"Bevétel (Ft)"_s, 0, Jobbra);
        fej(RKiadas, u"Kiadás (Ft)"_s, 0, Jobbra);
        fej(REgyenleg, u"Egyenleg (Ft)"_s, 0, Jobbra);
        fej(RKer, u"Ker."_s, 0, Jobbra);
        fej(RJogcim, u"Jogcím"_s, 4.5, Qt::AlignLeft | Qt::AlignVCenter);
        fej(RBizonylatszam, u"Bizonylatszám"_s, 4.5, Qt::AlignLeft | Qt::AlignVCenter);
        fej(RSzoveg, u"Szöveg"_s, 4.5, Qt::AlignLeft | Qt::AlignVCenter);
        magassag = 9.5;
    }
    // With row rules every row draws its own rule above it.
    if (!stilus.racs)
        s.vonal(Bal, Jobb, magassag - 0.2);
    return s.kesz(magassag);
}

// Measures wrapping for the column's width in the given font.
SortoresMero Mero(const Oszlop &o, const QFont &betu)
{
    return SortoresMero(betu, o.jobb - o.bal);
}

// The rows of a list, with what they share made once for the list: the family, the fonts and line
// heights, and the measures of the wrapping columns (the item lines' in the detailed list).
class Sorok
{
public:
    // The initializers read earlier members (the fonts read m_csalad, the heights and measures
    // read the fonts), so the member declaration order must be kept. In the simple list the item
    // columns sit on the voucher's line and use its font; in the detailed list they use the
    // smaller item font.
    Sorok(const QString &beallitottCsalad, bool reszletes)
        : m_csalad(ListaCsalad(beallitottCsalad)), m_alap(ListaSavEpito(m_csalad).betu(Alap)),
          m_tetel(ListaSavEpito(m_csalad).betu(TetelAlap)), m_sorMagassag(SorMagassag(m_alap) + SorTavolsag),
          m_tetelMagassag(SorMagassag(m_tetel) + 0.3),
          m_partner(Mero(reszletes ? RPartner : EPartner, m_alap)),
          m_jogcim(reszletes ? Mero(RJogcim, m_tetel) : Mero(EJogcim, m_alap)),
          m_bizonylatszam(reszletes ? Mero(RBizonylatszam, m_tetel) : Mero(EBizonylatszam, m_alap)),
          m_szoveg(reszletes ? Mero(RSzoveg, m_tetel) : Mero(ESzoveg, m_alap))
    {
    }

    Sav egyszeru(const BizonylatlistaSor &sor);
    Sav reszletes(const BizonylatlistaSor &sor);

private:
    const QString m_csalad;
    const QFont m_alap, m_tetel;
    const double m_sorMagassag;   // a voucher's line
    const double m_tetelMagassag; // an item line
    SortoresMero m_partner, m_jogcim, m_bizonylatszam, m_szoveg;
};

// One line per voucher, showing only the first item slot. The band is as tall as the tallest
// wrapped cell, and never shorter than one line. It reserves ten cells, plus one for the
// strike-through of a spoiled voucher.
Sav Sorok::egyszeru(const BizonylatlistaSor &sor)
{
    ListaSavEpito s(m_csalad);
    s.tartalek(sor.rontott ? 11 : 10);
    const double sorMagassag = m_sorMagassag;
    double h = sorMagassag;
    // Wrapped cells start half a spacing down; for example, a wrapped height of 7.4 gives 8.0,
    // which replaces h only when it is larger.
    const auto tordelt = [&](const Oszlop &o, const QString &ertek, SortoresMero &mero) {
        h = std::max(h, s.tordelt(o.bal, o.jobb, SorTavolsag / 2, sorMagassag - SorTavolsag, ertek, mero) +
                            SorTavolsag);
    };
    const auto szoveg = [&](const Oszlop &o, const QString &ertek, Qt::Alignment igazitas) {
        s.szoveg(o.bal, o.jobb, 0, sorMagassag, ertek, m_alap, igazitas);
    };
    szoveg(EDatum, ListaDatum(sor.datum), Kozep);
    szoveg(ESorszam, sor.sorszam, Kozep);
    tordelt(EPartner, sor.ugyfelnev, m_partner);
    tordelt(EJogcim, sor.tetelek[0].jogcim, m_jogcim);
    tordelt(EBizonylatszam, sor.tetelek[0].bizonylatszam, m_bizonylatszam);
    tordelt(ESzoveg, sor.tetelek[0].szoveg, m_szoveg);
    szoveg(EMell, Mell(sor.melleklet), Kozep);
    szoveg(EBevetel, ListaOsszeg(sor.bevetel), Jobbra);
    szoveg(EKiadas, ListaOsszeg(sor.kiadas), Jobbra);
    szoveg(EEgyenleg, ListaOsszeg(sor.egyenleg), Jobbra);
    // A spoiled voucher is struck through across the whole width at half the first line's height.
    if (sor.rontott)
        s.vonal(Bal, Jobb, sorMagassag / 2, 0.3);
    return s.kesz(h);
}

// The voucher's line comes first, where only the partner wraps; the visible item lines stack below
// it. Each item line is as tall as its tallest wrapped cell. For example, a spoiled voucher with
// items 1 and 2 visible reserves 8+1+3·2+2 = 17 cells, because both amounts print.
Sav Sorok::reszletes(const BizonylatlistaSor &sor)
{
    const std::array<bool, 3> latszik = TetelSorLathato(sor);
    const std::array<bool, 3> osszeg = TetelOsszegLathato(sor);
    ListaSavEpito s(m_csalad);
    // The voucher's eight cells and its strike-through, three for each item line and its amount.
    s.tartalek(8 + int(sor.rontott) + 3 * std::count(latszik.cbegin(), latszik.cend(), true) +
               std::count(osszeg.cbegin(), osszeg.cend(), true));
    const double sorMagassag = m_sorMagassag;
    // The item lines start below the voucher's line, so a partner name that wraps pushes them
    // down.
    const double elso = std::max(sorMagassag, s.tordelt(RPartner.bal, RPartner.jobb, SorTavolsag / 2,
                                                        sorMagassag - SorTavolsag, sor.ugyfelnev, m_partner) +
                                                  SorTavolsag);
    const auto szoveg = [&](const Oszlop &o, const QString &ertek, Qt::Alignment igazitas) {
        s.szoveg(o.bal, o.jobb, 0, sorMagassag, ertek, m_alap, igazitas);
    };
    szoveg(RDatum, ListaDatum(sor.datum), Kozep);
    szoveg(RSorszam, sor.sorszam, Kozep);
    szoveg(RMell, Mell(sor.melleklet), Kozep);
    szoveg(RBevetel, ListaOsszeg(sor.bevetel), Jobbra);
    szoveg(RKiadas, ListaOsszeg(sor.kiadas), Jobbra);
    szoveg(REgyenleg, ListaOsszeg(sor.egyenleg), Jobbra);
    szoveg(RKer, ListaOsszeg(sor.kerekites), Jobbra);
    if (sor.rontott)
        s.vonal(Bal, Jobb, sorMagassag / 2, 0.3);

    const double tetelMagassag = m_tetelMagassag;
    // Item amounts of type 'B' go in the income column, and any other type goes in the expense
    // column.
    const Oszlop &osszegOszlop = sor.tipus == u'B' ? RBevetel : RKiadas;
    double y = elso;
    for (std::size_t n = 0; n < 3; ++n) {
        if (!latszik[n])
            continue;
        const BizonylatlistaTetel &t = sor.tetelek[n];
        const double h = std::max(
            {tetelMagassag, s.tordelt(RJogcim.bal, RJogcim.jobb, y, tetelMagassag, t.jogcim, m_jogcim),
             s.tordelt(RBizonylatszam.bal, RBizonylatszam.jobb, y, tetelMagassag, t.bizonylatszam,
                       m_bizonylatszam),
             s.tordelt(RSzoveg.bal, RSzoveg.jobb, y, tetelMagassag, t.szoveg, m_szoveg)});
        if (osszeg[n])
            s.szoveg(osszegOszlop.bal, osszegOszlop.jobb, y, tetelMagassag, ListaOsszeg(t.osszeg), m_tetel,
                     Jobbra);
        y += h;
    }
    // Adds 0.5 mm under the last item line.
    return s.kesz(y + 0.5);
}

// A rule across the page, then "Összesen:" right-aligned in the 40 mm left of the income column,
// and the list's totals. The rounding total prints only in the detailed layout, which has that
// column.
Sav Osszesito(const BizonylatlistaAdat &adat, bool reszletes, const ListaStilus &stilus)
{
    ListaSavEpito s(stilus.csalad);
    s.vonal(Bal, Jobb, 0.5);
    const Oszlop bev = reszletes ? RBevetel : EBevetel, kia = reszletes ? RKiadas : EKiadas,
                 egy = reszletes ? REgyenleg : EEgyenleg;
    s.szoveg(bev.bal - 40, bev.bal, 1, 5, u"Összesen:"_s, Alap, true, Jobbra);
    s.szoveg(bev.bal, bev.jobb, 1, 5, ListaOsszeg(adat.bevetel), Alap, true, Jobbra);
    s.szoveg(kia.bal, kia.jobb, 1, 5, ListaOsszeg(adat.kiadas), Alap, true, Jobbra);
    s.szoveg(egy.bal, egy.jobb, 1, 5, ListaOsszeg(adat.kulonbseg), Alap, true, Jobbra);
    if (reszletes)
        s.szoveg(RKer.bal, RKer.jobb, 1, 5, ListaOsszeg(adat.kerekites), Alap, true, Jobbra);
    return s.kesz(7);
}

} // namespace

// Each value in sorrend is a list row index, and the rows are copied in that order. The list's
// item slots 1–3 go to tetelek[0]–[2]. The totals are the list's own totals and are not summed
// from the copied rows. szuro is filled only when the list is filtered, so it stays empty
// otherwise.
BizonylatlistaAdat BizonylatlistaAdatListabol(const NaploLista &lista,
                                              const std::vector<std::int32_t> &sorrend)
{
    BizonylatlistaAdat adat;
    adat.sorok.reserve(qsizetype(sorrend.size()));
    for (const std::int32_t i : sorrend) {
        BizonylatlistaSor sor;
        sor.datum = lista.datum(i);
        sor.sorszam = lista.calcSorszam(i);
        sor.ugyfelnev = lista.ugyfelnev(i);
        sor.melleklet = lista.melleklet(i);
        sor.bevetel = lista.bevetel(i);
        sor.kiadas = lista.kiadas(i);
        sor.egyenleg = lista.egyenleg(i);
        sor.kerekites = lista.kerekites(i);
        sor.tipus = lista.tipus(i);
        sor.rontott = lista.rontott(i);
        for (int n = 1; n <= 3; ++n)
            sor.tetelek[std::size_t(n - 1)] = {lista.jogcim(i, n), lista.bizonylatszam(i, n),
                                               lista.tetelSzoveg(i, n), lista.osszeg(i, n)};
        adat.sorok.append(std::move(sor));
    }
    if (lista.szurt())
        adat.szuro = lista.leiras();
    adat.bevetel = lista.bevetelOsszesen();
    adat.kiadas = lista.kiadasOsszesen();
    adat.kulonbseg = lista.osszesenKulonbseg();
    adat.kerekites = lista.kerekitesOsszesen();
    return adat;
}

std::array<bool, 3> TetelSorLathato(const BizonylatlistaSor &sor)
{
    // Item 1 is always visible; items 2 and 3 are visible only when their amount is not zero.
    return {true, !sor.tetelek[1].osszeg.isZero(), !sor.tetelek[2].osszeg.isZero()};
}

std::array<bool, 3> TetelOsszegLathato(const BizonylatlistaSor &sor)
{
    const std::array<bool, 3> sorok = TetelSorLathato(sor);
    // The first item's amount prints when another item line prints or the voucher has rounding;
    // otherwise it would repeat the voucher's amount.
    return {sorok[1] || sorok[2] || !sor.kerekites.isZero(), sorok[1], sorok[2]};
}

Jelentes BizonylatlistaJelentes(const BizonylatlistaAdat &adat, bool reszletes, const ListaStilus &stilus,
                                const Oldalbeallitas &oldal)
{
    Jelentes j;
    j.oldal = oldal;
    j.nyomtathatoTerulet = true;
    j.sorJeloles = ListaSorJeloles(stilus, Bal, Jobb);

    ListaSavEpito cim = ListaCimSav(stilus, 255.6, 116.5, 164.8, BizonylatlistaNev,
                                    u"( "_s + QString::number(adat.sorok.size()) + u" tétel )"_s);
    // The title band is 19 mm without a filter. With a filter, the lines wrap from y 22 and add 2
    // mm below them, so 9 mm of filter text gives 33 mm.
    double cimMagassag = 19;
    if (!adat.szuro.isEmpty()) {
        cim.szoveg(0, 60, 17.5, 4.5, u"Szűrőfeltételek:"_s, Alap, true);
        cimMagassag = 22 + cim.tordelt(0, Jobb, 22, 4.5, adat.szuro.join(u'\n'), Alap) + 2;
    }
    j.cim = cim.kesz(cimMagassag);
    j.fejlec = Fejlec(stilus, reszletes);
    j.torzs.reserve(adat.sorok.size());
    // The measures are made once here and shared by every row's band, in the data's order.
    Sorok sorok(stilus.csalad, reszletes);
    for (const BizonylatlistaSor &sor : adat.sorok)
        j.torzs.append(reszletes ? sorok.reszletes(sor) : sorok.egyszeru(sor));
    j.osszesito = Osszesito(adat, reszletes, stilus);
    j.lablec = ListaLablec(stilus, NyomtathatoSzelesseg(oldal));
    return j;
}

Nyomtatvany BizonylatlistaNyomtatvany(AppContext &context, BizonylatlistaAdat adat, bool reszletes,
                                      const ListaStilus &stilus)
{
    // The data is moved into the callback, so each call with a new page setup rebuilds the bands
    // from the same rows.
    return ListaNyomtatvany(context, BizonylatlistaNev, true,
                            [adat = std::move(adat), reszletes, stilus](const Oldalbeallitas &oldal) {
                                return BizonylatlistaJelentes(adat, reszletes, stilus, oldal);
                            });
}

} // namespace tb

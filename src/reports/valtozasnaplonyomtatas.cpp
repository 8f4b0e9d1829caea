/*
 * Lays out the change log records as a printable list. Hasabok splits the printable width among
 * the log window's columns, and the title, header and body bands are built against those
 * positions. Each record becomes one body band whose height follows its tallest wrapped cell.
 * ValtozasnaploNyomtatvany keeps the data so the bands can be built for whatever page setup is
 * passed in.
 */
#include "valtozasnaplonyomtatas.h"

#include "valtozasnaplolista.h"

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

constexpr double Alap = 8;          // pt
constexpr double SorTavolsag = 0.6; // mm added under a line's text
constexpr double Koz = 1.2;         // mm between two columns

// One column's horizontal span in millimetres, together with whether its text wraps.
struct Hasab
{
    NaploListaOszlop oszlop;
    double bal, jobb;
    bool tordelt;
};

// The columns share the printable width in proportion to their display widths.
QList<Hasab> Hasabok(double szelesseg)
{
    const QList<NaploListaOszlopLeiras> &oszlopok = NaploListaOszlopok();
    int osszes = 0;
    for (const NaploListaOszlopLeiras &o : oszlopok)
        osszes += o.szelesseg;
    QList<Hasab> h;
    double x = 0;
    for (const NaploListaOszlopLeiras &o : oszlopok) {
        const double w = szelesseg * o.szelesseg / osszes;
        // The right edge stops Koz short of the next column's start to leave a gap. For example,
        // widths 30 and 60 over 270 mm give 0..88.8 and 90..268.8.
        h.append({o.oszlop, x, x + w - Koz, o.tordelt});
        x += w;
    }
    return h;
}

} // namespace

Jelentes ValtozasnaploJelentes(const ValtozasnaploAdat &adat, const ListaStilus &stilus,
                               const Oldalbeallitas &oldal)
{
    const double szelesseg = NyomtathatoSzelesseg(oldal);
    const QList<Hasab> hasabok = Hasabok(szelesseg);
    Jelentes j;
    j.oldal = oldal;
    j.nyomtathatoTerulet = true;
    j.sorJeloles = ListaSorJeloles(stilus, 0, szelesseg);

    ListaSavEpito cim = ListaCimSav(stilus, szelesseg - 25, 0, szelesseg, adat.cim,
                                    u"( "_s + QString::number(adat.sorok.size()) + u" sor )"_s);
    // Without filters the title band is 19 mm. With filters it grows to hold the wrapped filter
    // lines that start at 22 mm below the label, plus 2 mm.
    double cimMagassag = 19;
    if (!adat.szuro.isEmpty()) {
        cim.szoveg(0, 60, 17.5, 4.5, u"Szűrőfeltételek:"_s, 9, true);
        cimMagassag = 22 + cim.tordelt(0, szelesseg, 22, 4.5, adat.szuro.join(u'\n'), 9) + 2;
    }
    j.cim = cim.kesz(cimMagassag);

    ListaSavEpito fej(stilus.csalad);
    const QList<NaploListaOszlopLeiras> &oszlopok = NaploListaOszlopok();
    for (qsizetype i = 0; i < hasabok.size(); ++i)
        fej.szoveg(hasabok.at(i).bal, hasabok.at(i).jobb, 0, 4.5, oszlopok.at(i).felirat, Alap, true);
    // The rule under the header is drawn only when there is no grid to separate it.
    if (!stilus.racs)
        fej.vonal(0, szelesseg, 4.8);
    j.fejlec = fej.kesz(5);

    // One measure per wrapping column, made once for the list.
    const QString csalad = ListaCsalad(stilus.csalad);
    const QFont betu = ListaSavEpito(csalad).betu(Alap);
    const double sorMagassag = SorMagassag(betu) + SorTavolsag;
    // Kept in step with hasabok, so index i finds its column's measurer. Non-wrapping columns hold
    // null and are never dereferenced.
    std::vector<std::unique_ptr<SortoresMero>> merok;
    for (const Hasab &h : hasabok)
        merok.push_back(h.tordelt ? std::make_unique<SortoresMero>(betu, h.jobb - h.bal) : nullptr);

    j.torzs.reserve(adat.sorok.size());
    for (const NaploRekord &sor : adat.sorok) {
        ListaSavEpito s(csalad);
        s.tartalek(hasabok.size());
        double magassag = sorMagassag;
        for (qsizetype i = 0; i < hasabok.size(); ++i) {
            const Hasab &h = hasabok.at(i);
            const QString szoveg = NaploListaCella(sor, h.oszlop);
            // A wrapping cell starts half the line spacing down and may make the row taller than
            // one line. Non-wrapping cells stay on one line, vertically centred.
            if (h.tordelt)
                magassag =
                    std::max(magassag, s.tordelt(h.bal, h.jobb, SorTavolsag / 2, sorMagassag - SorTavolsag,
                                                 szoveg, *merok.at(std::size_t(i))) +
                                           SorTavolsag);
            else
                s.szoveg(h.bal, h.jobb, 0, sorMagassag, szoveg, betu, Qt::AlignLeft | Qt::AlignVCenter);
        }
        j.torzs.append(s.kesz(magassag));
    }
    j.lablec = ListaLablec(stilus, szelesseg);
    return j;
}

Nyomtatvany ValtozasnaploNyomtatvany(AppContext &context, ValtozasnaploAdat adat, const ListaStilus &stilus)
{
    const QString nev = adat.cim;
    // The lambda owns a copy of the data and the style, so it can build the bands for any page
    // setup it is given.
    return ListaNyomtatvany(context, nev, true,
                            [adat = std::move(adat), stilus](const Oldalbeallitas &oldal) {
                                return ValtozasnaploJelentes(adat, stilus, oldal);
                            });
}

} // namespace tb

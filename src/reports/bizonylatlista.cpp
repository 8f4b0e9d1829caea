#include "bizonylatlista.h"

#include "appcontext.h"
#include "naplolista.h"

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

constexpr double Bal = 0;
constexpr double Jobb = 280.5;
constexpr double Alap = 9;          // pt, the voucher's line
constexpr double TetelAlap = 8;     // pt, the item lines
constexpr double SorTavolsag = 0.6; // mm added under a line's text
const Qt::Alignment Kozep = Qt::AlignHCenter | Qt::AlignVCenter;
const Qt::Alignment Jobbra = Qt::AlignRight | Qt::AlignVCenter;

struct Oszlop
{
    double bal, jobb;
};

// Simple list.
constexpr Oszlop EDatum{0, 18.5}, ESorszam{18.5, 46.6}, EPartner{46.6, 93.4}, EJogcim{93.9, 126.7},
    EBizonylatszam{127.3, 151.6}, ESzoveg{152.1, 209.6}, EMell{210.1, 217.8}, EBevetel{218.3, 238.4},
    EKiadas{238.7, 258.8}, EEgyenleg{259.0, 280.5};
// Detailed list: the voucher's line, then the item lines.
constexpr Oszlop RDatum{0, 18.5}, RSorszam{18.5, 46.6}, RPartner{46.6, 202.1}, RMell{202.4, 210.1},
    RBevetel{210.3, 230.5}, RKiadas{230.7, 250.8}, REgyenleg{251.1, 272.5}, RKer{272.8, 281.0},
    RJogcim{46.6, 82.8}, RBizonylatszam{83.3, 119.6}, RSzoveg{120.1, 211.4};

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

Sav EgyszeruSor(const BizonylatlistaSor &sor, const QString &csalad)
{
    ListaSavEpito s(csalad);
    const double sorMagassag = SorMagassag(s.betu(Alap)) + SorTavolsag;
    double h = sorMagassag;
    const auto tordelt = [&](const Oszlop &o, const QString &szoveg) {
        h = std::max(h, s.tordelt(o.bal, o.jobb, SorTavolsag / 2, sorMagassag - SorTavolsag, szoveg, Alap) +
                            SorTavolsag);
    };
    s.szoveg(EDatum.bal, EDatum.jobb, 0, sorMagassag, ListaDatum(sor.datum), Alap, false, Kozep);
    s.szoveg(ESorszam.bal, ESorszam.jobb, 0, sorMagassag, sor.sorszam, Alap, false, Kozep);
    tordelt(EPartner, sor.ugyfelnev);
    tordelt(EJogcim, sor.tetelek[0].jogcim);
    tordelt(EBizonylatszam, sor.tetelek[0].bizonylatszam);
    tordelt(ESzoveg, sor.tetelek[0].szoveg);
    s.szoveg(EMell.bal, EMell.jobb, 0, sorMagassag, Mell(sor.melleklet), Alap, false, Kozep);
    s.szoveg(EBevetel.bal, EBevetel.jobb, 0, sorMagassag, ListaOsszeg(sor.bevetel), Alap, false, Jobbra);
    s.szoveg(EKiadas.bal, EKiadas.jobb, 0, sorMagassag, ListaOsszeg(sor.kiadas), Alap, false, Jobbra);
    s.szoveg(EEgyenleg.bal, EEgyenleg.jobb, 0, sorMagassag, ListaOsszeg(sor.egyenleg), Alap, false, Jobbra);
    if (sor.rontott)
        s.vonal(Bal, Jobb, sorMagassag / 2, 0.3);
    return s.kesz(h);
}

Sav ReszletesSor(const BizonylatlistaSor &sor, const QString &csalad)
{
    ListaSavEpito s(csalad);
    const double sorMagassag = SorMagassag(s.betu(Alap)) + SorTavolsag;
    const double elso = std::max(sorMagassag, s.tordelt(RPartner.bal, RPartner.jobb, SorTavolsag / 2,
                                                        sorMagassag - SorTavolsag, sor.ugyfelnev, Alap) +
                                                  SorTavolsag);
    s.szoveg(RDatum.bal, RDatum.jobb, 0, sorMagassag, ListaDatum(sor.datum), Alap, false, Kozep);
    s.szoveg(RSorszam.bal, RSorszam.jobb, 0, sorMagassag, sor.sorszam, Alap, false, Kozep);
    s.szoveg(RMell.bal, RMell.jobb, 0, sorMagassag, Mell(sor.melleklet), Alap, false, Kozep);
    s.szoveg(RBevetel.bal, RBevetel.jobb, 0, sorMagassag, ListaOsszeg(sor.bevetel), Alap, false, Jobbra);
    s.szoveg(RKiadas.bal, RKiadas.jobb, 0, sorMagassag, ListaOsszeg(sor.kiadas), Alap, false, Jobbra);
    s.szoveg(REgyenleg.bal, REgyenleg.jobb, 0, sorMagassag, ListaOsszeg(sor.egyenleg), Alap, false, Jobbra);
    s.szoveg(RKer.bal, RKer.jobb, 0, sorMagassag, ListaOsszeg(sor.kerekites), Alap, false, Jobbra);
    if (sor.rontott)
        s.vonal(Bal, Jobb, sorMagassag / 2, 0.3);

    const double tetelMagassag = SorMagassag(s.betu(TetelAlap)) + 0.3;
    const std::array<bool, 3> latszik = TetelSorLathato(sor);
    const std::array<bool, 3> osszeg = TetelOsszegLathato(sor);
    const Oszlop &osszegOszlop = sor.tipus == u'B' ? RBevetel : RKiadas;
    double y = elso;
    for (std::size_t n = 0; n < 3; ++n) {
        if (!latszik[n])
            continue;
        const BizonylatlistaTetel &t = sor.tetelek[n];
        double h = tetelMagassag;
        for (const auto &[o, szoveg] :
             {std::pair{RJogcim, t.jogcim}, std::pair{RBizonylatszam, t.bizonylatszam},
              std::pair{RSzoveg, t.szoveg}})
            h = std::max(h, s.tordelt(o.bal, o.jobb, y, tetelMagassag, szoveg, TetelAlap));
        if (osszeg[n])
            s.szoveg(osszegOszlop.bal, osszegOszlop.jobb, y, tetelMagassag, ListaOsszeg(t.osszeg), TetelAlap,
                     false, Jobbra);
        y += h;
    }
    return s.kesz(y + 0.5);
}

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
    return {true, !sor.tetelek[1].osszeg.isZero(), !sor.tetelek[2].osszeg.isZero()};
}

std::array<bool, 3> TetelOsszegLathato(const BizonylatlistaSor &sor)
{
    const std::array<bool, 3> sorok = TetelSorLathato(sor);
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
    double cimMagassag = 19;
    if (!adat.szuro.isEmpty()) {
        cim.szoveg(0, 60, 17.5, 4.5, u"Szűrőfeltételek:"_s, Alap, true);
        cimMagassag = 22 + cim.tordelt(0, Jobb, 22, 4.5, adat.szuro.join(u'\n'), Alap) + 2;
    }
    j.cim = cim.kesz(cimMagassag);
    j.fejlec = Fejlec(stilus, reszletes);
    const QString csalad = stilus.csalad;
    j.torzs.reserve(adat.sorok.size());
    for (const BizonylatlistaSor &sor : adat.sorok)
        j.torzs.append(reszletes ? ReszletesSor(sor, csalad) : EgyszeruSor(sor, csalad));
    j.osszesito = Osszesito(adat, reszletes, stilus);
    j.lablec = ListaLablec(stilus, NyomtathatoSzelesseg(oldal));
    return j;
}

Nyomtatvany BizonylatlistaNyomtatvany(AppContext &context, BizonylatlistaAdat adat, bool reszletes,
                                      const ListaStilus &stilus)
{
    return ListaNyomtatvany(context, BizonylatlistaNev, true,
                            [adat = std::move(adat), reszletes, stilus](const Oldalbeallitas &oldal) {
                                return BizonylatlistaJelentes(adat, reszletes, stilus, oldal);
                            });
}

} // namespace tb

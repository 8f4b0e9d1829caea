/*
 * Builds what the cash register displays apart from its widgets: the column set of each mode with
 * captions, widths, alignment and visibility, sample texts that size the columns, and the title,
 * closed-period, filter-hint, sort and totals strings. The mode comes from the registry, and
 * NaploOszlopok() and NaploRacsKulcs() both depend on it. Amounts shown anywhere here all go
 * through NaploOsszegSzoveg().
 */
#include "nyilvantartasnezet.h"

#include "beallitasok.h"
#include "bizonylatszerkeszto.h"
#include "registry.h"
#include "segedfuggvenyek.h"

using namespace Qt::Literals::StringLiterals;

namespace tb {

NaploMod NaploModBeolvasas(const RegistryStore &registry)
{
    // A true setting selects the three-line mode; anything else selects the one-line mode.
    return registry.get(beallitas::HaromSorosRogzites) ? NaploMod::Teljes : NaploMod::Egyszeru;
}

QString NaploRacsKulcs(NaploMod mod)
{
    return (mod == NaploMod::Teljes ? beallitas::GridHazipenztarHaromSoros
                                    : beallitas::GridHazipenztarEgySoros)
        .nev.toString();
}

QList<NaploOszlopLeiras> NaploOszlopok(NaploMod mod)
{
    using O = NaploOszlop;
    const bool teljes = mod == NaploMod::Teljes;
    const Qt::Alignment bal = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment jobb = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment kozep = Qt::AlignCenter;
    // Text columns take the "(1)" caption only in three-line mode. Amount columns are always
    // right-aligned, 14 characters wide and flagged as amounts.
    const auto szoveg = [&](O o, const QString &egy, const QString &harom, int sz) {
        return NaploOszlopLeiras{o, teljes ? harom : egy, sz, true, bal, false};
    };
    const auto osszeg = [&](O o, const QString &f, bool lathato = true) {
        return NaploOszlopLeiras{o, f, 14, lathato, jobb, true};
    };
    const NaploOszlopLeiras datum{O::DATUM, u"Dátum"_s, 12, true, kozep, false};
    const NaploOszlopLeiras sorszam{O::CALCSORSZAM, u"Sorszám"_s, 11, true, bal, false};
    const NaploOszlopLeiras nev{O::UGYFELNEV, u"Név"_s, 27, true, bal, false};
    const NaploOszlopLeiras jogcim = szoveg(O::JOGCIM1, u"Jogcím"_s, u"Jogcím (1)"_s, 18);
    const NaploOszlopLeiras bizonylat =
        szoveg(O::BIZONYLATSZAM1, u"Bizonylatszám"_s, u"Bizonylatszám (1)"_s, 15);
    const NaploOszlopLeiras szov = szoveg(O::SZOVEG1, u"Szöveg"_s, u"Szöveg (1)"_s, 31);
    const NaploOszlopLeiras bevetel = osszeg(O::BEVETEL, u"Bevétel"_s);
    const NaploOszlopLeiras kiadas = osszeg(O::KIADAS, u"Kiadás"_s);
    const NaploOszlopLeiras egyenleg = osszeg(O::EGYENLEG, u"Egyenleg"_s);
    // The rounding column is built like an amount and then narrowed to 8 characters.
    NaploOszlopLeiras kerekites = osszeg(O::KEREKITES, u"Kerekítés"_s);
    kerekites.szelesseg = 8;
    const NaploOszlopLeiras melleklet{O::MELLEKLET, u"Mell."_s, 1, true, kozep, false};

    QList<NaploOszlopLeiras> l;
    // The two modes hold the same eleven leading columns. Three-line mode puts the totals right
    // after the name, and one-line mode puts them after the texts.
    if (teljes)
        l << datum << sorszam << nev << bevetel << kiadas << egyenleg << jogcim << bizonylat << szov
          << kerekites << melleklet;
    else
        l << datum << sorszam << nev << jogcim << bizonylat << szov << bevetel << kiadas << egyenleg
          << kerekites << melleklet;
    // Item 1's amount and all of items 2 and 3 are visible only in three-line mode, but they are
    // always listed, so both modes have the same set of columns.
    l << osszeg(O::OSSZEG1, u"Összeg (1)"_s, teljes);
    for (int n = 2; n <= 3; ++n) {
        const QString s = QString::number(n);
        // Item 3's columns are reached by adding 4 to item 2's enum values. This relies on
        // NaploOszlop listing JOGCIM3, BIZONYLATSZAM3, SZOVEG3 and OSSZEG3 exactly four places
        // after their item-2 counterparts.
        const int k = n == 2 ? 0 : 4;
        l << NaploOszlopLeiras{O(int(O::JOGCIM2) + k), u"Jogcím ("_s + s + u')', 18, teljes, bal, false}
          << NaploOszlopLeiras{O(int(O::BIZONYLATSZAM2) + k),
                               u"Bizonylatszám ("_s + s + u')',
                               18,
                               teljes,
                               bal,
                               false}
          << NaploOszlopLeiras{O(int(O::SZOVEG2) + k), u"Szöveg ("_s + s + u')', 35, teljes, bal, false}
          << osszeg(O(int(O::OSSZEG2) + k), u"Összeg ("_s + s + u')', teljes);
    }
    // Technical columns come last, hidden and 10 characters wide. Only the user column has a
    // caption.
    for (const auto &[o, f] :
         {std::pair{O::FELHASZNALONEV, u"Felhasználó"_s}, std::pair{O::SORSZAM, QString()},
          std::pair{O::ID, QString()}, std::pair{O::BUILDNO, QString()}, std::pair{O::CALCMEZO, QString()},
          std::pair{O::TIPUS, QString()}, std::pair{O::RONTOTT, QString()}})
        l << NaploOszlopLeiras{o, f, 10, false, bal, false};
    return l;
}

QStringList NaploOszlopMintak(NaploOszlop oszlop, const SorszamFormatum &formatum)
{
    // The largest amounts an item field takes (OsszegHossz characters, a minus sign included).
    qint64 legtobb = 1;
    // legtobb becomes 10^OsszegHossz. With OsszegHossz = 4, for example, an item can be 9999, a
    // negative item -999 (four characters with the sign), and a voucher total 29997.
    for (int i = 0; i < OsszegHossz; ++i)
        legtobb *= 10;
    const qint64 tetel = legtobb - 1;
    const qint64 negativTetel = -(legtobb / 10 - 1);
    const qint64 osszesen = 3 * tetel;
    const auto osszegek = [](std::initializer_list<qint64> forintok) {
        QStringList l;
        for (const qint64 f : forintok)
            l << NaploOsszegSzoveg(Money::fromForint(f));
        return l;
    };
    switch (oszlop) {
    case NaploOszlop::CALCSORSZAM: {
        // Any four-digit year gives the full width. Both types are sampled because, with separate
        // numbering, the type letter enters the text.
        const QDate ev(2000, 1, 1);
        return {BizonylatSorszamSzoveg(formatum, Bevetel, MaxSorszam, ev),
                BizonylatSorszamSzoveg(formatum, Kiadas, MaxSorszam, ev)};
    }
    case NaploOszlop::OSSZEG1:
    case NaploOszlop::OSSZEG2:
    case NaploOszlop::OSSZEG3:
        return osszegek({tetel, negativTetel});
    case NaploOszlop::BEVETEL:
    case NaploOszlop::KIADAS:
        return osszegek({osszesen});
    case NaploOszlop::EGYENLEG:
        // A balance can be negative, so both signs are sampled.
        return osszegek({osszesen, -osszesen});
    case NaploOszlop::MELLEKLET:
        return {QString::number(MaxMelleklet)};
    // Empty: the column's width in characters is enough.
    default:
        return {};
    }
}

QString NaploOsszegSzoveg(Money osszeg)
{
    // Zero decimals: whole forints only.
    return OsszegFormazas(osszeg, 0) + u" Ft"_s;
}

QString NaploCimSzoveg(qsizetype sorok)
{
    return u"Házipénztár áttekintése ("_s + QString::number(sorok) + u" tétel)"_s;
}

QString LezartIdoszakSzoveg(const QDate &lezartNap)
{
    // An invalid date means no closed period, and the empty text hides the label.
    if (!lezartNap.isValid())
        return {};
    return u"Pénztár lezárva "_s + lezartNap.toString(u"yyyy.MM.dd."_s) + u"-ig!"_s;
}

QString SzurtListaTipp(const QStringList &leiras)
{
    return u"Szűrőfeltételek:\n"_s + leiras.join(u'\n');
}

QString RendezesSzoveg(const QString &felirat, Qt::SortOrder irany)
{
    return felirat + u" szerint "_s + (irany == Qt::AscendingOrder ? u"növekvő"_s : u"csökkenő"_s);
}

NaploOsszesitoSzovegek NaploOsszesitok(const NaploLista &lista)
{
    NaploOsszesitoSzovegek s;
    s.bevetel = NaploOsszegSzoveg(lista.bevetelOsszesen());
    s.kiadas = NaploOsszegSzoveg(lista.kiadasOsszesen());
    s.kulonbseg = NaploOsszegSzoveg(lista.osszesenKulonbseg());
    s.kerekites = NaploOsszegSzoveg(lista.kerekitesOsszesen());
    // Opening and closing balances are filled only for a date-only filter. Otherwise they stay
    // empty, as the other criteria would make them meaningless.
    if (lista.csakDatum()) {
        s.nyito = NaploOsszegSzoveg(lista.idoszakNyito());
        s.zaro = NaploOsszegSzoveg(lista.idoszakZaro());
    }
    return s;
}

} // namespace tb

/*
 * Serves the journal list to the grid base class, which asks for rows by source index. The
 * constructor derives the grid columns from the mode's column descriptions, and the model keeps
 * those same descriptions, so grid column i always reads list column m_leirasok[i].oszlop. beallit
 * swaps the list inside adatcsere and resizes the columns to the list's number format. Sorting is
 * delegated to the list, and row colours come from NaploSorSzinSzabaly through NaploSorHatter.
 */
#include "naplomodell.h"

namespace tb {

QColor NaploSorHatter(const Szinsema &szinek, NaploSorSzin szerep)
{
    switch (szerep) {
    case NaploSorSzin::Zaras:
        return szinek.zaras;
    case NaploSorSzin::Rontott:
        return szinek.rontott;
    case NaploSorSzin::Figyelmeztetes:
        return szinek.figyelmeztetes;
    case NaploSorSzin::Nincs:
        break;
    }
    return {};
}

namespace {

QList<RacsOszlop> racsOszlopok(const QList<NaploOszlopLeiras> &leirasok)
{
    QList<RacsOszlop> oszlopok;
    for (const NaploOszlopLeiras &l : leirasok)
        oszlopok.append({NaploOszlopNev(l.oszlop), l.felirat, l.szelesseg, l.igazitas, false, l.lathato,
                         NaploOszlopMintak(l.oszlop, SorszamFormatum())});
    return oszlopok;
}

} // namespace

TNaploModell::TNaploModell(NaploMod mod, Szinsema szinek, QObject *parent)
    : TRacsModell(racsOszlopok(NaploOszlopok(mod)), parent), m_leirasok(NaploOszlopok(mod)),
      m_szinek(std::move(szinek))
{
}

void TNaploModell::beallit(NaploLista lista)
{
    adatcsere([&] {
        m_lista = std::move(lista);
        // The voucher numbers are as wide as the company's format makes them.
        for (int i = 0; i < m_leirasok.size(); ++i)
            setMintak(i, NaploOszlopMintak(m_leirasok.at(i).oszlop, m_lista.formatum()));
    });
}

qsizetype TNaploModell::listaSor(int sor) const
{
    return forrasSora(sor);
}

int TNaploModell::forrasSorokSzama() const
{
    return int(m_lista.size());
}

qint64 TNaploModell::forrasId(int forrasSor) const
{
    return m_lista.id(forrasSor);
}

QVariant TNaploModell::forrasErtek(int forrasSor, int oszlop) const
{
    const QVariant v = m_lista.ertek(forrasSor, m_leirasok.at(oszlop).oszlop);
    // Money values are returned as their raw number so that the grid compares amounts numerically;
    // the display text comes from forrasSzoveg.
    if (v.canConvert<Money>() && v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().raw(); // compares as a number
    return v;
}

QString TNaploModell::forrasSzoveg(int forrasSor, int oszlop) const
{
    const NaploOszlopLeiras &l = m_leirasok.at(oszlop);
    const QVariant v = m_lista.ertek(forrasSor, l.oszlop);
    if (l.osszeg)
        return NaploOsszegSzoveg(v.value<Money>());
    if (l.oszlop == NaploOszlop::DATUM)
        return v.toDate().toString(QStringLiteral("yyyy.MM.dd."));
    return v.toString();
}

std::vector<int> TNaploModell::rendezettSorrend(int oszlop, Qt::SortOrder irany) const
{
    const std::vector<std::int32_t> sorrend = m_lista.rendezes(m_leirasok.at(oszlop).oszlop, irany);
    // The list's int32 order is copied into the int vector the base class expects.
    return {sorrend.begin(), sorrend.end()};
}

QColor TNaploModell::sorHatter(int forrasSor) const
{
    return NaploSorHatter(m_szinek, NaploSorSzinSzabaly(m_lista, forrasSor));
}

} // namespace tb

#pragma once

// The cash register's grid model over the journal list: the columns of the register's mode,
// amounts as "#,###0 Ft", the journal's row colours, rows served on demand.

#include "naplolista.h"
#include "nyilvantartasnezet.h"
#include "racsmodell.h"
#include "sorszin.h"
#include "szinsema.h"

namespace tb {

// The background of a journal row's colour role: "Házipénztár zárás", "... rontott" or
// "... figyelmeztetés" of the user's colour scheme; an invalid colour for NaploSorSzin::Nincs.
QColor NaploSorHatter(const Szinsema &szinek, NaploSorSzin szerep);

class TNaploModell final : public TRacsModell
{
    Q_OBJECT
public:
    TNaploModell(NaploMod mod, Szinsema szinek, QObject *parent = nullptr);

    // Replaces the listed rows.
    void beallit(NaploLista lista);
    const NaploLista &lista() const { return m_lista; }
    // The journal list's row shown at the display row.
    qsizetype listaSor(int sor) const;
    // The list's columns in the mode's default order.
    const QList<NaploOszlopLeiras> &leirasok() const { return m_leirasok; }

protected:
    int forrasSorokSzama() const override;
    qint64 forrasId(int forrasSor) const override;
    QVariant forrasErtek(int forrasSor, int oszlop) const override;
    QString forrasSzoveg(int forrasSor, int oszlop) const override;
    std::vector<int> rendezettSorrend(int oszlop, Qt::SortOrder irany) const override;
    QColor sorHatter(int forrasSor) const override;

private:
    QList<NaploOszlopLeiras> m_leirasok;
    Szinsema m_szinek;
    NaploLista m_lista;
};

} // namespace tb

// The settings window's values: each panel filled from the stored values and read back for
// saving.

#include "appcontext.h"
#include "beallitasfoform.h"

namespace tb {

using beallitasfo::Panel;
namespace bf = beallitasfo;

// Each category reads only its own values. The general and handling values are also kept in
// members, because mentes passes them to the save functions together with the edited values.
void TBeallitasFoForm::betoltes(Panel panel)
{
    switch (panel) {
    case Panel::Fo:
        break;
    case Panel::Cimadatok:
        m_cimadatokPanel->betolt(bf::CimadatokBetoltes(context()));
        break;
    case Panel::Altalanos:
        m_altalanos = bf::AltalanosBetoltes(context());
        m_altalanosPanel->betolt(m_altalanos);
        break;
    case Panel::Bizonylat:
        m_bizonylatPanel->betolt(bf::BizonylatBetoltes(context()));
        break;
    case Panel::Kezeles:
        m_kezeles = bf::KezelesBetoltes(context());
        m_kezelesPanel->betolt(m_kezeles);
        break;
    case Panel::Nyomtato: {
        const bf::NyomtatoAdatok a = bf::NyomtatoBetoltes(context());
        // The printer list must be filled before TalcaFeltoltes, which reads the panel's current
        // printer to get the trays to offer.
        m_nyomtatoPanel->betolt(a, bf::NyomtatoKinalat(context()));
        TalcaFeltoltes(a.talca);
        break;
    }
    case Panel::Szinek:
        m_szinPanel->betolt(bf::SzinekBetoltes(context()));
        break;
    }
}

bf::Eredmeny TBeallitasFoForm::mentes(Panel panel)
{
    switch (panel) {
    case Panel::Fo:
        // The start panel saves nothing; the default-constructed result is returned.
        return {};
    case Panel::Cimadatok:
        return bf::CimadatokMentes(context(), m_cimadatokPanel->adatok());
    case Panel::Altalanos:
        // adatok gets a copy of the loaded values and overwrites only the fields that have
        // controls, so the other loaded fields, such as szamozasModosithato, reach the save
        // unchanged.
        return bf::AltalanosMentes(context(), m_altalanos, m_altalanosPanel->adatok(m_altalanos));
    case Panel::Bizonylat:
        return bf::BizonylatMentes(context(), m_bizonylatPanel->adatok());
    case Panel::Kezeles: {
        const bf::KezelesAdatok a = m_kezelesPanel->adatok();
        const bf::Eredmeny e = bf::KezelesMentes(context(), m_kezeles, a);
        // The scrolling question answered No: the box is unticked again.
        if (!e.sikeres && a.gorgetes && !m_kezeles.gorgetes)
            m_kezelesPanel->gorgetesVissza();
        return e;
    }
    case Panel::Nyomtato:
        return bf::NyomtatoMentes(context(), m_nyomtatoPanel->adatok());
    case Panel::Szinek:
        return bf::SzinekMentes(context(), m_szinPanel->adatok());
    }
    // Reached only for a value outside the enumerators listed above.
    return {};
}

} // namespace tb

/*
 * Builds the "Stílus beállítások:" group box and moves its checkbox states to and from the
 * registry keys given at construction. The date checkbox exists only when a date key is passed,
 * and every method tests m_datum before touching it. The row-rule and shading keys are
 * dereferenced without a check, so they must be set.
 */
#include "listastilusdoboz.h"

#include "appcontext.h"
#include "registry.h"
#include "szinsema.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

ListaStilusDoboz::ListaStilusDoboz(QWidget *parent, const ListaStilusKulcsok &kulcsok) : m_kulcsok(kulcsok)
{
    m_csoport = new QGroupBox(u"Stílus beállítások:"_s, parent);
    m_csoport->setObjectName(u"StilusCsoport"_s);
    auto *layout = new QVBoxLayout(m_csoport);
    // Each checkbox is created in the group, named, given its hint and added to the vertical
    // layout in call order.
    const auto doboz = [&](const QString &nev, const QString &felirat, const QString &tipp) {
        auto *cb = new QCheckBox(felirat, m_csoport);
        cb->setObjectName(nev);
        cb->setToolTip(tipp);
        layout->addWidget(cb);
        return cb;
    };
    if (kulcsok.datum)
        m_datum = doboz(u"CBDatum"_s, u"Lista dátumának megjelenítése"_s, QString());
    m_racs = doboz(u"CBRacsozas"_s, u"Sor segéd rácsozás"_s,
                   u"Minden sort vízszintes vonallal különít el egymástól."_s);
    m_satir = doboz(u"CBSatirozas"_s, u"Sor segéd satírozás"_s,
                    u"Minden második sort halvány szürke színnel jelez."_s);
}

void ListaStilusDoboz::betoltes(const RegistryStore &registry)
{
    if (m_datum)
        m_datum->setChecked(registry.get(*m_kulcsok.datum));
    m_racs->setChecked(registry.get(*m_kulcsok.racs));
    m_satir->setChecked(registry.get(*m_kulcsok.satir));
}

void ListaStilusDoboz::mentes(RegistryStore &registry) const
{
    if (m_datum)
        registry.set(*m_kulcsok.datum, m_datum->isChecked());
    registry.set(*m_kulcsok.racs, m_racs->isChecked());
    registry.set(*m_kulcsok.satir, m_satir->isChecked());
}

// Starts from the company's list style and overrides only the three options and the shading colour
// of the colour scheme.
ListaStilus ListaStilusDoboz::stilus(AppContext &context) const
{
    ListaStilus s = ListaStilusBetoltes(context);
    // Without a date box the style's date is false.
    s.datum = m_datum && m_datum->isChecked();
    s.racs = m_racs->isChecked();
    s.satir = m_satir->isChecked();
    s.satirSzin = SzinsemaBetoltes(context.registry()).listaSatir;
    return s;
}

} // namespace tb

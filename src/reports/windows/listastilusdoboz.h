#pragma once

// The style options every list print window offers under "Stílus beállítások:": the list's date
// (where the list prints one), row rules and row shading, with their hints, loaded from and saved
// to the user's values.

#include "beallitasok.h"
#include "listanyomtatas.h"

class QCheckBox;
class QGroupBox;
class QWidget;

namespace tb {

class AppContext;
class RegistryStore;

struct ListaStilusKulcsok
{
    const beallitas::FelhasznaloBeallitas<bool> *datum = nullptr; // none: the list prints no date
    const beallitas::FelhasznaloBeallitas<bool> *racs = nullptr;
    const beallitas::FelhasznaloBeallitas<bool> *satir = nullptr;
};

class ListaStilusDoboz
{
public:
    ListaStilusDoboz(QWidget *parent, const ListaStilusKulcsok &kulcsok);

    QGroupBox *csoport() const { return m_csoport; }
    void betoltes(const RegistryStore &registry);
    void mentes(RegistryStore &registry) const;
    // The company's texts, the colour scheme's shading colour and the chosen options.
    ListaStilus stilus(AppContext &context) const;

private:
    ListaStilusKulcsok m_kulcsok;
    QGroupBox *m_csoport;
    QCheckBox *m_datum = nullptr;
    QCheckBox *m_racs;
    QCheckBox *m_satir;
};

} // namespace tb

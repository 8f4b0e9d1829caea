#pragma once

// A lookup field: an editable list of master-data names. Typing is free in every mode (the text
// need not be in the list, so a new name can be typed); how the list helps follows the
// "Törzs keresés módja" setting:
//   OFF         the list drops down (F4, Alt+Down, the arrow) only to pick a name;
//   AUTO        typed text is completed in the field from the list (the rest selected);
//   AUTO+POPUP  typing drops down the names that begin with the typed text under the field;
//               typing goes on in the field, Down and Up choose a name, Enter takes it, Esc
//               closes the list and keeps the typed text.

#include <QComboBox>
#include <beallitasok.h>

namespace tb {

using beallitas::KeresesMod;

class TKeresoMezo final : public QComboBox
{
    Q_OBJECT
public:
    TKeresoMezo(QWidget *parent, int maxHossz);

    // Replaces the offered names; the typed text stays.
    void setLista(const QStringList &nevek);
    void setMod(KeresesMod mod);
    KeresesMod mod() const { return m_mod; }

    QString szoveg() const { return currentText(); }
    void setSzoveg(const QString &szoveg);

private:
    KeresesMod m_mod = KeresesMod::AutoPopup;
};

// The match-mode list ("kezdődik:", "tartalmazza:" …) beside a text criterion of a filter window.
QComboBox *SzovegModLista(const QString &nev, QWidget *parent);

} // namespace tb

#pragma once

// A lookup field: an editable list of master-data names. Typing is free (the text need not be
// in the list); how the list helps follows the "Törzs keresés módja" setting.

#include "bizonylatszerkeszto.h"

#include <QComboBox>

namespace tb {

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

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    KeresesMod m_mod = KeresesMod::AutoPopup;
};

} // namespace tb

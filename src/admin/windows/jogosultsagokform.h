#pragma once

// "Jogosultságok": what one user may do in each company. A ticked box is an allowed function;
// saving stores the cleared ones as denials of the company shown.

#include "ablakkonvencio.h"

#include <QMap>
#include <QSet>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QToolButton;

namespace tb {

class TJogosultsagokForm final : public TAlapDialog
{
    Q_OBJECT
public:
    TJogosultsagokForm(AppContext &context, int felhasznaloId, const QString &teljesNev,
                       QWidget *parent = nullptr);

    // The company whose rights are shown, 0 when there is no company.
    int cegId() const { return m_cegId; }
    // Were the boxes changed since they were loaded or saved?
    bool valtozott() const { return m_valtozott; }

public slots:
    void mentes();
    void teljesJog();
    void atvetel();

private:
    // Shows the user's rights in the company: every box ticked, the denied ones cleared.
    void betoltes(int cegId);
    // Ticks every box, then clears the codes in `letiltott`.
    void jelolesek(const QSet<QString> &letiltott);
    void cegValtas(int index);
    // Stores the cleared boxes as the user's denials in the company; warns on failure.
    bool mentesCegre(int cegId);

    int m_felhasznaloId;
    int m_cegId = 0;
    bool m_valtozott = false;
    bool m_tolt = false;
    QComboBox *m_ceg;
    QComboBox *m_forrasFelhasznalo;
    QComboBox *m_forrasCeg;
    QGroupBox *m_atvetelCsoport;
    QMap<QString, QCheckBox *> m_jelolok;
};

} // namespace tb

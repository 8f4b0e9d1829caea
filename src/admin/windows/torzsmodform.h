#pragma once

// The item editor of the master data: "Új <singular> rögzítése" (ID 0) or "<singular>
// módosítása". One panel per category ("UgyfelPanel", "JogcimPanel", "SzovegtorzsPanel"); the
// category's panel is shown with its name field ("DB" + table + "Megnevezes"), the default mark
// ("CB" + table + "Alapertelmezett") and the offer place (table + "Felajanlas").

#include "ablakkonvencio.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace tb {

struct TorzsKategoria;

class TTorzsModForm final : public TAlapDialog
{
    Q_OBJECT
public:
    // `tabla`: "Ugyfel", "Jogcim" or "Szovegtorzs"; `egyesSzam` the category's singular word.
    TTorzsModForm(AppContext &context, const QString &tabla, const QString &egyesSzam, int id,
                  QWidget *parent = nullptr);

    // After Accepted: the saved item's ID.
    int mentettId() const { return m_mentettId; }

public slots:
    // "Adatmentes": checks, then writes and closes; otherwise the window stays open.
    void mentes();

private:
    const TorzsKategoria &m_kategoria;
    int m_id;
    int m_buildNo = 0;
    int m_mentettId = 0;
    QLineEdit *m_nev = nullptr;
    QCheckBox *m_alapertelmezett = nullptr;
    QComboBox *m_felajanlas = nullptr;
    QLineEdit *m_fokonyviSzam = nullptr; // titles only
    QToolButton *m_mentesGomb;
};

} // namespace tb

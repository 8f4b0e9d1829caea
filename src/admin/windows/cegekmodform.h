#pragma once

// A company's editor: "Új cég rögzítése" (ID 0) or "Cég módosítása". A new company gets its
// database here, optionally with master data and settings taken over from another company.

#include "ablakkonvencio.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QToolButton;

namespace tb {

class TCegekModForm final : public TAlapDialog
{
    Q_OBJECT
public:
    TCegekModForm(AppContext &context, int id, QWidget *parent = nullptr);

    // After Accepted: the saved company's ID.
    int mentettId() const { return m_mentettId; }

public slots:
    void mentes();

private:
    void atvetelAllapot();
    // Makes the new company's database; the window waits meanwhile.
    void adatbazisKeszites(int cegId);

    int m_id;
    int m_buildNo = 0;
    int m_mentettId = 0;
    QLineEdit *m_nev;
    QToolButton *m_mentesGomb = nullptr;
    QGroupBox *m_atvetelCsoport = nullptr;
    QCheckBox *m_atvet = nullptr;
    QComboBox *m_forras = nullptr;
    QList<QCheckBox *> m_tablak;
};

} // namespace tb

#pragma once

// A user account's editor: "Új felhasználói fiók rögzítése" (ID 0) or "Felhasználói fiók
// módosítása". Opened for the logged-in user's own account by an ordinary user, only the
// password can be changed.

#include "ablakkonvencio.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace tb {

class TFelhasznalokModForm final : public TAlapDialog
{
    Q_OBJECT
public:
    TFelhasznalokModForm(AppContext &context, int id, QWidget *parent = nullptr);

    // After Accepted: the saved account's ID.
    int mentettId() const { return m_mentettId; }

public slots:
    void mentes();

private:
    int m_id;
    int m_buildNo = 0;
    int m_mentettId = 0;
    // Login name, full name and the password right may be changed here.
    bool m_teljesSzerkesztes = false;
    QLineEdit *m_login;
    QLineEdit *m_teljesNev;
    QLineEdit *m_jelszo;
    QLineEdit *m_jelszoIsmet;
    QCheckBox *m_jelszoNelkul;
    QCheckBox *m_jelszoMod;
    QToolButton *m_mentesGomb;
};

} // namespace tb

#pragma once

// The login window, which also serves as the company choice: in login mode it asks for the
// login name and password, in company mode it lists the companies the user may enter.

#include "ablakkonvencio.h"

class QLineEdit;
class QListWidget;

namespace tb {

class TBejelentkezesForm final : public TAlapDialog
{
    Q_OBJECT
public:
    enum class Mod
    {
        Felhasznalok,
        Cegek
    };

    TBejelentkezesForm(AppContext &context, Mod mod, QWidget *parent = nullptr);

    // Company mode, after Accepted: the chosen company, for the caller to enter (CegBelepes).
    int valasztottCegId() const { return m_valasztottCeg; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void RendbenActExecute();

    Mod m_mod;
    QWidget *m_jelszoPanel;
    QWidget *m_cegvalPanel;
    QLineEdit *m_login;
    QLineEdit *m_jelszo;
    QListWidget *m_cegek;
    QToolButton *m_ok;
    int m_valasztottCeg = 0;
};

} // namespace tb

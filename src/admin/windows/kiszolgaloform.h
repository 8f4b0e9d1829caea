#pragma once

// "Kapcsolódás adatbázis-kiszolgálóhoz": the server, port, role, password and encryption of the
// books kept on a PostgreSQL server, a trial connection ("Kapcsolat ellenőrzése") and saving,
// into this user's settings or, where the program may write them, the machine's.

#include "ablakkonvencio.h"
#include "kiszolgalokapcsolat.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace tb {

class TKiszolgaloForm final : public TAlapDialog
{
    Q_OBJECT
public:
    explicit TKiszolgaloForm(AppContext &context, QWidget *parent = nullptr);

    // What the fields hold now.
    KiszolgaloKapcsolat kapcsolat() const;
    // The last check's result, shown in EredmenyLabel.
    const KapcsolatProba &utolsoProba() const { return m_proba; }

public slots:
    void ellenorzes();
    void mentes();
    void caFajlValasztas();

private:
    QLineEdit *m_kiszolgalo;
    QLineEdit *m_port;
    QLineEdit *m_szerepkor;
    QLineEdit *m_jelszo;
    QComboBox *m_tlsMod;
    QLineEdit *m_caFajl;
    QCheckBox *m_gepre;
    QLabel *m_eredmeny;
    KapcsolatProba m_proba;
    bool m_ellenorizve = false;
};

} // namespace tb

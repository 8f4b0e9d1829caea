#pragma once

// The journal filter "Pénztárforgalom szűrése": the criteria that select which vouchers the cash
// register lists. The register creates it once, runs Init(), SzuresTorlese() and
// InduloElsoalaphelyzet(), shows it modally whenever the user asks for the filter (in daily
// mode before a daily cash report) and reads szuro() whenever it builds its list.
//
// The criteria live in the controls; the user selection lives in the records, which take the
// check list's state only when the window closes with OK. Cancel puts back the two dates the
// window opened with and keeps the other edited values.

#include "ablakkonvencio.h"
#include "naploszuro.h"

#include <QDate>
#include <QList>

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QMenu;
class QSpinBox;
class QToolButton;

namespace tb {

class DatumMezo;
class TKeresoMezo;

class THazipenztarSzuresForm final : public TAlapDialog
{
    Q_OBJECT
public:
    explicit THazipenztarSzuresForm(AppContext &context, QWidget *parent = nullptr);

    // Fills the user list from the system database; the user group shows only with more than
    // one user, and the window takes the width of what shows.
    void Init();
    // Resets every criterion (also the button "Szűrés KI", Shift+F4).
    void SzuresTorlese();
    // The date interval of the per-user setting "Szűrés dátum intervallum", today as reference.
    void InduloElsoalaphelyzet();
    // Sets both dates by a period code (IdoszakHatarok()); the start date, or today when it is
    // not set, is the reference date.
    void IdoszakBeallitas(const QString &kod);

    // Daily mode, set by the register before a daily cash report: showing clears the filter and
    // sets both dates to today, and leaving the start date copies it into the end date.
    void setNapiMod(bool napi) { m_napiMod = napi; }
    bool napiMod() const { return m_napiMod; }

    // The criteria as the controls hold them, the users as the records hold them.
    NaploSzuroFeltetelek feltetelek() const;
    // What the register's list is built from (NaploLista::felepites()).
    NaploSzuro szuro() const;
    const QList<TSzuresCsopRecord> &felhasznalok() const { return m_felhasznalok; }

    // The period menu of the button "IdoszakBtn1".
    QMenu *datumMenu() const { return m_datumMenu; }

public slots:
    // "&Rendben" (F10): the check list goes into the user records, the window closes with OK.
    void RendbenActExecute();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    // The constructor's steps, in the order the controls are made (their tab order).
    void idoszakKeszites(QGridLayout *racs, int &sor);
    void szovegFeltetelekKeszitese(QGridLayout *racs, int &sor);
    void darabEsOsszegFeltetelekKeszitese(QGridLayout *racs, int &sor);
    void felhasznaloCsoportKeszites(QHBoxLayout *fo);
    void gombokKeszitese();
    void tolIgSor(QGridLayout *racs, int &sor, const QString &szoveg, QWidget *elso, QWidget *tol,
                  QWidget *ig, QWidget *utana = nullptr);
    void szovegFeltetelSor(QGridLayout *racs, int &sor, const QString &szoveg, QComboBox *mod, QWidget *mezo);
    void vezerlokBeallitasa(const NaploSzuroFeltetelek &f);
    void felhasznaloListaMegjelenites();
    void nevlistakBetoltese();
    void bevetelKiadasAllapot();
    QDate ma() const;

    bool m_napiMod = false;
    QList<TSzuresCsopRecord> m_felhasznalok;
    QDate m_nyitoTol;
    QDate m_nyitoIg;

    DatumMezo *m_datumtol;
    DatumMezo *m_datumig;
    QToolButton *m_idoszakBtn;
    QMenu *m_datumMenu;
    QLineEdit *m_sorszamtol;
    QLineEdit *m_sorszamig;
    QComboBox *m_ugyfelnevMod;
    TKeresoMezo *m_ugyfelnev;
    QComboBox *m_bizonylatszamMod;
    QLineEdit *m_bizonylatszam;
    QComboBox *m_jogcimMod;
    TKeresoMezo *m_jogcim;
    QComboBox *m_szovegMod;
    TKeresoMezo *m_szoveg;
    QSpinBox *m_melleklettol;
    QSpinBox *m_mellekletig;
    QCheckBox *m_cbBevetel;
    QLineEdit *m_beveteltol;
    QLineEdit *m_bevetelig;
    QCheckBox *m_cbKiadas;
    QLineEdit *m_kiadastol;
    QLineEdit *m_kiadasig;
    QComboBox *m_rontott;
    QGroupBox *m_felhasznaloCsoport;
    QListWidget *m_felhasznalokClb;
    QAction *m_rendbenAct;
    QAction *m_szuresKiAct;
};

} // namespace tb

#pragma once

// The panels of the settings window, each a widget with its controls as members: the start panel
// with the category buttons and one panel per category. A panel fills its controls from the
// values of beallitasfo.h and reads them back; checks and saves stay in beallitasfo.

#include "beallitasfo.h"

#include <QColor>
#include <QLabel>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace tb {

class TOsszegEdit;

// A colour box ("CO_" + name): shows its colour; a mouse press, Space or Enter asks for a new one.
class TSzinDoboz final : public QLabel
{
    Q_OBJECT
public:
    explicit TSzinDoboz(const QString &objectName, QWidget *parent = nullptr);
    QColor szin() const { return m_szin; }
    void setSzin(const QColor &szin);
    // The Windows colour number of the colour shown, and the colour of one.
    qint64 szinSzam() const;
    void setSzinSzam(qint64 szam);

signals:
    void valasztas();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor m_szin;
};

// What every panel shares: its layout of titled groups and the rows they are built of, each
// control with its label as buddy.
class TBeallitasPanel : public QWidget
{
    Q_OBJECT
public:
    TBeallitasPanel(QWidget *szulo, const QString &nev);

signals:
    // A colour box of the panel asks for a new colour.
    void szinValasztas(TSzinDoboz *doboz);

protected:
    QGridLayout *csoport(const QString &cim, const QString &nev = {});
    QLineEdit *szovegMezo(QGridLayout *g, const QString &nev, const QString &felirat, int hossz);
    // Digits only; an empty field (and, with nullaIs, 0) takes uresErtek on leaving.
    QLineEdit *szamMezo(QGridLayout *g, const QString &nev, const QString &felirat, int hossz, int uresErtek,
                        bool nullaIs = false);
    QComboBox *lista(QGridLayout *g, const QString &nev, const QString &felirat,
                     const QStringList &feliratok = {});
    QCheckBox *jelolo(QGridLayout *g, const QString &nev, const QString &felirat);
    TSzinDoboz *szinDoboz(QGridLayout *g, const QString &nev, const QString &felirat);
    TOsszegEdit *osszegMezo(QGridLayout *g, const QString &nev, const QString &felirat);
    // A text in the third column of the grid's last row.
    QLabel *megjegyzesMellette(QGridLayout *g, const QString &szoveg);
    // A text over the grid's whole width, in a new row.
    void megjegyzes(QGridLayout *g, const QString &szoveg);
};

// The start panel: the category buttons in two groups.
class TFoPanel final : public TBeallitasPanel
{
    Q_OBJECT
public:
    explicit TFoPanel(QWidget *szulo);
    QToolButton *elsoGomb() const { return m_elsoGomb; }

signals:
    void kategoria(beallitasfo::Panel panel);

private:
    QToolButton *m_elsoGomb = nullptr;
};

class TCimadatokPanel final : public TBeallitasPanel
{
    Q_OBJECT
public:
    explicit TCimadatokPanel(QWidget *szulo);
    void betolt(const beallitasfo::CimAdatok &a);
    beallitasfo::CimAdatok adatok() const;

private:
    QLineEdit *m_cegNev;
    QLineEdit *m_orszag;
    QLineEdit *m_iranyitoszam;
    QLineEdit *m_varos;
    QLineEdit *m_cim;
    QLineEdit *m_adoszam;
    QLineEdit *m_listaSor1;
    QLineEdit *m_listaSor2;
    QCheckBox *m_keszitoNyomtatasa;
};

class TAltalanosPanel final : public TBeallitasPanel
{
    Q_OBJECT
public:
    explicit TAltalanosPanel(QWidget *szulo);
    void betolt(const beallitasfo::AltalanosAdatok &a);
    // The values shown, over what the panel was loaded with.
    beallitasfo::AltalanosAdatok adatok(beallitasfo::AltalanosAdatok alap) const;

private:
    void SorszamozasFeliratok();

    QLineEdit *m_elotag;
    QComboBox *m_kulonSorszam;
    QLabel *m_induloBevetelFelirat;
    QLineEdit *m_induloBevetel;
    QLabel *m_induloKiadasFelirat;
    QLineEdit *m_induloKiadas;
    QLabel *m_induloKiadasMegjegyzes;
    QComboBox *m_szigoru;
    TOsszegEdit *m_nyitoEgyenleg;
    TOsszegEdit *m_maxNapiZaro;
    QCheckBox *m_torzsNev;
    QCheckBox *m_torzsJogcim;
    QCheckBox *m_torzsSzoveg;
};

class TBizonylatPanel final : public TBeallitasPanel
{
    Q_OBJECT
public:
    explicit TBizonylatPanel(QWidget *szulo);
    void betolt(const beallitasfo::BizonylatAdatok &a);
    beallitasfo::BizonylatAdatok adatok() const;

private:
    QComboBox *m_papirTipus;
    QComboBox *m_egyLapon;
    QComboBox *m_bevetelPeldany;
    QComboBox *m_kiadasPeldany;
    QComboBox *m_betutipus;
    TSzinDoboz *m_bevetelSzin;
    TSzinDoboz *m_kiadasSzin;
};

class TKezelesPanel final : public TBeallitasPanel
{
    Q_OBJECT
public:
    explicit TKezelesPanel(QWidget *szulo);
    void betolt(const beallitasfo::KezelesAdatok &a);
    beallitasfo::KezelesAdatok adatok() const;
    // The scrolling question was answered No: the box is unticked again.
    void gorgetesVissza();
    // The read-only folder field; a press or a typed key on it chooses the folder.
    QLineEdit *mentesHelye() const { return m_automataMentesHelye; }

private:
    void AutomataMentesEngedelyezes();

    QRadioButton *m_enterKell;
    QRadioButton *m_enterNemKell;
    QComboBox *m_datumFelajanlas;
    QCheckBox *m_elteroTargyev;
    QComboBox *m_rogzitesMod;
    QComboBox *m_torzsKereses;
    QCheckBox *m_nyomtatasiElokep;
    QCheckBox *m_folyamatos;
    QCheckBox *m_folyamatosUzenet;
    QCheckBox *m_nyomtatasKerdes;
    QCheckBox *m_gorgetes;
    QCheckBox *m_kilepesKerdes;
    QCheckBox *m_szuroAblak;
    QComboBox *m_szuresIdoszak;
    QComboBox *m_mentesFigyelmeztetes;
    QComboBox *m_automataMentes;
    QComboBox *m_megtartottMentesek;
    QLineEdit *m_automataMentesHelye;
};

class TNyomtatoPanel final : public TBeallitasPanel
{
    Q_OBJECT
public:
    explicit TNyomtatoPanel(QWidget *szulo);
    // The printers and, for a printer, its trays are offered by the caller.
    void betolt(const beallitasfo::NyomtatoAdatok &a, const QStringList &nyomtatok);
    beallitasfo::NyomtatoAdatok adatok() const;
    QString nyomtato() const;
    void setTalcak(const QStringList &talcak, const QString &valasztott);

signals:
    // Another printer was chosen: its trays are to be offered.
    void nyomtatoValtozott();

private:
    QComboBox *m_nyomtato;
    QComboBox *m_talca;
    QComboBox *m_pdf;
    QComboBox *m_duplex;
    QLineEdit *m_margoFelso;
    QLineEdit *m_margoAlso;
    TSzinDoboz *m_listaSatir;
    QComboBox *m_betutipus;
};

class TSzinPanel final : public TBeallitasPanel
{
    Q_OBJECT
public:
    explicit TSzinPanel(QWidget *szulo);
    void betolt(const beallitasfo::SzinAdatok &a);
    beallitasfo::SzinAdatok adatok() const;

private:
    TSzinDoboz *m_aktualisSor;
    TSzinDoboz *m_figyelmeztetes;
    TSzinDoboz *m_zaras;
    TSzinDoboz *m_rontott;
    QLineEdit *m_betumeret;
};

} // namespace tb

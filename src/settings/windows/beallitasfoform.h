#pragma once

// The settings window: a start panel with the six categories, each opening its own panel that
// shows the stored values and saves them with "&Mentés" after the checks of beallitasfo.h.
// Esc on a category panel returns to the start panel; only there does the window close.

#include "ablakkonvencio.h"
#include "beallitasfo.h"

#include <QColor>
#include <QLabel>
#include <functional>
#include <map>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QRadioButton;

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

signals:
    void valasztas();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor m_szin;
};

class TBeallitasFoForm final : public TAlapDialog
{
    Q_OBJECT
public:
    // Asks for a colour, starting from the given one; nothing when cancelled.
    using SzinValaszto = std::function<std::optional<QColor>(const QColor &)>;

    explicit TBeallitasFoForm(AppContext &context, QWidget *parent = nullptr);

    // The colour dialog (QColorDialog unless replaced).
    void setSzinValaszto(SzinValaszto valaszto) { m_szinValaszto = std::move(valaszto); }
    // Was any panel saved while the window was open?
    bool mentett() const { return m_mentett; }
    beallitasfo::Panel aktualisPanel() const { return m_aktualis; }

    void PanelMegjelenit(beallitasfo::Panel panel);
    // Opens a category's panel after its permission check.
    void KategoriaMegnyitas(beallitasfo::Panel panel);
    // Saves the visible panel; back to the start panel when it succeeded.
    void RendbenActExecute();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *foPanel();
    QWidget *cimadatokPanel();
    QWidget *altalanosPanel();
    QWidget *bizonylatPanel();
    QWidget *kezelesPanel();
    QWidget *nyomtatoPanel();
    QWidget *szinPanel();

    void betoltes(beallitasfo::Panel panel);
    beallitasfo::Eredmeny mentes(beallitasfo::Panel panel);

    // Controls, each with its label as buddy, added as a row of the grid.
    QLineEdit *szovegMezo(QGridLayout *g, const QString &nev, const QString &felirat, int hossz);
    QLineEdit *szamMezo(QGridLayout *g, const QString &nev, const QString &felirat, int hossz, int uresErtek,
                        bool nullaIs = false);
    QComboBox *lista(QGridLayout *g, const QString &nev, const QString &felirat,
                     const QStringList &feliratok = {});
    QCheckBox *jelolo(QGridLayout *g, const QString &nev, const QString &felirat);
    TSzinDoboz *szinDoboz(QGridLayout *g, const QString &nev, const QString &felirat);
    void SorszamozasFeliratok();
    void AutomataMentesEngedelyezes();
    void MentesHelyValasztas();
    void TalcaFeltoltes(const QString &talca);
    void BetutipusFeltoltes(QComboBox *combo, const QString &tarolt);

    beallitasfo::Panel m_aktualis = beallitasfo::Panel::Fo;
    std::map<beallitasfo::Panel, QWidget *> m_panelek;
    QToolButton *m_okBtn = nullptr;
    QToolButton *m_megseBtn = nullptr;
    QAction *m_rendbenAct = nullptr;
    SzinValaszto m_szinValaszto;
    bool m_mentett = false;

    beallitasfo::AltalanosAdatok m_altalanos;
    beallitasfo::KezelesAdatok m_kezeles;
    QString m_mentesHelye;
};

} // namespace tb

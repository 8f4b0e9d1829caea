#pragma once

// The settings window: a start panel with the six categories, each opening its own panel that
// shows the stored values and saves them with "&Mentés" after the checks of beallitasfo.h.
// Esc on a category panel returns to the start panel; only there does the window close.

#include "ablakkonvencio.h"
#include "beallitasfo.h"
#include "beallitaspanelek.h"

#include <QColor>
#include <functional>
#include <map>
#include <optional>

class QAction;

namespace tb {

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
    void betoltes(beallitasfo::Panel panel);
    beallitasfo::Eredmeny mentes(beallitasfo::Panel panel);
    void SzinValasztas(TSzinDoboz *doboz);
    void MentesHelyValasztas();
    void TalcaFeltoltes(const QString &talca);

    TFoPanel *m_foPanel;
    TCimadatokPanel *m_cimadatokPanel;
    TAltalanosPanel *m_altalanosPanel;
    TBizonylatPanel *m_bizonylatPanel;
    TKezelesPanel *m_kezelesPanel;
    TNyomtatoPanel *m_nyomtatoPanel;
    TSzinPanel *m_szinPanel;
    beallitasfo::Panel m_aktualis = beallitasfo::Panel::Fo;
    std::map<beallitasfo::Panel, QWidget *> m_panelek;
    QToolButton *m_okBtn = nullptr;
    QToolButton *m_megseBtn = nullptr;
    QAction *m_rendbenAct = nullptr;
    SzinValaszto m_szinValaszto;
    bool m_mentett = false;

    beallitasfo::AltalanosAdatok m_altalanos;
    beallitasfo::KezelesAdatok m_kezeles;
};

} // namespace tb

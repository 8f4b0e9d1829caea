/*
 * Shows a settings dialog that holds a start panel and six category panels in one vertical layout,
 * with only one panel visible at a time. The start panel's buttons emit kategoria.
 * KategoriaMegnyitas answers that by checking permission, loading the stored values through
 * betoltes, showing the panel with PanelMegjelenit and focusing its first editable control. Saving
 * runs through m_rendbenAct, which the OK button triggers. RendbenActExecute calls mentes; on
 * success it marks m_mentett and returns to the start panel, and on failure it warns and focuses
 * the named field. Esc or reject on a category returns to the start panel, and the window only
 * closes from there.
 */
#include "beallitasfoform.h"

#include "appcontext.h"
#include "registry.h"
#include "szinsema.h"

#include <QAction>
#include <QCloseEvent>
#include <QColorDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace tb {

using beallitasfo::Panel;
namespace bf = beallitasfo;

TBeallitasFoForm::TBeallitasFoForm(AppContext &context, QWidget *parent)
    : TAlapDialog(context, u"BeallitasFoForm"_s, u"Beállítások"_s, bf::FoSugoTema, parent)
{
    // This is the default chooser. QColorDialog returns an invalid colour on cancel, which becomes
    // nullopt here, so SzinValasztas leaves the box unchanged.
    m_szinValaszto = [this](const QColor &szin) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(szin, this);
        if (!c.isValid())
            return std::nullopt;
        return c;
    };
    auto *v = new QVBoxLayout(torzs());
    v->setContentsMargins(0, 0, 0, 0);
    // m_panelek is a std::map keyed by Panel, so the loop below adds the widgets to the layout in
    // the enum's value order, not in the order of these lines.
    m_panelek[Panel::Fo] = m_foPanel = new TFoPanel(torzs());
    m_panelek[Panel::Cimadatok] = m_cimadatokPanel = new TCimadatokPanel(torzs());
    m_panelek[Panel::Altalanos] = m_altalanosPanel = new TAltalanosPanel(torzs());
    m_panelek[Panel::Bizonylat] = m_bizonylatPanel = new TBizonylatPanel(torzs());
    m_panelek[Panel::Kezeles] = m_kezelesPanel = new TKezelesPanel(torzs());
    m_panelek[Panel::Nyomtato] = m_nyomtatoPanel = new TNyomtatoPanel(torzs());
    m_panelek[Panel::Szinek] = m_szinPanel = new TSzinPanel(torzs());
    for (const auto &[panel, w] : m_panelek) {
        v->addWidget(w);
        // The cast lets only TBeallitasPanel-derived panels forward their colour boxes' requests
        // to SzinValasztas.
        if (auto *p = qobject_cast<TBeallitasPanel *>(w))
            connect(p, &TBeallitasPanel::szinValasztas, this, &TBeallitasFoForm::SzinValasztas);
    }
    connect(m_foPanel, &TFoPanel::kategoria, this, &TBeallitasFoForm::KategoriaMegnyitas);
    // The save-location field is read-only. eventFilter turns clicks and most keys on it into a
    // folder dialog.
    m_kezelesPanel->mentesHelye()->installEventFilter(this);
    // Passing an empty tray name means no stored tray matches, so after a printer change the tray
    // list falls back to its first entry.
    connect(m_nyomtatoPanel, &TNyomtatoPanel::nyomtatoValtozott, this, [this] { TalcaFeltoltes({}); });

    gombsor()->addStretch();
    m_rendbenAct = new QAction(u"&Mentés"_s, this);
    m_rendbenAct->setObjectName(u"RendbenAct"_s);
    connect(m_rendbenAct, &QAction::triggered, this, &TBeallitasFoForm::RendbenActExecute);
    m_okBtn = okGomb(u"OkBtn"_s, u"&Mentés"_s);
    // The button only triggers the action, so clicks and the action share one save path,
    // RendbenActExecute.
    connect(m_okBtn, &QToolButton::clicked, m_rendbenAct, &QAction::trigger);
    m_megseBtn = megseGomb(u"MegseBtn"_s, u"Bezárás"_s);
    PanelMegjelenit(Panel::Fo);
}

void TBeallitasFoForm::PanelMegjelenit(Panel panel)
{
    // The centre is taken before any resize so the window can be put back around it below.
    const QPoint kozep = geometry().center();
    for (const auto &[p, w] : m_panelek)
        w->setVisible(p == panel);
    m_aktualis = panel;
    const bool fo = panel == Panel::Fo;
    // k is only dereferenced for category panels; the start panel uses its own title and help
    // topic.
    const bf::Kategoria *k = bf::KategoriaPanel(panel);
    setCim(fo ? u"Beállítások"_s : k->felirat);
    setSugoTema(fo ? bf::FoSugoTema : k->sugo);
    m_megseBtn->setText(fo ? u"Bezárás"_s : u"Mégse"_s);
    m_okBtn->setVisible(!fo);
    m_okBtn->setEnabled(!fo);
    // The hint label is looked up by name and may be absent, in which case nothing happens.
    if (auto *hint = findChild<QLabel *>(u"OkBtnHint"_s))
        hint->setVisible(!fo);
    m_rendbenAct->setEnabled(!fo);
    if (fo)
        m_foPanel->elsoGomb()->setFocus();
    // The layout takes the shown panel's size at once, smaller as well as larger (the area of the
    // panels tells its new size before the window's layout is asked); the window stays centred
    // where it was, with its heading on the screen.
    torzs()->updateGeometry();
    if (layout())
        layout()->activate();
    adjustSize();
    // The window is only repositioned once shown. For example, with the old centre at (500,400)
    // and a new size of 600x300, the top-left becomes (200,250). Only the top and left are clamped
    // to the available screen area, so the title bar can't go above or left of the screen.
    if (isVisible()) {
        QRect g = geometry();
        g.moveCenter(kozep);
        if (const QScreen *kepernyo = screen()) {
            const QRect hely = kepernyo->availableGeometry();
            g.moveTop(std::max(g.top(), hely.top()));
            g.moveLeft(std::max(g.left(), hely.left()));
        }
        setGeometry(g);
    }
    AkadalymentesNevek(this);
}

void TBeallitasFoForm::KategoriaMegnyitas(Panel panel)
{
    // If the permission check fails, the current panel stays as it is and nothing is loaded.
    if (!bf::KategoriaMegnyithato(context(), panel))
        return;
    // Stored values are reloaded on every opening, so edits left unsaved on an earlier visit are
    // discarded.
    betoltes(panel);
    PanelMegjelenit(panel);
    // The first control of the panel that can be changed takes the focus (a read-only field
    // stays in the Tab order, but is not where typing starts).
    QWidget *w = m_panelek[panel];
    for (QWidget *c : w->findChildren<QWidget *>()) {
        const auto *mezo = qobject_cast<QLineEdit *>(c);
        // isVisibleTo skips hidden rows such as the expense starting number when numbering is
        // shared. Group boxes are skipped because they can take focus without being an input.
        if (c->isEnabled() && c->isVisibleTo(w) && (c->focusPolicy() & Qt::TabFocus) &&
            !qobject_cast<QGroupBox *>(c) && !(mezo && mezo->isReadOnly())) {
            c->setFocus();
            break;
        }
    }
}

void TBeallitasFoForm::RendbenActExecute()
{
    // The start panel has nothing to save, even if the action is triggered.
    if (m_aktualis == Panel::Fo)
        return;
    const bf::Eredmeny e = mentes(m_aktualis);
    if (!e.sikeres) {
        if (!e.uzenet.isEmpty())
            context().FigyelmeztetoUzenet(e.uzenet, u"Figyelmeztetés"_s);
        // e.mezo is an object name; if it is empty or no child has that name, the focus stays
        // where it was.
        if (QWidget *mezo = findChild<QWidget *>(e.mezo))
            mezo->setFocus();
        return;
    }
    m_mentett = true;
    // Kept before PanelMegjelenit overwrites m_aktualis.
    const Panel mentettPanel = m_aktualis;
    PanelMegjelenit(Panel::Fo);
    // After saving colours, the scheme is read back from the registry and applied to this window.
    if (mentettPanel == Panel::Szinek)
        SzinekBeallitasa(this, SzinsemaBetoltes(context().registry()));
}

void TBeallitasFoForm::reject()
{
    if (m_aktualis != Panel::Fo) {
        // Leaving the colour panel also reapplies the stored scheme from the registry.
        const bool szinek = m_aktualis == Panel::Szinek;
        PanelMegjelenit(Panel::Fo);
        if (szinek)
            SzinekBeallitasa(this, SzinsemaBetoltes(context().registry()));
        return;
    }
    // Only the start panel lets the dialog actually be rejected.
    TAlapDialog::reject();
}

void TBeallitasFoForm::closeEvent(QCloseEvent *event)
{
    if (m_aktualis != Panel::Fo) {
        // Ignoring the event keeps the window open while a category panel is shown.
        event->ignore();
        return;
    }
    TAlapDialog::closeEvent(event);
}

void TBeallitasFoForm::SzinValasztas(TSzinDoboz *doboz)
{
    if (const std::optional<QColor> c = m_szinValaszto(doboz->szin()))
        doboz->setSzin(*c);
}

bool TBeallitasFoForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_kezelesPanel->mentesHelye()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The press is consumed, so the field never gets a caret from the mouse.
            MentesHelyValasztas();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
            // Moving on is not choosing: Tab, and Enter while it moves between fields.
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab ||
                (enter && context().allapot.EnterNavigacio()) || key == Qt::Key_Escape ||
                key == Qt::Key_F10 || key == Qt::Key_F1)
                return false;
            // Any other key, such as a letter, Space, or Enter when it accepts windows, opens the
            // chooser and is swallowed.
            MentesHelyValasztas();
            return true;
        }
    }
    return TAlapDialog::eventFilter(watched, event);
}

void TBeallitasFoForm::MentesHelyValasztas()
{
    QLineEdit *hely = m_kezelesPanel->mentesHelye();
    const QString mappa =
        context().fajlDialogus().folderName(this, u"Automatikus biztonsági mentések helye"_s, hely->text());
    // An empty result keeps the current path.
    if (!mappa.isEmpty())
        hely->setText(mappa);
}

void TBeallitasFoForm::TalcaFeltoltes(const QString &talca)
{
    // The trays offered depend on the printer currently selected in the panel. talca is
    // preselected by its stored name, and the first tray is used when it isn't found.
    m_nyomtatoPanel->setTalcak(bf::TalcaKinalat(context(), m_nyomtatoPanel->nyomtato()), talca);
}

} // namespace tb

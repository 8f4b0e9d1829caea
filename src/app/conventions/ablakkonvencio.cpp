/*
 * Builds the common look and behaviour of the program's dialogs: a header band with a title and an
 * optional help button, a separator, a body, and a button bar of shaped buttons with key hints
 * under them. The builders tag widgets by object name (Shape1, Shape2, Shape3, AblakFejFelirat)
 * and by the alakGomb and link properties, and SzinekBeallitasa finds them by those tags to apply
 * a colour scheme. TAlapDialog assembles these parts, and subclasses fill torzs() and add buttons.
 * On first show the dialog applies colours, Enter navigation and its stored position, and done
 * saves the position again.
 */
#include "ablakkonvencio.h"

#include "ablakmeret.h"
#include "appcontext.h"
#include "registry.h"
#include "szinsema.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

void hatter(QWidget *w, const QColor &szin)
{
    // Without auto-fill the widget does not paint its Window colour, so the palette change would
    // not show.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, szin);
    w->setPalette(p);
}

void szovegSzin(QWidget *w, const QColor &szin)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, szin);
    // ButtonText is set too, so tool buttons tagged as links, such as the help button, take the
    // colour as well as labels do.
    p.setColor(QPalette::ButtonText, szin);
    w->setPalette(p);
}

class EnterSzuro final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Any key other than Return or keypad Enter passes through unchanged.
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w)
            return false;
        // An open drop-down list takes Enter itself.
        if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->view() && combo->view()->isVisible())
            return false;
        // What Tab would do: the next control in the focus chain.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // The synthesized press goes straight to the watched widget and the original Enter is
        // consumed, so the field never acts on Enter itself.
        QCoreApplication::sendEvent(w, &tab);
        return true;
    }
};

} // namespace

TLinkLabel::TLinkLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setProperty("link", true);
    setCursor(Qt::PointingHandCursor);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // clicked fires only for a left-button release inside the label, so pressing and then dragging
    // off the label cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void TLinkLabel::enterEvent(QEnterEvent *event)
{
    // While the hourglass shows, the pointer stays what the application set.
    setCursor(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                             : Qt::PointingHandCursor);
    QLabel::enterEvent(event);
}

QFrame *FejlecSav(QWidget *parent, const QString &cim, bool sugoGomb)
{
    auto *sav = new QFrame(parent);
    sav->setObjectName(u"Shape1"_s);
    sav->setMinimumHeight(48);
    auto *layout = new QHBoxLayout(sav);
    layout->setContentsMargins(12, 6, 12, 6);
    auto *felirat = new QLabel(cim, sav);
    felirat->setObjectName(u"AblakFejFelirat"_s);
    QFont f = felirat->font();
    // The title font is half again the default size: a 9-point font becomes 13.5 points.
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    felirat->setFont(f);
    layout->addWidget(felirat, 1);
    if (sugoGomb) {
        auto *help = new QToolButton(sav);
        help->setObjectName(u"HelpBtn"_s);
        help->setText(u"Segítség [F1]"_s);
        help->setToolTip(u"Segítség az ablak használatához"_s);
        help->setAutoRaise(true);
        // The help button never takes focus; the dialog's F1 shortcut reaches the same topic.
        help->setFocusPolicy(Qt::NoFocus);
        help->setProperty("link", true);
        layout->addWidget(help, 0, Qt::AlignRight | Qt::AlignTop);
    }
    return sav;
}

QFrame *Elvalaszto(QWidget *parent)
{
    auto *sav = new QFrame(parent);
    sav->setObjectName(u"Shape2"_s);
    sav->setFixedHeight(7);
    return sav;
}

QFrame *GombSav(QWidget *parent, QHBoxLayout **layout)
{
    auto *sav = new QFrame(parent);
    sav->setObjectName(u"Shape3"_s);
    auto *l = new QHBoxLayout(sav);
    l->setContentsMargins(10, 8, 10, 8);
    l->setSpacing(8);
    if (layout)
        *layout = l;
    return sav;
}

QToolButton *AlakGomb(QWidget *parent, QBoxLayout *layout, const QString &objectName, const QString &text,
                      const QString &hint, int width)
{
    auto *oszlop = new QWidget(parent);
    auto *v = new QVBoxLayout(oszlop);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto *gomb = new QToolButton(oszlop);
    gomb->setObjectName(objectName);
    gomb->setText(text);
    gomb->setProperty("alakGomb", true);
    // A width of 75 gives a tall button of 70 pixels, and any other width a 34-pixel one.
    // SzinekBeallitasa also tests for width 75 to give such buttons the button-bar colour instead
    // of the general button colour.
    gomb->setFixedSize(width, width == 75 ? 70 : 34);
    gomb->setFocusPolicy(Qt::StrongFocus);
    gomb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    v->addWidget(gomb, 0, Qt::AlignHCenter);
    auto *jel = new QLabel(hint, oszlop);
    jel->setObjectName(objectName + u"Hint"_s);
    jel->setAlignment(Qt::AlignHCenter);
    QFont f = jel->font();
    // The hint under the button is smaller: a 10-point font becomes 8.5 points.
    f.setPointSizeF(f.pointSizeF() * 0.85);
    jel->setFont(f);
    v->addWidget(jel, 0, Qt::AlignHCenter);
    if (layout)
        layout->addWidget(oszlop);
    return gomb;
}

void MenuCim(QMenu *menu, const QString &szoveg)
{
    QAction *cim = menu->addAction(szoveg);
    QFont felkover = cim->font();
    felkover.setBold(true);
    cim->setFont(felkover);
    // The title entry is disabled so it cannot be triggered, and bold so it stands apart from the
    // actions.
    cim->setEnabled(false);
}

void SzinekBeallitasa(QWidget *ablak, const Szinsema &szinek)
{
    hatter(ablak, szinek.hatter);
    if (auto *w = ablak->findChild<QWidget *>(u"Shape1"_s))
        hatter(w, szinek.fejlec);
    if (auto *w = ablak->findChild<QWidget *>(u"AblakFejFelirat"_s))
        szovegSzin(w, szinek.fejlecSzoveg);
    if (auto *w = ablak->findChild<QWidget *>(u"Shape2"_s))
        hatter(w, szinek.elvalaszto);
    if (auto *w = ablak->findChild<QWidget *>(u"Shape3"_s))
        hatter(w, szinek.gombsav);
    for (QToolButton *gomb : ablak->findChildren<QToolButton *>()) {
        if (!gomb->property("alakGomb").toBool())
            continue;
        QPalette p = gomb->palette();
        p.setColor(QPalette::Button, gomb->width() == 75 ? szinek.gombsav : szinek.gomb);
        gomb->setPalette(p);
    }
    // Every widget with the link property, labels and the help button alike, takes the link
    // colour.
    for (QWidget *w : ablak->findChildren<QWidget *>()) {
        if (w->property("link").toBool())
            szovegSzin(w, szinek.link);
    }
}

void EnterNavigacioTelepites(QWidget *ablak)
{
    // One filter object, owned by the window, serves every field. Only widgets that exist when
    // this runs are covered, since findChildren is read once.
    auto *szuro = new EnterSzuro(ablak);
    for (QWidget *w : ablak->findChildren<QWidget *>()) {
        // Fields that handle Enter themselves (the grids' search fields).
        if (w->property("sajatEnter").toBool())
            continue;
        // Only text fields, combo boxes, check boxes, radio buttons and spin boxes get the filter;
        // all other widgets are left as they are.
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w) ||
            qobject_cast<QRadioButton *>(w) || qobject_cast<QAbstractSpinBox *>(w))
            w->installEventFilter(szuro);
    }
}

TAlapDialog::TAlapDialog(AppContext &context, const QString &objectName, const QString &cim,
                         const QString &sugoTema, QWidget *parent)
    : QDialog(parent), m_context(context), m_sugoTema(sugoTema)
{
    setObjectName(objectName);
    setWindowTitle(cim);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The help button and the F1 key exist only when a help topic is given.
    QFrame *fejlec = FejlecSav(this, cim, !sugoTema.isEmpty());
    // The title label is looked up by name so that setCim can change it later.
    m_fejFelirat = fejlec->findChild<QLabel *>(u"AblakFejFelirat"_s);
    layout->addWidget(fejlec);
    layout->addWidget(Elvalaszto(this));
    m_torzs = new QWidget(this);
    m_torzs->setObjectName(u"Torzs"_s);
    // The body gets stretch 1, so it takes the extra height when the window grows.
    layout->addWidget(m_torzs, 1);
    layout->addWidget(GombSav(this, &m_gombsor));

    if (!sugoTema.isEmpty()) {
        auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
        connect(f1, &QShortcut::activated, this, [this] { m_context.sugo().SugoTema(m_sugoTema); });
        if (auto *help = fejlec->findChild<QToolButton *>(u"HelpBtn"_s))
            connect(help, &QToolButton::clicked, this, [this] { m_context.sugo().SugoTema(m_sugoTema); });
    }
}

void TAlapDialog::setCim(const QString &cim)
{
    m_fejFelirat->setText(cim);
    setWindowTitle(cim);
}

QToolButton *TAlapDialog::okGomb(const QString &objectName, const QString &text)
{
    QToolButton *gomb = AlakGomb(this, m_gombsor, objectName, text, u"[ F10 ]"_s);
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, gomb, &QToolButton::click);
    // Enter presses the confirming button unless Enter moves between fields.
    if (!m_context.allapot.EnterNavigacio) {
        auto *enter = new QShortcut(QKeySequence(Qt::Key_Return), this);
        connect(enter, &QShortcut::activated, gomb, &QToolButton::click);
    }
    return gomb;
}

QToolButton *TAlapDialog::gomb(const QString &objectName, const QString &text, const QString &hint,
                               const QKeySequence &billentyu, const std::function<void()> &muvelet,
                               int szelesseg)
{
    QToolButton *b = AlakGomb(this, m_gombsor, objectName, text, hint, szelesseg);
    connect(b, &QToolButton::clicked, this, muvelet);
    // An empty key sequence adds no shortcut; the button then works by click only.
    if (!billentyu.isEmpty())
        connect(new QShortcut(billentyu, this), &QShortcut::activated, b, &QToolButton::click);
    return b;
}

QToolButton *TAlapDialog::megseGomb(const QString &objectName, const QString &text)
{
    QToolButton *gomb = AlakGomb(this, m_gombsor, objectName, text, u"[ Esc ]"_s);
    // Cancel rejects, which runs done and so saves the position when position memory is on.
    connect(gomb, &QToolButton::clicked, this, &QDialog::reject);
    return gomb;
}

void TAlapDialog::showEvent(QShowEvent *event)
{
    // Colours, Enter navigation and the stored position are applied on the first show only, after
    // the subclass has built all its widgets, so showing the window again does not install the
    // filters twice.
    if (m_elsoMegjelenes) {
        m_elsoMegjelenes = false;
        SzinekBeallitasa(this, SzinsemaBetoltes(m_context.registry()));
        if (m_context.allapot.EnterNavigacio)
            EnterNavigacioTelepites(this);
        if (m_pozicioMemoria)
            AblakPozicioBetoltes(this, m_context);
    }
    QDialog::showEvent(event);
    if (!m_toroltUzenet.isEmpty()) {
        // std::exchange empties the stored message, so it is shown only once. The zero-delay timer
        // lets the window appear first, then shows the warning and closes the dialog with
        // Rejected.
        QTimer::singleShot(0, this, [this, uzenet = std::exchange(m_toroltUzenet, {})] {
            m_context.FigyelmeztetoUzenet(uzenet);
            done(QDialog::Rejected);
        });
    }
}

void TAlapDialog::toroltTetelBezaras(const QString &uzenet)
{
    m_toroltUzenet = uzenet;
}

void TAlapDialog::done(int result)
{
    // Windows that turned position memory off, such as the centred item editor, neither load nor
    // save a position.
    if (m_pozicioMemoria)
        AblakPozicioMentes(this, m_context);
    QDialog::done(result);
}

} // namespace tb

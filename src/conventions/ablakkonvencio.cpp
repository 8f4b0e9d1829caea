#include "ablakkonvencio.h"

#include "ablakmeret.h"
#include "appcontext.h"
#include "registry.h"
#include "szinsema.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStyleOptionFocusRect>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

void hatter(QWidget *w, const QColor &szin)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, szin);
    w->setPalette(p);
}

void szovegSzin(QWidget *w, const QColor &szin)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, szin);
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
        // What Tab does in the window: the next control in the focus chain (sent to the window,
        // so that a date field does not step through its own parts first).
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(w->window(), &tab);
        return true;
    }
};

// Enter or keypad Enter without other modifiers.
bool enterBillentyu(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Keys that open a link label: Enter, keypad Enter and Space.
bool linkBillentyu(const QKeyEvent *key)
{
    return enterBillentyu(key) || (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier);
}

// Enter on a focused button presses it, before any window shortcut on Enter.
class GombEnterSzuro final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto *gomb = qobject_cast<QAbstractButton *>(watched);
        if (!gomb || !gomb->isEnabled() || !enterBillentyu(static_cast<QKeyEvent *>(event)))
            return false;
        event->accept();
        if (event->type() == QEvent::KeyPress)
            gomb->click();
        return true;
    }
};

// What assistive technology sees of a link label: a link with a press action.
class LinkLabelAkadalymentes final : public QAccessibleWidget
{
public:
    explicit LinkLabelAkadalymentes(TLinkLabel *link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return link()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction())
            return {u"Enter"_s, u"Space"_s};
        return {};
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction() && widget()->isEnabled())
            link()->click();
    }

private:
    TLinkLabel *link() const { return static_cast<TLinkLabel *>(widget()); }
};

// A drop-down list (a lookup field too) is named by its label and gives its text as its value,
// on every platform (Qt names it by its text on Unix, where its label is only a relation). The
// AT-SPI bridge passes neither the value nor a child with the chosen entry on, so a list that
// cannot be typed into also offers its chosen entry as its (read-only) text, which a screen
// reader reads as what the list shows; an editable one has its line for that.
class LenyiloListaAkadalymentes final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit LenyiloListaAkadalymentes(QComboBox *lista) : QAccessibleWidget(lista, QAccessible::ComboBox) {}

    void *interface_cast(QAccessible::InterfaceType tipus) override
    {
        if (tipus == QAccessible::TextInterface && !lista()->isEditable())
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(tipus);
    }

    // The chosen entry as a text nobody can select or edit.
    QString text(int startOffset, int endOffset) const override
    {
        const QString szoveg = lista()->currentText();
        startOffset = std::clamp(startOffset, 0, int(szoveg.size()));
        endOffset =
            endOffset < 0 ? int(szoveg.size()) : std::clamp(endOffset, startOffset, int(szoveg.size()));
        return szoveg.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(lista()->currentText().size()); }
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return lista()->currentText();
        const QString szoveg = QAccessibleWidget::text(t);
        // Without a label, its text (as Qt names it).
        if (t == QAccessible::Name && szoveg.isEmpty())
            return lista()->currentText();
        return szoveg;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = lista()->isEditable();
        s.expandable = true;
        s.expanded = lista()->view() && lista()->view()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }
    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString &action) override
    {
        if (action == showMenuAction() && widget()->isEnabled())
            lista()->showPopup();
    }

private:
    QComboBox *lista() const { return static_cast<QComboBox *>(widget()); }
};

// The shown pop-up menus that are not a submenu of another shown menu (those are reached through
// their entry in that menu).
QList<QMenu *> felugroMenuk()
{
    QList<QMenu *> menuk;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *menu = qobject_cast<QMenu *>(w);
        if (!menu || !menu->isVisible())
            continue;
        const QList<QObject *> helyek = menu->menuAction()->associatedObjects();
        const bool almenu = std::any_of(helyek.cbegin(), helyek.cend(), [menu](QObject *o) {
            auto *szulo = qobject_cast<QMenu *>(o);
            return szulo && szulo != menu && szulo->isVisible();
        });
        if (!almenu)
            menuk << menu;
    }
    return menuk;
}

// The program as assistive technology walks it: its windows and, while one is shown, each pop-up
// menu (Qt leaves pop-ups out of the application's children, so a screen reader walking the tree
// never finds an open menu).
class AlkalmazasAkadalymentes final : public QAccessibleApplication
{
public:
    int childCount() const override
    {
        return QAccessibleApplication::childCount() + int(felugroMenuk().size());
    }
    QAccessibleInterface *child(int index) const override
    {
        const int ablakok = QAccessibleApplication::childCount();
        if (index < ablakok)
            return QAccessibleApplication::child(index);
        const QList<QMenu *> menuk = felugroMenuk();
        return index - ablakok < menuk.size()
                   ? QAccessible::queryAccessibleInterface(menuk.at(index - ablakok))
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *gyermek) const override
    {
        if (!gyermek)
            return -1;
        const qsizetype hely = felugroMenuk().indexOf(qobject_cast<QMenu *>(gyermek->object()));
        return hely >= 0 ? QAccessibleApplication::childCount() + int(hely)
                         : QAccessibleApplication::indexOfChild(gyermek);
    }
};

// Consulted before Qt's own interfaces, class by class from the most derived one.
QAccessibleInterface *akadalymentesGyar(const QString &osztaly, QObject *object)
{
    if (object && object == QCoreApplication::instance())
        return new AlkalmazasAkadalymentes;
    if (auto *link = qobject_cast<TLinkLabel *>(object))
        return new LinkLabelAkadalymentes(link);
    if (osztaly == u"QComboBox"_s) {
        if (auto *lista = qobject_cast<QComboBox *>(object))
            return new LenyiloListaAkadalymentes(lista);
    }
    return nullptr;
}

// The capital accents (Á É Í Ó Ö Ő Ú Ü Ű) reach above the ascent of common fonts (two pixels in
// DejaVu Sans at 9 points): a label as high as its line of text cuts their tops ("Élet Őrző"
// reads "Elet Orző"). Every label keeps that much room above its text, and its size hint grows
// by as much; again when its font changes.
class EkezetHelySzuro final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Polish && event->type() != QEvent::FontChange)
            return false;
        auto *label = qobject_cast<QLabel *>(watched);
        if (!label || label->hasScaledContents())
            return false;
        const QFontMetrics fm(label->font());
        const int kell = std::max(0, -fm.tightBoundingRect(u"ÁÉÍÓÖŐÚÜŰ"_s).top() - fm.ascent());
        const int eddig = label->property("ekezetHely").toInt();
        if (kell != eddig) {
            QMargins m = label->contentsMargins();
            m.setTop(m.top() - eddig + kell);
            label->setContentsMargins(m);
            label->setProperty("ekezetHely", kell);
        }
        return false;
    }
};

void ekezetHelyTelepites()
{
    static const bool telepitve = [] {
        QCoreApplication::instance()->installEventFilter(new EkezetHelySzuro(QCoreApplication::instance()));
        return true;
    }();
    Q_UNUSED(telepitve);
}

void akadalymentesGyarTelepites()
{
    static const bool telepitve = [] {
        QAccessible::installFactory(akadalymentesGyar);
        // The accessibility bus may have asked for the application before: its answer is made again.
        if (QAccessibleInterface *app = QAccessible::queryAccessibleInterface(QCoreApplication::instance());
            app && !dynamic_cast<AlkalmazasAkadalymentes *>(app)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(app));
        }
        return true;
    }();
    Q_UNUSED(telepitve);
}

// The controls that take a value and get a name from their label.
bool mezo(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractItemView *>(w) ||
           qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

// A part of another field (the line of an editable list, a drop-down's list) or of another window.
bool beagyazott(const QWidget *w, const QWidget *ablak)
{
    if (w->window() != ablak)
        return true;
    for (const QWidget *p = w->parentWidget(); p && p != ablak; p = p->parentWidget()) {
        if (mezo(p))
            return true;
    }
    return false;
}

// A table cell's name: its two headings as a person says them, a numbered line after its column
// ("Jogcím 2."), a named row before it ("Házipénztár, Bevétel").
QString tablazatNev(QWidget *w)
{
    QWidget *szulo = w->parentWidget();
    if (!szulo || !szulo->property("tablazat").toBool())
        return {};
    auto *racs = qobject_cast<QGridLayout *>(szulo->layout());
    const int i = racs ? racs->indexOf(w) : -1;
    if (i < 0)
        return {};
    int sor = 0, oszlop = 0, sorok = 0, oszlopok = 0;
    racs->getItemPosition(i, &sor, &oszlop, &sorok, &oszlopok);
    const auto felirat = [racs](int r, int c) {
        QLayoutItem *item = racs->itemAtPosition(r, c);
        auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
        return label ? FeliratNev(label->text()) : QString();
    };
    if (sor < 1 || oszlop < 1)
        return {};
    const QString oszlopFejlec = felirat(0, oszlop);
    const QString sorFejlec = felirat(sor, 0);
    if (oszlopFejlec.isEmpty() || sorFejlec.isEmpty())
        return {};
    const bool sorszam = sorFejlec.endsWith(u'.') && sorFejlec.chopped(1).toInt() > 0;
    return sorszam ? QString(oszlopFejlec + u' ' + sorFejlec) : QString(sorFejlec + u", "_s + oszlopFejlec);
}

} // namespace

TLinkLabel::TLinkLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    akadalymentesGyarTelepites();
    ekezetHelyTelepites();
    setProperty("link", true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void TLinkLabel::click()
{
    emit clicked();
}

bool TLinkLabel::event(QEvent *event)
{
    // The keys that open the link are the link's own, not a window shortcut's.
    if (event->type() == QEvent::ShortcutOverride && linkBillentyu(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QLabel::event(event);
}

void TLinkLabel::keyPressEvent(QKeyEvent *event)
{
    if (linkBillentyu(event)) {
        event->accept();
        click();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

void TLinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect keret;
    keret.initFrom(this);
    keret.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &keret, &painter, this);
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
    SavMagassag(sav, 48);
    auto *layout = new QHBoxLayout(sav);
    layout->setContentsMargins(12, 6, 12, 6);
    auto *felirat = new QLabel(cim, sav);
    felirat->setObjectName(u"AblakFejFelirat"_s);
    QFont f = felirat->font();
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
        help->setFocusPolicy(Qt::NoFocus);
        help->setProperty("link", true);
        layout->addWidget(help, 0, Qt::AlignRight | Qt::AlignTop);
    }
    return sav;
}

void SavMagassag(QWidget *sav, int legalabb)
{
    sav->setMinimumHeight(legalabb);
    sav->setSizePolicy(sav->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

QLabel *MezoFelirat(const QString &szoveg, QWidget *mezo, QWidget *parent)
{
    auto *l = new QLabel(szoveg, parent);
    l->setBuddy(mezo);
    return l;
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
    gomb->setFixedSize(std::max(width, gomb->sizeHint().width()), width == 75 ? 70 : 34);
    gomb->setFocusPolicy(Qt::StrongFocus);
    gomb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    GombEnterTelepites(gomb);
    v->addWidget(gomb, 0, Qt::AlignHCenter);
    auto *jel = new QLabel(hint, oszlop);
    jel->setObjectName(objectName + u"Hint"_s);
    jel->setAlignment(Qt::AlignHCenter);
    QFont f = jel->font();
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
    cim->setEnabled(false);
}

void SzinekBeallitasa(QWidget *ablak, const Szinsema &szinek)
{
    ekezetHelyTelepites();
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
    for (QWidget *w : ablak->findChildren<QWidget *>()) {
        if (w->property("link").toBool())
            szovegSzin(w, szinek.link);
    }
}

void EnterNavigacioTelepites(QWidget *ablak)
{
    auto *szuro = new EnterSzuro(ablak);
    for (QWidget *w : ablak->findChildren<QWidget *>()) {
        // Fields that handle Enter themselves (the grids' search fields).
        if (w->property("sajatEnter").toBool())
            continue;
        // A drop-down's own list is another window and keeps its Enter.
        if (w->window() != ablak)
            continue;
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w) ||
            qobject_cast<QRadioButton *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
            qobject_cast<QListView *>(w))
            w->installEventFilter(szuro);
    }
}

void GombEnterTelepites(QAbstractButton *gomb)
{
    if (gomb->property("gombEnter").toBool())
        return;
    gomb->setProperty("gombEnter", true);
    gomb->installEventFilter(new GombEnterSzuro(gomb));
}

void GombokEnterTelepites(QWidget *ablak)
{
    for (QAbstractButton *gomb : ablak->findChildren<QAbstractButton *>()) {
        if (!qobject_cast<QCheckBox *>(gomb) && !qobject_cast<QRadioButton *>(gomb))
            GombEnterTelepites(gomb);
    }
}

QString FeliratNev(const QString &felirat)
{
    QString nev;
    nev.reserve(felirat.size());
    for (qsizetype i = 0; i < felirat.size(); ++i) {
        // "&&" is a shown "&"; a single "&" marks the key.
        if (felirat.at(i) == u'&' && ++i >= felirat.size())
            break;
        nev.append(felirat.at(i));
    }
    nev = nev.trimmed();
    if (nev.endsWith(u':'))
        nev.chop(1);
    return nev.trimmed();
}

void AkadalymentesNevek(QWidget *ablak)
{
    akadalymentesGyarTelepites();
    // Every label of a field, the visible ones apart, in the order they were made.
    QHash<const QWidget *, QStringList> lathato;
    QHash<const QWidget *, QStringList> rejtett;
    for (QLabel *label : ablak->findChildren<QLabel *>()) {
        if (QWidget *buddy = label->buddy(); buddy && !FeliratNev(label->text()).isEmpty())
            (label->isVisibleTo(ablak) ? lathato : rejtett)[buddy].append(FeliratNev(label->text()));
    }
    for (QWidget *w : ablak->findChildren<QWidget *>()) {
        // A check box in a table has no text of its own: its headings name it.
        const bool cella = qobject_cast<QCheckBox *>(w) && !tablazatNev(w).isEmpty();
        if ((!mezo(w) && !cella) || beagyazott(w, ablak))
            continue;
        QString nev = tablazatNev(w);
        if (nev.isEmpty())
            nev = (lathato.contains(w) ? lathato : rejtett).value(w).join(u' ');
        // Without a label of its own, the title of the group it stands in.
        if (auto *csoport = qobject_cast<QGroupBox *>(w->parentWidget()); nev.isEmpty() && csoport)
            nev = FeliratNev(csoport->title());
        const QString eddigi = w->accessibleName();
        if (nev.isEmpty() || (!eddigi.isEmpty() && eddigi != w->property("feliratNev").toString()))
            continue;
        w->setAccessibleName(nev);
        w->setProperty("feliratNev", nev);
        // The line of an editable list or a spin box answers for the field as well.
        for (QLineEdit *sor : w->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
            sor->setAccessibleName(nev);
    }
}

TAlapDialog::TAlapDialog(AppContext &context, const QString &objectName, const QString &cim,
                         const QString &sugoTema, QWidget *parent)
    : QDialog(parent), m_context(context), m_sugoTema(sugoTema)
{
    // Before the window's controls are made, so that none is described by Qt's own kind.
    akadalymentesGyarTelepites();
    ekezetHelyTelepites();
    setObjectName(objectName);
    setWindowTitle(cim);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QFrame *fejlec = FejlecSav(this, cim, !sugoTema.isEmpty());
    m_fejFelirat = fejlec->findChild<QLabel *>(u"AblakFejFelirat"_s);
    layout->addWidget(fejlec);
    layout->addWidget(Elvalaszto(this));
    m_torzs = new QWidget(this);
    m_torzs->setObjectName(u"Torzs"_s);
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
    // Enter presses the confirming button unless Enter moves between fields (a focused button
    // takes Enter itself).
    if (!m_context.allapot.EnterNavigacio()) {
        for (const Qt::Key billentyu : {Qt::Key_Return, Qt::Key_Enter}) {
            auto *enter = new QShortcut(QKeySequence(billentyu), this);
            connect(enter, &QShortcut::activated, gomb, &QToolButton::click);
        }
    }
    return gomb;
}

QToolButton *TAlapDialog::gomb(const QString &objectName, const QString &text, const QString &hint,
                               const QKeySequence &billentyu, const std::function<void()> &muvelet,
                               int szelesseg)
{
    QToolButton *b = AlakGomb(this, m_gombsor, objectName, text, hint, szelesseg);
    connect(b, &QToolButton::clicked, this, muvelet);
    if (!billentyu.isEmpty())
        connect(new QShortcut(billentyu, this), &QShortcut::activated, b, &QToolButton::click);
    return b;
}

QToolButton *TAlapDialog::megseGomb(const QString &objectName, const QString &text)
{
    QToolButton *gomb = AlakGomb(this, m_gombsor, objectName, text, u"[ Esc ]"_s);
    connect(gomb, &QToolButton::clicked, this, &QDialog::reject);
    return gomb;
}

void TAlapDialog::showEvent(QShowEvent *event)
{
    if (m_elsoMegjelenes) {
        m_elsoMegjelenes = false;
        SzinekBeallitasa(this, SzinsemaBetoltes(m_context.registry()));
        if (m_context.allapot.EnterNavigacio())
            EnterNavigacioTelepites(this);
        GombokEnterTelepites(this);
        AkadalymentesNevek(this);
        if (m_pozicioMemoria)
            AblakPozicioBetoltes(this, m_context);
        // Once laid out, never narrower than its controls and button strip need (a minimum the
        // window set itself may be less), and as high as its wrapped texts need at its width (a
        // layout's minimum leaves those lines out): nothing is cut at the edges.
        QTimer::singleShot(0, this, [this] {
            if (!layout())
                return;
            const int szelesseg = layout()->totalMinimumSize().width();
            if (minimumWidth() < szelesseg)
                setMinimumWidth(szelesseg);
            if (width() < szelesseg)
                resize(szelesseg, height());
            if (layout()->hasHeightForWidth() && layout()->totalHeightForWidth(width()) > height())
                resize(width(), layout()->totalHeightForWidth(width()));
        });
    }
    QDialog::showEvent(event);
    if (!m_toroltUzenet.isEmpty()) {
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
    if (m_pozicioMemoria)
        AblakPozicioMentes(this, m_context);
    QDialog::done(result);
    // The keys go back to the window it was opened over. A window manager hands them on; without
    // one (a kiosk or remote session) no window would take them. So once the closing is through,
    // and only when no window is active then and no other modal window has opened meanwhile, the
    // window under it is made the active one.
    QWidget *alatta = parentWidget() ? parentWidget()->window() : nullptr;
    if (!alatta)
        return;
    QTimer::singleShot(0, alatta, [alatta] {
        const QWidget *modalis = QApplication::activeModalWidget();
        if (alatta->isVisible() && !QApplication::activeWindow() && (!modalis || modalis == alatta))
            alatta->activateWindow();
    });
}

} // namespace tb

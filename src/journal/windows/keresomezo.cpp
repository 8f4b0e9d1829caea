/*
 * An editable combo box whose typed text is never added to the list; the search mode decides
 * whether a case-insensitive inline completer is attached and whether the first letter typed into
 * an empty field opens the list.
 */
#include "keresomezo.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>

namespace tb {

TKeresoMezo::TKeresoMezo(QWidget *parent, int maxHossz) : QComboBox(parent)
{
    setEditable(true);
    // Typed text stays free text; Enter does not add it to the offered names.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(15);
    lineEdit()->setMaxLength(maxHossz);
    setMod(KeresesMod::AutoPopup);
}

void TKeresoMezo::setLista(const QStringList &nevek)
{
    const QString szoveg = currentText();
    // clear() also empties the edit text, which is why the text is saved beforehand and put back
    // afterwards.
    clear();
    addItems(nevek);
    setSzoveg(szoveg);
}

void TKeresoMezo::setMod(KeresesMod mod)
{
    m_mod = mod;
    if (mod == KeresesMod::Ki) {
        setCompleter(nullptr);
        return;
    }
    // The completer works on the combo box's own model, so names set later through setLista are
    // offered too.
    auto *c = new QCompleter(model(), this);
    c->setCaseSensitivity(Qt::CaseInsensitive);
    c->setCompletionMode(QCompleter::InlineCompletion);
    setCompleter(c);
}

void TKeresoMezo::setSzoveg(const QString &szoveg)
{
    // Deselecting any item first lets the text stand even when it matches no name.
    setCurrentIndex(-1);
    setEditText(szoveg);
}

void TKeresoMezo::keyPressEvent(QKeyEvent *event)
{
    // AUTO+POPUP: the first letter typed into an empty field opens the list at the names that
    // begin with it.
    const QString betu = event->text();
    if (m_mod == KeresesMod::AutoPopup && count() > 0 && currentText().isEmpty() &&
        event->key() != Qt::Key_Escape && !betu.isEmpty() && betu.at(0).isPrint()) {
        showPopup();
        view()->keyboardSearch(betu);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace tb

#include "keresomezo.h"

#include <QCompleter>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace tb {

TKeresoMezo::TKeresoMezo(QWidget *parent, int maxHossz) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(15);
    lineEdit()->setMaxLength(maxHossz);
    setMod(KeresesMod::AutoPopup);
}

void TKeresoMezo::setLista(const QStringList &nevek)
{
    const QString szoveg = currentText();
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
    // Owned by the line, which deletes it when another one replaces it.
    auto *c = new QCompleter(model(), lineEdit());
    c->setCaseSensitivity(Qt::CaseInsensitive);
    c->setCompletionMode(mod == KeresesMod::Auto ? QCompleter::InlineCompletion
                                                 : QCompleter::PopupCompletion);
    c->setMaxVisibleItems(maxVisibleItems());
    setCompleter(c);
}

void TKeresoMezo::setSzoveg(const QString &szoveg)
{
    setCurrentIndex(-1);
    setEditText(szoveg);
}

QComboBox *SzovegModLista(const QString &nev, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(nev);
    // In the order of the journal filter's text modes (SzovegMod): begins with, equals, contains.
    c->addItems({u"kezdődik:"_s, u"pontosan:"_s, u"tartalmazza:"_s});
    return c;
}

} // namespace tb

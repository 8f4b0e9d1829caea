#include "osszegedit.h"

#include "segedfuggvenyek.h"

#include <QFocusEvent>
#include <QRegularExpressionValidator>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

QString nyers(Money ertek)
{
    return ertek.isZero() ? QString() : QString::number(ertek.wholePart());
}

} // namespace

TOsszegEdit::TOsszegEdit(QWidget *parent) : QLineEdit(parent)
{
    // What may be typed: OsszegHossz characters, a leading minus sign included.
    setValidator(new QRegularExpressionValidator(QRegularExpression(u"-[0-9]{0,10}|[0-9]{0,11}"_s), this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setErtek(Money());
}

Money TOsszegEdit::ertek() const
{
    return Money::parse(text()).value_or(Money());
}

void TOsszegEdit::setErtek(Money ertek)
{
    setText(hasFocus() ? nyers(ertek) : OsszegSzoveg(ertek));
}

void TOsszegEdit::focusInEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::PopupFocusReason) {
        setText(nyers(ertek()));
        selectAll();
    }
    QLineEdit::focusInEvent(event);
}

void TOsszegEdit::focusOutEvent(QFocusEvent *event)
{
    // The base class reports the end of editing while the text is still the plain number.
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        setText(OsszegSzoveg(ertek()));
}

} // namespace tb

#pragma once

// An amount field of whole forints: while it has the focus it holds the plain number as typed
// (at most 11 characters, an optional minus sign and digits); otherwise it shows the amount
// grouped with " Ft" after it ("1 234 Ft").

#include "money.h"

#include <QLineEdit>

namespace tb {

class TOsszegEdit final : public QLineEdit
{
    Q_OBJECT
public:
    explicit TOsszegEdit(QWidget *parent = nullptr);

    // The amount in the field; empty or unreadable text is 0.
    Money ertek() const;
    void setErtek(Money ertek);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace tb

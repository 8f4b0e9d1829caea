#pragma once

// The Qt implementations of the replaceable services, installed by the program's main().

#include "services.h"

class QWidget;

namespace tb {

// Application-modal message boxes. While a box is shown the normal cursor is visible; the
// hourglass in force before it comes back afterwards.
class QtMessageService final : public MessageService
{
public:
    explicit QtMessageService(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    void warning(const QString &text, const QString &title) override;
    void information(const QString &text, const QString &title) override;
    Answer question(const QString &text, const QString &title, Answer defaultAnswer) override;

private:
    QWidget *m_parent;
};

// The hourglass through the application's override cursor.
class QtCursorService final : public CursorService
{
public:
    void busy() override;
    void restore() override;
};

} // namespace tb

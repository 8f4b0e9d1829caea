#include "qtservices.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// Shows the normal cursor for the lifetime of the object, and puts back what was there.
class NormalCursor
{
public:
    NormalCursor() : m_had(QApplication::overrideCursor() != nullptr)
    {
        if (m_had)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalCursor()
    {
        if (m_had)
            QApplication::restoreOverrideCursor();
    }
    NormalCursor(const NormalCursor &) = delete;
    NormalCursor &operator=(const NormalCursor &) = delete;

private:
    bool m_had;
};

QString boxText(const QString &text)
{
    QString t = text;
    return t.replace(u"\r\n"_s, u"\n"_s);
}

} // namespace

void QtMessageService::warning(const QString &text, const QString &title)
{
    NormalCursor normal;
    QMessageBox::warning(m_parent, title, boxText(text), QMessageBox::Ok);
}

void QtMessageService::information(const QString &text, const QString &title)
{
    NormalCursor normal;
    QMessageBox::information(m_parent, title, boxText(text), QMessageBox::Ok);
}

MessageService::Answer QtMessageService::question(const QString &text, const QString &title, Answer defaultAnswer)
{
    NormalCursor normal;
    QMessageBox box(QMessageBox::Question, title, boxText(text), QMessageBox::Yes | QMessageBox::No, m_parent);
    box.button(QMessageBox::Yes)->setText(u"&Igen"_s);
    box.button(QMessageBox::No)->setText(u"&Nem"_s);
    box.setDefaultButton(defaultAnswer == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void QtCursorService::busy()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtCursorService::restore()
{
    QApplication::restoreOverrideCursor();
}

} // namespace tb

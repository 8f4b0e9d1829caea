/*
 * Implements the Qt side of the message, cursor, desktop and file dialog services as thin wrappers
 * over QMessageBox, QApplication's override cursor, QDesktopServices and QFileDialog. Message
 * boxes and file dialogs run inside a NormalCursor. It pushes an arrow over any busy cursor set
 * through QtCursorService and pops it afterwards, so busy() and restore() calls still pair up
 * across a dialog. Every message box goes through showBox, which forces plain text and normalises
 * line breaks.
 */
#include "qtservices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// Shows the normal cursor for the lifetime of the object, and puts back what was there.
class NormalCursor
{
public:
    // Records whether any override cursor is in force. With none, nothing is pushed, so the
    // destructor must not pop either; m_had keeps that answer for it.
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
    // A copy would pop the override cursor stack a second time.
    NormalCursor(const NormalCursor &) = delete;
    NormalCursor &operator=(const NormalCursor &) = delete;

private:
    bool m_had;
};

QString boxText(const QString &text)
{
    // Line breaks arrive as CR LF, LF or a lone CR.
    QString t = text;
    // CR LF must be replaced before lone CRs. For "a\r\nb" the order used gives "a\nb", while
    // replacing CR first would give "a\n\nb", with an empty line.
    return t.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
}

// Texts are always shown as written: a text from outside (a server's message, a name) that looks
// like markup is never rendered as rich text.
int showBox(QMessageBox::Icon icon, const QString &title, const QString &text,
            QMessageBox::StandardButtons buttons, QWidget *parent,
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    NormalCursor normal;
    QMessageBox box(icon, title, boxText(text), buttons, parent);
    box.setTextFormat(Qt::PlainText);
    // The Yes and No buttons get Hungarian labels with & accelerators. button() is only called for
    // a flag that is set, since it answers null for a button the box lacks.
    if (buttons.testFlag(QMessageBox::Yes))
        box.button(QMessageBox::Yes)->setText(u"&Igen"_s);
    if (buttons.testFlag(QMessageBox::No))
        box.button(QMessageBox::No)->setText(u"&Nem"_s);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return box.exec();
}

} // namespace

void QtMessageService::warning(const QString &text, const QString &title)
{
    showBox(QMessageBox::Warning, title, text, QMessageBox::Ok, m_parent);
}

void QtMessageService::information(const QString &text, const QString &title)
{
    showBox(QMessageBox::Information, title, text, QMessageBox::Ok, m_parent);
}

MessageService::Answer QtMessageService::question(const QString &text, const QString &title,
                                                  Answer defaultAnswer)
{
    // Any result of exec() other than Yes, including the box being closed, counts as No.
    return showBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, m_parent,
                   defaultAnswer == Answer::Yes ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes
               ? Answer::Yes
               : Answer::No;
}

void QtCursorService::busy()
{
    // Override cursors stack, so each busy() needs its own restore(). NormalCursor's push and pop
    // nest inside such a pair.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtCursorService::restore()
{
    QApplication::restoreOverrideCursor();
}

bool QtDesktopService::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

QString QtFileDialogService::openFileName(QObject *parent, const QString &title, const QString &folder,
                                          const QString &filter)
{
    NormalCursor normal;
    // qobject_cast gives null when parent is not a widget, and the dialog then has no parent. The
    // answer is an empty string when the user cancels.
    return QFileDialog::getOpenFileName(qobject_cast<QWidget *>(parent), title, folder, filter, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

QString QtFileDialogService::saveFileName(QObject *parent, const QString &title, const QString &proposedPath,
                                          const QString &filter)
{
    NormalCursor normal;
    return QFileDialog::getSaveFileName(qobject_cast<QWidget *>(parent), title, proposedPath, filter, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

QString QtFileDialogService::folderName(QObject *parent, const QString &title, const QString &folder)
{
    NormalCursor normal;
    // Like the open and save dialogs, the Qt dialog is forced instead of the native one.
    return QFileDialog::getExistingDirectory(qobject_cast<QWidget *>(parent), title, folder,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

} // namespace tb

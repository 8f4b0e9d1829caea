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

// The desktop's default applications through QDesktopServices.
class QtDesktopService final : public DesktopService
{
public:
    bool openUrl(const QUrl &url) override;
};

// Qt's own open and save dialogs (not the platform's, so that they are Hungarian everywhere).
class QtFileDialogService final : public FileDialogService
{
public:
    QString openFileName(QObject *parent, const QString &title, const QString &folder,
                         const QString &filter) override;
    QString saveFileName(QObject *parent, const QString &title, const QString &proposedPath,
                         const QString &filter) override;
    QString folderName(QObject *parent, const QString &title, const QString &folder) override;
};

} // namespace tb

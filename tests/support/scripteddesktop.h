#pragma once

// Test doubles for the help pages, the desktop's default applications and the file dialogs:
// they record what was asked and answer from a script.

#include "services.h"

#include <QList>
#include <QStringList>
#include <QUrl>

namespace tb::test {

class RecordingHelp final : public HelpService
{
public:
    void SugoTema(const QString &topic) override { topics << topic; }
    QStringList topics;
};

class RecordingDesktop final : public DesktopService
{
public:
    bool openUrl(const QUrl &url) override
    {
        urls << url;
        return answer;
    }
    QList<QUrl> urls;
    bool answer = true;
};

// Each dialog takes the next scripted file or folder name (empty: cancelled) and records its
// title, the folder or proposed path and the filter.
class ScriptedFileDialogs final : public FileDialogService
{
public:
    struct Asked
    {
        QString title;
        QString pathOrFolder;
        QString filter;
    };
    QString openFileName(QObject *, const QString &title, const QString &folder,
                         const QString &filter) override
    {
        asked << Asked{title, folder, filter};
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString saveFileName(QObject *, const QString &title, const QString &proposedPath,
                         const QString &filter) override
    {
        asked << Asked{title, proposedPath, filter};
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString folderName(QObject *, const QString &title, const QString &folder) override
    {
        asked << Asked{title, folder, {}};
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QStringList answers;
    QList<Asked> asked;
};

} // namespace tb::test

/*
 * Opens the help pages installed with the program in a single reusable help window. QtHelpService
 * resolves a topic to the first folder that holds its page, falls back to index.htm, and gives the
 * file URL, with any anchor after '#', to the TSugoForm window. The window deletes itself when
 * closed, and the QPointer m_ablak then reads null, so the next topic creates a new window.
 */
#include "sugoform.h"

#include "programfajlok.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tb {

class TSugoForm final : public QDialog
{
public:
    // The window has no parent, so it is a top-level window of its own. Links pointing outside the
    // pages are opened externally instead of inside the browser.
    TSugoForm() : QDialog(nullptr, Qt::Window)
    {
        setObjectName(u"SugoForm"_s);
        setWindowTitle(u"Tallerbox Súgó"_s);
        resize(720, 600);
        auto *layout = new QVBoxLayout(this);
        m_browser = new QTextBrowser(this);
        m_browser->setObjectName(u"SugoBongeszo"_s);
        m_browser->setOpenExternalLinks(true);
        layout->addWidget(m_browser);
        setAttribute(Qt::WA_DeleteOnClose);
    }
    void megnyit(const QUrl &url)
    {
        // Reusing the open window replaces its page, then raises and activates the window so that
        // it comes to the front.
        m_browser->setSource(url);
        show();
        raise();
        activateWindow();
    }

private:
    QTextBrowser *m_browser;
};

QStringList SugoMappak(const QString &programUtvonal)
{
    return ProgramFajlMappak(ProgramFajlok::Sugo, programUtvonal);
}

QtHelpService::QtHelpService(QStringList mappak) : m_mappak(std::move(mappak)) {}

// This deletes the window if it is still open when the service is destroyed. If the user already
// closed it, the QPointer is null and the delete does nothing.
QtHelpService::~QtHelpService()
{
    delete m_ablak;
}

QString QtHelpService::oldalFajl(const QString &topic) const
{
    // Only the part before '#' names the file. The anchor is added to the URL separately in
    // SugoTema.
    const QString oldal = topic.section(u'#', 0, 0);
    for (const QString &mappa : m_mappak) {
        const QFileInfo f(QDir(mappa).filePath(oldal));
        if (f.isFile())
            return f.absoluteFilePath();
    }
    return {};
}

void QtHelpService::SugoTema(const QString &topic)
{
    QString fajl = oldalFajl(topic);
    // An unknown topic falls back to the index page. If that page is missing as well, nothing
    // opens.
    if (fajl.isEmpty())
        fajl = oldalFajl(u"index.htm"_s);
    if (fajl.isEmpty())
        return;
    QUrl url = QUrl::fromLocalFile(fajl);
    const QString horgony = topic.section(u'#', 1);
    if (!horgony.isEmpty())
        url.setFragment(horgony);
    if (!m_ablak)
        m_ablak = new TSugoForm;
    m_ablak->megnyit(url);
}

} // namespace tb

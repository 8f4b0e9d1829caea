// A probe for starting the real program, built or installed, from a script: a Qt generic plugin
// that the program loads when started with
//     QT_PLUGIN_PATH=<this build's tests/install/plugins> QT_QPA_GENERIC_PLUGINS=tallerboxprobe
// The program itself knows nothing of it. The probe watches the program's windows:
// - the first start's welcome window is answered as a person would: it presses "Új könyvek ezen a
//   gépen" (once);
// - the first start's "new company" window is answered as a person would: it types the company
//   name and presses "Mentés" (once);
// - when the main window is shown it prints "tallerbox-probe: main window shown" and ends the
//   program normally;
// - a message box, another modal window that stays open, or no main window within the time
//   limit ends the program at once with a non-zero status, naming what is on the screen.
// Loaded as QT_QPA_GENERIC_PLUGINS=tallerboxprobe:messages it records message boxes instead:
// each is printed as "tallerbox-probe: message: <title>: <text>" (line breaks as "\n") and
// answered with its Escape button, as a person who closes it, and the program goes on to its
// own end, whose exit status the caller reads.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int TimeLimitMs = 120'000;
constexpr int PollMs = 200;
constexpr int OtherWindowLimitMs = 30'000;
const QString CompanyName = u"Proba Kft."_s; // QTest types ASCII only

void say(const QString &text)
{
    std::fprintf(stderr, "tallerbox-probe: %s\n", qPrintable(text));
    std::fflush(stderr);
}

[[noreturn]] void fail(const QString &text)
{
    say(u"FAILED: "_s + text);
    QStringList windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            windows << QString::fromLatin1(w->metaObject()->className()) + u" \""_s + w->objectName() +
                           u"\" \""_s + w->windowTitle() + u'"';
    }
    say(u"windows on the screen: "_s + (windows.isEmpty() ? u"none"_s : windows.join(u", "_s)));
    std::_Exit(3);
}

class Probe final : public QObject
{
public:
    explicit Probe(bool recordMessages) : m_recordMessages(recordMessages)
    {
        m_timer.setInterval(PollMs);
        connect(&m_timer, &QTimer::timeout, this, &Probe::look);
        // The application is still being made: start watching from its event loop.
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_elapsed.start();
                m_timer.start();
            },
            Qt::QueuedConnection);
    }

private:
    void look()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box || !box->isVisible())
                continue;
            if (!m_recordMessages)
                fail(u"a message box: "_s + box->text());
            answer(box);
            return;
        }
        if (m_elapsed.elapsed() > TimeLimitMs)
            fail(u"no main window after %1 seconds"_s.arg(TimeLimitMs / 1000));
        // Answering a window runs the program's work, which may let this timer fire again.
        if (m_busy)
            return;
        m_busy = true;
        QWidget *mainWindow = nullptr;
        QWidget *companyForm = nullptr;
        QWidget *welcome = nullptr;
        QWidget *other = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (w->objectName() == u"MainForm"_s)
                mainWindow = w;
            else if (w->objectName() == u"CegekModForm"_s)
                companyForm = w;
            else if (w->objectName() == u"ElsoInditasForm"_s)
                welcome = w;
            else if (qobject_cast<QDialog *>(w) && w->isModal())
                other = w;
        }
        if (other) {
            // A modal window the first start does not show: a please-wait window goes away by
            // itself, one that asks for input stays.
            if (other != m_other) {
                m_other = other;
                m_otherSeen.start();
            } else if (m_otherSeen.elapsed() > OtherWindowLimitMs) {
                fail(u"a window asks for input: "_s + other->objectName());
            }
        } else if (welcome && !m_newBooksChosen) {
            auto *newBooks = welcome->findChild<QAbstractButton *>(u"UjKonyvekBtn"_s);
            if (!newBooks)
                fail(u"the welcome window has no UjKonyvekBtn"_s);
            m_newBooksChosen = true;
            say(u"first start: new books on this computer"_s);
            QTest::mouseClick(newBooks, Qt::LeftButton);
        } else if (companyForm) {
            if (!m_companyMade)
                makeCompany(companyForm);
        } else if (mainWindow) {
            m_timer.stop();
            say(u"main window shown: "_s + mainWindow->windowTitle());
            QCoreApplication::exit(0);
        }
        m_busy = false;
    }

    static void answer(QMessageBox *box)
    {
        QString text = box->text();
        text.remove(u'\r');
        say(u"message: "_s + box->windowTitle() + u": "_s + text.replace(u'\n', u"\\n"_s));
        QAbstractButton *button = box->escapeButton();
        if (!button)
            button = box->defaultButton();
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            box->reject();
    }

    void makeCompany(QWidget *dialog)
    {
        auto *name = dialog->findChild<QLineEdit *>(u"DBCegekCegnev"_s);
        auto *save = dialog->findChild<QToolButton *>(u"MentesBtn"_s);
        if (!name || !save)
            fail(u"the new company window has no DBCegekCegnev or MentesBtn"_s);
        m_companyMade = true;
        say(u"first start: making the company "_s + CompanyName);
        name->setFocus();
        QTest::keyClicks(name, CompanyName);
        QTest::mouseClick(save, Qt::LeftButton);
    }

    QTimer m_timer;
    QElapsedTimer m_elapsed;
    QPointer<QWidget> m_other;
    QElapsedTimer m_otherSeen;
    const bool m_recordMessages;
    bool m_newBooksChosen = false;
    bool m_companyMade = false;
    bool m_busy = false;
};

class ProbePlugin final : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "tallerboxprobe.json")

public:
    QObject *create(const QString &key, const QString &mod) override
    {
        if (key.compare(u"tallerboxprobe"_s, Qt::CaseInsensitive) != 0)
            return nullptr;
        return new Probe(mod.compare(u"messages"_s, Qt::CaseInsensitive) == 0);
    }
};

} // namespace

#include "tallerboxprobe.moc"

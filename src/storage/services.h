#pragma once

// Replaceable services for everything that talks to the person at the screen or to the outside
// world. Logic code calls these interfaces; the program installs the Qt implementations, the
// tests install scripted doubles that record the texts and answer with prepared replies.

#include <QDateTime>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QObject;
class QPainter;

namespace tb {

// Message boxes. Titles are passed in full ("Figyelmeztetés", "Információ", "Kérdés", ...).
class MessageService
{
public:
    virtual ~MessageService() = default;

    enum class Answer
    {
        Yes,
        No
    };

    // Warning icon, OK button only.
    virtual void warning(const QString &text, const QString &title) = 0;
    // Information icon, OK button only.
    virtual void information(const QString &text, const QString &title) = 0;
    // Yes/No question; `defaultAnswer` is the button that Enter presses.
    virtual Answer question(const QString &text, const QString &title, Answer defaultAnswer) = 0;
};

// The time of day, so that tests can fix "now".
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// A line of progress text: the splash window's or the please-wait window's message label.
// Implementations repaint at once, so that the text is visible before the work starts.
class StatusSink
{
public:
    virtual ~StatusSink() = default;
    virtual void status(const QString &text) = 0;
};

class NullStatusSink final : public StatusSink
{
public:
    void status(const QString &) override {}
};

// The hourglass: shown for the lifetime of a WaitCursor. The windows layer installs an
// implementation that sets the application's override cursor; logic code only scopes it.
class CursorService
{
public:
    virtual ~CursorService() = default;
    virtual void busy() = 0;
    virtual void restore() = 0;
};

class WaitCursor
{
public:
    explicit WaitCursor(CursorService *cursor) : m_cursor(cursor)
    {
        if (m_cursor)
            m_cursor->busy();
    }
    ~WaitCursor()
    {
        if (m_cursor)
            m_cursor->restore();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    CursorService *m_cursor;
};

// The help pages: opens a topic ("fokepernyo.htm", "altalanos_kezeles.htm#szűrés").
class HelpService
{
public:
    virtual ~HelpService() = default;
    virtual void SugoTema(const QString &topic) = 0;
};

// Opening files, web pages and new mails with the desktop's default application.
class DesktopService
{
public:
    virtual ~DesktopService() = default;
    // False when no application could open it.
    virtual bool openUrl(const QUrl &url) = 0;
};

// Open and save dialogs. `filter` uses Qt's syntax ("Képek (*.png *.jpg)"); `parent` is the
// window the dialog belongs to (a QWidget in the program). An empty result means cancelled.
class FileDialogService
{
public:
    virtual ~FileDialogService() = default;
    virtual QString openFileName(QObject *parent, const QString &title, const QString &folder,
                                 const QString &filter) = 0;
    virtual QString saveFileName(QObject *parent, const QString &title, const QString &proposedPath,
                                 const QString &filter) = 0;
    // Chooses an existing folder, starting in `folder`. Answers "cancelled" unless implemented.
    virtual QString folderName(QObject *parent, const QString &title, const QString &folder)
    {
        (void)parent, (void)title, (void)folder;
        return {};
    }
};

// The computer's printers and sending pages to one of them. The built-in PDF output is not a
// printer of this service: the print routines handle it themselves.
class PrinterService
{
public:
    virtual ~PrinterService() = default;

    struct Job
    {
        QString printer;      // a name from printers()
        QString tray;         // "Default" or a name from trays()
        QString documentName; // shown in the print queue
        QSizeF paperMm;       // the paper in portrait, millimetres
        bool landscape = false;
        int copies = 1;
        bool duplex = false; // two-sided, long-edge binding
        bool collate = true;
        QList<int> pages; // page numbers from 1, in print order
    };
    // Paints page `page` (from 1); the painter's origin is the paper's top-left corner and
    // `unitsPerMm` device units make a millimetre.
    using PagePainter = std::function<void(int page, QPainter &painter, double unitsPerMm)>;

    virtual QStringList printers() const = 0;
    // Empty when the computer has no default printer.
    virtual QString defaultPrinter() const = 0;
    virtual QStringList trays(const QString &printer) const = 0;
    // False when the printer refused the job.
    virtual bool print(const Job &job, const PagePainter &paint) = 0;
};

} // namespace tb

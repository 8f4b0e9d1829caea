#pragma once

// The replaceable services of a run without a desktop: what would be a message box goes to the
// error output, a question is answered from the command's options (or refused), and progress is
// shown only on a terminal.

#include "services.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tb::parancs {

// Writes a line (without its line break) to the error output.
using Sorkiiro = std::function<void(const QString &sor)>;

class FejnelkuliUzenetek final : public MessageService
{
public:
    // `igen`: every question is answered Yes (the command's "--kenyszeritett"); otherwise No,
    // and the question is told as the reason of the refusal.
    FejnelkuliUzenetek(Sorkiiro hibakimenet, bool igen) : m_ki(std::move(hibakimenet)), m_igen(igen) {}

    void warning(const QString &text, const QString &title) override;
    void information(const QString &text, const QString &title) override;
    Answer question(const QString &text, const QString &title, Answer defaultAnswer) override;

    // Whether a question was answered No for the lack of "--kenyszeritett".
    bool elutasitott() const { return m_elutasitott; }
    // Every warning told so far.
    const QStringList &figyelmeztetesek() const { return m_figyelmeztetesek; }

    // A message box's text as lines of the error output: the old "\r" line breaks as "\n",
    // runs of empty lines as one.
    static QString sorokka(const QString &text);

private:
    Sorkiiro m_ki;
    bool m_igen;
    bool m_elutasitott = false;
    QStringList m_figyelmeztetesek;
};

// Progress on a terminal: the text, then "ertek/maximum" on the same line. Nothing when the
// error output is not a terminal.
class TerminalHaladas final : public StatusSink
{
public:
    TerminalHaladas(std::function<void(const QString &)> ir, bool terminal)
        : m_ir(std::move(ir)), m_terminal(terminal)
    {
    }
    void status(const QString &text) override;
    void haladas(int ertek, int maximum);
    // Ends the progress line, so that what follows starts on a line of its own.
    void lezaras();

private:
    std::function<void(const QString &)> m_ir; // writes without a line break
    bool m_terminal;
    QString m_szoveg;
    bool m_nyitott = false;
};

} // namespace tb::parancs

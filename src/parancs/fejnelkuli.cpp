/*
 * Message service and progress display for a run without a desktop. Messages are written out as
 * text, questions are answered without asking anyone, and progress is redrawn on one terminal
 * line.
 */
#include "fejnelkuli.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace tb::parancs {

QString FejnelkuliUzenetek::sorokka(const QString &text)
{
    // Line endings are unified and runs of blank lines squeezed, so "a\r\n\r\n\r\nb" becomes
    // "a\n\nb".
    QString s = text;
    s.replace(u"\r\n"_s, u"\n"_s);
    s.replace(u'\r', u'\n');
    static const QRegularExpression ures(u"\n{3,}"_s);
    s.replace(ures, u"\n\n"_s);
    return s.trimmed();
}

void FejnelkuliUzenetek::warning(const QString &text, const QString &)
{
    m_figyelmeztetesek << text;
    m_ki(sorokka(text));
}

void FejnelkuliUzenetek::information(const QString &text, const QString &)
{
    m_ki(sorokka(text));
}

MessageService::Answer FejnelkuliUzenetek::question(const QString &text, const QString &, Answer)
{
    // With m_igen set, every question gets Yes and nothing is printed. Otherwise the refusal is
    // remembered and the question is shown with a note.
    if (m_igen)
        return Answer::Yes;
    m_elutasitott = true;
    m_ki(sorokka(text) +
         u"\nA kérdésre a parancs nemmel válaszolt (igennel a --kenyszeritett kapcsolóval)."_s);
    return Answer::No;
}

void TerminalHaladas::status(const QString &text)
{
    if (!m_terminal)
        return;
    m_szoveg = text;
    // "\r" and ESC[K return to the start of the line and erase it, so each update overwrites the
    // last.
    m_ir(u"\r\x1b[K"_s + text);
    m_nyitott = true;
}

void TerminalHaladas::haladas(int ertek, int maximum)
{
    if (!m_terminal || maximum <= 0)
        return;
    m_ir(u"\r\x1b[K"_s + (m_szoveg.isEmpty() ? QString() : m_szoveg + u' ') + QString::number(ertek) + u'/' +
         QString::number(maximum));
    m_nyitott = true;
}

void TerminalHaladas::lezaras()
{
    if (m_nyitott)
        m_ir(u"\r\x1b[K"_s);
    m_nyitott = false;
}

} // namespace tb::parancs

/*
 * Records each message box shown through the service, in order, and answers questions from a queue
 * that answerNext fills, first in first out.
 */
#include "scriptedmessages.h"

namespace tb::test {

void ScriptedMessageService::warning(const QString &text, const QString &title)
{
    m_shown.append({Kind::Warning, title, text});
}

void ScriptedMessageService::information(const QString &text, const QString &title)
{
    m_shown.append({Kind::Information, title, text});
}

MessageService::Answer ScriptedMessageService::question(const QString &text, const QString &title,
                                                        Answer defaultAnswer)
{
    m_shown.append({Kind::Question, title, text});
    // An empty script is not an error: the question is counted in m_unanswered so a test can check
    // that none slipped through, and the caller gets its own default.
    if (m_answers.isEmpty()) {
        ++m_unanswered;
        return defaultAnswer;
    }
    return m_answers.takeFirst();
}

QStringList ScriptedMessageService::texts() const
{
    QStringList t;
    for (const Shown &s : m_shown)
        t << s.text;
    return t;
}

QStringList ScriptedMessageService::titledTexts() const
{
    QStringList t;
    for (const Shown &s : m_shown)
        t << s.title + QStringLiteral(": ") + s.text;
    return t;
}

} // namespace tb::test

#pragma once

// A message service for tests: records every box and answers questions from a script.

#include "services.h"

#include <QList>
#include <QString>

namespace tb::test {

class ScriptedMessageService final : public MessageService
{
public:
    enum class Kind
    {
        Warning,
        Information,
        Question
    };
    struct Shown
    {
        Kind kind;
        QString title;
        QString text;
    };

    void warning(const QString &text, const QString &title) override;
    void information(const QString &text, const QString &title) override;
    // Answers with the next scripted answer; with none left, records the question as
    // unanswered and answers with the default.
    Answer question(const QString &text, const QString &title, Answer defaultAnswer) override;

    void answerNext(Answer answer) { m_answers.append(answer); }

    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    // "title: text" of every box, in order.
    QStringList titledTexts() const;
    int unanswered() const { return m_unanswered; }
    void clear()
    {
        m_shown.clear();
        m_answers.clear();
        m_unanswered = 0;
    }

private:
    QList<Shown> m_shown;
    QList<Answer> m_answers;
    int m_unanswered = 0;
};

} // namespace tb::test

namespace tb::test {

// Collects the progress texts of a start-up or database check.
class RecordingStatus final : public StatusSink
{
public:
    void status(const QString &text) override { texts.append(text); }
    QStringList texts;
};

} // namespace tb::test

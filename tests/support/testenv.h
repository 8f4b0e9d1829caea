#pragma once

// A private run environment for one test: temporary settings files, a scripted message
// service, a fixed clock and the storage engine named by TALLERBOX_TEST_ENGINE ("sqlite" or
// "postgresql"; the server from TALLERBOX_PG_HOST/_PORT/_USER/_PASSWORD). On PostgreSQL every
// database of the program is dropped when the environment is made, so each test starts empty.

#include "appcontext.h"
#include "scriptedmessages.h"

#include <QTemporaryDir>
#include <memory>

namespace tb::test {

class FixedClock final : public Clock
{
public:
    explicit FixedClock(QDateTime now) : m_now(std::move(now)) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &now) { m_now = now; }

private:
    QDateTime m_now;
};

class TestEnv
{
public:
    TestEnv();
    ~TestEnv();

    // False (with the reason in error()) when the engine cannot be reached; tests QFAIL on it.
    bool isValid() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }

    AppContext &context() { return *m_context; }
    ScriptedMessageService &messages() { return *m_messages; }
    FixedClock &clock() { return *m_clock; }
    EngineKind engineKind() const;
    QString folder() const { return m_dir.path(); }

    // Drops every database of the program on the server (PostgreSQL) or removes the files.
    void dropAllDatabases();

    static QString engineName();

private:
    QTemporaryDir m_dir;
    ScriptedMessageService *m_messages = nullptr;
    FixedClock *m_clock = nullptr;
    std::unique_ptr<AppContext> m_context;
    QString m_error;
};

} // namespace tb::test

// Fails the test when the environment could not be made (a missing server is a failure).
#define TB_REQUIRE_ENV(env)                                                                                  \
    do {                                                                                                     \
        if (!(env).isValid())                                                                                \
            QFAIL(qPrintable((env).error()));                                                                \
    } while (false)

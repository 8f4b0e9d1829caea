/*
 * Builds each test's application context on a temporary folder and gets the chosen storage engine
 * ready. The constructor creates the scripted message service and the fixed clock and keeps raw
 * pointers to them before the AppContext takes ownership. It then fixes the machine, the data
 * source and the program folders in the run state, and takes the server location from the
 * environment. A setup failure is left in m_error and returns before any database is dropped.
 * dropAllDatabases is the one step that touches the engine: it deletes the SQLite folder, or drops
 * each database named kv_tallerbox_ over an admin connection.
 */
#include "testenv.h"

#include "datamodule.h"
#include "registry.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

using namespace Qt::Literals::StringLiterals;

namespace tb::test {

QString TestEnv::engineName()
{
    // Falls back to sqlite when the variable is unset; the value is lower-cased so any
    // capitalisation works.
    const QString e = qEnvironmentVariable("TALLERBOX_TEST_ENGINE", u"sqlite"_s).toLower();
    return e;
}

TestEnv::TestEnv()
{
    auto messages = std::make_unique<ScriptedMessageService>();
    // The pointer is taken before the unique_ptr is moved away, so messages() and clock() stay
    // usable while the context owns the objects.
    m_messages = messages.get();
    // A fixed moment, so date-dependent results are the same on every run.
    auto clock = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
    m_clock = clock.get();
    auto registry =
        std::make_unique<RegistryStore>(m_dir.filePath(u"user.ini"_s), m_dir.filePath(u"machine.ini"_s));
    m_context = std::make_unique<AppContext>(std::move(registry), std::move(messages), std::move(clock));

    RunState &st = m_context->allapot;
    st.szamitogepRogzitese(u"TESZTGEP"_s, st.WindowsNev());
    st.adatforrasRogzitese(u"TESZTGEP\\KORVELLINE"_s, u"TESZTGEP"_s, u"KORVELLINE"_s);
    // The program's folders are the test's own: nothing it derives from them lands elsewhere.
    st.programMappakRogzitese(m_dir.filePath(u"program"_s), m_dir.filePath(u"adat"_s));

    const QString engine = engineName();
    if (engine == u"postgresql"_s) {
        ServerLocation tarhely;
        tarhely.kind = EngineKind::PostgreSQL;
        tarhely.host = qEnvironmentVariable("TALLERBOX_PG_HOST");
        tarhely.port = qEnvironmentVariableIntValue("TALLERBOX_PG_PORT");
        st.tarhelyRogzitese(tarhely);
        st.belepesiAdatokRogzitese(qEnvironmentVariable("TALLERBOX_PG_USER"),
                                   qEnvironmentVariable("TALLERBOX_PG_PASSWORD"));
        // Read back from the run state after storing; a missing host, a port of 0 (which an unset
        // or non-numeric variable also gives) or a missing user stops setup.
        if (st.Tarhely().host.isEmpty() || st.Tarhely().port == 0 || st.SQLFelhasznalo().isEmpty()) {
            m_error =
                u"No PostgreSQL server given: set TALLERBOX_PG_HOST, TALLERBOX_PG_PORT, TALLERBOX_PG_USER "
                u"and TALLERBOX_PG_PASSWORD (scripts/test.sh does)."_s;
            return;
        }
        // Tests own the server: the password is known, no first-run probing.
        m_context->registry().RegistryIras(false, {}, u"SQLPASS"_s, st.SQLJelszo());
    } else if (engine == u"sqlite"_s) {
        ServerLocation tarhely;
        tarhely.kind = EngineKind::SQLite;
        // SQLite's files live under the test's temporary folder, so removing them in
        // dropAllDatabases touches nothing outside the test.
        tarhely.folder = m_dir.filePath(u"KORVELLINE"_s);
        st.tarhelyRogzitese(tarhely);
    } else {
        m_error = u"Unknown TALLERBOX_TEST_ENGINE: "_s + engine;
        return;
    }
    // Reached only when the engine is configured.
    dropAllDatabases();
}

TestEnv::~TestEnv()
{
    // The context goes in the body, before any member is destroyed.
    m_context.reset();
}

EngineKind TestEnv::engineKind() const
{
    return m_context->allapot.Tarhely().kind;
}

void TestEnv::dropAllDatabases()
{
    const RunState &st = m_context->allapot;
    // The data module is reset before the files or databases it may be using are removed.
    m_context->resetDataModule();
    if (st.Tarhely().kind == EngineKind::SQLite) {
        QDir(st.Tarhely().folder).removeRecursively();
        return;
    }
    // A unique connection name, so this admin connection never clashes with one already
    // registered.
    const QString name = u"tallerbox-test-admin-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, name);
        db.setHostName(st.Tarhely().host);
        db.setPort(st.Tarhely().port);
        db.setUserName(st.SQLFelhasznalo());
        db.setPassword(st.SQLJelszo());
        db.setDatabaseName(u"postgres"_s);
        // A failed connection is put in m_error, which makes isValid() false.
        if (!db.open()) {
            m_error = u"PostgreSQL server not reachable: "_s + db.lastError().text();
        } else {
            QStringList names;
            QSqlQuery q(db);
            // The underscores are escaped so that LIKE matches them literally and not as any
            // single character.
            q.exec(u"SELECT datname FROM pg_database WHERE datname LIKE 'kv\\_tallerbox\\_%'"_s);
            while (q.next())
                names << q.value(0).toString();
            for (const QString &n : names) {
                QSqlQuery t(db);
                // Each database's sessions are ended first, because PostgreSQL refuses to drop a
                // database that others are connected to.
                t.prepare(u"SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = ?"_s);
                t.addBindValue(n);
                t.exec();
                QSqlQuery d(db);
                d.exec(u"DROP DATABASE IF EXISTS \""_s + n + u'"');
            }
        }
        db.close();
    }
    // Called after the inner scope has destroyed db, since Qt expects no QSqlDatabase of the
    // connection to be alive when it is removed.
    QSqlDatabase::removeDatabase(name);
}

} // namespace tb::test

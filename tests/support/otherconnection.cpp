/*
 * Opens a named QSqlDatabase connection, made unique per object with a UUID, either through the
 * engine's open with the run state's credentials or directly through Qt's drivers; the destructor
 * closes and removes it by that name.
 */
#include "otherconnection.h"

#include "datamodule.h"

#include <QDir>
#include <QSqlError>
#include <QUuid>

using namespace Qt::Literals::StringLiterals;

namespace tb::test {

OtherConnection::OtherConnection(TestEnv &env, const QString &database, Opener opener)
    : m_name(u"masik-kapcsolat-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    const RunState &st = env.context().allapot;
    m_open = opener == Opener::StandardTool
                 ? openAsTool(env, database)
                 : env.context().adatModul().engine().open(
                       m_name, database, Credentials{st.SQLFelhasznalo(), st.SQLJelszo()}, &m_error);
}

bool OtherConnection::openAsTool(TestEnv &env, const QString &database)
{
    const RunState &st = env.context().allapot;
    const bool sqlite = st.Tarhely().kind == EngineKind::SQLite;
    // The driver follows the run state's storage kind; for SQLite the file is
    // <folder>/<database>.sqlite, e.g. "ceg" becomes "ceg.sqlite".
    QSqlDatabase db = QSqlDatabase::addDatabase(sqlite ? u"QSQLITE"_s : u"QPSQL"_s, m_name);
    if (sqlite) {
        db.setDatabaseName(QDir(st.Tarhely().folder).filePath(database + u".sqlite"_s));
    } else {
        db.setHostName(st.Tarhely().host);
        db.setPort(st.Tarhely().port);
        db.setUserName(st.SQLFelhasznalo());
        db.setPassword(st.SQLJelszo());
        db.setDatabaseName(database);
    }
    if (db.open())
        return true;
    m_error = db.lastError().text();
    return false;
}

OtherConnection::~OtherConnection()
{
    // Passing false avoids reopening a closed connection just to close it; the connection is
    // removed only after it is closed.
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

} // namespace tb::test

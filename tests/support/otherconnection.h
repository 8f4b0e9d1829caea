#pragma once

// A second connection on one of the test's databases, as another workstation (or another
// program) would open it: outside the data module, through the same engine; or as a standard
// tool opens it (the sqlite3 shell, psql): the Qt driver alone, with none of the program's
// session set-up, so no collation or function of the program's own is registered on it.

#include "testenv.h"

#include <QSqlDatabase>
#include <QString>

namespace tb::test {

class OtherConnection
{
public:
    enum class Opener
    {
        Program,
        StandardTool
    };

    OtherConnection(TestEnv &env, const QString &database, Opener opener = Opener::Program);
    ~OtherConnection();
    OtherConnection(const OtherConnection &) = delete;
    OtherConnection &operator=(const OtherConnection &) = delete;

    bool isOpen() const { return m_open; }
    const QString &error() const { return m_error; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    bool openAsTool(TestEnv &env, const QString &database);

    QString m_name;
    bool m_open = false;
    QString m_error;
};

} // namespace tb::test

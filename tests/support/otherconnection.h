#pragma once

// A second connection on one of the test's databases, as another workstation (or another
// program) would open it: outside the data module, through the same engine.

#include "testenv.h"

#include <QSqlDatabase>
#include <QString>

namespace tb::test {

class OtherConnection
{
public:
    OtherConnection(TestEnv &env, const QString &database);
    ~OtherConnection();
    OtherConnection(const OtherConnection &) = delete;
    OtherConnection &operator=(const OtherConnection &) = delete;

    bool isOpen() const { return m_open; }
    const QString &error() const { return m_error; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    bool m_open = false;
    QString m_error;
};

} // namespace tb::test

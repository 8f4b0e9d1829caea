#include "otherconnection.h"

#include "datamodule.h"

#include <QUuid>

using namespace Qt::Literals::StringLiterals;

namespace tb::test {

OtherConnection::OtherConnection(TestEnv &env, const QString &database)
    : m_name(u"masik-kapcsolat-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    const RunState &st = env.context().allapot;
    m_open = env.context().adatModul().engine().open(m_name, database,
                                                     Credentials{st.SQLFelhasznalo, st.SQLJelszo}, &m_error);
}

OtherConnection::~OtherConnection()
{
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

} // namespace tb::test

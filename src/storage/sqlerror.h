#pragma once

// A database error that the routine meeting it does not handle itself. It travels up to the
// caller, and an unexpected one to the application-wide error handler.

#include <QSqlError>
#include <QString>
#include <stdexcept>

namespace tb {

class SqlError : public std::runtime_error
{
public:
    explicit SqlError(const QSqlError &error)
        : std::runtime_error(error.text().toStdString()), m_text(error.text()),
          m_code(error.nativeErrorCode()), m_type(error.type())
    {
    }
    explicit SqlError(const QString &text)
        : std::runtime_error(text.toStdString()), m_text(text), m_type(QSqlError::UnknownError)
    {
    }
    const QString &text() const { return m_text; }
    // The database's own error code (SQLSTATE on the server engine), empty when unknown.
    const QString &code() const { return m_code; }
    // A connection error may mean that the server went away under the running program.
    bool isConnectionError() const { return m_type == QSqlError::ConnectionError; }

private:
    QString m_text;
    QString m_code;
    QSqlError::ErrorType m_type;
};

} // namespace tb

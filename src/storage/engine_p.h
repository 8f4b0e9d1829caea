#pragma once

// The two engine implementations; only Engine::create() makes them.

#include "engine.h"
#include "sqlerror.h"

struct sqlite3;

namespace tb::detail {

std::unique_ptr<Engine> makeSqliteEngine(const ServerLocation &location);
std::unique_ptr<Engine> makePostgresEngine(const ServerLocation &location);

// The error of a stored date that is not a date, `text` as read.
SqlError invalidDate(const QString &text);
// Why a backup's table cannot be loaded: it has none of the definition's columns; a value of
// `where` (a table, or table.column) does not fit its column.
QString noKnownColumn(const TableDef &table);
QString invalidValue(const QString &where);

// The column's declared SQL type on each engine, without constraints.
QString sqliteType(const ColumnDef &column);
QString postgresType(const ColumnDef &column);

// The SQLite handle of an open QSQLITE connection (a backup file's), nullptr for any other.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

} // namespace tb::detail

#pragma once

// The two engine implementations; only Engine::create() makes them.

#include "engine.h"

namespace tb::detail {

std::unique_ptr<Engine> makeSqliteEngine(const ServerLocation &location);
std::unique_ptr<Engine> makePostgresEngine(const ServerLocation &location);

// The column's declared SQL type on each engine, without constraints.
QString sqliteType(const ColumnDef &column);
QString postgresType(const ColumnDef &column);

} // namespace tb::detail

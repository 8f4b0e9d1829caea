#include "engine.h"

#include "engine_p.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace tb {

std::unique_ptr<Engine> Engine::create(const ServerLocation &location)
{
    if (location.kind == EngineKind::PostgreSQL)
        return detail::makePostgresEngine(location);
    return detail::makeSqliteEngine(location);
}

bool Engine::isSafeDatabaseName(const QString &database)
{
    return database == QLatin1StringView(schema::SystemDatabase) || isCompanyDatabaseName(database);
}

bool Engine::isCompanyDatabaseName(const QString &database)
{
    static const QRegularExpression re(u"^kv_tallerbox_[A-Za-z0-9]{1,40}$"_s);
    return re.match(database).hasMatch() &&
           database.compare(QLatin1StringView(schema::SystemDatabase), Qt::CaseInsensitive) != 0;
}

bool Engine::fillKeys(QSqlDatabase &db, const TableDef &table, QString *error)
{
    const QList<ColumnDef> keys = table.keyColumns();
    if (keys.isEmpty())
        return true;
    QStringList sources;
    QStringList assignments;
    for (const ColumnDef &k : keys) {
        sources << k.keyOf;
        assignments << k.name + u" = ?"_s;
    }
    // Names and keys are the schema's own identifiers.
    QSqlQuery read(db);
    read.setForwardOnly(true);
    if (!read.exec(u"SELECT "_s + table.primaryKeyColumn + u", "_s + sources.join(u", "_s) + u" FROM "_s +
                   table.name)) {
        if (error)
            *error = read.lastError().text();
        return false;
    }
    QList<QVariantList> rows;
    while (read.next()) {
        QVariantList row;
        for (int i = 1; i <= keys.size(); ++i)
            row << (read.value(i).isNull() ? read.value(i)
                                           : QVariant(schema::nevKulcs(read.value(i).toString())));
        row << read.value(0);
        rows << row;
    }
    QSqlQuery write(db);
    if (!write.prepare(u"UPDATE "_s + table.name + u" SET "_s + assignments.join(u", "_s) + u" WHERE "_s +
                       table.primaryKeyColumn + u" = ?"_s)) {
        if (error)
            *error = write.lastError().text();
        return false;
    }
    for (const QVariantList &row : rows) {
        for (const QVariant &v : row)
            write.addBindValue(v);
        if (!write.exec()) {
            if (error)
                *error = write.lastError().text();
            return false;
        }
    }
    return true;
}

bool Engine::exec(QSqlDatabase &db, const QString &sql, QString *error)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

QStringList Engine::createTable(const TableDef &table) const
{
    QStringList parts;
    for (const ColumnDef &c : table.columns)
        parts << columnDdl(c);
    const ColumnDef *pk = table.column(table.primaryKeyColumn);
    Q_ASSERT(pk);
    if (pk->type != ColumnType::Identity || !identityHoldsPrimaryKey())
        parts << u"CONSTRAINT "_s + table.primaryKeyName + u" PRIMARY KEY ("_s + pk->name + u')';
    QStringList statements{u"CREATE TABLE "_s + table.name + u" (\n  "_s + parts.join(u",\n  "_s) + u"\n)"_s};
    for (const IndexDef &index : table.indexes)
        statements << createIndex(table, index);
    return statements;
}

QStringList Engine::addColumn(const TableDef &table, const QString &column) const
{
    const ColumnDef *c = table.column(column);
    Q_ASSERT(c);
    return {u"ALTER TABLE "_s + table.name + u" ADD COLUMN "_s + columnDdl(*c)};
}

QStringList Engine::createIndex(const TableDef &table, const IndexDef &index) const
{
    return {(index.unique ? u"CREATE UNIQUE INDEX IF NOT EXISTS "_s : u"CREATE INDEX IF NOT EXISTS "_s) +
            index.name + u" ON "_s + table.name + u" ("_s + index.column + u')'};
}

bool Engine::commit(QSqlDatabase &db, QString *error)
{
    return exec(db, u"COMMIT"_s, error);
}

bool Engine::rollback(QSqlDatabase &db)
{
    return exec(db, u"ROLLBACK"_s);
}

} // namespace tb

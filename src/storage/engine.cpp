/*
 * Holds the engine-independent half of Engine: choosing the PostgreSQL or the SQLite
 * implementation, checking database names, building DDL text from TableDef definitions, and
 * copying rows between databases. copyRows maps the table's columns onto the source's columns,
 * reads the source forward-only, converts each value with columnValue and hands every row to a
 * RowTarget. InsertTarget writes those rows as batched multi-row INSERTs, while Check only
 * validates them against column limits and uniqueness. replaceTables runs drop, create, copy and
 * index steps inside one write transaction, and for PENZMOZGASOK also rebuilds the yearly turnover
 * table and its triggers.
 */
#include "engine.h"

#include "engine_p.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QUuid>
#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace tb {

NaploSzerzo Engine::naploSzerzo() const
{
    // An installed callback decides. Without one, the user is empty, the machine name is
    // upper-cased and the time is the current time.
    if (m_naploSzerzo)
        return m_naploSzerzo();
    return {QString(), QSysInfo::machineHostName().toUpper(), QDateTime::currentDateTime()};
}

SqlError detail::invalidDate(const QString &text)
{
    return SqlError(u"Érvénytelen dátum az adatbázisban: "_s + text);
}

QString detail::noKnownColumn(const TableDef &table)
{
    return u"A(z) "_s + table.name + u" táblának nincs ismert oszlopa."_s;
}

QString detail::invalidValue(const QString &where)
{
    return u"Érvénytelen érték: "_s + where;
}

const QStringList &TlsModok()
{
    // The accepted sslMode values; TlsModLeiras describes each of them.
    static const QStringList modok{u"disable"_s, u"prefer"_s, u"require"_s, u"verify-ca"_s, u"verify-full"_s};
    return modok;
}

QString TlsModLeiras(const QString &sslMode)
{
    if (sslMode == u"disable"_s)
        return u"titkosítás nélkül"_s;
    if (sslMode == u"require"_s)
        return u"titkosítva, a tanúsítvány ellenőrzése nélkül"_s;
    if (sslMode == u"verify-ca"_s)
        return u"titkosítva, a kiszolgáló tanúsítványa ellenőrizve"_s;
    if (sslMode == u"verify-full"_s)
        return u"titkosítva, a kiszolgáló tanúsítványa és neve ellenőrizve"_s;
    // Any other value, "prefer" included, gets the description of "prefer".
    return u"titkosítva, ha a kiszolgáló támogatja"_s;
}

std::unique_ptr<Engine> Engine::create(const ServerLocation &location)
{
    // Every kind other than PostgreSQL gets the embedded engine.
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
    // Example: "kv_tallerbox_abc12" matches, while "kv_tallerbox_" or a suffix with "_" or "-"
    // does not. The system database is excluded case-insensitively because its name could also
    // match the pattern.
    static const QRegularExpression re(u"^kv_tallerbox_[A-Za-z0-9]{1,40}$"_s);
    return re.match(database).hasMatch() &&
           database.compare(QLatin1StringView(schema::SystemDatabase), Qt::CaseInsensitive) != 0;
}

bool Engine::fillKeys(QSqlDatabase &db, const TableDef &table, QString *error)
{
    // Recomputes every key column of every row from its keyOf source column with schema::nevKulcs.
    // A table without key columns needs nothing.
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
    // All rows are read before any UPDATE runs. Each row holds the key values in the order of
    // `assignments`, then the primary key for the WHERE placeholder.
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

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// A value read from another database, as the column of `c` takes it; false when it does not fit
// the column's type (a backup file is untrusted). NULL stays NULL: the table's own constraints
// decide about it.
bool columnValue(const ColumnDef &c, const QVariant &v, QVariant *out)
{
    // NULL keeps its type and is accepted; fitsColumn or the table decides whether the column
    // allows it.
    if (v.isNull()) {
        *out = QVariant(v.metaType());
        return true;
    }
    switch (c.type) {
    case ColumnType::Identity:
    case ColumnType::Int:
    case ColumnType::Money: {
        // Floating values are refused so a fraction is not silently cut: 2.5 is rejected, while
        // the text "12" converts to 12.
        if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
            return false;
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        *out = n;
        return ok;
    }
    case ColumnType::Date: {
        const QDate d =
            v.metaType().id() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString(), Qt::ISODate);
        *out = d;
        return d.isValid();
    }
    case ColumnType::DateTime: {
        QDateTime t = v.toDateTime();
        // Text must match the exact "yyyy-MM-dd HH:mm:ss" form; other types go through QVariant's
        // own conversion.
        if (v.metaType().id() == QMetaType::QString)
            t = QDateTime::fromString(v.toString(), u"yyyy-MM-dd HH:mm:ss"_s);
        // Both engines take this text; the embedded engine checks it as its own date-time form.
        *out = t.toString(u"yyyy-MM-dd HH:mm:ss"_s);
        return t.isValid();
    }
    case ColumnType::Varchar:
    case ColumnType::Char:
        *out = v.toString();
        return true;
    }
    // Reached only by a type the switch does not name.
    return false;
}

// Rows per INSERT statement: few statements, and well under both engines' limits of values.
constexpr int CopyBatch = 200;

// The characters of a text as both engines count them (Unicode code points).
qsizetype codePoints(const QString &text)
{
    // A surrogate pair counts once: a text of one character outside the BMP has size() 2 but
    // counts 1, as in a VARCHAR(1) column.
    qsizetype n = text.size();
    for (const QChar c : text)
        if (c.isHighSurrogate())
            --n;
    return n;
}

// Whether a value, as columnValue() gave it, fits its column on both engines.
bool fitsColumn(const ColumnDef &c, const QVariant &v)
{
    if (v.isNull())
        return c.nullable;
    switch (c.type) {
    case ColumnType::Identity:
    case ColumnType::Int: {
        // The server's integer column.
        const qlonglong n = v.toLongLong();
        return n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max();
    }
    case ColumnType::Varchar:
    case ColumnType::Char:
        return codePoints(v.toString()) <= c.length;
    case ColumnType::Money:
    case ColumnType::Date:
    case ColumnType::DateTime:
        return true;
    }
    return false;
}

// The columns of the backup file's table.
QStringList backupColumns(QSqlDatabase &backup, const TableDef &table)
{
    QStringList columns;
    QSqlQuery q(backup);
    q.prepare(u"SELECT name FROM pragma_table_info(?)"_s);
    q.addBindValue(table.name);
    if (q.exec())
        while (q.next())
            columns << q.value(0).toString();
    return columns;
}

} // namespace

QList<Engine::CopiedColumn> Engine::copiedColumns(const TableDef &table, const QStringList &fromColumns)
{
    QList<CopiedColumn> copied;
    for (const ColumnDef &c : table.columns) {
        // A key column is filled from its keyOf source, so it is copied only when the file has
        // that source. Other columns are matched by their own name, case-insensitively.
        const QString &source = c.keyOf.isEmpty() ? c.name : c.keyOf;
        if (fromColumns.contains(source, Qt::CaseInsensitive))
            copied << CopiedColumn{&c, source};
    }
    return copied;
}

Engine::CopyColumns Engine::copyColumns(const TableDef &table, const QStringList &fromColumns)
{
    CopyColumns columns;
    for (const CopiedColumn &c : copiedColumns(table, fromColumns)) {
        // The read list is de-duplicated. Example: a column NEV and a key column with keyOf NEV
        // give read [NEV] and sourceOf [0, 0], so NEV is selected once.
        qsizetype at = columns.read.indexOf(c.source);
        if (at < 0) {
            at = columns.read.size();
            columns.read << c.source;
        }
        columns.targets << c.target;
        columns.sourceOf << int(at);
    }
    return columns;
}

bool Engine::copyRows(QSqlDatabase &from, const QStringList &fromColumns, QSqlDatabase &to,
                      const TableDef &table, QString *error)
{
    // Rows written with multi-row INSERT statements of CopyBatch rows, the last one shorter.
    class InsertTarget final : public RowTarget
    {
    public:
        InsertTarget(QSqlDatabase &to, const TableDef &table) : m_to(to), m_table(table), m_full(to) {}

        bool begin(const QList<const ColumnDef *> &columns, QString *) override
        {
            QStringList names;
            for (const ColumnDef *c : columns)
                names << c->name;
            // Example: three columns give "(?, ?, ?)".
            m_row = u'(' + QStringList(columns.size(), u"?"_s).join(u", "_s) + u')';
            m_insert = u"INSERT INTO "_s + m_table.name + u" ("_s + names.join(u", "_s) + u") VALUES "_s;
            return true;
        }

        bool row(const QVariantList &values, QString *error) override
        {
            m_batch << values;
            // When the 200th row arrives, the batch is written; short-circuiting skips the flush
            // before that.
            return ++m_rows < CopyBatch || flush(true, error);
        }

        // Writes the shorter final batch. When the rows came in whole batches, nothing is left to
        // write.
        bool end(QString *error) override { return m_rows == 0 || flush(false, error); }

    private:
        bool flush(bool whole, QString *error)
        {
            QSqlQuery partial(m_to);
            QSqlQuery &w = whole ? m_full : partial;
            // The full-batch statement is prepared once in m_full and reused for every 200-row
            // flush. The last, shorter batch prepares its own statement sized to m_rows.
            if (!whole || !m_fullPrepared) {
                if (!w.prepare(m_insert + QStringList(m_rows, m_row).join(u", "_s))) {
                    setError(error, w.lastError().text());
                    return false;
                }
                m_fullPrepared = m_fullPrepared || whole;
            }
            for (const QVariant &v : std::as_const(m_batch))
                w.addBindValue(v);
            if (!w.exec()) {
                setError(error, w.lastError().text());
                return false;
            }
            // The batch is cleared only after a successful exec; on failure the caller stops
            // copying.
            m_batch.clear();
            m_rows = 0;
            return true;
        }

        QSqlDatabase &m_to;
        const TableDef &m_table;
        QString m_row;
        QString m_insert;
        QVariantList m_batch;
        int m_rows = 0;
        QSqlQuery m_full;
        bool m_fullPrepared = false;
    };

    InsertTarget target(to, table);
    return copyRows(from, fromColumns, target, table, error);
}

bool Engine::copyRows(QSqlDatabase &from, const QStringList &fromColumns, RowTarget &to,
                      const TableDef &table, QString *error)
{
    const CopyColumns columns = copyColumns(table, fromColumns);
    if (columns.targets.isEmpty()) {
        setError(error, detail::noKnownColumn(table));
        return false;
    }
    QSqlQuery q(from);
    q.setForwardOnly(true);
    // Names are the schema's own identifiers, checked against the file's columns above.
    if (!q.exec(u"SELECT "_s + columns.read.join(u", "_s) + u" FROM "_s + table.name)) {
        setError(error, q.lastError().text());
        return false;
    }
    if (!to.begin(columns.targets, error))
        return false;
    // One list is reused for every row; columnValue overwrites each of its slots.
    QVariantList row(columns.targets.size());
    while (q.next()) {
        for (qsizetype i = 0; i < columns.targets.size(); ++i) {
            const ColumnDef &c = *columns.targets[i];
            QVariant v = q.value(columns.sourceOf[i]);
            // Key columns get the same nevKulcs form as fillKeys gives.
            if (!c.keyOf.isEmpty() && !v.isNull())
                v = schema::nevKulcs(v.toString());
            if (!columnValue(c, v, &row[i])) {
                setError(error, detail::invalidValue(table.name + u'.' + c.name));
                return false;
            }
        }
        if (!to.row(row, error))
            return false;
    }
    // A read error that ended next() early is reported instead of being taken for the last row.
    if (q.lastError().isValid()) {
        setError(error, q.lastError().text());
        return false;
    }
    return to.end(error);
}

bool Engine::loadRows(QSqlDatabase &backup, const QStringList &backupColumns, QSqlDatabase &db,
                      const TableDef &table, QString *error)
{
    return copyRows(backup, backupColumns, db, table, error);
}

bool Engine::loadBackup(QSqlDatabase &db, const QString &file, const QList<const TableDef *> &tables,
                        QString *error)
{
    // A unique connection name, so loads running side by side do not share a connection.
    const QString name = u"tallerbox-load-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = openBackupFile(name, file, true, error);
    if (ok) {
        QSqlDatabase backup = QSqlDatabase::database(name, false);
        ok = replaceTables(
            db, tables,
            [&](const TableDef &table, QString *copyError) {
                return loadRows(backup, backupColumns(backup, table), db, table, copyError);
            },
            error);
        backup.close();
    }
    // Removed after the block ends, so the `backup` handle no longer exists when Qt drops the
    // connection.
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool Engine::checkBackupRows(QSqlDatabase &backup, const TableDef &table, QString *error)
{
    // Takes the rows copyRows() reads and checks with columnValue(), and checks what the tables
    // made from their definitions would refuse.
    class Check final : public RowTarget
    {
    public:
        explicit Check(const TableDef &table) : m_table(table) {}
        bool begin(const QList<const ColumnDef *> &columns, QString *) override
        {
            m_columns = columns;
            for (qsizetype i = 0; i < columns.size(); ++i) {
                // A column is checked for duplicates when it is the primary key or has a unique
                // index of its own.
                const QString &name = columns[i]->name;
                const bool unique =
                    name == m_table.primaryKeyColumn ||
                    std::any_of(m_table.indexes.begin(), m_table.indexes.end(),
                                [&](const IndexDef &x) { return x.unique && x.column == name; });
                if (unique)
                    m_unique.append(std::pair<qsizetype, QSet<QString>>(i, {}));
            }
            return true;
        }
        bool row(const QVariantList &values, QString *error) override
        {
            for (qsizetype i = 0; i < values.size(); ++i)
                if (!fitsColumn(*m_columns[i], values[i]))
                    return fail(i, error);
            for (auto &[column, seen] : m_unique) {
                const QVariant &v = values[column];
                // NULLs are skipped, as a unique index allows several of them. Values are compared
                // as text: a second "7" in the same column fails.
                if (v.isNull())
                    continue;
                const qsizetype before = seen.size();
                seen.insert(v.toString());
                if (seen.size() == before)
                    return fail(column, error);
            }
            return true;
        }
        bool end(QString *) override { return true; }

    private:
        bool fail(qsizetype column, QString *error) const
        {
            setError(error, detail::invalidValue(m_table.name + u'.' + m_columns[column]->name));
            return false;
        }

        const TableDef &m_table;
        QList<const ColumnDef *> m_columns;
        QList<std::pair<qsizetype, QSet<QString>>> m_unique;
    };

    Check check(table);
    return copyRows(backup, backupColumns(backup, table), check, table, error);
}

bool Engine::replaceTables(QSqlDatabase &db, const QList<const TableDef *> &tables, const TableCopy &copy,
                           QString *error)
{
    // Each stage runs only when the one before succeeded: the database is prepared, the lock wait
    // for restores is set, then the write transaction begins.
    bool ok = prepareDatabase(db, error) && setLockWait(db, RestoreLockWait, error);
    ok = ok && beginWrite(db, error);
    if (ok) {
        for (const TableDef *table : tables) {
            // The table first, its indexes after the rows: one sort per index instead of an
            // index kept up to date row by row. A unique index made afterwards refuses
            // duplicates just the same.
            QStringList indexek = createTable(*table);
            // createTable gives the CREATE TABLE first and the index statements after it.
            // PENZMOZGASOK then gets its extra indexes added to the list.
            const QString tabla = indexek.takeFirst();
            if (table->name == schema::Penzmozgasok().name)
                for (const IndexDef &index : schema::PenzmozgasokIndexek())
                    indexek << createIndex(*table, index);
            // Because of the `ok &&` chain, nothing further runs after the first failure, and the
            // loop breaks after this table.
            ok = ok && exec(db, dropTable(*table), error) && exec(db, tabla, error);
            ok = ok && copy(*table, error);
            for (const QString &sql : std::as_const(indexek))
                ok = ok && exec(db, sql, error);
            ok = ok && followIdentity(db, *table, error);
            // The table made anew has no triggers, and the kept turnover is the replaced rows'.
            if (table->name == schema::Penzmozgasok().name)
                ok = ok && keepYearlyTurnover(db, error);
            if (!ok)
                break;
        }
        // Commits only if every table succeeded; anything that failed, including the commit
        // itself, is rolled back as a whole.
        ok = ok && commit(db, error);
        if (!ok)
            rollback(db);
    }
    // The lock wait goes back to 0 whatever the outcome, even when the transaction never began.
    setLockWait(db, 0, nullptr);
    return ok;
}

QString Engine::dropTable(const TableDef &table) const
{
    return u"DROP TABLE IF EXISTS "_s + table.name;
}

QString Engine::yearlyTurnoverAmount(const QString &rows, bool out)
{
    // Example: rows "OLD" with out true gives "OLD.KIADAS - OLD.BEVETEL"; empty rows with out
    // false gives "BEVETEL - KIADAS".
    const QString p = rows.isEmpty() ? QString() : rows + u'.';
    return out ? p + u"KIADAS - "_s + p + u"BEVETEL"_s : p + u"BEVETEL - "_s + p + u"KIADAS"_s;
}

QString Engine::yearlyTurnoverAdd(const QString &yearsAndAmounts) const
{
    const TableDef &t = schema::EvesForgalom();
    // No alias for the table: SQLite takes none in a trigger's body.
    return u"INSERT INTO "_s + t.name + u" (EV, FORGALOM) "_s + yearsAndAmounts +
           u" ON CONFLICT (EV) DO UPDATE SET FORGALOM = "_s + t.name + u".FORGALOM + excluded.FORGALOM"_s;
}

QString Engine::yearlyTurnoverSums(const QString &rows, bool out) const
{
    const QString ev = yearOf(u"DATUM"_s);
    // Voided rows (RONTOTT not NULL) are left out of the turnover. The sums are grouped by the
    // engine's own year expression.
    return u"SELECT "_s + ev + u" AS EV, SUM("_s + yearlyTurnoverAmount({}, out) + u") AS FORGALOM FROM "_s +
           rows + u" WHERE RONTOTT IS NULL GROUP BY "_s + ev;
}

QString Engine::yearlyTurnoverChange(const QString &row) const
{
    // The OLD row's amount is negated (KIADAS - BEVETEL), so removing a row takes its turnover
    // back out, while a NEW row adds its own.
    return yearlyTurnoverAdd(u"VALUES ("_s + yearOf(row + u".DATUM"_s) + u", "_s +
                             yearlyTurnoverAmount(row, row == u"OLD"_s) + u")"_s);
}

QString Engine::yearlyTurnoverColumns()
{
    return u"BEVETEL, KIADAS, DATUM, RONTOTT"_s;
}

bool Engine::keepYearlyTurnover(QSqlDatabase &db, QString *error)
{
    const TableDef &t = schema::EvesForgalom();
    QStringList ddl;
    // The table is made only when missing. The triggers are then installed, and the whole content
    // is recomputed from PENZMOZGASOK by a delete followed by an insert.
    if (!tableExists(db, t.name))
        ddl << createTable(t);
    ddl << yearlyTurnoverTriggers();
    ddl << u"DELETE FROM "_s + t.name
        << u"INSERT INTO "_s + t.name + u" (EV, FORGALOM) "_s +
               yearlyTurnoverSums(schema::Penzmozgasok().name, false);
    for (const QString &sql : std::as_const(ddl))
        if (!exec(db, sql, error))
            return false;
    return true;
}

bool Engine::yearlyTurnoverKept(QSqlDatabase &db)
{
    // True only when the table and its triggers both exist.
    return tableExists(db, schema::EvesForgalom().name) && yearlyTurnoverTriggersExist(db);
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
    // A separate PRIMARY KEY constraint is added unless the column is an identity that already
    // holds the key on this engine.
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
    // Example: a unique index X on column C gives "CREATE UNIQUE INDEX IF NOT EXISTS X ON table
    // (C)". IF NOT EXISTS lets the statement run again without failing.
    return {(index.unique ? u"CREATE UNIQUE INDEX IF NOT EXISTS "_s : u"CREATE INDEX IF NOT EXISTS "_s) +
            index.name + u" ON "_s + table.name + u" ("_s + index.column + u')'};
}

std::optional<std::vector<qint64>> Engine::streamNewRows(QSqlDatabase &, const TableDef &, qsizetype,
                                                         const NewRowValues &)
{
    // Here it always returns no result.
    return std::nullopt;
}

bool Engine::commit(QSqlDatabase &db, QString *error)
{
    return exec(db, u"COMMIT"_s, error);
}

bool Engine::rollback(QSqlDatabase &db)
{
    // The error of ROLLBACK is not reported; the result only says whether it ran.
    return exec(db, u"ROLLBACK"_s);
}

} // namespace tb

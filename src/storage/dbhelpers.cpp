/*
 * Implements the shared data routines on top of Qt SQL: statements run directly or prepared with
 * positional binds, execBound turns failures into SqlError, and the counting, change-counter and
 * settings helpers are built on it. ValtozasEllenorzes reads the current BUILDNO through
 * BuildNoLekerdezes and compares it with the loaded one. Settings are read from and upserted into
 * BEALLITASOK one row per CIM. Tranzakcio opens a transaction through the Engine when constructed
 * and rolls it back when destroyed, unless commit() has already cleared its active flag.
 */
#include "dbhelpers.h"

#include "sqlerror.h"

#include <QRegularExpression>
#include <QSqlError>

using namespace Qt::Literals::StringLiterals;

namespace tb {

bool execStatement(QSqlQuery &q, const QString &sql, const QVariantList &values)
{
    // A statement with no values is run without prepare(), so DDL, which the server engine cannot
    // prepare, still runs.
    if (values.isEmpty())
        return q.exec(sql);
    if (!q.prepare(sql))
        return false;
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec();
}

QSqlQuery execBound(QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    if (!execStatement(q, sql, values))
        throw SqlError(q.lastError());
    return q;
}

QString placeholders(qsizetype columns, qsizetype rows)
{
    // Example: columns 3 gives "?, ?, ?"; with rows 2 the result is "(?, ?, ?), (?, ?, ?)".
    const QString list = u"?, "_s.repeated(columns - 1) + u"?"_s;
    if (rows == 0)
        return list;
    const QString row = u"("_s + list + u")"_s;
    QString all;
    // Room for each row plus its ", " separator, so the loop does not reallocate.
    all.reserve(rows * (row.size() + 2));
    for (qsizetype n = 0; n < rows; ++n) {
        if (n > 0)
            all += u", "_s;
        all += row;
    }
    return all;
}

qint64 RekordSzam(QSqlDatabase &db, const QString &column, const QString &table, const QString &condition,
                  const QVariantList &values)
{
    QString sql = u"SELECT count("_s + column + u") AS temprecordszam FROM "_s + table + u' ';
    if (!condition.trimmed().isEmpty())
        sql += u"\nWHERE "_s + condition;
    QSqlQuery q = execBound(db, sql, values);
    // A query that returns no row counts as 0.
    return q.next() ? q.value(0).toLongLong() : 0;
}

int BuildNoLekerdezes(QSqlDatabase &db, int id, const QString &table)
{
    // For BEALLITASOK the id is ignored and the "Build" setting is read; any other table is looked
    // up by ID.
    QSqlQuery q =
        table.compare(u"BEALLITASOK"_s, Qt::CaseInsensitive) == 0
            ? execBound(db, u"SELECT ERTEK AS buildno FROM BEALLITASOK WHERE CIM = ?"_s, {u"Build"_s})
            : execBound(db, u"SELECT BUILDNO AS buildno FROM "_s + table + u" WHERE ID = ?"_s, {id});
    if (!q.next())
        return -1;
    bool ok = false;
    // The value is read as text and trimmed because the setting is stored in a text column; a
    // non-numeric value gives -1, the same as a missing row.
    const int value = q.value(0).toString().trimmed().toInt(&ok);
    return ok ? value : -1;
}

ValtozasEredmeny ValtozasEllenorzes(QSqlDatabase &db, const QString &table, int id, int loadedBuildNo)
{
    ValtozasEredmeny r;
    r.aktualisBuildNo = BuildNoLekerdezes(db, id, table);
    // Example: loaded 5 with current 7 gives Modositva; current 5 stays Nincs with ujBuildNo() 6;
    // a missing row (-1) gives Torolve.
    if (r.aktualisBuildNo == -1)
        r.valtozas = Valtozas::Torolve;
    else if (loadedBuildNo < r.aktualisBuildNo)
        r.valtozas = Valtozas::Modositva;
    return r;
}

QString BeallitasOlvasas(QSqlDatabase &db, const QString &key, const QString &defaultValue)
{
    QSqlQuery q = execBound(db, u"SELECT ERTEK FROM BEALLITASOK WHERE CIM = ?"_s, {key});
    if (!q.next())
        return defaultValue;
    // A stored NULL reads as empty, unlike a missing key, which reads as the default.
    return q.value(0).isNull() ? QString() : q.value(0).toString();
}

QString BeallitasOlvasas(QSqlDatabase &db, const beallitas::CegKulcs &key)
{
    return BeallitasOlvasas(db, key.nev.toString(), key.alapertek.toString());
}

bool BeallitasMentes(QSqlDatabase &db, const QString &key, const QString &value, QString *hiba)
{
    QSqlQuery q(db);
    // The upsert needs a unique constraint on CIM. The comma expression binds and executes only
    // when prepare() succeeded.
    const bool ok = q.prepare(u"INSERT INTO BEALLITASOK (CIM, ERTEK) VALUES (?, ?) "
                              u"ON CONFLICT (CIM) DO UPDATE SET ERTEK = excluded.ERTEK"_s) &&
                    (q.addBindValue(key), q.addBindValue(value), q.exec());
    if (!ok && hiba)
        *hiba = u"A beállítást ("_s + key + u") nem sikerült elmenteni!"_s;
    return ok;
}

QString tempTableName(const QString &name)
{
    QString n = name.trimmed();
    // Example: "#temphazipenztar" becomes "tmp_temphazipenztar"; a name without "#" is only
    // trimmed.
    if (n.startsWith(u'#'))
        n = u"tmp_"_s + n.mid(1);
    return n;
}

void TempTablaTorles(QSqlDatabase &db, const QString &name)
{
    const QString n = tempTableName(name);
    if (n.isEmpty())
        return;
    // The name is pasted into SQL text, so only identifiers of at most 63 characters are accepted.
    // The error message quotes the name as it was given.
    static const QRegularExpression valid(u"^[A-Za-z_][A-Za-z0-9_]{0,62}$"_s);
    if (!valid.match(n).hasMatch())
        throw SqlError(u"Érvénytelen ideiglenes táblanév: "_s + name);
    // Only the connection's own temporary schema: a permanent table of the same name stays.
    const QString schemaName = db.driverName() == u"QPSQL"_s ? u"pg_temp."_s : u"temp."_s;
    execBound(db, u"DROP TABLE IF EXISTS "_s + schemaName + n);
}

Tranzakcio::Tranzakcio(Engine &engine, QSqlDatabase db, Mod mod) : m_engine(engine), m_db(std::move(db))
{
    // Ir goes through beginWrite, which serialises writers. m_active records whether the
    // transaction actually began, and a failure's reason lands in m_error.
    m_active = mod == Mod::Ir ? m_engine.beginWrite(m_db, &m_error) : m_engine.begin(m_db, &m_error);
}

Tranzakcio::~Tranzakcio()
{
    rollback();
}

bool Tranzakcio::commit()
{
    if (!m_active)
        return false;
    // The flag is cleared first so the destructor's rollback() does nothing. A failed commit is
    // rolled back here instead.
    m_active = false;
    if (m_engine.commit(m_db, &m_error))
        return true;
    m_engine.rollback(m_db);
    return false;
}

void Tranzakcio::rollback()
{
    // Calling it twice, or after commit(), is harmless: only an active transaction is rolled back.
    if (m_active) {
        m_active = false;
        m_engine.rollback(m_db);
    }
}

} // namespace tb

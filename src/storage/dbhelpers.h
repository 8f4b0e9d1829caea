#pragma once

// Small data routines shared by every part of the program: counting rows, the change counter,
// company settings, temporary tables and the scoped transaction guard. Values always travel as
// bound parameters; table and column names are the program's own identifiers.

#include "beallitasok.h"
#include "engine.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace tb {

// Runs a statement with its values on `q`; false when it fails (the error is in q.lastError()).
// A statement without values runs as it is: the server engine cannot prepare DDL.
bool execStatement(QSqlQuery &q, const QString &sql, const QVariantList &values = {});
// The same, throwing SqlError when it fails.
QSqlQuery execBound(QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// The placeholders of `rows` rows of `columns` values each, for "VALUES ..." ("(?, ?), (?, ?)"),
// or of one list ("?, ?, ?") when `rows` is 0. Both counts at least 1 (rows: or 0).
QString placeholders(qsizetype columns, qsizetype rows = 0);

// count(column) over table, optionally restricted by `condition` (SQL with "?" placeholders
// for `values`). Database errors propagate as SqlError.
qint64 RekordSzam(QSqlDatabase &db, const QString &column, const QString &table,
                  const QString &condition = {}, const QVariantList &values = {});

// The row's current change counter, or -1 when the row is gone. For BEALLITASOK: the stored
// program build of the database ("Build"), -1 when absent.
int BuildNoLekerdezes(QSqlDatabase &db, int id, const QString &table);

// The change-counter check made before an edited row is saved.
enum class Valtozas
{
    Nincs,     // nobody else changed the row: save it with BUILDNO = current + 1
    Torolve,   // another user deleted it
    Modositva, // another user changed it
};
struct ValtozasEredmeny
{
    Valtozas valtozas = Valtozas::Nincs;
    int aktualisBuildNo = -1;
    int ujBuildNo() const { return aktualisBuildNo + 1; }
};
ValtozasEredmeny ValtozasEllenorzes(QSqlDatabase &db, const QString &table, int id, int loadedBuildNo);

// Company settings (table BEALLITASOK).
// The stored value (NULL reads as empty), or the default when the key was never written.
// Database errors propagate as SqlError.
QString BeallitasOlvasas(QSqlDatabase &db, const QString &key, const QString &defaultValue);
// Writes the value, one row per key. On failure returns false with the text for the user in
// `hiba`: "A beállítást (key) nem sikerült elmenteni!"; shows nothing itself.
bool BeallitasMentes(QSqlDatabase &db, const QString &key, const QString &value, QString *hiba = nullptr);

// A catalogue key of the company store with its default. Code reads settings through the front
// end (beallitastar.h), which also parses them; these are its company-table primitives.
QString BeallitasOlvasas(QSqlDatabase &db, const beallitas::CegKulcs &key);

// The connection-local name of a temporary table ("#temphazipenztar" -> "tmp_temphazipenztar").
QString tempTableName(const QString &name);
// Drops the connection's temporary table if it exists. Empty names are ignored.
void TempTablaTorles(QSqlDatabase &db, const QString &name);

// A transaction for the lifetime of the guard: rolled back unless commit() succeeded.
// Writing transactions are serialised against every other writer of the same database.
class Tranzakcio
{
public:
    enum class Mod
    {
        Olvas,
        Ir
    };
    Tranzakcio(Engine &engine, QSqlDatabase db, Mod mod = Mod::Ir);
    ~Tranzakcio();
    Tranzakcio(const Tranzakcio &) = delete;
    Tranzakcio &operator=(const Tranzakcio &) = delete;

    bool isActive() const { return m_active; }
    const QString &error() const { return m_error; }
    bool commit();
    void rollback();

private:
    Engine &m_engine;
    QSqlDatabase m_db;
    bool m_active = false;
    QString m_error;
};

} // namespace tb

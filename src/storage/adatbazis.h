#pragma once

// Making sure the databases exist and have the current layout: the system database at start-up,
// a company database at company entry and creation. Every step looks before it changes, so a
// check that stopped half-way is completed by the next one, on any workstation.

#include "datamodule.h"
#include "schema.h"

#include <QSqlDatabase>
#include <QStringList>

namespace tb {

class AppContext;
class StatusSink;

class AdatbazisKarbantartas
{
public:
    AdatbazisKarbantartas(AppContext &context, StatusSink &status);

    // Runs the statements in order, in one writing transaction when asked. True when all ran;
    // on failure the transaction leaves nothing behind. Shows no message.
    bool ScriptFuttatas(QSqlDatabase &db, const Script &script, bool inTransaction);
    // The same for a script of lines, where a line "GO" ends a batch. Lines after the last "GO"
    // are never run.
    bool ScriptFuttatas(QSqlDatabase &db, const QStringList &lines, bool inTransaction);
    static Script batches(const QStringList &lines);

    bool TablaLetezik(QSqlDatabase &db, const QString &table);
    // Creates the table with its indexes in one transaction; warns when that fails.
    bool TablaLetrehozas(QSqlDatabase &db, const TableDef &table);
    bool MezoLetezik(QSqlDatabase &db, const QString &table, const QString &column);
    // A text column's length, -1 when the column is not there.
    int MezoHossz(QSqlDatabase &db, const QString &table, const QString &column);

    // Opens `target` on `database`, creating the database when it does not exist yet.
    bool AdatbazisBiztositas(TDataModule1::Kapcsolat target, const QString &database);
    // Checks that the database keeps the letter ő; asks whether to go on when it does not.
    bool EkezetVizsgalat(QSqlDatabase &db);
    // The system tables and the first user, on the system connection.
    bool RendszerTablakEllenorzese();
    // The company tables, their upgrades, seed rows and the build stamp.
    bool CegesAdatbazisEllenorzes(QSqlDatabase &db, bool seed);

private:
    bool connectServer();
    bool createDatabase(const QString &database, const QString &kind);
    void label(const QString &text);
    void warn(const QString &text);
    bool execOne(QSqlDatabase &db, const QString &sql, const QVariantList &values = {});
    bool ensureTable(QSqlDatabase &db, const TableDef &table);
    bool upgradePasswords(QSqlDatabase &db);
    // Tables of earlier builds' layout (a collation of the program's own on every text column, no
    // key columns) rebuilt in the current one, each in one transaction.
    bool szovegMezokFrissitese(QSqlDatabase &db, const QList<const TableDef *> &tablak);

    AppContext &m_context;
    StatusSink &m_status;
};

} // namespace tb

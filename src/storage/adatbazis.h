#pragma once

// Making sure the databases exist and have the current layout: the system database at start-up,
// a company database at company entry and creation. Every step looks before it changes, so a
// check that stopped half-way is completed by the next one, on any workstation.

#include "datamodule.h"
#include "schema.h"

#include <QSqlDatabase>
#include <QStringList>
#include <optional>
#include <utility>

namespace tb {

class AppContext;
class StatusSink;

// A decision that only the user can make, met while making sure of a database. The storage layer
// never asks: AdatbazisBiztositas stops there and reports what it found, and its caller asks and
// runs it again with the answer.
enum class AdatbazisKerdes
{
    Nincs,
    Torles,        // the database cannot be opened and the reset option is on: drop it first?
    MaradekFajlok, // files an earlier database left behind would be taken over: delete them?
    Ekezet,        // the database does not keep accented letters (ő): go on all the same?
};

// The answers given so far; an unanswered question stops the routine.
struct AdatbazisValaszok
{
    std::optional<bool> torles;
    std::optional<bool> maradekTorles;
    std::optional<bool> ekezetEllenere;
};

// What becomes of a database that is not there.
enum class HianyzoAdatbazis
{
    Letrehozas, // it is made (the system database's first run, a new company)
    // A listed company's database: on the embedded engine a missing file is a moved folder or an
    // unmounted disk, not a new company, and is reported ("A céges adatbázis nem található!");
    // a server's database that was dropped is made anew.
    CegesNemFajlbol,
};

// What making sure of a database found.
struct AdatbazisLelet
{
    bool ok = false;                                 // the connection is open on the database
    AdatbazisKerdes kerdes = AdatbazisKerdes::Nincs; // not Nincs: stopped for this answer
    QStringList fajlok;                              // MaradekFajlok: the files found
    explicit operator bool() const { return ok; }
};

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
    // Creates the table with its indexes in one transaction; a failure is kept in hibak().
    bool TablaLetrehozas(QSqlDatabase &db, const TableDef &table);
    bool MezoLetezik(QSqlDatabase &db, const QString &table, const QString &column);
    // A text column's length, -1 when the column is not there.
    int MezoHossz(QSqlDatabase &db, const QString &table, const QString &column);

    // Opens `target` on `database`, creating the database when it does not exist yet (as
    // `hianyzo` says). A database that is there but does not open (damaged, empty, not a
    // database, read-only, locked) is reported with the engine's reason and left as it is; so is
    // a missing system database when company databases are there (a first run is an empty
    // instance). Stops at a question that `valaszok` does not answer yet, with the connection
    // closed.
    AdatbazisLelet AdatbazisBiztositas(TDataModule1::Kapcsolat target, const QString &database,
                                       const AdatbazisValaszok &valaszok = {},
                                       HianyzoAdatbazis hianyzo = HianyzoAdatbazis::Letrehozas);
    // Whether the database keeps the letter ő (always, when the check is switched off).
    bool EkezetVizsgalat(QSqlDatabase &db);
    // The system tables and the first user, on the system connection. A system database without
    // any of its tables beside company databases is reported and left as it is.
    bool RendszerTablakEllenorzese();
    // The company tables, their upgrades, seed rows and the build stamp.
    bool CegesAdatbazisEllenorzes(QSqlDatabase &db, bool seed);

    // What went wrong, in the order it happened, since the last hibakAtvetele(): the texts to show
    // the user as warnings. Nothing here is shown: the caller decides (AdatbazisHibakKozlese).
    const QStringList &hibak() const { return m_hibak; }
    QStringList hibakAtvetele() { return std::exchange(m_hibak, {}); }

private:
    bool connectServer();
    // True when the database was made; false with `lelet.kerdes` set when an answer is missing.
    bool createDatabase(const QString &database, const QString &kind, const AdatbazisValaszok &valaszok,
                        AdatbazisLelet &lelet);
    // Whether a database that did not open may be made; the reason kept in hibak() when not.
    bool letrehozhato(const QString &database, const QString &kind, HianyzoAdatbazis hianyzo);
    void label(const QString &text);
    void hiba(const QString &text);
    bool execOne(QSqlDatabase &db, const QString &sql, const QVariantList &values = {});
    bool ensureTable(QSqlDatabase &db, const TableDef &table);
    bool upgradePasswords(QSqlDatabase &db);
    // Tables of earlier builds' layout (a collation of the program's own on every text column, no
    // key columns) rebuilt in the current one, each in one transaction.
    bool szovegMezokFrissitese(QSqlDatabase &db, const QList<const TableDef *> &tablak);

    AppContext &m_context;
    StatusSink &m_status;
    QStringList m_hibak;
};

} // namespace tb

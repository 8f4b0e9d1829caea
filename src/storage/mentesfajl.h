#pragma once

// Backup files: a company backup (".grm") or a system backup (".grs") is a self-contained SQLite
// database file holding the tables of one database, made by either engine and loaded into
// either engine. Writing never leaves a half-written file under the target's name; checking
// treats the file as untrusted input; loading replaces a database's tables in one writing
// transaction. Nothing here talks to the user.

#include "engine.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace tb {

enum class MentesFajta
{
    Ceg,      // one company database
    Rendszer, // the system database
};

// The tables a backup of this kind holds, in the order they are written and loaded.
QList<const TableDef *> MentesTablai(MentesFajta fajta);

// What the check of a backup file found.
enum class MentesFajlAllapot
{
    Rendben,
    Hianyzik,         // no such file, or it cannot be read
    Serult,           // not a database, or its integrity check fails (a cut-off file)
    IdegenTartalom,   // it carries triggers or views, which no backup of this program has
    MasFajta,         // the tables of this kind are not there (a system backup offered as a company's)
    UjabbBuild,       // written by a newer build of the program
    ErvenytelenErtek, // a value that its column would refuse (Engine::checkBackupRows)
};

// Checks the file for a backup of `fajta` that the program of build `programBuild` may load: it
// opens as a database read-only, passes the integrity check, holds no trigger or view, has every
// table of the kind, neither the file's stamp nor (for a company) its stored build is newer, and
// every value of its tables fits its column, so that loading it cannot fail on a value. The
// value that does not fit is named in `hiba`.
MentesFajlAllapot MentesFajlEllenorzes(const QString &fajl, MentesFajta fajta, int programBuild,
                                       QString *hiba = nullptr);

// A small file that goes with a backup (its information file), written after it.
struct KiseroFajl
{
    QString fajl;
    QByteArray tartalom;
};

// How writing a backup ended.
enum class MentesIras
{
    Rendben,
    MentesHiba, // the backup file could not be written, flushed or checked
    KiseroHiba, // the companion file could not be written
};

// Writes the backup of the open database `db` to `cel`: into a new file beside it first, which
// is flushed to disk, stamped with `programBuild` and checked; then the companion file (when
// given) likewise into a new file beside it; only then both are renamed into place, the backup
// first. A failure at any step leaves `cel` and the companion as they were (an earlier backup
// of that name intact) and no other file behind. The reason goes to `hiba`.
MentesIras MentesFajlIras(Engine &engine, QSqlDatabase &db, MentesFajta fajta, const QString &cel,
                          int programBuild, const KiseroFajl *kisero = nullptr, QString *hiba = nullptr);

// Removes from `mappa` what backups killed midway left there: the hidden new files of
// MentesFajlIras (".<name>.tmp-<process>-<unique id>", with the embedded engine's "-journal",
// "-wal" and "-shm" files beside them). One is removed when the process named in it no longer
// runs on this computer, or when it has not been written for MaradvanyElavulasOra hours (the
// names of earlier versions carry no process id; a backup still being written changes its file
// all the time). Any other file, and the new file of a backup still running, stays. Returns how
// many were removed. MentesFajlIras clears the folders it writes into first.
int MentesMaradvanyokTorlese(const QString &mappa);
inline constexpr int MaradvanyElavulasOra = 24;

// Replaces the tables of `db` with those of the checked backup file, in one writing transaction
// (Engine::loadBackup). A company database keeps its change log, which a backup carries but is
// never loaded from (made empty when the database has none). False with the reason in `hiba`;
// then nothing has changed.
bool MentesFajlBetoltes(Engine &engine, QSqlDatabase &db, MentesFajta fajta, const QString &fajl,
                        QString *hiba = nullptr);

// The database names (ADATBAZIS) of the companies in a checked system backup, in ID order.
// Nothing when they cannot be read.
std::optional<QStringList> MentesCegAdatbazisai(const QString &rendszerMentes);

// Flushes the file (or folder) to the disk; false when it cannot be opened or flushed.
bool FajlLemezre(const QString &utvonal);

// Renames `forras` to `cel`, replacing `cel` in one step, and flushes the folder, so that after a
// crash `cel` is either the old or the new file. False with the reason in `hiba`.
bool FajlCsere(const QString &forras, const QString &cel, QString *hiba = nullptr);

} // namespace tb

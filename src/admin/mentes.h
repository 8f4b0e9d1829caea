#pragma once

// Backups of a company (".grm") or of the whole system (".grs" with one ".grm" per company), each
// with its information file (".gri"), and the automatic backup of a company on exit and on
// company change. The backup files themselves are written by the storage layer (mentesfajl.h):
// never half-written under their own name, checked before they take it.

#include "cegek.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tb {

class AppContext;
class IniFajl;

// The information file of a backup: ".grm" -> ".gri", "._grm" -> "._gri" (by the last five
// characters when the name, upper-cased, ends in "_GRM", otherwise by the last four).
QString MentesGriFajl(const QString &mentesFajl);

// The part of a backup file name that names the company: its first 50 characters made usable
// as a file name (FajlnevTisztitas). When an earlier company (a smaller ID) of `cegek` gives the
// same text, "_" and the company's ID follow, so two companies never share backup files.
QString MentesNevResz(const QList<Ceg> &cegek, const Ceg &ceg);

// "mentés_kv_tallerbox_" + MentesNevResz + `utotag` + ".grm": the proposed name of a company
// backup (no suffix) and the company parts of a system backup (suffix "_" + date digits).
QString CegMentesFajlNev(const QString &nevResz, const QString &utotag = {});
// The proposed name of a system backup.
QString RendszerMentesFajlNev();

// Backs the company up into `fajl` with its information file, then records the time of the
// backup in CEGEK (UTOLSOMENTES, the change counter raised). `csendes`: no message of any kind
// (the automatic backup); otherwise every failure is told. True when the backup file and its
// information file were written; otherwise `ok`, when given, says why (Hungarian, for the user).
bool CegMentes(AppContext &context, int cegId, const QString &fajl, bool csendes, QString *ok = nullptr);

// The system backup: the system database into `grsFajl` (its information file listing the
// companies' part files), then each company of `cegek` into its part beside it, named with
// `utotag`. `haladas` is told each company's step. Stops at the first failure, leaving the parts
// written so far; every failure is told. True when every file was written.
bool RendszerMentes(AppContext &context, const QString &grsFajl, const QList<Ceg> &cegek,
                    const QString &utotag, const Haladas &haladas = {});

// The file name of a company's automatic backup of the day `nap`:
// "automata_mentés_kv_tallerbox_" + MentesNevResz + "_" + date digits + ".grm".
QString AutomataMentesFajlNev(const QString &nevResz, const QDate &nap);

// The automatic backup of the company `cegId` as the user's settings say ("Automatamentés
// programból": 0 none, 1 once a day, 2 every time; its folder, AutomataMentesMappa, made one
// level deep when missing; "Automatamentés max fájlok"), then the pruning of that company's dated
// automatic backups of the last 365 days to the number kept. A backup that was due but could not
// be made is told as a warning naming the company, the folder and the reason
// (AutomataMentesHibaUzenet); the earlier backups stay as they were. Never throws: the exit or
// company change goes on whatever happens. True when a backup was made.
bool AutomataMentes(AppContext &context, int cegId) noexcept;

// The warning of an automatic backup of `cegnev` into `mappa` that failed for `ok`.
QString AutomataMentesHibaUzenet(const QString &cegnev, const QString &mappa, const QString &ok);

// The folder of the automatic backups: the user's setting, by default "Automatikus mentés" in
// the program's data folder (beallitas::AutomataMentesUtvonal), the one rule for the exit backup
// and for the settings window. A stored folder that an earlier version derived from the program's
// folder ("Automatikus mentés" there) and that cannot be used (MentesMappaHiba; the installed
// program's folder is not writable) reads as the default. Empty when there is none.
QString AutomataMentesMappa(AppContext &context);

// Why backups cannot be written into `mappa` (made when missing: one level deep, or with
// `szulokkel` with the folders above it), said for the user; empty when they can. Tries a file of
// its own in the folder (or where it would be made), removed at once.
QString MentesMappaHiba(const QString &mappa, bool szulokkel);
// The same for a folder of the automatic backups: the default one, in the program's data folder,
// is made with the folders above it, a chosen one only one level deep.
QString AutomataMentesMappaHiba(const AppContext &context, const QString &mappa);

// The folder where a restore keeps what it replaces: "<database>_<date>_<time>.grm" (".grs" for
// the system database).
QString BiztonsagiMentesMappa(const AppContext &context);
// How many of a database's safety backups are kept, the newest: every restore adds one, so a
// user who tries several backups one after the other can still go back to the data of before the
// first few tries, while the folder holds at most this many copies of each database.
constexpr int BiztonsagiMentesekSzama = 5;

} // namespace tb

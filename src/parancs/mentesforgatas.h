#pragma once

// The kept backups of a folder that receives a backup again and again (the scheduled backup):
// each backup in a sub-folder of its own, "mentes_<yyyyMMdd>_<HHmmss>", made under a hidden name
// and renamed only when every file of it was written. Only such finished sub-folders count, and
// only after a backup that succeeded are the oldest removed, so a failed backup never costs the
// last good one.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tb::parancs {

// The hidden folder a backup is written into: made in `gyoker` (made first when missing, with the
// folders above it). Empty, with the reason in `hiba`, when it cannot be made. What a killed run
// left there (its process gone) is removed first.
QString MentesMunkamappa(const QString &gyoker, QString *hiba);

// Gives the finished backup its name after its time `ido` ("mentes_20240131_235900", a number
// added when that name is taken). Returns the folder's path; empty (with the reason) on failure.
QString MentesLezarasa(const QString &munkamappa, const QDateTime &ido, QString *hiba);

// Removes a backup that did not finish.
void MentesElvetese(const QString &munkamappa);

// The finished backups of the folder, oldest first (their paths).
QStringList KeszMentesek(const QString &gyoker);

// Removes the oldest finished backups so that `megtartas` remain (0 keeps all). Returns the
// removed folders' paths.
QStringList RegiMentesekTorlese(const QString &gyoker, int megtartas);

} // namespace tb::parancs

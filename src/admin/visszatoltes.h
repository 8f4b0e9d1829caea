#pragma once

// Restoring a company or the whole system from the backups that mentes.h writes, into either
// engine. Nothing is changed until everything is checked: the information files (every company
// part a bare ".grm" name beside the system backup, every database name one the program makes
// and never the system database's as a company's) and every backup file they name. Before a
// database is replaced, what it holds is kept in a safety backup (BiztonsagiMentesMappa); each
// database is then replaced in one writing transaction, so a restore that stops at any moment
// leaves its old data or the new.

#include "cegek.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tb {

class AppContext;
class StatusSink;

enum class VisszatoltesMod
{
    Ceg,      // a company backup into the company chosen
    Resz,     // a company part of a system backup
    Rendszer, // a system backup with its company parts
};

// What a checked backup's information file says.
struct MentesInformacio
{
    QString fajl;                // the backup file
    QString gri;                 // its information file
    QString eredetiNev;          // the backed-up database's name
    QString cegnev;              // the backed-up company's name (company backups)
    QStringList reszek;          // a system backup's company parts: their files, in the listed order
    QStringList reszAdatbazisok; // and the database each of them restores
};

// The checks of a backup before anything is changed, in order, each refusal told as a warning
// (and a company backup of another company's name asked about). `cel` is the company restored
// into (VisszatoltesMod::Ceg). A system backup's parts are checked too.
std::optional<MentesInformacio> VisszatoltesEllenorzes(AppContext &context, const QString &fajl,
                                                       VisszatoltesMod mod, const Ceg *cel = nullptr);

// Called before the database of the company in use is replaced: closes it (CegKilepes).
using CegLezaras = std::function<void()>;

// Restores the company backup `fajl` into the company `cel` after the checks and the safety
// backup. Every refusal and failure is told; true when the company's data are the backup's.
bool CegVisszatoltes(AppContext &context, const Ceg &cel, const QString &fajl, const CegLezaras &lezaras);

// Restores the system backup `grsFajl` with its company parts after the checks and the safety
// backups of the system and of every company. The company in use is closed first; companies
// that the backup does not hold lose their databases. `haladas` is told each part's step.
// Every refusal and failure is told; a part that fails is reported and the others are still
// restored. True when everything was restored. `valtozott` (when given) tells whether anything
// was restored: false when the restore stopped before the system database was replaced (the
// company closed for it can be entered again).
bool RendszerVisszatoltes(AppContext &context, const QString &grsFajl, const CegLezaras &lezaras,
                          StatusSink &status, const Haladas &haladas = {}, bool *valtozott = nullptr);

} // namespace tb

#pragma once

// "tallerbox-parancs": administration without a desktop. Each subcommand logs in as the user it
// is given, with the machine's and the user's settings (engine, server), and calls the same
// routines as the windows, with the same rights checks. Standard output carries only results;
// everything else goes to the error output in Hungarian, and the exit code tells what happened.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace tb {
class RegistryStore;
}

namespace tb::parancs {

// The exit codes, told in the help text.
enum class Kilepes : int
{
    Rendben = 0,
    Sikertelen = 1,              // the work failed (its reason on the error output)
    HibasHasznalat = 2,          // unknown subcommand or option, missing or wrong value
    BejelentkezesMegtagadva = 3, // no such user, or the password does not match
    NincsJog = 4,                // the user may not do this
    SerultBemenet = 5,           // a damaged database or backup file, a missing database file
    AdatbazisElerhetetlen = 6,   // the database server or the system database cannot be reached
    Megerositesre = 7,           // a question that only "--kenyszeritett" answers Yes was refused
};

// Where a run reads and writes: the two outputs, the environment and the settings.
struct Kornyezet
{
    std::function<void(const QString &sor)> kimenet;                // a line of standard output
    std::function<void(const QString &sor)> hiba;                   // a line of the error output
    std::function<void(const QString &szoveg)> hibaIras;            // the error output, no line break added
    bool terminal = false;                                          // the error output is a terminal
    std::function<std::optional<QString>(const char *nev)> valtozo; // an environment variable
    std::unique_ptr<RegistryStore> registry;                        // the user's and the machine's settings
    QString adatMappa; // the program's data folder (safety backups of a restore)
};

// Runs the command line (without the program's name). Returns the exit code.
int Futtatas(const QStringList &argumentumok, Kornyezet &kornyezet);

// The help text of the command (empty `alparancs`) or of a subcommand; empty for an unknown one.
QString Sugo(const QString &alparancs);

// The subcommands, in the help's order.
QStringList Alparancsok();

} // namespace tb::parancs

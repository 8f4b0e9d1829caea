#pragma once

// Leaving the program: the exit question and the reminder to make a backup when none was made
// for a number of days. The automatic backup itself comes with the backup service.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace tb {

class AppContext;

// Who is reminded, and how.
enum class MentesEmlekeztetoTipus
{
    Nincs,                     // not due, or switched off
    RendszergazdaMunkaallomas, // the administrator on a workstation: told to back up on the server
    RendszergazdaSzerver,      // the administrator on the server machine: asked to open the backup window
    Felhasznalo,               // anyone else: told to ask the administrator
};

struct MentesEmlekezteto
{
    MentesEmlekeztetoTipus tipus = MentesEmlekeztetoTipus::Nincs;
    QString szoveg; // the message or question
};

// The reminder for a company last backed up at `utolsoMentes` (invalid: never) after `napok`
// days ("Mentés figyelmeztetés nap"; 0 or less: never), on `ma`.
MentesEmlekezteto MentesEmlekeztetoSzamitas(int napok, const QDateTime &utolsoMentes, const QDate &ma,
                                            bool rendszergazda, bool szerverGepen, const QString &szerverGep);

// The reminder for the current company as stored in CEGEK, with the user's settings. Nothing
// when the system connection cannot read the company.
MentesEmlekezteto MentesEmlekeztetoAktualisCegre(AppContext &context);

} // namespace tb

#pragma once

// The books kept on a PostgreSQL server: the connection a workstation uses (server, port, role,
// password, encryption), read from and written to the settings, and a trial connection that
// tells in Hungarian what stands in the way. The password is written as the settings keep it
// and is never read back into a window.

#include <QString>

namespace tb {

class AppContext;

struct KiszolgaloKapcsolat
{
    QString kiszolgalo;
    int port = 5432;
    QString szerepkor;
    QString jelszo; // empty on reading: the stored one is kept when none is typed
    QString tlsMod = QStringLiteral("prefer");
    QString caFajl;
};

// The connection in the settings; `jelszoMentve` (when given) tells whether a password is stored.
KiszolgaloKapcsolat KiszolgaloKapcsolatBetoltes(AppContext &context, bool *jelszoMentve = nullptr);

enum class KapcsolatAllapot
{
    Rendben,
    Elerhetetlen,   // nothing answers at the address and port
    Elutasitva,     // the server refused the role or the password
    Titkositas,     // the encryption stopped the connection (certificate, CA file, TLS off)
    NincsJog,       // the role may not create databases
    RegiKiszolgalo, // older than PostgreSQL 15
    NincsIcu,       // the server has no ICU collations
    Hianyos,        // no server or role given
};

struct KapcsolatProba
{
    KapcsolatAllapot allapot = KapcsolatAllapot::Rendben;
    QString uzenet; // what the user reads
};

// Tries the connection on the server's own database and checks what the program needs there.
// `mentettJelszo` stands in for an empty password (the one stored).
KapcsolatProba KapcsolatEllenorzes(const KiszolgaloKapcsolat &kapcsolat, const QString &mentettJelszo = {});

// The stored password, for a check made without typing it again.
QString MentettJelszo(AppContext &context);

// Writes the connection and switches the workstation to the server: into the machine settings
// (every user of the computer) when `gepre` and the program may write them, else into this
// user's own settings. An empty password keeps the stored one. The error text, empty on success.
QString KiszolgaloKapcsolatMentes(AppContext &context, const KiszolgaloKapcsolat &kapcsolat, bool gepre);

} // namespace tb

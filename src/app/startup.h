#pragma once

// The start-up sequence up to a ready system database: settings and command-line options into
// the run state, the data source and the storage location worked out, the system database made
// sure of and its tables checked. Windows (splash, login, company choice) call these in order.

#include "runstate.h"

#include <QSize>
#include <QStringList>

namespace tb {

class AppContext;
class RegistryStore;
class StatusSink;

namespace startup {

// The machine settings file exists but cannot be read (a user outside its group, say): the
// warning naming it, since without its values the program would start on empty embedded books
// instead of the ones it names. Empty when the file is readable or absent.
QString GepiBeallitasokOlvashatatlan(const RegistryStore &registry);

// Machine-scope values: "Program útvonala", "SQLUSER", "OLDSQLPASS", "SQLPASS" (its default
// depends on "OLDSQLPASS"), "Adatforrás" (upper-cased); per-user "Navigálás" and
// "Táblázat betűméret".
void RegistryErtekekBeolvasasa(RunState &state, RegistryStore &registry);

// "-RESET", "-U", "-P", "-S" (prefixes compared case-insensitively; the first matching prefix
// wins; later options override earlier ones and the settings). Other arguments are ignored.
void ParancssorAlkalmazasa(RunState &state, const QStringList &arguments);

// Empty -> this computer with instance KORVELLINE; no "\" -> instance KORVELLINE appended;
// a trailing "\\" selects the machine's default instance; else machine "\" instance.
void AdatforrasNormalizalas(RunState &state);

// Where the databases live, from "Adatbázis motor", "Adatbázis mappa" and "Port". The embedded
// engine's instance folder defaults to `appDataFolder` + "/" + instance name.
ServerLocation TarhelyMeghatarozas(const RunState &state, RegistryStore &registry,
                                   const QString &appDataFolder);

// Steps with the database: the system database made sure of, then its tables and first user.
// Progress goes to `status`; failures have been reported to the user when this returns false.
bool RendszerAdatbazisElokeszitese(AppContext &context, StatusSink &status);

// The checks made when the main window is first shown. Each returns the warning to show, or
// empty text when there is nothing to say.
// The screen is smaller than 1024 x 600.
QString FelbontasFigyelmeztetes(QSize kepernyo);
// The screen has more than 96 pixels per inch and the scaled 1024 x 600 does not fit.
QString DpiFigyelmeztetes(double ppi, QSize kepernyo);
// The short date format (spaces removed) does not begin with the year: the question to ask.
QString DatumformatumKerdes(const QString &rovidDatumFormatum);

} // namespace startup
} // namespace tb

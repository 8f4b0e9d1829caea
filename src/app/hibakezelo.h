#pragma once

// The last resort for errors that no window handled: a database error may mean that the server
// went away (a restart, a sleeping computer, a dropped network), and then both connections are
// reopened; anything else is shown in an error box.

#include <QString>
#include <exception>
#include <functional>

namespace tb {

class AppContext;

enum class HibaKezelesEredmeny
{
    Folytatas, // the program goes on
    Leallitas, // the connection could not be restored: the program must end
};

// Handles the error. `beallitasokUjra` re-applies what is set once per company entry after the
// connections were reopened (may be empty).
HibaKezelesEredmeny HibaKezeles(AppContext &context, const std::exception &hiba,
                                const std::function<void()> &beallitasokUjra = {});

// An error that escaped the start-up before the main window was shown: the message that ends
// the program, in Hungarian, with the database's own text and code after it.
QString InditasiHibaSzoveg(const std::exception &hiba);
// Shows it (title "Hibaüzenet"). The caller ends the program with a non-zero exit code.
void InditasiHibaKozlese(AppContext &context, const std::exception &hiba);

// Whether a connection of the run no longer answers.
bool KapcsolatElveszett(AppContext &context);

// The warning about the lost connection; the remote lines only when the server is elsewhere.
QString KapcsolatMegszakadtSzoveg(const QString &adatforras, bool tavoliSzerver);

// Reopens the system connection, then the company's through company entry (CegUjranyitas),
// silently. True when both are open; when the company's database does not open, no company is.
bool KapcsolatokHelyreallitasa(AppContext &context);

} // namespace tb

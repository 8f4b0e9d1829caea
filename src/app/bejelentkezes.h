#pragma once

// Who works with the program: the active accounts (login names without "-DELETED-"), the login
// check and the company choice at start-up, and entering the chosen company's database.

#include "felhasznalok.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace tb {

class AppContext;

// The accounts that may log in.
QList<Felhasznalo> AktivFelhasznalok(AppContext &context);

// The account of the login name (letter case ignored) when the password is its password (letter
// case and trailing spaces ignored). Removed accounts never log in.
std::optional<Felhasznalo> Bejelentkezes(AppContext &context, const QString &login, const QString &jelszo);

// Makes the account the current user of the run.
void Bejelentkeztet(AppContext &context, const Felhasznalo &felhasznalo);

// Who logs in at start-up: exactly one active account logs in without a window; with none the
// start-up ends ("A program futtatásához legalább 1 felhasználó rögzítése szükséges!" has been
// shown); with more the login window is needed.
enum class FelhasznaloDontes
{
    Bejelentkezve,
    Nincs,
    Ablak
};
FelhasznaloDontes FelhasznaloMeghatarozas(AppContext &context);

// The company choice at start-up, before any window: exactly one permitted company is chosen
// (its ID into `cegId`); with more a choice window is needed; with none the administrator (by
// full name) creates the first company, anyone else is refused ("Nincs jogosultsága belépni a
// programba!" has been shown). The chosen company is entered through CegBelepes.
enum class CegDontes
{
    Kivalasztva,
    Ablak,
    ElsoCeg,
    Nincs
};
CegDontes CegMeghatarozas(AppContext &context, int *cegId = nullptr);

// The text of the main window's company label: the name, and for anyone but the administrator
// " (" + full name + ")".
QString CegnevFelirat(const QString &cegnev, const QString &teljesNev);

} // namespace tb

#pragma once

// Making sure of a database with the user's say: the storage layer reports what only the user
// can decide, and this asks the program's questions and carries the answers back. Used for the
// system database at start-up, a company's database at entry and a new company's database.

#include "adatbazis.h"
#include "datamodule.h"

#include <QString>

namespace tb {

class AdatbazisKarbantartas;
class AppContext;

// Opens `target` on `database` through `karbantartas` (creating the database when needed),
// asking on the way (Yes/No, title "Figyelem"):
//   - with the reset option, whether to drop a database that cannot be opened (never the system
//     database);
//   - whether to delete the files an earlier database left where the new one is made;
//   - whether to go on with a database that does not keep accented letters; Yes is remembered,
//     so the check is not made again.
// True when the connection is open on the database.
// Shows what `karbantartas` kept as gone wrong, each as a warning (title "Figyelmeztetés") in the
// order it happened, and forgets it. Returns `ok`, so a step and its telling read as one:
// `AdatbazisHibakKozlese(context, k, k.RendszerTablakEllenorzese())`.
bool AdatbazisHibakKozlese(AppContext &context, AdatbazisKarbantartas &karbantartas, bool ok);

// The storage layer's failures are told on the way too (AdatbazisHibakKozlese).
// `hianyzo` says what becomes of a database that is not there (AdatbazisBiztositas).
bool AdatbazisBiztositasKerdezve(AppContext &context, AdatbazisKarbantartas &karbantartas,
                                 TDataModule1::Kapcsolat target, const QString &database,
                                 HianyzoAdatbazis hianyzo = HianyzoAdatbazis::Letrehozas);

} // namespace tb

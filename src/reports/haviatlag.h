#pragma once

// "Napi záró egyenlegek havi átlaga": for each month of a year, the average of the cash balance
// at the end of every calendar day of the month, and its printed list. No widgets.

#include "listanyomtatas.h"
#include "nyomtatvany.h"

#include <QList>
#include <array>
#include <optional>

namespace tb {

class AppContext;
class Penztarkonyv;

// The years that have movements not voided, oldest first; the current year when there is none.
QList<int> TargyEvek(const Penztarkonyv &konyv, int aktualisEv);

// The twelve monthly averages of the year: each month's daily closing balances (the opening
// balance with every movement not voided up to that day; a day without movements carries the
// balance of the day before) summed and divided once by the month's number of days. nullopt when
// the year has no movement that is not voided.
std::optional<std::array<Money, 12>> HaviAtlagok(const Penztarkonyv &konyv, int ev);

inline const QString HaviAtlagNev = QStringLiteral("Napi záró egyenlegek havi átlaga");
inline const QString HaviAtlagNincsAdat = QStringLiteral("Nincs a megadott tárgyévnek megfelelő adat!");

// "2024. március".
QString HaviAtlagHonap(int ev, int honap);

Jelentes HaviAtlagJelentes(int ev, const std::array<Money, 12> &atlagok, const ListaStilus &stilus,
                           const Oldalbeallitas &oldal);

// The document: A4 portrait, the per-user printer setup and list font.
Nyomtatvany HaviAtlagNyomtatvany(AppContext &context, int ev, const std::array<Money, 12> &atlagok,
                                 const ListaStilus &stilus);

} // namespace tb

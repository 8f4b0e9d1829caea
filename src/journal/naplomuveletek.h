#pragma once

// What the cash register does with the selected voucher, before and after the engine's writing
// operations: the rights, the closed-period and strict-mode rules, the questions and the
// messages. The register window calls these and refreshes its list when they ask for it.

#include "bizonylat.h"

#include <QDate>
#include <QString>

namespace tb {

class AppContext;
class NaploLista;

// The selected voucher as the list showed it.
struct KijeloltTetel
{
    qint64 id = 0;
    QChar tipus = u'B';
    QDate datum;
    int sorszam = 0;
    bool rontott = false;
    QString felhasznalonev; // who saved it; empty for the administrator
    int buildNo = 0;
    QString calcSorszam; // the printed number
};
KijeloltTetel KijeloltTetelSorbol(const NaploLista &lista, qsizetype sor);

// What the register does after an action.
struct MuveletEredmeny
{
    bool frissites = false;       // rebuild the list
    qint64 visszateresId = 0;     // the voucher to select afterwards (0: none)
    bool lezartFrissites = false; // the closed day changed meanwhile: show it again
};

// Strict mode ("Szigorú üzemmód" is "1"), read afresh.
bool SzigoruUzemmod(AppContext &context);

// Delete (outside strict mode) or void (strict mode, `rontas`), with the rights, checks,
// question and messages; `lezartNap` is the closed day the register showed.
MuveletEredmeny TorlesVagyRontas(AppContext &context, const KijeloltTetel &tetel, const QDate &lezartNap,
                                 bool rontas);

// Moves the voucher one place earlier or later within its day. `csakDatum`: the list is filtered
// by the date interval only.
MuveletEredmeny NaponBeluliAtrendezesMuvelet(AppContext &context, const KijeloltTetel &tetel,
                                             const QDate &lezartNap, bool csakDatum, Irany irany);

// May the voucher be opened for a change / copied into a new voucher? Shows the refusal.
bool ModositasEngedelyezett(AppContext &context, const KijeloltTetel &tetel, const QDate &lezartNap);
bool MasolasEngedelyezett(AppContext &context, const KijeloltTetel &tetel);

// May a periodic or daily cash report be printed from the list (both dates set, only a date
// filter, no negative balance, no day above the limit)? Shows the refusal. The daily report's
// one-day rule is the caller's: it first asks for a one-day filter.
bool PenztarjelentesEngedelyezett(AppContext &context, const NaploLista &lista);
// The daily report needs a one-day filter.
bool EgyNaposSzures(const NaploLista &lista);
inline const QString NapiJelentesSzuresUzenet =
    QStringLiteral("A napi pénztárjelentés nyomtatásához először szűrje be a listát a kívánt napra!");

// May every listed voucher be printed? `csakKiadas` / `csakBevetel`: the filter lists only that
// type. Shows the refusal.
bool KotegesNyomtatasEngedelyezett(AppContext &context, bool csakKiadas, bool csakBevetel);

// May vouchers be imported (the import is refused in strict mode)? `kiadas`: expense vouchers.
bool ImportEngedelyezett(AppContext &context, bool kiadas);

} // namespace tb

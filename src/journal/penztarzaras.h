#pragma once

// Closing the cash book up to a day and opening it again: the company setting "Lezart idoszak".
// After a closing no voucher dated on or before that day can be recorded, changed, voided,
// deleted, moved within its day or renumbered (bizonylat.h refuses them).
//
// A closing runs in one writing transaction, serialised with every other writer of the company
// database (voucher saves of other workstations included): the closed day is read afresh, the
// balances of the period being closed are walked, every voucher after the previous closed day is
// renumbered and the new day is stored. A refusal or failure anywhere changes nothing. A voucher
// saved elsewhere at the same time is either committed before the closing reads (and is
// checked) or waits for it and is then refused as lying in the closed period.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace tb {

class AppContext;
class Engine;

// The controls of the closing window that a failed check puts the focus on.
enum class ZarasMezo
{
    Datum,       // the closing day
    JelentesTol, // the cash report's first day
    JelentesIg,  // the cash report's last day
};

struct ZarasHiba
{
    QString uzenet;
    ZarasMezo mezo;
};

// The checks of the cash report's interval asked for after the closing, in order: both days
// given, the first not after the last, the last not after the closing day `zarasNap`.
std::optional<ZarasHiba> JelentesIntervallumEllenorzes(const QDate &zarasNap, const QDate &tol,
                                                       const QDate &ig);

enum class ZarasAllapot
{
    Rendben,
    MaiNapUtan,          // the closing day is later than today
    MinuszbaFordul,      // the balance turns negative in the period (on ZarasEredmeny::nap)
    LimitTullepes,       // a day of the period closes above "Max napi záró"
    UjrasorszamozasHiba, // renumbering the vouchers after the previous closed day failed
    Hiba,                // the day could not be stored (or the transaction failed)
    NincsJog,            // the user may not close or reopen the cash book of this company
};

struct ZarasEredmeny
{
    ZarasAllapot allapot = ZarasAllapot::Hiba;
    QDate nap;    // MinuszbaFordul: the day the balance fell below zero
    QString hiba; // the database's text of a failure
    bool ok() const { return allapot == ZarasAllapot::Rendben; }
};

// Closes the cash book up to `nap` (not later than `ma`, today by the run's clock):
//   - the balance is walked from the end of the current closed day (the opening balance when none)
//     over the vouchers after it up to `nap` in numbering order, voided ones left out; it must
//     not fall below zero at cent precision (-0.004 passes, -0.01 does not), and with a daily
//     limit no day may close above it;
//   - every voucher after the current closed day is renumbered (Penztarkonyv::Ujrasorszamozas);
//   - "Lezart idoszak" becomes `nap`.
// A day earlier than the current closed day is accepted: the period shrinks to it.
ZarasEredmeny PenztarZaras(Engine &engine, QSqlDatabase db, const QDate &nap, const QDate &ma);
// Opens the whole cash book again: "Lezart idoszak" becomes "0".
ZarasEredmeny PenztarFeloldas(Engine &engine, QSqlDatabase db);
// The closing (or, with an invalid `nap`, the reopening) of the current company by the current
// user, as every caller runs it: the right "HAZIPENZTAR_ZARASKEZELES" is checked first (NincsJog,
// nothing written, nothing shown), then PenztarZaras() with today from the run's clock, or
// PenztarFeloldas().
ZarasEredmeny ZarasVegrehajtasa(AppContext &context, const QDate &nap);

// What the user is told. The question of a closing names the day it closes up to.
QString ZarasKerdes(const QDate &nap);
QString FeloldasKerdes();
// The failure of a closing (`feloldas` false) or reopening, one message for each.
QString ZarasHibaUzenet(const ZarasEredmeny &eredmeny, bool feloldas);
QString ZarasSikerUzenet(bool feloldas);

} // namespace tb

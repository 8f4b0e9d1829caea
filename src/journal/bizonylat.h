#pragma once

// One cash voucher (a row of PENZMOZGASOK) and the operations that write vouchers: saving a new
// or changed voucher, deleting, voiding and moving one place within its day.
//
// Each writing operation runs in one writing transaction, serialised against every other writer
// of the company database (other workstations too): the voucher's number is computed, the row is
// written and the other numbers are shifted before anyone else can number a voucher, so the
// sequences are gap-free and unique at every commit. A failure rolls everything back.

#include "money.h"
#include "schema.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <array>
#include <functional>
#include <optional>

class QSqlQuery;

namespace tb {

class Engine;
class Penztarkonyv;
struct KonyvBeallitasok;

// The longest texts a voucher holds: those of their columns in the voucher row.
inline const int UgyfelnevHossz = schema::Bizonylatsor().hossz(schema::Bizonylatsor().ugyfelnev);
inline const int JogcimHossz = schema::Bizonylatsor().hossz(schema::Bizonylatsor().jogcim[0]);
inline const int BizonylatszamHossz = schema::Bizonylatsor().hossz(schema::Bizonylatsor().bizonylatszam[0]);
inline const int SzovegHossz = schema::Bizonylatsor().hossz(schema::Bizonylatsor().szoveg[0]);

// The dates a voucher may carry: those of the date fields, well inside the years the yearly
// numbering can bound (a year's end is the next year's first day).
inline const QDate LegkorabbiDatum{1980, 1, 1};
inline const QDate LegkesobbiDatum{2099, 12, 31};
bool BizonylatDatumRendben(const QDate &datum);
// Why a voucher with a date outside that range is refused (DatumTartomanyKivul).
QString DatumTartomanyUzenet();

// The rounding of a voucher: its total (the items added up and cash-rounded) less the items added
// up, in whole forints towards zero; positive when rounded up. The one rule behind the editor's,
// the list's and the printed voucher's "Kerekítés".
inline Money KerekitesiKulonbseg(Money osszesen, Money tetelOsszeg)
{
    return Money::fromRaw((osszesen - tetelOsszeg).wholePart() * Money::Scale);
}

struct BizonylatTetel
{
    QString bizonylatszam; // underlying document number
    QString jogcim;        // title
    QString szoveg;        // text
    Money osszeg;          // amount before cash rounding

    bool ures() const
    {
        return bizonylatszam.trimmed().isEmpty() && jogcim.trimmed().isEmpty() &&
               szoveg.trimmed().isEmpty() && osszeg.isZero();
    }
    friend bool operator==(const BizonylatTetel &, const BizonylatTetel &) = default;
};

struct Bizonylat
{
    qint64 id = 0; // 0: not saved yet
    QChar tipus = u'B';
    int sorszam = 0;
    Money bevetel; // total after cash rounding on an income voucher, else 0
    Money kiadas;  // total after cash rounding on an expense voucher, else 0
    QDate datum;
    QString ugyfelnev;
    std::array<BizonylatTetel, 3> tetelek;
    int melleklet = 0;
    bool rontott = false;
    QString felhasznalonev; // null: saved by the administrator
    int buildNo = 0;

    // The item lines' amounts added up, and the total after cash rounding.
    Money tetelOsszeg() const;
    Money osszesen() const;
    // Puts the rounded total into BEVETEL or KIADAS by the type and 0 into the other.
    void osszesenBeallitas();
    // The rounding as saved: the stored total (BEVETEL or KIADAS) less the items
    // (KerekitesiKulonbseg).
    Money kerekites() const;

    friend bool operator==(const Bizonylat &, const Bizonylat &) = default;
};

// The voucher row: a voucher as one row of PENZMOZGASOK with every column of its table
// definition, in that order (schema::Penzmozgasok(), positions in schema::Bizonylatsor()).
// The voucher of a row read with those columns ("SELECT " + columnList() ...).
Bizonylat BizonylatSorbol(const QSqlQuery &q);
// The values of the voucher's columns in table order; the ID's place is left out when
// `azonositoNelkul` (the order of columnList(..., true)).
QVariantList BizonylatSorErtekek(const Bizonylat &b, bool azonositoNelkul);
// Inserts the voucher as it is (number, totals and counter as given, no numbering) and returns
// its new ID. Throws SqlError.
qint64 BizonylatBeszuras(QSqlDatabase db, const Bizonylat &b);
// The same for many vouchers, in order, up to the engine's rowsPerInsert() rows a statement
// (every value bound); each voucher of `b` gets its new ID. `haladas` hears how many are in after
// each statement. Throws SqlError.
void BizonylatokBeszurasa(const Engine &engine, QSqlDatabase db, QList<Bizonylat> &b,
                          const std::function<void(qsizetype beirt)> &haladas = {});
// The same with the same IDs and stored values, the cheapest way the engine has for many
// vouchers: streamed where the engine can (Engine::streamNewRows(), the server's COPY), else
// BizonylatokBeszurasa(); a single voucher always through an INSERT. `haladas` hears at least
// when all are in.
void BizonylatokTomegesBeszurasa(Engine &engine, QSqlDatabase db, QList<Bizonylat> &b,
                                 const std::function<void(qsizetype beirt)> &haladas = {});

// The voucher as stored, or nullopt when there is no such row. Throws SqlError.
std::optional<Bizonylat> BizonylatBetoltes(QSqlDatabase db, qint64 id);

enum class MentesAllapot
{
    Rendben,             // saved; the voucher carries its id, number and change counter
    Torolve,             // a changed voucher was deleted by someone else meanwhile
    Modositva,           // a changed voucher was changed by someone else meanwhile
    Lezart,              // the old or the new date lies in the closed period
    TulSokSorszam,       // the year's sequence is full: the voucher would be its 100 000th
    DatumTartomanyKivul, // the date lies outside LegkorabbiDatum .. LegkesobbiDatum
    Megtagadva,          // the stored voucher's owner check refused the change
    NincsJog,            // the user may not record (or change) a voucher of this type here
    Hiba,                // a database error; nothing was written
};

// Why a voucher is refused when its year's sequence is full (TulSokSorszam).
QString TulSokSorszamUzenet();

struct MentesEredmeny
{
    MentesAllapot allapot = MentesAllapot::Hiba;
    QString hiba; // the database's text when allapot is Hiba
    bool ok() const { return allapot == MentesAllapot::Rendben; }
};

// Decides inside a writing transaction whether the stored voucher saved by `tulajdonos` (empty
// for the administrator) may be changed; false refuses the change (Megtagadva). Must not ask
// anything: the transaction is open. An empty function allows every voucher.
using TulajdonosEllenorzes = std::function<bool(const QString &tulajdonos)>;

// Saves `b` in one writing transaction:
//   - a date outside LegkorabbiDatum .. LegkesobbiDatum is refused (DatumTartomanyKivul);
//   - a changed voucher (b.id > 0) is compared with its stored change counter: `b.buildNo` must
//     be the counter it was loaded with; `sajat` is asked about its stored owner; it is saved
//     with the counter raised by one;
//   - the number: a new voucher comes after every voucher of its sequence on or before its day;
//     a changed voucher keeps its number on the same day and otherwise is placed after the
//     vouchers of its new day;
//   - every column is written (texts as TarolhatoSzoveg() keeps them), then the other numbers of
//     the sequence are shifted.
// On success `b` holds the id, number and counter it was saved with; otherwise `b` is unchanged.
// `b.bevetel` and `b.kiadas` are saved as they are (see Bizonylat::osszesenBeallitas()).
MentesEredmeny BizonylatMentes(Engine &engine, QSqlDatabase db, Bizonylat &b,
                               const TulajdonosEllenorzes &sajat = {});

// For a caller that writes several new vouchers in one writing transaction it holds (Tranzakcio,
// Mod::Ir) with the company settings read inside it: checks the date range and the closed
// period, numbers `b` after every voucher of its sequence on or before its day (the vouchers
// written before in the same transaction included), inserts it with counter 0 and shifts the
// later numbers. On success `b` holds its id and number; otherwise `b` is unchanged and the
// caller rolls back.
MentesEredmeny UjBizonylatTranzakcioban(Penztarkonyv &konyv, const KonyvBeallitasok &beallitasok,
                                        Bizonylat &b);

// The same for many new vouchers in date order (`b` sorted by date), with the same outcome as
// UjBizonylatTranzakcioban() called for each in turn: each comes after every voucher of its
// sequence on or before its day (the ones before it in `b` included) and the later numbers move
// up. Where every year's sequence concerned is in order (numbers rising with the dates), the
// numbers are worked out from one reading of the year and written at once (the vouchers through
// BizonylatokBeszurasa(), each stored voucher moved once); otherwise each voucher is written in
// turn. On success each voucher of `b` holds its id and number; otherwise the first refused
// voucher's state is returned, and the caller rolls back and drops `b`. `haladas` hears how many
// vouchers are written.
MentesEredmeny UjBizonylatokTranzakcioban(Penztarkonyv &konyv, const KonyvBeallitasok &beallitasok,
                                          QList<Bizonylat> &b,
                                          const std::function<void(int n, int osszes)> &haladas = {});

// Deletes the voucher and moves the later numbers of its sequence and year down by one, using
// the voucher's stored type, date and number. Torolve when it is gone already; Lezart when it
// lies in the closed period; Megtagadva when `sajat` refuses its stored owner.
MentesEredmeny BizonylatTorles(Engine &engine, QSqlDatabase db, qint64 id,
                               const TulajdonosEllenorzes &sajat = {});

// Voids the voucher: RONTOTT = "T" and the counter raised, unless it lies in the closed period
// (then nothing changes and the result is Lezart). Torolve when it is gone; Megtagadva when
// `sajat` refuses its stored owner.
MentesEredmeny BizonylatRontas(Engine &engine, QSqlDatabase db, qint64 id,
                               const TulajdonosEllenorzes &sajat = {});

// Inside the caller's writing transaction, right after Penztarkonyv::Ujrasorszamozas(): the
// change-log row of the renumbering when it gave any voucher a new number. False with nothing
// written when the row cannot be written (the caller rolls back).
bool UjrasorszamozasNaplozasa(Penztarkonyv &konyv);

enum class Irany
{
    Fel,
    Le
}; // one place earlier, one place later

struct AtrendezesEredmeny
{
    enum Allapot
    {
        Rendben,
        Torolve,       // the voucher is gone
        Modositva,     // its change counter is above `betoltottBuildNo`
        Lezart,        // it lies in the closed period
        NincsSzomszed, // it is already the first (Fel) or last (Le) of its day
        Hiba,
    } allapot = Hiba;
    QString hiba;
};

// Swaps the voucher with its neighbour of the same day and sequence (number one lower for Fel,
// one higher for Le).
AtrendezesEredmeny NaponBeluliAtrendezes(Engine &engine, QSqlDatabase db, qint64 id, int betoltottBuildNo,
                                         Irany irany);

} // namespace tb

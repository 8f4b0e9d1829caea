#pragma once

// The numbering and balance rules of a company's cash book (table PENZMOZGASOK).
//
// Serial numbers (SORSZAM) run within the calendar year of the voucher date, separately for
// income ("B") and expense ("K") vouchers when the company numbers them apart, otherwise in one
// common sequence. Numbering order: DATUM, then TIPUS ("B" before "K") when apart, then SORSZAM.
// Each sequence starts at 1 on 1 January; only the first year of the journal starts at the
// company's starting number. Voided vouchers keep their numbers and count in the numbering, but
// not in any balance. Vouchers on or before the closed-period day are never renumbered.
//
// Every routine reads the company settings again on each call, so a change made at another
// workstation applies at the next call. Values are always bound; dates travel as QDate. Reading
// routines throw SqlError on a database error; the renumbering routines report failure through
// their result instead.
//
// Routines that change numbers expect to run inside a writing transaction (Tranzakcio with
// Mod::Ir), which serialises the writers of the company database: see bizonylatmentes.h for the
// operations that open one themselves.

#include "money.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

namespace tb {

class CegBeallitasok;
class Engine;

// Voucher types.
inline constexpr QChar Bevetel = u'B';
inline constexpr QChar Kiadas = u'K';

// The largest serial number that the printed voucher number can show.
inline constexpr int MaxSorszam = 99999;

// A date as an SQL literal in month/day/year order without leading zeros ('3/5/2024'), for log
// and diagnostic text only: queries bind their dates as values.
QString SQLDatum(const QDate &date);

// How printed voucher numbers are composed for a company.
struct SorszamFormatum
{
    QString elotag;    // "Általános előtag"; empty for none
    bool kulon = true; // income and expense numbered apart: the type letter is shown
};

// The printed voucher number: year, "-", the prefix and "-" when there is one, the type letter
// when numbering apart, then the number with five digits: "2024-00017", "2024-HP-B00017".
// A number above 99999 is shown with all its digits.
QString BizonylatSorszamSzoveg(const SorszamFormatum &formatum, QChar tipus, int sorszam, const QDate &datum);

// A voucher's new number, and by how much its change counter rises.
struct SorszamValtozas
{
    qint64 id = 0;
    int sorszam = 0;
    int buildNoNoveles = 1;
};
// Writes new numbers in the way each engine does best (a prepared statement per row in process,
// every row in one statement on the server), inside the caller's writing transaction. False with the
// database's text in `hiba` when a statement failed.
bool SorszamokIrasa(Engine &engine, QSqlDatabase db, const std::vector<SorszamValtozas> &valtozasok,
                    QString &hiba);

// Every company setting these rules read, taken in one query.
struct KonyvBeallitasok
{
    bool kulon = true;
    bool szigoru = false; // "Szigorú üzemmód": deleting voids
    SorszamFormatum formatum;
    QDate lezart;
    Money nyito;
    qint64 limit = 0;
    int induloBevetel = 1;
    int induloKiadas = 1;

    int induloSorszam(QChar tipus, bool kulonSzamozas) const
    {
        return kulonSzamozas && tipus != Bevetel ? induloKiadas : induloBevetel;
    }
};

class Penztarkonyv
{
public:
    Penztarkonyv(Engine &engine, QSqlDatabase db);

    Engine &engine() const { return m_engine; }
    QSqlDatabase db() const { return m_db; }

    // Company settings as these rules read them; a missing or unreadable value gives its default.
    bool kulonSorszam() const; // "Bevétel és kiadás külön sorszámon" is "1"
    SorszamFormatum sorszamFormatum() const;
    QDate lezartIdoszak() const; // "Lezart idoszak"; null when no period is closed
    Money nyitoEgyenleg() const; // "Házipénztár nyitó egyenleg"
    qint64 maxNapiZaro() const;  // "Max napi záró" in whole forints; 0 for no limit

    // All of the above (and the starting numbers) in one reading.
    KonyvBeallitasok beallitasok() const;

    // The printed number with this company's prefix and numbering mode.
    QString BizonylatSorszamSzoveg(QChar tipus, int sorszam, const QDate &datum) const;

    // The first number of the journal's first year: "Induló sorszám bevétel" for income (and
    // for every voucher under common numbering), "Induló sorszám kiadás" for expense.
    int InduloSorszam(QChar tipus, bool kulon) const;

    // The earliest and the latest voucher date; null when the journal is empty.
    QDate ElsoDatum() const;
    QDate UtolsoDatum() const;

    // The number a voucher of `tipus` dated `datum` gets when it is placed after every voucher
    // of its sequence on or before that day.
    int KovetkezoSorszam(QChar tipus, bool kulon, const QDate &datum) const;
    // Would a voucher of `tipus` numbered `sorszam` and dated in the year of `datum` push the
    // year's sequence beyond MaxSorszam? When it comes before the last voucher of the year, the
    // last number rises by one.
    bool SorszamTullepes(QChar tipus, bool kulon, const QDate &datum, int sorszam) const;

    // Shifts the other vouchers of the sequence after voucher `id` was written with number
    // `ujSorszam` and date `ujDatum`. For a changed voucher `regiDatum` and `regiSorszam` are
    // the values it had before. False when a statement failed (the caller rolls back).
    bool SorszamIgazitas(bool modosit, qint64 id, int ujSorszam, QChar tipus, const QDate &regiDatum,
                         const QDate &ujDatum, int regiSorszam);

    // The database's text of the last failed statement of SorszamIgazitas() or Ujrasorszamozas().
    const QString &hiba() const { return m_hiba; }

    // Renumbers every voucher after the closed period from scratch in numbering order,
    // touching only rows whose number changes. False when an update failed, and, with nothing
    // written, when a number would exceed MaxSorszam.
    bool Ujrasorszamozas(bool kulon);
    // How many vouchers the last successful Ujrasorszamozas() gave a new number.
    int ujraszamozott() const { return m_ujraszamozott; }

    // The cash balance at the end of `datum` (opening balance plus every voucher up to that day,
    // voided ones left out); a null date gives the balance of the whole journal.
    Money EgyenlegDatumig(const QDate &datum) const;
    // The balance before `datum`; a null date gives the opening balance alone.
    Money EgyenlegDatumElott(const QDate &datum) const;
    // The vouchers' part of the balance: income minus expense up to the end of `datum` (a null
    // date: the whole journal), voided ones left out, without the opening balance.
    Money ForgalomDatumig(const QDate &datum) const;
    // Income minus expense of each day from `tol` to `ig` that has vouchers, voided ones left
    // out, in date order.
    QList<std::pair<QDate, Money>> NapiForgalom(const QDate &tol, const QDate &ig) const;

    // Would the running balance fall below zero on or after `tol` (a null date: anywhere) if
    // voucher `kihagyottId` (0: none) were left out and the opening balance were `ujNyito`
    // (nullopt: the stored one)?
    bool MinuszbaFordulas(bool kulon, qint64 kihagyottId, std::optional<Money> ujNyito,
                          const QDate &tol) const;

private:
    CegBeallitasok beallitasTar() const;

    Engine &m_engine;
    QSqlDatabase m_db;
    QString m_hiba;
    int m_ujraszamozott = 0;
};

} // namespace tb

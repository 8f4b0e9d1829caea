#pragma once

// The change log of a company's cash book (table VALTOZASNAPLO).
//
// Every write that creates, changes, voids, deletes, moves or renumbers vouchers, closes or
// reopens a period, imports, restores, or changes a numbering or strict-mode setting adds one
// row through NaploIras(), inside its own writing transaction (Tranzakcio, Mod::Ir), so the row
// and the change are committed or rolled back together. Rows are never changed or removed.
//
// Each row carries the SHA-256 of its content and of the hash of the row before it. The writing
// transaction serialises every writer of the company database (the same lock the numbering
// takes), so the rows follow one another in ID order and each reads the true last hash. The
// check (NaploEllenorzes) walks the rows in that order and then the journal.

#include "schema.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

class QSqlQuery;

namespace tb {

class Engine;

// What a row records as its operation; stored as its text (NaploMuveletSzoveg).
enum class NaploMuvelet
{
    UjBizonylat,
    Modositas,
    Rontas,
    Torles,
    Athelyezes,      // moved one place within its day
    Ujrasorszamozas, // the journal renumbered
    Lezaras,         // period closed
    LezarasFeloldasa,
    Importalas,
    Visszatoltes,
    Beallitas, // a numbering or strict-mode setting changed
};
QString NaploMuveletSzoveg(NaploMuvelet muvelet);
// Every operation's text, in the order above.
QStringList NaploMuveletSzovegek();

struct NaploBejegyzes
{
    NaploMuvelet muvelet = NaploMuvelet::UjBizonylat;
    qint64 bizonylatId = 0; // 0: the row names no voucher
    QString bizonylatszam;  // the printed number
    QString elotte;         // the state before (NaploAllapot...); empty for none
    QString utana;          // the state after; empty for none
    QString megjegyzes;     // what else the operation tells (a count, a file, a date)
};

// A table row as the log records it: every column of `tabla` (in table order, as read with its
// columnList()) by name, each value as text (dates "yyyy-MM-dd", amounts as their stored
// integer), NULL as null; one line of JSON.
QString NaploAllapot(const TableDef &tabla, const QSqlQuery &sor);
// The voucher row of `id` as stored, as NaploAllapot() gives it; empty when there is none.
// Throws SqlError.
QString BizonylatNaploAllapot(QSqlDatabase db, qint64 id);
// A setting's state: its name and value.
QString BeallitasNaploAllapot(const QString &cim, const QString &ertek);

// Appends the row, named after the engine's writer (Engine::naploSzerzo()) and chained to the
// last row. Runs inside the caller's writing transaction. Throws SqlError.
void NaploIras(Engine &engine, QSqlDatabase db, const NaploBejegyzes &bejegyzes);

// The company settings whose changes the log records: those of the numbering and strict mode.
bool NaplozottBeallitas(const QString &cim);
// Writes the company setting as BeallitasMentes() does, and when it is a logged setting whose
// value changes (a setting never written has its default), its change-log row with it, in one writing
// transaction (the caller's when the connection is inside one). False with the text for the user in `hiba`;
// then nothing has changed.
bool NaplozottBeallitasMentes(Engine &engine, QSqlDatabase db, const QString &cim, const QString &ertek,
                              QString *hiba = nullptr);

// Makes the log table in `db` when it has none (a company database that only took a backup's
// tables). Throws SqlError.
void NaploTablaBiztositas(Engine &engine, QSqlDatabase db);

// After a company backup `fajl` was loaded into `db`: the restore's row, in its own writing
// transaction; the log itself is not part of the backup and stays as it was (made when the
// database has none yet). False with the reason in `hiba`.
bool VisszatoltesNaplozasa(Engine &engine, QSqlDatabase db, const QString &fajl, QString *hiba = nullptr);

// Which rows a reader of the log asks for.
struct NaploFeltetel
{
    QDate tol, ig;          // the rows written on these days (by their time); invalid: no limit
    QString felhasznalo;    // written by this user; empty: by anyone
    QString muvelet;        // of this operation (NaploMuveletSzoveg()); empty: of any
    qint64 bizonylatId = 0; // about this voucher; 0: about anything
};

// A log row as stored.
struct NaploRekord
{
    qint64 id = 0;
    QDateTime ido;
    QString felhasznalo, munkaallomas, muvelet;
    qint64 bizonylatId = 0;
    QString bizonylatszam, elotte, utana, megjegyzes;
};

// The rows that pass the filter, in the order they were written. Throws SqlError.
QList<NaploRekord> NaploOlvasas(QSqlDatabase db, const NaploFeltetel &szuro);
// The users who wrote rows, each once, in Hungarian order. Throws SqlError.
QStringList NaploFelhasznalok(QSqlDatabase db);

// What the check found.
struct NaploEllenorzesEredmeny
{
    bool rendben = true;
    qint64 naploSor = 0;  // the log row (its ID) where the chain breaks or the voucher's last row
    qint64 bizonylat = 0; // the voucher that differs from its last row; 0 for none
    int sorok = 0;        // the rows read
    QString uzenet;       // in Hungarian, for the user
};

// Walks the log in order and recomputes each row's hash from its content and the row before;
// the first row whose stored hash differs breaks the chain (a row changed, or one before it
// removed or changed). Then compares each voucher with the state its last row says (after the
// last restore; vouchers written only by an import or before the log was kept have none): a
// voucher that differs, is missing though its last row keeps it, or is there though its last
// row deleted it. The number and change counter are left out of the comparison: writes of other
// vouchers shift them. Throws SqlError.
NaploEllenorzesEredmeny NaploEllenorzes(QSqlDatabase db);

} // namespace tb

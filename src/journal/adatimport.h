#pragma once

// Vouchers brought in from a spreadsheet: the rows of the first worksheet (read through the
// spreadsheet reader, whichever format it is) turned into new income or expense vouchers.
//
// Reading converts each row's cells into a voucher and logs every problem with the row and the
// cell; rows with a missing required value, a zero amount, or (with skipping on) an identical
// voucher already in the journal are left out. Writing puts every remaining row into the journal
// in one writing transaction, numbered as any new voucher: all rows or none.

#include "beallitasok.h"
#include "bizonylat.h"
#include "tablazat.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tb {

class AppContext;

// ---- columns ---------------------------------------------------------------------------------

// The columns a mapping may name: A ... Z, AA ... AZ, BA ... IV.
inline constexpr int ImportOszlopDarab = 256;
// The letters of column `index` (0 is A).
QString OszlopBetu(int index);
// The index of a column named by its letters (A ... IV, upper case); nothing for anything else.
std::optional<int> OszlopIndex(QStringView betuk);
// The entries of a column list: " " (no column), then A ... IV.
QStringList OszlopLista();

// ---- cell values -----------------------------------------------------------------------------

// The largest amount a voucher line takes, as the voucher editor's field: 11 digits.
inline constexpr qint64 MaxImportOsszeg = 99'999'999'999;

// An amount cell in whole forints (rounded half away from zero). A number goes through its
// shortest decimal text, never through a binary fraction; a text is read as an amount typed
// in the editor ("1 234,50", "1234.5 Ft"). Nothing for an error value, NaN, an infinity, a text
// that is not an amount, or an amount beyond MaxImportOsszeg. An empty cell is 0.
std::optional<Money> CellaOsszeg(const tablazat::Cella &c);

enum class DatumHiba
{
    Nincs,
    Ervenytelen, // missing, not a date, or before LegkorabbiDatum
    Jovobeli,    // after `ma`
};
struct CellaDatumEredmeny
{
    QDate datum;
    DatumHiba hiba = DatumHiba::Ervenytelen;
};
// A date cell, or a serial day number of the workbook's date system (1900: day 1 is
// 1 January 1900, with the day 60 that never was; 1904: day 0 is 1 January 1904); the time of
// day is dropped. A text is a date when it reads as one without doubt, year first, the way
// Hungarian spreadsheets hold dates typed as text: "2026.03.05.", "2026.3.5", "2026. 03. 05."
// or "2026-03-05" (SzovegDatum()). Any other text is not a date.
CellaDatumEredmeny CellaDatum(const tablazat::Cella &c, bool datum1904, const QDate &ma);
// The date a text cell holds in one of those forms; null for any other text.
QDate SzovegDatum(QStringView szoveg);

// The text of a cell: a text as it is, a whole number by its digits, another number by its
// shortest decimal text, a date as "yyyy.MM.dd.". Nothing for an error value.
std::optional<QString> CellaSzoveg(const tablazat::Cella &c);

// A whole number cell (a text of digits too); nothing for anything else.
std::optional<qint64> CellaEgesz(const tablazat::Cella &c);

// A cell's text as a voucher field keeps it: line breaks become spaces, other control
// characters are removed, surrounding space trimmed, then cut to `hossz` characters without
// splitting one.
struct TisztitottSzoveg
{
    QString szoveg;
    bool csonkitott = false;
};
TisztitottSzoveg SzovegTisztitas(const QString &s, int hossz);

// ---- reading ---------------------------------------------------------------------------------

// What each kind imports.
struct ImportFajtaAdatok
{
    QString cim;         // window caption
    QString jogcimPelda; // the note under the title column
    QString jogcim;      // title written when no title column is chosen
    QString szoveg;      // text written when no text column is chosen
    QChar tipus;         // the type of a row with an amount >= 0; a negative amount: the other one
};
ImportFajtaAdatok ImportFajtaAdatai(beallitas::ImportFajta fajta);

// The columns of the mapping; -1: none.
struct ImportOszlopok
{
    int datum = -1;
    int partner = -1;
    int bizonylatszam = -1;
    int brutto = -1;
    int jogcim = -1;
    int szoveg = -1;
    int melleklet = -1;
    QList<int> valasztott() const;
};

struct ImportBeallitas
{
    beallitas::ImportFajta fajta = beallitas::ImportFajta::Kimeno;
    QString fajl;
    int induloSor = 2;
    int zaroSor = 2;
    ImportOszlopok oszlopok;
    bool kihagyas = true;

    tablazat::Keres keres() const;
};

// The per-user settings of a kind ("Adatimport-" + kind), and storing them back.
ImportBeallitas ImportBeallitasBetoltes(AppContext &context, beallitas::ImportFajta fajta);
void ImportBeallitasMentes(AppContext &context, const ImportBeallitas &b);

struct ImportSor
{
    int sor = 0; // the spreadsheet row
    Bizonylat b; // line 1 holds the absolute amount; the total is set
};

struct ImportOlvasas
{
    QList<ImportSor> sorok; // in reading order
    QStringList naplo;      // problems found
    int olvasottSorok = 0;  // rows looked at
    // Why the file could not be read (TablazatBeolvasas); nothing else is set then.
    tablazat::OlvasasHiba hiba = tablazat::OlvasasHiba::Nincs;
};

// Is there a voucher with the same date, partner, document number, type and amount (line 1)?
using MarRogzitett = std::function<bool(const Bizonylat &)>;
bool MarVanIlyenTetel(QSqlDatabase db, const Bizonylat &b);
// The same answers from one reading of each month asked for: the stored vouchers of a month are
// read the first time a row of that month is asked about and kept for the others. For one reading
// of a sheet (the journal as it is at that moment). Throws SqlError.
MarRogzitett MarRogzitettHavonta(QSqlDatabase db);

// Turns rows `induloSor` .. `zaroSor` of the sheet (no further than its last used row) into
// vouchers. `haladas` hears the row being read and the count.
ImportOlvasas TablazatFeldolgozas(const tablazat::Munkalap &lap, const ImportBeallitas &b, const QDate &ma,
                                  const MarRogzitett &marRogzitett,
                                  const std::function<void(int n, int osszes)> &haladas = {});

// The reading step of the import: the rows of `b` read through `olvaso` and turned into vouchers,
// with skipping on checked against the journal of `db` as it is now. A file that cannot be read
// gives its refusal in `hiba` and nothing else.
ImportOlvasas TablazatBeolvasas(tablazat::TablazatOlvaso &olvaso, QSqlDatabase db, const ImportBeallitas &b,
                                const QDate &ma, const std::function<void(int n, int osszes)> &haladas = {});

// ---- writing ---------------------------------------------------------------------------------

enum class ImportIrasAllapot
{
    Rendben,
    Ures,           // nothing to write
    Szigoru,        // the book is in strict mode
    Lezart,         // a row's date lies in the closed period
    TulSokSorszam,  // a year's sequence would pass 99999
    DatumTartomany, // a date outside the dates a voucher may carry
    Hiba,           // a database error
};
struct ImportIrasEredmeny
{
    ImportIrasAllapot allapot = ImportIrasAllapot::Hiba;
    QString hiba;
    QList<Bizonylat> beirt; // as written, with ID and number
};

// Writes the rows in order of date and reading, each by `felhasznalonev` (empty for the
// administrator), in one writing transaction serialised with every other numbering write; the
// strict mode and the closed day are read inside it, so a closing committed meanwhile by another
// workstation is honoured. `tranzakcioban` (when given) writes what goes with the vouchers (the
// names they bring to the master data) inside the same transaction, after the vouchers, which it
// receives as written; an SqlError thrown by it rolls everything back. Nothing is written unless
// every row and all of that is.
ImportIrasEredmeny ImportIras(Engine &engine, QSqlDatabase db, const QList<ImportSor> &sorok,
                              const QString &felhasznalonev,
                              const std::function<void(int n, int osszes)> &haladas = {},
                              const std::function<void(const QList<Bizonylat> &beirt)> &tranzakcioban = {});

// The finishing step with its question and messages: asks, writes the vouchers and the names
// they bring to the master data in one transaction, stores the last date for the editor's
// proposal and reports. True when written.
bool ImportalasVeglegesitese(AppContext &context, const ImportOlvasas &olvasas,
                             const std::function<void(int n, int osszes)> &haladas = {});

} // namespace tb

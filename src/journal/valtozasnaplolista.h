#pragma once

// The change log as its window shows, prints and exports it: the list's columns (the same on
// screen, on paper and in the spreadsheet), each logged state read field by field with the
// register's captions and value formats, the one-line account of what a row did, and the
// workbook. No widgets.

#include "excelexport.h"
#include "valtozasnaplo.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tb {

inline const QString ValtozasnaploNev = QStringLiteral("Változásnapló");

// One field of a row's states, its values as the register shows them ("1 234 Ft", "2024.03.10.",
// "Bevétel"); empty where the state has none.
struct NaploMezo
{
    QString felirat, elotte, utana;
    bool valtozott() const { return elotte != utana; }
};

// Every field of the row's states in the table's order: a voucher's columns with the register's
// captions (its ID and change counter left out), or a setting's name and value. Empty for a row
// without states (a close, an import, a restore).
QList<NaploMezo> NaploMezok(const NaploRekord &sor);

// What the row did, in one line:
//   - a change of a voucher or setting: its changed fields, "Összeg (1): 1 000 Ft → 1 500 Ft; ...";
//   - a new or deleted voucher: its type, date, partner and total, "Bevétel, 2024.03.10., Kovács
//     Kft., 5 000 Ft";
//   - a setting written for the first time: "<name>: <value>" ("(üres)" for an empty one);
//   - empty for a row without states (its note tells).
QString NaploValtozas(const NaploRekord &sor);

// "2024.03.20. 14:05:09": the list's time, to the second, ordering as the times do.
QString NaploIdopontSzoveg(const QDateTime &ido);

// The list's columns.
enum class NaploListaOszlop
{
    Azonosito, // the row's ID, as the chain check names a row
    Idopont,
    Felhasznalo,
    Munkaallomas,
    Muvelet,
    Bizonylatszam,
    Valtozas,
    Megjegyzes,
};
struct NaploListaOszlopLeiras
{
    NaploListaOszlop oszlop;
    QString mezo;    // the field name the grid's layout stores
    QString felirat; // the heading
    int szelesseg;   // display width in characters; the printed list shares the width in proportion
    bool tordelt;    // a long text that wraps on paper
};
const QList<NaploListaOszlopLeiras> &NaploListaOszlopok();
// The text of the row in the column.
QString NaploListaCella(const NaploRekord &sor, NaploListaOszlop oszlop);

// The filter's description: "Időszak: 2024.03.01. - 2024.03.31.", "Felhasználó: kovacs", "Művelet:
// Törlés", as far as set (a voucher's history: none, its title says it).
QStringList NaploSzuroLeiras(const NaploFeltetel &szuro);

// "A(z) 2024-B00012 számú bizonylat története"; "A bizonylat története" without a number.
QString BizonylatTortenetCim(const QString &bizonylatszam);

// Writes the rows to a workbook, replacing `fajl` only when written whole: sheet "Munka1", the
// headings of NaploListaOszlopok() and "Előtte" and "Utána" in bold in row 1, a row per log row
// from row 2 with its columns' texts and its states as "<caption>: <value>" lines.
ExcelEredmeny ValtozasnaploExcelIras(const QList<NaploRekord> &sorok, const QString &fajl);

} // namespace tb

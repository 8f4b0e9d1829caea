#pragma once

// The cash book of a period handed to the accountant in double-entry terms: one line per item
// line of each voucher (and one for a voucher's cash rounding), with the debit and credit
// account. An income is booked cash (the company setting "Pénztár főkönyvi számla", "381" by
// default) debit, the title's ledger account (JOGCIM.FOKONYVISZAM) credit; an expense the other
// way round. Written as .xlsx or as CSV (UTF-8 with BOM, ";" between fields, decimal comma).

#include "excelexport.h"
#include "money.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QObject;

namespace tb {

class AppContext;
class Penztarkonyv;

// What becomes of voided vouchers.
enum class RontottKezeles
{
    Kihagy, // left out
    Jelol,  // listed, marked "rontott", and left out of the totals
};

struct FokonyviTetel
{
    QDate datum;
    QString bizonylatszam; // the printed number of the voucher
    QString partner;
    QString szoveg;   // the item's text (its title when it has none); "Kerekítés" for the rounding
    QString jogcim;   // the title the item is booked by
    QString tartozik; // debit account; empty when the title has none
    QString kovetel;  // credit account; empty when the title has none
    Money osszeg;
    bool bevetel = true; // cash debit
    bool rontott = false;
};

struct FokonyviAtadas
{
    QDate tol, ig;
    QString penztarSzamla;
    QList<FokonyviTetel> tetelek; // in numbering order of the vouchers, items in their order
    Money bevetelOsszesen;        // the income lines' amounts, voided ones left out
    Money kiadasOsszesen;         // the expense lines' amounts, voided ones left out
    // The titles of the handed-over lines that have no ledger account, in Hungarian order, each
    // once.
    QStringList szamlaNelkuliJogcimek;
};

// The lines of the vouchers dated `tol` .. `ig`. Throws SqlError.
FokonyviAtadas FokonyviAtadasOsszeallitas(Penztarkonyv &konyv, const QDate &tol, const QDate &ig,
                                          RontottKezeles rontottak);

// The message listing the titles without a ledger account, asked before the export.
QString SzamlaNelkuliJogcimekKerdes(const QStringList &jogcimek);

// The column headings, the same in both formats.
QStringList FokonyviFejlec(const FokonyviAtadas &atadas);

// A Money amount as the CSV writes it: no grouping, a decimal comma, no trailing zero decimals
// ("12345", "-12,5").
QString CsvOsszeg(Money m);

// Writes the CSV; replaces `fajl` only when written whole. False when it cannot be written.
bool FokonyviCsvIras(const FokonyviAtadas &atadas, const QString &fajl);
// Writes the workbook: headings in row 1, a line per row from row 2, the totals in bold under them.
ExcelEredmeny FokonyviXlsxIras(const FokonyviAtadas &atadas, const QString &fajl);

// The hand-off as the register's menu runs it for the days `tol` .. `ig`: the right to print lists
// is checked, the user chooses whether voided vouchers are marked or left out, is told of the
// titles without a ledger account (and may stop), chooses the file (.xlsx or .csv by its
// ending), and is told how it ended. True when a file was written.
bool FokonyviAtadasKeszitese(AppContext &context, QObject *ablak, const QDate &tol, const QDate &ig);

} // namespace tb

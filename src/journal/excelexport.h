#pragma once

// The journal list saved as a spreadsheet (.xlsx): the register's visible columns in their
// display order, the listed vouchers in the grid's order with the journal row colours, and the
// totals under their columns.

#include "naplolista.h"

#include <QList>
#include <QString>
#include <Qt>
#include <cstdint>
#include <functional>
#include <vector>

struct lxw_workbook;
class QObject;

namespace tb {

class AppContext;

// Why a journal row is coloured; the first case that applies wins.
enum class NaploSorSzinEset
{
    Nincs,   // no colour of its own
    Lezart,  // dated on or before the closed-period day
    Rontott, // voided
    Negativ, // the running balance is below zero
    Limit,   // closes a day above the daily limit (CALCMEZO "M")
};
NaploSorSzinEset NaploSorSzine(const NaploLista &lista, qsizetype sor);

// The background of each case as a Windows colour number (red + 256 * green + 65536 * blue),
// the colour scheme's "Házipénztár zárás", "Házipénztár rontott" and, for the last two,
// "Házipénztár figyelmeztetés". A number outside 0..0xFFFFFF stands for black.
struct NaploSorSzinek
{
    qint64 lezart = 12632256;
    qint64 rontott = 8421631;
    qint64 negativ = 8421631;
    qint64 limit = 8421631;
};

// A column of the sheet: the list's field, its heading and its horizontal alignment
// (Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter; other flags are ignored).
struct ExcelOszlop
{
    NaploOszlop mezo;
    QString felirat;
    Qt::Alignment igazitas = Qt::AlignLeft;
};

enum class ExcelEredmeny
{
    Sikeres,
    MentesHiba,   // the file could not be written
    KeszitesHiba, // anything else went wrong
};

// The message for a failed export; empty for Sikeres.
QString ExcelExportUzenet(ExcelEredmeny eredmeny);

// The amount columns' number format: the register's display format "#,###0 Ft" with "Ft"
// written as the literal "[$Ft]".
inline constexpr char ExcelOsszegFormatum[] = "#,###0 [$Ft]";
inline constexpr char ExcelDatumFormatum[] = "yyyy.mm.dd.";

// Writes the workbook to `fajl` (replacing it only when the whole file was written):
//   - one sheet "Munka1"; row 1 holds the headings in bold; the columns follow `oszlopok`;
//   - from row 2 one row per voucher in the order of `sorrend` (row indexes of `lista`, each
//     once; NaploLista::rendezes() gives one), every cell with the row's colour;
//   - then a bold row with the totals under the columns BEVETEL (income), KIADAS (expense),
//     EGYENLEG (their difference) and KEREKITES (rounding), as far as those columns are shown.
// Amount columns carry ExcelOsszegFormatum, date columns ExcelDatumFormatum, every column its
// alignment; column widths are fitted to the longest text shown in them.
//
// Amounts are numbers, dates are dates, counts are numbers, texts are texts. Spreadsheet numbers
// are binary doubles: whole-forint amounts (every amount the program records) are written
// exactly, since a double holds every whole number up to 2^53 and Money's whole part stays
// below 10^15. An amount with a fraction of a forint is written as the double nearest to it,
// which reads back as that amount to 15 significant digits.
// An amount as a spreadsheet number: whole forints exactly, a fraction as the nearest double.
double ExcelOsszegSzam(Money m);

// Makes a workbook (libxlsxwriter, rows written in order) and lets `tartalom` fill it; the file
// replaces `fajl` only when it was written whole, so a failed export leaves an earlier file of that
// name as it was. `tartalom` returns false when anything failed.
ExcelEredmeny MunkafuzetIras(const QString &fajl, const std::function<bool(lxw_workbook *)> &tartalom);

// A list saved as a workbook the way every list window saves one: the file chosen in the save
// dialog (offered under `javasoltNev` in the folder of the last one, "XLS path", which it then
// remembers; ".xlsx" added when missing), written by `iras` under the hourglass, a failure told,
// and the workbook opened when the user asks to. True when the file was written.
bool MunkafuzetMentese(AppContext &context, QObject *ablak, const QString &javasoltNev,
                       const std::function<ExcelEredmeny(const QString &fajl)> &iras);

ExcelEredmeny NaploExcelExport(const NaploLista &lista, const QList<ExcelOszlop> &oszlopok,
                               const std::vector<std::int32_t> &sorrend, const NaploSorSzinek &szinek,
                               const QString &fajl);

} // namespace tb

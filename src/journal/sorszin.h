#pragma once

// Which background a journal row gets in the register's grid and in its spreadsheet export.
// The rule picks a colour role; the colours themselves are the user's colour scheme.

#include "money.h"

#include <QDate>

namespace tb {

class NaploLista;

enum class NaploSorSzin
{
    Nincs,          // the row keeps the grid's own colour
    Zaras,          // "Házipénztár zárás": the day is in the closed period
    Rontott,        // "Házipénztár rontott": a voided voucher
    Figyelmeztetes, // "Házipénztár figyelmeztetés": negative balance or a day above the limit
};

// What the rule looks at in one row.
struct NaploSorAllapot
{
    qint64 id = 0;
    QDate datum;
    bool rontott = false;
    Money egyenleg;
    bool limitJel = false; // CALCMEZO "M"
};

// The first rule that applies wins: closed day (on or before `lezartNap`; a null day closes
// nothing), voided, negative balance, above the daily limit. Rows without a voucher (ID 0 or
// less) get nothing. The current-row colour, when it is on, is the caller's to put first.
NaploSorSzin NaploSorSzinSzabaly(const NaploSorAllapot &sor, const QDate &lezartNap);

// The same for row `i` of the list, with the closed day read when the list was built.
NaploSorSzin NaploSorSzinSzabaly(const NaploLista &lista, qsizetype i);

} // namespace tb

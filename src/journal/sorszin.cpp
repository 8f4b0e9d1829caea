/*
 * Picks a row's colour role by testing, in turn, for a real voucher, the closed period, voiding, a
 * negative balance and the limit mark.
 */
#include "sorszin.h"

#include "naplolista.h"

namespace tb {

NaploSorSzin NaploSorSzinSzabaly(const NaploSorAllapot &sor, const QDate &lezartNap)
{
    if (sor.id <= 0)
        return NaploSorSzin::Nincs;
    if (lezartNap.isValid() && sor.datum.isValid() && sor.datum <= lezartNap)
        return NaploSorSzin::Zaras;
    if (sor.rontott)
        return NaploSorSzin::Rontott;
    if (sor.egyenleg < Money())
        return NaploSorSzin::Figyelmeztetes;
    if (sor.limitJel)
        return NaploSorSzin::Figyelmeztetes;
    return NaploSorSzin::Nincs;
}

// Copies the row's fields from the list and applies the same rule.
NaploSorSzin NaploSorSzinSzabaly(const NaploLista &lista, qsizetype i)
{
    return NaploSorSzinSzabaly(
        {lista.id(i), lista.datum(i), lista.rontott(i), lista.egyenleg(i), lista.limitJel(i)},
        lista.lezartNap());
}

} // namespace tb

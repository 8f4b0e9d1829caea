#pragma once

// Text comparison of names: letter case is ignored for accented letters too (Á = á), accents
// are not (a != á), and letters follow the Hungarian alphabet (a á b c cs ... o ó ö ő ... sz ...
// u ú ü ű ... zs), a doubled digraph counting as two letters ("kasza" before "kassza", "megy"
// before "meggy"). The order is ICU's Hungarian collation, the one the server engine sorts with
// (hu_cs), so both engines and the program order names alike. Names compare through their folded
// keys (fold(), kept in key columns beside the names) and sort with compare(); the embedded
// engine registers compare() as the collation HU_CI that queries name for sorting (no stored
// schema names it).

#include <QString>
#include <QStringList>

namespace tb::hungarian {

// Case-folded text: two names are equal when their folded texts are.
QString fold(QStringView text);
// <0, 0, >0. Zero exactly when fold(a) == fold(b).
int compare(QStringView a, QStringView b);
// The same for texts that are already folded (when `folded` is true).
int compare(QStringView a, QStringView b, bool folded);
// Puts the texts in that order; texts equal but for letter case keep their order.
void sort(QStringList &texts);

} // namespace tb::hungarian

#pragma once

// Text comparison of names: letter case is ignored for accented letters too (Á = á), accents
// are not (a != á), and letters follow the Hungarian alphabet (a á b c ... o ó ö ő ... u ú ü ű).
// The embedded engine registers this as its collation HU_CI; the server engine uses an ICU
// collation with the same equality.

#include <QString>

namespace tb::hungarian {

// Case-folded text: two names are equal when their folded texts are.
QString fold(QStringView text);
// <0, 0, >0. Zero exactly when fold(a) == fold(b).
int compare(QStringView a, QStringView b);
// The same for texts that are already folded (when `folded` is true).
int compare(QStringView a, QStringView b, bool folded);

} // namespace tb::hungarian

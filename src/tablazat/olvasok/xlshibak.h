#pragma once

// The error values of an .xls workbook's first worksheet, which FreeXL does not tell apart:
// it gives an error cell (#DIV/0! ...) as the number 1 and a formula with an error result as an
// empty cell. They are read here from the workbook's own records: the compound document's
// "Workbook" (or "Book") stream, the first sheet named in it, and in that sheet the BOOLERR
// records holding an error and the FORMULA records whose kept result is an error.
//
// The file comes from anywhere: every offset, size and sector chain is checked, a chain is
// followed no further than the file has sectors, and what does not add up gives no error cells
// (the cells stay as FreeXL reads them).

#include <QByteArray>
#include <QString>
#include <map>
#include <utility>

namespace tb::tablazat {

// (row, column), both from 0 -> the error's text ("#DIV/0!", "#N/A" ...).
std::map<std::pair<int, int>, QString> XlsHibaErtekek(const QByteArray &tartalom);

} // namespace tb::tablazat

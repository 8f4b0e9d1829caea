#pragma once

// The browse grid as assistive technology sees it: a table of the columns the user sees, in
// their display order, each announced by its header text; hidden fields (ID, change counter,
// the other mode's columns) are not part of it. Its children are the column headers followed by
// the cells row by row.

#include <QModelIndex>

class QObject;
class QAccessibleInterface;

namespace tb {

class TRacs;

// Makes every TRacs answer with this table from now on (once per program; later calls do
// nothing).
void RacsAkadalymentesTelepites();

// The child number of the cell `index` in the grid's table; -1 when its column is not shown.
int RacsAkadalymentesGyermek(const TRacs *racs, const QModelIndex &index);

} // namespace tb

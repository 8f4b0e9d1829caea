#pragma once

// The version menu of the main window, `PopupVerzio`: the check for a newer version and the
// two switches of the daily check, each showing the entry that changes its current state.

#include <QPoint>

class QMenu;
class QWidget;

namespace tb {

class AppContext;

// Fills `menu` with the entries for the current settings: "Új verzió keresése az Interneten",
// then one of "Frissítések automatikus keresésének bekapcsolása" / "...kikapcsolása" and one of
// "Távoli rendszerüzenetek engedélyezése" / "...letiltása". Each entry does its work when
// triggered.
void VerzioMenuFeltoltes(QMenu &menu, AppContext &context);

// Opens the menu at `hol` (global coordinates) and does what was chosen.
void VerzioMenuMegnyitasa(AppContext &context, QWidget *szulo, const QPoint &hol);

} // namespace tb

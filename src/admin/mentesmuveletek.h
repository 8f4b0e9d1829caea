#pragma once

// What the companies window's "Mentés" and "Visszatöltés" menus do: the questions, the file
// dialogs (in the folder last used, "Mentés path"), the backup or restore itself and the closing
// messages. The window only shows the progress and refreshes its list.

#include "cegek.h"
#include "visszatoltes.h"

#include <QList>

class QObject;

namespace tb {

class AppContext;
class StatusSink;

// The progress of a long run: the please-wait window's text and bar.
struct Folyamat
{
    StatusSink &status;
    Haladas haladas;
};

// "Kiválasztott cég adatainak elmentése". True when the backup was made.
bool KivalasztottCegMentese(AppContext &context, QObject *ablak, const Ceg &ceg);

// "Aktuális rendszerállapot (összes cég) elmentése": the system and every company of `cegek`, in
// that order. True when every file was made.
bool TeljesRendszerMentese(AppContext &context, QObject *ablak, const QList<Ceg> &cegek, Folyamat &folyamat);

// How a restore ended.
enum class VisszatoltesVege
{
    Elmaradt,        // cancelled, refused or failed: nothing changed (a company closed for it
                     // is entered again by the caller)
    Sikerult,        // done; the program goes on
    UjrainditasKell, // the company in use (or the whole system) was replaced: the program must restart
};

// "Kiválasztott cég adatainak visszatöltése". `lezaras` closes the company in use before its
// database is replaced; the backup is checked completely before that.
VisszatoltesVege KivalasztottCegVisszatoltese(AppContext &context, QObject *ablak, const Ceg &ceg,
                                              const CegLezaras &lezaras);

// "Korábbi rendszerállapot (összes cég) helyreállítása".
VisszatoltesVege KorabbiRendszerallapotVisszatoltese(AppContext &context, QObject *ablak,
                                                     const CegLezaras &lezaras, Folyamat &folyamat);

} // namespace tb

#pragma once

// Entering and leaving a company. These are the only writers of the open company in the run
// state (AktualisCegID, AktualisAdatbazis) and the only code that points MainConnection at a
// company's database. The start-up, the company change of the main window, and later the
// restore and the automatic backup (which close a company, replace its database and enter it
// again) all go through them.
//
//   CegBelepes   reads the company's row afresh, makes sure of its database and checks it
//                (created, upgraded and seeded when needed). On success the run state names the
//                company and its database, and MainConnection is open on it.
//                On failure (a refused check, its reason shown to the user) or when an error
//                escapes, the company open before stays in effect: its database is opened
//                again. When there was none, or it cannot be opened again, no company is open.
//                An escaping error is passed on after that, so the run state is consistent
//                whatever the caller's error handler does.
//   CegUjranyitas  after the connections were lost, opens MainConnection again on the open
//                company's database, as the failed entry's restore does: when it does not open,
//                no company is open.
//   CegKilepes   closes MainConnection; the run state names no company.

#include <QString>

namespace tb {

class AppContext;
class StatusSink;

// Enters the company `cegId`, progress in `status`. On success `cegnev` (when given) receives
// its name. False when the entry failed; its reasons have been shown ("A céges adatbázis nem
// található!", the refusal of a denied CEG_BELEPES, or those of the database checks). A listed
// company whose database file is missing on the embedded engine is reported, not made anew.
bool CegBelepes(AppContext &context, StatusSink &status, int cegId, QString *cegnev = nullptr);

// Opens the open company's database again, silently. True when it is open, or when no
// company's database was open; false when it does not open, and then no company is open.
bool CegUjranyitas(AppContext &context);

// Leaves the open company, if any.
void CegKilepes(AppContext &context);

// Whether a company is open.
bool CegNyitva(const AppContext &context);

} // namespace tb

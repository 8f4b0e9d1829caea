#pragma once

// The change-log check of a company, as the companies window and the headless command run it.

#include "valtozasnaplo.h"

#include <optional>

namespace tb {

class AppContext;
struct Ceg;

// Checks the change log and journal of `ceg` (valtozasnaplo.h): the open company on its own
// connection, another one on a connection opened for the check and closed after. Nothing when
// its database cannot be opened or read (the reason in `hiba`).
std::optional<NaploEllenorzesEredmeny> CegNaploEllenorzes(AppContext &context, const Ceg &ceg,
                                                          QString *hiba = nullptr);

// The same, with the result shown: information when the log is intact, a warning naming the
// first fault (or why the check could not run) otherwise.
void CegNaploEllenorzesKozlese(AppContext &context, const Ceg &ceg);

} // namespace tb

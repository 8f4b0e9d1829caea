#pragma once

// Fixtures that put a company in the run state without entering it (its database made by the
// fixture, or none at all), standing for company entry, the program's only writer of it.

#include "runstate.h"

namespace tb {

struct RunStateFixture
{
    // Names the company `cegId` open; its database stays as it was.
    static void cegAzonosito(RunState &st, int cegId)
    {
        st.nyitottCegRogzitese(cegId, st.AktualisAdatbazis());
    }
};

} // namespace tb

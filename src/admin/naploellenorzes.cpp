/*
 * Runs the change-log check for one company and shows it to the user. CegNaploEllenorzes reuses
 * the main connection for the open company; for any other company it opens the source connection
 * for the check and closes it afterwards. CegNaploEllenorzesKozlese turns the optional result into
 * an information or warning message.
 */
#include "naploellenorzes.h"

#include "appcontext.h"
#include "cegek.h"
#include "datamodule.h"
#include "sqlerror.h"

using namespace Qt::Literals::StringLiterals;

namespace tb {

std::optional<NaploEllenorzesEredmeny> CegNaploEllenorzes(AppContext &context, const Ceg &ceg, QString *hiba)
{
    using Kapcsolat = TDataModule1::Kapcsolat;
    TDataModule1 &dm = context.adatModul();
    const RunState &st = context.allapot;
    // The company counts as open only while the main connection is also open; otherwise its
    // database is reached through the source connection like any other.
    const bool nyitott = ceg.id == st.AktualisCegID() && dm.MainConnection().isOpen();
    if (!nyitott && !dm.Kapcsolodas(Kapcsolat::Forras, st.SQLJelszo(), st.SQLFelhasznalo(), true,
                                    st.Adatforras(), ceg.adatbazis)) {
        // When the connection fails, the reason is the module's connection error and no check
        // runs.
        if (hiba)
            *hiba = dm.kapcsolodasiHiba();
        return std::nullopt;
    }
    std::optional<NaploEllenorzesEredmeny> e;
    try {
        // An SqlError is caught here, which leaves e empty with its text as the reason, so the
        // close below still runs.
        e = NaploEllenorzes(dm.connection(nyitott ? Kapcsolat::Main : Kapcsolat::Forras));
    } catch (const SqlError &err) {
        if (hiba)
            *hiba = err.text();
    }
    // Only a connection opened here is closed; the open company's main connection stays up.
    if (!nyitott)
        dm.close(Kapcsolat::Forras);
    return e;
}

void CegNaploEllenorzesKozlese(AppContext &context, const Ceg &ceg)
{
    QString hiba;
    const std::optional<NaploEllenorzesEredmeny> e = CegNaploEllenorzes(context, ceg, &hiba);
    // The reason is appended on a new line, and it stays empty if no reason was reported.
    if (!e)
        context.FigyelmeztetoUzenet(
            u"A(z) "_s + ceg.cegnev +
            u" változásnaplója nem ellenőrizhető, mert az adatbázisa nem olvasható!\r\n"_s + hiba);
    else if (e->rendben)
        context.InformaciosUzenet(e->uzenet, u"Változásnapló ellenőrzése"_s);
    else
        context.FigyelmeztetoUzenet(e->uzenet, u"Változásnapló ellenőrzése"_s);
}

} // namespace tb

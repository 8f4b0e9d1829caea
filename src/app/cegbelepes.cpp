#include "cegbelepes.h"

#include "adatbazis.h"
#include "adatbazisnyitas.h"
#include "appcontext.h"
#include "cegek.h"
#include "datamodule.h"
#include "jogosultsag.h"

using namespace Qt::Literals::StringLiterals;

namespace tb {

// The one writer of the open company in the run state.
class CegBelepesAllapot
{
public:
    static void nyitottCeg(RunState &st, int id, const QString &adatbazis)
    {
        st.nyitottCegRogzitese(id, adatbazis);
    }
};

namespace {

using Kapcsolat = TDataModule1::Kapcsolat;

void nyitottCeg(RunState &st, int id, const QString &adatbazis)
{
    CegBelepesAllapot::nyitottCeg(st, id, adatbazis);
}

// The entry itself; may throw. Writes nothing into the run state.
bool belepes(AppContext &context, StatusSink &status, int cegId, QString *cegnev, QString *adatbazis)
{
    const std::optional<Ceg> ceg = CegBetoltes(context, cegId);
    if (!ceg) {
        context.FigyelmeztetoUzenet(u"A céges adatbázis nem található!"_s);
        return false;
    }
    // Whoever chose the company: a denied entry is refused here too.
    if (!JogosultsagEllenorzesCegre(context, funkcio::CegBelepes, cegId,
                                    context.allapot.AktualisFelhasznaloID(), false))
        return false;
    AdatbazisKarbantartas karbantartas(context, status);
    if (!AdatbazisBiztositasKerdezve(context, karbantartas, Kapcsolat::Main, ceg->adatbazis,
                                     HianyzoAdatbazis::CegesNemFajlbol))
        return false;
    QSqlDatabase main = context.adatModul().MainConnection();
    if (!AdatbazisHibakKozlese(context, karbantartas, karbantartas.CegesAdatbazisEllenorzes(main, true)))
        return false;
    if (cegnev)
        *cegnev = ceg->cegnev;
    *adatbazis = ceg->adatbazis;
    return true;
}

// Opens MainConnection on the company's database and names it in the run state; without a
// company, or when its database does not open, none is open. True when the company is open.
// After a failed entry it opens the company open before again; after lost connections, the
// open company.
bool ujranyitas(AppContext &context, int cegId, const QString &adatbazis)
{
    TDataModule1 &dm = context.adatModul();
    const RunState &st = context.allapot;
    if (cegId > 0 && !adatbazis.isEmpty() &&
        dm.Kapcsolodas(Kapcsolat::Main, st.SQLJelszo(), st.SQLFelhasznalo(), true, st.Adatforras(),
                       adatbazis)) {
        QSqlDatabase db = dm.MainConnection();
        if (dm.engine().prepareDatabase(db, nullptr)) {
            nyitottCeg(context.allapot, cegId, adatbazis);
            return true;
        }
    }
    CegKilepes(context);
    return false;
}

} // namespace

bool CegBelepes(AppContext &context, StatusSink &status, int cegId, QString *cegnev)
{
    const int elozoId = context.allapot.AktualisCegID();
    const QString elozoAdatbazis = context.allapot.AktualisAdatbazis();
    QString adatbazis;
    bool ok = false;
    try {
        ok = belepes(context, status, cegId, cegnev, &adatbazis);
    } catch (...) {
        ujranyitas(context, elozoId, elozoAdatbazis);
        throw;
    }
    if (ok)
        nyitottCeg(context.allapot, cegId, adatbazis);
    else
        ujranyitas(context, elozoId, elozoAdatbazis);
    return ok;
}

void CegKilepes(AppContext &context)
{
    context.adatModul().close(Kapcsolat::Main);
    nyitottCeg(context.allapot, 0, QString());
}

bool CegUjranyitas(AppContext &context)
{
    const int cegId = context.allapot.AktualisCegID();
    const QString adatbazis = context.allapot.AktualisAdatbazis();
    return adatbazis.isEmpty() || ujranyitas(context, cegId, adatbazis);
}

bool CegNyitva(const AppContext &context)
{
    return context.allapot.AktualisCegID() > 0;
}

} // namespace tb

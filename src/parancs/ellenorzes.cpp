#include "ellenorzes.h"

#include "appcontext.h"
#include "datamodule.h"
#include "schema.h"
#include "valtozasnaplo.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace tb::parancs {

namespace {

QStringList hianyzoTablak(AppContext &context, QSqlDatabase &db, bool rendszer)
{
    QStringList hibak;
    Engine &engine = context.adatModul().engine();
    for (const TableDef *t : rendszer ? schema::RendszerTablak() : schema::CegesTablak()) {
        const QString &nev = t->name;
        if (!engine.tableExists(db, nev))
            hibak << u"hiányzik a(z) "_s + nev + u" tábla"_s;
    }
    return hibak;
}

// The whole file read through for damage, not only what the opening checks.
QStringList serules(AppContext &context, QSqlDatabase &db, bool)
{
    QString hiba;
    if (context.adatModul().engine().checkDatabase(db, &hiba))
        return {};
    return {u"sérült: "_s + hiba};
}

// The company's change log: its chain and the vouchers against their last logged state.
QStringList valtozasnaplo(AppContext &, QSqlDatabase &db, bool rendszer)
{
    if (rendszer)
        return {};
    const NaploEllenorzesEredmeny e = NaploEllenorzes(db);
    if (e.rendben)
        return {};
    return {e.uzenet};
}

// Opens the database on the data module's spare connection and runs every check on it.
QStringList vizsgalat(AppContext &context, const QString &adatbazis, bool rendszer)
{
    TDataModule1 &dm = context.adatModul();
    const RunState &st = context.allapot;
    const QString hely = dm.engine().databaseLocation(adatbazis);
    if (dm.engine().hasLocalFiles() && !QFileInfo::exists(hely))
        return {u"az adatbázis nem található ("_s + hely + u')'};
    QSqlDatabase db;
    const auto kapcsolat = rendszer ? TDataModule1::Kapcsolat::Rendszer : TDataModule1::Kapcsolat::Forras;
    if (!rendszer) {
        if (!dm.Kapcsolodas(kapcsolat, st.SQLJelszo(), st.SQLFelhasznalo(), true, st.Adatforras(), adatbazis))
            return {u"nem nyitható meg ("_s + hely + u"): "_s + dm.kapcsolodasiHiba()};
    }
    db = dm.connection(kapcsolat);
    QStringList hibak;
    for (const AdatbazisVizsgalat &v : AdatbazisVizsgalatok())
        hibak << v.vizsgalat(context, db, rendszer);
    if (!rendszer)
        dm.close(kapcsolat);
    return hibak;
}

} // namespace

const QList<AdatbazisVizsgalat> &AdatbazisVizsgalatok()
{
    static const QList<AdatbazisVizsgalat> lista{
        {u"Épség"_s, serules},
        {u"Táblák"_s, hianyzoTablak},
        {u"Változásnapló"_s, valtozasnaplo},
    };
    return lista;
}

QList<AdatbazisAllapot> AdatbazisokEllenorzese(AppContext &context, const Haladas &haladas)
{
    const QList<Ceg> cegek = CegekListaja(context);
    const int maximum = int(cegek.size()) + 1;
    QList<AdatbazisAllapot> eredmeny;
    const QString rendszer = QString::fromLatin1(schema::SystemDatabase);
    if (haladas)
        haladas(0, maximum);
    // The system database is open already: it opened, with the same check, at the login.
    eredmeny.append({rendszer, {}, vizsgalat(context, rendszer, true)});
    for (const Ceg &c : cegek) {
        if (haladas)
            haladas(int(eredmeny.size()), maximum);
        eredmeny.append({c.adatbazis, c.cegnev, vizsgalat(context, c.adatbazis, false)});
    }
    if (haladas)
        haladas(maximum, maximum);
    return eredmeny;
}

} // namespace tb::parancs

/*
 * Decides at start-up who logs in and which company is entered, checks a login name and password
 * against the system database, and builds the company label text.
 */
#include "bejelentkezes.h"

#include "appcontext.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "jogosultsag.h"
#include "password.h"
#include "services.h"

#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace tb {

QList<Felhasznalo> AktivFelhasznalok(AppContext &context)
{
    return FelhasznalokListaja(context);
}

std::optional<Felhasznalo> Bejelentkezes(AppContext &context, const QString &login, const QString &jelszo)
{
    // The name compares through its key, letter case aside; removed accounts never match.
    if (ToroltFiokNev(login))
        return std::nullopt;
    QSqlDatabase db = context.adatModul().RendszerConnection();
    QSqlQuery q = execBound(
        db,
        u"SELECT ID, LOGINNAME, FULLNAME, PASSWORD, BUILDNO FROM FELHASZNALOK WHERE LOGINNAME_KULCS = ?"_s,
        {schema::nevKulcs(login)});
    // Several accounts can share a name key, so every matching row is tried. Removed names are
    // skipped again by the stored login name, and the first row whose stored password verifies
    // wins.
    while (q.next()) {
        if (!ToroltFiokNev(q.value(1).toString()) && password::verify(jelszo, q.value(3).toString()))
            return Felhasznalo{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                               q.value(4).toInt()};
    }
    return std::nullopt;
}

void Bejelentkeztet(AppContext &context, const Felhasznalo &felhasznalo)
{
    RunState &st = context.allapot;
    st.bejelentkezes(felhasznalo.id, felhasznalo.loginNev, felhasznalo.teljesNev);
}

FelhasznaloDontes FelhasznaloMeghatarozas(AppContext &context)
{
    const QList<Felhasznalo> aktiv = AktivFelhasznalok(context);
    if (aktiv.size() == 1) {
        Bejelentkeztet(context, aktiv.first());
        return FelhasznaloDontes::Bejelentkezve;
    }
    if (aktiv.isEmpty()) {
        context.FigyelmeztetoUzenet(u"A program futtatásához legalább 1 felhasználó rögzítése szükséges!"_s);
        return FelhasznaloDontes::Nincs;
    }
    return FelhasznaloDontes::Ablak;
}

CegDontes CegMeghatarozas(AppContext &context, int *cegId)
{
    const QList<QPair<int, QString>> cegek =
        EngedelyezettCegek(context, context.allapot.AktualisFelhasznaloID());
    // cegId is written only when exactly one company is permitted and a pointer was given.
    if (cegek.size() == 1) {
        if (cegId)
            *cegId = cegek.first().first;
        return CegDontes::Kivalasztva;
    }
    if (cegek.size() > 1)
        return CegDontes::Ablak;
    // With no permitted company, only the administrator may go on, to create the first company;
    // anyone else gets the refusal.
    if (!RendszergazdaBelepve(context)) {
        context.FigyelmeztetoUzenet(u"Nincs jogosultsága belépni a programba!"_s);
        return CegDontes::Nincs;
    }
    return CegDontes::ElsoCeg;
}

QString CegnevFelirat(const QString &cegnev, const QString &teljesNev)
{
    // The administrator is recognised by full name, letter case aside. For company "Alfa",
    // "Rendszergazda" gives "Alfa", and any other full name N gives "Alfa (N)".
    if (teljesNev.toUpper() == u"RENDSZERGAZDA"_s)
        return cegnev;
    return cegnev + u" ("_s + teljesNev + u')';
}

} // namespace tb

#include "bejelentkezes.h"

#include "adatbazis.h"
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
    st.AktualisFelhasznaloID = felhasznalo.id;
    st.AktualisLoginNev = felhasznalo.loginNev;
    st.AktualisTeljesNev = felhasznalo.teljesNev;
}

bool RendszergazdaNevu(const AppContext &context)
{
    return context.allapot.AktualisTeljesNev.toUpper() == u"RENDSZERGAZDA"_s;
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

CegDontes CegMeghatarozas(AppContext &context)
{
    const QList<QPair<int, QString>> cegek =
        EngedelyezettCegek(context, context.allapot.AktualisFelhasznaloID);
    if (cegek.size() == 1) {
        context.allapot.AktualisCegID = cegek.first().first;
        return CegDontes::Kivalasztva;
    }
    if (cegek.size() > 1)
        return CegDontes::Ablak;
    if (!RendszergazdaNevu(context)) {
        context.FigyelmeztetoUzenet(u"Nincs jogosultsága belépni a programba!"_s);
        return CegDontes::Nincs;
    }
    return CegDontes::ElsoCeg;
}

bool CegAdatbazisBelepes(AppContext &context, StatusSink &status, QString *cegnev)
{
    QString nev;
    QString adatbazis;
    {
        QSqlDatabase db = context.adatModul().RendszerConnection();
        QSqlQuery q = execBound(db, u"SELECT CEGNEV, ADATBAZIS FROM CEGEK WHERE ID = ?"_s,
                                {context.allapot.AktualisCegID});
        if (!q.next()) {
            context.FigyelmeztetoUzenet(u"A céges adatbázis nem található!"_s);
            return false;
        }
        nev = q.value(0).toString();
        adatbazis = q.value(1).toString();
    }
    AdatbazisKarbantartas karbantartas(context, status);
    if (!karbantartas.AdatbazisBiztositas(TDataModule1::Kapcsolat::Main, adatbazis))
        return false;
    QSqlDatabase main = context.adatModul().MainConnection();
    if (!karbantartas.CegesAdatbazisEllenorzes(main, true))
        return false;
    context.allapot.AktualisAdatbazis = adatbazis;
    if (cegnev)
        *cegnev = nev;
    return true;
}

QString CegnevFelirat(const QString &cegnev, const QString &teljesNev)
{
    if (teljesNev.toUpper() == u"RENDSZERGAZDA"_s)
        return cegnev;
    return cegnev + u" ("_s + teljesNev + u')';
}

} // namespace tb

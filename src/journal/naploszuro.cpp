/*
 * Turns the filter window's criteria into the SQL conditions, bound values and description lines
 * of a NaploSzuro, and fills the window's user list and lookup lists. NaploSzuroKeszites() appends
 * each criterion to one shared SzuroFeltetel in a fixed order and leaves the date interval to the
 * list. SzuresTorlese() and InduloElsoalaphelyzet() reset or seed a NaploSzuroFeltetelek in place.
 * Every database read here catches SqlError and returns an empty list instead of a partial one.
 */
#include "naploszuro.h"

#include "appcontext.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "engine.h"
#include "felhasznalok.h"
#include "hungarian.h"
#include "jogosultsag.h"
#include "segedfuggvenyek.h"
#include "sqlerror.h"

#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// An amount of a range field as the range condition reads it: empty for zero (no bound).
QString osszegSzoveg(Money osszeg)
{
    // A zero amount becomes an empty text, which TolIgFeltetel() reads as "no bound".
    if (osszeg.isZero())
        return {};
    // No fractional part: only the whole forints are written, so 1500 Ft becomes "1500".
    if (osszeg.raw() % Money::Scale == 0)
        return QString::number(osszeg.wholePart());
    return osszeg.toPlainString();
}

QString darabSzoveg(int darab)
{
    // Zero attachments also means no bound.
    return darab == 0 ? QString() : QString::number(darab);
}

QStringList nevek(QSqlDatabase &db, const QString &tabla)
{
    QStringList lista;
    // A failure after some rows have been read clears them, so the caller gets all names or none.
    try {
        QSqlQuery q = execBound(db, u"SELECT MEGNEVEZES FROM "_s + tabla);
        while (q.next())
            lista << q.value(0).toString();
        hungarian::sort(lista);
    } catch (const SqlError &) {
        lista.clear();
    }
    return lista;
}

} // namespace

QStringList RontottAllapotSzovegek()
{
    // The order must match RontottAllapot, whose values index this list.
    return {u"csak a rontott bizonylatok megjelenítése"_s,
            u"csak az érvényes (nem rontott) bizonylatok megjelenítése"_s,
            u"minden bizonylat megjelenítése"_s};
}

void SzuresTorlese(NaploSzuroFeltetelek &feltetelek)
{
    // The user list is taken out before the reset and put back afterwards, so its entries and
    // their order survive while every selection is cleared.
    QList<TSzuresCsopRecord> felhasznalok = std::move(feltetelek.felhasznalok);
    for (TSzuresCsopRecord &r : felhasznalok)
        r.kijelolt = false;
    feltetelek = NaploSzuroFeltetelek{};
    feltetelek.felhasznalok = std::move(felhasznalok);
}

void InduloElsoalaphelyzet(NaploSzuroFeltetelek &feltetelek, const QString &idoszakKod, const QDate &ma)
{
    // A null start date makes today the reference date.
    QDate tol;
    QDate ig;
    // Only the two dates are overwritten; every other criterion keeps its value.
    IdoszakHatarok(tol, ig, idoszakKod, ma);
    feltetelek.datumtol = tol;
    feltetelek.datumig = ig;
}

NaploSzuro NaploSzuroKeszites(const Engine &engine, const NaploSzuroFeltetelek &f)
{
    NaploSzuro szuro;
    SzuroFeltetel &c = szuro.egyeb;
    // Each call appends its SQL, its bound values and its description line together, so the order
    // of these calls is both the order of the description lines and the order in which
    // placeholders meet their values.
    TolIgFeltetel(c, f.sorszamtol, u"a sorszám"_s, u"hp.sorszam"_s, f.sorszamig);
    SzovegFeltetel(c, engine, f.ugyfelnev, u"a név"_s, u"hp.ugyfelnev"_s, f.ugyfelnevMod);
    HaromMezosSzovegFeltetel(c, engine, f.bizonylatszam, u"a bizonylatszám"_s, u"hp.bizonylatszam"_s,
                             f.bizonylatszamMod);
    HaromMezosSzovegFeltetel(c, engine, f.jogcim, u"a jogcím"_s, u"hp.jogcim"_s, f.jogcimMod);
    HaromMezosSzovegFeltetel(c, engine, f.szoveg, u"a szöveg"_s, u"hp.szoveg"_s, f.szovegMod);
    TolIgFeltetel(c, darabSzoveg(f.melleklettol), u"a mellékletek száma"_s, u"hp.melleklet"_s,
                  darabSzoveg(f.mellekletig));
    // An unchecked box has its range switched off (the window also zeroes it).
    if (f.bevetel)
        TolIgFeltetel(c, osszegSzoveg(f.beveteltol), u"a bevétel összege"_s, u"hp.bevetel"_s,
                      osszegSzoveg(f.bevetelig), TolIgErtek::Osszeg);
    if (f.kiadas)
        TolIgFeltetel(c, osszegSzoveg(f.kiadastol), u"a kiadás összege"_s, u"hp.kiadas"_s,
                      osszegSzoveg(f.kiadasig), TolIgErtek::Osszeg);

    // When both boxes or neither is checked, no type restriction is added.
    if (f.kiadas && !f.bevetel) {
        c.sql += u" AND hp.bevetel = 0"_s;
        c.leiras << u"csak a kiadások,"_s;
    } else if (f.bevetel && !f.kiadas) {
        c.sql += u" AND hp.kiadas = 0"_s;
        c.leiras << u"csak a bevételek,"_s;
    }

    // CsakErvenyes also accepts NULL, because "<> ?" is not true for a NULL column in SQL.
    // MindenBizonylat adds no condition and no description line.
    if (f.rontott == CsakRontott) {
        c.sql += u" AND hp.rontott = ?"_s;
        c.values << u"T"_s;
        c.leiras << RontottAllapotSzovegek().at(CsakRontott) + u',';
    } else if (f.rontott == CsakErvenyes) {
        c.sql += u" AND (hp.rontott <> ? OR hp.rontott IS NULL)"_s;
        c.values << u"T"_s;
        c.leiras << RontottAllapotSzovegek().at(CsakErvenyes) + u',';
    }

    // Only selected users are passed, as (value, caption) pairs, so the administrator goes in with
    // the value "NULL".
    QList<QPair<QString, QString>> kijeloltek;
    for (const TSzuresCsopRecord &r : f.felhasznalok) {
        if (r.kijelolt)
            kijeloltek.append({r.ertek, r.felirat});
    }
    FelhasznaloFeltetel(c, engine, kijeloltek, u"a felhasználó neve"_s, u"hp.felhasznalonev"_s);

    // The dates stay out of `c`; the list adds them itself.
    szuro.tol = f.datumtol;
    szuro.ig = f.datumig;
    return szuro;
}

QList<TSzuresCsopRecord> FelhasznaloListaFeltoltes(AppContext &context)
{
    QList<TSzuresCsopRecord> lista;
    try {
        // The engine supplies both the active-account condition and the name ordering, so the same
        // query works on each engine.
        const FiokFeltetel aktiv = AktivFiokFeltetel(context.adatModul().engine());
        QSqlDatabase db = context.adatModul().RendszerConnection();
        QSqlQuery q = execBound(db,
                                u"SELECT LOGINNAME, FULLNAME FROM FELHASZNALOK WHERE "_s + aktiv.sql +
                                    u" ORDER BY "_s + context.adatModul().engine().nameOrder(u"LOGINNAME"_s),
                                aktiv.values);
        const bool rendszergazdaNez = RendszergazdaBelepve(context);
        while (q.next()) {
            const QString login = q.value(0).toString();
            const QString teljesNev = q.value(1).toString();
            // Matched case-insensitively, so any capitalisation of the administrator's login gets
            // the value "NULL".
            if (login.toUpper() == u"RENDSZERGAZDA"_s)
                lista.append({u"NULL"_s, login, false});
            else if (rendszergazdaNez)
                lista.append({login, login + u" ("_s + teljesNev + u')', false});
            else
                lista.append({login, teljesNev, false});
        }
    } catch (const SqlError &) {
        lista.clear();
    }
    return lista;
}

SzuresNevlistak SzuresNevlistakBetoltes(QSqlDatabase db)
{
    // Each table is read separately, so one unreadable table leaves only its own list empty.
    return {nevek(db, u"UGYFEL"_s), nevek(db, u"JOGCIM"_s), nevek(db, u"SZOVEGTORZS"_s)};
}

} // namespace tb

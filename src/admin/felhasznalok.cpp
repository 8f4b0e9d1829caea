/*
 * Implements the account operations on the system connection: listing and loading FELHASZNALOK
 * rows, the checks run before a save, writing the row, storing the own-password permission, and
 * deleting an account together with its permission rows. A save is two calls in order:
 * FelhasznaloEllenorzes returns the first refused check or, when all pass, the change counter, and
 * FelhasznaloRogzites writes that counter with the row. Removed accounts are recognized by the
 * marker text in the login name, in C++ by ToroltFiokNev and in SQL by AktivFiokFeltetel. Writes
 * to JOGOSULTSAGOK and deletions run inside one Tranzakcio, with its commit as the last step.
 */
#include "felhasznalok.h"

#include "appcontext.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "engine.h"
#include "jogosultsag.h"
#include "password.h"
#include "segedfuggvenyek.h"
#include "sqlerror.h"

#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

const QString Rendszergazda = u"Rendszergazda"_s;
const QString ToroltJel = u"-DELETED-"_s;
const QString MentesHiba = u"Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!"_s;

// Reads by column position, so every SELECT passed here must list ID, LOGINNAME, FULLNAME, BUILDNO
// in that order.
Felhasznalo felhasznaloSor(const QSqlQuery &q)
{
    return Felhasznalo{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()};
}

} // namespace

bool RendszergazdaNev(const QString &loginNev)
{
    // The name is trimmed first, so " rendszergazda " also counts as the administrator.
    return loginNev.trimmed().compare(Rendszergazda, Qt::CaseInsensitive) == 0;
}

bool ToroltFiokNev(const QString &loginNev)
{
    // The marker may stand anywhere in the name: "abc-deleted-2" counts as removed.
    return loginNev.contains(ToroltJel, Qt::CaseInsensitive);
}

FiokFeltetel AktivFiokFeltetel(const Engine &engine)
{
    // Both sides go through the engine's case folding, so the match ignores letter case as
    // ToroltFiokNev does; the bound value wraps the marker, passed through SQLIdezes with its
    // escape flag, in '%' so it matches anywhere, and the ESCAPE clause names the same LikeEscape
    // character.
    return {u"NOT ("_s + engine.caseFold(u"LOGINNAME"_s) + u" LIKE "_s + engine.caseFold(u"?"_s) +
                u" ESCAPE '"_s + LikeEscape + u"')"_s,
            {QString(u'%' + SQLIdezes(ToroltJel, true) + u'%')}};
}

QList<Felhasznalo> FelhasznalokListaja(AppContext &context, FelhasznaloRendezes rendezes, Qt::SortOrder irany)
{
    const FiokFeltetel aktiv = AktivFiokFeltetel(context.adatModul().engine());
    QSqlDatabase db = context.adatModul().RendszerConnection();
    const QString oszlop = rendezes == FelhasznaloRendezes::LoginNev ? u"LOGINNAME"_s : u"FULLNAME"_s;
    // ID is appended as a tie-breaker and always ascends, whatever the direction chosen for the
    // name column.
    const QString sql = u"SELECT ID, LOGINNAME, FULLNAME, BUILDNO FROM FELHASZNALOK WHERE "_s + aktiv.sql +
                        u" ORDER BY "_s + context.adatModul().engine().nameOrder(oszlop) +
                        (irany == Qt::AscendingOrder ? u" ASC"_s : u" DESC"_s) + u", ID"_s;
    QSqlQuery q = execBound(db, sql, aktiv.values);
    QList<Felhasznalo> lista;
    while (q.next())
        lista << felhasznaloSor(q);
    return lista;
}

std::optional<Felhasznalo> FelhasznaloBetoltes(AppContext &context, int id)
{
    QSqlDatabase db = context.adatModul().RendszerConnection();
    QSqlQuery q =
        execBound(db, u"SELECT ID, LOGINNAME, FULLNAME, BUILDNO FROM FELHASZNALOK WHERE ID = ?"_s, {id});
    // No filter on the removed-account marker here, so removed accounts load as well.
    if (!q.next())
        return std::nullopt;
    return felhasznaloSor(q);
}

bool JelszoSzabadonModosithato(AppContext &context, int felhasznaloId)
{
    // Company 0 holds the system-wide rows; the silent flag keeps the check from showing any
    // warning.
    return JogosultsagEllenorzesCegre(context, funkcio::JelszoModositas, 0, felhasznaloId, true);
}

std::optional<FelhasznaloHiba> FelhasznaloEllenorzes(AppContext &context, const FelhasznaloUrlap &urlap,
                                                     int *ujBuildNo)
{
    if (urlap.loginNev.isEmpty())
        return FelhasznaloHiba{u"Kérem, adja meg a felhasználó bejelentkezési nevét!"_s,
                               FelhasznaloMezo::LoginNev};
    if (ToroltFiokNev(urlap.loginNev))
        return FelhasznaloHiba{u"A megadott felhasználónév nem megengedett!"_s, FelhasznaloMezo::LoginNev};
    if (urlap.teljesNev.isEmpty())
        return FelhasznaloHiba{u"Kérem, adja meg a felhasználó teljes nevét (vezeték- és keresztnév)!"_s,
                               FelhasznaloMezo::TeljesNev};
    // Only an account logged in as Rendszergazda may carry that full name: login "admin" with full
    // name "rendszergazda" is refused. No trimming is done here; the editor passes trimmed fields.
    if (urlap.loginNev.toUpper() != u"RENDSZERGAZDA"_s && urlap.teljesNev.toUpper() == u"RENDSZERGAZDA"_s)
        return FelhasznaloHiba{u"A teljes névhez nem adhatja meg a Rendszergazda szót!"_s,
                               FelhasznaloMezo::TeljesNev};
    // Compared exactly as typed, letter case and spaces included.
    if (urlap.jelszo != urlap.jelszoIsmet)
        return FelhasznaloHiba{u"A két jelszó mező tartalma nem egyezik!"_s, FelhasznaloMezo::JelszoIsmet};
    QSqlDatabase db = context.adatModul().RendszerConnection();
    // The key from schema::nevKulcs is what is compared; "ID <> ?" excludes the account's own row,
    // and for a new account (id 0) it excludes nothing.
    if (RekordSzam(db, u"ID"_s, u"FELHASZNALOK"_s, u"LOGINNAME_KULCS = ? AND ID <> ?"_s,
                   {schema::nevKulcs(urlap.loginNev), urlap.id}) > 0)
        return FelhasznaloHiba{u"Ilyen felhasználónév már szerepel a nyilvántartásban!"_s,
                               FelhasznaloMezo::LoginNev};
    // A new account is written with change counter 0.
    int buildNo = 0;
    if (urlap.id != 0) {
        const ValtozasEredmeny v =
            ValtozasEllenorzes(db, u"FELHASZNALOK"_s, urlap.id, urlap.betoltottBuildNo);
        // These two refusals name no field, so the focus stays on Save.
        if (v.valtozas == Valtozas::Torolve)
            return FelhasznaloHiba{
                u"Ezt a felhasználói fiókot egy másik felhasználó kitörölte, így a mentés nem lehetséges!"_s};
        if (v.valtozas == Valtozas::Modositva)
            return FelhasznaloHiba{
                u"A felhasználói fiók adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"_s};
        buildNo = v.ujBuildNo();
    }
    // The pointer may be null; it is written only when every check passed.
    if (ujBuildNo)
        *ujBuildNo = buildNo;
    return std::nullopt;
}

int FelhasznaloRogzites(AppContext &context, const FelhasznaloUrlap &urlap, int buildNo)
{
    QSqlDatabase db = context.adatModul().RendszerConnection();
    // Only the hash is ever stored; the empty password stays the empty text (no password).
    const QString tarolt =
        urlap.jelszoNelkul || urlap.jelszo.isEmpty() ? u""_s : password::hash(urlap.jelszo);
    const QString kulcs = schema::nevKulcs(urlap.loginNev);
    int mentett = 0;
    try {
        // RETURNING ID yields the new row's ID; without a returned row mentett stays 0 and the
        // warning follows.
        if (urlap.id == 0) {
            QSqlQuery q =
                execBound(db,
                          u"INSERT INTO FELHASZNALOK (LOGINNAME, LOGINNAME_KULCS, PASSWORD, FULLNAME, "
                          u"BUILDNO) VALUES (?, ?, ?, ?, ?) RETURNING ID"_s,
                          {urlap.loginNev, kulcs, tarolt, urlap.teljesNev, buildNo});
            if (q.next())
                mentett = q.value(0).toInt();
        } else {
            // When jelszoValtozik() is false the second UPDATE runs, leaving PASSWORD untouched:
            // an existing account saved with both password fields empty keeps its stored hash.
            QSqlQuery q =
                urlap.jelszoValtozik()
                    ? execBound(db,
                                u"UPDATE FELHASZNALOK SET LOGINNAME = ?, LOGINNAME_KULCS = ?, PASSWORD = ?, "
                                u"FULLNAME = ?, BUILDNO = ? WHERE ID = ?"_s,
                                {urlap.loginNev, kulcs, tarolt, urlap.teljesNev, buildNo, urlap.id})
                    : execBound(db,
                                u"UPDATE FELHASZNALOK SET LOGINNAME = ?, LOGINNAME_KULCS = ?, FULLNAME = ?, "
                                u"BUILDNO = ? WHERE ID = ?"_s,
                                {urlap.loginNev, kulcs, urlap.teljesNev, buildNo, urlap.id});
            // Exactly one row must change; 0 means the row is gone, which ends as a failed save.
            if (q.numRowsAffected() == 1)
                mentett = urlap.id;
        }
    } catch (const SqlError &) {
        // Unlike the list and check functions, a SqlError stops here and turns into the warning
        // and a 0 result.
        mentett = 0;
    }
    if (mentett == 0)
        context.FigyelmeztetoUzenet(MentesHiba);
    return mentett;
}

bool JelszoModositasMentes(AppContext &context, int felhasznaloId, bool szabad)
{
    QSqlDatabase db = context.adatModul().RendszerConnection();
    Tranzakcio tx(context.adatModul().engine(), db);
    // Without an active transaction nothing is written.
    if (!tx.isActive())
        return false;
    QSqlQuery q(db);
    const QString kod = funkcio::JelszoModositas.toString();
    // The row is always deleted first and inserted only when not allowed, so repeated saves leave
    // at most one row; no row reads as allowed in JogosultsagEllenorzesCegre.
    if (!execStatement(
            q, u"DELETE FROM JOGOSULTSAGOK WHERE CEGID = ? AND FELHASZNALOID = ? AND LETILTOTTFUNKCIO = ?"_s,
            {0, felhasznaloId, kod}))
        return false;
    if (!szabad &&
        !execStatement(
            q, u"INSERT INTO JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) VALUES (?, ?, ?)"_s,
            {0, felhasznaloId, kod}))
        return false;
    return tx.commit();
}

bool FelhasznaloTorles(AppContext &context, int id, const QString &loginNev)
{
    // Refused either by ID or by name, so an account named Rendszergazda under another ID is
    // protected too.
    if (id == RendszergazdaID || RendszergazdaNev(loginNev)) {
        context.FigyelmeztetoUzenet(u"A Rendszergazda felhasználói fiók nem törölhető!"_s);
        return false;
    }
    // The default answer is No; any answer but Yes leaves everything unchanged.
    if (context.uzenetek().question(u"Biztos benne, hogy törölni szeretné ezt a felhasználói fiókot?"_s,
                                    u"Törlés"_s, MessageService::Answer::No) != MessageService::Answer::Yes)
        return false;
    WaitCursor wait(context.cursor());
    QSqlDatabase db = context.adatModul().RendszerConnection();
    bool ok = false;
    {
        Tranzakcio tx(context.adatModul().engine(), db);
        QSqlQuery q(db);
        // Short-circuit order: each statement runs only if the previous one succeeded, and commit
        // comes last. The second DELETE removes the user's permission rows for every company.
        ok = tx.isActive() && execStatement(q, u"DELETE FROM FELHASZNALOK WHERE ID = ?"_s, {id}) &&
             execStatement(q, u"DELETE FROM JOGOSULTSAGOK WHERE FELHASZNALOID = ?"_s, {id}) && tx.commit();
    }
    if (!ok)
        context.FigyelmeztetoUzenet(
            u"Hiba történt a felhasználói fiók eltávolítása közben! A felhasználói fiók "
            u"törlése nem sikerült!"_s);
    return ok;
}

} // namespace tb

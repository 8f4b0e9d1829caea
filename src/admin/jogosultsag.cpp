/*
 * Holds the catalogue of function codes and the permission checks against JOGOSULTSAGOK on the
 * system connection. A row there denies one code to one user in one company, company 0 holding the
 * system-wide rows; no row means allowed, and the administrator's ID is allowed without any query.
 * JogosultsagFunkciok is the catalogue, JogosultsagKodok expands it into the stored codes,
 * LetiltottFunkciok reads a user's denials for one company and LetiltasokMentese replaces them.
 */
#include "jogosultsag.h"

#include "appcontext.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "felhasznalok.h"

#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

const QString Megtagadva = u"Nincs jogosultsága ehhez a funkcióhoz!"_s;

} // namespace

const QList<FunkcioLeiras> &JogosultsagFunkciok()
{
    // Built once on first call as a function-local static: the entries of the main functions, then
    // the three master-data groups, then the settings and USER_OWN entries.
    static const QList<FunkcioLeiras> list = [] {
        const QString fo = u"&Főbb funkciók [ Alt+F ]"_s;
        const QString torzs = u"Törzsadatok, &beállítások [ Alt+B ]"_s;
        const QString hp = u"Házipénztár"_s;
        const QString listak = u"Listák, kimutatások"_s;
        const QString beall = u"Beállítások"_s;
        // The last field marks a pair: JogosultsagKodok stores two codes for it, e.g.
        // HAZIPENZTAR_UJ gives HAZIPENZTAR_UJB and HAZIPENZTAR_UJK.
        QList<FunkcioLeiras> l{
            {u"CEG_BELEPES"_s, u"Belépés engedélyezve"_s, u"Cég kiválasztása"_s, {}, false},
            {u"HAZIPENZTAR_UJ"_s, u"Új pénztárbizonylat"_s, hp, fo, true},
            {u"HAZIPENZTAR_MODOSITAS"_s, u"Módosítás"_s, hp, fo, true},
            {u"HAZIPENZTAR_TOROL"_s, u"Törlés / Rontás (szigorú üzemmódban)"_s, hp, fo, true},
            {u"HAZIPENZTARBIZONYLAT_NYOMTATAS"_s, u"Pénztárbizonylat nyomtatása"_s, hp, fo, true},
            {u"HAZIPENZTAR_FOGADAS"_s, u"Adatok importálása Excel fájlból"_s, hp, fo, true},
            {u"HAZIPENZTAR_BELEP"_s, u"Házipénztár áttekintése"_s, hp, fo, false},
            {u"HAZIPENZTAR_ZARASKEZELES"_s, u"Időszak zárása / feloldása"_s, hp, fo, false},
            {u"GRAFIKON_BELEP"_s, u"Grafikonos kimutatások"_s, listak, fo, false},
            {u"HAZIPENZTARLISTA_NYOMTATAS"_s, u"Bizonylat lista nyomtatása, exportálása"_s, listak, fo,
             false},
            {u"HAZIPENZTAR_JELENTESNYOMTATAS"_s, u"Időszaki/napi pénztárjelentés"_s, listak, fo, false},
            {u"HAZIATLAG_NYOMTATAS"_s, u"Napi záró egyenlegek havi átlaga"_s, listak, fo, false},
        };
        // Each table yields three codes, e.g. UGYFEL gives UGYFEL_UJ, UGYFEL_MODOSIT and
        // UGYFEL_TOROL.
        for (const auto &[tabla, csoport] :
             {std::pair{u"UGYFEL"_s, u"Törzsadat (név)"_s}, std::pair{u"JOGCIM"_s, u"Törzsadat (jogcím)"_s},
              std::pair{u"SZOVEGTORZS"_s, u"Törzsadat (szöveg)"_s}}) {
            l << FunkcioLeiras{tabla + u"_UJ"_s, u"Új tétel rögzítése"_s, csoport, torzs, false}
              << FunkcioLeiras{tabla + u"_MODOSIT"_s, u"Tétel módosítása"_s, csoport, torzs, false}
              << FunkcioLeiras{tabla + u"_TOROL"_s, u"Tétel törlése"_s, csoport, torzs, false};
        }
        l << FunkcioLeiras{u"BEALLIT_CEGESCIMADATOK"_s, u"Céges címadatok beállítása"_s, beall, torzs, false}
          << FunkcioLeiras{u"BEALLIT_ALTALANOS"_s, u"Általános beállítások"_s, beall, torzs, false}
          << FunkcioLeiras{u"BEALLIT_BIZONYLAT"_s, u"Bizonylat beállításai"_s, beall, torzs, false}
          << FunkcioLeiras{u"BEALLIT_KEZELES"_s, u"Kezelési beállítások"_s, beall, torzs, false}
          << FunkcioLeiras{u"BEALLIT_NYOMTATO"_s, u"Nyomtató beállítások"_s, beall, torzs, false}
          << FunkcioLeiras{u"BEALLIT_SZINEK"_s, u"Színek testre szabása"_s, beall, torzs, false}
          << FunkcioLeiras{u"USER_OWNVIEW"_s, u"Felhasználó más felhasználó bizonylatát is megtekintheti"_s,
                           beall, torzs, false}
          << FunkcioLeiras{u"USER_OWNEDIT"_s, u"Felhasználó más felhasználó bizonylatát is módosíthatja"_s,
                           beall, torzs, false}
          << FunkcioLeiras{u"USER_OWNDELETE"_s, u"Felhasználó más felhasználó bizonylatát is törölheti"_s,
                           beall, torzs, false};
        return l;
    }();
    return list;
}

QString JogosultsagMegtagadas()
{
    return Megtagadva;
}

QStringList JogosultsagKodok()
{
    // Worked count: 12 listed entries, 9 from the table loop and 9 settings make 30 entries; the 5
    // marked as pairs add one code each, giving 35 codes.
    QStringList codes;
    for (const FunkcioLeiras &f : JogosultsagFunkciok()) {
        if (f.par)
            codes << f.kod + u'B' << f.kod + u'K';
        else
            codes << f.kod;
    }
    return codes;
}

bool JogosultsagEllenorzes(AppContext &context, QStringView kod)
{
    // Uses the current company and user from the run state and shows the refusal warning.
    return JogosultsagEllenorzesCegre(context, kod, context.allapot.AktualisCegID(),
                                      context.allapot.AktualisFelhasznaloID(), false);
}

bool JogosultsagEllenorzesCegre(AppContext &context, QStringView kod, int cegId, int felhasznaloId,
                                bool csendes)
{
    if (felhasznaloId == RendszergazdaID)
        return true;
    QSqlDatabase db = context.adatModul().RendszerConnection();
    // Any number of matching rows means denied; the code must match the stored text exactly.
    const qint64 n = RekordSzam(db, u"ID"_s, u"JOGOSULTSAGOK"_s,
                                u"LETILTOTTFUNKCIO = ? AND CEGID = ? AND FELHASZNALOID = ?"_s,
                                {kod.toString(), cegId, felhasznaloId});
    if (n == 0)
        return true;
    // The silent flag only suppresses the warning; the result is the same either way.
    if (!csendes)
        context.FigyelmeztetoUzenet(Megtagadva);
    return false;
}

bool SajatBizonylatJogosultsag(AppContext &context, QStringView kod, const QString &tulajdonos, bool csendes)
{
    const RunState &st = context.allapot;
    // The general permission is checked silently first; only when it is denied does ownership
    // decide.
    if (JogosultsagEllenorzesCegre(context, kod, st.AktualisCegID(), st.AktualisFelhasznaloID(), true))
        return true;
    // Owner and current login are compared ignoring letter case and surrounding spaces: owner "
    // abc " matches login "ABC".
    if (tulajdonos.trimmed().toUpper() == st.AktualisLoginNev().trimmed().toUpper())
        return true;
    if (!csendes)
        context.FigyelmeztetoUzenet(SajatBizonylatMegtagadas(kod));
    return false;
}

QString SajatBizonylatMegtagadas(QStringView kod)
{
    // Only the three USER_OWN codes get their own text; any other code gets the general refusal.
    if (kod == funkcio::UserOwnView)
        return u"Nincs jogosultsága más felhasználó bizonylatának megtekintéséhez!"_s;
    if (kod == funkcio::UserOwnEdit)
        return u"Nincs jogosultsága más felhasználó bizonylatának szerkesztéséhez!"_s;
    if (kod == funkcio::UserOwnDelete)
        return u"Nincs jogosultsága más felhasználó bizonylatának törléséhez!"_s;
    return Megtagadva;
}

bool RendszergazdaBelepve(const AppContext &context)
{
    // Decided by ID alone, not by login name.
    return context.allapot.AktualisFelhasznaloID() == RendszergazdaID;
}

QList<QPair<int, QString>> EngedelyezettCegek(AppContext &context, int felhasznaloId)
{
    QSqlDatabase db = context.adatModul().RendszerConnection();
    // Lists companies with no CEG_BELEPES denial for this user, ordered by name. There is no
    // administrator shortcut here: denial rows apply to any user ID.
    QSqlQuery q = execBound(
        db,
        u"SELECT c.ID, c.CEGNEV FROM CEGEK c WHERE c.ID NOT IN (SELECT j.CEGID FROM JOGOSULTSAGOK j "
        u"WHERE j.FELHASZNALOID = ? AND j.LETILTOTTFUNKCIO = ?) ORDER BY "_s +
            context.adatModul().engine().nameOrder(u"c.CEGNEV"_s),
        {felhasznaloId, funkcio::CegBelepes.toString()});
    QList<QPair<int, QString>> cegek;
    while (q.next())
        cegek.append({q.value(0).toInt(), q.value(1).toString()});
    return cegek;
}

QSet<QString> LetiltottFunkciok(AppContext &context, int cegId, int felhasznaloId)
{
    QSqlDatabase db = context.adatModul().RendszerConnection();
    QSqlQuery q =
        execBound(db, u"SELECT LETILTOTTFUNKCIO FROM JOGOSULTSAGOK WHERE CEGID = ? AND FELHASZNALOID = ?"_s,
                  {cegId, felhasznaloId});
    // A set, so duplicate rows collapse into one code.
    QSet<QString> codes;
    while (q.next())
        codes.insert(q.value(0).toString());
    return codes;
}

bool LetiltasokMentese(AppContext &context, int cegId, int felhasznaloId, const QStringList &letiltott)
{
    QSqlDatabase db = context.adatModul().RendszerConnection();
    Tranzakcio t(context.adatModul().engine(), db);
    if (!t.isActive())
        return false;
    QSqlQuery q(db);
    // Replaces the user's denials in this company: all are deleted, then each listed code is
    // inserted; an empty list just clears them. Any failed statement returns false before the
    // commit.
    if (!execStatement(q, u"DELETE FROM JOGOSULTSAGOK WHERE CEGID = ? AND FELHASZNALOID = ?"_s,
                       {cegId, felhasznaloId}))
        return false;
    for (const QString &kod : letiltott) {
        if (!execStatement(
                q, u"INSERT INTO JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) VALUES (?, ?, ?)"_s,
                {cegId, felhasznaloId, kod}))
            return false;
    }
    return t.commit();
}

} // namespace tb

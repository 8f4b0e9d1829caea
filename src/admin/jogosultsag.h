#pragma once

// Rights are stored as denials: a row of JOGOSULTSAGOK names a company, a user and a function
// code that the user may not use there. A code without a row is allowed. The user with ID 1
// (the administrator) is allowed everything without looking at the table.

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tb {

class AppContext;

namespace funkcio {
inline constexpr QStringView CegBelepes = u"CEG_BELEPES";
inline constexpr QStringView HazipenztarUj = u"HAZIPENZTAR_UJ";                      // + "B" / "K"
inline constexpr QStringView HazipenztarModositas = u"HAZIPENZTAR_MODOSITAS";        // + "B" / "K"
inline constexpr QStringView HazipenztarTorol = u"HAZIPENZTAR_TOROL";                // + "B" / "K"
inline constexpr QStringView BizonylatNyomtatas = u"HAZIPENZTARBIZONYLAT_NYOMTATAS"; // + "B" / "K"
inline constexpr QStringView HazipenztarFogadas = u"HAZIPENZTAR_FOGADAS";            // + "B" / "K"
inline constexpr QStringView HazipenztarBelep = u"HAZIPENZTAR_BELEP";
inline constexpr QStringView ZarasKezeles = u"HAZIPENZTAR_ZARASKEZELES";
inline constexpr QStringView GrafikonBelep = u"GRAFIKON_BELEP";
inline constexpr QStringView ListaNyomtatas = u"HAZIPENZTARLISTA_NYOMTATAS";
inline constexpr QStringView JelentesNyomtatas = u"HAZIPENZTAR_JELENTESNYOMTATAS";
inline constexpr QStringView AtlagNyomtatas = u"HAZIATLAG_NYOMTATAS";
inline constexpr QStringView UserOwnView = u"USER_OWNVIEW";
inline constexpr QStringView UserOwnEdit = u"USER_OWNEDIT";
inline constexpr QStringView UserOwnDelete = u"USER_OWNDELETE";
inline constexpr QStringView JelszoModositas = u"JELSZO_MODOSITAS"; // held with company 0
} // namespace funkcio

// One check box of the permissions window.
struct FunkcioLeiras
{
    QString kod;
    QString felirat;  // caption in the window; for a B/K pair the row's caption
    QString csoport;  // group box
    QString lap;      // tab; empty above the tabs
    bool par = false; // a "B"/"K" pair: `kod` is the stem
};

// The functions of the permissions window in their order (pairs once, by stem).
const QList<FunkcioLeiras> &JogosultsagFunkciok();
// Every code of the window: the pairs as their "B" and "K" codes (35 codes).
QStringList JogosultsagKodok();

// Allowed for the current user in the current company? Refusal: "Nincs jogosultsága ehhez a
// funkcióhoz!" (unless for the administrator, who is always allowed). Database errors propagate.
bool JogosultsagEllenorzes(AppContext &context, QStringView kod);
// The refusal every check shows: "Nincs jogosultsága ehhez a funkcióhoz!".
QString JogosultsagMegtagadas();
// The same for the given company and user; the refusal is shown unless `csendes`.
bool JogosultsagEllenorzesCegre(AppContext &context, QStringView kod, int cegId, int felhasznaloId,
                                bool csendes);
// Is the logged-in user the administrator? Recognised by the user number (RendszergazdaID), never
// by a name a user could give himself.
bool RendszergazdaBelepve(const AppContext &context);

// May the current user act on a voucher recorded by `tulajdonos`? Own vouchers always; others'
// when the code (USER_OWNVIEW, USER_OWNEDIT, USER_OWNDELETE) is not denied.
bool SajatBizonylatJogosultsag(AppContext &context, QStringView kod, const QString &tulajdonos, bool csendes);
// The refusal SajatBizonylatJogosultsag() shows for the code.
QString SajatBizonylatMegtagadas(QStringView kod);

// The companies the user may enter (CEG_BELEPES not denied), as (ID, CEGNEV) in name order.
QList<QPair<int, QString>> EngedelyezettCegek(AppContext &context, int felhasznaloId);

// The denied codes of a user in a company.
QSet<QString> LetiltottFunkciok(AppContext &context, int cegId, int felhasznaloId);
// Replaces the user's denials in the company with `letiltott` in one transaction. False on a
// database error (nothing changed); the caller words the failure.
bool LetiltasokMentese(AppContext &context, int cegId, int felhasznaloId, const QStringList &letiltott);

} // namespace tb

/*
 * The register's journal actions (voiding, deleting, moving a voucher within its day) and the
 * gates for editing, copying, the cash report, batch printing and import. Each runs its checks in
 * a fixed order and stops at the first failure, usually with a warning, before anything is
 * written. The writes go to the data module's main connection, and their state is turned into a
 * MuveletEredmeny. The actions take the selected row from KijeloltTetelSorbol, a copy of values
 * read when the list was built, so the writing calls look at the stored voucher again.
 */
#include "naplomuveletek.h"

#include "appcontext.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "jogosultsag.h"
#include "naplolista.h"
#include "penztarkonyv.h"

using namespace Qt::Literals::StringLiterals;
using Answer = tb::MessageService::Answer;

namespace tb {

namespace {

const QString SzigoruUzenet =
    u"Ez a funkció addig nem elérhető, amíg a házipénztárt szigorú üzemmódban használja!"_s;
const QString EgyebSzuroUzenet =
    u"A funkció használatához törölje a szűrő ablakban a dátumon kívül megadott egyéb szűrőfeltételeket!"_s;
const QString TorolveUzenet = u"A tételt időközben egy másik felhasználó törölte!"_s;

// A null closed-period day means nothing is closed; otherwise the closed day itself counts, so a
// voucher dated on that day is refused.
bool lezartban(const QDate &datum, const QDate &lezartNap)
{
    return lezartNap.isValid() && datum <= lezartNap;
}

// The permission code is the function code with the voucher's type letter appended, so income and
// expense rights are checked separately.
QString kod(QStringView tot, QChar tipus)
{
    return tot.toString() + tipus;
}

// A new journal handle on the main connection on every call; only the void path uses it, for its
// balance check.
Penztarkonyv konyv(AppContext &context)
{
    return Penztarkonyv(context.adatModul().engine(), context.adatModul().MainConnection());
}

// The owner check of a delete or void, made on the voucher as stored inside the writing
// transaction (the list may show an owner that changed since).
TulajdonosEllenorzes torlesiJog(AppContext &context)
{
    // Captures the context by reference, so the returned check may only run while that context
    // lives.
    return [&context](const QString &tulajdonos) {
        return SajatBizonylatJogosultsag(context, funkcio::UserOwnDelete, tulajdonos, true);
    };
}

// No is passed as the default answer, so only an explicit Yes goes on.
bool kerdes(AppContext &context, const QString &szoveg, const QString &cim)
{
    return context.uzenetek().question(szoveg, cim, Answer::No) == Answer::Yes;
}

// Checks run in this order: closed period, already voided, the user's confirmation, the balance,
// then the write. A refusal at write time still returns the first field set, with id 0.
MuveletEredmeny rontas(AppContext &context, const KijeloltTetel &t, const QDate &lezartNap)
{
    if (lezartban(t.datum, lezartNap)) {
        context.FigyelmeztetoUzenet(u"A kijelölt tétel lezárt időszakot érint, ezért nem rontható!"_s);
        return {};
    }
    if (t.rontott) {
        context.FigyelmeztetoUzenet(u"A kijelölt tétel már le van rontva!"_s);
        return {};
    }
    if (!kerdes(
            context,
            u"A tétel lerontása visszavonhatatlan művelet!\nBiztos benne, hogy rontani szeretné ezt a tételt?"_s,
            u"Rontás ("_s + t.calcSorszam + u')'))
        return {};
    Penztarkonyv k = konyv(context);
    // Only income vouchers are checked: voiding one takes its receipt out of the later balances,
    // while voiding an expense can only raise them.
    if (t.tipus == Bevetel && k.MinuszbaFordulas(k.kulonSorszam(), t.id, std::nullopt, t.datum)) {
        context.FigyelmeztetoUzenet(
            u"A tétel nem rontható le, mert lerontás esetén a későbbiekben az egyenleg mínuszba fordulna!"_s);
        return {};
    }
    // The write checks the owner again on the stored voucher, because the owner shown in the list
    // may have changed.
    const MentesEredmeny r = BizonylatRontas(context.adatModul().engine(),
                                             context.adatModul().MainConnection(), t.id, torlesiJog(context));
    if (r.allapot == MentesAllapot::Megtagadva) {
        context.FigyelmeztetoUzenet(SajatBizonylatMegtagadas(funkcio::UserOwnDelete));
        return {true, 0, false};
    }
    if (r.allapot == MentesAllapot::Hiba) {
        context.FigyelmeztetoUzenet(u"A tétel rontása során hiba történt!"_s);
        return {};
    }
    // A voucher that fell into the closed period meanwhile stays as it is, without a word.
    return {true, t.id, r.allapot == MentesAllapot::Lezart};
}

// Unlike voiding, deleting is refused outright in strict mode.
MuveletEredmeny torles(AppContext &context, const KijeloltTetel &t, const QDate &lezartNap)
{
    if (SzigoruUzemmod(context)) {
        context.FigyelmeztetoUzenet(SzigoruUzenet);
        return {};
    }
    const QString lezartUzenet = u"A kijelölt tétel lezárt időszakot érint, ezért nem törölhető!"_s;
    if (lezartban(t.datum, lezartNap)) {
        context.FigyelmeztetoUzenet(lezartUzenet);
        return {};
    }
    if (!kerdes(context, u"Biztos benne, hogy törölni szeretné ezt a tételt?"_s,
                u"Törlés ("_s + t.calcSorszam + u')'))
        return {};
    const MentesEredmeny r = BizonylatTorles(context.adatModul().engine(),
                                             context.adatModul().MainConnection(), t.id, torlesiJog(context));
    // A voucher that someone else has already deleted counts as done, with a warning. A closed
    // period found only at write time returns the first field false and the third true. Any other
    // state falls to the generic error.
    switch (r.allapot) {
    case MentesAllapot::Rendben:
        return {true, 0, false};
    case MentesAllapot::Torolve:
        context.FigyelmeztetoUzenet(TorolveUzenet);
        return {true, 0, false};
    case MentesAllapot::Lezart:
        context.FigyelmeztetoUzenet(lezartUzenet);
        return {false, 0, true};
    case MentesAllapot::Megtagadva:
        context.FigyelmeztetoUzenet(SajatBizonylatMegtagadas(funkcio::UserOwnDelete));
        return {true, 0, false};
    default:
        context.FigyelmeztetoUzenet(u"A tétel törlése során hiba történt!"_s);
        return {};
    }
}

} // namespace

// Aggregate initialisation is positional, so this order must match KijeloltTetel's members.
// buildNo is carried along so that a reorder can notice a change made in the meantime.
KijeloltTetel KijeloltTetelSorbol(const NaploLista &lista, qsizetype sor)
{
    return {lista.id(sor),      lista.tipus(sor),          lista.datum(sor),   lista.sorszam(sor),
            lista.rontott(sor), lista.felhasznalonev(sor), lista.buildNo(sor), lista.calcSorszam(sor)};
}

bool SzigoruUzemmod(AppContext &context)
{
    return context.beallitasok().get(beallitas::SzigoruUzemmod);
}

// Both paths need the type's delete right and the own-voucher delete right on the owner shown in
// the list. The void or delete path then runs its own checks.
MuveletEredmeny TorlesVagyRontas(AppContext &context, const KijeloltTetel &tetel, const QDate &lezartNap,
                                 bool rontasMod)
{
    if (!JogosultsagEllenorzes(context, kod(funkcio::HazipenztarTorol, tetel.tipus)) ||
        !SajatBizonylatJogosultsag(context, funkcio::UserOwnDelete, tetel.felhasznalonev, false))
        return {};
    return rontasMod ? rontas(context, tetel, lezartNap) : torles(context, tetel, lezartNap);
}

// Checks run in this order: strict mode, the type's modify right, closed period, a list filtered
// by date only. buildNo lets the write report Modositva when the row changed after the list was
// read.
MuveletEredmeny NaponBeluliAtrendezesMuvelet(AppContext &context, const KijeloltTetel &t,
                                             const QDate &lezartNap, bool csakDatum, Irany irany)
{
    if (SzigoruUzemmod(context)) {
        context.FigyelmeztetoUzenet(SzigoruUzenet);
        return {};
    }
    if (!JogosultsagEllenorzes(context, kod(funkcio::HazipenztarModositas, t.tipus)))
        return {};
    const QString lezartUzenet =
        u"A kijelölt tétel lezárt időszakot érint, ezért sorszáma nem módosítható!"_s;
    if (lezartban(t.datum, lezartNap)) {
        context.FigyelmeztetoUzenet(lezartUzenet);
        return {};
    }
    if (!csakDatum) {
        context.FigyelmeztetoUzenet(EgyebSzuroUzenet);
        return {};
    }
    const AtrendezesEredmeny r = NaponBeluliAtrendezes(
        context.adatModul().engine(), context.adatModul().MainConnection(), t.id, t.buildNo, irany);
    switch (r.allapot) {
    case AtrendezesEredmeny::Rendben:
        return {true, t.id, false};
    case AtrendezesEredmeny::Torolve:
        context.FigyelmeztetoUzenet(TorolveUzenet);
        return {};
    case AtrendezesEredmeny::Modositva:
        context.FigyelmeztetoUzenet(
            u"A tétel adatai időközben megváltoztak, ezért az átsorszámozás nem lehetséges!"_s);
        return {};
    case AtrendezesEredmeny::NincsSzomszed:
        context.FigyelmeztetoUzenet(
            irany == Irany::Fel ? u"A kijelölt tétel a napon belül már nem állítható korábbra az időrendi "
                                  u"sorrendben!"_s
                                : u"A kijelölt tétel a napon belül már nem állítható későbbre az időrendi "
                                  u"sorrendben!"_s);
        return {};
    case AtrendezesEredmeny::Lezart:
        context.FigyelmeztetoUzenet(lezartUzenet);
        return {false, 0, true};
    // Hiba leaves the switch and gets the generic advice to refresh and try again.
    case AtrendezesEredmeny::Hiba:
        break;
    }
    context.FigyelmeztetoUzenet(
        u"Az átsorszámozás nem sikerült!\nNyomja meg a Frissítés gombot, majd szükség esetén "
        u"ismételje meg a kívánt funkciót!"_s);
    return {};
}

// Checks run in this order: strict mode, the type's modify right and the own-voucher edit right,
// closed period, voided. Only the rights checks give no warning from this function.
bool ModositasEngedelyezett(AppContext &context, const KijeloltTetel &t, const QDate &lezartNap)
{
    if (SzigoruUzemmod(context)) {
        context.FigyelmeztetoUzenet(SzigoruUzenet);
        return false;
    }
    if (!JogosultsagEllenorzes(context, kod(funkcio::HazipenztarModositas, t.tipus)) ||
        !SajatBizonylatJogosultsag(context, funkcio::UserOwnEdit, t.felhasznalonev, false))
        return false;
    if (lezartban(t.datum, lezartNap)) {
        context.FigyelmeztetoUzenet(u"A kijelölt tétel lezárt időszakot érint, ezért nem módosítható!"_s);
        return false;
    }
    if (t.rontott) {
        context.FigyelmeztetoUzenet(u"Lerontott tételt nem lehet módosítani, csak törölni!"_s);
        return false;
    }
    return true;
}

// Copying needs the type's new-voucher and print rights and the own-voucher view right. It stops
// at the first missing one and shows no warning of its own.
bool MasolasEngedelyezett(AppContext &context, const KijeloltTetel &t)
{
    return JogosultsagEllenorzes(context, kod(funkcio::HazipenztarUj, t.tipus)) &&
           JogosultsagEllenorzes(context, kod(funkcio::BizonylatNyomtatas, t.tipus)) &&
           SajatBizonylatJogosultsag(context, funkcio::UserOwnView, t.felhasznalonev, false);
}

// Both ends must be the same valid date; a list with two null ends is not a one-day list.
bool EgyNaposSzures(const NaploLista &lista)
{
    return lista.tol().isValid() && lista.tol() == lista.ig();
}

// The negative-balance and limit flags come from the pass made when the list was built, so they
// describe that snapshot. They are only checked after the filter is known to be date-only and
// bounded at both ends.
bool PenztarjelentesEngedelyezett(AppContext &context, const NaploLista &lista)
{
    if (!lista.tol().isValid() || !lista.ig().isValid()) {
        context.FigyelmeztetoUzenet(u"A funkció használatához szűrje be a listát tól-ig dátumra!"_s);
        return false;
    }
    if (!lista.csakDatum()) {
        context.FigyelmeztetoUzenet(EgyebSzuroUzenet);
        return false;
    }
    if (lista.vanNegativEgyenleg()) {
        context.FigyelmeztetoUzenet(
            u"A pénztárjelentés nem nyomtatható, mert a házipénztár egyenlege mínuszba fordult!"_s);
        return false;
    }
    if (lista.vanLimitJel()) {
        context.FigyelmeztetoUzenet(
            u"A pénztárjelentés nem nyomtatható, mert a nyomtatni kívánt időszakban a pénztár "
            u"napi záró egyenlege meghaladta a beállításokban megadott határértéket!"_s);
        return false;
    }
    return true;
}

// A type's print right is needed only when the filter can include that type. For example, with
// csakKiadas true a missing income right is ignored, but a missing expense right still blocks.
// Rights are checked for the current company and user in the run state.
bool KotegesNyomtatasEngedelyezett(AppContext &context, bool csakKiadas, bool csakBevetel)
{
    const RunState &st = context.allapot;
    const auto szabad = [&](QStringView k) {
        return JogosultsagEllenorzesCegre(context, k, st.AktualisCegID(), st.AktualisFelhasznaloID(), true);
    };
    const bool bevetelSzabad = szabad(kod(funkcio::BizonylatNyomtatas, Bevetel));
    const bool kiadasSzabad = szabad(kod(funkcio::BizonylatNyomtatas, Kiadas));
    if ((!bevetelSzabad && !csakKiadas) || (!kiadasSzabad && !csakBevetel)) {
        context.FigyelmeztetoUzenet(
            u"A megadott szűrőfeltételek alapján a nyomtatáshoz nincs jogosultsága!"_s);
        return false;
    }
    if (!szabad(funkcio::UserOwnView)) {
        context.FigyelmeztetoUzenet(
            u"A kötegeltnyomtatás funkció csak teljeskörű bizonylatmegtekintés jogosultsággal érhető el!"_s);
        return false;
    }
    return true;
}

// The type's receive right is checked before strict mode, so a user without that right gets only
// what the permission check reports.
bool ImportEngedelyezett(AppContext &context, bool kiadas)
{
    if (!JogosultsagEllenorzes(context, kod(funkcio::HazipenztarFogadas, kiadas ? Kiadas : Bevetel)))
        return false;
    if (SzigoruUzemmod(context)) {
        context.FigyelmeztetoUzenet(
            u"Az adatok beemelése nem lehetséges, mert a házipénztár Szigorú üzemmódba van állítva!"_s);
        return false;
    }
    return true;
}

} // namespace tb

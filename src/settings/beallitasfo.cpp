/*
 * Reads, checks and writes the values of the settings window's panels, with the category table and
 * the lists' choices alongside. Every save first runs MentesJogHiany against the category's
 * function code for the current company and user, then its own checks, then writes through the
 * context's settings object and answers with an Eredmeny carrying a message and the field to
 * focus. Each Valasztek pairs list captions with the texts that are stored, so panels convert
 * between item index and stored value through index() and ertek(). AltalanosMentes runs its checks
 * once before and again inside a writing transaction, against changes another workstation may have
 * made.
 */
#include "beallitasfo.h"

#include "appcontext.h"
#include "beallitastar.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "jogosultsag.h"
#include "mentes.h"
#include "nyomtatvany.h"
#include "penztarkonyv.h"
#include "registry.h"
#include "segedfuggvenyek.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace tb::beallitasfo {

namespace b = beallitas;

namespace {

// Title of the Yes/No questions asked by KezelesMentes and NyomtatoMentes.
const QString Cim = u"Figyelmeztetés"_s;

// A whole number typed into a field; empty or unreadable text is nothing.
std::optional<int> Egesz(const QString &szoveg)
{
    return b::EgeszErtek(szoveg);
}

// An amount typed into an amount field ("12 345 Ft" as it shows, or the plain number); an empty
// field is 0, text that is not an amount is nothing.
std::optional<Money> Osszeg(const QString &szoveg)
{
    // Whitespace-only text counts as empty and gives a zero amount, not nothing, so a blank field
    // passes the amount checks and compares equal to "0".
    if (szoveg.trimmed().isEmpty())
        return Money();
    return Money::parse(szoveg);
}

// Counts the rows of PENZMOZGASOK on the main connection. The settings code only uses it as a test
// for "has any voucher"; AltalanosMentes calls it again inside its transaction.
qint64 VoucherCount(AppContext &context)
{
    QSqlDatabase db = context.adatModul().MainConnection();
    return RekordSzam(db, u"ID"_s, u"PENZMOZGASOK"_s);
}

// Starting numbers are compared as integers, so "0001" and "1" count as unchanged. The expense
// starting number only counts when the new values keep separate numbering, since it is not used
// otherwise.
bool SzamozasValtozott(const AltalanosAdatok &a, const AltalanosAdatok &c)
{
    return a.elotag != c.elotag || a.kulonSorszam != c.kulonSorszam ||
           Egesz(a.induloBevetel) != Egesz(c.induloBevetel) ||
           (c.kulonSorszam && Egesz(a.induloKiadas) != Egesz(c.induloKiadas));
}

// Each of these messages is shared by a first check and by its repeat inside the transaction.
const QString NyitoZartIdoszak =
    u"A nyitó egyenleg már lezárt házipénztár időszakot érint, ezért nem módosítható!"_s;
const QString SzigoruMinusz = u"Jelenleg nem állíthatja a programot Szigorú üzemmódba, mert a házipénztár "
                              u"egyenlege egyik napon sem lehet mínuszban!"_s;
const QString SzamozasMarNem =
    u"Időközben bizonylatot rögzítettek, ezért a sorszámozás már nem változtatható!"_s;

} // namespace

const QList<Kategoria> &Kategoriak()
{
    // Built once on first use and never changed, so KategoriaPanel can hand out pointers into it.
    // Panel::Fo has no entry here.
    static const QList<Kategoria> lista{
        {Panel::Cimadatok, u"CegesBeallBtn"_s, u"Céges címadatok"_s, u"BEALLIT_CEGESCIMADATOK"_s,
         u"CimadatokPanel"_s, u"beallitasok_cimadatok.htm"_s},
        {Panel::Altalanos, u"AltBeallBtn"_s, u"Általános beállítások"_s, u"BEALLIT_ALTALANOS"_s,
         u"AltBeallPanel"_s, u"beallitasok_altalanos.htm"_s},
        {Panel::Bizonylat, u"BizonylatNyomtBeallBtn"_s, u"Bizonylat beállításai"_s, u"BEALLIT_BIZONYLAT"_s,
         u"BizonylatBeallPanel"_s, u"beallitasok_bizonylat.htm"_s},
        {Panel::Kezeles, u"KezelesBeallBtn"_s, u"Kezelési beállítások"_s, u"BEALLIT_KEZELES"_s,
         u"KezelesPanel"_s, u"beallitasok_kezeles.htm"_s},
        {Panel::Nyomtato, u"NyomtBeallBtn"_s, u"Nyomtató beállítások"_s, u"BEALLIT_NYOMTATO"_s,
         u"NyomtPanel"_s, u"beallitasok_nyomtato.htm"_s},
        {Panel::Szinek, u"SzinBeallBtn"_s, u"Színek testre szabása"_s, u"BEALLIT_SZINEK"_s, u"SzinPanel"_s,
         u"beallitasok_szinek.htm"_s},
    };
    return lista;
}

const Kategoria *KategoriaPanel(Panel panel)
{
    // Linear search; Panel::Fo and any panel without an entry give nullptr.
    for (const Kategoria &k : Kategoriak())
        if (k.panel == panel)
            return &k;
    return nullptr;
}

bool KategoriaMegnyithato(AppContext &context, Panel panel)
{
    const Kategoria *k = KategoriaPanel(panel);
    // A panel without a category is refused without calling the permission check.
    return k && JogosultsagEllenorzes(context, k->jog);
}

namespace {

// Each save checks the category's right itself, whoever calls it; the refusal is the warning.
std::optional<Eredmeny> MentesJogHiany(AppContext &context, Panel panel)
{
    const Kategoria *k = KategoriaPanel(panel);
    const RunState &st = context.allapot;
    // A panel without a category also falls through to the refusal.
    if (k &&
        JogosultsagEllenorzesCegre(context, k->jog, st.AktualisCegID(), st.AktualisFelhasznaloID(), true))
        return std::nullopt;
    // The refusal names no field, so no field is focused.
    return Eredmeny::Hiba(JogosultsagMegtagadas(), {});
}

} // namespace

int Valasztek::index(const QString &tarolt) const
{
    // A stored text that is not in the list shows the fallback item; for example "4" in
    // MegtartottMentesekValasztek gives index 1, "Utolsó 5 mentés".
    const qsizetype i = ertekek.indexOf(tarolt);
    return i >= 0 ? int(i) : ervenytelenIndex;
}

QString Valasztek::ertek(int index) const
{
    // A negative index, as from a list with nothing selected, yields the fallback item's stored
    // text; an index past the end yields an empty string through QList::value.
    return ertekek.value(index < 0 ? ervenytelenIndex : index);
}

// ---------------------------------------------------------------------------------------------

CimAdatok CimadatokBetoltes(AppContext &context)
{
    const Beallitasok t = context.beallitasok();
    CimAdatok a;
    // The company name comes from the data module for the open company, not from the settings.
    a.cegnev = context.adatModul().CegNev(context.allapot.AktualisCegID());
    a.orszag = t.read(b::CegOrszag);
    a.iranyitoszam = t.read(b::CegIranyitoszam);
    a.varos = t.read(b::CegVaros);
    a.cim = t.read(b::CegCim);
    a.adoszam = t.read(b::CegAdoszam);
    a.listaSor1 = t.read(b::ListaSor1);
    a.listaSor2 = t.read(b::ListaSor2);
    a.keszitoNyomtatasa = t.get(b::KeszitoNyomtatasa);
    return a;
}

Eredmeny CimadatokMentes(AppContext &context, const CimAdatok &a)
{
    if (const std::optional<Eredmeny> jog = MentesJogHiany(context, Panel::Cimadatok))
        return *jog;
    Beallitasok t = context.beallitasok();
    bool ok = true;
    // Each stored text is paired with its field so that one loop writes all seven.
    const std::pair<const b::CegKulcs &, const QString &> szovegek[] = {
        {b::CegOrszag, a.orszag},   {b::CegIranyitoszam, a.iranyitoszam}, {b::CegVaros, a.varos},
        {b::CegCim, a.cim},         {b::CegAdoszam, a.adoszam},           {b::ListaSor1, a.listaSor1},
        {b::ListaSor2, a.listaSor2}};
    for (const auto &[kulcs, ertek] : szovegek)
        ok = t.write(kulcs, ertek.trimmed()) && ok;
    ok = t.set(b::KeszitoNyomtatasa, a.keszitoNyomtatasa) && ok;
    // Any failed write ends without a message, as Megallt.
    return ok ? Eredmeny{} : Eredmeny::Megallt();
}

// ---------------------------------------------------------------------------------------------

Valasztek SorszamozasValasztek()
{
    // The stored texts "0" and "1" follow the caption order; an unknown stored text shows the
    // first item.
    return {{u"mozgástól független folytonos sorszámozás"_s, u"bevétel és kiadás külön sorszámon"_s},
            {u"0"_s, u"1"_s},
            0};
}

Valasztek UzemmodValasztek()
{
    return {{u"Szabad üzemmód (módosítás, törlés, dátum állítása, adatfogadás engedélyezve)"_s,
             u"Szigorú üzemmód (módosítás, törlés, dátum állítása, adatfogadás letiltva)"_s},
            {u"0"_s, u"1"_s},
            0};
}

QString AutomataTorzsfelvitelSzoveg(bool nev, bool jogcim, bool szoveg)
{
    // Each ticked box adds a semicolon-terminated token, for example name and text give
    // "NEV;SZOVEG;". AltalanosBetoltes reads them back with substring tests.
    QString s;
    if (nev)
        s += u"NEV;"_s;
    if (jogcim)
        s += u"JOGCIM;"_s;
    if (szoveg)
        s += u"SZOVEG;"_s;
    return s;
}

AltalanosAdatok AltalanosBetoltes(AppContext &context)
{
    const Beallitasok t = context.beallitasok();
    AltalanosAdatok a;
    // Taken when the panel is read; AltalanosMentes counts again under its transaction because a
    // voucher may be saved in between.
    a.szamozasModosithato = VoucherCount(context) == 0;
    a.elotag = t.read(b::AltalanosElotag);
    a.kulonSorszam = t.get(b::KulonSorszam);
    a.induloBevetel = QString::number(t.get(b::InduloSorszamBevetel));
    a.induloKiadas = QString::number(t.get(b::InduloSorszamKiadas));
    a.szigoru = t.get(b::SzigoruUzemmod);
    // A stored opening balance that is not an amount stays as it is, so that it is never taken
    // for 0: the check refuses it until the user types an amount.
    const QString nyito = t.read(b::NyitoEgyenleg.szovegkent());
    const std::optional<Money> m = b::OsszegErtek(nyito);
    // A readable stored balance is shown as whole forints, dropping any fraction.
    a.nyitoEgyenleg = m ? QString::number(m->wholePart()) : nyito;
    a.maxNapiZaro = QString::number(t.get(b::MaxNapiZaro).wholePart());
    const QString torzs = t.read(b::AutomataTorzsfelvitel);
    // Substring tests, so any stored text containing a token ticks its box.
    a.torzsNev = torzs.contains(u"NEV"_s);
    a.torzsJogcim = torzs.contains(u"JOGCIM"_s);
    a.torzsSzoveg = torzs.contains(u"SZOVEG"_s);
    return a;
}

Eredmeny AltalanosMentes(AppContext &context, const AltalanosAdatok &betoltott, const AltalanosAdatok &uj)
{
    if (const std::optional<Eredmeny> jog = MentesJogHiany(context, Panel::Altalanos))
        return *jog;
    // 1. Starting numbers.
    if (betoltott.szamozasModosithato) {
        // Only checked while numbering could be changed at load. Blank or unreadable text becomes
        // 0 and is refused, as is "0"; "5" passes.
        if (Egesz(uj.induloBevetel).value_or(0) <= 0)
            return Eredmeny::Hiba(u"A sorszámozásnak legalább 1-től kell indulnia!"_s, u"InduloSorszamBev"_s);
        // The expense starting number matters only with separate numbering.
        if (uj.kulonSorszam && Egesz(uj.induloKiadas).value_or(0) <= 0)
            return Eredmeny::Hiba(u"A sorszámozásnak legalább 1-től kell indulnia!"_s, u"InduloSorszamKia"_s);
    }
    // 2.-3. The opening balance: an amount, not negative, cash-rounded.
    const std::optional<Money> nyito = Osszeg(uj.nyitoEgyenleg);
    // A blank field became 0 in Osszeg and passes; only text that is not an amount stops here.
    if (!nyito)
        return Eredmeny::Hiba(u"A nyitó egyenleg nem értelmezhető összeg!"_s, u"EditHPNYITO"_s);
    if (*nyito < Money())
        return Eredmeny::Hiba(u"A nyitó egyenleg nem lehet negatív szám!"_s, u"EditHPNYITO"_s);
    // An amount that cash rounding would change is refused, so the stored balance is always a
    // cash-rounded amount.
    if (KeszpenzKerekites(*nyito) != *nyito)
        return Eredmeny::Hiba(u"A nyitó egyenleg csak 0-val vagy 5-el végződő összeg lehet!"_s,
                              u"EditHPNYITO"_s);
    // 4. A changed opening balance.
    const bool nyitoValtozott = Osszeg(betoltott.nyitoEgyenleg) != nyito;
    Beallitasok t = context.beallitasok();
    if (nyitoValtozott) {
        // The question is only asked when vouchers exist, defaults to No, and any answer but Yes
        // stops without a message yet keeps the balance field as the focus.
        if (VoucherCount(context) > 0 &&
            context.uzenetek().question(u"Figyelem! Ön megváltoztatta a nyitó egyenleg beállítását!\nA nyitó "
                                        u"egyenleg módosításával az "
                                        u"összes eddig rögzített pénzmozgás egyenlege meg fog "
                                        u"változni!\n\nBiztos benne, hogy módosítani "
                                        u"szeretné a nyitó egyenleget?"_s,
                                        u"Kérdés"_s,
                                        MessageService::Answer::No) != MessageService::Answer::Yes)
            return {{}, u"EditHPNYITO"_s, false};
        // While a closed period is set, a changed opening balance is refused before anything is
        // written.
        if (t.get(b::LezartIdoszak).isValid())
            return Eredmeny::Hiba(NyitoZartIdoszak, u"EditHPNYITO"_s);
    }
    // 5. The daily limit.
    const std::optional<Money> limit = Osszeg(uj.maxNapiZaro);
    // Blank is 0 and passes; unreadable text gets the same negative-number message.
    if (!limit || *limit < Money())
        return Eredmeny::Hiba(u"A maximum napi záró egyenleg nem lehet negatív szám!"_s,
                              u"EditHPMAXNAPIZARO"_s);
    // 6. Strict mode with a negative day.
    TDataModule1 &dm = context.adatModul();
    Penztarkonyv konyv(dm.engine(), dm.MainConnection());
    // Strict mode is only checked when requested, against the new opening balance, so a balance
    // change and the mode switch are judged together.
    if (uj.szigoru && konyv.MinuszbaFordulas(uj.kulonSorszam, 0, *nyito, {}))
        return Eredmeny::Hiba(SzigoruMinusz, u"ComboSzigoru"_s);

    // The writes, with what another workstation may have done meanwhile checked again under the
    // writers' lock.
    Tranzakcio tx(dm.engine(), dm.MainConnection());
    // A transaction that cannot start is warned about here, and the result carries no message.
    if (!tx.isActive()) {
        context.FigyelmeztetoUzenet(tx.error());
        return Eredmeny::Megallt();
    }
    // Counted again under the writers' lock: if a voucher appeared since load, the numbering is
    // not written, and a changed numbering is refused instead of being silently dropped.
    const bool vanBizonylat = VoucherCount(context) > 0;
    const bool szamozasIras = betoltott.szamozasModosithato && !vanBizonylat;
    if (betoltott.szamozasModosithato && vanBizonylat && SzamozasValtozott(betoltott, uj))
        return Eredmeny::Hiba(SzamozasMarNem, u"EditElotag"_s);
    // Read again inside the transaction; it both refuses a changed balance and skips writing an
    // unchanged one while a period is closed.
    const bool zart = t.get(b::LezartIdoszak).isValid();
    if (nyitoValtozott && zart)
        return Eredmeny::Hiba(NyitoZartIdoszak, u"EditHPNYITO"_s);
    if (uj.szigoru && konyv.MinuszbaFordulas(uj.kulonSorszam, 0, *nyito, {}))
        return Eredmeny::Hiba(SzigoruMinusz, u"ComboSzigoru"_s);

    // Unlike the other saves, these writes stop at the first failure, which returns before the
    // commit.
    bool ok = true;
    if (szamozasIras) {
        ok = ok && t.write(b::AltalanosElotag, uj.elotag.trimmed());
        ok = ok && t.set(b::KulonSorszam, uj.kulonSorszam);
        // The fallback 1 is only reachable for texts the checks above already accepted; it mirrors
        // their rule of starting from at least 1.
        ok = ok && t.set(b::InduloSorszamBevetel, Egesz(uj.induloBevetel).value_or(1));
        // Without separate numbering the stored expense starting number is left as it was.
        if (uj.kulonSorszam)
            ok = ok && t.set(b::InduloSorszamKiadas, Egesz(uj.induloKiadas).value_or(1));
    }
    ok = ok && t.set(b::SzigoruUzemmod, uj.szigoru);
    ok = ok && t.write(b::AutomataTorzsfelvitel,
                       AutomataTorzsfelvitelSzoveg(uj.torzsNev, uj.torzsJogcim, uj.torzsSzoveg));
    if (!zart)
        ok = ok && t.set(b::NyitoEgyenleg, *nyito);
    // Only the whole forints of the typed limit are stored; any fraction is dropped.
    ok = ok && t.set(b::MaxNapiZaro, Money::fromForint(limit->wholePart()));
    if (!ok)
        return Eredmeny::Megallt();
    // A failed commit is warned about here, and the result carries no message.
    if (!tx.commit()) {
        context.FigyelmeztetoUzenet(tx.error());
        return Eredmeny::Megallt();
    }
    return {};
}

Eredmeny NyitoEgyenlegMentes(AppContext &context, const QString &nyitoEgyenleg)
{
    // Reads the stored values as both the loaded and the new state, so only the opening balance
    // differs. All other fields are rewritten with their stored values, and every check still
    // runs, including strict mode against the stored mode.
    const AltalanosAdatok betoltott = AltalanosBetoltes(context);
    AltalanosAdatok uj = betoltott;
    uj.nyitoEgyenleg = nyitoEgyenleg;
    return AltalanosMentes(context, betoltott, uj);
}

// ---------------------------------------------------------------------------------------------

QStringList EgyLaponValasztek(const QString &papirTipus)
{
    // Any paper text other than "A5" offers both choices.
    if (papirTipus == u"A5"_s)
        return {u"1"_s};
    return {u"1"_s, u"3"_s};
}

QStringList BetutipusKinalat(const QStringList &telepitett)
{
    // The candidate families in offer order; the result keeps this order.
    static const QStringList lista{u"Arial"_s,        u"Arial Narrow"_s,    u"Book Antiqua"_s,
                                   u"Calibri"_s,      u"Garamond"_s,        u"Helvetica Narrow"_s,
                                   PalatinoBetutipus, u"Times New Roman"_s, u"Trebuchet MS"_s};
    QStringList kinalat;
    for (const QString &nev : lista) {
        // Installed family names are matched without regard to case, but the offer keeps this
        // list's spelling.
        const bool van = std::any_of(telepitett.cbegin(), telepitett.cend(), [&](const QString &csalad) {
            return csalad.compare(nev, Qt::CaseInsensitive) == 0;
        });
        // The default print font is printed in its stand-in where it is missing.
        if (van || nev == PalatinoBetutipus)
            kinalat << nev;
    }
    return kinalat;
}

QString BetutipusValasztott(const QString &tarolt, const QStringList &kinalat)
{
    // Falls back to the default print font, then to the first offered one; an empty offer gives an
    // empty name.
    if (kinalat.contains(tarolt))
        return tarolt;
    if (kinalat.contains(PalatinoBetutipus))
        return PalatinoBetutipus;
    return kinalat.value(0);
}

BizonylatAdatok BizonylatBetoltes(AppContext &context)
{
    const Beallitasok t = context.beallitasok();
    BizonylatAdatok a;
    a.papirTipus = t.read(b::PapirTipus);
    // Numbers become text so the lists can select them by their stored strings.
    a.egyLapon = QString::number(t.get(b::BizonylatokEgyLapon));
    a.bevetelPeldany = QString::number(t.get(b::BevetelPeldanyszam));
    a.kiadasPeldany = QString::number(t.get(b::KiadasPeldanyszam));
    a.betutipus = t.read(b::BizonylatBetutipus);
    a.bevetelSzin = t.get(b::SzinBevetelBizonylat).szam;
    a.kiadasSzin = t.get(b::SzinKiadasBizonylat).szam;
    return a;
}

Eredmeny BizonylatMentes(AppContext &context, const BizonylatAdatok &a)
{
    if (const std::optional<Eredmeny> jog = MentesJogHiany(context, Panel::Bizonylat))
        return *jog;
    Beallitasok t = context.beallitasok();
    // As in CimadatokMentes, each write is attempted even after an earlier one fails.
    bool ok = t.write(b::PapirTipus, a.papirTipus);
    // One voucher a page on A5 paper.
    ok = t.set(b::BizonylatokEgyLapon, a.papirTipus == u"A5"_s ? 1 : Egesz(a.egyLapon).value_or(1)) && ok;
    ok = t.set(b::BevetelPeldanyszam, Egesz(a.bevetelPeldany).value_or(1)) && ok;
    ok = t.set(b::KiadasPeldanyszam, Egesz(a.kiadasPeldany).value_or(1)) && ok;
    ok = t.write(b::BizonylatBetutipus, a.betutipus) && ok;
    // The results of the two colour writes are not folded into `ok`, so they do not change the
    // outcome.
    t.set(b::SzinBevetelBizonylat, b::Szinszam{a.bevetelSzin});
    t.set(b::SzinKiadasBizonylat, b::Szinszam{a.kiadasSzin});
    return ok ? Eredmeny{} : Eredmeny::Megallt();
}

// ---------------------------------------------------------------------------------------------

Valasztek DatumFelajanlasValasztek()
{
    // The stored texts are phrases, not numbers; the first item shows for an unknown one.
    return {
        {u"Aktuális dátum"_s, u"Időben utolsó bizonylat dátuma"_s, u"Utoljára rögzített bizonylat dátuma"_s},
        {u"Aktuális"_s, u"Utolsó dátum"_s, u"Utolsó rögzítés"_s},
        0};
}

Valasztek RogzitesModValasztek()
{
    return {{u"Egyszerű (1 soros bizonylat)"_s, u"Klasszikus (3 soros bizonylat)"_s}, {u"0"_s, u"1"_s}, 0};
}

Valasztek TorzsKeresesValasztek()
{
    // Stored texts OFF, AUTO and AUTO+POPUP in caption order.
    return {{u"Kikapcsolva"_s, u"Automatikus kiegészítés"_s, u"Lenyíló ablak megnyitásával"_s},
            {u"OFF"_s, u"AUTO"_s, u"AUTO+POPUP"_s},
            0};
}

Valasztek SzuresIdoszakValasztek()
{
    // "-" is stored for no date filtering.
    return {{u"Nincs dátum szűrés"_s, u"Aktuális év"_s, u"Aktuális hónap"_s, u"Aktuális hét"_s,
             u"Aktuális nap"_s},
            {u"-"_s, u"EV"_s, u"HO"_s, u"HET"_s, u"NAP"_s},
            0};
}

Valasztek MentesFigyelmeztetesValasztek()
{
    // Index 0 is off with "0", then index n stores n days, so the item index equals the day count
    // that KezelesBetoltes and KezelesMentes use directly.
    Valasztek v{{u"Kikapcsolva"_s}, {u"0"_s}, 0};
    for (int n = 1; n <= 31; ++n) {
        v.feliratok << QString::number(n) + u" naponta"_s;
        v.ertekek << QString::number(n);
    }
    return v;
}

Valasztek AutomataMentesValasztek()
{
    // An unknown stored text shows "Napi egyszer" (index 1).
    return {{u"Kikapcsolva"_s, u"Napi egyszer"_s, u"Minden kilépéskor"_s}, {u"0"_s, u"1"_s, u"2"_s}, 1};
}

Valasztek MegtartottMentesekValasztek()
{
    Valasztek v;
    // Six counts first, then "0" for keeping all at index 6; an unknown stored text shows index 1,
    // five backups.
    for (const int n : {3, 5, 7, 10, 14, 30}) {
        v.feliratok << u"Utolsó %1 mentés"_s.arg(n);
        v.ertekek << QString::number(n);
    }
    v.feliratok << u"Minden megtartása"_s;
    v.ertekek << u"0"_s;
    v.ervenytelenIndex = 1;
    return v;
}

QString GorgetesFigyelmeztetes()
{
    return u"FIGYELEM!\n\nAz \"Inaktív ablakok görgetése rámutatásakor\" Windows funkció engedélyezését nem "
           u"javasoljuk, mivel ez lehetővé teszi olyan letiltott ablakokhoz történő hozzáférést bármely "
           u"alkalmazásban, ami szándékosan van letiltva! Abban az esetben, ha engedélyezi ezt a funkciót, "
           u"úgy "
           u"részlegesen elveszíti a garanciát a programra vonatkozóan! A beállítás elmentését követően Ön "
           u"elveszíti a jogát, hogy az ehhez köthető programrészek működése kapcsán bármikor is "
           u"reklamációval "
           u"éljen, mivel ez a beállítás a program abnormális működéséhez vezethet és akár veszélyezteti az "
           u"Ön "
           u"adatainak biztonságát, konzisztenciáját!\n\nBiztos benne, hogy engedélyezi ezt a funkciót? (Ez "
           u"a "
           u"beállítás nem visszavonható és nem ajánlott!)"_s;
}

QString AutomataMentesHelyeHiba(const QString &mappa, const QString &ok)
{
    // The folder is shown with the platform's separators, followed by the reason text from
    // AutomataMentesMappaHiba.
    return u"Az automatikus biztonsági mentések helyéül megadott mappába ("_s +
           QDir::toNativeSeparators(mappa) + u") nem lehet mentést készíteni: "_s + ok +
           u"!\n\nVálasszon egy írható mappát! A beállítások nem lettek elmentve."_s;
}

KezelesAdatok KezelesBetoltes(AppContext &context)
{
    const Beallitasok t = context.beallitasok();
    KezelesAdatok a;
    // The navigation enum becomes a tick: Enter is ticked, any other mode is not.
    a.enterNavigacio = t.get(b::Navigalas) == b::NavigalasMod::Enter;
    a.datumFelajanlas = t.read(b::DatumFelajanlas);
    a.elteroTargyev = t.get(b::FigyelmeztetesElteroTargyev);
    // The three-line flag becomes the item index of RogzitesModValasztek: 1 when set, else 0.
    a.rogzitesMod = t.get(b::HaromSorosRogzites) ? 1 : 0;
    a.torzsKereses = b::Szovegkent(t.get(b::TorzsKeresesModja));
    a.nyomtatasiElokep = t.get(b::NyomtatasiElokep);
    a.folyamatos = t.get(b::FolyamatosRogzites);
    a.folyamatosUzenet = t.get(b::FolyamatosRogzitesUzenet);
    a.nyomtatasKerdes = t.get(b::BizonylatnyomtatasKerdes);
    // Inverted: scrolling is allowed when the stored check is off.
    a.gorgetes = !t.get(b::MouseWheelRoutingCheck);
    a.kilepesKerdes = t.get(b::KilepesKerdes);
    a.szuroAblak = t.get(b::KimutatasElottSzures);
    a.szuresIdoszak = t.read(b::SzuresDatumIntervallum);
    a.mentesFigyelmeztetes = t.get(b::MentesFigyelmeztetesNap);
    // A stored day count outside 0..31 shows as off, keeping the index valid for the 32-item list.
    if (a.mentesFigyelmeztetes < 0 || a.mentesFigyelmeztetes > 31)
        a.mentesFigyelmeztetes = 0;
    // The enum's integer is used as the item index; the save maps the index back through the
    // list's stored text.
    a.automataMentes = int(t.get(b::AutomataMentes));
    a.megtartottMentesek = QString::number(t.get(b::AutomataMentesMaxFajlok));
    a.automataMentesHelye = AutomataMentesMappa(context);
    return a;
}

Eredmeny KezelesMentes(AppContext &context, const KezelesAdatok &betoltott, const KezelesAdatok &a)
{
    if (const std::optional<Eredmeny> jog = MentesJogHiany(context, Panel::Kezeles))
        return *jog;
    // Asked only when scrolling is newly ticked, defaulting to No; anything but Yes stops before
    // any write.
    if (a.gorgetes && !betoltott.gorgetes &&
        context.uzenetek().question(GorgetesFigyelmeztetes(), Cim, MessageService::Answer::No) !=
            MessageService::Answer::Yes)
        return Eredmeny::Megallt();
    // The automatic backups need a folder they can be written into; with them off, any will do.
    if (a.automataMentes != 0) {
        // An empty reason means the folder is usable; with backups off the folder is not checked.
        if (const QString ok = AutomataMentesMappaHiba(context, a.automataMentesHelye); !ok.isEmpty())
            return Eredmeny::Hiba(AutomataMentesHelyeHiba(a.automataMentesHelye, ok),
                                  u"EditAutMentesHelye"_s);
    }
    Beallitasok t = context.beallitasok();
    // These writes' results are not checked; only the scrolling flag below can fail the save.
    t.set(b::Navigalas, a.enterNavigacio ? b::NavigalasMod::Enter : b::NavigalasMod::Tab);
    t.write(b::DatumFelajanlas, a.datumFelajanlas);
    t.set(b::FigyelmeztetesElteroTargyev, a.elteroTargyev);
    t.set(b::HaromSorosRogzites, a.rogzitesMod == 1);
    t.set(b::TorzsKeresesModja, b::Ertek(b::TorzsKeresesModja, a.torzsKereses));
    t.set(b::NyomtatasiElokep, a.nyomtatasiElokep);
    t.set(b::FolyamatosRogzites, a.folyamatos);
    t.set(b::FolyamatosRogzitesUzenet, a.folyamatosUzenet);
    t.set(b::BizonylatnyomtatasKerdes, a.nyomtatasKerdes);
    t.set(b::KilepesKerdes, a.kilepesKerdes);
    t.set(b::KimutatasElottSzures, a.szuroAblak);
    t.write(b::SzuresDatumIntervallum, a.szuresIdoszak);
    t.set(b::MentesFigyelmeztetesNap, a.mentesFigyelmeztetes);
    t.set(b::AutomataMentes, b::Ertek(b::AutomataMentes, AutomataMentesValasztek().ertek(a.automataMentes)));
    t.set(b::AutomataMentesMaxFajlok, b::Ertek(b::AutomataMentesMaxFajlok, a.megtartottMentesek));
    // The key of the backup folder is derived from the run's data folder.
    t.write(b::AutomataMentesUtvonal(context.allapot.AdatMappa()), a.automataMentesHelye);
    // Ticked once, the box stays: the choice is not undone here.
    if (a.gorgetes != betoltott.gorgetes && !t.set(b::MouseWheelRoutingCheck, !a.gorgetes))
        return Eredmeny::Megallt();
    return {};
}

// ---------------------------------------------------------------------------------------------

Valasztek PdfValasztek()
{
    return {{u"Beágyazott betűk nélkül (kis fájlméret)"_s, u"Beágyazott betűkkel (nagy fájlméret)"_s},
            {u"0"_s, u"1"_s},
            1};
}

Valasztek DuplexValasztek()
{
    return {{u"Kikapcsolva"_s, u"Nyomtatóvezérelt leválogatás"_s, u"Szimulált leválogatás"_s},
            {u"0"_s, u"1"_s, u"2"_s},
            0};
}

QStringList NyomtatoKinalat(AppContext &context)
{
    // The default entry always comes first, then the computer's printers as the printer service
    // lists them.
    QStringList l{AlapertelmezettNev};
    l << context.nyomtatok().printers();
    return l;
}

QStringList TalcaKinalat(AppContext &context, const QString &nyomtato)
{
    QStringList l{AlapertelmezettNev};
    // The default printer offers only the default tray; a tray with the default's name is skipped
    // so it is never listed twice.
    if (nyomtato != AlapertelmezettNev)
        for (const QString &talca : context.nyomtatok().trays(nyomtato))
            if (talca != AlapertelmezettNev)
                l << talca;
    return l;
}

NyomtatoAdatok NyomtatoBetoltes(AppContext &context)
{
    const Beallitasok t = context.beallitasok();
    NyomtatoAdatok a;
    a.nyomtato = t.read(b::Nyomtato);
    a.talca = t.read(b::Talca);
    // The embedding flag becomes the item index of PdfValasztek.
    a.pdfBeagyazas = t.get(b::PdfBetukBeagyazasa) ? 1 : 0;
    a.duplex = int(t.get(b::Duplex));
    a.margoFelso = QString::number(t.get(b::MargoFelso));
    a.margoAlso = QString::number(t.get(b::MargoAlso));
    a.listaSatir = t.get(b::SzinListaSatir).szam;
    a.listaBetutipus = t.read(b::ListaBetutipus);
    return a;
}

Eredmeny NyomtatoMentes(AppContext &context, const NyomtatoAdatok &a)
{
    if (const std::optional<Eredmeny> jog = MentesJogHiany(context, Panel::Nyomtato))
        return *jog;
    // Blank or unreadable margins become 0, and 0 is what is stored.
    const int felso = Egesz(a.margoFelso).value_or(0);
    const int also = Egesz(a.margoAlso).value_or(0);
    // For example 60 and 50 total 110 and ask first; 50 and 50 save without asking.
    if (felso + also > 100 && context.uzenetek().question(
                                  u"A szélsőséges margó beállítás hibás nyomtatáshoz vezethet! Biztos benne, "
                                  u"hogy elmenti a megadott margó beállításokat?"_s,
                                  Cim, MessageService::Answer::No) != MessageService::Answer::Yes)
        return Eredmeny::Megallt();
    Beallitasok t = context.beallitasok();
    t.write(b::Nyomtato, a.nyomtato);
    t.write(b::Talca, a.talca);
    t.set(b::PdfBetukBeagyazasa, a.pdfBeagyazas == 1);
    // Item index to stored text to the enum value.
    t.set(b::Duplex, b::Ertek(b::Duplex, DuplexValasztek().ertek(a.duplex)));
    t.set(b::MargoFelso, felso);
    t.set(b::MargoAlso, also);
    t.set(b::SzinListaSatir, b::Szinszam{a.listaSatir});
    t.write(b::ListaBetutipus, a.listaBetutipus);
    return {};
}

// ---------------------------------------------------------------------------------------------

SzinAdatok SzinekBetoltes(AppContext &context)
{
    const Beallitasok t = context.beallitasok();
    SzinAdatok a;
    a.aktualisSor = t.get(b::SzinAktualisSor).szam;
    a.figyelmeztetes = t.get(b::SzinFigyelmeztetes).szam;
    a.zaras = t.get(b::SzinZaras).szam;
    a.rontott = t.get(b::SzinRontott).szam;
    a.betumeret = QString::number(t.get(b::TablazatBetumeret));
    return a;
}

Eredmeny SzinekMentes(AppContext &context, const SzinAdatok &a)
{
    if (const std::optional<Eredmeny> jog = MentesJogHiany(context, Panel::Szinek))
        return *jog;
    // Blank or unreadable text becomes 0 and is refused; 7 and 14 themselves pass.
    const int meret = Egesz(a.betumeret).value_or(0);
    if (meret < 7 || meret > 14)
        return Eredmeny::Hiba(u"A táblázat betűméretének 7 és 14 között kell lennie!"_s,
                              u"EditTablazatBetuMeret"_s);
    Beallitasok t = context.beallitasok();
    // Each colour number is wrapped in Szinszam for the colour keys; these writes' results are not
    // checked.
    t.set(b::SzinAktualisSor, b::Szinszam{a.aktualisSor});
    t.set(b::SzinFigyelmeztetes, b::Szinszam{a.figyelmeztetes});
    t.set(b::SzinZaras, b::Szinszam{a.zaras});
    t.set(b::SzinRontott, b::Szinszam{a.rontott});
    t.set(b::TablazatBetumeret, meret);
    return {};
}

} // namespace tb::beallitasfo

/*
 * Holds the voucher editor's data logic, without its widgets. Free helpers compute the proposed
 * date, the totals with cash rounding, the day balances, the master-data candidates and the offer
 * lists, and BizonylatSzerkeszto applies them to one voucher through the application context.
 * Calls are expected in this order: the constructor reads the settings once, then betoltes() fills
 * m_b and the three offer lists. The window then writes its fields into bizonylat() and calls
 * sorszamAdas() and egyenleg() for display, ellenorzesek() before mentes(), and mentesHiba() on a
 * refused save. m_betoltott keeps the voucher as it was loaded, so the number, balance,
 * closed-period and concurrent-change logic compare against its date, total and buildNo.
 */
#include "bizonylatszerkeszto.h"

#include "appcontext.h"
#include "beallitasok.h"
#include "beallitastar.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "hungarian.h"
#include "jogosultsag.h"
#include "segedfuggvenyek.h"

#include <QSqlQuery>
#include <QVariant>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

const QString Negativ = u"Az összeg nem lehet negatív szám!"_s;
const QString OsszegHianyzik = u"Kérem, töltse ki az összeg mezőt!"_s;
const QString MentesiHiba = u"Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!"_s;
// Format of the dates quoted in the check messages: year, month and day separated by dots, with a
// trailing dot.
const QString RovidDatum = u"yyyy.MM.dd."_s;

// A field of spaces or line breaks only counts as unfilled, so every "fill in" check rejects it.
bool ures(const QString &s)
{
    return s.trimmed().isEmpty();
}

// Relies on each group's three enumerators being consecutive in SzerkesztoMezo, so Jogcim1 plus 2
// gives Jogcim3; `sor` is expected to be 0, 1 or 2, and other values land on a neighbouring
// enumerator.
SzerkesztoMezo sorMezo(SzerkesztoMezo elso, int sor)
{
    return static_cast<SzerkesztoMezo>(static_cast<int>(elso) + sor);
}

// These three names are the only ones accepted; TorzsListaBetoltes concatenates the table name
// into its SQL only after this check passes.
bool torzsTabla(const QString &tabla)
{
    return tabla == u"UGYFEL"_s || tabla == u"JOGCIM"_s || tabla == u"SZOVEGTORZS"_s;
}

} // namespace

SzerkesztoMezo JogcimMezo(int sor)
{
    return sorMezo(SzerkesztoMezo::Jogcim1, sor);
}

SzerkesztoMezo BizonylatszamMezo(int sor)
{
    return sorMezo(SzerkesztoMezo::Bizonylatszam1, sor);
}

SzerkesztoMezo SzovegMezo(int sor)
{
    return sorMezo(SzerkesztoMezo::Szoveg1, sor);
}

SzerkesztoMezo OsszegMezo(int sor)
{
    return sorMezo(SzerkesztoMezo::Osszeg1, sor);
}

// The row digit is the offset from the group's first enumerator plus one, e.g. Osszeg2 gives
// "osszeg" + (Osszeg2 − Osszeg1 + 1) = "osszeg2".
QString MezoNev(SzerkesztoMezo mezo)
{
    using M = SzerkesztoMezo;
    const auto sor = [&](M elso, const QString &nev) -> QString {
        return nev + QString::number(static_cast<int>(mezo) - static_cast<int>(elso) + 1);
    };
    switch (mezo) {
    case M::Nincs:
        return {};
    case M::Datum:
        return u"DBDatum"_s;
    case M::Ugyfelnev:
        return u"EditUgyfelnev"_s;
    case M::Jogcim1:
    case M::Jogcim2:
    case M::Jogcim3:
        return sor(M::Jogcim1, u"EditJogcim"_s);
    case M::Bizonylatszam1:
    case M::Bizonylatszam2:
    case M::Bizonylatszam3:
        return sor(M::Bizonylatszam1, u"DBBizonylatszam"_s);
    case M::Szoveg1:
    case M::Szoveg2:
    case M::Szoveg3:
        return sor(M::Szoveg1, u"EditSzoveg"_s);
    case M::Osszeg1:
    case M::Osszeg2:
    case M::Osszeg3:
        return sor(M::Osszeg1, u"osszeg"_s);
    case M::Melleklet:
        return u"DBMelleklet"_s;
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

QString KeresoMezoTisztitas(const QString &szoveg)
{
    return SortoresCsere(szoveg).trimmed();
}

QDate DatumFelajanlasbol(bool datumSzerkesztheto, const QString &felajanlasMod, const QDate &utolsoDatum,
                         const QDate &utoljaraRogzitett, const QDate &ma)
{
    if (!datumSzerkesztheto)
        return ma;
    QDate datum = ma;
    if (felajanlasMod == u"Utolsó dátum"_s) {
        datum = utolsoDatum;
    } else if (felajanlasMod == u"Utolsó rögzítés"_s) {
        datum = utoljaraRogzitett;
    }
    // Any source may be unusable. A null date (nothing stored yet), a date after today or one
    // before LegkorabbiDatum all fall back to today, so the proposal is always a date the later
    // checks accept.
    if (!datum.isValid() || datum > ma || datum < LegkorabbiDatum)
        return ma;
    return datum;
}

// The lines go into a temporary Bizonylat so the same osszesen() rounding as the saved voucher
// applies; the rounding is the rounded total against tetelOsszeg(), the plain sum of the lines.
Osszesites OsszegSzamolas(const std::array<Money, 3> &osszegek)
{
    Bizonylat b;
    for (std::size_t n = 0; n < osszegek.size(); ++n)
        b.tetelek[n].osszeg = osszegek[n];
    const Money osszesen = b.osszesen();
    return {osszesen, KerekitesiKulonbseg(osszesen, b.tetelOsszeg())};
}

QString EgySorosKerekitesSzoveg(Money kerekites)
{
    // A zero rounding gives an empty text, so the window's label disappears rather than showing "0
    // Ft".
    if (kerekites.isZero())
        return {};
    return u"(Kerekítés: "_s + OsszegSzoveg(kerekites) + u')';
}

// Example: an income whose stored day-end balance is 1000 and whose loaded total is 200, edited on
// the same or a later date. elotte = 1000 − 200 = 800, and a new total of 300 gives utana 1100. An
// expense adds its loaded amount back and subtracts the new total. When moved to an earlier day,
// the voucher is not in that day's stored balance, so nothing is taken out.
NapiEgyenleg EgyenlegSzamolas(QChar tipus, Money egyenlegDatumig, Money osszesen, bool modositas,
                              const QDate &datum, const QDate &betoltottDatum, Money betoltottOsszeg)
{
    Money elotte = egyenlegDatumig;
    if (modositas && datum >= betoltottDatum)
        elotte += tipus == Bevetel ? -betoltottOsszeg : betoltottOsszeg;
    return {elotte, tipus == Bevetel ? elotte + osszesen : elotte - osszesen};
}

QString EgyenlegSzoveg(QChar tipus, const NapiEgyenleg &egyenleg)
{
    return u"napi záróegyenleg: "_s + OsszegSzoveg(egyenleg.elotte) + u", "_s +
           (tipus == Bevetel ? u"befizetés"_s : u"kiadás"_s) + u" után: "_s + OsszegSzoveg(egyenleg.utana) +
           u'.';
}

QList<TorzsadatJelolt> AutomataTorzsadatok(const QString &beallitas, const Bizonylat &b)
{
    QList<TorzsadatJelolt> jeloltek;
    const auto jelolt = [&](const QString &tabla, const QString &nev) {
        if (!ures(nev))
            jeloltek.append({tabla, nev});
    };
    if (beallitas.contains(u"NEV"_s))
        jelolt(u"UGYFEL"_s, b.ugyfelnev);
    if (beallitas.contains(u"JOGCIM"_s))
        for (const BizonylatTetel &t : b.tetelek)
            jelolt(u"JOGCIM"_s, t.jogcim);
    if (beallitas.contains(u"SZOVEG"_s))
        for (const BizonylatTetel &t : b.tetelek)
            jelolt(u"SZOVEGTORZS"_s, t.szoveg);
    return jeloltek;
}

QString NapiLimitFigyelmeztetes(qint64 limit, Money zaroEgyenleg, const QDate &datum, const QDate &ma)
{
    // The limit is in whole forints and only a balance strictly above it warns, e.g. limit 500000
    // with a closing balance of exactly 500000 Ft gives no warning, while 500001 Ft does.
    if (limit <= 0 || zaroEgyenleg <= Money::fromForint(limit))
        return {};
    QString szoveg =
        u"FIGYELEM! A pénztár napi záró egyenlege meghaladta a beállításokban megadott határértéket!"_s;
    if (datum == ma)
        szoveg += u"\nLegkésőbb a nap végén vételezze ki a pénztárból a felesleges készpénz mennyiséget és "
                  u"fizesse be azt a cég bankszámlájára!"_s;
    return szoveg;
}

// An unknown table name returns an empty list without running a query. Rows whose TIPUS equals the
// other type's letter are dropped, and any other TIPUS value is kept. Rows whose ALAPERTELMEZETT
// is "T" are default candidates.
TorzsLista TorzsListaBetoltes(QSqlDatabase db, const QString &tabla, QChar tipus)
{
    TorzsLista lista;
    if (!torzsTabla(tabla))
        return lista;
    // Items offered for the other voucher type only are left out.
    const QString masik = tipus == Bevetel ? u"K"_s : u"B"_s;
    QSqlQuery q = execBound(
        db, u"SELECT MEGNEVEZES, ALAPERTELMEZETT FROM "_s + tabla + u" WHERE TIPUS <> ?"_s, {masik});
    QStringList alapertelmezettek;
    while (q.next()) {
        lista.nevek << q.value(0).toString();
        if (q.value(1).toString() == u"T"_s)
            alapertelmezettek << lista.nevek.last();
    }
    // In Hungarian order; the first default of that order is the default.
    hungarian::sort(lista.nevek);
    for (const QString &nev : std::as_const(lista.nevek))
        if (lista.alapertelmezett.isEmpty() && alapertelmezettek.contains(nev))
            lista.alapertelmezett = nev;
    return lista;
}

// Settings are read once here, so a setting changed while the editor is open does not affect it.
// konyv() works here because m_context is declared, and so initialised, before the body runs.
BizonylatSzerkeszto::BizonylatSzerkeszto(AppContext &context, QChar tipus, qint64 id, qint64 masolasForras)
    : m_context(context), m_tipus(tipus), m_id(id), m_masolasForras(masolasForras)
{
    namespace b = beallitas;
    const Beallitasok reg = context.beallitasok();
    SzerkesztoBeallitasok &s = m_beallitasok;
    // Continuous recording is switched off for a change and for a copy, whatever the setting says.
    s.folyamatos = reg.get(b::FolyamatosRogzites) && id == 0 && masolasForras == 0;
    s.folyamatosUzenet = reg.get(b::FolyamatosRogzitesUzenet);
    s.keresesMod = reg.get(b::TorzsKeresesModja);
    s.haromSoros = reg.get(b::HaromSorosRogzites);
    s.datumFelajanlas = reg.read(b::DatumFelajanlas);
    s.elteroTargyev = reg.get(b::FigyelmeztetesElteroTargyev);
    s.szigoru = reg.get(b::SzigoruUzemmod);
    s.automataTorzs = reg.read(b::AutomataTorzsfelvitel);
    s.konyv = konyv().beallitasok();
}

// A new Penztarkonyv is built on the main connection on every call, so a method needing several of
// its values keeps one instance, as limitFigyelmeztetes does.
Penztarkonyv BizonylatSzerkeszto::konyv() const
{
    TDataModule1 &dm = m_context.adatModul();
    return Penztarkonyv(dm.engine(), dm.MainConnection());
}

QDate BizonylatSzerkeszto::ma() const
{
    // Today comes from the context's clock, so every date check and proposal in the editor uses
    // the same source.
    return m_context.ora().today();
}

QString BizonylatSzerkeszto::nyitoEgyenlegTajekoztatas() const
{
    if (modositas())
        return {};
    QSqlDatabase db = m_context.adatModul().MainConnection();
    // The information is offered only when PENZMOZGASOK has no row at all and the opening balance
    // setting is still zero; any recorded movement or a set balance suppresses it.
    if (RekordSzam(db, u"ID"_s, u"PENZMOZGASOK"_s) > 0 ||
        !m_context.beallitasok().get(beallitas::NyitoEgyenleg).isZero())
        return {};
    return u"A házipénztár nyitó egyenlegét a Beállítások\\Általános beállítások ablakban adhatja meg!\n\n"_s
           u"Szeretné most megadni a nyitó egyenleget? (Nem: tovább a bizonylat rögzítéséhez.)"_s;
}

// Only the source the mode names is read, and neither is read when the date cannot be edited;
// DatumFelajanlasbol then returns today.
QDate BizonylatSzerkeszto::datumFelajanlas() const
{
    const QString &mod = m_beallitasok.datumFelajanlas;
    QDate utolso;
    QDate rogzitett;
    if (datumSzerkesztheto() && mod == u"Utolsó dátum"_s)
        utolso = konyv().UtolsoDatum();
    if (datumSzerkesztheto() && mod == u"Utolsó rögzítés"_s)
        rogzitett =
            m_context.beallitasok().get(beallitas::UtoljaraRogzitettDatum(m_context.allapot.AktualisCegID()));
    return DatumFelajanlasbol(datumSzerkesztheto(), mod, utolso, rogzitett, ma());
}

bool BizonylatSzerkeszto::betoltes()
{
    QSqlDatabase db = m_context.adatModul().MainConnection();
    // Both vouchers are reset so a repeated call does not carry fields over from an earlier load.
    m_b = Bizonylat{};
    m_betoltott = Bizonylat{};
    if (modositas()) {
        const std::optional<Bizonylat> tarolt = BizonylatBetoltes(db, m_id);
        if (!tarolt)
            return false;
        // The stored type overrides the constructor's, so the offer lists below are filtered for
        // the voucher's real type.
        m_tipus = tarolt->tipus; // a voucher keeps its type
        m_b = *tarolt;
        m_betoltott = *tarolt;
    }
    m_ugyfelek = TorzsListaBetoltes(db, u"UGYFEL"_s, m_tipus);
    m_jogcimek = TorzsListaBetoltes(db, u"JOGCIM"_s, m_tipus);
    m_szovegek = TorzsListaBetoltes(db, u"SZOVEGTORZS"_s, m_tipus);
    // A change keeps its stored fields as loaded; defaults and proposals apply only to new
    // vouchers.
    if (modositas())
        return true;

    m_b.tipus = m_tipus;
    if (m_masolasForras != 0) {
        if (const std::optional<Bizonylat> forras = BizonylatBetoltes(db, m_masolasForras)) {
            // A copy takes the source's date, partner, lines and attachments, but not its number
            // or ID. In strict mode it gets today's date instead.
            m_b.datum = datumSzerkesztheto() ? forras->datum : ma();
            m_b.ugyfelnev = forras->ugyfelnev;
            m_b.tetelek = forras->tetelek;
            m_b.melleklet = forras->melleklet;
            return true;
        }
        // When the copy source is gone, the editor falls back to a plain new voucher, and
        // masolasForras() then reports 0.
        m_masolasForras = 0;
    }
    m_b.datum = datumFelajanlas();
    m_b.ugyfelnev = m_ugyfelek.alapertelmezett;
    m_b.tetelek[0].jogcim = m_jogcimek.alapertelmezett;
    m_b.tetelek[0].szoveg = m_szovegek.alapertelmezett;
    return true;
}

QString BizonylatSzerkeszto::cim() const
{
    if (m_tipus == Bevetel)
        return modositas() ? u"Bevétel módosítása"_s : u"Új bevétel rögzítése"_s;
    return modositas() ? u"Kiadás módosítása"_s : u"Új kiadás rögzítése"_s;
}

bool BizonylatSzerkeszto::haromSorSzukseges() const
{
    return !m_b.tetelek[1].osszeg.isZero() || !m_b.tetelek[2].osszeg.isZero();
}

void BizonylatSzerkeszto::sorszamAdas()
{
    // Without a valid date there is no number; sorszamFelirat shows the bare label in that case.
    if (!m_b.datum.isValid())
        return;
    if (modositas() && m_b.datum == m_betoltott.datum) {
        m_b.sorszam = m_betoltott.sorszam;
        return;
    }
    // The next number for the date, counted per type or jointly depending on the book's kulon
    // setting.
    int sorszam = konyv().KovetkezoSorszam(m_tipus, m_beallitasok.konyv.kulon, m_b.datum);
    // A voucher moved later within its year is still counted at its old place.
    if (modositas() && m_b.datum.year() == m_betoltott.datum.year() && m_b.datum > m_betoltott.datum)
        --sorszam;
    // Example: a voucher moved to a later day of the same year gets 14 where KovetkezoSorszam
    // answered 15, because that 15 still counted the voucher itself at its old place.
    m_b.sorszam = sorszam;
}

QString BizonylatSzerkeszto::sorszamFelirat() const
{
    if (!m_b.datum.isValid())
        return u"Sorszám: "_s;
    return u"Sorszám: "_s +
           BizonylatSorszamSzoveg(m_beallitasok.konyv.formatum, m_tipus, m_b.sorszam, m_b.datum);
}

// Passing modositas and both dates lets EgyenlegSzamolas decide whether the loaded total is
// already inside the stored day-end balance.
NapiEgyenleg BizonylatSzerkeszto::egyenleg() const
{
    // A voided voucher is not in the stored balance.
    const Money betoltott = m_betoltott.rontott ? Money() : betoltottOsszeg();
    return EgyenlegSzamolas(m_tipus, konyv().EgyenlegDatumig(m_b.datum), m_b.osszesen(), modositas(),
                            m_b.datum, m_betoltott.datum, betoltott);
}

std::optional<EllenorzesHiba> BizonylatSzerkeszto::tetelEllenorzes() const
{
    using M = SzerkesztoMezo;
    const auto &t = m_b.tetelek;
    if (ures(m_b.ugyfelnev))
        return EllenorzesHiba{u"Kérem, töltse ki a név mezőt!"_s, M::Ugyfelnev};
    if (ures(t[0].jogcim))
        return EllenorzesHiba{u"Kérem, töltse ki a jogcím mezőt!"_s, M::Jogcim1};
    if (ures(t[0].bizonylatszam))
        return EllenorzesHiba{u"Kérem, töltse ki a bizonylatszám mezőt!"_s, M::Bizonylatszam1};
    if (t[0].osszeg <= Money())
        return EllenorzesHiba{t[0].osszeg.isNegative() ? Negativ : OsszegHianyzik, M::Osszeg1};
    for (int sor = 1; sor < 3; ++sor) {
        const BizonylatTetel &tetel = t[sor];
        const QString n = QString::number(sor + 1);
        if (tetel.osszeg.isNegative())
            return EllenorzesHiba{Negativ, OsszegMezo(sor)};
        if (tetel.osszeg > Money()) {
            if (ures(tetel.jogcim))
                return EllenorzesHiba{u"Kérem, töltse ki a jogcím mezőt vagy hagyja a "_s + n +
                                          u". sort üresen!"_s,
                                      JogcimMezo(sor)};
            if (ures(tetel.bizonylatszam))
                return EllenorzesHiba{u"Kérem, töltse ki a bizonylatszám mezőt vagy hagyja a "_s + n +
                                          u". sort üresen!"_s,
                                      BizonylatszamMezo(sor)};
        } else if (!ures(tetel.jogcim) || !ures(tetel.bizonylatszam) || !ures(tetel.szoveg)) {
            return EllenorzesHiba{OsszegHianyzik, OsszegMezo(sor)};
        }
    }
    if (t[1].osszeg.isZero() && !t[2].osszeg.isZero())
        return EllenorzesHiba{u"Kérem, töltse ki a 2. sort, vagy hagyja a 3.sort üresen!"_s, M::Osszeg2};
    // The total is taken after rounding, so positive line amounts can still fail here when the
    // rounding brings them to zero.
    if (m_b.osszesen().isZero())
        return EllenorzesHiba{u"A bizonylat (kerekítés utáni) összesen értéke nem lehet 0!"_s, M::Osszeg1};
    if (m_b.melleklet < 0)
        return EllenorzesHiba{u"A mellékletek száma csak pozitív egész szám lehet!"_s, M::Melleklet};
    return std::nullopt;
}

// Strict mode forbids any change, a negative day-end balance after the voucher, a date other than
// today, and a date before the latest voucher's date; outside strict mode nothing is checked.
std::optional<EllenorzesHiba> BizonylatSzerkeszto::szigoruEllenorzes() const
{
    if (!m_beallitasok.szigoru)
        return std::nullopt;
    if (modositas())
        return EllenorzesHiba{u"Szigorú üzemmódban a módosítás nem lehetséges!"_s, SzerkesztoMezo::Nincs};
    if (egyenleg().utana.isNegative())
        return EllenorzesHiba{u"A házipénztár egyenlege nem mehet mínuszba!"_s, SzerkesztoMezo::Nincs};
    const QDate utolso = konyv().UtolsoDatum();
    // With no voucher yet UtolsoDatum is invalid, and only the "must be today" rule applies.
    if (m_b.datum != ma() || (utolso.isValid() && m_b.datum < utolso))
        return EllenorzesHiba{u"Szigorú üzemmódban a dátum nem térhet el az aktuális dátumtól ("_s +
                                  ma().toString(RovidDatum) +
                                  u"),\nilletve nem lehet korábbi az időben utolsó tétel dátumánál ("_s +
                                  utolso.toString(RovidDatum) + u")!"_s,
                              SzerkesztoMezo::Nincs};
    return std::nullopt;
}

std::optional<EllenorzesHiba> BizonylatSzerkeszto::ellenorzesek(MessageService &uzenetek)
{
    using M = SzerkesztoMezo;
    // The total is recalculated first so the balance checks in szigoruEllenorzes see the edited
    // amounts.
    m_b.osszesenBeallitas();
    if (!m_b.datum.isValid())
        return EllenorzesHiba{u"Kérem, töltse ki a dátum mezőt!"_s, M::Datum};
    if (m_b.datum > ma())
        return EllenorzesHiba{u"A bizonylat dátuma nem lehet későbbi a mai napnál ("_s +
                                  ma().toString(RovidDatum) + u")!"_s,
                              M::Datum};
    if (std::optional<EllenorzesHiba> hiba = tetelEllenorzes())
        return hiba;
    // The different-year question is asked only for new vouchers and defaults to No. Any answer
    // but Yes returns an empty message with the date focused, so the window shows nothing more.
    if (!modositas() && m_b.datum.year() != ma().year() && m_beallitasok.elteroTargyev &&
        uzenetek.question(
            u"Figyelem, a megadott dátum az aktuális tárgyévtől eltérő!\nBiztosan ezzel a dátummal "
            u"szeretné rögzíteni a bizonylatot?"_s,
            u"Kérdés"_s, MessageService::Answer::No) != MessageService::Answer::Yes)
        return EllenorzesHiba{{}, M::Datum};
    if (std::optional<EllenorzesHiba> hiba = szigoruEllenorzes())
        return hiba;

    const QDate lezart = konyv().lezartIdoszak();
    // A change whose loaded date lies in the closed period is refused even if its new date would
    // be outside it. The second check then refuses any new date inside the period.
    if (lezart.isValid() && modositas() && m_betoltott.datum <= lezart)
        return EllenorzesHiba{u"Ez a tétel lezárt időszakot érint, így semmilyen adata nem módosítható!"_s,
                              M::Datum};
    if (lezart.isValid() && m_b.datum <= lezart)
        return EllenorzesHiba{
            u"A megadott dátum lezárt időszakot érint!\nKérem, adjon meg egy másik dátumot!"_s, M::Datum};

    if (modositas()) {
        QSqlDatabase db = m_context.adatModul().MainConnection();
        // Compares the stored row's change counter with the loaded buildNo, so a row deleted or
        // edited by someone else since loading stops the save before anything is written.
        const ValtozasEredmeny v =
            ValtozasEllenorzes(db, u"PENZMOZGASOK"_s, static_cast<int>(m_id), m_betoltott.buildNo);
        if (v.valtozas != Valtozas::Nincs)
            return mentesHiba(
                {v.valtozas == Valtozas::Torolve ? MentesAllapot::Torolve : MentesAllapot::Modositva, {}});
    }
    return std::nullopt;
}

MentesEredmeny BizonylatSzerkeszto::mentes()
{
    const RunState &st = m_context.allapot;
    const QStringView jog = modositas() ? funkcio::HazipenztarModositas : funkcio::HazipenztarUj;
    // The right's code is the function code followed by the type letter, so income and expense
    // rights are separate. Failing it returns before any field of m_b is touched.
    if (!JogosultsagEllenorzesCegre(m_context, QString(jog.toString() + m_tipus), st.AktualisCegID(),
                                    st.AktualisFelhasznaloID(), true))
        return {MentesAllapot::NincsJog, {}};
    // The administrator's vouchers carry no user name.
    m_b.felhasznalonev = RendszergazdaBelepve(m_context) ? QString() : st.AktualisLoginNev();
    m_b.id = m_id;
    m_b.tipus = m_tipus;
    // The loaded change counter lets BizonylatMentes detect a concurrent change; a new voucher
    // passes 0.
    m_b.buildNo = modositas() ? m_betoltott.buildNo : 0;
    // Recomputed again because the window may have edited amounts after ellenorzesek ran.
    m_b.osszesenBeallitas();
    TDataModule1 &dm = m_context.adatModul();
    const MentesEredmeny eredmeny =
        BizonylatMentes(dm.engine(), dm.MainConnection(), m_b, [this](const QString &tulajdonos) {
            return SajatBizonylatJogosultsag(m_context, funkcio::UserOwnEdit, tulajdonos, true);
        });
    if (!eredmeny.ok())
        return eredmeny;
    // Set only after a successful save, so mentettId() stays 0 after a failure.
    m_mentettId = m_b.id;
    // Only new vouchers update the remembered date that the "Utolsó rögzítés" proposal reads.
    if (!modositas())
        m_context.beallitasok().set(beallitas::UtoljaraRogzitettDatum(st.AktualisCegID()), m_b.datum);
    return eredmeny;
}

EllenorzesHiba BizonylatSzerkeszto::mentesHiba(const MentesEredmeny &eredmeny) const
{
    // Maps each refusal to the editor's wording and focus. Rendben, Hiba and any other value end
    // in the generic save error.
    switch (eredmeny.allapot) {
    case MentesAllapot::Torolve:
        return {u"A tétel adatait egy másik felhasználó kitörölte, így a mentés nem lehetséges!"_s,
                SzerkesztoMezo::Nincs};
    case MentesAllapot::Modositva:
        return {u"A tétel adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"_s,
                SzerkesztoMezo::Nincs};
    case MentesAllapot::Lezart: {
        // The period was closed after the checks ran: word it as the check would.
        const QDate lezart = konyv().lezartIdoszak();
        if (modositas() && lezart.isValid() && m_betoltott.datum <= lezart)
            return {u"Ez a tétel lezárt időszakot érint, így semmilyen adata nem módosítható!"_s,
                    SzerkesztoMezo::Datum};
        return {u"A megadott dátum lezárt időszakot érint!\nKérem, adjon meg egy másik dátumot!"_s,
                SzerkesztoMezo::Datum};
    }
    case MentesAllapot::TulSokSorszam:
        return {TulSokSorszamUzenet(), SzerkesztoMezo::Datum};
    case MentesAllapot::DatumTartomanyKivul:
        return {DatumTartomanyUzenet(), SzerkesztoMezo::Datum};
    case MentesAllapot::Megtagadva:
        return {SajatBizonylatMegtagadas(funkcio::UserOwnEdit), SzerkesztoMezo::Nincs};
    case MentesAllapot::NincsJog:
        return {JogosultsagMegtagadas(), SzerkesztoMezo::Nincs};
    case MentesAllapot::Rendben:
    case MentesAllapot::Hiba:
        break;
    }
    return {MentesiHiba, SzerkesztoMezo::Nincs};
}

QList<TorzsadatJelolt> BizonylatSzerkeszto::torzsadatJeloltek() const
{
    return AutomataTorzsadatok(m_beallitasok.automataTorzs, m_b);
}

QString BizonylatSzerkeszto::limitFigyelmeztetes() const
{
    // One book instance serves both the limit and the balance. A missing limit returns before the
    // balance is queried. The balance is the stored day end, which after a save already includes
    // the voucher.
    const Penztarkonyv k = konyv();
    const qint64 limit = k.maxNapiZaro();
    if (limit <= 0)
        return {};
    return NapiLimitFigyelmeztetes(limit, k.EgyenlegDatumig(m_b.datum), m_b.datum, ma());
}

} // namespace tb

/*
 * Computes the chart window's figures from the PENZMOZGASOK table and turns them into series,
 * titles, pie slices, labels and colours. GrafikonAdatok is the entry point: it builds the title,
 * then either accumulates balances from a starting balance plus daily turnover, or fetches per-day
 * sums or counts through NapiOsszegek and folds them into x values with XErtek. Pontok then pads
 * each year's values to a full point list. The remaining functions are the list texts, value and
 * share formatting, the pie split, the colour mapping and storage, and the quick filter's name
 * lists, each of which works on its own.
 */
#include "grafikon.h"

#include "dbhelpers.h"
#include "engine.h"
#include "penztarkonyv.h"
#include "segedfuggvenyek.h"
#include "sqlerror.h"
#include "szovegek.h"

#include <QLocale>
#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// A voided voucher never counts.
const QString ErvenyesFeltetel = u"(sz.RONTOTT IS NULL OR sz.RONTOTT <> 'T')"_s;

// The lowercase noun of an amount kind, used in titles and the axis caption; the count kinds get
// an empty string, but every caller picks another text for them.
QString Fonev(GrafikonFajta fajta)
{
    switch (fajta) {
    case GrafikonFajta::Bevetelek:
        return u"bevétel"_s;
    case GrafikonFajta::Kiadasok:
        return u"kiadás"_s;
    case GrafikonFajta::Forgalom:
        return u"forgalom"_s;
    case GrafikonFajta::Egyenlegek:
        return u"egyenleg"_s;
    default:
        return {};
    }
}

// The voucher type the kind is restricted to; null for both.
QChar Tipus(GrafikonFajta fajta)
{
    switch (fajta) {
    case GrafikonFajta::Bevetelek:
    case GrafikonFajta::BevetelDarab:
        return Bevetel;
    case GrafikonFajta::Kiadasok:
    case GrafikonFajta::KiadasDarab:
        return Kiadas;
    default:
        return {};
    }
}

// Folds a voucher date into the breakdown's x value, for example 2024-05-17 gives 5 by month, (5 -
// 1) / 3 + 1 = 2 by quarter, and 2024 by year.
int XErtek(GrafikonBontas bontas, const QDate &d)
{
    switch (bontas) {
    case GrafikonBontas::HetNapjai:
        return d.dayOfWeek(); // Monday 1 .. Sunday 7
    case GrafikonBontas::HonapNapjai:
        return d.day();
    case GrafikonBontas::Havi:
        return d.month();
    case GrafikonBontas::Negyedeves:
        return (d.month() - 1) / 3 + 1;
    case GrafikonBontas::Eves:
        return d.year();
    }
    return 0;
}

// The x values every year shows, zero where nothing happened; none for "Éves".
int PontSzam(GrafikonBontas bontas)
{
    switch (bontas) {
    case GrafikonBontas::HetNapjai:
        return 7;
    case GrafikonBontas::HonapNapjai:
        return 31;
    case GrafikonBontas::Havi:
        return 12;
    case GrafikonBontas::Negyedeves:
        return 4;
    case GrafikonBontas::Eves:
        return 0;
    }
    return 0;
}

// The label under a point; the day of month and the year fall to the default, so 15 becomes "15.
// ".
QString Felirat(GrafikonBontas bontas, int x)
{
    switch (bontas) {
    case GrafikonBontas::HetNapjai:
        return NapNev(x + 1); // NapNev counts from Sunday 1: Monday is 2, Sunday 8
    case GrafikonBontas::Havi:
        return HonapNev(x, true);
    case GrafikonBontas::Negyedeves:
        return QString::number(x) + u". negyedév"_s;
    default:
        return QString::number(x) + u". "_s;
    }
}

// Builds the chart title, for example income by month with label "2024" gives "Havi bevétel
// (2024)", and voucher counts give "Bevételi bizonylatok darabszáma havi bontásban (2024)". The
// yearly breakdown never gets the year part.
QString Cim(GrafikonFajta fajta, GrafikonBontas bontas, const QString &evCimke)
{
    const bool darab = DarabszamFajta(fajta);
    const QString fonev = NagyKezdobetu(Fonev(fajta));
    const QString fajtaSzoveg = GrafikonFajtaSzoveg(fajta);
    const QString evResz = u" ("_s + evCimke + u')';
    switch (bontas) {
    case GrafikonBontas::HetNapjai:
        return (darab ? fajtaSzoveg : fonev) + u" a hét napjai szerint"_s + evResz;
    case GrafikonBontas::HonapNapjai:
        return (darab ? fajtaSzoveg : fonev) + u" a hónap napjai szerint"_s + evResz;
    case GrafikonBontas::Havi:
        return darab ? fajtaSzoveg + u" havi bontásban"_s + evResz : u"Havi "_s + Fonev(fajta) + evResz;
    case GrafikonBontas::Negyedeves:
        return darab ? fajtaSzoveg + u" negyedéves bontásban"_s + evResz
                     : u"Negyedéves "_s + Fonev(fajta) + evResz;
    case GrafikonBontas::Eves:
        return darab ? fajtaSzoveg + u" éves bontásban"_s : u"Éves "_s + Fonev(fajta);
    }
    return {};
}

// The filter's conditions on one voucher row (`tetel` 1-3: on that item's columns only, else on
// any of the three).
SzuroFeltetel Szuroresz(const Engine &engine, const GrafikonSzures &s, int tetel)
{
    // The date range and the customer name are conditions on the voucher row itself; only the
    // document number, title and text go through the per-item lambda.
    SzuroFeltetel f;
    DatumTolIgFeltetel(f, u"sz.DATUM"_s, u"a dátum"_s, s.datumig, s.datumtol);
    SzovegFeltetel(f, engine, s.ugyfelnev, u"a név"_s, u"sz.UGYFELNEV"_s, s.ugyfelnevMod);
    const auto harom = [&](const QString &ertek, const QString &leiras, const QString &tove, int mod) {
        if (tetel > 0)
            SzovegFeltetel(f, engine, ertek, leiras, tove + QString::number(tetel), mod);
        else
            HaromMezosSzovegFeltetel(f, engine, ertek, leiras, tove, mod);
    };
    harom(s.bizonylatszam, u"a bizonylatszám"_s, u"sz.BIZONYLATSZAM"_s, s.bizonylatszamMod);
    harom(s.jogcim, u"a jogcím"_s, u"sz.JOGCIM"_s, s.jogcimMod);
    harom(s.szoveg, u"a szöveg"_s, u"sz.SZOVEG"_s, s.szovegMod);
    return f;
}

// Sums (or counts) per voucher date between the two dates (null: open), with the filter.
// Returns the description lines of the filter.
QStringList NapiOsszegek(const Engine &engine, QSqlDatabase db, const GrafikonKeres &k, const QDate &tol,
                         const QDate &ig, std::map<QDate, Money> &napok)
{
    // Count kinds add one per voucher, so they never need the per-item union below even when an
    // item field is filtered. They take the plain branch, where an item filter matches any of the
    // three items.
    const bool darab = DarabszamFajta(k.fajta);
    const QChar tipus = Tipus(k.fajta);
    // The common restrictions: valid vouchers, their type, the years asked for.
    QString alap = ErvenyesFeltetel;
    QVariantList alapErtekek;
    if (!tipus.isNull()) {
        alap += u" AND sz.TIPUS = ?"_s;
        alapErtekek << QString(tipus);
    }
    if (tol.isValid()) {
        alap += u" AND sz.DATUM >= ?"_s;
        alapErtekek << tol;
    }
    if (ig.isValid()) {
        alap += u" AND sz.DATUM <= ?"_s;
        alapErtekek << ig;
    }

    QString sql;
    QVariantList ertekek;
    QStringList leiras;
    // Splits the query into one SELECT per item column (1 to 3), joined with UNION ALL and summed
    // per date outside. Only the items that match the filter add their own amount.
    if (!darab && k.szures.tetelSzures()) {
        // Each item that matches counts with its own amount, not the voucher's total.
        QStringList reszek;
        for (int n = 1; n <= 3; ++n) {
            const SzuroFeltetel f = Szuroresz(engine, k.szures, n);
            const QString osszeg = u"sz.OSSZEG"_s + QString::number(n);
            // Income and expense are restricted to their type above; the turnover nets them.
            const QString ertek =
                k.fajta == GrafikonFajta::Forgalom
                    ? u"CASE WHEN sz.TIPUS = 'B' THEN "_s + osszeg + u" ELSE -"_s + osszeg + u" END"_s
                    : osszeg;
            // Items with a zero amount are dropped from each part, so an empty item slot never
            // contributes a row.
            reszek << u"SELECT sz.DATUM AS DATUM, "_s + ertek + u" AS ERTEK FROM PENZMOZGASOK sz WHERE "_s +
                          osszeg + u" <> 0 AND "_s + alap + f.sql;
            // Each part has its own placeholders in the same order as its SQL, so the base values
            // and the filter values are appended again for every part.
            ertekek << alapErtekek << f.values;
            // The three parts filter the same fields and differ only in the item column, so the
            // first part's description is used for all.
            if (n == 1)
                leiras = f.leiras;
        }
        // The sum is cast to BIGINT so that the value reads back as a 64-bit integer.
        sql = u"SELECT t.DATUM, CAST(SUM(t.ERTEK) AS BIGINT) FROM ("_s + reszek.join(u" UNION ALL "_s) +
              u") t GROUP BY t.DATUM"_s;
    } else {
        const SzuroFeltetel f = Szuroresz(engine, k.szures, 0);
        QString ertek;
        switch (k.fajta) {
        case GrafikonFajta::Bevetelek:
            ertek = u"CAST(SUM(sz.BEVETEL) AS BIGINT)"_s;
            break;
        case GrafikonFajta::Kiadasok:
            ertek = u"CAST(SUM(sz.KIADAS) AS BIGINT)"_s;
            break;
        case GrafikonFajta::Forgalom:
            ertek = u"CAST(SUM(sz.BEVETEL - sz.KIADAS) AS BIGINT)"_s;
            break;
        default:
            ertek = u"COUNT(sz.ID)"_s;
            break;
        }
        sql = u"SELECT sz.DATUM, "_s + ertek + u" FROM PENZMOZGASOK sz WHERE "_s + alap + f.sql +
              u" GROUP BY sz.DATUM"_s;
        ertekek << alapErtekek << f.values;
        leiras = f.leiras;
    }

    // A row with an invalid date, or a value that does not read as an integer, throws SqlError and
    // stops the whole chart. Counts become whole units with Money::fromForint, while sums are raw
    // Money amounts. Values are added with += so that several calls could fill the same map.
    QSqlQuery q = execBound(db, sql, ertekek);
    while (q.next()) {
        const QDate d = q.value(0).toDate();
        bool ok = false;
        const qint64 n = q.value(1).toLongLong(&ok);
        if (!d.isValid() || !ok)
            throw SqlError(u"Érvénytelen adat a grafikon lekérdezésében: "_s + q.value(0).toString());
        napok[d] += darab ? Money::fromForint(n) : Money::fromRaw(n);
    }
    return leiras;
}

// One year's points: every x of the breakdown (zero where nothing happened), for "Éves" the
// years that have figures.
QList<GrafikonPont> Pontok(GrafikonBontas bontas, const std::map<int, Money> &ertekek)
{
    // With no fixed point count (yearly), only the years present in the map become points, in
    // ascending order. Otherwise every x from 1 to the count appears: a monthly map with values
    // only at 3 and 7 still gives 12 points, ten of them zero.
    QList<GrafikonPont> pontok;
    const int db = PontSzam(bontas);
    if (db == 0) {
        for (const auto &[x, ertek] : ertekek)
            pontok << GrafikonPont{x, Felirat(bontas, x), ertek};
        return pontok;
    }
    for (int x = 1; x <= db; ++x) {
        const auto it = ertekek.find(x);
        pontok << GrafikonPont{x, Felirat(bontas, x), it == ertekek.end() ? Money() : it->second};
    }
    return pontok;
}

// The period ends whose balances a year shows, with their x values.
QList<std::pair<int, QDate>> Idoszakvegek(GrafikonBontas bontas, int ev, const QList<int> &evek,
                                          const QDate &ma)
{
    // Each period's last day comes from its first day's daysInMonth. A quarter n ends on the last
    // day of month 3n, so quarter 1 ends on 31 March.
    QList<std::pair<int, QDate>> vegek;
    switch (bontas) {
    case GrafikonBontas::Havi:
        for (int h = 1; h <= 12; ++h) {
            const QDate elso(ev, h, 1);
            vegek << std::pair{h, QDate(ev, h, elso.daysInMonth())};
        }
        break;
    case GrafikonBontas::Negyedeves:
        for (int n = 1; n <= 4; ++n) {
            const QDate elso(ev, n * 3, 1);
            vegek << std::pair{n, QDate(ev, n * 3, elso.daysInMonth())};
        }
        break;
    case GrafikonBontas::Eves:
        // The yearly ends ignore `ev`: they run from the first year in the list to the year of
        // `ma`. An empty list gives no ends at all.
        if (!evek.isEmpty())
            for (int e = evek.first(); e <= ma.year(); ++e)
                vegek << std::pair{e, QDate(e, 12, 31)};
        break;
    default:
        break;
    }
    return vegek;
}

} // namespace

QString GrafikonFajtaSzoveg(GrafikonFajta fajta)
{
    switch (fajta) {
    case GrafikonFajta::Bevetelek:
        return u"Bevételek"_s;
    case GrafikonFajta::Kiadasok:
        return u"Kiadások"_s;
    case GrafikonFajta::Forgalom:
        return u"Időszaki forgalom"_s;
    case GrafikonFajta::Egyenlegek:
        return u"Egyenlegek"_s;
    case GrafikonFajta::BevetelDarab:
        return u"Bevételi bizonylatok darabszáma"_s;
    case GrafikonFajta::KiadasDarab:
        return u"Kiadási bizonylatok darabszáma"_s;
    case GrafikonFajta::OsszesDarab:
        return u"Összes bizonylat darabszáma"_s;
    }
    return {};
}

QString GrafikonBontasSzoveg(GrafikonBontas bontas)
{
    switch (bontas) {
    case GrafikonBontas::HetNapjai:
        return u"Hét napjai"_s;
    case GrafikonBontas::HonapNapjai:
        return u"Hónap napjai"_s;
    case GrafikonBontas::Havi:
        return u"Havi"_s;
    case GrafikonBontas::Negyedeves:
        return u"Negyedéves"_s;
    case GrafikonBontas::Eves:
        return u"Éves"_s;
    }
    return {};
}

QList<GrafikonFajta> GrafikonFajtak()
{
    return {GrafikonFajta::Bevetelek,  GrafikonFajta::Kiadasok,     GrafikonFajta::Forgalom,
            GrafikonFajta::Egyenlegek, GrafikonFajta::BevetelDarab, GrafikonFajta::KiadasDarab,
            GrafikonFajta::OsszesDarab};
}

// Balances have no weekday or day-of-month breakdown, because a balance is taken at period ends.
QList<GrafikonBontas> GrafikonBontasok(GrafikonFajta fajta)
{
    if (fajta == GrafikonFajta::Egyenlegek)
        return {GrafikonBontas::Havi, GrafikonBontas::Negyedeves, GrafikonBontas::Eves};
    return {GrafikonBontas::HetNapjai, GrafikonBontas::HonapNapjai, GrafikonBontas::Havi,
            GrafikonBontas::Negyedeves, GrafikonBontas::Eves};
}

bool DarabszamFajta(GrafikonFajta fajta)
{
    return fajta == GrafikonFajta::BevetelDarab || fajta == GrafikonFajta::KiadasDarab ||
           fajta == GrafikonFajta::OsszesDarab;
}

bool GrafikonSzures::tetelSzures() const
{
    return !bizonylatszam.isEmpty() || !jogcim.isEmpty() || !szoveg.isEmpty();
}

QString GrafikonEredmeny::teljesCim() const
{
    // When both filter dates lie in one year and the year label is that year, the " (2024)" suffix
    // is cut off before the range is appended. For example "Havi bevétel (2024)" with
    // 2024.12.01.–2024.12.31. becomes "Havi bevétel, 2024.12.01.–2024.12.31."; a range with one
    // open end keeps the label.
    const bool datumos = datumtol.isValid() || datumig.isValid();
    QString elso = cim;
    if (datumos) {
        const QString f = u"yyyy.MM.dd."_s;
        const QString cimke = u" ("_s + evCimke + u')';
        if (datumtol.isValid() && datumig.isValid() && datumtol.year() == datumig.year() &&
            evCimke == QString::number(datumtol.year()) && elso.endsWith(cimke))
            elso.chop(cimke.size());
        elso += u", "_s;
        if (datumtol.isValid() && datumig.isValid())
            elso += datumtol.toString(f) + u'–' + datumig.toString(f);
        else if (datumtol.isValid())
            elso += datumtol.toString(f) + u"-tól"_s;
        else
            elso += datumig.toString(f) + u"-ig"_s;
    }
    // The date range is the first description line; it is in the title already.
    const QStringList tobbi = leiras.mid(datumos && !leiras.isEmpty() ? 1 : 0);
    return tobbi.isEmpty() ? elso : elso + u'\n' + tobbi.join(u'\n');
}

QList<int> GrafikonEvek(QSqlDatabase db, const QDate &ma)
{
    // Year by year along the date index: the first date of the journal, then the first one from
    // the start of the following year, a seek for each year with vouchers rather than a read of
    // every voucher.
    QList<int> evek;
    // The loop reassigns `q` to the next seek each time. It ends when MIN returns NULL, so with
    // vouchers only in 2019 and 2021 the queries return 2019, then 2021 from 2020-01-01, then NULL
    // from 2022-01-01.
    QSqlQuery q = execBound(db, u"SELECT MIN(DATUM) FROM PENZMOZGASOK"_s);
    while (q.next() && !q.value(0).isNull()) {
        const int ev = q.value(0).toDate().year();
        evek << ev;
        q = execBound(db, u"SELECT MIN(DATUM) FROM PENZMOZGASOK WHERE DATUM >= ?"_s, {QDate(ev + 1, 1, 1)});
    }
    // The result is never empty, so the window always has at least one year to offer.
    if (evek.isEmpty())
        evek << ma.year();
    return evek;
}

GrafikonEredmeny GrafikonAdatok(Engine &engine, QSqlDatabase db, const GrafikonKeres &keres,
                                const QList<int> &evek, const QDate &ma)
{
    GrafikonEredmeny e;
    const bool darab = DarabszamFajta(keres.fajta);
    e.egyseg = darab ? u"db"_s : u"Ft"_s;
    e.tengelyCim = darab ? u"Bizonylatok (db)"_s : NagyKezdobetu(Fonev(keres.fajta)) + u" (Ft)"_s;
    const bool eves = keres.bontas == GrafikonBontas::Eves;
    // The previous years are clamped to 0-3, and the yearly breakdown uses none. For example year
    // 2024 with 2 previous years gives a first year of 2022 and the label "2022-2024".
    const int elozo = eves ? 0 : qBound(0, keres.elozoEvek, 3);
    const int elsoEv = keres.ev - elozo;
    e.evCimke = eves        ? QString()
                : elozo > 0 ? QString::number(elsoEv) + u'-' + QString::number(keres.ev)
                            : QString::number(keres.ev);
    e.cim = Cim(keres.fajta, keres.bontas, e.evCimke);

    // Appends one series for a year; Pontok fills in the missing x values with zero.
    const auto sorozat = [&](int ev, const std::map<int, Money> &ertekek) {
        e.sorozatok << GrafikonSorozat{ev, QString::number(ev) + u". év"_s, Pontok(keres.bontas, ertekek)};
    };

    if (keres.fajta == GrafikonFajta::Egyenlegek) {
        // Balances take no filter: the cash book's balance before the first period, then the
        // day's turnover (voided vouchers left out) added up to each period's end.
        const bool evenkent = keres.bontas == GrafikonBontas::Eves;
        // The years ascend and each year's ends ascend, so `vegek` is in date order. The single
        // pass over the sorted daily map below relies on that order.
        QList<std::tuple<int, int, QDate>> vegek; // series year, x, period end; in date order
        for (int ev = elsoEv; ev <= keres.ev; ++ev)
            for (const auto &[x, veg] : Idoszakvegek(keres.bontas, ev, evek, ma))
                vegek << std::tuple{ev, x, veg};
        std::map<int, std::map<int, Money>> evenkentiErtekek;
        // Every year of the range gets an entry, even one without ends, so each year shows up as a
        // series.
        for (int ev = elsoEv; ev <= keres.ev; ++ev)
            evenkentiErtekek[ev];
        if (!vegek.isEmpty()) {
            // For the yearly breakdown, the start is 1 January of the first year-end's year.
            // Otherwise it is 1 January of the first year shown, and the starting balance is the
            // cash book balance before that day.
            const QDate elso =
                evenkent ? QDate(std::get<2>(vegek.first()).year(), 1, 1) : QDate(elsoEv, 1, 1);
            Money egyenleg = Penztarkonyv(engine, db).EgyenlegDatumElott(elso);
            // The turnover query uses a fresh request with an empty filter, so the balances never
            // depend on the window's filter fields.
            GrafikonKeres forgalom;
            forgalom.fajta = GrafikonFajta::Forgalom;
            std::map<QDate, Money> napok;
            NapiOsszegek(engine, db, forgalom, elso, std::get<2>(vegek.last()), napok);
            auto nap = napok.begin();
            // Walks the daily turnover once: every day up to a period's end is added before that
            // end's balance is stored, so each point carries the running balance.
            for (const auto &[ev, x, veg] : vegek) {
                for (; nap != napok.end() && nap->first <= veg; ++nap)
                    egyenleg += nap->second;
                evenkentiErtekek[ev][x] = egyenleg;
            }
        }
        for (const auto &[ev, ertekek] : evenkentiErtekek)
            sorozat(ev, ertekek);
        return e;
    }

    std::map<QDate, Money> napok;
    // The yearly breakdown reads all dates without limits; other breakdowns read 1 January of the
    // first year to 31 December of the chosen year.
    const QDate tol = eves ? QDate() : QDate(elsoEv, 1, 1);
    const QDate ig = eves ? QDate() : QDate(keres.ev, 12, 31);
    e.leiras = NapiOsszegek(engine, db, keres, tol, ig, napok);
    LeirasLezaras(e.leiras);
    e.datumtol = keres.szures.datumtol;
    e.datumig = keres.szures.datumig;

    std::map<int, std::map<int, Money>> evenkent;
    for (int ev = elsoEv; ev <= keres.ev; ++ev)
        evenkent[ev];
    for (const auto &[nap, ertek] : napok)
        evenkent[eves ? keres.ev : nap.year()][XErtek(keres.bontas, nap)] += ertek;
    for (const auto &[ev, ertekek] : evenkent)
        sorozat(ev, ertekek);
    return e;
}

QString GrafikonErtekSzoveg(Money ertek)
{
    return OsszegFormazas(ertek, 0);
}

QString GrafikonSzazalekSzoveg(double szazalek)
{
    return QLocale(QLocale::Hungarian, QLocale::Hungary).toString(szazalek, 'f', 1) + u'%';
}

Kordiagram KordiagramSzeletek(const QList<GrafikonPont> &pontok)
{
    Kordiagram k;
    // Negative points are only named in the note, and zero points are skipped. The total, and so
    // every share, covers the positive values alone.
    Money osszeg;
    QStringList negativak;
    for (const GrafikonPont &p : pontok) {
        if (p.ertek.isNegative())
            negativak << p.felirat.trimmed();
        else if (!p.ertek.isZero())
            osszeg += p.ertek;
    }
    const auto resz = [&osszeg](Money m) {
        // The division cannot be by zero: a slice exists only when some value is positive, and
        // that value makes the total positive.
        return double(m.raw()) * 100.0 / double(osszeg.raw());
    };
    QList<KorSzelet> szeletek;
    for (const GrafikonPont &p : pontok)
        if (!p.ertek.isNegative() && !p.ertek.isZero())
            szeletek << KorSzelet{p, resz(p.ertek)};
    const auto kicsi = [](const KorSzelet &sz) {
        return sz.szazalek < EgyebHatar;
    };
    // One small slice keeps its own name: a rest slice of one part would only hide it.
    if (std::ranges::count_if(szeletek, kicsi) < 2) {
        k.szeletek = szeletek;
    } else {
        Money egyeb;
        for (const KorSzelet &sz : szeletek) {
            if (kicsi(sz))
                egyeb += sz.pont.ertek;
            else
                k.szeletek << sz;
        }
        k.szeletek << KorSzelet{GrafikonPont{EgyebX, u"Egyéb"_s, egyeb}, resz(egyeb)};
    }
    if (!negativak.isEmpty()) {
        k.megjegyzes = u"Negatív érték nem ábrázolható kördiagramon, kimaradt: "_s + negativak.join(u", "_s);
        // An abbreviated month already ends the sentence.
        if (!k.megjegyzes.endsWith(u'.'))
            k.megjegyzes += u'.';
    } else if (k.szeletek.isEmpty())
        k.megjegyzes = u"Nincs ábrázolható érték."_s;
    return k;
}

QString PontFelirat(const GrafikonPont &pont, const QList<GrafikonPont> &pontok, bool szazalek)
{
    if (!szazalek)
        return GrafikonErtekSzoveg(pont.ertek);
    // The shares are taken of the sum of absolute values, so the sign survives. For example 30,
    // -10 and 60 give a total of 100, so -10 shows as "-10,0%". An all-zero series shows "0,0%".
    Money osszeg;
    for (const GrafikonPont &p : pontok)
        osszeg += p.ertek.abs();
    if (osszeg.isZero())
        return GrafikonSzazalekSzoveg(0);
    return GrafikonSzazalekSzoveg(double(pont.ertek.raw()) * 100.0 / double(osszeg.raw()));
}

QList<QColor> GrafikonPaletta()
{
    return {{249, 233, 123}, {255, 255, 179}, {217, 253, 172}, {147, 247, 176},
            {130, 200, 152}, {115, 148, 247}, {103, 173, 237}, {159, 116, 241},
            {216, 179, 247}, {243, 149, 251}, {242, 113, 200}, {241, 54, 58},
            {247, 103, 87},  {248, 117, 73},  {251, 160, 117}, {253, 201, 45}};
}

QColor PontSzin(const GrafikonPont &pont)
{
    const QList<QColor> paletta = GrafikonPaletta();
    // The palette index is |x| modulo 16: month 3 gets index 3, year 2024 gets 2024 % 16 = 8, and
    // the rest slice (x 0) gets the first colour.
    return paletta.at(int(qAbs(pont.x) % paletta.size()));
}

QColor TaroltSzin(const QString &ertek, const QColor &alap)
{
    bool ok = false;
    const qint64 n = ertek.trimmed().toLongLong(&ok);
    // Anything that is not an integer from 0 to 0xFFFFFF falls back to `alap`. The low byte is
    // red, so "255" reads as pure red; SzinTarolas packs the colour back the same way.
    if (!ok || n < 0 || n > 0xFFFFFF)
        return alap;
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

QString SzinTarolas(const QColor &szin)
{
    return QString::number(szin.red() | (szin.green() << 8) | (szin.blue() << 16));
}

QString VillamszuresSzoveg(VillamszuresTipus tipus)
{
    switch (tipus) {
    case VillamszuresTipus::Partner:
        return u"Partner neve szerint"_s;
    case VillamszuresTipus::Jogcim:
        return u"Jogcím szerint"_s;
    case VillamszuresTipus::Szoveg:
        return u"Szöveg szerint"_s;
    }
    return {};
}

QString VillamszuresKod(VillamszuresTipus tipus)
{
    switch (tipus) {
    case VillamszuresTipus::Partner:
        return u"PARTNER NEVE"_s;
    case VillamszuresTipus::Jogcim:
        return u"JOGCIM"_s;
    case VillamszuresTipus::Szoveg:
        return u"SZOVEG"_s;
    }
    return {};
}

VillamszuresTipus VillamszuresKodbol(const QString &kod)
{
    // Only Partner and Szoveg are matched, so "JOGCIM" and every unknown code both end at Jogcim.
    for (const VillamszuresTipus t : {VillamszuresTipus::Partner, VillamszuresTipus::Szoveg})
        if (kod == VillamszuresKod(t))
            return t;
    return VillamszuresTipus::Jogcim;
}

QStringList VillamszuresNevek(const Engine &engine, QSqlDatabase db, VillamszuresTipus tipus,
                              GrafikonFajta fajta)
{
    // The quick filter type picks the master-data table: UGYFEL for Partner, JOGCIM for Jogcim,
    // and SZOVEGTORZS for the rest.
    const QString tabla = tipus == VillamszuresTipus::Partner  ? u"UGYFEL"_s
                          : tipus == VillamszuresTipus::Jogcim ? u"JOGCIM"_s
                                                               : u"SZOVEGTORZS"_s;
    // Only rows with ID above 0 are listed.
    QString sql = u"SELECT MEGNEVEZES FROM "_s + tabla + u" WHERE ID > 0"_s;
    QVariantList ertekek;
    if (const QChar t = Tipus(fajta); !t.isNull()) {
        // A name meant only for the other type does not fit this kind.
        sql += u" AND TIPUS <> ?"_s;
        // The bound value is the opposite voucher type's letter, so for an income kind the rows
        // marked for expense are dropped. Kinds without a type (turnover, balances, all counts)
        // get the whole list.
        ertekek << QString(t == Bevetel ? Kiadas : Bevetel);
    }
    // The order comes from the engine's ordering expression for MEGNEVEZES.
    sql += u" ORDER BY "_s + engine.nameOrder(u"MEGNEVEZES"_s);
    QSqlQuery q = execBound(db, sql, ertekek);
    QStringList nevek;
    while (q.next())
        nevek << q.value(0).toString();
    return nevek;
}

} // namespace tb

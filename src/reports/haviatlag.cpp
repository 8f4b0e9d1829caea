/*
 * Computes, for a chosen year, each month's average daily closing balance from the cash book, and
 * lays the twelve results out as a printable list. TargyEvek offers the years, and HaviAtlagok
 * yields the averages, or nothing for a year without movements. HaviAtlagJelentes builds the list
 * for a given page, and HaviAtlagNyomtatvany defers that build until the page is known.
 */
#include "haviatlag.h"

#include "appcontext.h"
#include "dbhelpers.h"
#include "engine.h"
#include "penztarkonyv.h"
#include "schema.h"
#include "szovegek.h"

#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// The month column and the list's span, mm from the printable area.
constexpr double Bal = 54.2;
constexpr double Jobb = 139.7;
constexpr double HonapX = 54.8;
constexpr double OsszegBal = 89.4;
constexpr double OsszegJobb = 139.2;
constexpr double Alap = 11; // pt

} // namespace

QList<int> TargyEvek(const Penztarkonyv &konyv, int aktualisEv)
{
    // The kept yearly turnover has a row for every year that ever had a valid voucher (the
    // database adds it with the voucher); a year whose vouchers were all voided or deleted
    // since keeps its row, so each year is confirmed by its first valid voucher on the date
    // index. Neither grows with the journal.
    QSqlDatabase db = konyv.db();
    QList<int> jeloltek;
    {
        QSqlQuery q = execBound(db, u"SELECT EV FROM "_s + schema::EvesForgalom().name + u" ORDER BY EV"_s);
        while (q.next())
            jeloltek.append(q.value(0).toInt());
    }
    QList<int> evek;
    for (const int ev : std::as_const(jeloltek)) {
        // The half-open range from 1 January to the next 1 January covers the whole year; a single
        // row confirms it.
        QSqlQuery q = execBound(
            db, u"SELECT 1 FROM PENZMOZGASOK WHERE RONTOTT IS NULL AND DATUM >= ? AND DATUM < ? LIMIT 1"_s,
            {QDate(ev, 1, 1), QDate(ev + 1, 1, 1)});
        if (q.next())
            evek.append(ev);
    }
    // The list is never empty: with no confirmed year it offers the current one.
    if (evek.isEmpty())
        evek.append(aktualisEv);
    return evek;
}

std::optional<std::array<Money, 12>> HaviAtlagok(const Penztarkonyv &konyv, int ev)
{
    const QDate elso(ev, 1, 1);
    const QDate utolso(ev, 12, 31);
    const QList<std::pair<QDate, Money>> napok = konyv.NapiForgalom(elso, utolso);
    if (napok.isEmpty())
        return std::nullopt;

    // Balance brought forward: everything up to 31 December of the previous year.
    Money egyenleg = konyv.EgyenlegDatumig(elso.addDays(-1));
    std::array<Money, 12> osszegek{};
    qsizetype k = 0;
    // Relies on napok being in date order with at most one entry per day, since an entry is
    // consumed only on its own date. For example, opening 1000 and +310 on 11 January give 10 x
    // 1000 + 21 x 1310 = 37510, and 37510 / 31 = 1210.
    for (QDate d = elso; d <= utolso; d = d.addDays(1)) {
        if (k < napok.size() && napok.at(k).first == d)
            egyenleg += napok.at(k++).second;
        osszegek[std::size_t(d.month() - 1)] += egyenleg;
    }
    for (int h = 1; h <= 12; ++h)
        osszegek[std::size_t(h - 1)] /= QDate(ev, h, 1).daysInMonth();
    return osszegek;
}

QString HaviAtlagHonap(int ev, int honap)
{
    return QString::number(ev) + u". "_s + HonapNev(honap);
}

Jelentes HaviAtlagJelentes(int ev, const std::array<Money, 12> &atlagok, const ListaStilus &stilus,
                           const Oldalbeallitas &oldal)
{
    Jelentes j;
    j.oldal = oldal;
    // Column positions such as Bal and Jobb are counted from the left margin.
    j.nyomtathatoTerulet = true;
    j.sorJeloles = ListaSorJeloles(stilus, Bal, Jobb);
    j.cim = ListaCimSav(stilus, 168.3, Bal, Jobb, HaviAtlagNev,
                        u"( "_s + ListaDatum(QDate(ev, 1, 1)) + u" - "_s + ListaDatum(QDate(ev, 12, 31)) +
                            u" )"_s)
                .kesz(22);
    ListaSavEpito fej(stilus.csalad);
    fej.szoveg(HonapX, OsszegBal, 0, 6, u"Hónap"_s, Alap, true);
    fej.szoveg(OsszegBal, OsszegJobb, 0, 6, u"Átlag napi záró egyenleg"_s, Alap, true,
               Qt::AlignRight | Qt::AlignVCenter);
    fej.vonal(Bal, Jobb, 6.3);
    j.fejlec = fej.kesz(6.8);
    for (int h = 1; h <= 12; ++h) {
        ListaSavEpito s(stilus.csalad);
        s.szoveg(HonapX, OsszegBal, 0, 6, HaviAtlagHonap(ev, h), Alap);
        s.szoveg(OsszegBal, OsszegJobb, 0, 6, ListaOsszeg(atlagok[std::size_t(h - 1)]) + u" Ft"_s, Alap,
                 false, Qt::AlignRight | Qt::AlignVCenter);
        j.torzs.append(s.kesz(6));
    }
    j.lablec = ListaLablec(stilus, NyomtathatoSzelesseg(oldal));
    return j;
}

Nyomtatvany HaviAtlagNyomtatvany(AppContext &context, int ev, const std::array<Money, 12> &atlagok,
                                 const ListaStilus &stilus)
{
    // Year, averages and style are captured by copy, so the list can be rebuilt for whatever page
    // the print setup gives.
    return ListaNyomtatvany(context, HaviAtlagNev, false, [ev, atlagok, stilus](const Oldalbeallitas &oldal) {
        return HaviAtlagJelentes(ev, atlagok, stilus, oldal);
    });
}

} // namespace tb

/*
 * Carries out the closing and reopening of the cash book and words their messages.
 * ZarasVegrehajtasa checks the user's right and picks PenztarZaras or PenztarFeloldas. Each of
 * these opens a writing transaction, reads the settings through Penztarkonyv, and stores "Lezart
 * idoszak", writes the change-log row and commits only on its full path, so every early return
 * leaves its changes uncommitted. A closing walks the period's balances first, then renumbers,
 * then stores the day. An SqlError from any reading or logging step is caught and returned as Hiba
 * with the database's text.
 */
#include "penztarzaras.h"

#include "appcontext.h"
#include "beallitasertek.h"
#include "beallitasok.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "jogosultsag.h"
#include "money.h"
#include "penztarkonyv.h"
#include "sqlerror.h"
#include "valtozasnaplo.h"

#include <QSqlQuery>
#include <QVariant>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// A result without a day: only MinuszbaFordul carries one, and egyenlegBejaras builds that result
// itself.
ZarasEredmeny eredmeny(ZarasAllapot allapot, QString hiba = {})
{
    return {allapot, {}, std::move(hiba)};
}

// Below zero at cent precision: an amount that shows as -0.00 is not negative.
bool fillerreMinusz(Money egyenleg)
{
    // Integer division by the raw units of one hundredth truncates toward zero, so -0.004 (-0.4 of
    // a hundredth) gives 0 and passes, while -0.01 gives -1.
    return egyenleg.raw() / (Money::Scale / 100) < 0;
}

// The walk over the period from the day after `lezart` up to `nap`: the balance must stay at or
// above zero, and no day may close above `limit` (0: no limit).
ZarasEredmeny egyenlegBejaras(QSqlDatabase db, const KonyvBeallitasok &b, Money egyenleg, const QDate &nap)
{
    // Only DATUM <= nap is always bound. The lower bound is added just when a day is closed, so
    // with none the walk starts at the first voucher. The ORDER BY follows numbering order,
    // because the negative check is made after each voucher, not only at day ends.
    QString sql = u"SELECT DATUM, BEVETEL, KIADAS, RONTOTT FROM PENZMOZGASOK WHERE DATUM <= ?"_s;
    QVariantList values{nap};
    if (b.lezart.isValid()) {
        sql += u" AND DATUM > ?"_s;
        values << b.lezart;
    }
    sql += b.kulon ? u" ORDER BY DATUM, TIPUS, SORSZAM"_s : u" ORDER BY DATUM, SORSZAM"_s;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!execStatement(q, sql, values))
        throw SqlError(q.lastError());

    // The limit is tested only when the date changes and once after the last row, so it measures
    // each day's closing balance. The lambda reads egyenleg by reference. Example: with limit
    // 100000, a day ending at 120000 is refused when the next day's first row arrives, or at the
    // end.
    const Money limit = Money::fromForint(b.limit);
    const auto limitFelett = [&] {
        return b.limit > 0 && egyenleg > limit;
    };
    QDate elozo;
    while (q.next()) {
        const QDate datum = q.value(0).toDate();
        if (elozo.isValid() && datum > elozo && limitFelett())
            return eredmeny(ZarasAllapot::LimitTullepes);
        if (q.value(3).toString() != u"T"_s)
            egyenleg += Money::fromRaw(q.value(1).toLongLong()) - Money::fromRaw(q.value(2).toLongLong());
        if (fillerreMinusz(egyenleg))
            return {ZarasAllapot::MinuszbaFordul, datum, {}};
        elozo = datum;
    }
    // next() also returns false when a fetch fails, so the error is checked here; otherwise a
    // broken read would pass as a finished walk.
    if (q.lastError().isValid())
        throw SqlError(q.lastError());
    // The last day with vouchers has no following row to trigger the check. A walk with no rows
    // skips it, so the carried-in starting balance is never tested against the limit.
    if (elozo.isValid() && limitFelett())
        return eredmeny(ZarasAllapot::LimitTullepes);
    return eredmeny(ZarasAllapot::Rendben);
}

bool lezartNapTarolasa(QSqlDatabase db, const QDate &nap, QString *hiba)
{
    return BeallitasMentes(db, beallitas::LezartIdoszak.nev.toString(), beallitas::Szovegkent(nap), hiba);
}

// The change-log row of closing the period at `uj` (reopening it when null), which was closed
// at `regi`; `ujraszamozott` vouchers got new numbers. Throws SqlError.
void zarasNaplozasa(Engine &engine, QSqlDatabase db, const QDate &regi, const QDate &uj, int ujraszamozott)
{
    const QString cim = beallitas::LezartIdoszak.nev.toString();
    NaploIras(engine, db,
              {uj.isValid() ? NaploMuvelet::Lezaras : NaploMuvelet::LezarasFeloldasa,
               0,
               {},
               BeallitasNaploAllapot(cim, beallitas::Szovegkent(regi)),
               BeallitasNaploAllapot(cim, beallitas::Szovegkent(uj)),
               ujraszamozott > 0 ? u"Újrasorszámozott bizonylatok: %1"_s.arg(ujraszamozott) : QString()});
}

} // namespace

// The checks run in this order and the first failure is returned. An invalid zarasNap fails the
// last check.
std::optional<ZarasHiba> JelentesIntervallumEllenorzes(const QDate &zarasNap, const QDate &tol,
                                                       const QDate &ig)
{
    if (!tol.isValid())
        return ZarasHiba{
            u"A pénztárjelentés nyomtatásához kérem, adja meg a dátum intervallum nyitó dátumát!"_s,
            ZarasMezo::JelentesTol};
    if (!ig.isValid())
        return ZarasHiba{
            u"A pénztárjelentés nyomtatásához kérem, adja meg a dátum intervallum záró dátumát!"_s,
            ZarasMezo::JelentesIg};
    if (ig < tol)
        return ZarasHiba{
            u"A dátum intervallum kezdő dátuma nem lehet nagyobb, mint az intervallum záró dátuma!"_s,
            ZarasMezo::JelentesTol};
    if (!zarasNap.isValid() || zarasNap < ig)
        return ZarasHiba{
            u"A pénztárjelentés intervallumának záró dátuma nem lehet későbbi, mint a zárás dátuma!"_s,
            ZarasMezo::JelentesIg};
    return std::nullopt;
}

ZarasEredmeny PenztarZaras(Engine &engine, QSqlDatabase db, const QDate &nap, const QDate &ma)
{
    if (!nap.isValid() || nap > ma)
        return eredmeny(ZarasAllapot::MaiNapUtan);
    Tranzakcio tranzakcio(engine, db);
    if (!tranzakcio.isActive())
        return eredmeny(ZarasAllapot::Hiba, tranzakcio.error());
    try {
        Penztarkonyv konyv(engine, db);
        const KonyvBeallitasok b = konyv.beallitasok();
        // Vouchers on or before the current closed day are not walked, so the walk starts from the
        // balance at its end. If nap is earlier than that day, the query finds no rows, the walk
        // passes and the period shrinks to nap.
        const Money kezdo = b.lezart.isValid() ? konyv.EgyenlegDatumig(b.lezart) : b.nyito;
        const ZarasEredmeny bejaras = egyenlegBejaras(db, b, kezdo, nap);
        if (!bejaras.ok())
            return bejaras;
        // This must come before the new day is stored. Renumbering covers what lies after the
        // closed day it reads now, the old one, so vouchers up to nap get their final numbers
        // before they lock.
        if (!konyv.Ujrasorszamozas(b.kulon))
            return eredmeny(ZarasAllapot::UjrasorszamozasHiba, konyv.hiba());
        QString hiba;
        if (!lezartNapTarolasa(db, nap, &hiba))
            return eredmeny(ZarasAllapot::Hiba, hiba);
        zarasNaplozasa(engine, db, b.lezart, nap, konyv.ujraszamozott());
        if (!tranzakcio.commit())
            return eredmeny(ZarasAllapot::Hiba, tranzakcio.error());
        return eredmeny(ZarasAllapot::Rendben);
    } catch (const SqlError &e) {
        return eredmeny(ZarasAllapot::Hiba, e.text());
    }
}

ZarasEredmeny PenztarFeloldas(Engine &engine, QSqlDatabase db)
{
    Tranzakcio tranzakcio(engine, db);
    if (!tranzakcio.isActive())
        return eredmeny(ZarasAllapot::Hiba, tranzakcio.error());
    try {
        // Read before it is overwritten, for the log's old value. A reopening makes no balance
        // check and does no renumbering.
        const QDate korabbi = Penztarkonyv(engine, db).lezartIdoszak();
        QString hiba;
        if (!lezartNapTarolasa(db, QDate(), &hiba))
            return eredmeny(ZarasAllapot::Hiba, hiba);
        zarasNaplozasa(engine, db, korabbi, QDate(), 0);
        if (!tranzakcio.commit())
            return eredmeny(ZarasAllapot::Hiba, tranzakcio.error());
        return eredmeny(ZarasAllapot::Rendben);
    } catch (const SqlError &e) {
        return eredmeny(ZarasAllapot::Hiba, e.text());
    }
}

QString ZarasKerdes(const QDate &nap)
{
    return u"Biztos benne, hogy a megadott dátummal ("_s + nap.toString(u"yyyy.MM.dd."_s) +
           u") lezártnak tekinti a pénztárt?"_s;
}

QString FeloldasKerdes()
{
    return u"Ön nem adott meg dátumot!\nBiztos benne, hogy nyitottra kívánja állítani a teljes időszakot?"_s;
}

// Hiba, and any value the switch does not return for, falls through to the general message.
QString ZarasHibaUzenet(const ZarasEredmeny &eredmeny, bool feloldas)
{
    switch (eredmeny.allapot) {
    case ZarasAllapot::Rendben:
        return {};
    case ZarasAllapot::MaiNapUtan:
        return u"A pénztár legfeljebb a mai napig zárható le!"_s;
    case ZarasAllapot::MinuszbaFordul:
        return u"A zárás nem lehetséges, mert az egyenleg az alábbi napon mínuszba fordult:\n"_s +
               eredmeny.nap.toString(u"yyyy.MM.dd."_s);
    case ZarasAllapot::LimitTullepes:
        return u"A zárás nem lehetséges, mert a zárni kívánt időszakban a pénztár napi záró egyenlege "
               u"meghaladta a beállításokban megadott határértéket!"_s;
    case ZarasAllapot::UjrasorszamozasHiba:
        return u"A sorszámok újrarendezése nem sikerült, ezért kérjük ismételje meg a zárást később!"_s;
    case ZarasAllapot::NincsJog:
        return JogosultsagMegtagadas();
    case ZarasAllapot::Hiba:
        break;
    }
    return u"A zárás"_s + (feloldas ? u" feloldása"_s : QString()) +
           u" során hiba lépett fel, a művelet nem sikerült!"_s;
}

ZarasEredmeny ZarasVegrehajtasa(AppContext &context, const QDate &nap)
{
    const RunState &st = context.allapot;
    if (!JogosultsagEllenorzesCegre(context, funkcio::ZarasKezeles, st.AktualisCegID(),
                                    st.AktualisFelhasznaloID(), true))
        return {ZarasAllapot::NincsJog, {}, {}};
    TDataModule1 &dm = context.adatModul();
    return nap.isValid() ? PenztarZaras(dm.engine(), dm.MainConnection(), nap, context.ora().today())
                         : PenztarFeloldas(dm.engine(), dm.MainConnection());
}

QString ZarasSikerUzenet(bool feloldas)
{
    return u"A zárás"_s + (feloldas ? u" feloldása"_s : QString()) + u" sikeresen befejeződött!"_s;
}

} // namespace tb

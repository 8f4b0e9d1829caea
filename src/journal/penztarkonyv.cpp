/*
 * Works out serial numbers and balances for the cash book kept in PENZMOZGASOK, reading the
 * company settings through a CegBeallitasok built over the same connection. Serial numbers restart
 * at 1 each year. With separate numbering ("kulon"), incomes and expenses each count by TIPUS, and
 * otherwise they share one counter. KovetkezoSorszam() underlies overflow checks and renumbering.
 * SorszamIgazitas() shifts neighbours when a voucher is inserted or moved, and Ujrasorszamozas()
 * rewrites every number after the closed period through SorszamokIrasa(). Writing methods put the
 * error text into m_hiba and return false, while reading methods throw SqlError.
 */
#include "penztarkonyv.h"

#include "beallitasok.h"
#include "beallitastar.h"
#include "dbhelpers.h"
#include "engine.h"
#include "schema.h"
#include "segedfuggvenyek.h"
#include "sqlerror.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <array>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// The first day of the year and of the next one: "year(DATUM) = y" as a range that the date
// index serves.
QVariantList evHatarok(int year)
{
    // Used with EvFeltetel as a half-open range: 2024 gives 2024-01-01 inclusive and 2025-01-01
    // exclusive.
    return {QDate(year, 1, 1), QDate(year + 1, 1, 1)};
}

const QString EvFeltetel = u"DATUM >= ? AND DATUM < ?"_s;

qint64 egesz(const QVariant &v)
{
    // Sums come back as integers on one engine and as numeric text on the other.
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        throw SqlError(u"Érvénytelen összeg az adatbázisban: "_s + v.toString());
    return n;
}

// "Max napi záró" in whole forints; a negative amount means no limit, as 0 does.
qint64 limitErtek(Money limit)
{
    // A negative setting is mapped to 0 so callers test a single "no limit" value.
    return limit.isNegative() ? 0 : limit.wholePart();
}

} // namespace

QString SQLDatum(const QDate &date)
{
    // An invalid date gives a fixed literal. Otherwise the order is month/day/year, with the year
    // padded to four digits, so 2024-03-05 becomes '3/5/2024'.
    if (!date.isValid())
        return u"'12/30/1899'"_s;
    return u"'%1/%2/%3'"_s.arg(date.month()).arg(date.day()).arg(date.year(), 4, 10, QChar(u'0'));
}

// Layout is year, "-", the optional prefix and "-", the type letter only with separate numbering,
// then the serial padded to five digits. For example, 2024, prefix "HP", separate numbering, tipus
// 'B' and serial 42 give "2024-HP-B00042". rightJustified() does not truncate, so a longer serial
// keeps all its digits.
QString BizonylatSorszamSzoveg(const SorszamFormatum &formatum, QChar tipus, int sorszam, const QDate &datum)
{
    QString s = QString::number(datum.year()).rightJustified(4, u'0') + u'-';
    if (!formatum.elotag.isEmpty())
        s += formatum.elotag + u'-';
    if (formatum.kulon)
        s += tipus;
    s += QString::number(sorszam).rightJustified(5, u'0');
    return s;
}

Penztarkonyv::Penztarkonyv(Engine &engine, QSqlDatabase db) : m_engine(engine), m_db(std::move(db)) {}

// Each call builds a new store over m_db, so the single-value getters below read the setting on
// every call.
CegBeallitasok Penztarkonyv::beallitasTar() const
{
    return CegBeallitasok(m_db);
}

bool Penztarkonyv::kulonSorszam() const
{
    return beallitasTar().get(beallitas::KulonSorszam);
}

KonyvBeallitasok Penztarkonyv::beallitasok() const
{
    namespace b = beallitas;
    CegBeallitasok t = beallitasTar();
    // beallitasok() reads all eight values through one store, passing the keys to elore() before
    // the individual reads.
    t.elore({b::KulonSorszam, b::SzigoruUzemmod, b::AltalanosElotag, b::LezartIdoszak, b::NyitoEgyenleg,
             b::MaxNapiZaro, b::InduloSorszamBevetel, b::InduloSorszamKiadas});

    KonyvBeallitasok r;
    r.kulon = t.get(b::KulonSorszam);
    r.szigoru = t.get(b::SzigoruUzemmod);
    r.formatum = {t.read(b::AltalanosElotag), r.kulon};
    r.lezart = t.get(b::LezartIdoszak);
    r.nyito = t.get(b::NyitoEgyenleg);
    r.limit = limitErtek(t.get(b::MaxNapiZaro));
    r.induloBevetel = t.get(b::InduloSorszamBevetel);
    r.induloKiadas = t.get(b::InduloSorszamKiadas);
    return r;
}

SorszamFormatum Penztarkonyv::sorszamFormatum() const
{
    return {beallitasTar().read(beallitas::AltalanosElotag), kulonSorszam()};
}

QDate Penztarkonyv::lezartIdoszak() const
{
    return beallitasTar().get(beallitas::LezartIdoszak);
}

Money Penztarkonyv::nyitoEgyenleg() const
{
    return beallitasTar().get(beallitas::NyitoEgyenleg);
}

qint64 Penztarkonyv::maxNapiZaro() const
{
    return limitErtek(beallitasTar().get(beallitas::MaxNapiZaro));
}

QString Penztarkonyv::BizonylatSorszamSzoveg(QChar tipus, int sorszam, const QDate &datum) const
{
    return tb::BizonylatSorszamSzoveg(sorszamFormatum(), tipus, sorszam, datum);
}

int Penztarkonyv::InduloSorszam(QChar tipus, bool kulon) const
{
    // The expense start number is used only with separate numbering and a non-income type.
    // Otherwise both types start from the income setting.
    return beallitasTar().get(kulon && tipus != Bevetel ? beallitas::InduloSorszamKiadas
                                                        : beallitas::InduloSorszamBevetel);
}

QDate Penztarkonyv::ElsoDatum() const
{
    QSqlDatabase db = m_db;
    QSqlQuery q = execBound(db, u"SELECT MIN(DATUM) FROM PENZMOZGASOK"_s);
    // On an empty table MIN/MAX return NULL, which converts to an invalid QDate.
    return q.next() ? q.value(0).toDate() : QDate();
}

QDate Penztarkonyv::UtolsoDatum() const
{
    QSqlDatabase db = m_db;
    QSqlQuery q = execBound(db, u"SELECT MAX(DATUM) FROM PENZMOZGASOK"_s);
    return q.next() ? q.value(0).toDate() : QDate();
}

// Takes the latest voucher dated on or before `datum`, of the same type when numbering is
// separate; voided vouchers count too, since there is no RONTOTT condition. Its serial plus 1 is
// the result if it is in the same year, otherwise 1. For example, if the last voucher is
// 2023-12-30 with serial 57, then 2023-12-31 gives 58 and 2024-01-05 gives 1. With no earlier
// voucher, separate numbering returns 1 when the book already has a voucher of an earlier year;
// otherwise the configured start number is used.
int Penztarkonyv::KovetkezoSorszam(QChar tipus, bool kulon, const QDate &datum) const
{
    QSqlDatabase db = m_db;
    QString sql = u"SELECT SORSZAM, DATUM FROM PENZMOZGASOK WHERE DATUM <= ?"_s;
    QVariantList values{datum};
    if (kulon) {
        sql += u" AND TIPUS = ?"_s;
        values << QString(tipus);
    }
    sql += u" ORDER BY DATUM DESC, SORSZAM DESC LIMIT 1"_s;
    QSqlQuery q = execBound(db, sql, values);
    if (q.next())
        return q.value(1).toDate().year() == datum.year() ? q.value(0).toInt() + 1 : 1;
    if (kulon) {
        const QDate elso = ElsoDatum();
        if (elso.isValid() && elso.year() < datum.year())
            return 1;
        return InduloSorszam(tipus, true);
    }
    return InduloSorszam(tipus, false);
}

bool Penztarkonyv::SorszamTullepes(QChar tipus, bool kulon, const QDate &datum, int sorszam) const
{
    // The next number at 31 December is the one after the year's last voucher. The check is true
    // when either it or the requested serial would pass MaxSorszam.
    const int evVegen = KovetkezoSorszam(tipus, kulon, QDate(datum.year(), 12, 31));
    return std::max(sorszam, evVegen) > MaxSorszam;
}

bool Penztarkonyv::SorszamIgazitas(bool modosit, qint64 id, int ujSorszam, QChar tipus,
                                   const QDate &regiDatum, const QDate &ujDatum, int regiSorszam)
{
    QString tipusFeltetel;
    QVariantList tipusErtek;
    // The type condition is appended last to every statement below, and futtat() appends its value
    // last, so placeholders and values line up.
    if (kulonSorszam()) {
        tipusFeltetel = u" AND TIPUS = ?"_s;
        tipusErtek << QString(tipus);
    }
    QSqlQuery q(m_db);
    const auto futtat = [&](const QString &sql, const QVariantList &values) {
        if (execStatement(q, sql, values + tipusErtek))
            return true;
        m_hiba = q.lastError().text();
        return false;
    };
    const QString novel = u"UPDATE PENZMOZGASOK SET SORSZAM = SORSZAM + 1, BUILDNO = BUILDNO + 1 WHERE "_s;
    const QString csokkent = u"UPDATE PENZMOZGASOK SET SORSZAM = SORSZAM - 1, BUILDNO = BUILDNO + 1 WHERE "_s;
    const auto ujEvbeBeszuras = [&] {
        return futtat(novel + EvFeltetel + u" AND SORSZAM >= ? AND ID <> ?"_s + tipusFeltetel,
                      evHatarok(ujDatum.year()) << ujSorszam << id);
    };

    // A new voucher: every voucher of the new year at or above its serial moves up by one.
    // Inserting at 5 turns 5, 6, … into 6, 7, …. Each shifted row also has BUILDNO raised.
    if (!modosit)
        return ujEvbeBeszuras();
    // An unchanged date needs no shifting, whatever the serial.
    if (regiDatum == ujDatum)
        return true;
    // Across years, the gap in the old year is closed first, then room is made in the new year.
    // With &&, the second step runs only if the first succeeded.
    if (regiDatum.year() != ujDatum.year()) {
        return futtat(csokkent + EvFeltetel + u" AND SORSZAM > ? AND ID <> ?"_s + tipusFeltetel,
                      evHatarok(regiDatum.year()) << regiSorszam << id) &&
               ujEvbeBeszuras();
    }
    // Moved earlier within the year: serials in [new, old) move up. Moving 7 to 3 turns 3–6 into
    // 4–7.
    if (ujDatum < regiDatum) {
        return futtat(novel + EvFeltetel + u" AND SORSZAM >= ? AND SORSZAM < ? AND ID <> ?"_s + tipusFeltetel,
                      evHatarok(ujDatum.year()) << ujSorszam << regiSorszam << id);
    }
    // Moved later: serials in (old, new] move down. Moving 3 to 7 turns 4–7 into 3–6.
    return futtat(csokkent + EvFeltetel + u" AND SORSZAM <= ? AND SORSZAM > ? AND ID <> ?"_s + tipusFeltetel,
                  evHatarok(regiDatum.year()) << ujSorszam << regiSorszam << id);
}

// Vouchers up to the closed day keep their numbers. If the first voucher is later than the closed
// day, the closed day is dropped and the whole book is renumbered from the start numbers.
bool Penztarkonyv::Ujrasorszamozas(bool kulon)
{
    QDate lezart = lezartIdoszak();
    const QDate elso = ElsoDatum();
    if (elso.isValid() && lezart.isValid() && elso > lezart)
        lezart = QDate();

    int bevetelSzamlalo = 0;
    int kiadasSzamlalo = 0;
    if (lezart.isValid()) {
        bevetelSzamlalo = KovetkezoSorszam(Bevetel, kulon, lezart);
        // Without separate numbering only bevetelSzamlalo is used below, so the copy is just a
        // placeholder.
        kiadasSzamlalo = kulon ? KovetkezoSorszam(Kiadas, true, lezart) : bevetelSzamlalo;
    } else {
        bevetelSzamlalo = InduloSorszam(Bevetel, kulon);
        kiadasSzamlalo = InduloSorszam(Kiadas, kulon);
    }

    std::vector<SorszamValtozas> valtozasok;
    {
        QSqlDatabase db = m_db;
        QString sql = u"SELECT ID, SORSZAM, DATUM, TIPUS FROM PENZMOZGASOK"_s;
        QVariantList values;
        if (lezart.isValid()) {
            sql += u" WHERE DATUM > ?"_s;
            values << lezart;
        }
        sql += kulon ? u" ORDER BY DATUM, TIPUS, SORSZAM"_s : u" ORDER BY DATUM, SORSZAM"_s;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!execStatement(q, sql, values)) {
            m_hiba = q.lastError().text();
            return false;
        }
        // With a closed day, `ev` starts at its year, so a first row in a later year restarts at
        // 1. Without one, the first row sets `ev`, so the start numbers hold for the first year.
        int ev = lezart.isValid() ? lezart.year() : 0;
        bool elsoSor = !lezart.isValid();
        while (q.next()) {
            const int sorEv = q.value(2).toDate().year();
            if (elsoSor) {
                ev = sorEv;
                elsoSor = false;
            }
            if (sorEv != ev) {
                bevetelSzamlalo = 1;
                kiadasSzamlalo = 1;
            }
            int &szamlalo =
                kulon && q.value(3).toString() != QString(Bevetel) ? kiadasSzamlalo : bevetelSzamlalo;
            // Checked before anything is written, so an overflowing year aborts the whole
            // renumbering with no row changed.
            if (szamlalo > MaxSorszam) {
                m_hiba = u"A sorszámok nem rendezhetők újra, mert egy év sorszámai túllépnék a 99999-et!"_s;
                return false;
            }
            // Only rows whose number actually changes are collected, and m_ujraszamozott counts
            // just those.
            if (q.value(1).toInt() != szamlalo)
                valtozasok.push_back({q.value(0).toLongLong(), szamlalo});
            ev = sorEv;
            ++szamlalo;
        }
        // Catches a fetch error that ended the loop early, so a partial list is not written.
        if (q.lastError().isValid()) {
            m_hiba = q.lastError().text();
            return false;
        }
    }

    m_ujraszamozott = int(valtozasok.size());
    return SorszamokIrasa(m_engine, m_db, valtozasok, m_hiba);
}

bool SorszamokIrasa(Engine &engine, QSqlDatabase db, const std::vector<SorszamValtozas> &valtozasok,
                    QString &hiba)
{
    QSqlQuery q(db);
    // SQLite stops at the first failing row and returns its error text.
    if (engine.kind() == EngineKind::SQLite) {
        // In process: one prepared statement run for each row is the cheapest.
        if (!q.prepare(u"UPDATE PENZMOZGASOK SET BUILDNO = BUILDNO + ?, SORSZAM = ? WHERE ID = ?"_s)) {
            hiba = q.lastError().text();
            return false;
        }
        for (const SorszamValtozas &v : valtozasok) {
            q.bindValue(0, v.buildNoNoveles);
            q.bindValue(1, v.sorszam);
            q.bindValue(2, v.id);
            if (!q.exec()) {
                hiba = q.lastError().text();
                return false;
            }
        }
        return true;
    }
    // On the server every row goes in one statement, its values bound as three arrays: neither a
    // round trip nor the parsing and planning of a statement comes with each row.
    if (valtozasok.empty())
        return true;
    // The values are joined into text array literals such as "{3,7,9}", which the statement casts
    // to bigint/integer arrays and pairs row by row through unnest.
    QStringList idk, sorszamok, novelesek;
    for (const SorszamValtozas &v : valtozasok) {
        idk << QString::number(v.id);
        sorszamok << QString::number(v.sorszam);
        novelesek << QString::number(v.buildNoNoveles);
    }
    const auto tomb = [](const QStringList &elemek) {
        return QVariant(u'{' + elemek.join(u',') + u'}');
    };
    if (!execStatement(q,
                       u"UPDATE PENZMOZGASOK SET BUILDNO = BUILDNO + uj.noveles, SORSZAM = uj.sorszam FROM "
                       u"unnest(CAST(? AS bigint[]), CAST(? AS integer[]), CAST(? AS integer[])) "
                       u"AS uj(id, sorszam, noveles) WHERE PENZMOZGASOK.ID = uj.id"_s,
                       {tomb(idk), tomb(sorszamok), tomb(novelesek)})) {
        hiba = q.lastError().text();
        return false;
    }
    return true;
}

Money Penztarkonyv::EgyenlegDatumig(const QDate &datum) const
{
    return nyitoEgyenleg() + ForgalomDatumig(datum);
}

// An invalid date gives the turnover of all years. For 2024-03-10 there are 69 days from 1 January
// against 297 to 2025-01-01, so the earlier years are added to the vouchers from 1 January to that
// day. Later in the year, the years up to and including 2024 are taken minus the vouchers after
// the day. Voided vouchers never count.
Money Penztarkonyv::ForgalomDatumig(const QDate &datum) const
{
    // The yearly turnover kept by the database (schema::EvesForgalom()) gives the whole years;
    // within the day's year the vouchers are summed from the nearer end of the year, so that at
    // most half a year's vouchers are read, none at a year's end.
    QSqlDatabase db = m_db;
    const QString evek = u"SELECT COALESCE(SUM(FORGALOM), 0) FROM "_s + schema::EvesForgalom().name;
    if (!datum.isValid()) {
        QSqlQuery q = execBound(db, evek);
        return Money::fromRaw(q.next() ? egesz(q.value(0)) : 0);
    }
    const int ev = datum.year();
    const QDate kovetkezoEv(ev + 1, 1, 1);
    const bool elejetol = QDate(ev, 1, 1).daysTo(datum) < datum.daysTo(kovetkezoEv);
    const QString napok =
        u"(SELECT COALESCE(SUM(BEVETEL - KIADAS), 0) FROM PENZMOZGASOK WHERE RONTOTT IS NULL "_s;
    QSqlQuery q = elejetol ? execBound(db,
                                       u"SELECT ("_s + evek + u" WHERE EV < ?) + "_s + napok +
                                           u"AND DATUM >= ? AND DATUM <= ?)"_s,
                                       {ev, QDate(ev, 1, 1), datum})
                           : execBound(db,
                                       u"SELECT ("_s + evek + u" WHERE EV <= ?) - "_s + napok +
                                           u"AND DATUM > ? AND DATUM < ?)"_s,
                                       {ev, datum, kovetkezoEv});
    return Money::fromRaw(q.next() ? egesz(q.value(0)) : 0);
}

// Net turnover per day of the non-voided vouchers in [tol, ig], in date order. Days without
// vouchers are absent.
QList<std::pair<QDate, Money>> Penztarkonyv::NapiForgalom(const QDate &tol, const QDate &ig) const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!execStatement(
            q,
            u"SELECT DATUM, SUM(BEVETEL - KIADAS) FROM PENZMOZGASOK WHERE RONTOTT IS NULL AND DATUM >= ? "
            u"AND DATUM <= ? GROUP BY DATUM ORDER BY DATUM"_s,
            {tol, ig}))
        throw SqlError(q.lastError());
    QList<std::pair<QDate, Money>> napok;
    while (q.next())
        napok.append({q.value(0).toDate(), Money::fromRaw(egesz(q.value(1)))});
    return napok;
}

Money Penztarkonyv::EgyenlegDatumElott(const QDate &datum) const
{
    // With no date, only the opening balance precedes it. Otherwise 2024-01-01 gives the balance
    // through 2023-12-31.
    if (!datum.isValid())
        return nyitoEgyenleg();
    return EgyenlegDatumig(datum.addDays(-1));
}

// Starts from the balance before `tol`, shifted by the difference when a new opening balance is
// proposed. It then walks the vouchers from `tol` in book order and returns true at the first
// negative running balance. For example, 1000 Ft followed by a 1500 Ft expense gives -500 and
// true.
bool Penztarkonyv::MinuszbaFordulas(bool kulon, qint64 kihagyottId, std::optional<Money> ujNyito,
                                    const QDate &tol) const
{
    Money egyenleg = EgyenlegDatumElott(tol);
    if (ujNyito)
        egyenleg += *ujNyito - nyitoEgyenleg();
    if (egyenleg.isNegative())
        return true;

    QString sql = u"SELECT BEVETEL, KIADAS FROM PENZMOZGASOK WHERE RONTOTT IS NULL"_s;
    QVariantList values;
    // The voucher with this id is left out of the walk. An id of 0 or less leaves none out.
    if (kihagyottId > 0) {
        sql += u" AND ID <> ?"_s;
        values << kihagyottId;
    }
    if (tol.isValid()) {
        sql += u" AND DATUM >= ?"_s;
        values << tol;
    }
    // The running balance is tested after each voucher, so the order within a day matters and
    // follows the book's numbering order.
    sql += kulon ? u" ORDER BY DATUM, TIPUS, SORSZAM"_s : u" ORDER BY DATUM, SORSZAM"_s;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!execStatement(q, sql, values))
        throw SqlError(q.lastError());
    while (q.next()) {
        egyenleg += Money::fromRaw(q.value(0).toLongLong()) - Money::fromRaw(q.value(1).toLongLong());
        if (egyenleg.isNegative())
            return true;
    }
    return false;
}

} // namespace tb

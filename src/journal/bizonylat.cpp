#include "bizonylat.h"

#include "dbhelpers.h"
#include "engine.h"
#include "penztarkonyv.h"
#include "schema.h"
#include "segedfuggvenyek.h"
#include "sqlerror.h"

#include <QSqlQuery>
#include <QVariant>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

QVariant szovegErtek(const QString &text)
{
    return text.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(TarolhatoSzoveg(text));
}

QString szoveg(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

const TableDef &tabla()
{
    return schema::Penzmozgasok();
}

// The stored type, date and number of a voucher inside the current transaction.
struct Hely
{
    QChar tipus;
    QDate datum;
    int sorszam = 0;
    int buildNo = 0;
    QString felhasznalonev; // the owner; empty for the administrator
};

std::optional<Hely> hely(QSqlDatabase &db, qint64 id)
{
    QSqlQuery q = execBound(
        db, u"SELECT TIPUS, DATUM, SORSZAM, BUILDNO, FELHASZNALONEV FROM PENZMOZGASOK WHERE ID = ?"_s, {id});
    if (!q.next())
        return std::nullopt;
    const QString tipus = q.value(0).toString();
    return Hely{tipus.isEmpty() ? Bevetel : tipus.at(0), q.value(1).toDate(), q.value(2).toInt(),
                q.value(3).toInt(), szoveg(q.value(4))};
}

bool lezartIdoszakban(const Penztarkonyv &konyv, const QDate &datum)
{
    const QDate lezart = konyv.lezartIdoszak();
    return lezart.isValid() && datum <= lezart;
}

MentesEredmeny hiba(const QString &szoveg)
{
    return {MentesAllapot::Hiba, szoveg};
}

bool sajatja(const TulajdonosEllenorzes &sajat, const Hely &h)
{
    return !sajat || sajat(h.felhasznalonev);
}

// Inside the open writing transaction: numbers `uj` (a changed voucher `regi` keeps its number
// on the same day), checks that its year's sequence has room, writes it and shifts the others.
// Throws SqlError.
MentesEredmeny szamozasEsIras(Penztarkonyv &konyv, bool kulon, Bizonylat &uj, const Hely *regi)
{
    const bool modosit = regi != nullptr;
    if (modosit && regi->datum == uj.datum) {
        uj.sorszam = regi->sorszam;
    } else {
        uj.sorszam = konyv.KovetkezoSorszam(uj.tipus, kulon, uj.datum);
        // A voucher moved later within its year is still counted at its old place.
        if (modosit && regi->datum.year() == uj.datum.year() && uj.datum > regi->datum)
            --uj.sorszam;
    }
    // A voucher that joins a year's sequence must leave room for every number in it.
    const bool evbeErkezik = !modosit || regi->datum.year() != uj.datum.year();
    if (uj.sorszam > MaxSorszam ||
        (evbeErkezik && konyv.SorszamTullepes(uj.tipus, kulon, uj.datum, uj.sorszam)))
        return {MentesAllapot::TulSokSorszam, {}};

    QSqlDatabase db = konyv.db();
    if (modosit) {
        QSqlQuery q(db);
        const QString sets = tabla().columnList({}, true).replace(u", "_s, u" = ?, "_s);
        if (!execStatement(q, u"UPDATE "_s + tabla().name + u" SET "_s + sets + u" = ? WHERE ID = ?"_s,
                           BizonylatSorErtekek(uj, true) << uj.id))
            return hiba(q.lastError().text());
    } else {
        uj.id = BizonylatBeszuras(db, uj);
    }
    const Hely nincs;
    const Hely &r = modosit ? *regi : nincs;
    if (!konyv.SorszamIgazitas(modosit, uj.id, uj.sorszam, uj.tipus, r.datum, uj.datum, r.sorszam))
        return hiba(konyv.hiba());
    return {MentesAllapot::Rendben, {}};
}

} // namespace

MentesEredmeny UjBizonylatTranzakcioban(Penztarkonyv &konyv, const KonyvBeallitasok &beallitasok,
                                        Bizonylat &b)
{
    if (!BizonylatDatumRendben(b.datum))
        return {MentesAllapot::DatumTartomanyKivul, {}};
    if (beallitasok.lezart.isValid() && b.datum <= beallitasok.lezart)
        return {MentesAllapot::Lezart, {}};
    Bizonylat uj = b;
    uj.id = 0;
    uj.buildNo = 0;
    try {
        const MentesEredmeny e = szamozasEsIras(konyv, beallitasok.kulon, uj, nullptr);
        if (e.ok())
            b = uj;
        return e;
    } catch (const SqlError &e) {
        return hiba(e.text());
    }
}

QString TulSokSorszamUzenet()
{
    return u"A bizonylat nem menthető, mert az év sorszámai elfogytak: egy sorszámsorozatban évente "
           u"legfeljebb 99999 bizonylat lehet!"_s;
}

bool BizonylatDatumRendben(const QDate &datum)
{
    return datum.isValid() && datum >= LegkorabbiDatum && datum <= LegkesobbiDatum;
}

QString DatumTartomanyUzenet()
{
    return u"A bizonylat dátuma csak "_s + LegkorabbiDatum.toString(u"yyyy.MM.dd."_s) + u" és "_s +
           LegkesobbiDatum.toString(u"yyyy.MM.dd."_s) + u" közötti nap lehet!"_s;
}

Money Bizonylat::tetelOsszeg() const
{
    Money osszeg;
    for (const BizonylatTetel &t : tetelek)
        osszeg += t.osszeg;
    return osszeg;
}

Money Bizonylat::osszesen() const
{
    return KeszpenzKerekites(tetelOsszeg());
}

void Bizonylat::osszesenBeallitas()
{
    const Money total = osszesen();
    bevetel = tipus == Bevetel ? total : Money();
    kiadas = tipus == Bevetel ? Money() : total;
}

Money Bizonylat::kerekites() const
{
    return KerekitesiKulonbseg((bevetel - kiadas).abs(), tetelOsszeg());
}

Bizonylat BizonylatSorbol(const QSqlQuery &q)
{
    const schema::BizonylatOszlopok &o = schema::Bizonylatsor();
    Bizonylat b;
    b.id = q.value(o.id).toLongLong();
    const QString tipus = q.value(o.tipus).toString();
    b.tipus = tipus.isEmpty() ? Bevetel : tipus.at(0);
    b.sorszam = q.value(o.sorszam).toInt();
    b.bevetel = Money::fromRaw(q.value(o.bevetel).toLongLong());
    b.kiadas = Money::fromRaw(q.value(o.kiadas).toLongLong());
    b.datum = q.value(o.datum).toDate();
    b.ugyfelnev = szoveg(q.value(o.ugyfelnev));
    for (std::size_t n = 0; n < b.tetelek.size(); ++n) {
        BizonylatTetel &t = b.tetelek[n];
        t.bizonylatszam = szoveg(q.value(o.bizonylatszam[n]));
        t.jogcim = szoveg(q.value(o.jogcim[n]));
        t.szoveg = szoveg(q.value(o.szoveg[n]));
        t.osszeg = Money::fromRaw(q.value(o.osszeg[n]).toLongLong());
    }
    b.melleklet = q.value(o.melleklet).toInt();
    b.rontott = q.value(o.rontott).toString() == u"T"_s;
    b.felhasznalonev = szoveg(q.value(o.felhasznalonev));
    b.buildNo = q.value(o.buildNo).toInt();
    return b;
}

QVariantList BizonylatSorErtekek(const Bizonylat &b, bool azonositoNelkul)
{
    const schema::BizonylatOszlopok &o = schema::Bizonylatsor();
    QVariantList v(o.darab);
    v[o.id] = b.id;
    v[o.tipus] = QString(b.tipus);
    v[o.sorszam] = b.sorszam;
    v[o.bevetel] = b.bevetel.raw();
    v[o.kiadas] = b.kiadas.raw();
    v[o.datum] = b.datum;
    v[o.ugyfelnev] = TarolhatoSzoveg(b.ugyfelnev);
    for (std::size_t n = 0; n < b.tetelek.size(); ++n) {
        const BizonylatTetel &t = b.tetelek[n];
        v[o.bizonylatszam[n]] = szovegErtek(t.bizonylatszam);
        v[o.jogcim[n]] = szovegErtek(t.jogcim);
        v[o.szoveg[n]] = szovegErtek(t.szoveg);
        v[o.osszeg[n]] = t.osszeg.raw();
    }
    v[o.melleklet] = b.melleklet;
    v[o.rontott] = b.rontott ? QVariant(u"T"_s) : QVariant(QMetaType::fromType<QString>());
    v[o.felhasznalonev] = szovegErtek(b.felhasznalonev);
    v[o.buildNo] = b.buildNo;
    if (azonositoNelkul)
        v.removeAt(o.id);
    return v;
}

qint64 BizonylatBeszuras(QSqlDatabase db, const Bizonylat &b)
{
    const QVariantList ertekek = BizonylatSorErtekek(b, true);
    QSqlQuery q =
        execBound(db,
                  u"INSERT INTO "_s + tabla().name + u" ("_s + tabla().columnList({}, true) +
                      u") VALUES ("_s + u"?, "_s.repeated(ertekek.size() - 1) + u"?) RETURNING ID"_s,
                  ertekek);
    if (!q.next())
        throw SqlError(q.lastError());
    return q.value(0).toLongLong();
}

std::optional<Bizonylat> BizonylatBetoltes(QSqlDatabase db, qint64 id)
{
    QSqlQuery q = execBound(
        db, u"SELECT "_s + tabla().columnList() + u" FROM "_s + tabla().name + u" WHERE ID = ?"_s, {id});
    if (!q.next())
        return std::nullopt;
    return BizonylatSorbol(q);
}

MentesEredmeny BizonylatMentes(Engine &engine, QSqlDatabase db, Bizonylat &b,
                               const TulajdonosEllenorzes &sajat)
{
    if (!BizonylatDatumRendben(b.datum))
        return {MentesAllapot::DatumTartomanyKivul, {}};
    Tranzakcio tranzakcio(engine, db);
    if (!tranzakcio.isActive())
        return hiba(tranzakcio.error());
    try {
        Penztarkonyv konyv(engine, db);
        const bool kulon = konyv.kulonSorszam();
        Bizonylat uj = b;
        const bool modosit = b.id > 0;
        Hely regi;
        if (modosit) {
            const std::optional<Hely> tarolt = hely(db, b.id);
            if (!tarolt)
                return {MentesAllapot::Torolve, {}};
            if (b.buildNo < tarolt->buildNo)
                return {MentesAllapot::Modositva, {}};
            if (lezartIdoszakban(konyv, tarolt->datum))
                return {MentesAllapot::Lezart, {}};
            if (!sajatja(sajat, *tarolt))
                return {MentesAllapot::Megtagadva, {}};
            regi = *tarolt;
            uj.tipus = regi.tipus; // the type of a voucher never changes
            uj.buildNo = tarolt->buildNo + 1;
        } else {
            uj.buildNo = 0;
        }
        if (lezartIdoszakban(konyv, uj.datum))
            return {MentesAllapot::Lezart, {}};

        const MentesEredmeny irt = szamozasEsIras(konyv, kulon, uj, modosit ? &regi : nullptr);
        if (!irt.ok())
            return irt;
        if (!tranzakcio.commit())
            return hiba(tranzakcio.error());
        b = uj;
        return {MentesAllapot::Rendben, {}};
    } catch (const SqlError &e) {
        return hiba(e.text());
    }
}

namespace {

// A change of a stored voucher outside the closed period, in one writing transaction: the voucher
// is looked up afresh; `valtozas` runs the statements and returns false on a database error.
MentesEredmeny taroltValtozas(Engine &engine, QSqlDatabase db, qint64 id, const TulajdonosEllenorzes &sajat,
                              const std::function<bool(QSqlQuery &, Penztarkonyv &, const Hely &)> &valtozas)
{
    Tranzakcio tranzakcio(engine, db);
    if (!tranzakcio.isActive())
        return hiba(tranzakcio.error());
    try {
        Penztarkonyv konyv(engine, db);
        const std::optional<Hely> h = hely(db, id);
        if (!h)
            return {MentesAllapot::Torolve, {}};
        if (lezartIdoszakban(konyv, h->datum))
            return {MentesAllapot::Lezart, {}};
        if (!sajatja(sajat, *h))
            return {MentesAllapot::Megtagadva, {}};
        QSqlQuery q(db);
        if (!valtozas(q, konyv, *h))
            return hiba(q.lastError().text());
        if (!tranzakcio.commit())
            return hiba(tranzakcio.error());
        return {MentesAllapot::Rendben, {}};
    } catch (const SqlError &e) {
        return hiba(e.text());
    }
}

} // namespace

MentesEredmeny BizonylatTorles(Engine &engine, QSqlDatabase db, qint64 id, const TulajdonosEllenorzes &sajat)
{
    return taroltValtozas(engine, db, id, sajat, [id](QSqlQuery &q, Penztarkonyv &konyv, const Hely &h) {
        QString sql = u"UPDATE PENZMOZGASOK SET SORSZAM = SORSZAM - 1, BUILDNO = BUILDNO + 1 "
                      u"WHERE DATUM >= ? AND DATUM < ? AND SORSZAM > ?"_s;
        QVariantList v{QDate(h.datum.year(), 1, 1), QDate(h.datum.year() + 1, 1, 1), h.sorszam};
        if (konyv.kulonSorszam()) {
            sql += u" AND TIPUS = ?"_s;
            v << QString(h.tipus);
        }
        return execStatement(q, u"DELETE FROM PENZMOZGASOK WHERE ID = ?"_s, {id}) && execStatement(q, sql, v);
    });
}

MentesEredmeny BizonylatRontas(Engine &engine, QSqlDatabase db, qint64 id, const TulajdonosEllenorzes &sajat)
{
    return taroltValtozas(engine, db, id, sajat, [id](QSqlQuery &q, Penztarkonyv &, const Hely &) {
        return execStatement(
            q, u"UPDATE PENZMOZGASOK SET RONTOTT = 'T', BUILDNO = BUILDNO + 1 WHERE ID = ?"_s, {id});
    });
}

AtrendezesEredmeny NaponBeluliAtrendezes(Engine &engine, QSqlDatabase db, qint64 id, int betoltottBuildNo,
                                         Irany irany)
{
    using E = AtrendezesEredmeny;
    Tranzakcio tranzakcio(engine, db);
    if (!tranzakcio.isActive())
        return {E::Hiba, tranzakcio.error()};
    try {
        Penztarkonyv konyv(engine, db);
        const std::optional<Hely> h = hely(db, id);
        if (!h)
            return {E::Torolve, {}};
        if (lezartIdoszakban(konyv, h->datum))
            return {E::Lezart, {}};
        if (betoltottBuildNo < h->buildNo)
            return {E::Modositva, {}};

        const int szomszedSzam = irany == Irany::Fel ? h->sorszam - 1 : h->sorszam + 1;
        QString sql = u"SELECT ID FROM PENZMOZGASOK WHERE DATUM = ? AND SORSZAM = ?"_s;
        QVariantList v{h->datum, szomszedSzam};
        if (konyv.kulonSorszam()) {
            sql += u" AND TIPUS = ?"_s;
            v << QString(h->tipus);
        }
        QSqlQuery q = execBound(db, sql + u" LIMIT 1"_s, v);
        if (!q.next())
            return {E::NincsSzomszed, {}};
        const qint64 szomszed = q.value(0).toLongLong();
        q.finish();

        const QString novel =
            u"UPDATE PENZMOZGASOK SET SORSZAM = SORSZAM + 1, BUILDNO = BUILDNO + 1 WHERE ID = ?"_s;
        const QString csokkent =
            u"UPDATE PENZMOZGASOK SET SORSZAM = SORSZAM - 1, BUILDNO = BUILDNO + 1 WHERE ID = ?"_s;
        QSqlQuery u(db);
        const bool ok = irany == Irany::Fel
                            ? execStatement(u, csokkent, {id}) && execStatement(u, novel, {szomszed})
                            : execStatement(u, novel, {id}) && execStatement(u, csokkent, {szomszed});
        if (!ok)
            return {E::Hiba, u.lastError().text()};
        if (!tranzakcio.commit())
            return {E::Hiba, tranzakcio.error()};
        return {E::Rendben, {}};
    } catch (const SqlError &e) {
        return {E::Hiba, e.text()};
    }
}

} // namespace tb

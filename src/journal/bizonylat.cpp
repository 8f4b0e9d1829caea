#include "bizonylat.h"

#include "dbhelpers.h"
#include "engine.h"
#include "penztarkonyv.h"
#include "segedfuggvenyek.h"
#include "sqlerror.h"

#include <QSqlQuery>
#include <QVariant>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// Every column but ID, in the order of values().
const QString Oszlopok = u"TIPUS, SORSZAM, BEVETEL, KIADAS, DATUM, UGYFELNEV, "
                         u"BIZONYLATSZAM1, JOGCIM1, SZOVEG1, OSSZEG1, "
                         u"BIZONYLATSZAM2, JOGCIM2, SZOVEG2, OSSZEG2, "
                         u"BIZONYLATSZAM3, JOGCIM3, SZOVEG3, OSSZEG3, "
                         u"MELLEKLET, RONTOTT, FELHASZNALONEV, BUILDNO"_s;

QVariant szovegErtek(const QString &text)
{
    return text.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

QVariantList values(const Bizonylat &b)
{
    QVariantList v{QString(b.tipus), b.sorszam, b.bevetel.raw(), b.kiadas.raw(), b.datum, b.ugyfelnev};
    for (const BizonylatTetel &t : b.tetelek)
        v << szovegErtek(t.bizonylatszam) << szovegErtek(t.jogcim) << szovegErtek(t.szoveg) << t.osszeg.raw();
    v << b.melleklet << (b.rontott ? QVariant(u"T"_s) : QVariant(QMetaType::fromType<QString>()))
      << szovegErtek(b.felhasznalonev) << b.buildNo;
    return v;
}

QString szoveg(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// The stored type, date and number of a voucher inside the current transaction.
struct Hely
{
    QChar tipus;
    QDate datum;
    int sorszam = 0;
    int buildNo = 0;
};

std::optional<Hely> hely(QSqlDatabase &db, qint64 id)
{
    QSqlQuery q =
        execBound(db, u"SELECT TIPUS, DATUM, SORSZAM, BUILDNO FROM PENZMOZGASOK WHERE ID = ?"_s, {id});
    if (!q.next())
        return std::nullopt;
    const QString tipus = q.value(0).toString();
    return Hely{tipus.isEmpty() ? Bevetel : tipus.at(0), q.value(1).toDate(), q.value(2).toInt(),
                q.value(3).toInt()};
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

} // namespace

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

std::optional<Bizonylat> BizonylatBetoltes(QSqlDatabase db, qint64 id)
{
    QSqlQuery q = execBound(db, u"SELECT ID, "_s + Oszlopok + u" FROM PENZMOZGASOK WHERE ID = ?"_s, {id});
    if (!q.next())
        return std::nullopt;
    Bizonylat b;
    int c = 0;
    b.id = q.value(c++).toLongLong();
    const QString tipus = q.value(c++).toString();
    b.tipus = tipus.isEmpty() ? Bevetel : tipus.at(0);
    b.sorszam = q.value(c++).toInt();
    b.bevetel = Money::fromRaw(q.value(c++).toLongLong());
    b.kiadas = Money::fromRaw(q.value(c++).toLongLong());
    b.datum = q.value(c++).toDate();
    b.ugyfelnev = szoveg(q.value(c++));
    for (BizonylatTetel &t : b.tetelek) {
        t.bizonylatszam = szoveg(q.value(c++));
        t.jogcim = szoveg(q.value(c++));
        t.szoveg = szoveg(q.value(c++));
        t.osszeg = Money::fromRaw(q.value(c++).toLongLong());
    }
    b.melleklet = q.value(c++).toInt();
    b.rontott = q.value(c++).toString() == u"T"_s;
    b.felhasznalonev = szoveg(q.value(c++));
    b.buildNo = q.value(c++).toInt();
    return b;
}

MentesEredmeny BizonylatMentes(Engine &engine, QSqlDatabase db, Bizonylat &b)
{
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
            regi = *tarolt;
            uj.tipus = regi.tipus; // the type of a voucher never changes
            uj.buildNo = tarolt->buildNo + 1;
        } else {
            uj.buildNo = 0;
        }
        if (lezartIdoszakban(konyv, uj.datum))
            return {MentesAllapot::Lezart, {}};

        if (modosit && regi.datum == uj.datum) {
            uj.sorszam = regi.sorszam;
        } else {
            uj.sorszam = konyv.KovetkezoSorszam(uj.tipus, kulon, uj.datum);
            // A voucher moved later within its year is still counted at its old place.
            if (modosit && regi.datum.year() == uj.datum.year() && uj.datum > regi.datum)
                --uj.sorszam;
        }
        if (uj.sorszam > MaxSorszam)
            return {MentesAllapot::TulSokSorszam, {}};

        QSqlQuery q(db);
        if (modosit) {
            QString sets = Oszlopok;
            sets.replace(u", "_s, u" = ?, "_s);
            if (!execStatement(q, u"UPDATE PENZMOZGASOK SET "_s + sets + u" = ? WHERE ID = ?"_s,
                               values(uj) << uj.id))
                return hiba(q.lastError().text());
        } else {
            if (!execStatement(q,
                               u"INSERT INTO PENZMOZGASOK ("_s + Oszlopok + u") VALUES ("_s +
                                   u"?, "_s.repeated(21) + u"?) RETURNING ID"_s,
                               values(uj)) ||
                !q.next())
                return hiba(q.lastError().text());
            uj.id = q.value(0).toLongLong();
            q.finish();
        }
        if (!konyv.SorszamIgazitas(modosit, uj.id, uj.sorszam, uj.tipus, regi.datum, uj.datum, regi.sorszam))
            return hiba(konyv.hiba());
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
MentesEredmeny taroltValtozas(Engine &engine, QSqlDatabase db, qint64 id,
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

MentesEredmeny BizonylatTorles(Engine &engine, QSqlDatabase db, qint64 id)
{
    return taroltValtozas(engine, db, id, [id](QSqlQuery &q, Penztarkonyv &konyv, const Hely &h) {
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

MentesEredmeny BizonylatRontas(Engine &engine, QSqlDatabase db, qint64 id)
{
    return taroltValtozas(engine, db, id, [id](QSqlQuery &q, Penztarkonyv &, const Hely &) {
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

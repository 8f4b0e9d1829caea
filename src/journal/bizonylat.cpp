#include "bizonylat.h"

#include "dbhelpers.h"
#include "engine.h"
#include "penztarkonyv.h"
#include "schema.h"
#include "segedfuggvenyek.h"
#include "sqlerror.h"
#include "valtozasnaplo.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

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

// The change-log row of a write of voucher `id`, which stands at `h` after it (before it when
// deleted); `elotte` is its state before. Its state after is read back as stored. Throws SqlError.
void naplozas(Penztarkonyv &konyv, NaploMuvelet muvelet, qint64 id, const Hely &h, const QString &elotte)
{
    NaploIras(konyv.engine(), konyv.db(),
              {muvelet,
               id,
               konyv.BizonylatSorszamSzoveg(h.tipus, h.sorszam, h.datum),
               elotte,
               BizonylatNaploAllapot(konyv.db(), id),
               {}});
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

namespace {

// One year's sequence (of a type, or of both under common numbering) while new vouchers are
// numbered into it in date order. It holds its stored vouchers in numbering order; the numbers
// rise with the dates, so a new voucher comes right after the last voucher on or before its day
// and every later one moves up by one.
struct Sorozat
{
    struct Tarolt
    {
        qint64 id;
        QDate datum;
        int sorszam;
    };
    std::vector<Tarolt> tarolt;
    bool korabbiEvben = false; // the sequence has vouchers in an earlier year
    std::size_t elottuk = 0;   // stored vouchers on or before the day being numbered
    std::vector<QDate> ujDatumok;
    int utolsoUj = 0; // the number of the last new voucher
};

// The stored vouchers of the year's sequence in numbering order; nullopt when their numbers do
// not rise with the dates (the numbers are then left to the one-by-one path).
std::optional<Sorozat> sorozatBetoltes(Penztarkonyv &konyv, bool kulon, QChar tipus, int ev)
{
    QSqlDatabase db = konyv.db();
    QString tipusFeltetel;
    QVariantList tipusErtek;
    if (kulon) {
        tipusFeltetel = u" AND TIPUS = ?"_s;
        tipusErtek << QString(tipus);
    }
    Sorozat s;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!execStatement(q,
                       u"SELECT ID, DATUM, SORSZAM FROM PENZMOZGASOK WHERE DATUM >= ? AND DATUM < ?"_s +
                           tipusFeltetel + u" ORDER BY DATUM, SORSZAM"_s,
                       QVariantList{QDate(ev, 1, 1), QDate(ev + 1, 1, 1)} + tipusErtek))
        throw SqlError(q.lastError());
    while (q.next()) {
        const int sorszam = q.value(2).toInt();
        if (!s.tarolt.empty() && sorszam <= s.tarolt.back().sorszam)
            return std::nullopt;
        s.tarolt.push_back({q.value(0).toLongLong(), q.value(1).toDate(), sorszam});
    }
    q.finish();
    QSqlQuery e =
        execBound(db, u"SELECT 1 FROM PENZMOZGASOK WHERE DATUM < ?"_s + tipusFeltetel + u" LIMIT 1"_s,
                  QVariantList{QDate(ev, 1, 1)} + tipusErtek);
    s.korabbiEvben = e.next();
    return s;
}

// The numbers of new vouchers in date order, as numbering them one by one would give them, and
// the stored vouchers that move up. Nullopt when a sequence concerned is not in order.
struct SzamozasiTerv
{
    MentesEredmeny eredmeny{MentesAllapot::Rendben, {}};
    std::vector<int> sorszamok;
    std::vector<SorszamValtozas> eltolasok;
};

std::optional<SzamozasiTerv> szamozasiTerv(Penztarkonyv &konyv, const KonyvBeallitasok &be,
                                           const QList<Bizonylat> &b)
{
    SzamozasiTerv terv;
    std::map<std::pair<int, QChar>, Sorozat> sorozatok;
    std::map<QChar, int> utolsoUjEv; // per sequence: the year of the last new voucher
    std::optional<QDate> taroltElso;
    for (qsizetype i = 0; i < b.size(); ++i) {
        const Bizonylat &uj = b.at(i);
        const QDate &d = uj.datum;
        if (!BizonylatDatumRendben(d)) {
            terv.eredmeny = {MentesAllapot::DatumTartomanyKivul, {}};
            return terv;
        }
        if (be.lezart.isValid() && d <= be.lezart) {
            terv.eredmeny = {MentesAllapot::Lezart, {}};
            return terv;
        }
        const QChar sorozatTipus = be.kulon ? uj.tipus : QChar(u'*');
        const std::pair<int, QChar> kulcs{d.year(), sorozatTipus};
        auto it = sorozatok.find(kulcs);
        if (it == sorozatok.end()) {
            std::optional<Sorozat> s = sorozatBetoltes(konyv, be.kulon, uj.tipus, d.year());
            if (!s)
                return std::nullopt;
            it = sorozatok.emplace(kulcs, std::move(*s)).first;
        }
        Sorozat &s = it->second;
        while (s.elottuk < s.tarolt.size() && s.tarolt[s.elottuk].datum <= d)
            ++s.elottuk;
        const int k = int(s.ujDatumok.size());
        // The first number of a year's sequence when nothing of it lies on or before the day.
        const auto elso = [&] {
            const auto ujEv = utolsoUjEv.find(sorozatTipus);
            if (s.korabbiEvben || (ujEv != utolsoUjEv.end() && ujEv->second < d.year()))
                return 1;
            if (!be.kulon)
                return be.induloSorszam(uj.tipus, false);
            if (!taroltElso)
                taroltElso = konyv.ElsoDatum();
            QDate elsoDatum = *taroltElso;
            if (i > 0 && (!elsoDatum.isValid() || b.first().datum < elsoDatum))
                elsoDatum = b.first().datum;
            return elsoDatum.isValid() && elsoDatum.year() < d.year() ? 1 : be.induloSorszam(uj.tipus, true);
        };
        // The last voucher on or before the day: a new one comes after the stored ones of its day.
        const bool taroltUtolso =
            s.elottuk > 0 && (k == 0 || s.ujDatumok.back() < s.tarolt[s.elottuk - 1].datum);
        int n = 0;
        if (taroltUtolso)
            n = s.tarolt[s.elottuk - 1].sorszam + k + 1;
        else if (k > 0)
            n = s.utolsoUj + 1;
        else
            n = elso();
        // Every stored voucher after the day has to move up with it; one numbered below a first
        // number of the sequence stays where it is, which is left to the one-by-one path.
        if (s.elottuk < s.tarolt.size() && s.tarolt[s.elottuk].sorszam + k < n)
            return std::nullopt;
        // The year's last number once the voucher is in: every new voucher raises it by one.
        int evVege = n;
        if (!s.tarolt.empty())
            evVege = std::max(evVege, s.tarolt.back().sorszam + k + 1);
        if (k > 0)
            evVege = std::max(evVege, s.utolsoUj + 1);
        if (evVege > MaxSorszam) {
            terv.eredmeny = {MentesAllapot::TulSokSorszam, {}};
            return terv;
        }
        s.ujDatumok.push_back(d);
        s.utolsoUj = n;
        utolsoUjEv[sorozatTipus] = d.year();
        terv.sorszamok.push_back(n);
    }
    // A stored voucher moves up by the new vouchers of its sequence dated before its day.
    for (const auto &[kulcs, s] : sorozatok) {
        std::size_t elotte = 0;
        for (const Sorozat::Tarolt &t : s.tarolt) {
            while (elotte < s.ujDatumok.size() && s.ujDatumok[elotte] < t.datum)
                ++elotte;
            if (elotte > 0)
                terv.eltolasok.push_back({t.id, t.sorszam + int(elotte), int(elotte)});
        }
    }
    return terv;
}

} // namespace

MentesEredmeny UjBizonylatokTranzakcioban(Penztarkonyv &konyv, const KonyvBeallitasok &beallitasok,
                                          QList<Bizonylat> &b, const std::function<void(int, int)> &haladas)
{
    try {
        const std::optional<SzamozasiTerv> terv = szamozasiTerv(konyv, beallitasok, b);
        if (!terv) {
            for (qsizetype n = 0; n < b.size(); ++n) {
                if (haladas)
                    haladas(int(n + 1), int(b.size()));
                const MentesEredmeny e = UjBizonylatTranzakcioban(konyv, beallitasok, b[n]);
                if (!e.ok())
                    return e;
            }
            return {MentesAllapot::Rendben, {}};
        }
        if (!terv->eredmeny.ok())
            return terv->eredmeny;
        for (qsizetype n = 0; n < b.size(); ++n) {
            b[n].sorszam = terv->sorszamok[std::size_t(n)];
            b[n].buildNo = 0;
        }
        BizonylatokTomegesBeszurasa(konyv.engine(), konyv.db(), b, [&](qsizetype beirt) {
            if (haladas)
                haladas(int(beirt), int(b.size()));
        });
        QString szoveg;
        if (!SorszamokIrasa(konyv.engine(), konyv.db(), terv->eltolasok, szoveg))
            return hiba(szoveg);
        return {MentesAllapot::Rendben, {}};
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

namespace {

// The INSERT of `sorok` vouchers, every column but the ID, values in the order of
// BizonylatSorErtekek(b, true) one voucher after the other, returning the new IDs.
QString beszurasSql(qsizetype sorok)
{
    return u"INSERT INTO "_s + tabla().name + u" ("_s + tabla().columnList({}, true) + u") VALUES "_s +
           placeholders(tabla().columns.size() - 1, sorok) + u" RETURNING ID"_s;
}

void beszurasok(QSqlDatabase db, QList<Bizonylat> &b, qsizetype soronkent,
                const std::function<void(qsizetype)> &haladas)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    qsizetype elokeszitett = 0; // the rows of the prepared statement
    std::vector<qint64> idk;
    for (qsizetype kezdet = 0; kezdet < b.size(); kezdet += soronkent) {
        const qsizetype darab = std::min<qsizetype>(soronkent, b.size() - kezdet);
        if (darab != elokeszitett) {
            if (!q.prepare(beszurasSql(darab)))
                throw SqlError(q.lastError());
            elokeszitett = darab;
        }
        int hely = 0;
        for (qsizetype n = kezdet; n < kezdet + darab; ++n)
            for (const QVariant &v : BizonylatSorErtekek(b.at(n), true))
                q.bindValue(hely++, v);
        if (!q.exec())
            throw SqlError(q.lastError());
        idk.clear();
        while (q.next())
            idk.push_back(q.value(0).toLongLong());
        q.finish();
        if (qsizetype(idk.size()) != darab)
            throw SqlError(u"%1 vouchers inserted, %2 IDs returned"_s.arg(darab).arg(idk.size()));
        // The IDs are handed out rising in the order of the rows, whatever order they come back in.
        std::sort(idk.begin(), idk.end());
        for (qsizetype n = 0; n < darab; ++n)
            b[kezdet + n].id = idk[std::size_t(n)];
        if (haladas)
            haladas(kezdet + darab);
    }
}

} // namespace

qint64 BizonylatBeszuras(QSqlDatabase db, const Bizonylat &b)
{
    QList<Bizonylat> egy{b};
    beszurasok(db, egy, 1, {});
    return egy.first().id;
}

void BizonylatokBeszurasa(const Engine &engine, QSqlDatabase db, QList<Bizonylat> &b,
                          const std::function<void(qsizetype)> &haladas)
{
    beszurasok(db, b, engine.rowsPerInsert(), haladas);
}

void BizonylatokTomegesBeszurasa(Engine &engine, QSqlDatabase db, QList<Bizonylat> &b,
                                 const std::function<void(qsizetype)> &haladas)
{
    if (b.size() > 1) {
        // Progress is told only once the stream is done: the connection serves nothing else
        // until then.
        const std::optional<std::vector<qint64>> idk = engine.streamNewRows(
            db, tabla(), b.size(), [&](qsizetype n) { return BizonylatSorErtekek(b.at(n), true); });
        if (idk) {
            for (qsizetype n = 0; n < b.size(); ++n)
                b[n].id = (*idk)[std::size_t(n)];
            if (haladas)
                haladas(b.size());
            return;
        }
    }
    BizonylatokBeszurasa(engine, db, b, haladas);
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
        QString elotte;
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
            elotte = BizonylatNaploAllapot(db, b.id);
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
        naplozas(konyv, modosit ? NaploMuvelet::Modositas : NaploMuvelet::UjBizonylat, uj.id,
                 Hely{uj.tipus, uj.datum, uj.sorszam, uj.buildNo, uj.felhasznalonev}, elotte);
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
                              NaploMuvelet muvelet,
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
        const QString elotte = BizonylatNaploAllapot(db, id);
        QSqlQuery q(db);
        if (!valtozas(q, konyv, *h))
            return hiba(q.lastError().text());
        naplozas(konyv, muvelet, id, *h, elotte);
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
    return taroltValtozas(
        engine, db, id, sajat, NaploMuvelet::Torles, [id](QSqlQuery &q, Penztarkonyv &konyv, const Hely &h) {
            QString sql = u"UPDATE PENZMOZGASOK SET SORSZAM = SORSZAM - 1, BUILDNO = BUILDNO + 1 "
                          u"WHERE DATUM >= ? AND DATUM < ? AND SORSZAM > ?"_s;
            QVariantList v{QDate(h.datum.year(), 1, 1), QDate(h.datum.year() + 1, 1, 1), h.sorszam};
            if (konyv.kulonSorszam()) {
                sql += u" AND TIPUS = ?"_s;
                v << QString(h.tipus);
            }
            return execStatement(q, u"DELETE FROM PENZMOZGASOK WHERE ID = ?"_s, {id}) &&
                   execStatement(q, sql, v);
        });
}

MentesEredmeny BizonylatRontas(Engine &engine, QSqlDatabase db, qint64 id, const TulajdonosEllenorzes &sajat)
{
    return taroltValtozas(
        engine, db, id, sajat, NaploMuvelet::Rontas, [id](QSqlQuery &q, Penztarkonyv &, const Hely &) {
            return execStatement(
                q, u"UPDATE PENZMOZGASOK SET RONTOTT = 'T', BUILDNO = BUILDNO + 1 WHERE ID = ?"_s, {id});
        });
}

bool UjrasorszamozasNaplozasa(Penztarkonyv &konyv)
{
    if (konyv.ujraszamozott() == 0)
        return true;
    try {
        NaploIras(konyv.engine(), konyv.db(),
                  {NaploMuvelet::Ujrasorszamozas,
                   0,
                   {},
                   {},
                   {},
                   u"Újrasorszámozott bizonylatok: %1"_s.arg(konyv.ujraszamozott())});
        return true;
    } catch (const SqlError &) {
        return false;
    }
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
        const QString elotte = BizonylatNaploAllapot(db, id);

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
        Hely uj = *h;
        uj.sorszam = szomszedSzam;
        naplozas(konyv, NaploMuvelet::Athelyezes, id, uj, elotte);
        if (!tranzakcio.commit())
            return {E::Hiba, tranzakcio.error()};
        return {E::Rendben, {}};
    } catch (const SqlError &e) {
        return {E::Hiba, e.text()};
    }
}

} // namespace tb

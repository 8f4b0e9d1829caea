#include "torzsadatfelvetel.h"

#include "appcontext.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "jogosultsag.h"
#include "segedfuggvenyek.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <exception>
#include <map>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// What a name needs, by the offer place of the item stored under its key (nullopt: none).
enum class Teendo
{
    Semmi,
    Felvetel,     // a new item of the voucher's type, with the right to add
    Kiterjesztes, // offered for both types from now on ("M"), with the right to change
};

Teendo teendo(const std::optional<QString> &tarolt, QChar tipus)
{
    if (!tarolt)
        return Teendo::Felvetel;
    const QString t = tarolt->toUpper();
    return t == u"M"_s || t == QString(tipus).toUpper() ? Teendo::Semmi : Teendo::Kiterjesztes;
}

// The current user's right `kod` in the open company, asked silently.
bool szabad(AppContext &context, const QString &kod)
{
    const RunState &st = context.allapot;
    return JogosultsagEllenorzesCegre(context, kod, st.AktualisCegID(), st.AktualisFelhasznaloID(), true);
}

void felvetel(AppContext &context, const QString &tabla, const QString &nev, QChar tipus)
{
    QSqlDatabase db = context.adatModul().MainConnection();
    QSqlQuery q =
        execBound(db, u"SELECT ID, TIPUS FROM "_s + tabla + u" WHERE MEGNEVEZES_KULCS = ? LIMIT 1"_s,
                  {schema::nevKulcs(nev)});
    std::optional<QString> tarolt;
    qint64 id = 0;
    if (q.next()) {
        id = q.value(0).toLongLong();
        tarolt = q.value(1).toString();
    }
    q.finish();
    switch (teendo(tarolt, tipus)) {
    case Teendo::Semmi:
        break;
    case Teendo::Felvetel:
        if (szabad(context, tabla + u"_UJ"_s))
            execBound(
                db, u"INSERT INTO "_s + tabla + u" (TIPUS, MEGNEVEZES, MEGNEVEZES_KULCS) VALUES (?, ?, ?)"_s,
                {QString(tipus), nev, schema::nevKulcs(nev)});
        break;
    case Teendo::Kiterjesztes:
        if (szabad(context, tabla + u"_MODOSIT"_s))
            execBound(db, u"UPDATE "_s + tabla + u" SET TIPUS = 'M', BUILDNO = BUILDNO + 1 WHERE ID = ?"_s,
                      {id});
        break;
    }
}

// The most names one statement of tablaFelvetelei() looks up, adds or changes: on the server each
// statement is a round trip, and the embedded engine takes up to 32766 values a statement.
constexpr qsizetype Csomag = 250;

// A new item of one table as tablaFelvetelei() writes it.
struct UjTetel
{
    QString tipus;
    QString nev;
    QString kulcs;
    int buildNo = 0;
};

// The names of one table (cleaned, each once, in order) with the outcome of felvetel() called
// for each in turn: the stored items looked up Csomag keys a statement, the decisions made in
// memory (a name added earlier in the call counts as stored, a widening of it goes into its
// insert), then the new items inserted in order, many a statement, and the widened ones changed
// together. Rights are asked once each.
void tablaFelvetelei(AppContext &context, const QString &tabla, const QList<TorzsadatNev> &nevek,
                     std::map<QString, bool> &jogok)
{
    QSqlDatabase db = context.adatModul().MainConnection();
    const auto jog = [&](const QString &kod) {
        auto it = jogok.find(kod);
        if (it == jogok.end())
            it = jogok.emplace(kod, szabad(context, kod)).first;
        return it->second;
    };
    QStringList kulcsok;
    for (const TorzsadatNev &n : nevek)
        kulcsok << schema::nevKulcs(n.nev);
    QStringList keresett = kulcsok;
    keresett.removeDuplicates();
    struct Tarolt
    {
        qint64 id;
        QString tipus;
    };
    std::map<QString, Tarolt> taroltak;
    for (qsizetype kezdet = 0; kezdet < keresett.size(); kezdet += Csomag) {
        const QStringList resz = keresett.mid(kezdet, Csomag);
        QSqlQuery q = execBound(db,
                                u"SELECT ID, TIPUS, MEGNEVEZES_KULCS FROM "_s + tabla +
                                    u" WHERE MEGNEVEZES_KULCS IN ("_s + placeholders(resz.size()) + u")"_s,
                                QVariantList(resz.cbegin(), resz.cend()));
        while (q.next())
            taroltak.insert_or_assign(q.value(2).toString(),
                                      Tarolt{q.value(0).toLongLong(), q.value(1).toString()});
    }
    QList<UjTetel> ujak;
    std::map<QString, qsizetype> ujHelye;
    QVariantList kiterjesztettek; // IDs of stored items
    for (qsizetype i = 0; i < nevek.size(); ++i) {
        const QString &kulcs = kulcsok.at(i);
        const auto uj = ujHelye.find(kulcs);
        const auto tarolt = taroltak.find(kulcs);
        std::optional<QString> tipus;
        if (uj != ujHelye.end())
            tipus = ujak.at(uj->second).tipus;
        else if (tarolt != taroltak.end())
            tipus = tarolt->second.tipus;
        switch (teendo(tipus, nevek.at(i).tipus)) {
        case Teendo::Semmi:
            break;
        case Teendo::Felvetel:
            if (jog(tabla + u"_UJ"_s)) {
                ujHelye.emplace(kulcs, ujak.size());
                ujak.append({QString(nevek.at(i).tipus), nevek.at(i).nev, kulcs});
            }
            break;
        case Teendo::Kiterjesztes:
            if (!jog(tabla + u"_MODOSIT"_s))
                break;
            if (uj != ujHelye.end()) {
                UjTetel &t = ujak[uj->second];
                t.tipus = u"M"_s;
                ++t.buildNo;
            } else {
                kiterjesztettek << tarolt->second.id;
                tarolt->second.tipus = u"M"_s;
            }
            break;
        }
    }
    for (qsizetype kezdet = 0; kezdet < ujak.size(); kezdet += Csomag) {
        const qsizetype darab = std::min(Csomag, ujak.size() - kezdet);
        QVariantList ertekek;
        ertekek.reserve(4 * darab);
        for (qsizetype n = kezdet; n < kezdet + darab; ++n)
            ertekek << ujak.at(n).tipus << ujak.at(n).nev << ujak.at(n).kulcs << ujak.at(n).buildNo;
        execBound(db,
                  u"INSERT INTO "_s + tabla + u" (TIPUS, MEGNEVEZES, MEGNEVEZES_KULCS, BUILDNO) VALUES "_s +
                      placeholders(4, darab),
                  ertekek);
    }
    for (qsizetype kezdet = 0; kezdet < kiterjesztettek.size(); kezdet += Csomag) {
        const QVariantList resz = kiterjesztettek.mid(kezdet, Csomag);
        execBound(db,
                  u"UPDATE "_s + tabla + u" SET TIPUS = 'M', BUILDNO = BUILDNO + 1 WHERE ID IN ("_s +
                      placeholders(resz.size()) + u")"_s,
                  resz);
    }
}

// The name as stored, when it is one to add to one of the three tables.
std::optional<QString> felveheto(QStringView tabla, const QString &bevitt)
{
    // The table is one of the program's own names, never user text.
    if (tabla != TorzsUgyfel && tabla != TorzsJogcim && tabla != TorzsSzovegtorzs)
        return std::nullopt;
    const QString nev = TarolhatoSzoveg(bevitt);
    if (nev.trimmed().isEmpty())
        return std::nullopt;
    return nev;
}

// The names cleaned, each table, name and type once, in order.
QList<TorzsadatNev> egyszerMindegyik(const QList<TorzsadatNev> &nevek)
{
    QList<TorzsadatNev> egyszer;
    QSet<QString> latott;
    for (const TorzsadatNev &n : nevek) {
        const std::optional<QString> nev = felveheto(n.tabla, n.nev);
        if (nev && !latott.contains(n.tabla + QChar(u'\0') + n.tipus + *nev)) {
            latott.insert(n.tabla + QChar(u'\0') + n.tipus + *nev);
            egyszer.append({n.tabla, *nev, n.tipus});
        }
    }
    return egyszer;
}

// The cleaned names of every table, inside the caller's transaction.
void felvetelek(AppContext &context, const QList<TorzsadatNev> &egyszer)
{
    std::map<QString, bool> jogok;
    for (const QStringView tabla : {TorzsUgyfel, TorzsJogcim, TorzsSzovegtorzs}) {
        QList<TorzsadatNev> sajat;
        for (const TorzsadatNev &n : egyszer)
            if (n.tabla == tabla)
                sajat.append(n);
        if (!sajat.isEmpty())
            tablaFelvetelei(context, tabla.toString(), sajat, jogok);
    }
}

} // namespace

void TorzsadatFelvetel(AppContext &context, QStringView tabla, const QString &bevitt, QChar tipus)
{
    const std::optional<QString> nev = felveheto(tabla, bevitt);
    if (!nev)
        return;
    try {
        felvetel(context, tabla.toString(), *nev, tipus);
    } catch (const std::exception &) {
        // The voucher is saved already; master data that could not be completed stays as it was.
    }
}

void TorzsadatFelvetelekTranzakcioban(AppContext &context, const QList<TorzsadatNev> &nevek)
{
    felvetelek(context, egyszerMindegyik(nevek));
}

void TorzsadatFelvetelek(AppContext &context, const QList<TorzsadatNev> &nevek)
{
    const QList<TorzsadatNev> egyszer = egyszerMindegyik(nevek);
    try {
        TDataModule1 &dm = context.adatModul();
        Tranzakcio tx(dm.engine(), dm.MainConnection());
        if (tx.isActive()) {
            felvetelek(context, egyszer);
            if (tx.commit())
                return;
        }
    } catch (const std::exception &) {
        // Rolled back: each name on its own below.
    }
    for (const TorzsadatNev &n : std::as_const(egyszer))
        TorzsadatFelvetel(context, n.tabla, n.nev, n.tipus);
}

} // namespace tb

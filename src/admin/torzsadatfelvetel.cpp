#include "torzsadatfelvetel.h"

#include "appcontext.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "jogosultsag.h"
#include "segedfuggvenyek.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariant>
#include <exception>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

void felvetel(AppContext &context, const QString &tabla, const QString &nev, QChar tipus)
{
    const RunState &st = context.allapot;
    const auto szabad = [&](QStringView muvelet) {
        return JogosultsagEllenorzesCegre(context, QString(tabla + muvelet), st.AktualisCegID,
                                          st.AktualisFelhasznaloID, true);
    };
    QSqlDatabase db = context.adatModul().MainConnection();
    QSqlQuery q =
        execBound(db, u"SELECT ID, TIPUS FROM "_s + tabla + u" WHERE MEGNEVEZES_KULCS = ? LIMIT 1"_s,
                  {schema::nevKulcs(nev)});
    if (!q.next()) {
        q.finish();
        if (szabad(u"_UJ"))
            execBound(
                db, u"INSERT INTO "_s + tabla + u" (TIPUS, MEGNEVEZES, MEGNEVEZES_KULCS) VALUES (?, ?, ?)"_s,
                {QString(tipus), nev, schema::nevKulcs(nev)});
        return;
    }
    const qint64 id = q.value(0).toLongLong();
    const QString tarolt = q.value(1).toString().toUpper();
    q.finish();
    if (tarolt == u"M"_s || tarolt == QString(tipus).toUpper())
        return;
    if (szabad(u"_MODOSIT"))
        execBound(db, u"UPDATE "_s + tabla + u" SET TIPUS = 'M', BUILDNO = BUILDNO + 1 WHERE ID = ?"_s, {id});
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

void TorzsadatFelvetelek(AppContext &context, const QList<TorzsadatNev> &nevek)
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
    try {
        TDataModule1 &dm = context.adatModul();
        Tranzakcio tx(dm.engine(), dm.MainConnection());
        if (tx.isActive()) {
            for (const TorzsadatNev &n : std::as_const(egyszer))
                felvetel(context, n.tabla, n.nev, n.tipus);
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

/*
 * Reads and writes the three master-data tables that TorzsKategoriak describes. It lists items
 * with a computed offer-place label, loads one item, validates an edit form, saves it and deletes
 * it. The offer place is stored in TIPUS as "B", "K" or "M", and FelajanlasIndex, FelajanlasTipus
 * and FelajanlasListaSzoveg translate it to and from the combo index and the list text.
 * TorzsadatEllenorzes checks the right, the name, duplicates and concurrent changes, and yields
 * through ujBuildNo the change counter that TorzsadatMentes writes on an update. A save runs in
 * one transaction with the reset of competing defaults.
 */
#include "torzsadatok.h"

#include "appcontext.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "jogosultsag.h"
#include "segedfuggvenyek.h"
#include "services.h"
#include "sqlerror.h"

#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

// This column order fixes the indexes tetelSor reads: 0 is ID through 4 BUILDNO, and any extra
// column lands at 5.
const QString Tetelmezok = u"ID, TIPUS, MEGNEVEZES, ALAPERTELMEZETT, BUILDNO"_s;

// This is a null of string type, so the bound parameter is a typed NULL rather than an invalid
// variant.
QVariant nullSzoveg()
{
    return QVariant(QMetaType::fromType<QString>());
}

TorzsTetel tetelSor(const QSqlQuery &q, bool calcTipussal)
{
    TorzsTetel t;
    t.id = q.value(0).toInt();
    // The code is trimmed so that a padded value still compares equal to "B" or "K".
    t.tipus = q.value(1).toString().trimmed();
    t.megnevezes = q.value(2).toString();
    // Only "T" marks the default; NULL or any other value reads as false.
    t.alapertelmezett = q.value(3).toString() == u"T"_s;
    t.buildNo = q.value(4).toInt();
    // The list query supplies the label as column 5; a single-item load has no such column and
    // derives the label here.
    t.calcTipus = calcTipussal ? q.value(5).toString() : FelajanlasListaSzoveg(t.tipus);
    return t;
}

} // namespace

const QList<TorzsKategoria> &TorzsKategoriak()
{
    // The list is built once on the first call, and the reference stays valid afterwards, which
    // lets TorzsKategoriaTablabol return pointers into it.
    static const QList<TorzsKategoria> lista{
        {u"Partnerek"_s, u"Partner"_s, u"Ugyfel"_s, u"UgyfelQ"_s, u"UGYFEL"_s, u"Partner neve"_s,
         u"Partner neve:"_s, u"torzsadat_partnerek.htm"_s, 100, u"Kérem, adja meg a partner nevét!"_s,
         u"Biztos benne, hogy mindig ez a partner kerüljön felajánlásra bevétel és kiadás rögzítése esetén is?"_s,
         u"Ilyen nevű partner már szerepel a nyilvántartásban!"_s},
        {u"Jogcímek"_s, u"Jogcím"_s, u"Jogcim"_s, u"JogcimQ"_s, u"JOGCIM"_s, u"Jogcím neve"_s,
         u"Jogcím neve:"_s, u"torzsadat_jogcimek.htm"_s, 20, u"Kérem, adja meg a jogcím nevét!"_s,
         u"Biztos benne, hogy mindig ez a jogcím kerüljön felajánlásra bevétel és kiadás rögzítése esetén is?"_s,
         u"Ilyen nevű jogcím már szerepel a nyilvántartásban!"_s},
        {u"Szövegtörzs"_s, u"Szöveg"_s, u"Szovegtorzs"_s, u"SzovegtorzsQ"_s, u"SZOVEGTORZS"_s,
         u"Megnevezés"_s, u"Megnevezés:"_s, u"torzsadat_szovegtorzs.htm"_s, 100,
         u"Kérem, adja meg a megnevezést!"_s,
         u"Biztos benne, hogy mindig ez a megnevezés kerüljön felajánlásra bevétel és kiadás rögzítése "
         u"esetén "
         u"is?"_s,
         u"Ilyen nevű megnevezés már szerepel a nyilvántartásban!"_s},
    };
    return lista;
}

const TorzsKategoria *TorzsKategoriaTablabol(QStringView tabla)
{
    // The match ignores letter case, and an unknown table gives nullptr.
    for (const TorzsKategoria &k : TorzsKategoriak())
        if (tabla.compare(k.tabla, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

QStringList FelajanlasSzovegek()
{
    // The order matches FelajanlasIndex: index 0 is for both types, 1 only for "B", 2 only for
    // "K".
    return {u"Bevétel és kiadás esetén is látható"_s, u"Csak bevétel esetén látható"_s,
            u"Csak kiadás esetén látható"_s};
}

int FelajanlasIndex(const QString &tipus)
{
    if (tipus == u"B"_s)
        return 1;
    if (tipus == u"K"_s)
        return 2;
    // Any code other than "B" or "K", including "M" and an empty code, maps to index 0.
    return 0;
}

QString FelajanlasTipus(int index)
{
    if (index == 1)
        return u"B"_s;
    if (index == 2)
        return u"K"_s;
    // Any index other than 1 or 2 yields "M", so an out-of-range combo index is stored as offered
    // for both.
    return u"M"_s;
}

QString FelajanlasListaSzoveg(const QString &tipus)
{
    if (tipus == u"B"_s)
        return u"bevételnél"_s;
    if (tipus == u"K"_s)
        return u"kiadásnál"_s;
    return u"bevételnél és kiadásnál"_s;
}

QList<TorzsTetel> TorzsadatLista(AppContext &context, const TorzsKategoria &kategoria,
                                 const QString &rendezoMezo, Qt::SortOrder irany)
{
    static const QStringList mezok{u"ID"_s,      u"TIPUS"_s,    u"MEGNEVEZES"_s, u"ALAPERTELMEZETT"_s,
                                   u"BUILDNO"_s, u"CALCTIPUS"_s};
    // The sort column is checked against a fixed list before it goes into the SQL text; anything
    // else falls back to MEGNEVEZES.
    const QString mezo = mezok.contains(rendezoMezo.toUpper()) ? rendezoMezo.toUpper() : u"MEGNEVEZES"_s;
    // Only the name column gets the engine's name-ordering expression; the other columns sort as
    // stored.
    const QString rendezes = mezo == u"MEGNEVEZES"_s ? context.adatModul().engine().nameOrder(mezo) : mezo;
    // ID is added as a tiebreaker, so rows with equal sort values keep one order between loads.
    const QString sql =
        u"SELECT "_s + Tetelmezok +
        u", CASE WHEN TIPUS = ? THEN ? WHEN TIPUS = ? THEN ? ELSE ? END AS CALCTIPUS FROM "_s +
        kategoria.sqlTabla() + u" ORDER BY "_s + rendezes +
        (irany == Qt::DescendingOrder ? u" DESC"_s : u" ASC"_s) + u", ID"_s;
    QSqlDatabase db = context.adatModul().MainConnection();
    // The five values fill the CASE in order: "B" and its label, "K" and its label, then the label
    // for everything else.
    QSqlQuery q = execBound(db, sql,
                            {u"B"_s, FelajanlasListaSzoveg(u"B"_s), u"K"_s, FelajanlasListaSzoveg(u"K"_s),
                             FelajanlasListaSzoveg(u"M"_s)});
    QList<TorzsTetel> lista;
    while (q.next())
        lista << tetelSor(q, true);
    return lista;
}

bool FokonyviSzamos(const TorzsKategoria &kategoria)
{
    // Only items of the table whose name equals the schema's Jogcim table carry a FOKONYVISZAM
    // column.
    return kategoria.sqlTabla() == schema::Jogcim().name;
}

std::optional<TorzsTetel> TorzsTetelBetoltes(AppContext &context, const TorzsKategoria &kategoria, int id)
{
    QSqlDatabase db = context.adatModul().MainConnection();
    const bool szamla = FokonyviSzamos(kategoria);
    // FOKONYVISZAM follows the five common columns at index 5, which is why tetelSor is told not
    // to read a label there.
    QSqlQuery q = execBound(db,
                            u"SELECT "_s + Tetelmezok + (szamla ? u", FOKONYVISZAM"_s : QString()) +
                                u" FROM "_s + kategoria.sqlTabla() + u" WHERE ID = ?"_s,
                            {id});
    // A missing row, for example one deleted meanwhile, gives nullopt.
    if (!q.next())
        return std::nullopt;
    TorzsTetel t = tetelSor(q, false);
    // A NULL account becomes an empty string.
    if (szamla)
        t.fokonyviSzam = q.value(5).isNull() ? QString() : q.value(5).toString();
    return t;
}

QString TorzsNevNormalizalas(const QString &nev)
{
    // Line breaks are replaced first and trimming comes last, so a name ending in a line break
    // loses it.
    return TarolhatoSzoveg(SortoresCsere(nev)).trimmed();
}

TorzsEllenorzes TorzsadatEllenorzes(AppContext &context, const TorzsKategoria &kategoria,
                                    const TorzsUrlap &urlap, int *ujBuildNo)
{
    // The category's right to add or to change, whoever calls.
    if (!JogosultsagEllenorzes(context, urlap.id == 0 ? kategoria.jogUj() : kategoria.jogModosit()))
        return TorzsEllenorzes::Hiba;
    if (urlap.megnevezes.isEmpty()) {
        context.FigyelmeztetoUzenet(kategoria.uresNevUzenet);
        return TorzsEllenorzes::NevHiba;
    }
    // The question is asked only for a default item offered for both types (index 0); declining
    // stops the save with no further message.
    if (urlap.alapertelmezett && urlap.felajanlas == 0 &&
        context.uzenetek().question(kategoria.mindketKerdes, u"Kérdés"_s, MessageService::Answer::Yes) !=
            MessageService::Answer::Yes)
        return TorzsEllenorzes::Hiba;
    QSqlDatabase db = context.adatModul().MainConnection();
    // Duplicates are found by name key, excluding the item itself; for a new item, "ID <> 0"
    // excludes nothing.
    if (RekordSzam(db, u"ID"_s, kategoria.sqlTabla(), u"ID <> ? AND MEGNEVEZES_KULCS = ?"_s,
                   {urlap.id, schema::nevKulcs(urlap.megnevezes)}) > 0) {
        context.FigyelmeztetoUzenet(kategoria.duplikaltUzenet);
        return TorzsEllenorzes::NevHiba;
    }
    int buildNo = 0;
    if (urlap.id != 0) {
        // The counter loaded with the form is compared with the stored one to detect a deletion or
        // change by someone else.
        const ValtozasEredmeny v =
            ValtozasEllenorzes(db, kategoria.sqlTabla(), urlap.id, urlap.betoltottBuildNo);
        if (v.valtozas == Valtozas::Torolve) {
            context.FigyelmeztetoUzenet(
                u"Ezt a tételt egy másik felhasználó kitörölte, így a mentés nem lehetséges!"_s);
            return TorzsEllenorzes::Hiba;
        }
        if (v.valtozas == Valtozas::Modositva) {
            context.FigyelmeztetoUzenet(
                u"A tétel adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"_s);
            return TorzsEllenorzes::Hiba;
        }
        // An edited item gets the next counter from the check, while a new item keeps 0.
        buildNo = v.ujBuildNo();
    }
    // ujBuildNo may be null when the caller needs only the verdict.
    if (ujBuildNo)
        *ujBuildNo = buildNo;
    return TorzsEllenorzes::Rendben;
}

int TorzsadatMentes(AppContext &context, const TorzsKategoria &kategoria, const TorzsUrlap &urlap,
                    int buildNo)
{
    QSqlDatabase db = context.adatModul().MainConnection();
    const QString tabla = kategoria.sqlTabla();
    const QString tipus = FelajanlasTipus(urlap.felajanlas);
    // A default item stores "T" and any other a typed NULL, matching tetelSor and the IS NULL test
    // of the delete.
    const QVariant jel = urlap.alapertelmezett ? QVariant(u"T"_s) : nullSzoveg();
    int mentett = 0;
    try {
        Tranzakcio tx(context.adatModul().engine(), db);
        // A transaction that could not start is turned into SqlError, so the single warning path
        // below handles it.
        if (!tx.isActive())
            throw SqlError(tx.error());
        int id = 0;
        if (urlap.id == 0) {
            // New items start at BUILDNO 0, and RETURNING ID yields the generated key.
            QSqlQuery q = execBound(db,
                                    u"INSERT INTO "_s + tabla +
                                        u" (TIPUS, MEGNEVEZES, MEGNEVEZES_KULCS, ALAPERTELMEZETT, BUILDNO) "
                                        u"VALUES (?, ?, ?, ?, 0) "
                                        u"RETURNING ID"_s,
                                    {tipus, urlap.megnevezes, schema::nevKulcs(urlap.megnevezes), jel});
            if (q.next())
                id = q.value(0).toInt();
        } else {
            QSqlQuery q = execBound(
                db,
                u"UPDATE "_s + tabla +
                    u" SET TIPUS = ?, MEGNEVEZES = ?, MEGNEVEZES_KULCS = ?, ALAPERTELMEZETT = ?, BUILDNO = ? "
                    u"WHERE ID = ?"_s,
                {tipus, urlap.megnevezes, schema::nevKulcs(urlap.megnevezes), jel, buildNo, urlap.id});
            // An update that matched no row (the item was deleted meanwhile) leaves id at 0, which
            // is treated as a failure.
            if (q.numRowsAffected() == 1)
                id = urlap.id;
        }
        if (id == 0)
            throw SqlError(u"A tétel nem íródott ki."_s);
        // The ledger account is written in a separate statement, only for that table; an empty
        // value is stored as NULL.
        if (FokonyviSzamos(kategoria))
            execBound(db, u"UPDATE "_s + tabla + u" SET FOKONYVISZAM = ? WHERE ID = ?"_s,
                      {urlap.fokonyviSzam.isEmpty() ? nullSzoveg() : QVariant(urlap.fokonyviSzam), id});
        // For example, saving a default "B" item clears the defaults of "B" and "M" items but
        // leaves a "K" default in place.
        if (urlap.alapertelmezett) {
            // An item for both voucher types competes with every other; one for a single type
            // with the items of that type and those for both.
            if (tipus == u"M"_s)
                execBound(db, u"UPDATE "_s + tabla + u" SET ALAPERTELMEZETT = NULL WHERE ID <> ?"_s, {id});
            else
                execBound(db,
                          u"UPDATE "_s + tabla +
                              u" SET ALAPERTELMEZETT = NULL WHERE ID <> ? AND (TIPUS = ? OR TIPUS = ?)"_s,
                          {id, tipus, u"M"_s});
        }
        // A failed commit is handled like any other statement error.
        if (!tx.commit())
            throw SqlError(tx.error());
        mentett = id;
    } catch (const SqlError &) {
        mentett = 0;
    }
    // One warning covers every caught failure, and the caller gets 0.
    if (mentett == 0)
        context.FigyelmeztetoUzenet(
            u"Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!"_s);
    return mentett;
}

bool TorzsadatTorles(AppContext &context, const TorzsKategoria &kategoria, int id, bool alapertelmezett)
{
    if (!JogosultsagEllenorzes(context, kategoria.jogTorol()))
        return false;
    // The flag comes from the caller's copy; the DELETE below checks the stored value again.
    if (alapertelmezett) {
        context.FigyelmeztetoUzenet(
            u"Alapértelmezettnek kijelölt tétel biztonsági okokból nem törölhető!"_s + u'\n' +
            u"Amennyiben mindenképp szeretné törölni ezt a tételt, úgy szüntesse meg az alapértelmezett kijelölést!"_s);
        return false;
    }
    // The default button here is No.
    if (context.uzenetek().question(u"Biztos benne, hogy véglegesen törölni szeretné ezt a tételt?"_s,
                                    u"Törlés"_s, MessageService::Answer::No) != MessageService::Answer::Yes)
        return false;
    QSqlDatabase db = context.adatModul().MainConnection();
    // The IS NULL condition also skips an item that became default after it was loaded; true is
    // returned whether or not a row was removed.
    execBound(db, u"DELETE FROM "_s + kategoria.sqlTabla() + u" WHERE ALAPERTELMEZETT IS NULL AND ID = ?"_s,
              {id});
    return true;
}

} // namespace tb

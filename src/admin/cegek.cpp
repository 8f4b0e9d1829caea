/*
 * Manages the companies listed in the system database's CEGEK table: listing, loading, validating
 * and saving a row, checking or dropping a company's own database, and deleting a company with its
 * permissions. Row work goes through RendszerConnection. Database checks and drops open the Forras
 * or Szerver connection only for one call and close it again. UjCegAdatbazis ties the steps
 * together: it opens the source company, ensures the new database with the user's answers, checks
 * it, then copies each chosen table through TablaAtvetel in AtvehetoTablak order.
 */
#include "cegek.h"

#include "adatbazis.h"
#include "adatbazisnyitas.h"
#include "appcontext.h"
#include "datamodule.h"
#include "dbhelpers.h"
#include "services.h"
#include "sqlerror.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <beallitasok.h>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

using Kapcsolat = TDataModule1::Kapcsolat;

// Shown by CegRogzites whenever no row was inserted or updated, including after a thrown SqlError.
const QString MentesHiba = u"Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!"_s;

// NULL, as for a company never saved, gives an invalid QDateTime; so does text in any other
// format.
QDateTime datumIdo(const QVariant &v)
{
    if (v.isNull())
        return {};
    // The embedded engine hands date-times over as "yyyy-MM-dd HH:mm:ss" text.
    if (v.metaType().id() == QMetaType::QString)
        return QDateTime::fromString(v.toString(), u"yyyy-MM-dd HH:mm:ss"_s);
    return v.toDateTime();
}

// The column positions must match CegOszlopok: ID, name, database, build number, last save.
Ceg cegSor(const QSqlQuery &q)
{
    return Ceg{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
               datumIdo(q.value(4))};
}

const QString CegOszlopok = u"SELECT ID, CEGNEV, ADATBAZIS, BUILDNO, UTOLSOMENTES FROM CEGEK"_s;

} // namespace

// Connects to the company's database on Forras only to run the engine's check, then closes it
// before reporting. Returns false without a message when the company row is gone.
bool CegAdatbazisEllenorzes(AppContext &context, int id)
{
    const std::optional<Ceg> ceg = CegBetoltes(context, id);
    if (!ceg)
        return false;
    TDataModule1 &dm = context.adatModul();
    const RunState &st = context.allapot;
    QString hiba;
    bool ep = false;
    {
        // The wait cursor is scoped to connecting and checking, so it is gone before the message
        // box shows.
        WaitCursor wait(context.cursor());
        ep = dm.Kapcsolodas(Kapcsolat::Forras, st.SQLJelszo(), st.SQLFelhasznalo(), true, st.Adatforras(),
                            ceg->adatbazis);
        if (ep) {
            QSqlDatabase db = dm.connection(Kapcsolat::Forras);
            ep = dm.engine().checkDatabase(db, &hiba);
        } else {
            // When connecting fails, the data module's connection error becomes the detail shown
            // in the warning.
            hiba = dm.kapcsolodasiHiba();
        }
        dm.close(Kapcsolat::Forras);
    }
    if (ep)
        context.InformaciosUzenet(u"A(z) "_s + ceg->cegnev + u" adatbázisa ép, sérülést nem találtunk."_s);
    else
        context.FigyelmeztetoUzenet(u"A(z) "_s + ceg->cegnev +
                                    u" adatbázisának ellenőrzése hibát talált ("_s +
                                    dm.engine().databaseLocation(ceg->adatbazis) + u")!\r\n"_s + hiba);
    return ep;
}

// An empty database name counts as success, so deleting a company that never got a database still
// goes on.
bool CegAdatbazisEltavolitas(AppContext &context, const QString &adatbazis)
{
    if (adatbazis.trimmed().isEmpty())
        return true;
    TDataModule1 &dm = context.adatModul();
    Engine &engine = dm.engine();
    const RunState &st = context.allapot;
    // Works through the engine's server database; a failed connection returns false.
    if (!dm.Kapcsolodas(Kapcsolat::Szerver, st.SQLJelszo(), st.SQLFelhasznalo(), true, st.Adatforras(),
                        engine.serverDatabase()))
        return false;
    QSqlDatabase server = dm.SzerverConnection();
    bool ok = true;
    // A database that does not exist counts as success. An existing one is dropped only when its
    // name passes isCompanyDatabaseName; otherwise the result is false.
    if (engine.databaseExists(server, adatbazis)) {
        ok = Engine::isCompanyDatabaseName(adatbazis);
        if (ok) {
            dm.AdatbazisFolyamatokLeallitasa(Kapcsolat::Szerver, adatbazis);
            ok = engine.dropDatabase(server, adatbazis, nullptr);
        }
    }
    dm.close(Kapcsolat::Szerver);
    return ok;
}

// ID is the last sort key, so companies with equal names or save times always come in the same
// order.
QList<Ceg> CegekListaja(AppContext &context, CegRendezes rendezes, Qt::SortOrder irany)
{
    // Never-saved companies come first in ascending order on both engines.
    const Engine &engine = context.adatModul().engine();
    QString sorrend;
    // The engine's nameOrder supplies the sort expression for the name, and the direction is
    // appended after it; sorrend comes only from these fixed strings.
    if (rendezes == CegRendezes::Cegnev)
        sorrend = engine.nameOrder(u"CEGNEV"_s) + (irany == Qt::AscendingOrder ? u" ASC"_s : u" DESC"_s);
    else
        sorrend = irany == Qt::AscendingOrder ? u"UTOLSOMENTES ASC NULLS FIRST"_s
                                              : u"UTOLSOMENTES DESC NULLS LAST"_s;
    QSqlDatabase db = context.adatModul().RendszerConnection();
    QSqlQuery q = execBound(db, CegOszlopok + u" ORDER BY "_s + sorrend + u", ID"_s);
    QList<Ceg> cegek;
    while (q.next())
        cegek << cegSor(q);
    return cegek;
}

std::optional<Ceg> CegBetoltes(AppContext &context, int id)
{
    QSqlDatabase db = context.adatModul().RendszerConnection();
    QSqlQuery q = execBound(db, CegOszlopok + u" WHERE ID = ?"_s, {id});
    // Gives nullopt when no row has the ID, for example after another user deleted the company.
    if (!q.next())
        return std::nullopt;
    return cegSor(q);
}

// Returns the first problem found, or nullopt when the save may go on. Uniqueness compares
// nevKulcs keys of rows other than `id`, so for a new company (id 0) every row is compared.
std::optional<CegHiba> CegEllenorzes(AppContext &context, int id, const QString &cegnev, int betoltottBuildNo,
                                     int *ujBuildNo)
{
    if (cegnev.isEmpty())
        return CegHiba{u"Kérem, adja meg a cég nevét!"_s, true};
    QSqlDatabase db = context.adatModul().RendszerConnection();
    if (RekordSzam(db, u"ID"_s, u"CEGEK"_s, u"CEGNEV_KULCS = ? AND ID <> ?"_s,
                   {schema::nevKulcs(cegnev), id}) > 0)
        return CegHiba{u"Ilyen cégnév már szerepel a nyilvántartásban!"_s, true};
    // A new company keeps build number 0. For an existing one, ValtozasEllenorzes compares the
    // stored number with the loaded one and gives the number to store.
    int buildNo = 0;
    if (id != 0) {
        const ValtozasEredmeny v = ValtozasEllenorzes(db, u"CEGEK"_s, id, betoltottBuildNo);
        if (v.valtozas == Valtozas::Torolve)
            return CegHiba{u"Ezt a céget egy másik felhasználó kitörölte, így a mentés nem lehetséges!"_s};
        if (v.valtozas == Valtozas::Modositva)
            return CegHiba{
                u"A cég adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"_s};
        buildNo = v.ujBuildNo();
    }
    // ujBuildNo may be null when only the check is wanted.
    if (ujBuildNo)
        *ujBuildNo = buildNo;
    return std::nullopt;
}

// Inserts when id is 0, naming a new database with AdatbazisNevKeszites and storing both names
// with their nevKulcs keys. Otherwise it updates the name and build number. Returns the saved ID,
// or 0 after showing MentesHiba.
int CegRogzites(AppContext &context, int id, const QString &cegnev, int buildNo)
{
    QSqlDatabase db = context.adatModul().RendszerConnection();
    int mentett = 0;
    try {
        if (id == 0) {
            const QString adatbazis = context.adatModul().AdatbazisNevKeszites(cegnev);
            QSqlQuery q = execBound(
                db,
                u"INSERT INTO CEGEK (CEGNEV, CEGNEV_KULCS, ADATBAZIS, ADATBAZIS_KULCS, BUILDNO) "
                u"VALUES (?, ?, ?, ?, ?) RETURNING ID"_s,
                {cegnev, schema::nevKulcs(cegnev), adatbazis, schema::nevKulcs(adatbazis), buildNo});
            if (q.next())
                mentett = q.value(0).toInt();
        } else {
            QSqlQuery q =
                execBound(db, u"UPDATE CEGEK SET CEGNEV = ?, CEGNEV_KULCS = ?, BUILDNO = ? WHERE ID = ?"_s,
                          {cegnev, schema::nevKulcs(cegnev), buildNo, id});
            // An update counts only when it touched exactly one row; zero means no row has this ID
            // any more.
            if (q.numRowsAffected() == 1)
                mentett = id;
        }
    } catch (const SqlError &) {
        mentett = 0;
    }
    if (mentett == 0)
        context.FigyelmeztetoUzenet(MentesHiba);
    return mentett;
}

bool CegTorles(AppContext &context, int id)
{
    // The company in use is refused before the user is asked anything.
    if (id == context.allapot.AktualisCegID()) {
        context.FigyelmeztetoUzenet(u"Ez a cég nem törölhető, mert jelenleg is használatban van!"_s);
        return false;
    }
    if (context.uzenetek().question(u"FIGYELEM! A CÉG TÖRLÉSÉVEL A CÉG ÖSSZES ADATA EL FOG VESZNI!"_s +
                                        u'\n' +
                                        u"Biztos benne, hogy véglegesen törölni szeretné ezt a céget?"_s,
                                    u"Törlés"_s, MessageService::Answer::No) != MessageService::Answer::Yes)
        return false;
    WaitCursor wait(context.cursor());
    const std::optional<Ceg> ceg = CegBetoltes(context, id);
    if (!ceg)
        return true; // another user deleted it meanwhile
    // The database is dropped before the rows are deleted, so a failed drop leaves the company
    // listed, and it can be deleted again later.
    if (!CegAdatbazisEltavolitas(context, ceg->adatbazis)) {
        context.FigyelmeztetoUzenet(u"A cég adatbázisának eltávolítása a kiszolgálóról nem sikerült!"_s +
                                    u'\n' +
                                    u"(Ennek lehetséges oka, hogy az adatbázis épp használatban van!)"_s);
        return false;
    }
    QSqlDatabase db = context.adatModul().RendszerConnection();
    bool ok = false;
    {
        // Both deletes share one transaction, and `&&` stops at the first failure before commit,
        // so the company row and its JOGOSULTSAGOK rows go together or not at all.
        Tranzakcio tx(context.adatModul().engine(), db);
        QSqlQuery q(db);
        ok = tx.isActive() && execStatement(q, u"DELETE FROM CEGEK WHERE ID = ?"_s, {id}) &&
             execStatement(q, u"DELETE FROM JOGOSULTSAGOK WHERE CEGID = ?"_s, {id}) && tx.commit();
    }
    if (!ok)
        context.FigyelmeztetoUzenet(
            u"Hiba történt a céges bejegyzések eltávolítása közben! A cég törlése nem sikerült!"_s);
    return ok;
}

// The tables a new company may take over, in copy order, each with the label used in status and
// error text.
const QList<AtvehetoTabla> &AtvehetoTablak()
{
    static const QList<AtvehetoTabla> tablak{
        {u"UGYFEL"_s, u"Törzsadatok - Nevek"_s},
        {u"JOGCIM"_s, u"Törzsadatok - Jogcímek"_s},
        {u"SZOVEGTORZS"_s, u"Törzsadatok - Szövegtörzs"_s},
        {u"BEALLITASOK"_s, u"Beállítások"_s},
    };
    return tablak;
}

// Copies one table's rows into the emptied target table inside one transaction. On any failure the
// target is emptied again, so it is not left half filled.
bool TablaAtvetel(AppContext &context, QSqlDatabase forras, QSqlDatabase cel, const QString &tabla,
                  const QString &felirat, StatusSink &status, const Haladas &haladas)
{
    Engine &engine = context.adatModul().engine();
    status.status(felirat + u" átvétele"_s);
    WaitCursor wait(context.cursor());
    // Table names are the program's own identifiers (AtvehetoTablak()), never typed text.
    int osszes = 0;
    try {
        osszes = int(RekordSzam(forras, u"*"_s, tabla));
    } catch (const SqlError &) {
        osszes = 0; // the bar then only shows that work goes on; opening tells what is wrong
    }
    QSqlQuery olvas(forras);
    olvas.setForwardOnly(true);
    // A forward-only query walks the whole table without keeping the rows it has already passed.
    if (!olvas.exec(u"SELECT * FROM "_s + tabla)) {
        context.FigyelmeztetoUzenet(u"Az átvenni kívánt "_s + tabla + u" tábla megnyitása nem sikerült!"_s);
        return false;
    }
    auto kiurites = [&] {
        QSqlQuery q(cel);
        return q.exec(u"DELETE FROM "_s + tabla);
    };
    // The target is emptied before the layouts are compared, so even a refused copy leaves the
    // table empty.
    if (!kiurites()) {
        context.FigyelmeztetoUzenet(u"Az új céghez létrehozott adatbázis "_s + tabla +
                                    u" táblájának kiürítése nem sikerült!"_s);
        return false;
    }
    // Key columns are made from their names, never copied: a source of an earlier layout has none.
    const TableDef *definicio = schema::tabla(tabla);
    const auto kulcsForras = [&](const QString &mezo) {
        const ColumnDef *c = definicio ? definicio->column(mezo) : nullptr;
        return c ? c->keyOf : QString();
    };
    const QSqlRecord forrasMezok = olvas.record();
    const QStringList celMezok = engine.columnNames(cel, tabla);
    qsizetype celAdat = 0;
    qsizetype forrasAdat = 0;
    bool megfelelo = true;
    // Layouts match when every non-key target column exists in the source and both sides have the
    // same non-zero count of non-key columns. Example: a target of ID, NEV and a key column of NEV
    // against a source of ID, NEV gives 2 and 2.
    for (const QString &mezo : celMezok) {
        if (kulcsForras(mezo).isEmpty()) {
            ++celAdat;
            megfelelo = megfelelo && forrasMezok.indexOf(mezo) >= 0;
        }
    }
    for (int i = 0; i < forrasMezok.count(); ++i)
        if (kulcsForras(forrasMezok.fieldName(i)).isEmpty())
            ++forrasAdat;
    megfelelo = megfelelo && celAdat > 0 && celAdat == forrasAdat;
    if (!megfelelo) {
        context.FigyelmeztetoUzenet(
            u"Az átvenni kívánt "_s + tabla +
            u" tábla adatstruktúrája elavult vagy nem megfelelő, ezért annak tartalma nem "
            u"vehető át!"_s);
        return false;
    }

    QStringList oszlopok;
    for (const QString &mezo : celMezok)
        if (mezo.compare(u"ID"_s, Qt::CaseInsensitive) != 0) // the target gives new identities
            oszlopok << mezo;
    bool ok = false;
    {
        Tranzakcio tx(engine, cel);
        QSqlQuery ir(cel);
        ok = tx.isActive() && ir.prepare(u"INSERT INTO "_s + tabla + u" ("_s + oszlopok.join(u", "_s) +
                                         u") VALUES ("_s + placeholders(oszlopok.size()) + u')');
        // Progress is reported every 50 rows and at the counted total. The total passed grows with
        // sor when more rows arrive than were counted, and starts at 0 when counting failed.
        int sor = 0;
        if (haladas)
            haladas(0, osszes);
        while (ok && olvas.next()) {
            for (const QString &mezo : oszlopok) {
                const QString nevMezo = kulcsForras(mezo);
                // Key columns are recomputed from their named source column, BUILDNO restarts at
                // 0, and every other column is copied as read.
                if (!nevMezo.isEmpty())
                    ir.addBindValue(schema::nevKulcs(olvas.value(nevMezo).toString()));
                else if (mezo.compare(u"BUILDNO"_s, Qt::CaseInsensitive) == 0)
                    ir.addBindValue(0);
                else
                    ir.addBindValue(olvas.value(mezo));
            }
            ok = ir.exec();
            ++sor;
            if (haladas && (sor % 50 == 0 || sor == osszes))
                haladas(sor, std::max(osszes, sor));
        }
        // A read error that ended next() early also fails the copy, not only a failed insert.
        ok = ok && olvas.lastError().type() == QSqlError::NoError && tx.commit();
    }
    if (!ok) {
        context.FigyelmeztetoUzenet(u"A(z) "_s + felirat + u" átvétele során hiba lépett fel!"_s);
        kiurites();
    }
    return ok;
}

// Returns false when any step failed. Because of `&& ok`, a failed table copy does not stop the
// copies that follow it.
bool UjCegAdatbazis(AppContext &context, const QString &adatbazis, int forrasCegId, const QStringList &tablak,
                    StatusSink &status, const Haladas &haladas)
{
    TDataModule1 &dm = context.adatModul();
    const RunState &st = context.allapot;
    bool atvetel = false;
    // Copying needs both a source company and at least one chosen table; otherwise the new
    // database stays empty.
    if (forrasCegId != 0 && !tablak.isEmpty()) {
        const std::optional<Ceg> forras = CegBetoltes(context, forrasCegId);
        // A failure is told the way every connection failure is.
        const QString forrasAdatbazis = forras ? forras->adatbazis : QString();
        atvetel = dm.Kapcsolodas(Kapcsolat::Forras, st.SQLJelszo(), st.SQLFelhasznalo(), true,
                                 st.Adatforras(), forrasAdatbazis);
        if (!atvetel)
            context.FigyelmeztetoUzenet(
                dm.KapcsolodasiHibaUzenet(Kapcsolat::Forras, st.Adatforras(), forrasAdatbazis));
    }

    AdatbazisKarbantartas karbantartas(context, status);
    bool ok = AdatbazisBiztositasKerdezve(context, karbantartas, Kapcsolat::CegLetrehoz, adatbazis);
    QSqlDatabase cel = dm.connection(Kapcsolat::CegLetrehoz);
    // The check's second argument is true only when nothing will be taken over from another
    // company.
    if (ok)
        ok = AdatbazisHibakKozlese(context, karbantartas,
                                   karbantartas.CegesAdatbazisEllenorzes(cel, !atvetel));
    if (ok && atvetel) {
        QSqlDatabase forras = dm.connection(Kapcsolat::Forras);
        for (const AtvehetoTabla &t : AtvehetoTablak()) {
            if (!tablak.contains(t.tabla))
                continue;
            ok = TablaAtvetel(context, forras, cel, t.tabla, t.felirat, status, haladas) && ok;
            if (t.tabla == u"BEALLITASOK"_s) {
                // The new database gets its own build stamp at its first entry, and no period of
                // the other company is closed in it.
                QSqlQuery q(cel);
                ok = execStatement(
                         q, u"DELETE FROM BEALLITASOK WHERE CIM = ? OR CIM = ?"_s,
                         {beallitas::Build.nev.toString(), beallitas::LezartIdoszak.nev.toString()}) &&
                     ok;
            }
        }
    }
    // Both connections are closed whatever happened, including when the source never opened.
    dm.close(Kapcsolat::Forras);
    dm.close(Kapcsolat::CegLetrehoz);
    return ok;
}

} // namespace tb

/*
 * Keeps the system and company databases present and matching the program's schema at start-up: it
 * connects to the server, opens or creates a database, and adds missing tables, columns, indexes,
 * seed rows and the stored build number. Failures are not shown here but collected through hiba(),
 * and progress texts go to the status sink through label(). Questions only the user can answer
 * (dropping on reset, leftover journal files, an accent mismatch) are returned in AdatbazisLelet,
 * and the answers arrive in AdatbazisValaszok, where an unset answer means the question is still
 * to be asked. Scripts are lists of statements with bound values, run one by one, optionally
 * inside one transaction.
 */
#include "adatbazis.h"

#include "appcontext.h"
#include "dbhelpers.h"
#include "password.h"
#include "registry.h"
#include "services.h"
#include "sqlerror.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <beallitasok.h>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {
// Compared with database names to tell the system database from company ones: a reset never drops
// it, and a missing one is not made while company databases exist.
const QString SystemDatabase = QLatin1StringView(schema::SystemDatabase);
// A first connection attempt that fails after this long means an unreachable server, not a
// wrong password (a tenth of a second of a day's ten-thousandth: 8.64 seconds).
constexpr qint64 SlowFailureMs = 8640;
} // namespace

AdatbazisKarbantartas::AdatbazisKarbantartas(AppContext &context, StatusSink &status)
    : m_context(context), m_status(status)
{
}

void AdatbazisKarbantartas::label(const QString &text)
{
    m_status.status(text);
}

// Messages only pile up here; the caller reads them after the checks.
void AdatbazisKarbantartas::hiba(const QString &text)
{
    m_hibak.append(text);
}

// Splits a script text at lines holding only GO, each non-empty stretch becoming one statement
// without bound values, with CRLF line ends kept. Example: the lines A, GO, GO, B, GO give two
// batches, A and B, because the empty stretch between the two GOs is skipped.
Script AdatbazisKarbantartas::batches(const QStringList &lines)
{
    Script script;
    QString buffer;
    for (const QString &line : lines) {
        if (line.trimmed() == u"GO"_s) {
            if (!buffer.trimmed().isEmpty())
                script.append({buffer, {}});
            buffer.clear();
        } else {
            buffer += line + u"\r\n"_s;
        }
    }
    return script; // what follows the last "GO" is not a batch
}

bool AdatbazisKarbantartas::ScriptFuttatas(QSqlDatabase &db, const QStringList &lines, bool inTransaction)
{
    return ScriptFuttatas(db, batches(lines), inTransaction);
}

// With inTransaction the statements run inside one Tranzakcio that is committed only after all of
// them succeeded; an early return leaves it uncommitted. Without a transaction the statements
// already run stay applied when a later one fails.
bool AdatbazisKarbantartas::ScriptFuttatas(QSqlDatabase &db, const Script &script, bool inTransaction)
{
    Engine &engine = m_context.adatModul().engine();
    std::optional<Tranzakcio> tx;
    if (inTransaction) {
        tx.emplace(engine, db);
        if (!tx->isActive())
            return false;
    }
    for (const Statement &st : script) {
        QSqlQuery q(db);
        if (!execStatement(q, st.sql, st.values))
            return false;
    }
    return !tx || tx->commit();
}

// A single statement outside any transaction, used for one-off column additions, index creation
// and data fixes.
bool AdatbazisKarbantartas::execOne(QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    return ScriptFuttatas(db, Script{{sql, values}}, false);
}

bool AdatbazisKarbantartas::TablaLetezik(QSqlDatabase &db, const QString &table)
{
    return m_context.adatModul().engine().tableExists(db, table);
}

// The engine may return several statements for one table, so they run as one transaction, and the
// failure message names the table.
bool AdatbazisKarbantartas::TablaLetrehozas(QSqlDatabase &db, const TableDef &table)
{
    Script script;
    for (const QString &sql : m_context.adatModul().engine().createTable(table))
        script.append({sql, {}});
    if (ScriptFuttatas(db, script, true))
        return true;
    hiba(u"Nem sikerült a "_s + table.name + u" tábla létrehozása!"_s);
    return false;
}

bool AdatbazisKarbantartas::ensureTable(QSqlDatabase &db, const TableDef &table)
{
    return TablaLetezik(db, table.name) || TablaLetrehozas(db, table);
}

bool AdatbazisKarbantartas::MezoLetezik(QSqlDatabase &db, const QString &table, const QString &column)
{
    // Column names are compared without regard to case.
    return m_context.adatModul().engine().columnNames(db, table).contains(column, Qt::CaseInsensitive);
}

int AdatbazisKarbantartas::MezoHossz(QSqlDatabase &db, const QString &table, const QString &column)
{
    return m_context.adatModul().engine().columnLength(db, table, column);
}

// Opens the server-level connection and settles which password works. A password already stored in
// either registry value gets one attempt with its failure reported. Otherwise the configured
// password, then the older stored one, then an empty one are tried quietly, and whichever works is
// recorded through the registry and RunState.
bool AdatbazisKarbantartas::connectServer()
{
    TDataModule1 &dm = m_context.adatModul();
    RunState &st = m_context.allapot;
    RegistryStore &reg = m_context.registry();
    const QString server = dm.engine().serverDatabase();
    label(u"Kapcsolódás a kiszolgálóhoz"_s);
    // A failure is told only when `jelentve`, kept in hibak() like the checks' own.
    auto attempt = [&](const QString &password, bool jelentve) {
        if (dm.Kapcsolodas(TDataModule1::Kapcsolat::Szerver, password, st.SQLFelhasznalo(), true,
                           st.Adatforras(), server))
            return true;
        if (jelentve)
            hiba(dm.KapcsolodasiHibaUzenet(TDataModule1::Kapcsolat::Szerver, st.Adatforras(), server));
        return false;
    };
    // The embedded engine has no login: one attempt, with its failure reported.
    if (dm.engine().kind() == EngineKind::SQLite)
        return attempt(QString(), true);

    const bool passwordKnown = !reg.read(beallitas::SQLPassAlapertekkel(QString())).isEmpty() ||
                               !reg.read(beallitas::OldSQLPass).trimmed().isEmpty();
    if (passwordKnown)
        return attempt(st.SQLJelszo(), true);

    // First run on this machine: find out which of the known default passwords the server takes.
    QElapsedTimer timer;
    timer.start();
    if (attempt(st.SQLJelszo(), false)) {
        reg.write(beallitas::OldSQLPass, beallitas::Szovegkent(false));
        return true;
    }
    // The server answered and refused the login (or the encryption stopped the connection): what
    // is told at the end is that, not the reasons of a server that cannot be reached.
    const bool elutasitva = Engine::loginRefused(dm.engine().openSqlState()) || dm.engine().openTlsFailed();
    // A failure that is not a refusal and took longer than SlowFailureMs is reported as an
    // unreachable server at once, and the further passwords are not tried.
    if (!elutasitva && timer.elapsed() > SlowFailureMs) {
        hiba(dm.SzerverElerhetetlenUzenet(st.Adatforras()));
        return false;
    }
    const QString older = reg.read(beallitas::SQLPassRegi);
    if (attempt(older, false)) {
        st.elfogadottJelszoRogzitese(older);
        reg.write(beallitas::OldSQLPass, beallitas::Szovegkent(true));
        return true;
    }
    // Tried last; when the server takes it, the empty password is recorded as accepted and written
    // as SQLPass.
    if (attempt(QString(), false)) {
        st.elfogadottJelszoRogzitese(QString());
        reg.write(beallitas::SQLPass, QString());
        return true;
    }
    // An empty password fails in the client already, without the server's word: the refusal
    // of the password given is the one to tell.
    if (elutasitva)
        return attempt(st.SQLJelszo(), true);
    // Neither refused nor slow: reported as an unreachable server.
    hiba(dm.SzerverElerhetetlenUzenet(st.Adatforras()));
    return false;
}

// Makes a new database through the server connection. With the reset switch on, a company database
// is dropped first, and leftover journal files are removed, each only after the caller answered
// its question. An unanswered question sets lelet.kerdes and returns false without creating
// anything; a No answer skips the drop or removal and creation still goes ahead.
bool AdatbazisKarbantartas::createDatabase(const QString &database, const QString &kind,
                                           const AdatbazisValaszok &valaszok, AdatbazisLelet &lelet)
{
    TDataModule1 &dm = m_context.adatModul();
    Engine &engine = dm.engine();
    QSqlDatabase server = dm.SzerverConnection();
    label(kind + u" létrehozása"_s);

    // Engines that keep databases as local files need the server's data folder; without it nothing
    // is created.
    if (engine.hasLocalFiles() && dm.MasterUtvonal(TDataModule1::Kapcsolat::Szerver).isEmpty()) {
        hiba(u"Nem sikerült az adatbázis-kiszolgáló adat útvonalának megállapítása!\r\n"
             u"Ellenőrizze, hogy az adatbázis-kiszolgáló telepítése rendben megtörtént!"_s);
        return false;
    }
    WaitCursor wait(m_context.cursor());
    if (m_context.allapot.ResetKapcsolo() && database != SystemDatabase) {
        if (!valaszok.torles) {
            lelet.kerdes = AdatbazisKerdes::Torles;
            return false;
        }
        if (*valaszok.torles) {
            dm.AdatbazisFolyamatokLeallitasa(TDataModule1::Kapcsolat::Szerver, database);
            engine.dropDatabase(server, database, nullptr);
        }
    }
    // Journal files left without their database would be replayed into a new, empty one.
    if (const QStringList maradek = engine.leftoverFiles(database); !maradek.isEmpty()) {
        if (!valaszok.maradekTorles) {
            lelet.kerdes = AdatbazisKerdes::MaradekFajlok;
            lelet.fajlok = maradek;
            return false;
        }
        if (*valaszok.maradekTorles)
            engine.removeLeftoverFiles(database);
    }
    QString error;
    if (!engine.createDatabase(server, database, &error)) {
        hiba(u"Nem sikerült a "_s + kind + u" létrehozása!"_s);
        return false;
    }
    return true;
}

// Decides whether a database that did not open may be made. One that exists is made anew only
// under the reset switch, and never the system database. A company database that is missing is
// refused when hianyzo forbids creating it on a file-based engine, and a missing system database
// is refused while company databases exist.
bool AdatbazisKarbantartas::letrehozhato(const QString &database, const QString &kind,
                                         HianyzoAdatbazis hianyzo)
{
    TDataModule1 &dm = m_context.adatModul();
    Engine &engine = dm.engine();
    QSqlDatabase server = dm.SzerverConnection();
    const QString hely = engine.databaseLocation(database);
    if (engine.databaseExists(server, database)) {
        // There but not opening: made anew only when the reset option offers to drop it.
        if (m_context.allapot.ResetKapcsolo() && database != SystemDatabase)
            return true;
        hiba(u"Nem sikerült a kapcsolódás a "_s + kind + u"hoz ("_s + hely + u")!\r\n"_s +
             dm.kapcsolodasiHiba());
        return false;
    }
    if (hianyzo == HianyzoAdatbazis::CegesNemFajlbol && engine.hasLocalFiles()) {
        hiba(u"A céges adatbázis nem található!\r\n"_s + hely);
        return false;
    }
    if (database == SystemDatabase && !engine.companyDatabases(server).isEmpty()) {
        hiba(u"A rendszeradatbázis nem található ("_s + hely +
             u")!\r\nCéges adatbázisok viszont vannak, ezért a program nem hoz létre új, üres "
             u"rendszeradatbázist. Állítsa vissza a rendszeradatbázist a legutóbbi biztonsági mentésből!"_s);
        return false;
    }
    return true;
}

// Opens target on database, creating it when allowed, and returns the findings. The loop makes at
// most two connection attempts: the first, and one right after a successful creation. Example: a
// missing company database fails the first attempt, passes letrehozhato and createDatabase, sets
// created, and the second attempt connects; should that fail too, the error is recorded and the
// loop ends. After a successful connectServer the server connection is closed on every path.
AdatbazisLelet AdatbazisKarbantartas::AdatbazisBiztositas(TDataModule1::Kapcsolat target,
                                                          const QString &database,
                                                          const AdatbazisValaszok &valaszok,
                                                          HianyzoAdatbazis hianyzo)
{
    TDataModule1 &dm = m_context.adatModul();
    RunState &st = m_context.allapot;
    AdatbazisLelet lelet;
    // A company's connection never opens, makes or drops the system database.
    if (target != TDataModule1::Kapcsolat::Rendszer && !Engine::isCompanyDatabaseName(database)) {
        hiba(u"Nem sikerült a kapcsolódás az adatbázishoz ("_s + database + u")!"_s);
        return lelet;
    }
    if (!connectServer())
        return lelet;

    dm.close(target);
    const QString kind = database == SystemDatabase ? u"Rendszeradatbázis"_s : u"Céges adatbázis"_s;
    bool created = false;
    for (;;) {
        label(u"Kapcsolódás a "_s + kind + u"hoz"_s);
        if (dm.Kapcsolodas(target, st.SQLJelszo(), st.SQLFelhasznalo(), true, st.Adatforras(), database)) {
            QSqlDatabase db = dm.connection(target);
            QString error;
            if (!dm.engine().prepareDatabase(db, &error)) {
                hiba(u"Nem sikerült a kapcsolódás az adatbázishoz ("_s + database + u")!"_s);
                dm.close(target);
                break;
            }
            // A passing accent check makes the result ok; a failing one asks the caller unless
            // ekezetEllenere is already answered, and that answer becomes the result.
            if (EkezetVizsgalat(db)) {
                lelet.ok = true;
            } else if (!valaszok.ekezetEllenere) {
                lelet.kerdes = AdatbazisKerdes::Ekezet;
                // The connection is not kept open while the answer is pending, and lelet.ok stays
                // false.
                dm.close(target);
            } else {
                lelet.ok = *valaszok.ekezetEllenere;
            }
            break;
        }
        // A database that cannot be opened even right after it was made is not made again.
        if (created) {
            hiba(u"Nem sikerült a kapcsolódás az adatbázishoz ("_s + database + u")!"_s);
            break;
        }
        if (!letrehozhato(database, kind, hianyzo) || !createDatabase(database, kind, valaszok, lelet))
            break;
        created = true;
    }
    dm.close(TDataModule1::Kapcsolat::Szerver);
    return lelet;
}

// Sends the accented character ő through the connection and compares what comes back; a different
// value means the connection does not keep that letter. The registry switch EkezetVizsgalat can
// turn the check off, and then it passes.
bool AdatbazisKarbantartas::EkezetVizsgalat(QSqlDatabase &db)
{
    if (!m_context.registry().get(beallitas::EkezetVizsgalat))
        return true;
    QSqlQuery q(db);
    if (!q.exec(u"SELECT 'ő' AS test"_s) || !q.next())
        return true; // a query error counts as a match
    return q.value(0).toString() == u"ő"_s;
}

// Works in two transactions: the PASSWORD column is widened when shorter than the schema's length,
// then every stored value that password::needsRehash flags is replaced by its hash, raising
// BUILDNO on each changed row.
bool AdatbazisKarbantartas::upgradePasswords(QSqlDatabase &db)
{
    // Older system databases kept passwords as text in a 30-character column.
    Engine &engine = m_context.adatModul().engine();
    const TableDef &t = schema::Felhasznalok();
    if (MezoHossz(db, t.name, u"PASSWORD"_s) < t.column(u"PASSWORD"_s)->length) {
        Script widen;
        for (const QString &sql : engine.widenColumns(db, t, {u"PASSWORD"_s}))
            widen.append({sql, {}});
        if (!ScriptFuttatas(db, widen, true))
            return false;
    }
    Tranzakcio tx(engine, db);
    if (!tx.isActive())
        return false;
    QList<QPair<int, QString>> plain;
    {
        QSqlQuery q(db);
        if (!q.exec(u"SELECT ID, PASSWORD FROM FELHASZNALOK"_s))
            return false;
        while (q.next())
            if (password::needsRehash(q.value(1).toString()))
                plain.append({q.value(0).toInt(), q.value(1).toString()});
    }
    for (const auto &[id, text] : plain) {
        QSqlQuery q(db);
        q.prepare(u"UPDATE FELHASZNALOK SET PASSWORD = ?, BUILDNO = BUILDNO + 1 WHERE ID = ?"_s);
        q.addBindValue(password::hash(text));
        q.addBindValue(id);
        if (!q.exec())
            return false;
    }
    return tx.commit();
}

// A table is rebuilt by relayout when it carries its own collation or lacks any of its key
// columns; tables not present are skipped. Each rebuild has its own transaction, and the first
// failure stops the remaining tables.
bool AdatbazisKarbantartas::szovegMezokFrissitese(QSqlDatabase &db, const QList<const TableDef *> &tablak)
{
    Engine &engine = m_context.adatModul().engine();
    for (const TableDef *t : tablak) {
        if (!TablaLetezik(db, t->name))
            continue;
        bool elavult = engine.carriesOwnCollation(db, t->name);
        const QStringList oszlopok = engine.columnNames(db, t->name);
        for (const ColumnDef &k : t->keyColumns())
            elavult = elavult || !oszlopok.contains(k.name, Qt::CaseInsensitive);
        if (!elavult)
            continue;
        label(t->name + u" tábla frissítése"_s);
        Tranzakcio tx(engine, db);
        QString error;
        if (!tx.isActive() || !engine.relayout(db, *t, &error) || !tx.commit()) {
            hiba(u"A "_s + t->name + u" tábla frissítése (szöveges mezők átalakítása) nem sikerült!"_s);
            return false;
        }
    }
    return true;
}

// Brings the system tables up to date. When none of them exists while company databases do,
// nothing is created. Otherwise each missing table is made and older ones extended; these steps
// all run and their results are gathered in ok, so one failure does not skip the others, while the
// text-column rebuild and the seeding of the administrator user need all of them to have
// succeeded.
bool AdatbazisKarbantartas::RendszerTablakEllenorzese()
{
    QSqlDatabase db = m_context.adatModul().RendszerConnection();
    Engine &engine = m_context.adatModul().engine();
    const QList<const TableDef *> tablak = schema::RendszerTablak();
    const bool ures = std::none_of(tablak.begin(), tablak.end(),
                                   [&](const TableDef *t) { return TablaLetezik(db, t->name); });
    if (ures && !engine.companyDatabases(db).isEmpty()) {
        hiba(u"A rendszeradatbázis üres ("_s + engine.databaseLocation(SystemDatabase) +
             u")!\r\nCéges adatbázisok viszont vannak, ezért a program nem hoz létre benne új táblákat és "
             u"felhasználót. Állítsa vissza a rendszeradatbázist a legutóbbi biztonsági mentésből!"_s);
        return false;
    }
    bool ok = true;
    if (!TablaLetezik(db, u"CEGEK"_s)) {
        ok = TablaLetrehozas(db, schema::Cegek()) && ok;
    } else if (!MezoLetezik(db, u"CEGEK"_s, u"UTOLSOMENTES"_s)) {
        label(u"CEGEK tábla frissítése"_s);
        const QStringList sql = m_context.adatModul().engine().addColumn(schema::Cegek(), u"UTOLSOMENTES"_s);
        if (!execOne(db, sql.first())) {
            hiba(u"A CEGEK tábla frissítése (UTOLSOMENTES mező hozzáadása) nem sikerült!"_s);
            ok = false;
        }
    }
    if (!TablaLetezik(db, u"JOGOSULTSAGOK"_s))
        ok = TablaLetrehozas(db, schema::Jogosultsagok()) && ok;
    if (!TablaLetezik(db, u"FELHASZNALOK"_s)) {
        ok = TablaLetrehozas(db, schema::Felhasznalok()) && ok;
    } else if (!upgradePasswords(db)) {
        hiba(u"A FELHASZNALOK tábla frissítése (jelszavak titkosítása) nem sikerült!"_s);
        ok = false;
    }
    if (!ok || !szovegMezokFrissitese(db, schema::RendszerTablak()))
        return false;
    // An empty user table gets the default administrator row from FeltoltesFelhasznalok.
    if (RekordSzam(db, u"ID"_s, u"FELHASZNALOK"_s) == 0) {
        label(u"Rendszergazda felhasználó rögzítése"_s);
        if (!ScriptFuttatas(db, schema::FeltoltesFelhasznalok(), true)) {
            hiba(u"A Rendszergazda felhasználó rögzítése nem sikerült!"_s);
            return false;
        }
    }
    return true;
}

// Upgrades a company database step by step, each step running only while ok holds, so the first
// failure stops the rest. The build stored in BEALLITASOK is compared with the program's: a newer
// stored build refuses entry, and an older one makes the last step write the program's build. seed
// allows default rows in a newly made JOGCIM table and an empty CIMLETEK table.
bool AdatbazisKarbantartas::CegesAdatbazisEllenorzes(QSqlDatabase &db, bool seed)
{
    Engine &engine = m_context.adatModul().engine();
    const int programBuild = m_context.allapot.buildSzam();
    label(u"Céges adatbázis tábláinak ellenőrzése"_s);
    WaitCursor wait(m_context.cursor());

    bool ok = ensureTable(db, schema::Beallitasok());
    // Stays -1 unless a build was read, which keeps the old-build fix below off.
    int storedBuild = -1;
    bool upgrade = false;
    if (ok) {
        storedBuild = BuildNoLekerdezes(db, 0, u"BEALLITASOK"_s);
        upgrade = storedBuild < programBuild;
        if (programBuild < storedBuild) {
            hiba(u"Az adatbázis verziója frissebb, mint a program verziója, ezért a belépés nem "
                 u"lehetséges!\r\n"
                 u"Ezt az üzenetet azért kapja, mert már elindította egyszer a friss verziót, de most egy "
                 u"régebbi "
                 u"verzióval ("_s +
                 m_context.allapot.ProgramVerzio() +
                 u") próbál belépni!\r\n"
                 u"Frissítse a programot az új verzióra ezen a gépen és ügyeljen arra, hogy a programot "
                 u"arról az "
                 u"útvonalról indítsa, ahová a frissítést telepítette!"_s);
            ok = false;
        }
    }
    if (ok)
        ok = ensureTable(db, schema::Szovegtorzs());
    if (ok)
        ok = ensureTable(db, schema::Ugyfel());
    if (ok) {
        const TableDef &t = schema::Penzmozgasok();
        if (!TablaLetezik(db, t.name)) {
            ok = TablaLetrehozas(db, t);
        } else {
            // A length of exactly 20 is what triggers widening, and all three voucher-number
            // columns are widened together in one transaction.
            if (MezoHossz(db, t.name, u"BIZONYLATSZAM1"_s) == 20) {
                label(u"PENZMOZGASOK tábla frissítése"_s);
                Script widen;
                for (const QString &sql : engine.widenColumns(
                         db, t, {u"BIZONYLATSZAM1"_s, u"BIZONYLATSZAM2"_s, u"BIZONYLATSZAM3"_s}))
                    widen.append({sql, {}});
                if (!ScriptFuttatas(db, widen, true)) {
                    hiba(u"A PENZMOZGASOK tábla frissítése (BIZONYLATSZÁM mezők hosszának változtatása) nem "
                         u"sikerült!"_s);
                    ok = false;
                }
            }
            if (ok && !MezoLetezik(db, t.name, u"FELHASZNALONEV"_s)) {
                label(u"PENZMOZGASOK tábla frissítése"_s);
                if (!execOne(db, engine.addColumn(t, u"FELHASZNALONEV"_s).first())) {
                    hiba(u"A PENZMOZGASOK tábla frissítése (FELHASZNALONEV mező hozzáadása) nem sikerült!"_s);
                    ok = false;
                }
            }
        }
    }
    if (ok && !TablaLetezik(db, u"JOGCIM"_s)) {
        ok = TablaLetrehozas(db, schema::Jogcim());
        if (ok && seed) {
            label(u"Jogcímek feltöltése"_s);
            ScriptFuttatas(db, schema::FeltoltesJogcim(), true);
        }
    }
    if (ok && !MezoLetezik(db, u"JOGCIM"_s, u"FOKONYVISZAM"_s)) {
        label(u"JOGCIM tábla frissítése"_s);
        if (!execOne(db, engine.addColumn(schema::Jogcim(), u"FOKONYVISZAM"_s).first())) {
            hiba(u"A JOGCIM tábla frissítése (FOKONYVISZAM mező hozzáadása) nem sikerült!"_s);
            ok = false;
        }
    }
    if (ok)
        ok = ensureTable(db, schema::Cimletek());
    if (ok)
        ok = ensureTable(db, schema::Valtozasnaplo());
    if (ok)
        ok = szovegMezokFrissitese(db, schema::CegesTablak());
    if (ok && seed && RekordSzam(db, u"ID"_s, u"CIMLETEK"_s) == 0) {
        label(u"Címletek feltöltése"_s);
        ok = ScriptFuttatas(db, schema::FeltoltesCimletek(), true);
        if (!ok)
            hiba(u"A Címletek feltöltése nem sikerült!"_s);
    }
    if (ok && storedBuild >= 1 && storedBuild <= 16) {
        // Builds up to 16 set a daily limit of 500 000 by default that nobody had asked for.
        label(u"Maximum napi záró egyenleg kikapcsolása"_s);
        // Example: a database stored with build 12 whose limit still holds 500000 gets 0, while
        // one whose limit was set to another value keeps it, because the UPDATE matches the old
        // value only.
        execOne(db, u"UPDATE BEALLITASOK SET ERTEK = ? WHERE CIM = ? AND ERTEK = ?"_s,
                {u"0"_s, u"Max napi záró"_s, u"500000"_s});
    }
    if (ok) {
        label(u"Indexállományok ellenőrzése"_s);
        // Each missing index is created by its own statement; the outcome of these statements is
        // not taken into ok.
        for (const IndexDef &index : schema::PenzmozgasokIndexek())
            if (!engine.indexExists(db, index.name))
                execOne(db, engine.createIndex(schema::Penzmozgasok(), index).first());
    }
    if (ok && !engine.yearlyTurnoverKept(db)) {
        // Missing in databases of earlier builds and after the journal table was made anew.
        label(u"Éves forgalmak összesítése"_s);
        QString szoveg;
        Tranzakcio tx(engine, db);
        ok = tx.isActive() && engine.keepYearlyTurnover(db, &szoveg) && tx.commit();
        // When the engine gave no text, the transaction's own error text goes into the message.
        if (!ok && szoveg.isEmpty())
            szoveg = tx.error();
        if (!ok)
            hiba(u"Az éves forgalmak összesítése nem sikerült!\r\n"_s + szoveg);
    }
    if (ok && upgrade) {
        // Delete then insert in one transaction replaces the Build row, so on the next run the
        // stored build equals the program's and upgrade is false.
        ok = ScriptFuttatas(db,
                            Script{{u"DELETE FROM BEALLITASOK WHERE CIM = ?"_s, {u"Build"_s}},
                                   {u"INSERT INTO BEALLITASOK (CIM, ERTEK) VALUES (?, ?)"_s,
                                    {u"Build"_s, QString::number(programBuild)}}},
                            true);
        if (!ok)
            hiba(u"Az adatbázis verziószámának elmentése nem sikerült!"_s);
    }
    return ok;
}

} // namespace tb

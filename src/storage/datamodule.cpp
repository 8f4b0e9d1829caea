/*
 * Keeps up to five named database connections per module and turns failed openings into user
 * messages in Hungarian. Each instance gets its own name prefix, so several modules can share Qt's
 * process-wide connection registry without clashing. Kapcsolodas checks company database names,
 * records the session id of the connection it replaces, opens through the engine and, on failure,
 * picks a message from the connection kind and the engine's last open state. The bounded list of
 * closed session ids feeds MasKapcsolatokSzama, and most other methods hand one connection to a
 * single engine call.
 */
#include "datamodule.h"

#include "appcontext.h"
#include "beallitastar.h"
#include "dbhelpers.h"
#include "registry.h"
#include "sqlerror.h"

#include <QAtomicInt>
#include <QRandomGenerator>
#include <QSqlError>
#include <beallitasok.h>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {
// Shared by all instances; fetchAndAddRelaxed hands out 0, 1, 2…, so the first module's names
// start with "tallerbox0-" and the second's with "tallerbox1-".
QAtomicInt moduleCounter;
const QString CrLf = u"\r\n"_s;
} // namespace

TDataModule1::TDataModule1(AppContext &context)
    : m_context(context), m_engine(Engine::create(context.allapot.Tarhely())),
      m_prefix(u"tallerbox"_s + QString::number(moduleCounter.fetchAndAddRelaxed(1)) + u'-')
{
    // The callback captures the context by reference, so the context must outlive the engine;
    // login, machine name and time are read at each call, not at construction.
    m_engine->setNaploSzerzo([&context] {
        return NaploSzerzo{context.allapot.AktualisLoginNev(), context.allapot.SzamitogepNev(),
                           context.ora().now()};
    });
}

// Every connection is closed through the engine first, then its name is dropped from Qt's
// registry, and only when it was registered.
TDataModule1::~TDataModule1()
{
    closeAll();
    close(Kapcsolat::Szerver);
    close(Kapcsolat::CegLetrehoz);
    close(Kapcsolat::Forras);
    for (Kapcsolat k : {Kapcsolat::Main, Kapcsolat::Rendszer, Kapcsolat::Szerver, Kapcsolat::CegLetrehoz,
                        Kapcsolat::Forras})
        if (QSqlDatabase::contains(connectionName(k)))
            QSqlDatabase::removeDatabase(connectionName(k));
}

QString TDataModule1::connectionName(Kapcsolat which) const
{
    switch (which) {
    case Kapcsolat::Main:
        return m_prefix + u"MainConnection"_s;
    case Kapcsolat::Rendszer:
        return m_prefix + u"RendszerConnection"_s;
    case Kapcsolat::Szerver:
        return m_prefix + u"SzerverConnection"_s;
    case Kapcsolat::CegLetrehoz:
        return m_prefix + u"CegLetrehozConnection"_s;
    case Kapcsolat::Forras:
        return m_prefix + u"ForrasConnection"_s;
    }
    return {};
}

QSqlDatabase TDataModule1::connection(Kapcsolat which) const
{
    // Passing false looks the connection up without opening it; an unregistered name yields an
    // invalid handle.
    return QSqlDatabase::database(connectionName(which), false);
}

bool TDataModule1::Kapcsolodas(Kapcsolat which, const QString &password, const QString &login, bool silent,
                               const QString &dataSource, const QString &database)
{
    WaitCursor wait(m_context.cursor());
    // The reason is written into the member, so a later KapcsolodasiHibaUzenet call can still
    // append it after this method returns.
    QString &error = m_kapcsolodasiHiba;
    error.clear();
    // The connections of companies never open the system database.
    const bool ceges =
        which == Kapcsolat::Main || which == Kapcsolat::CegLetrehoz || which == Kapcsolat::Forras;
    // A company connection to a name the engine does not accept as a company database skips the
    // open and falls through to the failure path with an empty reason.
    bool ok = !ceges || Engine::isCompanyDatabaseName(database);
    if (ok)
        lezarandoMunkamenet(which);
    ok = ok && m_engine->open(connectionName(which), database, Credentials{login, password}, &error);
    if (ok) {
        // Only the server connection refreshes the stored decimal separator.
        if (which == Kapcsolat::Szerver)
            TizedesJelLekerdezes(Kapcsolat::Szerver);
        return true;
    }
    if (!silent)
        m_context.FigyelmeztetoUzenet(KapcsolodasiHibaUzenet(which, dataSource, database));
    return false;
}

QString TDataModule1::KapcsolodasiHibaUzenet(Kapcsolat which, const QString &dataSource,
                                             const QString &database) const
{
    // The reason goes on its own line, and only when the engine gave one.
    const QString indok = m_kapcsolodasiHiba.isEmpty() ? QString() : CrLf + m_kapcsolodasiHiba;
    switch (which) {
    case Kapcsolat::Szerver:
        // The server answered and refused the login, or the encryption stopped the connection:
        // the reasons of an unreachable server would mislead.
        if (Engine::loginRefused(m_engine->openSqlState()))
            return u"Nem sikerült a bejelentkezés a kiszolgálóra ("_s + szerverMegnevezes() + u")!"_s + indok;
        // Reached only when the login was not refused; any other failure is reported as an
        // unreachable server.
        if (m_engine->openTlsFailed())
            return u"Nem sikerült a kapcsolódás a kiszolgálóhoz ("_s + szerverMegnevezes() + u")!"_s + indok;
        return SzerverElerhetetlenUzenet(dataSource);
    case Kapcsolat::Rendszer:
        return u"Nem sikerült a kapcsolódás a rendszeradatbázishoz ("_s + database + u")!"_s + indok;
    case Kapcsolat::Main:
    case Kapcsolat::CegLetrehoz:
    case Kapcsolat::Forras:
        break;
    }
    return u"Nem sikerült a kapcsolódás az adatbázishoz ("_s + database + u")!"_s + indok;
}

QString TDataModule1::szerverMegnevezes() const
{
    // An instance name after a backslash means nothing to a PostgreSQL server.
    return m_engine->kind() == EngineKind::PostgreSQL ? m_engine->serverName()
                                                      : m_context.allapot.Adatforras();
}

void TDataModule1::close(Kapcsolat which)
{
    lezarandoMunkamenet(which);
    if (QSqlDatabase::contains(connectionName(which))) {
        QSqlDatabase db = QSqlDatabase::database(connectionName(which), false);
        m_engine->closeConnection(db);
    }
}

// Runs before every close and reopen, so the id of the session just ended is kept; with 16 already
// stored, adding a 17th drops the oldest.
void TDataModule1::lezarandoMunkamenet(Kapcsolat which)
{
    // A closed session leaves the server's list within moments; a few are enough to keep.
    constexpr qsizetype Megtartott = 16;
    // Unregistered or closed connections have no live session, so nothing is recorded.
    if (!QSqlDatabase::contains(connectionName(which)))
        return;
    QSqlDatabase db = connection(which);
    if (!db.isOpen())
        return;
    if (const QString id = m_engine->sessionId(db); !id.isEmpty()) {
        m_lezartMunkamenetek << id;
        if (m_lezartMunkamenetek.size() > Megtartott)
            m_lezartMunkamenetek.removeFirst();
    }
}

void TDataModule1::closeAll()
{
    // Only the system and main connections; the destructor closes the other three itself.
    close(Kapcsolat::Rendszer);
    close(Kapcsolat::Main);
}

namespace {

// The reasons are chosen by whether `computerName` occurs in `dataSource` (a local server); the
// server is named `megnevezes`.
QString elerhetetlenSzoveg(const QString &dataSource, const QString &computerName, bool oldPasswordKnown,
                           const QString &megnevezes)
{
    const QString closing =
        u"Részletes segítséget a program súgójában (F1) és a KORVELLINE weboldalán talál."_s;
    QStringList lines{u"Nem sikerült a kapcsolódás a kiszolgálóhoz ("_s + megnevezes + u")!"_s, QString(),
                      u"Lehetséges okok:"_s};
    // Case-insensitive substring test: computer "PC1" and data source "pc1\SQLEXPRESS" count as
    // local, and an empty computer name always counts as remote.
    const bool local = !computerName.isEmpty() && dataSource.contains(computerName, Qt::CaseInsensitive);
    if (!local) {
        lines << u"- a kiszolgáló tűzfala blokkolja a számítógép hálózaton keresztül történő kapcsolódását"_s
              << u"- a kiszolgáló gép neve nem megfelelően lett megadva a telepítés során"_s
              << u"- a kiszolgáló gép nincs bekapcsolva"_s
              << u"- a kiszolgáló gépen az adatok tárolásához szükséges adatbázis-kiszolgáló nincs elindítva "
                 u"vagy "
                 u"nincs feltelepítve"_s
              << QString() << closing;
    } else if (oldPasswordKnown) {
        lines
            << u"- az Ön gépe éppen frissítést telepít és újraindítást igényel"_s << QString()
            << u"Lehetséges megoldások:"_s
            << u"- Indítsa újra a számítógépet, illetve telepítse az összes rendszerfrissítést!"_s
            << QString()
            << u"Amennyiben ezek után sem tudja elindítani a programot, akkor az adatok tárolásához "
               u"szükséges "
               u"adatbázis-kiszolgáló megsérült, hívja ügyfélszolgálatunkat a díjmentes helyreállításhoz!"_s;
    } else {
        lines
            << u"- az adatok tárolásához szükséges adatbázis-kiszolgáló nincs elindítva vagy nincs feltelepítve"_s
            << u"- a tűzfal blokkolja a program kapcsolódását"_s << QString() << closing;
    }
    return lines.join(CrLf);
}

} // namespace

QString TDataModule1::szerverElerhetetlenSzoveg(const QString &dataSource, const QString &computerName,
                                                bool oldPasswordKnown)
{
    // Without an engine the data source doubles as the name shown for the server.
    return elerhetetlenSzoveg(dataSource, computerName, oldPasswordKnown, dataSource);
}

QString TDataModule1::SzerverElerhetetlenUzenet(const QString &dataSource) const
{
    // A stored old SQL password that is not blank after trimming selects the local reasons about
    // updates and restarts.
    const bool oldPasswordKnown = !m_context.beallitasok().read(beallitas::OldSQLPass).trimmed().isEmpty();
    // Local or remote by the data source; named as the engine knows the server.
    return elerhetetlenSzoveg(dataSource, m_context.allapot.SzamitogepNev(), oldPasswordKnown,
                              szerverMegnevezes());
}

void TDataModule1::TizedesJelLekerdezes(Kapcsolat which)
{
    QSqlDatabase db = connection(which);
    // '.' is stored first and overwritten only when the connection is open, so a closed connection
    // leaves '.' in place.
    m_context.allapot.szerverTizedesJelRogzitese(u'.');
    if (db.isOpen())
        m_context.allapot.szerverTizedesJelRogzitese(m_engine->decimalSeparator(db));
}

// Keeps at most 15 ASCII letters and digits in order, dropping the rest: "Alfa-Béta 2000 Kft."
// gives "AlfaBta2000Kft".
QString TDataModule1::adatbazisNevAlap(const QString &companyName)
{
    QString kept;
    for (QChar c : companyName) {
        if (kept.size() >= 15)
            break;
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
            kept += c;
    }
    return kept;
}

QString TDataModule1::AdatbazisNevKeszites(const QString &companyName)
{
    QString kept = adatbazisNevAlap(companyName);
    // With nothing usable kept, a random "DB" name is made from a number in 0–99998.
    if (kept.isEmpty())
        kept = u"DB"_s + QString::number(QRandomGenerator::global()->bounded(99999));
    const QString name = QLatin1StringView(schema::CompanyDatabasePrefix) + kept;
    QSqlDatabase db = RendszerConnection();
    // Taken: another company's database, in any letter case, or the system database's name.
    const auto foglalt = [&](const QString &candidate) {
        return !Engine::isCompanyDatabaseName(candidate) ||
               RekordSzam(db, u"ID"_s, u"CEGEK"_s, u"ADATBAZIS_KULCS = ?"_s, {schema::nevKulcs(candidate)}) >
                   0;
    };
    QString candidate = name;
    // The counter is pre-incremented, so candidates run name, name2, name3… until one is free; the
    // loop has no upper bound.
    for (int counter = 1; foglalt(candidate);)
        candidate = name + QString::number(++counter);
    return candidate;
}

QString TDataModule1::CegNev(int companyId)
{
    // Returns an empty string when the query fails or no company has that ID.
    QSqlQuery q = CommonRendszerQuery();
    q.prepare(u"SELECT CEGNEV FROM CEGEK WHERE ID = ?"_s);
    q.addBindValue(companyId);
    if (q.exec() && q.next())
        return q.value(0).toString();
    return {};
}

QString TDataModule1::TeljesNev(const QString &loginName)
{
    // Looked up by the name key, and falls back to the login name itself when the query fails or
    // finds no user.
    QSqlQuery q = CommonRendszerQuery();
    q.prepare(u"SELECT FULLNAME FROM FELHASZNALOK WHERE LOGINNAME_KULCS = ?"_s);
    q.addBindValue(schema::nevKulcs(loginName));
    if (q.exec() && q.next())
        return q.value(0).toString();
    return loginName;
}

bool TDataModule1::AdatbazisFolyamatokLeallitasa(Kapcsolat which, const QString &database)
{
    QSqlDatabase db = connection(which);
    return m_engine->terminateSessions(db, database);
}

// All five own connections are passed, open or not, together with the recorded closed sessions, so
// the engine can leave out this program's own and just-ended sessions from the count.
int TDataModule1::MasKapcsolatokSzama(const QString &database)
{
    QList<QSqlDatabase> sajat;
    for (const Kapcsolat k : {Kapcsolat::Main, Kapcsolat::Rendszer, Kapcsolat::Szerver,
                              Kapcsolat::CegLetrehoz, Kapcsolat::Forras})
        sajat << connection(k);
    return m_engine->otherSessions(database, sajat, m_lezartMunkamenetek);
}

QString TDataModule1::AdatbazisVerzio(Kapcsolat which, const QString &database)
{
    QSqlDatabase db = connection(which);
    return m_engine->databaseVersion(db, database);
}

QString TDataModule1::MasterUtvonal(Kapcsolat which)
{
    QSqlDatabase db = connection(which);
    return m_engine->dataFolder(db);
}

bool TDataModule1::FajlHasznalatban(Kapcsolat which, const QString &path)
{
    QSqlDatabase db = connection(which);
    return m_engine->fileInUse(db, path);
}

// All drops run inside one transaction; the first failed drop returns false without reaching
// commit.
bool TDataModule1::OsszesTablaTorlese(Kapcsolat which)
{
    QSqlDatabase db = connection(which);
    Tranzakcio tx(*m_engine, db);
    if (!tx.isActive())
        return false;
    const QStringList tables = m_engine->userTables(db);
    for (const QString &table : tables) {
        QSqlQuery q(db);
        // Names come from the database's own catalogue; quoted as identifiers.
        if (!q.exec(u"DROP TABLE \""_s + QString(table).replace(u'"', u"\"\""_s) + u'"'))
            return false;
    }
    return tx.commit();
}

} // namespace tb

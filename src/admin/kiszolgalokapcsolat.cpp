/*
 * Reads and writes a workstation's PostgreSQL connection settings, and makes a trial connection
 * that reports the first thing standing in the way as a state and a Hungarian message.
 * KapcsolatEllenorzes opens a throwaway named connection to the server's own database through an
 * Engine. Only when that opens does it run ellenorzesek, which checks the server version, then ICU
 * collations, then the right to create databases, and stops at the first failure.
 * KiszolgaloKapcsolatBetoltes normalises what the settings hold, and KiszolgaloKapcsolatMentes
 * writes a connection back into the machine or the user settings.
 */
#include "kiszolgalokapcsolat.h"

#include "appcontext.h"
#include "engine.h"
#include "registry.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <beallitasok.h>

using namespace Qt::Literals::StringLiterals;

namespace tb {

namespace {

constexpr int LegregebbiVerzio = 150000;

KapcsolatProba proba(KapcsolatAllapot allapot, QString uzenet)
{
    return {allapot, std::move(uzenet)};
}

// The checks on an open connection to the server's own database.
KapcsolatProba ellenorzesek(QSqlDatabase &db, const KiszolgaloKapcsolat &k)
{
    QSqlQuery q(db);
    if (!q.exec(
            u"SELECT current_setting('server_version_num')::integer, current_setting('server_version')"_s) ||
        !q.next())
        return proba(KapcsolatAllapot::Elerhetetlen,
                     u"A kiszolgáló nem válaszolt a kérdésre: "_s + db.lastError().text());
    // Column 0 is compared as a number, while column 1, the readable version text, only goes into
    // the message.
    if (q.value(0).toInt() < LegregebbiVerzio)
        return proba(KapcsolatAllapot::RegiKiszolgalo,
                     u"A kiszolgáló PostgreSQL-változata ("_s + q.value(1).toString() +
                         u") túl régi: a program legalább a 15-ös változattal működik."_s);
    // In pg_collation, collprovider 'i' marks the ICU collations. A zero count and a failed query
    // both give NincsIcu.
    if (!q.exec(u"SELECT count(*) FROM pg_collation WHERE collprovider = 'i'"_s) || !q.next() ||
        q.value(0).toInt() == 0)
        return proba(KapcsolatAllapot::NincsIcu,
                     u"A kiszolgáló ICU-támogatás nélkül készült: a nevek magyar betűrendjéhez ICU-val "_s
                     u"fordított PostgreSQL szükséges."_s);
    // A superuser may create databases without rolcreatedb, hence the OR. A missing row for
    // current_user or a failed query counts as no right.
    if (!q.exec(u"SELECT rolcreatedb OR rolsuper FROM pg_roles WHERE rolname = current_user"_s) ||
        !q.next() || !q.value(0).toBool())
        return proba(KapcsolatAllapot::NincsJog,
                     u"A(z) \""_s + k.szerepkor +
                         u"\" szerepkör bejelentkezett, de nincs joga adatbázist létrehozni. A kiszolgálón "_s
                         u"egy rendszergazda megadhatja: ALTER ROLE \""_s +
                         k.szerepkor + u"\" CREATEDB;"_s);
    return proba(KapcsolatAllapot::Rendben, u"A kapcsolat rendben: a kiszolgáló elérhető, a(z) \""_s +
                                                k.szerepkor +
                                                u"\" szerepkör bejelentkezett, és létrehozhatja a program "_s
                                                u"adatbázisait."_s);
}

} // namespace

KiszolgaloKapcsolat KiszolgaloKapcsolatBetoltes(AppContext &context, bool *jelszoMentve)
{
    using namespace beallitas;
    const RegistryStore &reg = context.registry();
    KiszolgaloKapcsolat k;
    QString forras = reg.read(Adatforras).trimmed();
    // An instance name after a backslash means nothing to a PostgreSQL server.
    k.kiszolgalo = forras.left(forras.indexOf(u'\\'));
    const int port = reg.get(AdatbazisPort);
    // A port of 0, a negative one or one above 65535 falls back to the PostgreSQL default 5432.
    k.port = port > 0 && port < 65536 ? port : 5432;
    k.szerepkor = reg.read(SQLUser);
    k.tlsMod = reg.read(TlsMod).trimmed().toLower();
    // An unknown or empty mode is replaced by the key's default instead of being handed to the
    // driver.
    if (!TlsModok().contains(k.tlsMod))
        k.tlsMod = TlsMod.alapertek.toString();
    k.caFajl = reg.read(TlsCaFajl);
    // Only whether a password is stored leaves this function; k.jelszo stays empty.
    if (jelszoMentve)
        *jelszoMentve = !MentettJelszo(context).isEmpty();
    return k;
}

QString MentettJelszo(AppContext &context)
{
    return context.registry().read(beallitas::SQLPassAlapertekkel(QString()));
}

KapcsolatProba KapcsolatEllenorzes(const KiszolgaloKapcsolat &k, const QString &mentettJelszo)
{
    // This is checked before any Engine is built, so an empty form gives Hianyos without touching
    // the network.
    if (k.kiszolgalo.trimmed().isEmpty() || k.szerepkor.trimmed().isEmpty())
        return proba(KapcsolatAllapot::Hianyos, u"Adja meg a kiszolgáló nevét és a szerepkört!"_s);
    ServerLocation hely;
    hely.kind = EngineKind::PostgreSQL;
    hely.host = k.kiszolgalo.trimmed();
    hely.port = k.port;
    hely.sslMode = k.tlsMod;
    hely.caFile = k.caFajl.trimmed();
    const std::unique_ptr<Engine> engine = Engine::create(hely);
    // A fresh UUID in the name keeps this trial apart from every other named connection, so
    // repeated trials never reuse or replace one.
    const QString nev = u"KapcsolatProba-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString kiszolgalo = engine->serverName();
    KapcsolatProba eredmeny;
    {
        QString hiba;
        // A typed password wins, and an empty one falls back to the stored password passed in.
        const Credentials azonosito{k.szerepkor.trimmed(), k.jelszo.isEmpty() ? mentettJelszo : k.jelszo};
        if (!engine->open(nev, engine->serverDatabase(), azonosito, &hiba)) {
            // The refused-login SQLSTATE is tested first and the TLS failure second. Anything else
            // is reported as an unreachable server, named by the engine.
            if (Engine::loginRefused(engine->openSqlState()))
                eredmeny =
                    proba(KapcsolatAllapot::Elutasitva,
                          u"A kiszolgáló ("_s + kiszolgalo +
                              u") elérhető, de nem fogadta el a szerepkört vagy a jelszót.\n"_s + hiba);
            else if (engine->openTlsFailed())
                eredmeny = proba(KapcsolatAllapot::Titkositas, hiba);
            else
                eredmeny = proba(KapcsolatAllapot::Elerhetetlen,
                                 u"A kiszolgáló ("_s + kiszolgalo +
                                     u") nem érhető el. Ellenőrizze a kiszolgáló nevét és portját, hogy a "_s
                                     u"kiszolgáló fut-e, és hogy a tűzfal átengedi-e a kapcsolatot!"_s);
        } else {
            QSqlDatabase db = QSqlDatabase::database(nev, false);
            eredmeny = ellenorzesek(db, k);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nev);
    return eredmeny;
}

QString KiszolgaloKapcsolatMentes(AppContext &context, const KiszolgaloKapcsolat &k, bool gepre)
{
    using namespace beallitas;
    RegistryStore &reg = context.registry();
    // Machine settings are used only when asked for and writable; otherwise the user's own
    // settings are written. The error text below names the store actually used.
    const bool gep = gepre && reg.gepiIrhato();
    const auto iras = [&](const GepKulcs &kulcs, const QString &ertek) {
        return gep ? reg.RegistryIras(false, kulcs.alkulcs.toString(), kulcs.nev.toString(), ertek)
                   : reg.writeFelhasznalonal(kulcs, ertek);
    };
    // The && chain stops at the first failed write, so the keys written before it stay changed.
    bool ok = iras(AdatbazisMotor, MotorPostgreSQL.toString()) && iras(Adatforras, k.kiszolgalo.trimmed()) &&
              iras(AdatbazisPort, QString::number(k.port)) && iras(SQLUser, k.szerepkor.trimmed()) &&
              iras(TlsMod, k.tlsMod) && iras(TlsCaFajl, k.caFajl.trimmed());
    // An empty password writes nothing, so the stored one stays.
    if (ok && !k.jelszo.isEmpty())
        ok = iras(SQLPass, k.jelszo);
    if (!ok)
        return gep ? u"A beállítások nem írhatók: "_s + reg.gepiTarolo()
                   : u"A beállítások nem írhatók a felhasználó beállításai közé."_s;
    return {};
}

} // namespace tb

// Backup and restore of the generated company of 100 000 vouchers over ten years, each against a
// floor doing the plainest copy of the same data in the same run:
//   - embedded engine: the backup (MentesFajlIras: a new hidden file, the pages copied by the
//     online backup API, stamp, flush, check, rename) against a raw copy of the company's
//     database file, flushed; the restore (MentesFajlBetoltes: the file attached read-only, one
//     writing transaction, every table made anew from its definition and filled by one
//     INSERT ... SELECT under its constraints) against a raw copy of the backup file, flushed;
//   - server engine: the backup (every table streamed with binary COPY ... TO STDOUT in one
//     REPEATABLE READ transaction into a new SQLite file, then the same steps) against COPY ... TO
//     STDOUT of the same tables in one REPEATABLE READ transaction written into a local file,
//     flushed; the restore (every value read from the file and checked, streamed with COPY ...
//     FROM STDIN) against TRUNCATE and COPY ... FROM STDIN of the same tables' rows in one
//     transaction.
// Beside the restore, the check of the same file that a restore runs first (MentesFajlEllenorzes:
// opened read-only, the complete integrity check, its tables and build) against the same floor.
// The target is at most three times the floor. The embedded engine always runs; the server
// engine runs when TALLERBOX_PG_HOST, _PORT, _USER and _PASSWORD name a server.

#include "journal_fixture.h"
#include "mentesfajl.h"
#include "schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace tbbench;

namespace {

constexpr tb::MentesFajta Fajta = tb::MentesFajta::Ceg;

QTemporaryDir *g_mappa = nullptr;

QString fajl(const Ceg &c, const QString &nev)
{
    return QDir(g_mappa->path()).filePath(c.nev + u'-' + nev);
}

int programBuild(const Ceg &c)
{
    return c.context->allapot.buildSzam();
}

// A raw copy of `forras` into the new file `cel`, flushed.
bool nyersMasolat(const QString &forras, const QString &cel)
{
    QFile::remove(cel);
    return QFile::copy(forras, cel) && tb::FajlLemezre(cel);
}

// --- the server's floors over libpq ----------------------------------------------------------

struct PgKapcsolat
{
    PGconn *conn = nullptr;
    explicit PgKapcsolat(const QString &adatbazis)
    {
        const QByteArray host = qgetenv("TALLERBOX_PG_HOST");
        const QByteArray port = qgetenv("TALLERBOX_PG_PORT");
        const QByteArray user = qgetenv("TALLERBOX_PG_USER");
        const QByteArray password = qgetenv("TALLERBOX_PG_PASSWORD");
        const QByteArray db = adatbazis.toUtf8();
        const char *kulcsok[] = {"host", "port", "user", "password", "dbname", nullptr};
        const char *ertekek[] = {host.constData(),     port.constData(), user.constData(),
                                 password.constData(), db.constData(),   nullptr};
        conn = PQconnectdbParams(kulcsok, ertekek, 0);
    }
    ~PgKapcsolat() { PQfinish(conn); }
    PgKapcsolat(const PgKapcsolat &) = delete;
    PgKapcsolat &operator=(const PgKapcsolat &) = delete;

    bool rendben() const { return PQstatus(conn) == CONNECTION_OK; }
    QString hiba() const { return QString::fromUtf8(PQerrorMessage(conn)); }

    bool parancs(const char *sql)
    {
        PGresult *r = PQexec(conn, sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        return ok;
    }

    // COPY ... TO STDOUT of the table, appended to `ki`.
    bool kiiras(const QString &tabla, QFile &ki)
    {
        const QByteArray sql = (u"COPY "_s + tabla + u" TO STDOUT"_s).toUtf8();
        PGresult *r = PQexec(conn, sql.constData());
        const bool indult = PQresultStatus(r) == PGRES_COPY_OUT;
        PQclear(r);
        if (!indult)
            return false;
        char *buf = nullptr;
        int n = 0;
        bool ok = true;
        while ((n = PQgetCopyData(conn, &buf, 0)) > 0) {
            ok = ok && ki.write(buf, n) == n;
            PQfreemem(buf);
        }
        r = PQgetResult(conn);
        ok = ok && n == -1 && PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        while ((r = PQgetResult(conn)))
            PQclear(r);
        return ok;
    }

    // COPY ... FROM STDIN of the table with `adat`.
    bool beolvasas(const QString &tabla, const QByteArray &adat)
    {
        const QByteArray sql = (u"COPY "_s + tabla + u" FROM STDIN"_s).toUtf8();
        PGresult *r = PQexec(conn, sql.constData());
        const bool indult = PQresultStatus(r) == PGRES_COPY_IN;
        PQclear(r);
        if (!indult)
            return false;
        bool ok = adat.isEmpty() || PQputCopyData(conn, adat.constData(), int(adat.size())) == 1;
        ok = PQputCopyEnd(conn, ok ? nullptr : "megszakítva") == 1 && ok;
        r = PQgetResult(conn);
        ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        while ((r = PQgetResult(conn)))
            PQclear(r);
        return ok;
    }
};

// Every table of a company backup copied out, one state of the database, into the file `cel`;
// each table's rows also into `tablak` when given.
bool copyKi(PgKapcsolat &pg, const QString &cel, std::map<QString, QByteArray> *tablak = nullptr)
{
    QFile ki(cel);
    if (!ki.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool ok = pg.parancs("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    for (const tb::TableDef *t : tb::MentesTablai(Fajta)) {
        const qint64 eleje = ki.pos();
        ok = ok && pg.kiiras(t->name, ki);
        if (ok && tablak) {
            ki.flush();
            QFile be(cel);
            ok = be.open(QIODevice::ReadOnly) && be.seek(eleje);
            (*tablak)[t->name] = be.read(ki.pos() - eleje);
        }
    }
    ok = pg.parancs("COMMIT") && ok;
    ok = ki.flush() && ok;
    ki.close();
    return ok && tb::FajlLemezre(cel);
}

// --- the benchmarks --------------------------------------------------------------------------

// Runs `lepes` once per iteration, each after the database's state is brought back and `cel`
// (when given) removed, untimed. `lepes` returns the reason of a failure, empty on success.
void meres(benchmark::State &state, Ceg &c, const QString &cel, const std::function<QString()> &lepes)
{
    for (auto _ : state) {
        state.PauseTiming();
        alaphelyzet(c);
        if (!cel.isEmpty())
            QFile::remove(cel);
        state.ResumeTiming();
        if (const QString hiba = lepes(); !hiba.isEmpty())
            return hibaval(state, hiba);
    }
    if (!cel.isEmpty())
        state.counters["bytes"] = double(QFileInfo(cel).size());
}

QString masolas(const QString &forras, const QString &cel)
{
    return nyersMasolat(forras, cel) ? QString() : u"A fájl nem másolható: "_s + forras;
}

void BM_Backup(benchmark::State &state, Ceg *c)
{
    const QString cel = fajl(*c, u"mentes.grm"_s);
    meres(state, *c, cel, [&] {
        QString hiba;
        if (tb::MentesFajlIras(*c->engine, c->db, Fajta, cel, programBuild(*c), nullptr, &hiba) ==
            tb::MentesIras::Rendben)
            hiba.clear();
        else if (hiba.isEmpty())
            hiba = u"A mentés nem sikerült."_s;
        return hiba;
    });
}

void BM_BackupFloor(benchmark::State &state, Ceg *c)
{
    const QString cel = fajl(*c, u"alap.dat"_s);
    if (c->engine->kind() == tb::EngineKind::SQLite) {
        const QString forras = c->db.databaseName();
        return meres(state, *c, cel, [&] { return masolas(forras, cel); });
    }
    PgKapcsolat pg(c->db.databaseName());
    if (!pg.rendben())
        return hibaval(state, pg.hiba());
    meres(state, *c, cel, [&] { return copyKi(pg, cel) ? QString() : pg.hiba(); });
}

// The backup that the restores load: made once per engine.
QString visszatoltendo(Ceg &c)
{
    const QString f = fajl(c, u"forras.grm"_s);
    if (!QFileInfo::exists(f) &&
        tb::MentesFajlIras(*c.engine, c.db, Fajta, f, programBuild(c)) != tb::MentesIras::Rendben)
        return {};
    return f;
}

void BM_Restore(benchmark::State &state, Ceg *c)
{
    const QString forras = visszatoltendo(*c);
    if (forras.isEmpty())
        return hibaval(state, u"A mentés nem készült el."_s);
    meres(state, *c, {}, [&] {
        QString hiba;
        if (tb::MentesFajlBetoltes(*c->engine, c->db, Fajta, forras, &hiba))
            hiba.clear();
        else if (hiba.isEmpty())
            hiba = u"A visszatöltés nem sikerült."_s;
        return hiba;
    });
}

// The check that every file offered to a restore passes before anything is replaced, as the
// restore runs it, on the same file: its share of the restore's budget.
void BM_RestoreCheck(benchmark::State &state, Ceg *c)
{
    const QString forras = visszatoltendo(*c);
    if (forras.isEmpty())
        return hibaval(state, u"A mentés nem készült el."_s);
    meres(state, *c, {}, [&] {
        return tb::MentesFajlEllenorzes(forras, Fajta, programBuild(*c)) == tb::MentesFajlAllapot::Rendben
                   ? QString()
                   : u"A mentésállomány ellenőrzése nem sikerült."_s;
    });
}

void BM_RestoreFloor(benchmark::State &state, Ceg *c)
{
    if (c->engine->kind() == tb::EngineKind::SQLite) {
        const QString forras = visszatoltendo(*c);
        if (forras.isEmpty())
            return hibaval(state, u"A mentés nem készült el."_s);
        const QString cel = fajl(*c, u"alap-vissza.dat"_s);
        return meres(state, *c, cel, [&] { return masolas(forras, cel); });
    }
    PgKapcsolat pg(c->db.databaseName());
    if (!pg.rendben())
        return hibaval(state, pg.hiba());
    std::map<QString, QByteArray> tablak;
    if (!copyKi(pg, fajl(*c, u"alap-sorok.dat"_s), &tablak))
        return hibaval(state, pg.hiba());
    meres(state, *c, {}, [&] {
        // The journal's trigger keeping the yearly turnover is off during the copy: a restore
        // fills the turnover once after the rows, not row by row.
        bool ok = pg.parancs("BEGIN");
        for (const tb::TableDef *t : tb::MentesTablai(Fajta)) {
            const QString trigger = u"ALTER TABLE "_s + t->name + u" %1 TRIGGER USER"_s;
            ok = ok && pg.parancs(trigger.arg(u"DISABLE"_s).toUtf8().constData());
            ok = ok && pg.parancs((u"TRUNCATE "_s + t->name).toUtf8().constData());
            ok = ok && pg.beolvasas(t->name, tablak[t->name]);
            ok = ok && pg.parancs(trigger.arg(u"ENABLE"_s).toUtf8().constData());
        }
        ok = pg.parancs(ok ? "COMMIT" : "ROLLBACK") && ok;
        return ok ? QString() : pg.hiba();
    });
}

std::vector<Par> g_parok;

void regisztralas(Ceg *c)
{
    const std::string elo = c->nev.toStdString() + '/';
    const auto reg = [&](const std::string &nev, void (*f)(benchmark::State &, Ceg *), int ismetles) {
        benchmark::RegisterBenchmark((elo + nev).c_str(), [c, f](benchmark::State &s) { f(s, c); })
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(ismetles);
    };
    reg("BM_BackupFloor", BM_BackupFloor, 5);
    reg("BM_Backup", BM_Backup, 5);
    reg("BM_RestoreFloor", BM_RestoreFloor, 3);
    reg("BM_RestoreCheck", BM_RestoreCheck, 3);
    reg("BM_Restore", BM_Restore, 3);
    g_parok.push_back({elo + "BM_Backup", elo + "BM_BackupFloor", 3.0});
    g_parok.push_back({elo + "BM_RestoreCheck", elo + "BM_RestoreFloor", 3.0});
    g_parok.push_back({elo + "BM_Restore", elo + "BM_RestoreFloor", 3.0});
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    QTemporaryDir mappa;
    if (!mappa.isValid())
        return 1;
    g_mappa = &mappa;
    return cegekFuttatasa(cegekMegnyitasa(), regisztralas, g_parok, {});
}

// Twenty workstations on one server: the generated company of journal_fixture.cpp on the server
// engine, with twenty writers (threads, each with its own connection and engine, saving through
// BizonylatMentes as the voucher editor does) each saving a voucher about every second, one
// workstation renumbering the journal now and then and two registers reading the current year's
// list again and again, for `--seconds=N` (60 by default). Before it, one writer alone saves
// `--single=N` vouchers (30 by default): the median of that is the floor the twenty's 99th
// percentile is read against. A sampler counts the sessions waiting for a lock.
// `--no-renumbering` leaves the renumbering workstation out (to see what it costs the writers).
// Afterwards the numbering must be gap-free and every saved voucher must be there exactly once;
// otherwise the program says so and ends with 1. The saved vouchers are deleted and the journal
// renumbered again, so the generated company is reused by the other benchmarks.
// Runs only when TALLERBOX_PG_HOST, _PORT, _USER and _PASSWORD name a server.

#include "bizonylat.h"
#include "dbhelpers.h"
#include "engine.h"
#include "journal_fixture.h"
#include "money.h"
#include "naplolista.h"
#include "penztarkonyv.h"
#include "sqlerror.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace tbbench;
using Ora = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

constexpr int Irok = 20;
constexpr int Nyilvantartasok = 2;
int g_masodpercek = 60;
int g_egyedulMentes = 30;
bool g_ujraszamozas = true;
bool g_hibas = false;

// Where and as whom every workstation connects.
struct Hely
{
    tb::ServerLocation tarhely;
    tb::Credentials belepes;
    QString adatbazis;
};

// One workstation's own engine and connection, made and dropped in its own thread.
class Munkaallomas
{
public:
    explicit Munkaallomas(const Hely &h)
        : m_engine(tb::Engine::create(h.tarhely)),
          m_nev(u"munkaallomas-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        if (!m_engine->open(m_nev, h.adatbazis, h.belepes, &m_hiba))
            throw tb::SqlError(u"A munkaállomás nem kapcsolódik: "_s + m_hiba);
        m_konyv = std::make_unique<tb::Penztarkonyv>(*m_engine, db());
    }
    ~Munkaallomas()
    {
        m_konyv.reset();
        {
            QSqlDatabase d = db();
            m_engine->closeConnection(d);
        }
        QSqlDatabase::removeDatabase(m_nev);
    }
    Munkaallomas(const Munkaallomas &) = delete;
    Munkaallomas &operator=(const Munkaallomas &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_nev, false); }
    tb::Engine &engine() { return *m_engine; }
    tb::Penztarkonyv &konyv() { return *m_konyv; }

private:
    std::unique_ptr<tb::Engine> m_engine;
    QString m_nev;
    QString m_hiba;
    std::unique_ptr<tb::Penztarkonyv> m_konyv;
};

// What one thread saw: save (or refresh) times in seconds, the marks of its saved vouchers,
// its failures.
struct Naplo
{
    std::vector<double> idok;
    std::vector<QString> jelek;
    QStringList hibak;
};

double percentilis(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto i = std::size_t(std::min<double>(double(v.size() - 1), p * double(v.size() - 1) + 0.5));
    return v[i];
}

double mp(Ora::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// A writer: from `kezdet` until `vege`, a new voucher about every second (0.9 to 1.1 s apart,
// the first within the first second), dated in the journal's last week, marked `jel-<n>`.
void iro(const Hely &h, const QString &jel, int sorszam, Ora::time_point kezdet, Ora::time_point vege,
         milliseconds koz, Naplo &naplo)
{
    try {
        Munkaallomas m(h);
        std::mt19937 rnd(std::uint32_t(sorszam) * 7919u + 17u);
        const auto vel = [&](int a, int b) {
            return std::uniform_int_distribution<int>(a, b)(rnd);
        };
        const int utolsoEv = ElsoEv + Evek - 1;
        Ora::time_point kovetkezo = kezdet + milliseconds(vel(0, int(koz.count())));
        for (int i = 0; kovetkezo < vege; ++i) {
            std::this_thread::sleep_until(kovetkezo);
            tb::Bizonylat b;
            b.tipus = vel(0, 9) < 4 ? tb::Bevetel : tb::Kiadas;
            b.datum = QDate(utolsoEv, 12, vel(24, 31));
            b.ugyfelnev = u"Munkaállomás "_s + QString::number(sorszam);
            const QString j = jel + u'-' + QString::number(sorszam) + u'-' + QString::number(i);
            b.tetelek[0] = {j, u"Irodaszer"_s, u"Terhelési próba"_s, tb::Money::fromForint(vel(100, 90000))};
            b.osszesenBeallitas();
            b.felhasznalonev = u"kovacs.eva"_s;
            const Ora::time_point t0 = Ora::now();
            const tb::MentesEredmeny r = tb::BizonylatMentes(m.engine(), m.db(), b);
            const Ora::time_point t1 = Ora::now();
            if (r.ok()) {
                naplo.idok.push_back(mp(t1 - t0));
                naplo.jelek.push_back(j);
            } else {
                naplo.hibak << j + u": "_s + r.hiba;
            }
            kovetkezo += koz + milliseconds(vel(-int(koz.count()) / 10, int(koz.count()) / 10));
        }
    } catch (const tb::SqlError &e) {
        naplo.hibak << e.text();
    }
}

// A workstation renumbering the whole journal every ten seconds (first after five).
void ujraszamozo(const Hely &h, Ora::time_point kezdet, Ora::time_point vege, Naplo &naplo)
{
    try {
        Munkaallomas m(h);
        for (Ora::time_point t = kezdet + std::chrono::seconds(5); t < vege; t += std::chrono::seconds(10)) {
            std::this_thread::sleep_until(t);
            const Ora::time_point t0 = Ora::now();
            tb::Tranzakcio tx(m.engine(), m.db());
            if (!tx.isActive() || !m.konyv().Ujrasorszamozas(true) || !tx.commit()) {
                naplo.hibak << u"renumbering: "_s + m.konyv().hiba() + u' ' + tx.error();
                continue;
            }
            naplo.idok.push_back(mp(Ora::now() - t0));
        }
    } catch (const tb::SqlError &e) {
        naplo.hibak << e.text();
    }
}

// A register refreshing its list of the current year every two seconds.
void nyilvantartas(const Hely &h, int sorszam, Ora::time_point kezdet, Ora::time_point vege, Naplo &naplo)
{
    try {
        Munkaallomas m(h);
        tb::NaploSzuro szuro;
        szuro.tol = QDate(ElsoEv + Evek - 1, 1, 1);
        szuro.ig = QDate(ElsoEv + Evek - 1, 12, 31);
        for (Ora::time_point t = kezdet + milliseconds(700 * (sorszam + 1)); t < vege;
             t += std::chrono::seconds(2)) {
            std::this_thread::sleep_until(t);
            const Ora::time_point t0 = Ora::now();
            const tb::NaploLista lista = tb::NaploLista::felepites(m.konyv(), szuro);
            benchmark::DoNotOptimize(lista.size());
            naplo.idok.push_back(mp(Ora::now() - t0));
        }
    } catch (const tb::SqlError &e) {
        naplo.hibak << e.text();
    }
}

// Samples every 100 ms how many of the database's sessions wait for a lock.
void zarFigyelo(const Hely &h, const std::atomic<bool> &fut, std::vector<int> &mintak, QStringList &hibak)
{
    try {
        Munkaallomas m(h);
        QSqlDatabase db = m.db();
        while (fut.load()) {
            QSqlQuery q = tb::execBound(db, u"SELECT COUNT(*) FROM pg_stat_activity WHERE datname = "
                                            u"current_database() AND wait_event_type = 'Lock'"_s);
            mintak.push_back(q.next() ? q.value(0).toInt() : 0);
            std::this_thread::sleep_for(milliseconds(100));
        }
    } catch (const tb::SqlError &e) {
        hibak << e.text();
    }
}

void hiba(benchmark::State &state, const QString &szoveg)
{
    std::fprintf(stderr, "FAILED: %s\n", qPrintable(szoveg));
    g_hibas = true;
    hibaval(state, szoveg);
}

void BM_TwentyWorkstations(benchmark::State &state, Ceg *c)
{
    const tb::RunState &st = c->context->allapot;
    const Hely h{st.Tarhely(), {st.SQLFelhasznalo(), st.SQLJelszo()}, c->db.databaseName()};
    const QString jel = u"TP"_s + QString::number(QDateTime::currentSecsSinceEpoch() % 100000);
    for (auto _ : state) {
        // One workstation alone.
        Naplo egyedul;
        {
            const Ora::time_point k = Ora::now();
            const milliseconds koz(200);
            std::thread t(iro, std::cref(h), jel + u"E"_s, 0, k, k + koz * g_egyedulMentes, koz,
                          std::ref(egyedul));
            t.join();
        }
        // Twenty at once, with the renumbering and the registers.
        std::vector<Naplo> irok(Irok);
        std::vector<Naplo> nyilv(Nyilvantartasok);
        Naplo ujraszamozas;
        std::vector<int> mintak;
        QStringList figyeloHibak;
        std::atomic<bool> fut{true};
        const Ora::time_point kezdet = Ora::now() + milliseconds(500);
        const Ora::time_point vege = kezdet + std::chrono::seconds(g_masodpercek);
        {
            std::vector<std::thread> szalak;
            std::thread figyelo(zarFigyelo, std::cref(h), std::cref(fut), std::ref(mintak),
                                std::ref(figyeloHibak));
            for (int i = 0; i < Irok; ++i)
                szalak.emplace_back(iro, std::cref(h), jel, i + 1, kezdet, vege, milliseconds(1000),
                                    std::ref(irok[std::size_t(i)]));
            if (g_ujraszamozas)
                szalak.emplace_back(ujraszamozo, std::cref(h), kezdet, vege, std::ref(ujraszamozas));
            for (int i = 0; i < Nyilvantartasok; ++i)
                szalak.emplace_back(nyilvantartas, std::cref(h), i, kezdet, vege,
                                    std::ref(nyilv[std::size_t(i)]));
            for (std::thread &t : szalak)
                t.join();
            fut = false;
            figyelo.join();
        }
        const double eltelt = mp(Ora::now() - kezdet);

        std::vector<double> idok;
        std::set<QString> mentettek;
        QStringList hibak = egyedul.hibak + ujraszamozas.hibak + figyeloHibak;
        qsizetype ketszer = 0;
        for (const Naplo *n : {&egyedul}) {
            for (const QString &j : n->jelek)
                ketszer += mentettek.insert(j).second ? 0 : 1;
        }
        for (const Naplo &n : irok) {
            idok.insert(idok.end(), n.idok.begin(), n.idok.end());
            for (const QString &j : n.jelek)
                ketszer += mentettek.insert(j).second ? 0 : 1;
            hibak += n.hibak;
        }
        std::vector<double> frissitesek;
        for (const Naplo &n : nyilv) {
            frissitesek.insert(frissitesek.end(), n.idok.begin(), n.idok.end());
            hibak += n.hibak;
        }

        // What the journal holds of them: each exactly once, nothing else.
        std::map<QString, int> talalt;
        {
            QSqlQuery q = tb::execBound(c->db,
                                        u"SELECT BIZONYLATSZAM1, COUNT(*) FROM PENZMOZGASOK WHERE "
                                        u"BIZONYLATSZAM1 LIKE ? GROUP BY BIZONYLATSZAM1"_s,
                                        {QString(jel + u"%"_s)});
            while (q.next())
                talalt[q.value(0).toString()] = q.value(1).toInt();
        }
        qsizetype elveszett = 0;
        qsizetype tobbszor = ketszer;
        qsizetype idegen = 0;
        for (const QString &j : mentettek) {
            const auto it = talalt.find(j);
            if (it == talalt.end())
                ++elveszett;
            else if (it->second > 1)
                tobbszor += it->second - 1;
        }
        for (const auto &[j, n] : talalt)
            idegen += mentettek.count(j) ? 0 : n;
        const bool rendben = sorszamokRendben(c->db);

        const double egyedulMedian = percentilis(egyedul.idok, 0.5);
        const double median = percentilis(idok, 0.5);
        const double p99 = percentilis(idok, 0.99);
        const int varakozo = int(std::count_if(mintak.begin(), mintak.end(), [](int n) { return n > 0; }));
        const int legtobb = mintak.empty() ? 0 : *std::max_element(mintak.begin(), mintak.end());
        state.counters["saves"] = double(idok.size());
        state.counters["saves_per_s"] = double(idok.size()) / eltelt;
        state.counters["save_median_ms"] = median * 1000;
        state.counters["save_p99_ms"] = p99 * 1000;
        state.counters["save_max_ms"] = percentilis(idok, 1.0) * 1000;
        state.counters["single_median_ms"] = egyedulMedian * 1000;
        state.counters["p99_per_single_median"] = egyedulMedian > 0 ? p99 / egyedulMedian : 0;
        state.counters["lock_wait_samples"] = varakozo;
        state.counters["lock_wait_samples_of"] = double(mintak.size());
        state.counters["lock_waiters_max"] = legtobb;
        state.counters["renumberings"] = double(ujraszamozas.idok.size());
        state.counters["renumber_median_ms"] = percentilis(ujraszamozas.idok, 0.5) * 1000;
        state.counters["refreshes"] = double(frissitesek.size());
        state.counters["refresh_median_ms"] = percentilis(frissitesek, 0.5) * 1000;
        state.counters["failed"] = double(hibak.size());
        state.counters["lost"] = double(elveszett);
        state.counters["duplicated"] = double(tobbszor);
        state.counters["unexpected"] = double(idegen);
        state.counters["gap_free"] = rendben ? 1 : 0;
        std::printf(
            "twenty workstations, %d s: %zu saves (%.1f/s), median %.1f ms, p99 %.1f ms, max %.1f ms; "
            "one alone: median %.1f ms; p99 / single median %.2f (target 10: %s)\n"
            "lock waits: %d of %zu samples (at most %d sessions waiting); renumberings %zu "
            "(median %.0f ms); register refreshes %zu (median %.0f ms)\n"
            "failed %lld, lost %lld, duplicated %lld, unexpected %lld, numbering %s\n",
            g_masodpercek, idok.size(), double(idok.size()) / eltelt, median * 1000, p99 * 1000,
            percentilis(idok, 1.0) * 1000, egyedulMedian * 1000, egyedulMedian > 0 ? p99 / egyedulMedian : 0,
            egyedulMedian > 0 && p99 <= 10 * egyedulMedian ? "met" : "MISSED", varakozo, mintak.size(),
            legtobb, ujraszamozas.idok.size(), percentilis(ujraszamozas.idok, 0.5) * 1000, frissitesek.size(),
            percentilis(frissitesek, 0.5) * 1000, hibak.size(), elveszett, tobbszor, idegen,
            rendben ? "gap-free" : "WITH GAPS");
        for (const QString &h2 : std::as_const(hibak).first(std::min<qsizetype>(hibak.size(), 10)))
            std::fprintf(stderr, "  %s\n", qPrintable(h2));

        // The company as it was, for the other benchmarks.
        bool vissza = false;
        {
            tb::Tranzakcio tx(*c->engine, c->db);
            QSqlQuery q(c->db);
            vissza = tx.isActive() &&
                     tb::execStatement(q, u"DELETE FROM PENZMOZGASOK WHERE BIZONYLATSZAM1 LIKE ?"_s,
                                       {QString(jel + u"%"_s)}) &&
                     c->konyv->Ujrasorszamozas(true) && tx.commit();
        }
        if (!vissza || !sorszamokRendben(c->db))
            std::fprintf(stderr, "warning: the saved vouchers could not be taken away again\n");

        if (!hibak.isEmpty())
            return hiba(state, u"%1 saves or reads failed"_s.arg(hibak.size()));
        if (elveszett || tobbszor || idegen || !rendben)
            return hiba(state, u"the journal is not what was saved: %1 lost, %2 duplicated, %3 unexpected, "
                               u"numbering %4"_s.arg(elveszett)
                                   .arg(tobbszor)
                                   .arg(idegen)
                                   .arg(rendben ? u"gap-free"_s : u"with gaps"_s));
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--seconds=", 10) == 0)
            g_masodpercek = std::max(1, std::atoi(argv[i] + 10));
        else if (std::strncmp(argv[i], "--single=", 9) == 0)
            g_egyedulMentes = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strcmp(argv[i], "--no-renumbering") == 0)
            g_ujraszamozas = false;
    }
    QCoreApplication app(argc, argv);
    auto c = postgresCeg();
    if (!c)
        return 0;
    benchmark::RegisterBenchmark("postgresql/BM_TwentyWorkstations",
                                 [p = c.get()](benchmark::State &s) { BM_TwentyWorkstations(s, p); })
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    c->konyv.reset();
    c->db = QSqlDatabase();
    c->context.reset();
    return g_hibas ? 1 : 0;
}

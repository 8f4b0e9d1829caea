#pragma once

// What the journal benchmark programs share: the generated company of 100 000 vouchers over ten
// years on each engine (filled once and reused while it holds the generated journal), the
// list's filters, the state brought back before each benchmark, and the table of each
// benchmark's time against its floor's printed at the end of a run.

#include "appcontext.h"
#include "beallitasok.h"
#include "naplolista.h"
#include "penztarkonyv.h"

#include <QDate>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tbbench {

// The generated company: 100 000 vouchers over 2016-2025 (about 10 000 a year), or, with
// TALLERBOX_BENCH_MILLION=1 in the environment, a million over 2006-2025 (about 50 000 a year)
// of the same shape, kept apart from the smaller one.
inline const bool Millio = qEnvironmentVariableIntValue("TALLERBOX_BENCH_MILLION") != 0;
inline const int Evek = Millio ? 20 : 10;
inline const int ElsoEv = 2026 - Evek;
inline const int EviAtlag = Millio ? 50000 : 10000;
inline const int SorokSzama = Evek * EviAtlag;

// The one-year list's period.
inline const QDate ListaEvTol(2021, 1, 1);
inline const QDate ListaEvIg(2021, 12, 31);

// One engine's company database with the generated journal.
struct Ceg
{
    QString nev; // "sqlite" or "postgresql"
    QTemporaryDir registryDir;
    std::unique_ptr<tb::AppContext> context;
    tb::Engine *engine = nullptr;
    QSqlDatabase db;
    std::unique_ptr<tb::Penztarkonyv> konyv;
    int mentettSorszam = 0; // bench_journal: the number a new expense voucher gets on its day
    qint64 tablaMeret = 0;  // server: the compact journal table's size in bytes
};

// The embedded engine's company, kept in <temp>/tallerbox-bench-journal (-million for the
// million vouchers); null when it cannot be
// opened.
std::unique_ptr<Ceg> sqliteCeg();
// The server engine's company when TALLERBOX_PG_HOST, _PORT, _USER and _PASSWORD name a server;
// null (with a message) otherwise or when the server cannot be reached.
std::unique_ptr<Ceg> postgresCeg();

// The companies of every engine that can be reached, each prepared by `elokeszites` (which may
// throw SqlError: the setting-up then fails with a message and the list is empty).
std::vector<std::unique_ptr<Ceg>> cegekMegnyitasa(const std::function<void(Ceg &)> &elokeszites = {});
// Closes the companies' connections before the program ends.
void cegekLezarasa(std::vector<std::unique_ptr<Ceg>> &cegek);

// Server: the journal table's size in bytes.
qint64 tablaMeret(Ceg &c);

// The ID, number, date and type of the journal's rows, without condition or order.
extern const QString SorszamOlvasas;
// Whether every number of the journal is right: gap-free per year and type, from 1.
bool sorszamokRendben(QSqlDatabase &db);

// Stores a company setting; throws tb::SqlError when it cannot be stored.
void beallitas(Ceg &c, const tb::beallitas::Kulcs &kulcs, const QString &ertek);

// The list's filter: the whole journal, or one year (ListaEvTol to ListaEvIg).
tb::NaploSzuro listaSzuro(bool ev);

// The list's floors: the statement the list runs for the whole journal or one year (its columns,
// condition and order), every value of every row read. The Qt-level floor reads through a
// forward-only QSqlQuery; the raw floor through the engine's own C library on the connection's
// handle (libsqlite3's prepare/step/column functions; libpq in single-row mode with binary
// values), integers as integers and texts as bytes. Both return the rows read and throw
// tb::SqlError when the statement fails.
qint64 listaAlap(QSqlDatabase &db, bool ev);
qint64 listaNyersAlap(Ceg &c, bool ev);

// Brings the database to the same state before each benchmark. On the server the shifting
// benchmarks leave dead row versions behind: they are vacuumed, and once the table has grown by
// half it is compacted again, as a journal that is mostly appended to stays compact. The
// embedded engine's write-ahead log is emptied.
void alaphelyzet(Ceg &c);

void hibaval(benchmark::State &state, const QString &text);

// Notes the paint events of the widgets it watches (a window's first paint).
class FestesFigyelo final : public QObject
{
public:
    bool festve = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
// Processes events until the watcher has seen a paint; false after a minute without one.
bool festesig(const FestesFigyelo &figyelo);

// Registers `f` on the company under `nev`, measured in real time, with alaphelyzet() before it
// (a failure skips it with its text); the caller adds its options to what is returned.
using CegFuttatas = std::function<void(benchmark::State &, Ceg *)>;
benchmark::internal::Benchmark *cegesRegisztracio(Ceg *c, const std::string &nev, const CegFuttatas &f);

// A measured benchmark and its floor, by name.
struct Par
{
    Par(std::string m, std::string a, double c = 0, std::string n = {}, double nc = 0)
        : meres(std::move(m)), alap(std::move(a)), cel(c), nyers(std::move(n)), nyersCel(nc)
    {
    }
    std::string meres;
    std::string alap;
    double cel = 0;    // the ratio aimed at; 0: none
    std::string nyers; // the raw floor as well, when there is one
    double nyersCel = 0;
};

// The console output, then a table of each benchmark's time against its floor's: the best
// repetitions (the least disturbed by other work on the machine) and, for the spread, the medians.
// `kiegeszites` prints what a program adds below the table.
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    using Kiegeszites = std::function<void(std::FILE *out, const RatioReporter &r)>;
    RatioReporter(const std::vector<Par> &parok, Kiegeszites kiegeszites);

    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

    // The fastest repetition's and the median repetition's time per iteration in seconds, 0 when
    // the benchmark did not run.
    double legjobb(const std::string &nev) const;
    double median(const std::string &nev) const;
    // The last repetition's counters; null when the benchmark did not run.
    const std::map<std::string, double> *szamlalok(const std::string &nev) const;
    // "1.23 s", "45.6 ms", "789 us".
    static std::string ido(double s);

private:
    std::vector<double> rendezett(const std::string &nev) const;

    const std::vector<Par> &m_parok;
    Kiegeszites m_kiegeszites;
    std::map<std::string, std::vector<double>> m_idok;
    std::map<std::string, std::map<std::string, double>> m_szamlalok;
};

// Registers every company's benchmarks with `regisztralas`, runs them with the ratio table of
// `parok` (`kiegeszites` adds the program's own lines) and closes the companies. The program's exit
// code: 1 when no company could be opened.
int cegekFuttatasa(std::vector<std::unique_ptr<Ceg>> cegek, const std::function<void(Ceg *)> &regisztralas,
                   const std::vector<Par> &parok, RatioReporter::Kiegeszites kiegeszites);

} // namespace tbbench

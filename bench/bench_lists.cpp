// The printed lists on the generated company of 100 000 vouchers (journal_fixture.cpp), each
// against a floor measured in the same run:
//   - the detailed voucher list of one year (about 10 000 vouchers) laid out into pages: its rows
//     taken from the register's list, their bands built with their wrapped heights and flowed
//     into pages (BM_DetailedListLayout), against the engine's list of the same rows
//     (BM_DetailedListLayoutFloor, NaploLista::felepites of the year);
//   - the periodic cash report of the same year, end to end as the register makes it: the year's
//     list read, its movements taken with their balances and the report laid out into pages
//     (BM_CashReportYear), against reading the list alone (BM_CashReportYearFloor);
//   - the monthly averages of one year (BM_MonthlyAverages) against the bare daily-sum query of
//     the same year (BM_MonthlyAveragesFloor);
//   - the heap of the laid-out list per voucher (BM_DetailedListMemory).
// The embedded engine always runs; the server engine when TALLERBOX_PG_HOST, _PORT, _USER and
// _PASSWORD name a server. Runs on Qt's offscreen platform with the installed Palatino clone.

#include "bizonylatlista.h"
#include "dbhelpers.h"
#include "engine.h"
#include "haviatlag.h"
#include "heap_tracking.h"
#include "journal_fixture.h"
#include "naplolista.h"
#include "penztarjelentes.h"
#include "sqlerror.h"

#include <QGuiApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace tbbench;

namespace {

std::vector<Par> g_parok;
std::vector<std::string> g_memoria;

const int AtlagEv = ListaEvTol.year();

tb::ListaStilus Stilus()
{
    tb::ListaStilus s;
    s.sor1 = u"Minta Bt."_s;
    s.sor2 = u"1111 Budapest, Fő utca 1."_s;
    s.labSor = u"KORVELLINE Tallerbox"_s;
    s.most = QDateTime(QDate(2026, 3, 14), QTime(10, 0));
    return s;
}

std::vector<std::int32_t> Sorrend(const tb::NaploLista &lista)
{
    std::vector<std::int32_t> sorrend(std::size_t(lista.size()));
    std::iota(sorrend.begin(), sorrend.end(), 0);
    return sorrend;
}

tb::TordeltJelentes Tordeles(const tb::NaploLista &lista, const std::vector<std::int32_t> &sorrend)
{
    tb::Oldalbeallitas oldal;
    oldal.tajolas = QPageLayout::Landscape;
    oldal.margok = QMarginsF(8, 8, 8, 8);
    return tb::Tordeles(
        tb::BizonylatlistaJelentes(tb::BizonylatlistaAdatListabol(lista, sorrend), true, Stilus(), oldal));
}

void BM_DetailedListLayoutFloor(benchmark::State &state, Ceg *c)
{
    qsizetype sorok = 0;
    try {
        for (auto _ : state) {
            const tb::NaploLista lista = tb::NaploLista::felepites(*c->konyv, listaSzuro(true));
            sorok = lista.size();
            benchmark::DoNotOptimize(lista.idoszakZaro());
        }
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
    state.counters["rows"] = double(sorok);
}

void BM_DetailedListLayout(benchmark::State &state, Ceg *c)
{
    try {
        const tb::NaploLista lista = tb::NaploLista::felepites(*c->konyv, listaSzuro(true));
        const std::vector<std::int32_t> sorrend = Sorrend(lista);
        qsizetype oldalak = 0;
        for (auto _ : state) {
            const tb::TordeltJelentes t = Tordeles(lista, sorrend);
            oldalak = t.oldalak.size();
        }
        state.counters["rows"] = double(lista.size());
        state.counters["pages"] = double(oldalak);
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
}

void BM_DetailedListMemory(benchmark::State &state, Ceg *c)
{
    try {
        const tb::NaploLista lista = tb::NaploLista::felepites(*c->konyv, listaSzuro(true));
        const std::vector<std::int32_t> sorrend = Sorrend(lista);
        for (auto _ : state) {
            const std::int64_t elotte = heap::current();
            heap::resetPeak();
            const tb::TordeltJelentes t = Tordeles(lista, sorrend);
            const double sorok = double(std::max<qsizetype>(1, lista.size()));
            state.counters["rows"] = sorok;
            state.counters["kept_B_per_row"] = double(heap::current() - elotte) / sorok;
            state.counters["peak_B_per_row"] = double(heap::peak() - elotte) / sorok;
            benchmark::DoNotOptimize(t.oldalak.size());
        }
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
}

void BM_CashReportYear(benchmark::State &state, Ceg *c)
{
    tb::Oldalbeallitas oldal;
    oldal.margok = QMarginsF(8, 8, 8, 8);
    tb::PenztarjelentesOpciok opciok;
    opciok.cimletezesNelkul = true;
    qsizetype sorok = 0, oldalak = 0;
    try {
        for (auto _ : state) {
            const tb::NaploLista lista = tb::NaploLista::felepites(*c->konyv, listaSzuro(true));
            const tb::PenztarjelentesAdat adat = tb::PenztarjelentesAdatListabol(lista, true);
            const tb::TordeltJelentes t =
                tb::Tordeles(tb::PenztarjelentesJelentes(adat, {}, opciok, Stilus(), oldal));
            sorok = adat.tetelek.size();
            oldalak = t.oldalak.size();
        }
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
    state.counters["rows"] = double(sorok);
    state.counters["pages"] = double(oldalak);
}

void BM_MonthlyAveragesFloor(benchmark::State &state, Ceg *c)
{
    try {
        for (auto _ : state) {
            QSqlQuery q(c->db);
            q.setForwardOnly(true);
            if (!tb::execStatement(
                    q,
                    u"SELECT DATUM, SUM(BEVETEL - KIADAS) FROM PENZMOZGASOK WHERE RONTOTT IS NULL "
                    u"AND DATUM >= ? AND DATUM <= ? GROUP BY DATUM ORDER BY DATUM"_s,
                    {QDate(AtlagEv, 1, 1), QDate(AtlagEv, 12, 31)}))
                throw tb::SqlError(q.lastError());
            qint64 napok = 0;
            while (q.next()) {
                QVariant d = q.value(0);
                QVariant s = q.value(1);
                benchmark::DoNotOptimize(d);
                benchmark::DoNotOptimize(s);
                ++napok;
            }
            state.counters["days"] = double(napok);
        }
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
}

void BM_MonthlyAverages(benchmark::State &state, Ceg *c)
{
    try {
        for (auto _ : state) {
            const auto atlagok = tb::HaviAtlagok(*c->konyv, AtlagEv);
            benchmark::DoNotOptimize(atlagok);
        }
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
}

// The monthly averages window's year list as it was read before: every voucher's year.
void BM_MonthlyAverageYearsScan(benchmark::State &state, Ceg *c)
{
    try {
        const QString ev = c->engine->yearOf(u"DATUM"_s);
        for (auto _ : state) {
            QSqlQuery q =
                tb::execBound(c->db, u"SELECT DISTINCT "_s + ev +
                                         u" AS EV FROM PENZMOZGASOK WHERE RONTOTT IS NULL ORDER BY EV"_s);
            qint64 evek = 0;
            while (q.next())
                ++evek;
            state.counters["years"] = double(evek);
        }
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
}

// The year list the window reads (`TargyEvek`: the kept yearly turnover, each year confirmed by
// one valid voucher).
void BM_MonthlyAverageYears(benchmark::State &state, Ceg *c)
{
    try {
        for (auto _ : state) {
            const QList<int> evek = tb::TargyEvek(*c->konyv, 2026);
            state.counters["years"] = double(evek.size());
        }
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
}

using Futtatas = void (*)(benchmark::State &, Ceg *);

void regisztral(Ceg *c, const std::string &nev, Futtatas f, benchmark::TimeUnit unit, int ismetles)
{
    benchmark::RegisterBenchmark(nev.c_str(), [c, f](benchmark::State &s) { f(s, c); })
        ->UseRealTime()
        ->Unit(unit)
        ->Repetitions(ismetles);
}

void regisztralas(Ceg *c)
{
    const std::string e = c->nev.toStdString() + '/';
    const auto par = [&](const std::string &nev, Futtatas floor, Futtatas meres, benchmark::TimeUnit unit) {
        regisztral(c, e + nev + "Floor", floor, unit, 3);
        regisztral(c, e + nev, meres, unit, 3);
        g_parok.push_back({e + nev, e + nev + "Floor", 2.0});
    };
    par("BM_DetailedListLayout", BM_DetailedListLayoutFloor, BM_DetailedListLayout, benchmark::kMillisecond);
    par("BM_CashReportYear", BM_DetailedListLayoutFloor, BM_CashReportYear, benchmark::kMillisecond);
    par("BM_MonthlyAverages", BM_MonthlyAveragesFloor, BM_MonthlyAverages, benchmark::kMillisecond);
    regisztral(c, e + "BM_MonthlyAverageYearsScan", BM_MonthlyAverageYearsScan, benchmark::kMicrosecond, 3);
    regisztral(c, e + "BM_MonthlyAverageYears", BM_MonthlyAverageYears, benchmark::kMicrosecond, 3);
    const std::string memoria = e + "BM_DetailedListMemory";
    benchmark::RegisterBenchmark(memoria.c_str(), [c](benchmark::State &s) { BM_DetailedListMemory(s, c); })
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    g_memoria.push_back(memoria);
}

void memoriaSorok(std::FILE *out, const RatioReporter &r)
{
    for (const std::string &nev : g_memoria) {
        if (const std::map<std::string, double> *sz = r.szamlalok(nev)) {
            std::map<std::string, double> c = *sz;
            std::fprintf(out, "%s: %.0f vouchers, peak %.0f B/voucher, kept %.0f B/voucher\n", nev.c_str(),
                         c["rows"], c["peak_B_per_row"], c["kept_B_per_row"]);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!heap::active())
        std::fprintf(stderr, "warning: the heap counting is not in effect; the memory figures are void\n");
    return cegekFuttatasa(cegekMegnyitasa(), regisztralas, g_parok, memoriaSorok);
}

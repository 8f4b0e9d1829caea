// The chart window's figures (grafikon.h) on the generated company of 100 000 vouchers over ten
// years, each chart kind against a floor of the same run: the bare aggregate query of the same
// figures, grouped by the chart's x value in SQL (GROUP BY month, weekday, day, quarter or
// year) and read to the end. The target is at most twice the floor on both engines.
//
// The balances' floor is one GROUP BY month of the year's turnover plus one SUM before the
// year, against the twelve balances of the cash book's routine.
//
// The chart window (TGrafikonKimutForm, offscreen) opening with its stored defaults, the
// turnover by month of the latest year, until its chart has painted once, then closed
// (BM_OpenChart), against the figures of that chart alone (BM_TurnoverByMonthLatest).
//
// The embedded engine always runs; the server engine runs when TALLERBOX_PG_HOST, _PORT, _USER
// and _PASSWORD name a server.

#include "grafikon.h"
#include "grafikonkimutform.h"
#include "grafikonszuresform.h"
#include "journal_fixture.h"
#include "sqlerror.h"

#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QLocale>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace tbbench;

namespace {

const int Ev = ElsoEv + Evek / 2;
// The year the window opens on: the latest with vouchers.
const int UtolsoEv = ElsoEv + Evek - 1;

struct Eset
{
    std::string nev;
    tb::GrafikonFajta fajta;
    tb::GrafikonBontas bontas;
    int elozo;
    int ev;
    // The floor's value and x expression on each engine.
    QString ertek;
    QString xSqlite;
    QString xPostgres;
    QString tipus; // "B", "K" or empty
};

const std::vector<Eset> &esetek()
{
    using F = tb::GrafikonFajta;
    using B = tb::GrafikonBontas;
    static const std::vector<Eset> e{
        {"BM_IncomeByMonth", F::Bevetelek, B::Havi, 0, Ev, u"SUM(BEVETEL)"_s, u"strftime('%m', DATUM)"_s,
         u"EXTRACT(MONTH FROM DATUM)"_s, u"B"_s},
        {"BM_ExpenseByWeekday", F::Kiadasok, B::HetNapjai, 0, Ev, u"SUM(KIADAS)"_s,
         u"strftime('%w', DATUM)"_s, u"EXTRACT(ISODOW FROM DATUM)"_s, u"K"_s},
        {"BM_TurnoverByDayOfMonth3Years",
         F::Forgalom,
         B::HonapNapjai,
         2,
         Ev,
         u"SUM(BEVETEL - KIADAS)"_s,
         u"strftime('%Y-%d', DATUM)"_s,
         u"EXTRACT(YEAR FROM DATUM) * 100 + EXTRACT(DAY FROM DATUM)"_s,
         {}},
        {"BM_CountByQuarter",
         F::OsszesDarab,
         B::Negyedeves,
         0,
         Ev,
         u"COUNT(ID)"_s,
         u"(CAST(strftime('%m', DATUM) AS INTEGER) + 2) / 3"_s,
         u"EXTRACT(QUARTER FROM DATUM)"_s,
         {}},
        {"BM_IncomeCountByYear", F::BevetelDarab, B::Eves, 0, Ev, u"COUNT(ID)"_s, u"strftime('%Y', DATUM)"_s,
         u"EXTRACT(YEAR FROM DATUM)"_s, u"B"_s},
        {"BM_BalanceByMonth",
         F::Egyenlegek,
         B::Havi,
         0,
         Ev,
         u"SUM(BEVETEL - KIADAS)"_s,
         u"strftime('%m', DATUM)"_s,
         u"EXTRACT(MONTH FROM DATUM)"_s,
         {}},
        {"BM_TurnoverByMonthLatest",
         F::Forgalom,
         B::Havi,
         0,
         UtolsoEv,
         u"SUM(BEVETEL - KIADAS)"_s,
         u"strftime('%m', DATUM)"_s,
         u"EXTRACT(MONTH FROM DATUM)"_s,
         {}},
    };
    return e;
}

void BM_Chart(benchmark::State &state, Ceg *c, const Eset &e)
{
    tb::GrafikonKeres k;
    k.fajta = e.fajta;
    k.bontas = e.bontas;
    k.ev = e.ev;
    k.elozoEvek = e.elozo;
    const QDate ma(ElsoEv + Evek - 1, 12, 31);
    try {
        const QList<int> evek = tb::GrafikonEvek(c->db, ma);
        for (auto _ : state) {
            const tb::GrafikonEredmeny r = tb::GrafikonAdatok(*c->engine, c->db, k, evek, ma);
            benchmark::DoNotOptimize(r.sorozatok.size());
        }
    } catch (const tb::SqlError &err) {
        hibaval(state, err.text());
    }
}

void BM_ChartFloor(benchmark::State &state, Ceg *c, const Eset &e)
{
    const bool pg = c->engine->kind() == tb::EngineKind::PostgreSQL;
    QString sql = u"SELECT "_s + (pg ? e.xPostgres : e.xSqlite) + u", "_s + e.ertek +
                  u" FROM PENZMOZGASOK WHERE RONTOTT IS NULL"_s;
    QVariantList ertekek;
    if (!e.tipus.isEmpty()) {
        sql += u" AND TIPUS = ?"_s;
        ertekek << e.tipus;
    }
    if (e.bontas != tb::GrafikonBontas::Eves) {
        sql += u" AND DATUM >= ? AND DATUM <= ?"_s;
        ertekek << QDate(e.ev - e.elozo, 1, 1) << QDate(e.ev, 12, 31);
    }
    sql += u" GROUP BY 1"_s;
    for (auto _ : state) {
        QSqlQuery q(c->db);
        q.setForwardOnly(true);
        bool ok = q.prepare(sql);
        for (const QVariant &v : ertekek)
            q.addBindValue(v);
        ok = ok && q.exec();
        if (!ok)
            return hibaval(state, q.lastError().text());
        qint64 osszeg = 0;
        while (q.next())
            osszeg += q.value(1).toLongLong();
        if (e.fajta == tb::GrafikonFajta::Egyenlegek) {
            QSqlQuery elotte(c->db);
            elotte.prepare(
                u"SELECT SUM(BEVETEL - KIADAS) FROM PENZMOZGASOK WHERE RONTOTT IS NULL AND DATUM < ?"_s);
            elotte.addBindValue(QDate(e.ev, 1, 1));
            if (!elotte.exec() || !elotte.next())
                return hibaval(state, elotte.lastError().text());
            osszeg += elotte.value(0).toLongLong();
        }
        benchmark::DoNotOptimize(osszeg);
    }
}

// Opening the chart window with its filter window until the chart has painted once. Closing it
// (the choices and the size written to the settings) is left out of the time and counted on its
// own ("close_ms"). The window keeps its choices in the run's own settings: it opens on the
// defaults each time.
void BM_OpenChart(benchmark::State &state, Ceg *c)
{
    tb::TGrafikonSzuresForm szuro(*c->context);
    szuro.SzuresTorlese();
    QString cim;
    qint64 zarasNs = 0;
    for (auto _ : state) {
        FestesFigyelo figyelo;
        auto ablak = std::make_unique<tb::TGrafikonKimutForm>(*c->context, szuro);
        ablak->chartView()->viewport()->installEventFilter(&figyelo);
        ablak->show();
        if (!festesig(figyelo))
            return hibaval(state, u"the chart was not painted within a minute"_s);
        state.PauseTiming();
        cim = ablak->eredmeny().cim;
        QElapsedTimer zaras;
        zaras.start();
        ablak->close();
        ablak.reset();
        zarasNs += zaras.nsecsElapsed();
        state.ResumeTiming();
    }
    if (cim != u"Havi forgalom ("_s + QString::number(UtolsoEv) + u')')
        hibaval(state, u"the window opened on another chart: "_s + cim);
    state.counters["close_ms"] = double(zarasNs) / 1e6 / double(state.iterations());
}

std::vector<Par> g_parok;

void regisztralas(Ceg *c)
{
    const std::string elo = c->nev.toStdString() + '/';
    for (const Eset &e : esetek()) {
        const Eset *eset = &e;
        benchmark::RegisterBenchmark((elo + e.nev + "Floor").c_str(),
                                     [c, eset](benchmark::State &s) { BM_ChartFloor(s, c, *eset); })
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5);
        benchmark::RegisterBenchmark((elo + e.nev).c_str(),
                                     [c, eset](benchmark::State &s) { BM_Chart(s, c, *eset); })
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5);
        g_parok.push_back({elo + e.nev, elo + e.nev + "Floor", 2.0});
    }
    benchmark::RegisterBenchmark((elo + "BM_OpenChart").c_str(),
                                 [c](benchmark::State &s) { BM_OpenChart(s, c); })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
    g_parok.push_back({elo + "BM_OpenChart", elo + "BM_TurnoverByMonthLatest", 0});
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    return cegekFuttatasa(cegekMegnyitasa(), regisztralas, g_parok, {});
}

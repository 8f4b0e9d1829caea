// Costs of the cash book on a journal of ten years, each against a floor doing the plainest
// comparable database work in the same run:
//   - building the journal list (whole journal, one year) against a forward-only query that
//     reads every value of the same rows in the same order, through Qt SQL and through the
//     engine's own C library (the raw floor);
//   - saving a new voucher in the middle of a year (number, insert, shift, commit) against the
//     bare shifting UPDATE of the same rows;
//   - renumbering the journal after a closed day, with the numbers right and with every number
//     off by one, against reading the same rows (and, off by one, one UPDATE putting them back);
//   - the balance at a date against its bare SUM query;
//   - the heap use of the list of the whole journal, in bytes per listed row.
// Two parts of the list's cost are measured on their own, to read its ratio by: the opening
// balance of a dated list (BM_ListOpening) and the text store fed with every text of the
// journal (BM_ListTextStore).
// The embedded engine always runs; the server engine runs when TALLERBOX_PG_HOST, _PORT, _USER
// and _PASSWORD name a server. At the end the ratios to the floors are printed.
//
// The generated company is journal_fixture.cpp's. The filled embedded database is kept in
// <temp>/tallerbox-bench-journal and reused while it holds the generated journal
// (TALLERBOX_BENCH_REFILL=1 fills it again); on the server the database is reused the same way
// while the server lives.

#include "adatbazis.h"
#include "beallitasok.h"
#include "bizonylat.h"
#include "dbhelpers.h"
#include "heap_tracking.h"
#include "journal_fixture.h"
#include "money.h"
#include "naplolista.h"
#include "penztarkonyv.h"
#include "schema.h"
#include "segedfuggvenyek.h"
#include "sqlerror.h"
#include "szovegtar.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace tbbench;

namespace {

const QDate MentesDatum(2021, 7, 1);     // the saved voucher's day, the middle of a year
const QDate EgyenlegDatum(2020, 12, 31); // the middle of the journal
const QDate LezartNap(ElsoEv, 1, 15);    // the closed day for the renumbering

// --- the list --------------------------------------------------------------------------------

void BM_ListFloor(benchmark::State &state, Ceg *c, bool ev)
{
    qint64 sorok = 0;
    try {
        for (auto _ : state)
            sorok = listaAlap(c->db, ev);
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
    state.counters["rows"] = double(sorok);
}

void BM_ListRawFloor(benchmark::State &state, Ceg *c, bool ev)
{
    qint64 sorok = 0;
    try {
        for (auto _ : state)
            sorok = listaNyersAlap(*c, ev);
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
    state.counters["rows"] = double(sorok);
}

void BM_List(benchmark::State &state, Ceg *c, bool ev)
{
    const tb::NaploSzuro szuro = listaSzuro(ev);
    qsizetype sorok = 0;
    try {
        for (auto _ : state) {
            const tb::NaploLista lista = tb::NaploLista::felepites(*c->konyv, szuro);
            if (lista.javitasiKiserletek() != 0)
                return hibaval(state, u"the list renumbered the journal"_s);
            sorok = lista.size();
            benchmark::DoNotOptimize(lista.idoszakZaro());
        }
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
    state.counters["rows"] = double(sorok);
}

// A part of the list's work besides its query: the opening balance of a list starting on `tol`,
// from the kept turnover of the years before and the vouchers of its year up to that day (or back
// from the year's end, whichever is nearer).
void BM_ListOpening(benchmark::State &state, Ceg *c, const QDate &tol)
{
    try {
        for (auto _ : state)
            benchmark::DoNotOptimize(c->konyv->EgyenlegDatumElott(tol));
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
}

// The list's text store on its own: every text of the whole journal, in list order, stored the
// way the list stores them (their UTF-8 bytes, document numbers as seldom repeated texts), without
// the database. Read per row against the list's cost
// over its floor.
void BM_ListTextStore(benchmark::State &state, Ceg *c)
{
    std::vector<std::pair<QByteArray, bool>> szovegek; // and whether it is a document number
    try {
        QSqlQuery q(c->db);
        q.setForwardOnly(true);
        if (!q.exec(tb::NaploListaLekerdezes() + u" ORDER BY hp.DATUM, hp.TIPUS, hp.SORSZAM"_s))
            throw tb::SqlError(q.lastError());
        const tb::schema::BizonylatOszlopok &o = tb::schema::Bizonylatsor();
        std::vector<int> szovegOszlopok{o.ugyfelnev};
        for (std::size_t n = 0; n < 3; ++n)
            szovegOszlopok.insert(szovegOszlopok.end(), {o.bizonylatszam[n], o.jogcim[n], o.szoveg[n]});
        szovegOszlopok.push_back(o.felhasznalonev);
        const auto bizonylatszam = [&o](int col) {
            return std::find(o.bizonylatszam.begin(), o.bizonylatszam.end(), col) != o.bizonylatszam.end();
        };
        while (q.next()) {
            for (const int col : szovegOszlopok)
                szovegek.emplace_back(q.value(col).toString().toUtf8(), bizonylatszam(col));
        }
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
    for (auto _ : state) {
        tb::SzovegTar tar;
        for (const auto &[s, ritka] : szovegek) {
            const std::string_view bajtok(s.constData(), std::size_t(s.size()));
            benchmark::DoNotOptimize(ritka ? tar.felveszRitkaUtf8(bajtok) : tar.felveszUtf8(bajtok));
        }
        tar.lezar();
        benchmark::DoNotOptimize(tar.darab());
    }
    state.counters["rows"] = double(szovegek.size() / 11);
}

// The list's heap use: the peak while it is built and what it keeps, both above the use before.
void BM_ListMemory(benchmark::State &state, Ceg *c)
{
    try {
        for (auto _ : state) {
            // The floor's peak first: what the driver alone holds while the rows are read.
            std::int64_t alap = heap::current();
            std::int64_t foglalasok = heap::allocations();
            heap::resetPeak();
            const double alapSorok = double(listaAlap(c->db, false));
            const std::int64_t alapCsucs = heap::peak() - alap;
            const std::int64_t alapFoglalasok = heap::allocations() - foglalasok;

            alap = heap::current();
            foglalasok = heap::allocations();
            heap::resetPeak();
            std::optional<tb::NaploLista> lista = tb::NaploLista::felepites(*c->konyv, listaSzuro(false));
            const std::int64_t csucs = heap::peak() - alap;
            const std::int64_t marad = heap::current() - alap;
            const std::int64_t listaFoglalasok = heap::allocations() - foglalasok;
            const double sorok = double(lista->size());
            state.counters["rows"] = sorok;
            state.counters["peak_B_per_row"] = double(csucs) / sorok;
            state.counters["kept_B_per_row"] = double(marad) / sorok;
            state.counters["memoria_B_per_row"] = double(lista->memoria()) / sorok;
            state.counters["floor_peak_B_per_row"] = double(alapCsucs) / alapSorok;
            state.counters["allocs_per_row"] = double(listaFoglalasok) / sorok;
            state.counters["floor_allocs_per_row"] = double(alapFoglalasok) / alapSorok;
            lista.reset();
        }
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
}

// --- saving ----------------------------------------------------------------------------------

const QString Eltolas = u"UPDATE PENZMOZGASOK SET SORSZAM = SORSZAM + 1, BUILDNO = BUILDNO + 1 "
                        u"WHERE DATUM >= ? AND DATUM < ? AND SORSZAM >= ? AND ID <> ? AND TIPUS = ?"_s;
const QString Visszatolas = u"UPDATE PENZMOZGASOK SET SORSZAM = SORSZAM - 1, BUILDNO = BUILDNO + 1 "
                            u"WHERE DATUM >= ? AND DATUM < ? AND SORSZAM > ? AND TIPUS = ?"_s;

QVariantList evHatarok()
{
    return {QDate(MentesDatum.year(), 1, 1), QDate(MentesDatum.year() + 1, 1, 1)};
}

// The floor: the bare shift of the rows after the new voucher, in autocommit.
void BM_SaveFloor(benchmark::State &state, Ceg *c)
{
    QSqlQuery vissza(c->db);
    qint64 sorok = 0;
    for (auto _ : state) {
        QSqlQuery q(c->db);
        if (!tb::execStatement(q, Eltolas,
                               evHatarok() << c->mentettSorszam << qint64(0) << QString(tb::Kiadas)))
            return hibaval(state, q.lastError().text());
        sorok = q.numRowsAffected();
        state.PauseTiming();
        const bool ok =
            tb::execStatement(vissza, Visszatolas, evHatarok() << c->mentettSorszam << QString(tb::Kiadas));
        state.ResumeTiming();
        if (!ok)
            return hibaval(state, vissza.lastError().text());
    }
    state.counters["shifted"] = double(sorok);
}

void BM_Save(benchmark::State &state, Ceg *c)
{
    tb::Bizonylat minta;
    minta.tipus = tb::Kiadas;
    minta.datum = MentesDatum;
    minta.ugyfelnev = u"Kovács és Társa Kft."_s;
    minta.tetelek[0] = {u"SZ-2021/900001"_s, u"Irodaszer"_s, u"Irodaszer vásárlás"_s,
                        tb::Money::fromForint(12345)};
    minta.osszesenBeallitas();
    minta.melleklet = 1;
    minta.felhasznalonev = u"kovacs.eva"_s;
    for (auto _ : state) {
        tb::Bizonylat b = minta;
        const tb::MentesEredmeny r = tb::BizonylatMentes(*c->engine, c->db, b);
        if (!r.ok())
            return hibaval(state, u"saving failed: "_s + r.hiba);
        state.PauseTiming();
        const tb::MentesEredmeny t = tb::BizonylatTorles(*c->engine, c->db, b.id);
        const bool sorszamJo = b.sorszam == c->mentettSorszam;
        state.ResumeTiming();
        if (!t.ok())
            return hibaval(state, u"deleting failed: "_s + t.hiba);
        if (!sorszamJo)
            return hibaval(state, u"the saved voucher got an unexpected number"_s);
    }
}

// The save as it was before the change log: the same checks, numbering, insert and shift in one
// writing transaction (UjBizonylatTranzakcioban, the numbering the save uses), without the log's
// row. The floor of BM_Save's cost of the log.
void BM_SaveUnlogged(benchmark::State &state, Ceg *c)
{
    tb::Bizonylat minta;
    minta.tipus = tb::Kiadas;
    minta.datum = MentesDatum;
    minta.ugyfelnev = u"Kovács és Társa Kft."_s;
    minta.tetelek[0] = {u"SZ-2021/900001"_s, u"Irodaszer"_s, u"Irodaszer vásárlás"_s,
                        tb::Money::fromForint(12345)};
    minta.osszesenBeallitas();
    minta.melleklet = 1;
    minta.felhasznalonev = u"kovacs.eva"_s;
    for (auto _ : state) {
        tb::Bizonylat b = minta;
        tb::MentesEredmeny r;
        {
            tb::Tranzakcio tx(*c->engine, c->db);
            tb::Penztarkonyv konyv(*c->engine, c->db);
            r = tx.isActive() ? tb::UjBizonylatTranzakcioban(konyv, konyv.beallitasok(), b)
                              : tb::MentesEredmeny{tb::MentesAllapot::Hiba, tx.error()};
            if (r.ok() && !tx.commit())
                r = {tb::MentesAllapot::Hiba, tx.error()};
        }
        if (!r.ok())
            return hibaval(state, u"saving failed: "_s + r.hiba);
        state.PauseTiming();
        const tb::MentesEredmeny t = tb::BizonylatTorles(*c->engine, c->db, b.id);
        const bool sorszamJo = b.sorszam == c->mentettSorszam;
        state.ResumeTiming();
        if (!t.ok())
            return hibaval(state, u"deleting failed: "_s + t.hiba);
        if (!sorszamJo)
            return hibaval(state, u"the saved voucher got an unexpected number"_s);
    }
}

// --- renumbering -----------------------------------------------------------------------------

// Sets the closed day for the renumbering benchmarks and clears it after them.
class LezartIdoszak
{
public:
    explicit LezartIdoszak(Ceg &c) : m_c(c)
    {
        beallitas(m_c, tb::beallitas::LezartIdoszak, QString::number(tb::DatumNapszam(LezartNap)));
    }
    ~LezartIdoszak() { beallitas(m_c, tb::beallitas::LezartIdoszak, u"0"_s); }
    LezartIdoszak(const LezartIdoszak &) = delete;
    LezartIdoszak &operator=(const LezartIdoszak &) = delete;

private:
    Ceg &m_c;
};

// Moves every number after the closed day up by one, in its own transaction.
bool elcsusztatas(Ceg &c)
{
    tb::Tranzakcio tx(*c.engine, c.db);
    QSqlQuery q(c.db);
    return tx.isActive() &&
           tb::execStatement(q, u"UPDATE PENZMOZGASOK SET SORSZAM = SORSZAM + 1 WHERE DATUM > ?"_s,
                             {LezartNap}) &&
           tx.commit();
}

// Reads the rows the renumbering reads, in its order.
void sorszamokOlvasasa(QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!tb::execStatement(q, SorszamOlvasas + u" WHERE DATUM > ? ORDER BY DATUM, TIPUS, SORSZAM"_s,
                           {LezartNap}))
        throw tb::SqlError(q.lastError());
    while (q.next()) {
        for (int i = 0; i < 4; ++i) {
            QVariant v = q.value(i);
            benchmark::DoNotOptimize(v);
        }
    }
}

// The floor: in a writing transaction, the renumbering's read, and when the numbers are off one
// UPDATE that puts them all back.
void BM_RenumberFloor(benchmark::State &state, Ceg *c, bool elcsuszott)
{
    LezartIdoszak lezart(*c);
    try {
        for (auto _ : state) {
            if (elcsuszott) {
                state.PauseTiming();
                const bool ok = elcsusztatas(*c);
                state.ResumeTiming();
                if (!ok)
                    return hibaval(state, u"shifting the numbers failed"_s);
            }
            tb::Tranzakcio tx(*c->engine, c->db);
            sorszamokOlvasasa(c->db);
            QSqlQuery q(c->db);
            if (elcsuszott &&
                !tb::execStatement(q,
                                   u"UPDATE PENZMOZGASOK SET SORSZAM = SORSZAM - 1, BUILDNO = BUILDNO + 1 "
                                   u"WHERE DATUM > ?"_s,
                                   {LezartNap}))
                return hibaval(state, q.lastError().text());
            if (!tx.commit())
                return hibaval(state, tx.error());
        }
        if (!sorszamokRendben(c->db))
            return hibaval(state, u"the numbers are not right afterwards"_s);
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
}

void BM_Renumber(benchmark::State &state, Ceg *c, bool elcsuszott)
{
    LezartIdoszak lezart(*c);
    try {
        for (auto _ : state) {
            if (elcsuszott) {
                state.PauseTiming();
                const bool ok = elcsusztatas(*c);
                state.ResumeTiming();
                if (!ok)
                    return hibaval(state, u"shifting the numbers failed"_s);
            }
            tb::Tranzakcio tx(*c->engine, c->db);
            if (!c->konyv->Ujrasorszamozas(true) || !tx.commit())
                return hibaval(state, u"renumbering failed: "_s + c->konyv->hiba());
        }
        if (!sorszamokRendben(c->db))
            return hibaval(state, u"the numbers are not right afterwards"_s);
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
}

// --- balance ---------------------------------------------------------------------------------

void BM_BalanceFloor(benchmark::State &state, Ceg *c)
{
    try {
        for (auto _ : state) {
            QSqlQuery q = tb::execBound(
                c->db,
                u"SELECT SUM(BEVETEL - KIADAS) FROM PENZMOZGASOK WHERE RONTOTT IS NULL AND DATUM <= ?"_s,
                {EgyenlegDatum});
            if (!q.next())
                return hibaval(state, u"no sum"_s);
            QVariant v = q.value(0);
            benchmark::DoNotOptimize(v);
        }
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
}

void BM_Balance(benchmark::State &state, Ceg *c)
{
    try {
        for (auto _ : state)
            benchmark::DoNotOptimize(c->konyv->EgyenlegDatumig(EgyenlegDatum));
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
}

// --- registration and the ratio table ----------------------------------------------------------

std::vector<Par> g_parok;
std::vector<std::string> g_memoria;

using Futtatas = std::function<void(benchmark::State &, Ceg *)>;

void regisztral(Ceg *c, const std::string &nev, const Futtatas &f, benchmark::TimeUnit unit, int ismetles)
{
    cegesRegisztracio(c, nev, f)->Unit(unit)->Repetitions(ismetles);
}

void regisztralas(Ceg *c)
{
    using benchmark::kMicrosecond;
    using benchmark::kMillisecond;
    using benchmark::State;
    const std::string e = c->nev.toStdString() + '/';
    // The floor first, then the measured routine; each repeated, the best repetition counts.
    const auto par = [&](const std::string &nev, const Futtatas &floor, const Futtatas &meres,
                         benchmark::TimeUnit unit, int ismetles, double cel) {
        regisztral(c, e + nev + "Floor", floor, unit, ismetles);
        regisztral(c, e + nev, meres, unit, ismetles);
        g_parok.push_back({e + nev, e + nev + "Floor", cel});
    };
    // The lists: the raw floor, the Qt-level floor, then the list, in the same run.
    const double nyersCel = c->engine->kind() == tb::EngineKind::PostgreSQL ? 1.5 : 1.3;
    for (const bool ev : {false, true}) {
        const std::string nev = e + (ev ? "BM_ListYear" : "BM_ListWhole");
        regisztral(
            c, nev + "RawFloor", [ev](State &s, Ceg *k) { BM_ListRawFloor(s, k, ev); }, kMillisecond, 5);
        regisztral(
            c, nev + "Floor", [ev](State &s, Ceg *k) { BM_ListFloor(s, k, ev); }, kMillisecond, 5);
        regisztral(
            c, nev, [ev](State &s, Ceg *k) { BM_List(s, k, ev); }, kMillisecond, 5);
        g_parok.push_back({nev, nev + "Floor", 2.0, nev + "RawFloor", nyersCel});
    }
    // The one-year list's (2021), with one and nine years before it, and the farthest from a
    // year's end.
    for (const QDate &tol :
         {ListaEvTol, QDate(ElsoEv + 1, 1, 1), QDate(ElsoEv + Evek - 1, 1, 1), QDate(2021, 7, 2)})
        regisztral(
            c, e + "BM_ListOpening/" + tol.toString(Qt::ISODate).toStdString(),
            [tol](State &s, Ceg *k) { BM_ListOpening(s, k, tol); }, kMicrosecond, 5);
    regisztral(c, e + "BM_ListTextStore", BM_ListTextStore, kMillisecond, 5);
    par("BM_Save", BM_SaveFloor, BM_Save, kMillisecond, 5, 3.0);
    // The change log's cost: the save against itself without the log's row, target 1.3.
    regisztral(c, e + "BM_SaveUnlogged", BM_SaveUnlogged, kMillisecond, 5);
    g_parok.push_back({e + "BM_Save", e + "BM_SaveUnlogged", 1.3});
    par(
        "BM_RenumberRight", [](State &s, Ceg *k) { BM_RenumberFloor(s, k, false); },
        [](State &s, Ceg *k) { BM_Renumber(s, k, false); }, kMillisecond, 5, 0);
    par(
        "BM_RenumberOffByOne", [](State &s, Ceg *k) { BM_RenumberFloor(s, k, true); },
        [](State &s, Ceg *k) { BM_Renumber(s, k, true); }, kMillisecond, 3, 0);
    par("BM_Balance", BM_BalanceFloor, BM_Balance, kMicrosecond, 5, 0);
    const std::string memoria = e + "BM_ListMemory";
    benchmark::RegisterBenchmark(memoria.c_str(), [c](State &s) { BM_ListMemory(s, c); })
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(kMillisecond);
    g_memoria.push_back(memoria);
}

// Below the ratio table: the heap figures of the whole-journal list.
void memoriaSorok(std::FILE *out, const RatioReporter &r)
{
    for (const std::string &nev : g_memoria) {
        const std::map<std::string, double> *sz = r.szamlalok(nev);
        if (!sz)
            continue;
        std::map<std::string, double> c = *sz;
        const double csucs = c["peak_B_per_row"];
        std::fprintf(out,
                     "%s: %.0f rows, peak %.0f B/row (%s), kept %.0f B/row, memoria() %.0f B/row, "
                     "floor query peak %.1f B/row; allocations per row %.1f (floor %.1f)\n",
                     nev.c_str(), c["rows"], csucs, csucs < 300 ? "under 300: met" : "not under 300: MISSED",
                     c["kept_B_per_row"], c["memoria_B_per_row"], c["floor_peak_B_per_row"],
                     c["allocs_per_row"], c["floor_allocs_per_row"]);
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    if (!heap::active())
        std::fprintf(stderr, "warning: the heap counting is not in effect; the memory figures are void\n");

    return cegekFuttatasa(cegekMegnyitasa([](Ceg &c) {
                              c.mentettSorszam = c.konyv->KovetkezoSorszam(tb::Kiadas, true, MentesDatum);
                          }),
                          regisztralas, g_parok, memoriaSorok);
}

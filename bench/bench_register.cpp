// The cash register window "Házipénztár" (THazipenztarnyilvForm) on the journal of ten years
// (journal_fixture.h), each against the list it shows, NaploLista::felepites of the same filter,
// built in the same run (BM_ListWhole, BM_ListYear):
//   - opening the window until the grid has painted once, then closing it (BM_OpenWhole,
//     BM_OpenYear): the window, its list, the grid's model and layout, the first screen of rows;
//   - scrolling the grid from the first row to the last a page at a time, the grid's viewport
//     repainted after every page (BM_ScrollWhole, BM_ScrollYear); also read per page;
//   - the heap of the open window per listed row, against the list's own (BM_OpenMemory);
//   - the list itself against its floors, the same rows read through Qt SQL (BM_ListWholeFloor,
//     BM_ListYearFloor) and through the engine's own C library (...RawFloor); opening is read
//     against the raw floor too.
// The grid asks its model only for the rows it draws, so a page costs the same on a long list
// as on a short one; opening costs the list and little more.
//
// The window runs on Qt's offscreen platform. The embedded engine always runs; the server
// engine runs when TALLERBOX_PG_HOST, _PORT, _USER and _PASSWORD name a server.

#include "../tests/support/runstatefixture.h"
#include "adatbazis.h"
#include "datamodule.h"
#include "hazipenztarnyilvform.h"
#include "hazipenztarszuresform.h"
#include "heap_tracking.h"
#include "journal_fixture.h"
#include "naplolista.h"
#include "penztarkonyv.h"
#include "racs.h"
#include "schema.h"
#include "sqlerror.h"

#include <QApplication>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QEvent>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace tbbench;

namespace {

// The register's filter window as the register is given it: initialised, cleared, and for one
// year its dates set to the listed year through the period "EV" (whole year of the start date).
std::unique_ptr<tb::THazipenztarSzuresForm> szuresAblak(Ceg &c, bool ev)
{
    auto sz = std::make_unique<tb::THazipenztarSzuresForm>(*c.context);
    sz->Init();
    sz->SzuresTorlese();
    if (ev) {
        auto *tol = sz->findChild<QDateEdit *>(u"datumtol"_s);
        if (!tol)
            throw tb::SqlError(u"the filter window has no start date"_s);
        tol->setDate(ListaEvTol.addMonths(5));
        sz->IdoszakBeallitas(u"EV"_s);
    }
    const tb::NaploSzuro szuro = sz->szuro();
    const tb::NaploSzuro vart = listaSzuro(ev);
    if (szuro.tol != vart.tol || szuro.ig != vart.ig)
        throw tb::SqlError(u"the filter window's dates are not the listed period"_s);
    return sz;
}

// An open register window whose grid has painted once.
struct NyitottAblak
{
    FestesFigyelo figyelo;
    std::unique_ptr<tb::THazipenztarnyilvForm> ablak;

    NyitottAblak(Ceg &c, tb::THazipenztarSzuresForm &szures)
    {
        ablak = std::make_unique<tb::THazipenztarnyilvForm>(*c.context, szures);
        ablak->racs()->viewport()->installEventFilter(&figyelo);
        ablak->show();
        if (!festesig(figyelo))
            throw tb::SqlError(u"the register's grid was not painted within a minute"_s);
    }
    ~NyitottAblak()
    {
        ablak->close();
        ablak.reset();
    }
    NyitottAblak(const NyitottAblak &) = delete;
    NyitottAblak &operator=(const NyitottAblak &) = delete;
};

// The floor: the list the window shows, built from the filter window's filter.
void BM_List(benchmark::State &state, Ceg *c, bool ev)
{
    qsizetype sorok = 0;
    try {
        const auto szures = szuresAblak(*c, ev);
        const tb::NaploSzuro szuro = szures->szuro();
        for (auto _ : state) {
            const tb::NaploLista lista = tb::NaploLista::felepites(*c->konyv, szuro);
            sorok = lista.size();
            benchmark::DoNotOptimize(lista.idoszakZaro());
        }
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
    state.counters["rows"] = double(sorok);
}

// The list's floors (Qt-level and raw) for the same period.
void BM_ListFloors(benchmark::State &state, Ceg *c, bool ev, bool nyers)
{
    qint64 sorok = 0;
    try {
        for (auto _ : state)
            sorok = nyers ? listaNyersAlap(*c, ev) : listaAlap(c->db, ev);
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
    state.counters["rows"] = double(sorok);
}

// Opening the register until its grid has painted once, and closing it.
void BM_Open(benchmark::State &state, Ceg *c, bool ev)
{
    qsizetype sorok = 0;
    try {
        const auto szures = szuresAblak(*c, ev);
        for (auto _ : state) {
            NyitottAblak a(*c, *szures);
            sorok = a.ablak->lista().size();
        }
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
    state.counters["rows"] = double(sorok);
}

// Scrolling the open register's grid from the first row to the last, a page down at a time,
// the viewport repainted after every page.
void BM_Scroll(benchmark::State &state, Ceg *c, bool ev)
{
    try {
        const auto szures = szuresAblak(*c, ev);
        NyitottAblak a(*c, *szures);
        tb::TRacs *racs = a.ablak->racs();
        QScrollBar *sav = racs->verticalScrollBar();
        QWidget *nezet = racs->viewport();
        int lapok = 0;
        for (auto _ : state) {
            state.PauseTiming();
            racs->scrollToTop();
            nezet->repaint();
            QCoreApplication::processEvents();
            state.ResumeTiming();
            lapok = 0;
            while (sav->value() < sav->maximum()) {
                sav->triggerAction(QAbstractSlider::SliderPageStepAdd);
                nezet->repaint();
                QCoreApplication::processEvents();
                ++lapok;
            }
        }
        state.counters["rows"] = double(a.ablak->lista().size());
        state.counters["pages"] = double(lapok);
        state.counters["rows_per_page"] = double(sav->pageStep());
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
}

// The heap of the open whole-journal register, per listed row: the peak while it opens and
// paints, and what it keeps while open, both above the use before; and the list's own.
void BM_OpenMemory(benchmark::State &state, Ceg *c)
{
    try {
        const auto szures = szuresAblak(*c, false);
        for (auto _ : state) {
            std::int64_t alap = heap::current();
            heap::resetPeak();
            std::optional<tb::NaploLista> lista = tb::NaploLista::felepites(*c->konyv, szures->szuro());
            const std::int64_t listaCsucs = heap::peak() - alap;
            const std::int64_t listaMarad = heap::current() - alap;
            const double sorok = double(lista->size());
            lista.reset();

            alap = heap::current();
            heap::resetPeak();
            std::optional<NyitottAblak> a(std::in_place, *c, *szures);
            const std::int64_t csucs = heap::peak() - alap;
            const std::int64_t marad = heap::current() - alap;
            a.reset();
            state.counters["rows"] = sorok;
            state.counters["peak_B_per_row"] = double(csucs) / sorok;
            state.counters["kept_B_per_row"] = double(marad) / sorok;
            state.counters["list_peak_B_per_row"] = double(listaCsucs) / sorok;
            state.counters["list_kept_B_per_row"] = double(listaMarad) / sorok;
        }
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
}

// --- registration and the ratio table ----------------------------------------------------------

std::vector<Par> g_parok;
std::vector<std::string> g_lapozasok;
std::vector<std::string> g_memoria;

using Futtatas = std::function<void(benchmark::State &, Ceg *)>;

void regisztral(Ceg *c, const std::string &nev, const Futtatas &f, int ismetles)
{
    cegesRegisztracio(c, nev, f)->Unit(benchmark::kMillisecond)->Repetitions(ismetles);
}

void regisztralas(Ceg *c)
{
    using benchmark::State;
    const std::string e = c->nev.toStdString() + '/';
    for (const bool ev : {false, true}) {
        const std::string resz = ev ? "Year" : "Whole";
        const std::string lista = e + "BM_List" + resz;
        const std::string alap = lista + "Floor";
        const std::string nyers = lista + "RawFloor";
        regisztral(
            c, nyers, [ev](State &s, Ceg *k) { BM_ListFloors(s, k, ev, true); }, 5);
        regisztral(
            c, alap, [ev](State &s, Ceg *k) { BM_ListFloors(s, k, ev, false); }, 5);
        regisztral(
            c, lista, [ev](State &s, Ceg *k) { BM_List(s, k, ev); }, 5);
        regisztral(
            c, e + "BM_Open" + resz, [ev](State &s, Ceg *k) { BM_Open(s, k, ev); }, 5);
        regisztral(
            c, e + "BM_Scroll" + resz, [ev](State &s, Ceg *k) { BM_Scroll(s, k, ev); }, ev ? 5 : 3);
        const double nyersCel = c->engine->kind() == tb::EngineKind::PostgreSQL ? 1.5 : 1.3;
        g_parok.push_back({lista, alap, 2.0, nyers, nyersCel});
        g_parok.push_back({e + "BM_Open" + resz, lista, ev ? 0 : 1.2, nyers});
        g_parok.push_back({e + "BM_Open" + resz, alap, 0});
        g_parok.push_back({e + "BM_Scroll" + resz, lista, 0});
        g_lapozasok.push_back(e + "BM_Scroll" + resz);
    }
    const std::string memoria = e + "BM_OpenMemory";
    benchmark::RegisterBenchmark(memoria.c_str(), [c](State &s) { BM_OpenMemory(s, c); })
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    g_memoria.push_back(memoria);
}

// Below the ratio table: the time per page of the scrolling, and the heap figures.
void kiegeszites(std::FILE *out, const RatioReporter &r)
{
    for (const std::string &nev : g_lapozasok) {
        const std::map<std::string, double> *sz = r.szamlalok(nev);
        if (!sz || sz->at("pages") <= 0)
            continue;
        const double lapok = sz->at("pages");
        std::fprintf(out, "%s: %.0f rows, %.0f pages of %.0f rows; per page best %s, median %s\n",
                     nev.c_str(), sz->at("rows"), lapok, sz->at("rows_per_page"),
                     RatioReporter::ido(r.legjobb(nev) / lapok).c_str(),
                     RatioReporter::ido(r.median(nev) / lapok).c_str());
    }
    for (const std::string &nev : g_memoria) {
        const std::map<std::string, double> *sz = r.szamlalok(nev);
        if (!sz)
            continue;
        std::fprintf(out,
                     "%s: %.0f rows; open window peak %.0f B/row, kept %.0f B/row; "
                     "the list alone peak %.0f B/row, kept %.0f B/row\n",
                     nev.c_str(), sz->at("rows"), sz->at("peak_B_per_row"), sz->at("kept_B_per_row"),
                     sz->at("list_peak_B_per_row"), sz->at("list_kept_B_per_row"));
    }
}

// The register reads the user list of the filter from the system database, and runs as the
// administrator.
void rendszerAdatbazis(Ceg &c)
{
    tb::NullStatusSink status;
    tb::AdatbazisKarbantartas k(*c.context, status);
    if (!k.AdatbazisBiztositas(tb::TDataModule1::Kapcsolat::Rendszer,
                               QString::fromLatin1(tb::schema::SystemDatabase)) ||
        !k.RendszerTablakEllenorzese())
        throw tb::SqlError(u"the system database could not be opened: "_s + k.hibak().join(u"; "_s));
    tb::RunState &st = c.context->allapot;
    tb::RunStateFixture::cegAzonosito(st, 1);
    st.bejelentkezes(1, u"Rendszergazda"_s, st.AktualisTeljesNev());
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    if (!heap::active())
        std::fprintf(stderr, "warning: the heap counting is not in effect; the memory figures are void\n");

    return cegekFuttatasa(cegekMegnyitasa([](Ceg &c) { rendszerAdatbazis(c); }), regisztralas, g_parok,
                          kiegeszites);
}

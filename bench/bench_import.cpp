// The spreadsheet import of 20 000 rows into the generated company of 100 000 vouchers, from an
// .xls and from an .xlsx workbook, on each engine, against a floor measured in the same run:
//   - BM_ImportXls, BM_ImportXlsx: the whole import as the window runs it, without the window:
//     the file read through the reader program in its child process, the rows turned into
//     vouchers with skipping on (the duplicate check against the journal), the writing in one
//     numbered transaction and the finishing step after it (the last date, the master data);
//   - ...Floor: the same file read by the readers in this process, then the same vouchers
//     inserted by the import's own inserting routine (BizonylatokTomegesBeszurasa: streamed
//     on the server, the engine's rows a statement on the embedded engine) in one writing transaction,
//     nothing else: no numbering, no moving of the stored numbers, no duplicate check, no
//     master data.
// The rows are dated on the working days of 2025, the journal's last year, among its 10 900
// vouchers: each imported voucher comes after the vouchers of its day, the later ones of its
// sequence move up. After each run the imported vouchers and the master data they added are
// deleted and the numbers put back, outside the measured time.
//
// The workbooks are written at build time by tests/data/munkafuzetek.py (--nagy). The embedded
// engine always runs; the server engine when TALLERBOX_PG_HOST, _PORT, _USER and _PASSWORD name
// a server. At the end the ratios to the floors and the rows per second are printed.

#include "../tests/support/runstatefixture.h"
#include "adatimport.h"
#include "appcontext.h"
#include "bizonylat.h"
#include "dbhelpers.h"
#include "journal_fixture.h"
#include "munkafuzet.h"
#include "penztarkonyv.h"
#include "services.h"
#include "sqlerror.h"
#include "tablazat.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace tbbench;

namespace {

constexpr int Sorok = 20000;
const QString Mappa = QStringLiteral(TALLERBOX_BENCH_MUNKAFUZETEK);
const QString Olvasoprogram = QStringLiteral(TALLERBOX_OLVASOPROGRAM);
const QDate Ma(2026, 1, 15);
const QStringList TorzsTablak{u"UGYFEL"_s, u"JOGCIM"_s, u"SZOVEGTORZS"_s};

// Processor seconds of this process and of its finished children (the reader program): on a
// machine shared with other work the wall-clock time mostly measures the others.
double processzorIdo()
{
    double s = 0;
    for (int ki : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage r{};
        getrusage(ki, &r);
        s += double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
             double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    }
    return s;
}

// Each benchmark's processor seconds per run, for the table at the end.
std::map<std::string, std::vector<double>> g_processzor;

void processzorRogzites(const std::string &nev, double mp)
{
    g_processzor[nev].push_back(mp);
}

// Answers every question with yes: the finishing step asks before it writes.
class IgenUzenetek final : public tb::MessageService
{
public:
    void warning(const QString &text, const QString &title) override { kiir(title, text); }
    void information(const QString &, const QString &) override {}
    Answer question(const QString &, const QString &, Answer) override { return Answer::Yes; }

private:
    static void kiir(const QString &title, const QString &text)
    {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(text));
    }
};

tb::ImportBeallitas beallitas(const QString &fajl)
{
    tb::ImportBeallitas b;
    b.fajta = tb::beallitas::ImportFajta::Kimeno;
    b.fajl = Mappa + u'/' + fajl;
    b.induloSor = 2;
    b.zaroSor = Sorok + 1;
    b.oszlopok = {0, 1, 2, 3, 4, 5, 6};
    b.kihagyas = true;
    return b;
}

qint64 legnagyobbId(Ceg &c, const QString &tabla)
{
    QSqlQuery q = tb::execBound(c.db, u"SELECT COALESCE(MAX(ID), 0) FROM "_s + tabla);
    const qint64 id = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    return id;
}

// What a run adds, and how it is taken away again.
struct Allapot
{
    qint64 utolsoBizonylat = 0;
    std::vector<qint64> utolsoTorzs;

    static Allapot most(Ceg &c)
    {
        Allapot a;
        a.utolsoBizonylat = legnagyobbId(c, u"PENZMOZGASOK"_s);
        for (const QString &t : TorzsTablak)
            a.utolsoTorzs.push_back(legnagyobbId(c, t));
        return a;
    }

    // Deletes what came after, and puts the numbers of the journal right again.
    void visszaallitas(Ceg &c) const
    {
        tb::Tranzakcio tx(*c.engine, c.db);
        if (!tx.isActive())
            throw tb::SqlError(tx.error());
        tb::execBound(c.db, u"DELETE FROM PENZMOZGASOK WHERE ID > ?"_s, {utolsoBizonylat});
        for (qsizetype n = 0; n < TorzsTablak.size(); ++n)
            tb::execBound(c.db, u"DELETE FROM "_s + TorzsTablak.at(n) + u" WHERE ID > ?"_s,
                          {utolsoTorzs[std::size_t(n)]});
        if (!c.konyv->Ujrasorszamozas(true) || !tx.commit())
            throw tb::SqlError(u"restoring the numbers failed: "_s + c.konyv->hiba());
        alaphelyzet(c);
    }
};

// The floor: the readers in this process, then the bare inserts in one writing transaction.
void BM_ImportFloor(benchmark::State &state, Ceg *c, const QString &fajl, const std::string &nev)
{
    const tb::ImportBeallitas b = beallitas(fajl);
    QList<tb::Bizonylat> bizonylatok;
    try {
        tb::tablazat::ElkulonitettOlvaso olvaso(Olvasoprogram);
        const tb::ImportOlvasas o = tb::TablazatBeolvasas(olvaso, c->db, b, Ma);
        if (o.sorok.size() != Sorok)
            return hibaval(state,
                           u"the workbook gave %1 rows instead of %2"_s.arg(o.sorok.size()).arg(Sorok));
        int sorszam = 0;
        for (const tb::ImportSor &s : o.sorok) {
            bizonylatok << s.b;
            bizonylatok.last().sorszam = ++sorszam;
        }
        const Allapot elotte = Allapot::most(*c);
        for (auto _ : state) {
            const double cpu = processzorIdo();
            tb::tablazat::MunkafuzetOlvaso kozvetlen;
            const tb::tablazat::OlvasasEredmeny e = kozvetlen.olvas(b.fajl, b.keres());
            if (!e.ok() || e.lap.sorok != Sorok + 1)
                return hibaval(state, u"the workbook could not be read in full"_s);
            benchmark::DoNotOptimize(e.lap.cellak.size());
            tb::Tranzakcio tx(*c->engine, c->db);
            if (!tx.isActive())
                return hibaval(state, tx.error());
            tb::BizonylatokTomegesBeszurasa(*c->engine, c->db, bizonylatok);
            if (!tx.commit())
                return hibaval(state, tx.error());
            processzorRogzites(nev, processzorIdo() - cpu);
            state.PauseTiming();
            elotte.visszaallitas(*c);
            state.ResumeTiming();
        }
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
    state.counters["rows"] = double(Sorok);
}

// The import as the window runs it.
void BM_Import(benchmark::State &state, Ceg *c, const QString &fajl, const std::string &nev)
{
    const tb::ImportBeallitas b = beallitas(fajl);
    try {
        const Allapot elotte = Allapot::most(*c);
        for (auto _ : state) {
            const double cpu = processzorIdo();
            tb::tablazat::ElkulonitettOlvaso olvaso(Olvasoprogram);
            const tb::ImportOlvasas o = tb::TablazatBeolvasas(olvaso, c->db, b, Ma);
            if (o.sorok.size() != Sorok || !o.naplo.isEmpty() || o.olvasottSorok != Sorok)
                return hibaval(
                    state,
                    u"reading gave %1 rows and %2 log lines"_s.arg(o.sorok.size()).arg(o.naplo.size()));
            if (!tb::ImportalasVeglegesitese(*c->context, o))
                return hibaval(state, u"the import was not written"_s);
            processzorRogzites(nev, processzorIdo() - cpu);
            state.PauseTiming();
            const qint64 beirt =
                tb::RekordSzam(c->db, u"ID"_s, u"PENZMOZGASOK"_s, u"ID > ?"_s, {elotte.utolsoBizonylat});
            const bool rendben = sorszamokRendben(c->db);
            elotte.visszaallitas(*c);
            state.ResumeTiming();
            if (beirt != Sorok)
                return hibaval(state, u"%1 vouchers were written"_s.arg(beirt));
            if (!rendben)
                return hibaval(state, u"the numbers were not right after the import"_s);
        }
    } catch (const tb::SqlError &e) {
        return hibaval(state, e.text());
    }
    state.counters["rows"] = double(Sorok);
}

std::vector<Par> g_parok;

void regisztral(Ceg *c, const std::string &nev, const CegFuttatas &f, int ismetles)
{
    cegesRegisztracio(c, nev, f)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(ismetles);
}

void regisztralas(Ceg *c, int ismetles)
{
    const std::string e = c->nev.toStdString() + '/';
    for (const auto &[nev, fajl] :
         {std::pair{"BM_ImportXls", u"nagy.xls"_s}, std::pair{"BM_ImportXlsx", u"nagy.xlsx"_s}}) {
        const std::string n = e + nev;
        regisztral(
            c, n + "Floor",
            [fajl, n](benchmark::State &s, Ceg *k) { BM_ImportFloor(s, k, fajl, n + "Floor"); }, ismetles);
        regisztral(
            c, n, [fajl, n](benchmark::State &s, Ceg *k) { BM_Import(s, k, fajl, n); }, ismetles);
        g_parok.push_back({n, n + "Floor", 2.0});
    }
}

// Below the ratio table: the processor time (with the reader program's) against the floor's,
// then rows per second of the best and the median run.
void sebesseg(std::FILE *out, const RatioReporter &r)
{
    const auto rendezett = [](const std::string &nev) {
        std::vector<double> v = g_processzor[nev];
        std::sort(v.begin(), v.end());
        return v;
    };
    for (const Par &p : g_parok) {
        const std::vector<double> m = rendezett(p.meres);
        const std::vector<double> a = rendezett(p.alap);
        if (m.empty() || a.empty())
            continue;
        std::fprintf(out, "%s: processor %s best, floor %s, ratio %.2f, median ratio %.2f\n", p.meres.c_str(),
                     RatioReporter::ido(m.front()).c_str(), RatioReporter::ido(a.front()).c_str(),
                     m.front() / a.front(), m[m.size() / 2] / a[a.size() / 2]);
    }
    for (const Par &p : g_parok) {
        const double best = r.legjobb(p.meres);
        if (best <= 0)
            continue;
        const double sebesseg = Sorok / best;
        std::fprintf(out, "%s: %.0f rows/s best, %.0f rows/s median (10 000: %s)\n", p.meres.c_str(),
                     sebesseg, Sorok / r.median(p.meres), sebesseg >= 10000 ? "met" : "MISSED");
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    const int ismetles = std::max(1, qEnvironmentVariableIntValue("TALLERBOX_BENCH_REPETITIONS"));
    return cegekFuttatasa(
        cegekMegnyitasa([](Ceg &c) {
            c.context->setMessageService(std::make_unique<IgenUzenetek>());
            tb::RunStateFixture::cegAzonosito(c.context->allapot, 1);
            c.context->allapot.bejelentkezes(1, c.context->allapot.AktualisLoginNev(),
                                             c.context->allapot.AktualisTeljesNev());
        }),
        [&](Ceg *c) {
            regisztralas(c, qEnvironmentVariableIsSet("TALLERBOX_BENCH_REPETITIONS") ? ismetles : 5);
        },
        g_parok, sebesseg);
}

// Printing a batch of cash vouchers (penztarbizonylat.h), each against a floor of the same run:
//   - the document of N vouchers with their copies (3 per income, 2 per expense voucher): their
//     bands built and laid out into pages (BM_VoucherDocument), against bands of as many plain
//     cells, each with a number for its text, laid out the same way (BM_FloorCells): what the
//     voucher's texts, amounts in words and lines cost over making its cells at all;
//   - painting one sheet of three vouchers for the preview at 96 dpi (BM_PaintVoucherPage),
//     against filling an empty page image of the same size (BM_FloorPaintBlank);
//   - the heap of the laid-out document per voucher copy (BM_DocumentMemory).
//
// Runs on Qt's offscreen platform with the installed Palatino clone.

#include "heap_tracking.h"
#include "penztarbizonylat.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace tb;

namespace {

Money Ft(qint64 forint)
{
    return Money::fromRaw(forint * Money::Scale);
}

QList<PenztarbizonylatAdat> Bizonylatok(int darab)
{
    QList<PenztarbizonylatAdat> lista;
    for (int i = 0; i < darab; ++i) {
        PenztarbizonylatAdat a;
        Bizonylat &b = a.bizonylat;
        b.id = i + 1;
        b.tipus = i % 3 == 2 ? u'K' : u'B';
        b.sorszam = i + 1;
        b.datum = QDate(2026, 1, 1).addDays(i % 365);
        b.ugyfelnev = u"Partner %1 Kft."_s.arg(i % 97);
        b.tetelek[0] = {u"SZ-%1"_s.arg(i), u"Áruértékesítés"_s, u"Irodaszer eladása készpénzért"_s,
                        Ft(1000 + i)};
        b.tetelek[1] = {u"SZ-%1/B"_s.arg(i), u"Szolgáltatás"_s, u"Fénymásolás"_s, Ft(498)};
        const Money osszeg = Ft(((1498 + i + 2) / 5) * 5);
        (b.tipus == u'B' ? b.bevetel : b.kiadas) = osszeg;
        b.melleklet = 1;
        a.sorszam = u"2026-%1%2"_s.arg(b.tipus).arg(b.sorszam, 5, 10, QLatin1Char('0'));
        lista << a;
    }
    return lista;
}

PenztarbizonylatBeallitas Beallitas()
{
    PenztarbizonylatBeallitas b;
    b.cegSor = u"Minta Bt. (Adószám: 12345678-1-42)"_s;
    b.labSor = u"KORVELLINE Tallerbox"_s;
    b.betuCsalad = PalatinoCsalad(QFontDatabase::families());
    return b;
}

Jelentes Dokumentum(const QList<PenztarbizonylatAdat> &bizonylatok, const PenztarbizonylatBeallitas &b)
{
    Jelentes j;
    j.oldal = PenztarbizonylatOldal(b);
    for (const PenztarbizonylatAdat &a : bizonylatok) {
        const Sav sav = PenztarbizonylatSav(a, b, BizonylatSavMagassag);
        for (int p = 0; p < (BevetelBizonylat(a.bizonylat) ? b.bevetelPeldany : b.kiadasPeldany); ++p)
            j.torzs.append(sav);
    }
    return j;
}

void BM_FloorCells(benchmark::State &state)
{
    const PenztarbizonylatBeallitas b = Beallitas();
    const QList<PenztarbizonylatAdat> bizonylatok = Bizonylatok(int(state.range(0)));
    const qsizetype cellak = PenztarbizonylatSav(bizonylatok.first(), b, BizonylatSavMagassag).cellak.size();
    Cella minta;
    minta.betu = QFont(b.betuCsalad, 8);
    for (auto _ : state) {
        Jelentes j;
        j.oldal = PenztarbizonylatOldal(b);
        int n = 0;
        for (const PenztarbizonylatAdat &a : bizonylatok) {
            Sav sav;
            sav.magassag = BizonylatSavMagassag;
            for (qsizetype i = 0; i < cellak; ++i) {
                Cella c = minta;
                c.szoveg = QString::number(++n);
                c.hely = QRectF(7, double(i), 20, 4);
                sav.cellak.append(c);
            }
            for (int p = 0; p < (BevetelBizonylat(a.bizonylat) ? b.bevetelPeldany : b.kiadasPeldany); ++p)
                j.torzs.append(sav);
        }
        benchmark::DoNotOptimize(Tordeles(j));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_VoucherDocument(benchmark::State &state)
{
    const PenztarbizonylatBeallitas b = Beallitas();
    const QList<PenztarbizonylatAdat> bizonylatok = Bizonylatok(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Tordeles(Dokumentum(bizonylatok, b)));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr double PreviewDpi = 96;

void BM_FloorPaintBlank(benchmark::State &state)
{
    const QSizeF meret = PenztarbizonylatOldal(Beallitas()).meret() * (PreviewDpi / 25.4);
    for (auto _ : state) {
        QImage kep(qRound(meret.width()), qRound(meret.height()), QImage::Format_RGB32);
        kep.fill(Qt::white);
        QPainter festo(&kep);
        festo.end();
        benchmark::DoNotOptimize(kep);
    }
}

void BM_PaintVoucherPage(benchmark::State &state)
{
    const PenztarbizonylatBeallitas b = Beallitas();
    const TordeltJelentes t = Tordeles(Dokumentum(Bizonylatok(1), b));
    for (auto _ : state)
        benchmark::DoNotOptimize(OldalKep(t, 0, PreviewDpi));
}

void BM_DocumentMemory(benchmark::State &state)
{
    const PenztarbizonylatBeallitas b = Beallitas();
    const QList<PenztarbizonylatAdat> bizonylatok = Bizonylatok(int(state.range(0)));
    double perCopy = 0;
    for (auto _ : state) {
        const std::int64_t elotte = heap::current();
        int peldanyok = 0;
        {
            const Jelentes j = Dokumentum(bizonylatok, b);
            peldanyok = int(j.torzs.size());
            const TordeltJelentes t = Tordeles(j);
            perCopy = double(heap::current() - elotte) / peldanyok;
            benchmark::DoNotOptimize(t);
        }
    }
    state.counters["bytes_per_copy"] = perCopy;
}

BENCHMARK(BM_FloorCells)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VoucherDocument)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorPaintBlank)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintVoucherPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!heap::active())
        std::fprintf(stderr, "heap tracking is not active: memory figures are missing\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

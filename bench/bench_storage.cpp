// Costs of the storage layer's inner loops, each against a floor doing the plainest comparable
// work: the Hungarian name comparison (the embedded engine's collation, called for every
// comparison of an index lookup or sort) against a plain case-insensitive comparison, and
// amount parsing against parsing a plain integer.

#include "hungarian.h"
#include "money.h"

#include <QStringList>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList names()
{
    QStringList list;
    const QStringList stems{u"Kovács"_s, u"Szűcs"_s, u"Öreg"_s, u"Árvíztűrő"_s, u"Tükörfúró"_s, u"Nagy"_s};
    for (int i = 0; i < 1000; ++i)
        list << stems[i % stems.size()] + u" és Társa Kft. "_s + QString::number(i);
    return list;
}

void BM_CompareFloor(benchmark::State &state)
{
    const QStringList list = names();
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list[i % 1000].compare(list[(i + 7) % 1000], Qt::CaseInsensitive));
        ++i;
    }
}
BENCHMARK(BM_CompareFloor);

void BM_CompareHungarian(benchmark::State &state)
{
    const QStringList list = names();
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tb::hungarian::compare(list[i % 1000], list[(i + 7) % 1000]));
        ++i;
    }
}
BENCHMARK(BM_CompareHungarian);

void BM_ParseFloor(benchmark::State &state)
{
    const QString text = u"1234567"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(text.toLongLong());
}
BENCHMARK(BM_ParseFloor);

void BM_ParseMoney(benchmark::State &state)
{
    const QString text = u"1 234 567,50 Ft"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(tb::Money::parse(text));
}
BENCHMARK(BM_ParseMoney);

} // namespace

BENCHMARK_MAIN();

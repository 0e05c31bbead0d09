// Hot paths of a time step: grain-mixture arithmetic and percentiles, root finding and network copies.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "foundation/BrentMethod.h"
#include "foundation/Grains.h"
#include "foundation/NormalGrains.h"
#include "foundation/RiddersMethod.h"
#include "support/NetworkFixtures.h"

namespace
{

using namespace Kavrino;
using namespace Kavrino::NetworkFixtures;

// Volumes rise linearly with the index: three fractions at scale 0.01 get 0.01, 0.02 and 0.03.
Grains mixtureOf(int fractions, double scale)
{
    std::vector<double> volumes;
    for (int i = 0; i < fractions; ++i)
        volumes.push_back(scale * (1.0 + i));
    NormalGrains normal(volumes);
    return Grains(std::vector<GrainType*>{&normal});
}

void BM_GrainsAddSubtract(benchmark::State& state)
{
    Grains a = mixtureOf(static_cast<int>(state.range(0)), 1.0);
    const Grains b = mixtureOf(static_cast<int>(state.range(0)), 0.01);
    for (auto _ : state)
    {
        // Subtracting the amount just added keeps the mixture near its starting volumes, so late
        // iterations work on about the same values as early ones.
        a.add(b);
        benchmark::DoNotOptimize(a.subtract(b));
    }
}
BENCHMARK(BM_GrainsAddSubtract)->Arg(8)->Arg(32);

void BM_GrainsPercentile(benchmark::State& state)
{
    const int fractions = static_cast<int>(state.range(0));
    const Grains mixture = mixtureOf(fractions, 1.0);
    // One diameter per fraction, each twice the one before: eight fractions run from 0.001 to
    // 0.128.
    std::vector<double> diameters;
    for (int i = 0; i < fractions; ++i)
        diameters.push_back(0.001 * std::pow(2.0, i));
    for (auto _ : state)
        benchmark::DoNotOptimize(mixture.getPercentileGrainDiameter(diameters, 84.0));
}
BENCHMARK(BM_GrainsPercentile)->Arg(8)->Arg(32);

// The value is -1 at 2 and 16 at 3, so the interval passed to findRoot brackets a sign change; the
// root lies near 2.0946.
struct Cubic
{
    double operator()(double x) const { return x * x * x - 2.0 * x - 5.0; }
};

template <typename Finder>
void BM_FindRoot(benchmark::State& state)
{
    const Finder finder;
    for (auto _ : state)
        benchmark::DoNotOptimize(finder.findRoot(Cubic(), 2.0, 3.0, 1e-12, 200));
}
// Both finders get the same function, interval and remaining arguments, which makes their times
// comparable.
BENCHMARK_TEMPLATE(BM_FindRoot, BrentMethod<Cubic>);
BENCHMARK_TEMPLATE(BM_FindRoot, RiddersMethod<Cubic>);

void BM_NetworkCopy(benchmark::State& state)
{
    NetworkFixture fixture = buildConfluenceNetwork();
    for (auto _ : state)
    {
        // The copy lives for one iteration, so its destruction is timed along with its
        // construction.
        RiverSystemProperties copy(*fixture.riverSystem);
        benchmark::DoNotOptimize(&copy);
    }
}
BENCHMARK(BM_NetworkCopy);

} // namespace

BENCHMARK_MAIN();

// The per-cell sediment path of a time step on a cell of ten strata layers and ten fractions:
// time and heap allocations per call, counted by the replaced global operator new of CountingAllocator.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "benchmarks/CountingAllocator.h"

#include "engine/InputPropertyTimeSeriesLinearlyInterpolated.h"
#include "engine/OverallMethods.h"
#include "foundation/Grains.h"
#include "foundation/NormalGrains.h"
#include "foundation/TimeSeries.h"
#include "sediment/SedimentFlowTypeMethods.h"
#include "support/EngineDoubles.h"
#include "support/NetworkFixtures.h"

namespace
{

using namespace Kavrino;

constexpr int layers = 10;
constexpr int fractions = 10;

Grains mixture(double scale)
{
    std::vector<double> volumes;
    for (int i = 0; i < fractions; ++i)
        volumes.push_back(scale * (1.0 + 0.1 * i));
    NormalGrains normal(volumes);
    return Grains(std::vector<GrainType*>{&normal});
}

std::vector<Grains> strata()
{
    std::vector<Grains> result;
    for (int layer = 0; layer < layers; ++layer)
        result.push_back(mixture(0.01 * (1.0 + layer)));
    return result;
}

// A kind without anything of its own, so that the shared per-cell code is what runs.
class PlainKind : public SedimentFlowTypeMethods
{
public:
    explicit PlainKind(const OverallMethods& overallMethods) : SedimentFlowTypeMethods(0.5, false, 0.1, overallMethods) {}
    SedimentFlowTypeMethods* createSedimentFlowTypeMethodsPointerCopy() const override { return new PlainKind(*this); }
    ConstructionVariables createConstructionVariables() const override { return ConstructionVariables(); }
    void calculateChangeRate(RiverReachProperties&) const override {}
    double calculateTimeStep(const RiverSystemProperties&) const override { return 1.0; }

private:
    PlainKind(const PlainKind&) = default;
};

// The chain of three reaches with every cell carrying ten-fraction mixtures and ten layers. Erosion
// and deposition are small and equal, so that repeated steps leave the strata nearly as they were.
struct Cells
{
    Cells()
        : network(NetworkFixtures::buildChainOfThreeReaches()), kind(overallMethods)
    {
        for (RiverReachProperties& cell : network.network().cellProperties)
        {
            RegularRiverReachProperties& values = cell.regularRiverReachProperties;
            values.strataPerUnitBedSurface = strata();
            values.erosionRate = mixture(1e-5);
            values.depositionRate = mixture(1e-5);
            values.erosion = mixture(1e-4);
            values.deposition = mixture(1e-4);
            values.erosionPerUnitBedSurface = mixture(1e-7);
            values.depositionPerUnitBedSurface = mixture(1e-7);
        }
    }

    // The middle reach: one upstream cell, one downstream cell, not a margin.
    RiverReachProperties& cell() { return network.cell(2); }

    NetworkFixtures::NetworkFixture network;
    OverallMethods overallMethods;
    PlainKind kind;
};

// Runs the body in the timed loop and reports heap allocations per call next to the time.
template <typename Body>
void measure(benchmark::State& state, Body body)
{
    const std::size_t before = CountingAllocator::allocations();
    for (auto _ : state)
        body();
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(CountingAllocator::allocations() - before), benchmark::Counter::kAvgIterations);
}

void BM_CellHandDownChangeRate(benchmark::State& state)
{
    Cells cells;
    measure(state, [&] { cells.kind.handDownChangeRate(cells.cell()); });
}
BENCHMARK(BM_CellHandDownChangeRate);

void BM_CellCalculateChange(benchmark::State& state)
{
    Cells cells;
    measure(state, [&] { cells.kind.calculateChange(cells.cell(), 10.0); });
}
BENCHMARK(BM_CellCalculateChange);

void BM_CellHandDownChange(benchmark::State& state)
{
    Cells cells;
    measure(state, [&] { cells.kind.handDownChange(cells.cell()); });
}
BENCHMARK(BM_CellHandDownChange);

void BM_CellApplyChange(benchmark::State& state)
{
    Cells cells;
    measure(state, [&] { cells.kind.applyChange(cells.cell()); });
}
BENCHMARK(BM_CellApplyChange);

// The four calls one cell gets from the sediment in a time step, in the engine's order.
void BM_CellSedimentStep(benchmark::State& state)
{
    Cells cells;
    measure(state, [&] {
        RiverReachProperties& cell = cells.cell();
        cells.kind.handDownChangeRate(cell);
        cells.kind.calculateChange(cell, 10.0);
        cells.kind.handDownChange(cell);
        cells.kind.applyChange(cell);
    });
}
BENCHMARK(BM_CellSedimentStep);

void BM_GrainsAddMixture(benchmark::State& state)
{
    Grains target = mixture(1.0);
    const Grains increment = mixture(1e-9);
    measure(state, [&] { target.add(increment); });
}
BENCHMARK(BM_GrainsAddMixture);

void BM_GrainsSubtractMixture(benchmark::State& state)
{
    Grains target = mixture(1.0);
    const Grains request = mixture(1e-9);
    measure(state, [&] { benchmark::DoNotOptimize(target.subtract(request)); });
}
BENCHMARK(BM_GrainsSubtractMixture);

void BM_GrainsScaleMixture(benchmark::State& state)
{
    Grains target = mixture(1.0);
    measure(state, [&] { target = target * 1.0; });
}
BENCHMARK(BM_GrainsScaleMixture);

void BM_GrainsAssignMixture(benchmark::State& state)
{
    Grains target = mixture(1.0);
    const Grains source = mixture(2.0);
    measure(state, [&] { target = source; });
}
BENCHMARK(BM_GrainsAssignMixture);

void BM_GrainsOverallVolume(benchmark::State& state)
{
    const Grains source = mixture(1.0);
    measure(state, [&] { benchmark::DoNotOptimize(source.getOverallVolume()); });
}
BENCHMARK(BM_GrainsOverallVolume);

void BM_GrainsMatchingKinds(benchmark::State& state)
{
    const Grains a = mixture(1.0);
    const Grains b = mixture(2.0);
    measure(state, [&] { benchmark::DoNotOptimize(a.matchingTypesOfGrains(b)); });
}
BENCHMARK(BM_GrainsMatchingKinds);

void BM_GrainsDepositOntoStrata(benchmark::State& state)
{
    std::vector<Grains> layered = strata();
    const Grains deposition = mixture(1e-9);
    measure(state, [&] { deposition.deposit(layered); });
}
BENCHMARK(BM_GrainsDepositOntoStrata);

void BM_GrainsErodeFromStrata(benchmark::State& state)
{
    std::vector<Grains> layered = strata();
    const Grains erosion = mixture(1e-9);
    measure(state, [&] { benchmark::DoNotOptimize(erosion.erode(layered)); });
}
BENCHMARK(BM_GrainsErodeFromStrata);

void BM_GrainsPotentialErosionFromStrata(benchmark::State& state)
{
    const std::vector<Grains> layered = strata();
    const Grains erosion = mixture(1e-3);
    measure(state, [&] { benchmark::DoNotOptimize(erosion.getPotentialErosion(layered)); });
}
BENCHMARK(BM_GrainsPotentialErosionFromStrata);

// One call per time step on a hydrograph of the given length, each step passing one entry; the bed
// shear stress is imposed so that no flow resistance is solved and only the series handling is timed.
// The iterations are fixed so that one run walks the series once without reaching its end.
void BM_TimeSeriesStepThroughHydrograph(benchmark::State& state)
{
    const int entries = static_cast<int>(state.range(0));
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    OverallMethods overallMethods;
    overallMethods.flowResistance = std::make_unique<FixedValueFlowResistance>(0.1);
    std::vector<TimeSeriesEntry> hydrograph;
    for (int k = 0; k < entries; ++k)
        hydrograph.emplace_back(10.0 * k, 1.0 + 0.001 * k);
    InputPropertyTimeSeriesLinearlyInterpolated modifier(
        CombinerVariables::TypesOfGeneralFlowMethods::WaterFlowMethodsInGeneral,
        {TimeSeries(1, false, CombinerVariables::TypesOfRegularRiverReachProperties::bedShearStress, hydrograph, network.network())},
        false, overallMethods);
    // The first call builds the static tables of the property kinds; it stays out of the count.
    network.overallParameters->elapsedSeconds = 0.0;
    modifier.inputModification(network.cell(1));
    double t = 5.0;
    measure(state, [&] {
        network.overallParameters->elapsedSeconds = t;
        modifier.inputModification(network.cell(1));
        t += 10.0;
    });
}
BENCHMARK(BM_TimeSeriesStepThroughHydrograph)->Arg(1000)->Iterations(990);
BENCHMARK(BM_TimeSeriesStepThroughHydrograph)->Arg(20000)->Iterations(19990);

} // namespace

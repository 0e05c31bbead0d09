// Per-cell work of the sediment step: the capacity formulas (with hiding and the slope adjustment
// where they have them) and the reduction of an energy slope.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/OverallMethods.h"
#include "hydraulics/ReducedWaterEnergyslope.h"
#include "sediment/ChengBedloadCapacity.h"
#include "sediment/PowerLawHidingFunction.h"
#include "sediment/ReckingBedloadCapacityNonFractional.h"
#include "sediment/RickenmannBedloadCapacityBasedOnTheta.h"
#include "sediment/RickenmannBedloadCapacityBasedOnThetaNonFractional.h"
#include "sediment/RickenmannBedloadCapacityBasedOnq.h"
#include "sediment/RickenmannBedloadCapacityBasedOnqNonFractional.h"
#include "sediment/SchneiderEtAlBedloadCapacity.h"
#include "sediment/WilcockCroweBedloadCapacity.h"
#include "support/EngineDoubles.h"
#include "support/NetworkFixtures.h"
#include "support/SedimentDoubles.h"

namespace
{

using namespace Kavrino;

// Gives the reach a bed shear stress and two different slopes, 0.01 against 0.02, so that an
// adjustment comparing the stored slopes does not work on equal values.
void prepare(RiverReachProperties& reach)
{
    RegularRiverReachProperties& regular = reach.regularRiverReachProperties;
    regular.bedShearStress = 20.0;
    regular.sedimentEnergyslope = 0.01;
    regular.unreducedSedimentEnergyslope = 0.02;
}

// range(0): 0 adjusts by the stored slopes, 1 by the reduction at the critical hydraulic radius.
void BM_ChengCapacity(benchmark::State& state)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& reach = fixture.reach(2);
    prepare(reach);
    const bool constantSred = state.range(0) == 1;
    OverallMethods overallMethods;
    // Installed for both values of range(0), so the two runs differ only in the flag handed to the
    // capacity.
    overallMethods.sedimentEnergySlopeCalculationMethod = std::make_unique<ReducedWaterEnergyslope>(1.5, false, 1.5, false, 0.0);
    // The capacity receives the addresses of the threshold and the hiding function. Declaring them
    // first means they are destroyed after it.
    const CountingCalcThreshold threshold(0.05);
    const PowerLawHidingFunction hiding(50.0, -0.8);
    const ChengBedloadCapacity capacity(&threshold, &hiding, constantSred);
    for (auto _ : state)
        benchmark::DoNotOptimize(capacity.calculate(reach, overallMethods));
}
BENCHMARK(BM_ChengCapacity)->Arg(0)->Arg(1);

// range(0): the formula by its type value, 1 to 7, each on the same cell as Cheng's.
void BM_OtherCapacities(benchmark::State& state)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& reach = fixture.reach(2);
    prepare(reach);
    OverallMethods overallMethods;
    // A fixed-value slope method stands here in place of the reduction used for Cheng's formula;
    // its 0.01 equals the sedimentEnergyslope set by prepare.
    overallMethods.sedimentEnergySlopeCalculationMethod = std::make_unique<FixedValueCalcGradient>(0.01);
    const CountingCalcThreshold threshold(0.05);
    const PowerLawHidingFunction hiding(50.0, -0.8);
    // Declared after the threshold and the hiding function, whose addresses some of the formulas
    // take, so it is destroyed before them.
    std::unique_ptr<CalcBedloadCapacity> capacity;
    // Formula 1 takes both the threshold and the hiding function, 2 only the threshold, 3 only the
    // hiding function, and 4 to 7 neither. The choice and the construction happen before the timed
    // loop.
    switch (state.range(0))
    {
    case 1:
        capacity = std::make_unique<RickenmannBedloadCapacityBasedOnTheta>(&threshold, &hiding, true, false, false);
        break;
    case 2:
        capacity = std::make_unique<RickenmannBedloadCapacityBasedOnThetaNonFractional>(&threshold, true, true, false, false);
        break;
    case 3:
        capacity = std::make_unique<RickenmannBedloadCapacityBasedOnq>(true, &hiding);
        break;
    case 4:
        capacity = std::make_unique<RickenmannBedloadCapacityBasedOnqNonFractional>(true, true);
        break;
    case 5:
        capacity = std::make_unique<WilcockCroweBedloadCapacity>();
        break;
    case 6:
        capacity = std::make_unique<SchneiderEtAlBedloadCapacity>(0.03, true);
        break;
    // Reached by type value 7, and by any value outside 1 to 6, so the pointer is set on every
    // path.
    default:
        capacity = std::make_unique<ReckingBedloadCapacityNonFractional>();
        break;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(capacity->calculate(reach, overallMethods));
}
// DenseRange includes both ends and registers a separate run for each integer from 1 to 7.
BENCHMARK(BM_OtherCapacities)->DenseRange(1, 7);

void BM_ReducedWaterEnergyslope(benchmark::State& state)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& reach = fixture.reach(2);
    // With range(0) at 0 the arguments equal those of the method in BM_ChengCapacity, so that run
    // times the same configuration on its own. The reach keeps the fixture's values, as prepare is
    // not called here.
    const ReducedWaterEnergyslope method(1.5, state.range(0) == 1, 1.5, false, 0.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(method.calculate(reach));
}
BENCHMARK(BM_ReducedWaterEnergyslope)->Arg(0)->Arg(1);

} // namespace

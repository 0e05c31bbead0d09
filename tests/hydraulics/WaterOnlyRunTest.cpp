#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/AdditionalRiverReachMethods.h"
#include "engine/AdditionalRiverSystemMethods.h"
#include "engine/ChangeRateModifiers.h"
#include "engine/FlowMethods.h"
#include "engine/OverallMethods.h"
#include "engine/RegularRiverReachMethods.h"
#include "engine/RegularRiverSystemMethods.h"
#include "engine/RiverReachMethods.h"
#include "engine/RiverSystemMethods.h"
#include "hydraulics/DarcyWeisbachFlowResistance.h"
#include "hydraulics/EnergyslopeTau.h"
#include "hydraulics/FixedPowerLawFlowResistance.h"
#include "hydraulics/ImplicitKinematicWave.h"
#include "hydraulics/ReturnBedslope.h"
#include "hydraulics/ReturnWaterEnergyslope.h"
#include "hydraulics/SimpleDownstreamTwoCellGradient.h"
#include "hydraulics/SolveForWaterEnergyslopeBasedOnHydraulicHead.h"
#include "hydraulics/UniformDischarge.h"
#include "hydraulics/VariablePowerLawFlowResistance.h"
#include "sediment/SedimentFlowMethods.h"
#include "sediment/SetActiveWidthEqualFlowWidth.h"
#include "support/EngineDoubles.h"
#include "support/FlowDoubles.h"
#include "support/NetworkFixtures.h"
#include "support/RiverSystemDoubles.h"
#include "support/ThrownText.h"
#include "support/TimeLoopSteps.h"

namespace Kavrino
{
namespace
{

using Property = CombinerVariables::TypesOfRegularRiverReachProperties;
constexpr CombinerVariables::TypesOfNumericRootFinder ridders = CombinerVariables::TypesOfNumericRootFinder::RiddersMethod;
constexpr double channelWidth = 4.0;
constexpr double inflowOfReach1 = 3.0;
constexpr double inflowOfReach2 = 1.0;

// Rectangular hydraulic radii are approximated by the depth, so the power laws of the implicit wave exist.
// With the minimum hydraulic slope 0 a cell's water level stays at least at its downstream cell's.
std::unique_ptr<FlowResistance> variablePowerLaw(double minimumHydraulicSlope = 0.0)
{
    return std::make_unique<VariablePowerLawFlowResistance>(
        FlowResistanceIterationSettings{0.5, 1e-10, 100, true, 1.0, minimumHydraulicSlope, ridders});
}

std::unique_ptr<FlowResistance> fixedPowerLaw(double minimumHydraulicSlope = 0.0)
{
    return std::make_unique<FixedPowerLawFlowResistance>(
        FlowResistanceIterationSettings{0.5, 1e-10, 100, true, 1.0, minimumHydraulicSlope, ridders}, 6.5, 1.0, 84.0,
        1.0 / 6.0);
}

std::unique_ptr<FlowResistance> darcyWeisbach(double minimumHydraulicSlope = 0.0)
{
    return std::make_unique<DarcyWeisbachFlowResistance>(
        FlowResistanceIterationSettings{0.5, 1e-10, 100, true, 1.0, minimumHydraulicSlope, ridders}, 0.3, 0.1);
}

std::unique_ptr<FlowResistance> hydraulicHead(double minimumHydraulicSlope = 0.0)
{
    const std::unique_ptr<FlowResistance> used = darcyWeisbach(minimumHydraulicSlope);
    return std::make_unique<SolveForWaterEnergyslopeBasedOnHydraulicHead>(
        FlowResistanceIterationSettings{0.5, 1e-10, 100, true, 1.0, minimumHydraulicSlope, ridders}, used.get(), 0.3);
}

enum class Routing
{
    uniform,
    implicitWave
};

// A gently falling confluence network (cells: 0 margin of reach 1, 1 reach 1, 2 margin of reach 2, 3 reach 2,
// 4 the junction reach 3, 5 the outlet reach 4, 6 the downstream margin), its margins fed with 3 and 1 m^3/s,
// run through the river-system methods as the time loop does: the given routing and law, the two-cell bed
// slope as water and sediment energy slope (the kinematic assumption), the shear stress of the energy slope,
// the active width equal to the flow width and a sediment flow that moves nothing.
struct WaterOnlyRun
{
    WaterOnlyRun(Routing routing, const FlowResistance& flowResistance)
        : network(NetworkFixtures::buildNetwork({{1, 3, 10.3, 100.0}, {2, 3, 10.25, 80.0}, {3, 4, 10.1, 120.0},
                                                 {4, NetworkFixtures::outletDownstreamUserCellID, 10.0, 100.0}}))
    {
        const SimpleDownstreamTwoCellGradient bedSlope(Property::elevation);
        const ReturnBedslope waterEnergySlope;
        const ReturnWaterEnergyslope sedimentEnergySlope;
        const FixedValueCalcBedloadVelocity bedloadVelocity(0.5);
        overallMethods = std::make_unique<OverallMethods>(&bedSlope, &waterEnergySlope, &sedimentEnergySlope, &flowResistance, &bedloadVelocity);

        std::vector<RiverReachMethods> reachMethods;
        const EnergyslopeTau tau(false);
        const SetActiveWidthEqualFlowWidth width;
        for (int realCellID : {1, 3, 4, 5})
            reachMethods.emplace_back(overallMethods.get(), RegularRiverReachMethods(&tau, &width),
                                      AdditionalRiverReachMethods(std::vector<AdditionalRiverReachMethodType*>()), &network.cell(realCellID));

        std::unique_ptr<FlowTypeMethods> water;
        if (routing == Routing::uniform)
            water = std::make_unique<UniformDischarge>(600.0, *overallMethods);
        else
            water = std::make_unique<ImplicitKinematicWave>(600.0, true, *overallMethods);
        LoggingSedimentFlowKind bedload(CombinerVariables::TypesOfSedimentFlowMethods::BedloadFlowMethods, "Bedload",
                                        std::make_shared<CallLog>(), *overallMethods, 1.0e9);
        SedimentFlowMethods sediment({&bedload}, false);
        const RegularRiverSystemMethods regular(reachMethods, FlowMethods({water.get(), &sediment}),
                                                ChangeRateModifiers(std::vector<ChangeRateModifiersForSingleFlowMethod>()));
        methods = std::make_unique<RiverSystemMethods>(regular, AdditionalRiverSystemMethods(std::vector<AdditionalRiverSystemMethodType*>()),
                                                       *network.riverSystem, *overallMethods);

        network.cell(0).regularRiverReachProperties.discharge = inflowOfReach1;
        network.cell(2).regularRiverReachProperties.discharge = inflowOfReach2;
        // Before the loop: the slopes and hydraulics of the initial state.
        methods->throwExceptionIfWaterFlowIsNotHighestOrderFlowMethod();
        methods->updateRegularProperties();
    }

    // One step of the time loop.
    void step() { stepAsTheTimeLoop(*methods, *network.overallParameters); }

    const RegularRiverReachProperties& regular(int realCellID) { return network.cell(realCellID).regularRiverReachProperties; }

    NetworkFixtures::NetworkFixture network;
    std::unique_ptr<OverallMethods> overallMethods;
    std::unique_ptr<RiverSystemMethods> methods;
};

// Steps until the outlet discharge no longer changes; the number of steps, or 0 when a step failed.
int runUntilSteady(WaterOnlyRun& run)
{
    int steps = 0;
    double previousOutflow = 0.0;
    while (steps < 200 && std::fabs(run.regular(5).discharge - previousOutflow) > 1e-12)
    {
        previousOutflow = run.regular(5).discharge;
        const std::string thrown = thrownText([&] { run.step(); });
        ++steps;
        if (thrown != nothingThrown)
        {
            ADD_FAILURE() << "step " << steps << ": " << thrown;
            return 0;
        }
    }
    return steps;
}

struct RunCase
{
    std::string name;
    Routing routing;
    std::function<std::unique_ptr<FlowResistance>(double)> law;
};

void PrintTo(const RunCase& runCase, std::ostream* stream)
{
    *stream << runCase.name;
}

class WaterOnlyRunCase : public ::testing::TestWithParam<RunCase>
{
};

TEST_P(WaterOnlyRunCase, OutletCarriesTheSumOfTheInputsOnceSteady)
{
    const RunCase& c = GetParam();
    WaterOnlyRun run(c.routing, *c.law(0.0));
    const int steps = runUntilSteady(run);
    EXPECT_GT(steps, 0);
    EXPECT_LT(steps, 200);
    EXPECT_GT(run.network.overallParameters->elapsedSeconds, 0.0);

    const std::vector<double> expected{inflowOfReach1, inflowOfReach1, inflowOfReach2, inflowOfReach2, 4.0, 4.0};
    for (int cell = 0; cell < 6; ++cell)
        EXPECT_NEAR(expected[static_cast<std::size_t>(cell)], run.regular(cell).discharge, 1e-9) << "cell " << cell;
    for (int cell : {1, 3, 4, 5})
    {
        const RegularRiverReachProperties& regular = run.regular(cell);
        EXPECT_GT(regular.maximumWaterdepth, 0.0) << "cell " << cell;
        EXPECT_NEAR(regular.discharge, regular.flowVelocity * channelWidth * regular.maximumWaterdepth, 1e-6) << "cell " << cell;
        EXPECT_GT(regular.waterEnergyslope, 0.0) << "cell " << cell;
        EXPECT_GT(regular.bedShearStress, 0.0) << "cell " << cell;
        EXPECT_EQ(channelWidth, regular.activeWidth) << "cell " << cell;
    }
}

INSTANTIATE_TEST_SUITE_P(WaterOnlyRun, WaterOnlyRunCase,
                         ::testing::Values(RunCase{"UniformDischargeVariablePowerLaw", Routing::uniform, variablePowerLaw},
                                           RunCase{"UniformDischargeFixedPowerLaw", Routing::uniform, fixedPowerLaw},
                                           RunCase{"UniformDischargeDarcyWeisbach", Routing::uniform, darcyWeisbach},
                                           RunCase{"UniformDischargeHydraulicHead", Routing::uniform, hydraulicHead},
                                           RunCase{"ImplicitKinematicWaveFixedPowerLaw", Routing::implicitWave, fixedPowerLaw},
                                           RunCase{"ImplicitKinematicWaveDarcyWeisbach", Routing::implicitWave, darcyWeisbach}),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return info.param.name; });

// Routed step by step under the Courant limit, the implicit wave settles at the depths the law gives the
// discharges directly, where no minimum hydraulic slope raises them (the kinematic wave keeps none).
TEST(WaterOnlyRunTest, ImplicitWaveSettlesAtTheDepthsOfUniformDischarge)
{
    for (const auto& law : {fixedPowerLaw, darcyWeisbach})
    {
        WaterOnlyRun uniform(Routing::uniform, *law(-1.0));
        WaterOnlyRun implicitWave(Routing::implicitWave, *law(-1.0));
        runUntilSteady(uniform);
        EXPECT_GT(runUntilSteady(implicitWave), 10);
        EXPECT_LT(implicitWave.network.overallParameters->currentTimeStepLengthInSeconds, 600.0);
        for (int cell : {1, 3, 4, 5})
            EXPECT_NEAR(uniform.regular(cell).maximumWaterdepth, implicitWave.regular(cell).maximumWaterdepth, 1e-6) << "cell " << cell;
    }
}

// The variable power law gives discharge as no power law of the volume.
TEST(WaterOnlyRunTest, ImplicitKinematicWaveRefusesTheVariablePowerLaw)
{
    WaterOnlyRun run(Routing::implicitWave, *variablePowerLaw());
    EXPECT_EQ("For ImplicitKinematicWave discharge needs to be a power law function of water volume within the reach.",
              thrownText([&] { run.step(); }));
}

} // namespace
} // namespace Kavrino

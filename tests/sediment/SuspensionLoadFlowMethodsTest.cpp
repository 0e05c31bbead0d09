/*
 * Checks that the suspension load contributes a change rate of zero in the shape of the active
 * layer, so that it can be summed with another sediment kind in either order without altering the
 * total. Each test builds its own Setting, whose fixed-value methods feed the constructors and
 * whose network supplies the cell. The calculation returns nothing to the tests; they read the
 * result from the cell's erosionRate.
 */
#include "sediment/SuspensionLoadFlowMethods.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "engine/OverallMethods.h"
#include "foundation/Grains.h"
#include "sediment/SedimentFlowMethods.h"
#include "support/EngineDoubles.h"
#include "support/FlowDoubles.h"
#include "support/GrainMixtures.h"
#include "support/NetworkFixtures.h"
#include "support/RecordComparison.h"
#include "support/RiverSystemDoubles.h"

namespace Kavrino
{
namespace
{

using GrainKind = CombinerVariables::TypesOfGrains;
using SedimentType = CombinerVariables::TypesOfSedimentFlowMethods;

struct Setting
{
    Setting()
        : slope(0.02),
          flowResistance(0.1),
          velocity(0.5),
          overallMethods(&slope, &slope, &slope, &flowResistance, &velocity),
          network(NetworkFixtures::buildChainOfThreeReaches())
    {
    }

    // Members are initialised in declaration order, so these three must stay above overallMethods,
    // whose constructor receives their addresses.
    FixedValueCalcGradient slope;
    FixedValueFlowResistance flowResistance;
    FixedValueCalcBedloadVelocity velocity;
    OverallMethods overallMethods;
    NetworkFixtures::NetworkFixture network;
};

TEST(SuspensionLoadFlowMethodsTest, TypeAndRecordWithoutNestedRecord)
{
    Setting setting;
    const SuspensionLoadFlowMethods suspension(0.3, false, 0.05, setting.overallMethods);
    const std::unique_ptr<SedimentFlowTypeMethods> copy(suspension.createSedimentFlowTypeMethodsPointerCopy());

    // The first three constructor arguments, 0.3, false and 0.05, are expected under their labels.
    // Nothing is entered for the overall methods, so a nested record would count as a difference.
    ConstructionVariables expected;
    expected.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::SedimentFlowTypeMethods;
    expected.realisationType = "SuspensionLoadFlowMethods";
    expected.labelledDoubles["maximumFractionOfActiveLayerToBeEroded"] = {0.3};
    expected.labelledBools["preventZeroOrNegativeBedSlopes"] = {false};
    expected.labelledDoubles["maximumRelativeTwoCellBedSlopeChange"] = {0.05};
    for (const SedimentFlowTypeMethods* kind : std::vector<const SedimentFlowTypeMethods*>{&suspension, copy.get()})
    {
        EXPECT_EQ(SedimentType::SuspensionLoadFlowMethods, kind->getTypeOfSedimentFlowMethods());
        EXPECT_EQ("SuspensionLoadFlowMethods", kind->getTypeOfSedimentFlowMethodsAsString());
        EXPECT_EQ("", recordDifference(kind->createConstructionVariables(), expected));
    }
}

TEST(SuspensionLoadFlowMethodsTest, ChangeRateIsZeroShapedLikeTheActiveLayer)
{
    Setting setting;
    RegularRiverReachProperties& values = setting.network.cell(2).regularRiverReachProperties;
    values.strataPerUnitBedSurface.at(0) = normalAndTracer({0.02, 0.03, 0.015}, {0.001, 0.0, 0.002});
    // The old rate is nonzero and lacks tracer grains, so the test fails if the calculation leaves
    // it untouched or only zeroes the grain types already there.
    values.erosionRate = normalOnly({5.0, 6.0, 7.0});

    SuspensionLoadFlowMethods(0.5, false, 0.1, setting.overallMethods).calculateChangeRate(setting.network.cell(2));
    EXPECT_EQ((std::vector<GrainKind>{GrainKind::NormalGrains, GrainKind::TracerGrains}), values.erosionRate.getTypesOfGrains());
    expectFractions(values.erosionRate, GrainKind::NormalGrains, {0.0, 0.0, 0.0}, 0.0);
    expectFractions(values.erosionRate, GrainKind::TracerGrains, {0.0, 0.0, 0.0}, 0.0);
}

struct OrderCase
{
    const char* name;
    bool suspensionFirst;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OrderCase; otherwise a failure would show the parameter as raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class SuspensionWithAnotherKind : public ::testing::TestWithParam<OrderCase>
{
};

// The other kind's rate is the active layer (0.02, 0.03, 0.015) times 2; the suspension load adds nothing.
TEST_P(SuspensionWithAnotherKind, TheSumCountsTheOtherKindOnce)
{
    Setting setting;
    LoggingSedimentFlowKind bedload(SedimentType::BedloadFlowMethods, "Bedload", std::make_shared<CallLog>(), setting.overallMethods, 100.0, 2.0);
    SuspensionLoadFlowMethods suspension(0.5, false, 0.1, setting.overallMethods);
    // The vector holds plain addresses of the two locals, so both must be declared before it and
    // stay alive while sediment uses them.
    const std::vector<SedimentFlowTypeMethods*> kinds =
        GetParam().suspensionFirst ? std::vector<SedimentFlowTypeMethods*>{&suspension, &bedload} : std::vector<SedimentFlowTypeMethods*>{&bedload, &suspension};
    const SedimentFlowMethods sediment(kinds, false);

    // The second pass starts with the rate left by the first. If the sum were added on top of it,
    // the first fraction would be 0.08 instead of 0.02 * 2 = 0.04.
    for (int step = 0; step < 2; ++step)
    {
        sediment.calculateChangeRate(setting.network.cell(2));
        expectFractions(setting.network.cell(2).regularRiverReachProperties.erosionRate, GrainKind::NormalGrains, {0.04, 0.06, 0.03});
    }
}

// The lambda uses each case's name as the test suffix, so names must be unique and limited to
// characters that GoogleTest accepts, which excludes spaces.
INSTANTIATE_TEST_SUITE_P(Orders, SuspensionWithAnotherKind,
                         ::testing::Values(OrderCase{"SuspensionAfterBedload", false}, OrderCase{"SuspensionFirst", true}),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kavrino

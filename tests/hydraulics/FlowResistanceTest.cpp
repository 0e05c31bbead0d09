#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/EngineDoubles.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using RootFinderType = CombinerVariables::TypesOfNumericRootFinder;

// Exposes the base constructor with every value free.
class FreeFlowResistance : public FixedValueFlowResistance
{
public:
    using FixedValueFlowResistance::FixedValueFlowResistance;
};

class CheckedFlowResistance : public FlowResistance
{
public:
    CheckedFlowResistance(double start, double accuracy, int iterations, double froude, RootFinderType type) :
        FlowResistance(start, accuracy, iterations, false, froude, 0.0, type)
    {
    }
    FlowResistance* createFlowResistancePointerCopy() const override { return nullptr; }
    ConstructionVariables createConstructionVariables() const override { return ConstructionVariables(); }
    PowerLawRelation dischargeAsPowerLawFunctionOfWaterVolumeInReach(const RiverReachProperties&) const override { return PowerLawRelation(false); }
    double returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(double, const RiverReachProperties&) const override { return 0.1; }
    PowerLawRelation darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth(const RiverReachProperties&) const override { return PowerLawRelation(false); }
    double returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity(double, const RiverReachProperties&) const override { return 0.1; }
    InternalParameters getInternalParameters() const override { return InternalParameters(); }
    void setInternalParameters(const InternalParameters&) override {}
};

std::string constructionFailure(double start, double accuracy, int iterations, double froude, RootFinderType type)
{
    return thrownText([&] { CheckedFlowResistance law(start, accuracy, iterations, froude, type); });
}

TEST(FlowResistanceTest, ConstructionChecksInTheirOrder)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const RootFinderType ridders = RootFinderType::RiddersMethod;
    struct Case
    {
        double start;
        double accuracy;
        int iterations;
        double froude;
        RootFinderType type;
        std::string expected;
    };
    const std::vector<Case> cases{
        {1.0, 1e-6, 10, 0.5, ridders, nothingThrown},
        {nan, nan, 10, nan, ridders, nothingThrown},
        {0.0, 1e-6, 10, 1.0, ridders, "startingValueForIteration needs to be positive. (FlowResistance)"},
        {-1.0, 0.0, 0, 0.1, ridders, "startingValueForIteration needs to be positive. (FlowResistance)"},
        {1.0, 0.0, 0, 0.1, ridders, "accuracyForTerminatingIteration needs to be positive. (FlowResistance)"},
        {1.0, 1e-6, 0, 0.1, ridders, "maximumNumberOfIterations needs to be positive. (FlowResistance)"},
        {1.0, 1e-6, 10, 0.49, ridders, "The maximum Froude number cannot be smaller than 0.5. (FlowResistance)"},
        {-1.0, 1e-6, 10, 1.0, static_cast<RootFinderType>(5), "Invalid Numeric Root Finder Type"},
        {1.0, 1e-6, 10, 1.0, static_cast<RootFinderType>(-1), "Invalid Numeric Root Finder Type"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(constructionFailure(c.start, c.accuracy, c.iterations, c.froude, c.type), c.expected) << c.start << " " << c.froude;
    }
}

TEST(FlowResistanceTest, RecordHoldsTheSharedLabels)
{
    const FreeFlowResistance law(0.08, 2.0, 0.001, RootFinderType::BrentMethod);
    const ConstructionVariables record = law.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::FlowResistance);
    EXPECT_EQ(record.realisationType, "DarcyWeisbachFlowResistance");
    EXPECT_EQ(record.labelledDoubles.at("startingValueForIteration"), std::vector<double>{0.5});
    EXPECT_EQ(record.labelledDoubles.at("accuracyForTerminatingIteration"), std::vector<double>{1e-9});
    EXPECT_EQ(record.labelledInts.at("maximumNumberOfIterations"), std::vector<int>{100});
    EXPECT_EQ(record.labelledBools.at("useApproximationsForHydraulicRadius"), std::vector<bool>{false});
    EXPECT_EQ(record.labelledDoubles.at("maximumFroudeNumber"), std::vector<double>{2.0});
    EXPECT_EQ(record.labelledDoubles.at("minimumHydraulicSlope"), std::vector<double>{0.001});
    EXPECT_EQ(record.labelledStrings.at("typeOfNumericRootFinder"), std::vector<std::string>{"BrentMethod"});
}

TEST(FlowResistanceTest, StartingDepthComesFromDownstreamFirstAndFromTheCellLater)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    for (RiverReachProperties& cell : fixture.network().cellProperties)
    {
        cell.regularRiverReachProperties.maximumWaterdepth = 0.1 * (cell.internalCellID + 1);
    }
    const FixedValueFlowResistance law(0.08);
    RiverReachProperties& reach = fixture.reach(2);
    RiverReachProperties& downstreamMargin = fixture.network().cellProperties.back();

    EXPECT_DOUBLE_EQ(law.getStartingFlowDepthForIteration(reach), reach.downstreamCell->regularRiverReachProperties.maximumWaterdepth);
    EXPECT_DOUBLE_EQ(law.getStartingFlowDepthForIteration(reach), reach.regularRiverReachProperties.maximumWaterdepth);
    EXPECT_DOUBLE_EQ(law.getStartingFlowDepthForIteration(downstreamMargin), 0.5);

    // A copy starts with the cells solved so far.
    const std::unique_ptr<FlowResistance> copy(law.createFlowResistancePointerCopy());
    EXPECT_EQ(dynamic_cast<const FixedValueFlowResistance&>(*copy).getIteratedCellIDs(),
              (std::set<int>{reach.internalCellID, downstreamMargin.internalCellID}));
    EXPECT_DOUBLE_EQ(copy->getStartingFlowDepthForIteration(reach), reach.regularRiverReachProperties.maximumWaterdepth);
}

TEST(FlowResistanceTest, DownstreamMarginGetsTheFroudeCapWhenTheSlopeIsNotPositive)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& margin = fixture.network().cellProperties.back();
    margin.regularRiverReachProperties.waterEnergyslope = 0.0;
    const FreeFlowResistance law(0.08, 1.0, 0.0);
    const std::pair<double, double> result = law.calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(2.0, margin);
    // Critical flow in the 4 m wide rectangular channel: h = (Q / (w sqrt(g)))^(2/3).
    const double critical = std::pow(2.0 / (4.0 * std::sqrt(9.81)), 2.0 / 3.0);
    EXPECT_NEAR(result.first, critical, 1e-12);
    EXPECT_NEAR(result.second, 2.0 / (4.0 * critical), 1e-12);
}

} // namespace
} // namespace Kavrino

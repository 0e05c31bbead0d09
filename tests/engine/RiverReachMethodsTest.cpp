/*
 * Checks the set of methods bound to a single river cell, which runs the calculation strategies
 * and stores their results in that cell. The fixture builds strategy doubles with fixed results,
 * combines them into shared and per-reach sets, and binds these to cells of the confluence network
 * through bindTo. A bound set points to its cell and to the shared methods but holds its own
 * copies of the other strategies. Results are therefore read from the network's cells, while call
 * counts and last arguments are read from the copies inside the set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/OverallMethods.h"
#include "engine/RegularRiverReachMethods.h"
#include "engine/RiverReachMethods.h"
#include "sediment/SedimentFlowMethods.h"
#include "state/ChannelGeometry.h"
#include "support/EngineDoubles.h"
#include "support/NetworkFixtures.h"

namespace Kavrino
{
namespace
{

using Type = CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod;

// Members are initialised in the order they are declared. The strategies and the log must stay
// above the sets that take their addresses, or a constructor would work with objects that do not
// exist yet.
class RiverReachMethodsTest : public ::testing::Test
{
protected:
    FixedValueCalcGradient slope{0.01};
    FixedValueFlowResistance law{0.08};
    FixedValueCalcBedloadVelocity bedloadVelocity{0.4};
    OverallMethods overallMethods{&slope, &slope, &slope, &law, &bedloadVelocity};
    FixedValueCalcTau tau{5.0};
    FixedValueCalcActiveWidth activeWidth{3.0};
    RegularRiverReachMethods regularMethods{&tau, &activeWidth};
    std::vector<std::string> log;
    // Copies of this double keep writing to the same log, which is how a test sees calls made on
    // the copy inside a bound set.
    RecordingAdditionalRiverReachMethodType inputs{Type::InstantaneousSedimentInputs, "inputs", &log};
    AdditionalRiverReachMethods additionalMethods{std::vector<AdditionalRiverReachMethodType*>{&inputs}};
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildConfluenceNetwork();

    // Only its address is handed on: the doubles never look into it.
    SedimentFlowMethods sedimentFlow;
    const SedimentFlowMethods& sedimentFlowMethods() const { return sedimentFlow; }

    // The returned set points into the fixture and must not outlive it. Sets for several cells
    // have their own strategies but share overallMethods.
    RiverReachMethods bindTo(RiverReachProperties& cell) { return RiverReachMethods(&overallMethods, regularMethods, additionalMethods, &cell); }

    // A wrong strategy type makes the reference cast throw std::bad_cast, which fails the test at
    // once.
    static const FixedValueCalcTau& tauOf(const RegularRiverReachMethods& methods)
    {
        return dynamic_cast<const FixedValueCalcTau&>(*methods.tauCalculationMethod);
    }
};

// The value -1.0 marks cells that were never written. Of the seven cells, two upstream margins and
// one downstream margin stay unbound, so four sets remain and the three margins must keep -1.0.
TEST_F(RiverReachMethodsTest, CalculateTauAndActiveWidthFanOutOverEveryNonMarginCell)
{
    std::vector<RiverReachMethods> methodSets;
    for (RiverReachProperties& cell : fixture.network().cellProperties)
    {
        cell.regularRiverReachProperties.bedShearStress = -1.0;
        cell.regularRiverReachProperties.activeWidth = -1.0;
        if (!cell.upstreamMarginCell && !cell.downstreamMarginCell)
        {
            methodSets.push_back(bindTo(cell));
        }
    }
    ASSERT_EQ(methodSets.size(), 4u);
    for (const RiverReachMethods& methodSet : methodSets)
    {
        methodSet.calculateTau();
        methodSet.calculateActiveWidth(sedimentFlowMethods());
    }
    for (const RiverReachProperties& cell : fixture.network().cellProperties)
    {
        const bool margin = cell.upstreamMarginCell || cell.downstreamMarginCell;
        EXPECT_EQ(cell.regularRiverReachProperties.bedShearStress, margin ? -1.0 : 5.0) << cell.internalCellID;
        EXPECT_EQ(cell.regularRiverReachProperties.activeWidth, margin ? -1.0 : 3.0) << cell.internalCellID;
    }
    // The strategies are given the shared law and the arguments passed in.
    const RegularRiverReachMethods& last = methodSets.back().regularRiverReachMethods;
    // The call was recorded by the copy inside the set, so that copy is examined and not the
    // fixture's tau.
    EXPECT_EQ(tauOf(last).lastFlowResistance, overallMethods.flowResistance.get());
    const auto& width = dynamic_cast<const FixedValueCalcActiveWidth&>(*last.activeWidthCalculationMethod);
    EXPECT_EQ(width.lastSedimentFlowMethods, &sedimentFlowMethods());
    EXPECT_EQ(width.lastOverallMethods, &overallMethods);
}

// NaN has to take the same branch as zero and negative discharge, which a plain test for discharge
// <= 0 would not achieve. Without the branch, velocity as discharge over area would become 0 / 0
// at zero depth.
TEST_F(RiverReachMethodsTest, NonPositiveDischargeGivesZeroDepthAndVelocity)
{
    RiverReachProperties& cell = fixture.reach(3);
    const RiverReachMethods methodSet = bindTo(cell);
    for (const double discharge : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN()})
    {
        cell.regularRiverReachProperties.discharge = discharge;
        // The old values of 7.0 show that both results are really overwritten.
        cell.regularRiverReachProperties.maximumWaterdepth = 7.0;
        cell.regularRiverReachProperties.flowVelocity = 7.0;
        methodSet.calculateFlowVelocityAndWaterdepth();
        EXPECT_EQ(cell.regularRiverReachProperties.maximumWaterdepth, 0.0) << discharge;
        EXPECT_EQ(cell.regularRiverReachProperties.flowVelocity, 0.0) << discharge;
    }
}

// With slope 0.01 and friction factor 0.08 the law shortens to v = sqrt(9.81 R). A discharge of
// 2.0 then needs a depth of about 0.309 m: area 1.235 square metres, hydraulic radius 0.267 m,
// velocity 1.62 m/s.
TEST_F(RiverReachMethodsTest, PositiveDischargeStoresTheDepthAtWhichTheLawCarriesIt)
{
    RiverReachProperties& cell = fixture.reach(3);
    cell.regularRiverReachProperties.discharge = 2.0;
    cell.regularRiverReachProperties.waterEnergyslope = 0.01;
    bindTo(cell).calculateFlowVelocityAndWaterdepth();

    const double depth = cell.regularRiverReachProperties.maximumWaterdepth;
    const double velocity = cell.regularRiverReachProperties.flowVelocity;
    ASSERT_GT(depth, 0.0);
    const double area = cell.geometricalChannelBehaviour->alluviumChannel->convertMaximumFlowDepthIntoCrossSectionalArea(depth);
    // The stored velocity must belong to the stored depth up to rounding, while the balance with
    // the flow law below is held to 1e-6.
    EXPECT_DOUBLE_EQ(velocity, 2.0 / area);
    // Darcy-Weisbach in the 4 m wide rectangular channel: v = sqrt(8 g R S / f).
    const double hydraulicRadius = 4.0 * depth / (4.0 + 2.0 * depth);
    EXPECT_NEAR(area * std::sqrt(8.0 * 9.81 * hydraulicRadius * 0.01 / 0.08), 2.0, 1e-6);
}

TEST_F(RiverReachMethodsTest, FrictionFactorIsReturnedAndNothingIsStored)
{
    RiverReachProperties& cell = fixture.reach(2);
    // Taken by value, so a change that the call made to the cell would show up against it.
    const RegularRiverReachProperties before = cell.regularRiverReachProperties;
    EXPECT_EQ(bindTo(cell).getCurrentDarcyWeisbachFrictionFactorF(), 0.08);
    EXPECT_EQ(cell.regularRiverReachProperties.maximumWaterdepth, before.maximumWaterdepth);
    EXPECT_EQ(cell.regularRiverReachProperties.flowVelocity, before.flowVelocity);
    EXPECT_EQ(cell.regularRiverReachProperties.bedShearStress, before.bedShearStress);
    EXPECT_EQ(cell.regularRiverReachProperties.activeWidth, before.activeWidth);
}

TEST_F(RiverReachMethodsTest, AdditionalMethodsGetTheBoundCellAndTheOwnRegularMethods)
{
    RiverReachProperties& cell = fixture.reach(4);
    RiverReachMethods methodSet = bindTo(cell);
    methodSet.updateAdditionalRiverReachProperties();
    methodSet.performAdditionalRiverReachActions();
    EXPECT_EQ(log, (std::vector<std::string>{"inputs update", "inputs action " + std::to_string(cell.internalCellID) + " 1"}));
    const auto& element = dynamic_cast<const RecordingAdditionalRiverReachMethodType&>(
        *methodSet.additionalRiverReachMethods.getConstitutingAdditionalRiverReachMethodTypes().at(0));
    // Addresses are compared, so the method must have been handed the cell's own data and not a
    // copy. Likewise the regular methods must be those inside methodSet, not the fixture's
    // regularMethods they were copied from.
    EXPECT_EQ(element.lastRegularRiverReachProperties, &cell.regularRiverReachProperties);
    EXPECT_EQ(element.lastGeometricalChannelBehaviour, cell.geometricalChannelBehaviour.get());
    EXPECT_EQ(element.lastRegularRiverReachMethods, &methodSet.regularRiverReachMethods);
}

// Copying clones the strategies but shares the cell and the overall methods. Both sets therefore
// write the same bed shear stress, and the last call wins: 9.0 from the copy, then 5.0 from the
// original.
TEST_F(RiverReachMethodsTest, CopiesAreDeepAndWriteTheSameCell)
{
    RiverReachProperties& cell = fixture.reach(1);
    const RiverReachMethods original = bindTo(cell);
    RiverReachMethods copy(original);
    EXPECT_EQ(copy.riverReachProperties, &cell);
    EXPECT_EQ(copy.overallMethods, &overallMethods);
    EXPECT_NE(copy.regularRiverReachMethods.tauCalculationMethod.get(), original.regularRiverReachMethods.tauCalculationMethod.get());

    const FixedValueCalcTau otherTau(9.0);
    copy.regularRiverReachMethods = RegularRiverReachMethods(&otherTau, &activeWidth);
    copy.calculateTau();
    EXPECT_EQ(cell.regularRiverReachProperties.bedShearStress, 9.0);
    original.calculateTau();
    EXPECT_EQ(cell.regularRiverReachProperties.bedShearStress, 5.0);
    // One call only, because the copy's calculateTau went to its own replaced strategy.
    EXPECT_EQ(tauOf(original.regularRiverReachMethods).numberOfCalls, 1);
}

TEST_F(RiverReachMethodsTest, RecordCarriesThePositionInTheCellVector)
{
    // Reach 3 of the confluence network sits at position 4: margin, 1, margin, 2, 3.
    RiverReachProperties& cell = fixture.reach(3);
    ASSERT_EQ(cell.internalCellID, 4);
    const ConstructionVariables record = bindTo(cell).createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::RiverReachMethods);
    EXPECT_EQ(record.realisationType, "");
    EXPECT_EQ(record.labelledInts.at("internalCellID"), std::vector<int>{4});
    // Nested parts are stored as lists of records under their name, so a single part is read with
    // at(0); the sizes checked at the end make sure there is just one.
    const ConstructionVariables& regular = record.labelledObjects.at("regularRiverReachMethods").at(0);
    EXPECT_EQ(regular.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::RegularRiverReachMethods);
    EXPECT_EQ(regular.labelledObjects.at("tauCalculationMethod").at(0).realisationType, "FixedValueCalcTau");
    EXPECT_EQ(regular.labelledObjects.at("activeWidthCalculationMethod").at(0).realisationType, "FixedValueCalcActiveWidth");
    const ConstructionVariables& additional = record.labelledObjects.at("additionalRiverReachMethods").at(0);
    EXPECT_EQ(additional.labelledObjects.at("constitutingAdditionalRiverReachMethodTypes").size(), 1u);
    EXPECT_EQ(record.labelledObjects.at("regularRiverReachMethods").size(), 1u);
    EXPECT_EQ(record.labelledObjects.at("additionalRiverReachMethods").size(), 1u);
}

// A default-made set holds null pointers, and assignment has to fill it with clones. Assigning the
// set to itself must leave it usable: dropping the old strategies before cloning the source would
// leave none.
TEST_F(RiverReachMethodsTest, RegularMethodsAssignedOntoAnEmptyTargetOwnTheirOwnCopies)
{
    RegularRiverReachMethods target;
    EXPECT_EQ(target.tauCalculationMethod, nullptr);
    EXPECT_EQ(target.activeWidthCalculationMethod, nullptr);
    target = regularMethods;
    target = target;
    ASSERT_NE(target.tauCalculationMethod, nullptr);
    EXPECT_NE(target.tauCalculationMethod.get(), regularMethods.tauCalculationMethod.get());
    EXPECT_NE(target.tauCalculationMethod.get(), &tau);
    // These methods are bound to no cell, so the cell and the overall methods come in with the
    // call.
    target.calculateTau(fixture.reach(2), overallMethods);
    EXPECT_EQ(fixture.reach(2).regularRiverReachProperties.bedShearStress, 5.0);
    // The count stays zero because target ran its own clone.
    EXPECT_EQ(tauOf(regularMethods).numberOfCalls, 0);
}

} // namespace
} // namespace Kavrino

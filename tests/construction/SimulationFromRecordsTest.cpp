// A whole simulation built from records alone, in the order the core builds it, against the same
// simulation built in code: both must step alike.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "construction/KavrinoBuilders.h"
#include "engine/AdditionalRiverReachMethodType.h"
#include "engine/AdditionalRiverReachMethods.h"
#include "engine/AdditionalRiverSystemMethods.h"
#include "engine/ChangeRateModifiers.h"
#include "engine/ChangeRateModifiersForSingleFlowMethod.h"
#include "engine/FlowMethods.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "engine/OverallMethods.h"
#include "engine/RecirculateSediment.h"
#include "engine/RecirculateWater.h"
#include "engine/RegularRiverReachMethods.h"
#include "engine/RegularRiverSystemMethods.h"
#include "engine/RiverReachMethods.h"
#include "engine/RiverSystemMethods.h"
#include "engine/SternbergAbrasionWithoutFining.h"
#include "hydraulics/EnergyslopeTau.h"
#include "hydraulics/ReturnBedslope.h"
#include "hydraulics/ReturnWaterEnergyslope.h"
#include "hydraulics/SimpleDownstreamTwoCellGradient.h"
#include "hydraulics/UniformDischarge.h"
#include "hydraulics/VariablePowerLawFlowResistance.h"
#include "sediment/BedloadFlowMethods.h"
#include "sediment/ChengBedloadCapacity.h"
#include "sediment/JulienBounvilayRollingParticlesVelocity.h"
#include "sediment/LambEtAlCriticalTheta.h"
#include "sediment/PowerLawHidingFunction.h"
#include "sediment/SedimentFlowMethods.h"
#include "sediment/SetActiveWidthEqualFlowWidth.h"
#include "state/OverallParameters.h"
#include "state/RiverSystemProperties.h"
#include "support/ConstructionRecords.h"
#include "support/NetworkFixtures.h"
#include "support/RecordComparison.h"
#include "support/TimeLoopSteps.h"

namespace
{

using namespace Kavrino;
using Type = CombinerVariables::TypesOfCombinersAndInterfaces;
using ReachProperty = CombinerVariables::TypesOfRegularRiverReachProperties;

// The four top-level objects, destroyed in reverse order of building.
struct Simulation
{
    // The order of these members matters. riverSystemMethods is constructed with references to the
    // river system and the overall methods, so it stands last and is destroyed first. Holding each
    // object through a unique_ptr keeps its address unchanged when a Simulation is returned or
    // moved.
    std::unique_ptr<OverallParameters> overallParameters;
    std::unique_ptr<RiverSystemProperties> riverSystemProperties;
    std::unique_ptr<OverallMethods> overallMethods;
    std::unique_ptr<RiverSystemMethods> riverSystemMethods;

    // Before the loop, as the core does when asked to update after the initialisation.
    void initialise()
    {
        // The check comes before the update, so a wrong order of flow methods ends the run before
        // any property is calculated. Call this once, before the first step.
        riverSystemMethods->throwExceptionIfWaterFlowIsNotHighestOrderFlowMethod();
        riverSystemMethods->updateRegularProperties();
    }

    // One step of the time loop.
    void step() { stepAsTheTimeLoop(*riverSystemMethods, *overallParameters); }

    // Finds the reach by its user cell ID, 1 to 4 in this network, and not by its position in the
    // cell list. The reference leads to the live state: a value needed for later comparison must
    // be copied before stepping.
    RegularRiverReachProperties& reach(int userCellID)
    {
        return riverSystemProperties->regularRiverSystemProperties.getReachPropertiesPointerCorrespondingToUserCellID(userCellID)
            ->regularRiverReachProperties;
    }
};

// Used by the code-built simulation and by the record alike, so the two cannot drift apart when
// the value is changed.
constexpr double sternbergAbrasionCoefficient = 0.0001;
// Reach 3 is the junction below the confluence, the one reach with abrasion.
constexpr int abradedReach = 3;

// The confluence network (headwaters 1 and 2, junction 3, outlet 4) with uniform discharge and
// Cheng's bedload formula; what leaves at the outlet is fed in again at the headwaters, halved.
Simulation builtInCode()
{
    // The fixture hands over its two objects. Moving the unique_ptrs leaves the objects where they
    // are in memory, so references between them stay valid after the fixture itself is gone.
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildConfluenceNetwork();
    Simulation simulation;
    simulation.overallParameters = std::move(network.overallParameters);
    simulation.riverSystemProperties = std::move(network.riverSystem);

    // The method objects from here on are locals, while the simulation is used long after this
    // function returns. Whatever the constructors receive by address must therefore be copied by
    // them; a class that kept such a pointer would leave it dangling.
    const SimpleDownstreamTwoCellGradient bedSlope(ReachProperty::elevation);
    const ReturnBedslope waterEnergySlope(1e-4);
    const ReturnWaterEnergyslope sedimentEnergySlope;
    // The values are given by position here and by label in overallMethodsRecord: 0.5 is the
    // starting value, 1e-10 the accuracy, 100 the maximum number of iterations. The fourth value,
    // false, has no label in the record, so there the builder has to arrive at the same setting by
    // itself.
    const VariablePowerLawFlowResistance flowResistance(
        {0.5, 1e-10, 100, false, 100.0, -1e6, CombinerVariables::TypesOfNumericRootFinder::RiddersMethod});
    const JulienBounvilayRollingParticlesVelocity bedloadVelocity(84.0, 2.0);
    // The first three arguments are all slope calculations, which the records list under the one
    // type CalcGradient. Only their position tells bed, water energy and sediment energy slope
    // apart.
    simulation.overallMethods = std::make_unique<OverallMethods>(&bedSlope, &waterEnergySlope, &sedimentEnergySlope,
                                                                 &flowResistance, &bedloadVelocity);

    const EnergyslopeTau tau(false);
    const SetActiveWidthEqualFlowWidth width;
    const RegularRiverReachMethods regularReachMethods(&tau, &width);
    // Not const, unlike its neighbours, because its address goes into a vector of pointers to
    // non-const methods.
    SternbergAbrasionWithoutFining abrasion(sternbergAbrasionCoefficient);
    std::vector<RiverReachMethods> reachMethods;
    // The reaches are added in the order 1 to 4, the same order in which riverSystemMethodsRecord
    // lists them. The written records are compared later, so both places must change together.
    for (int userCellID : {1, 2, 3, 4})
    {
        std::vector<AdditionalRiverReachMethodType*> additional;
        if (userCellID == abradedReach)
        {
            additional.push_back(&abrasion);
        }
        // Each entry is tied to its reach by a pointer to the properties of that reach. The record
        // expresses the same tie through the label cellID.
        reachMethods.emplace_back(simulation.overallMethods.get(), regularReachMethods, AdditionalRiverReachMethods(additional),
                                  simulation.riverSystemProperties->regularRiverSystemProperties
                                      .getReachPropertiesPointerCorrespondingToUserCellID(userCellID));
    }

    // Built from the inside out: the capacity needs the threshold and the hiding function, the
    // bedload methods need the capacity, and the sediment methods need the bedload methods.
    const LambEtAlCriticalTheta threshold(0.03, false);
    const PowerLawHidingFunction hiding(50.0, -0.8);
    const ChengBedloadCapacity capacity(&threshold, &hiding, false);
    // In the terms of the record, at most 0.5 of the active layer may be eroded, zero or negative
    // bed slopes are prevented, and the relative change of a two-cell bed slope is limited to 0.1.
    BedloadFlowMethods bedload(0.5, true, 0.1, *simulation.overallMethods, &capacity);
    UniformDischarge water(60.0, *simulation.overallMethods);
    SedimentFlowMethods sediment({&bedload}, false);
    // The divisor 2.0 matches the two headwaters: an outflow of 10 at the outlet gives 10 / 2 = 5
    // at each of them, so the total that is fed in equals what left.
    RecirculateWater recirculatedWater(2.0, false);
    RecirculateSediment recirculatedSediment(2.0, false);
    // One entry for each flow method, in the same order as the flow methods on the next line:
    // water first, then sediment.
    const ChangeRateModifiers modifiers({ChangeRateModifiersForSingleFlowMethod({&recirculatedWater}),
                                         ChangeRateModifiersForSingleFlowMethod({&recirculatedSediment})});
    const RegularRiverSystemMethods regularSystemMethods(reachMethods, FlowMethods({&water, &sediment}), modifiers);
    simulation.riverSystemMethods = std::make_unique<RiverSystemMethods>(
        regularSystemMethods, AdditionalRiverSystemMethods(std::vector<AdditionalRiverSystemMethodType*>()),
        *simulation.riverSystemProperties, *simulation.overallMethods);
    return simulation;
}

// The same methods as a set-up reader writes them.
ConstructionVariables overallMethodsRecord()
{
    // Every method is a list holding one record, under a label that says which role it plays. The
    // values have to equal those in builtInCode; a difference shows up when the written overall
    // methods are compared, before any step is made.
    return TestRecord(Type::OverallMethods)
        .objects("bedSlopeCalculationMethod",
                 {TestRecord(Type::CalcGradient, "SimpleDownstreamTwoCellGradient").strings("propertyOfInterest", {"elevation"})})
        .objects("waterEnergySlopeCalculationMethod",
                 {TestRecord(Type::CalcGradient, "ReturnBedslope").doubles("minimumSlope", {1e-4})})
        .objects("sedimentEnergySlopeCalculationMethod", {TestRecord(Type::CalcGradient, "ReturnWaterEnergyslope")})
        .objects("flowResistance", {TestRecord(Type::FlowResistance, "VariablePowerLawFlowResistance")
                                        .doubles("startingValueForIteration", {0.5})
                                        .doubles("accuracyForTerminatingIteration", {1e-10})
                                        .ints("maximumNumberOfIterations", {100})
                                        .strings("typeOfNumericRootFinder", {"RiddersMethod"})
                                        .doubles("maximumFroudeNumber", {100.0})
                                        .doubles("minimumHydraulicSlope", {-1e6})})
        .objects("bedloadVelocityCalculationMethod", {TestRecord(Type::CalcBedloadVelocity, "JulienBounvilayRollingParticlesVelocity")
                                                          .doubles("roughnessDiameterPercentile", {84.0})
                                                          .doubles("roughnessDiameterFactor", {2.0})});
}

ConstructionVariables reachMethodsRecord(int userCellID)
{
    // Stays empty for reaches 1, 2 and 4. The label is still written with an empty list for them,
    // so "no additional methods" is stated and not left out.
    std::vector<ConstructionVariables> additional;
    if (userCellID == abradedReach)
    {
        additional.push_back(TestRecord(Type::AdditionalRiverReachMethodType, "SternbergAbrasionWithoutFining")
                                 .doubles("sternbergAbrasionCoefficient", {sternbergAbrasionCoefficient}));
    }
    // cellID carries the user cell ID, which the builder has to translate to the cell it belongs
    // to.
    return TestRecord(Type::RiverReachMethods)
        .objects("regularRiverReachMethods",
                 {TestRecord(Type::RegularRiverReachMethods)
                      .objects("tauCalculationMethod",
                               {TestRecord(Type::CalcTau, "EnergyslopeTau").bools("correctionForBedloadWeightAtSteepSlopes", {false})})
                      .objects("activeWidthCalculationMethod", {TestRecord(Type::CalcActiveWidth, "SetActiveWidthEqualFlowWidth")})})
        .objects("additionalRiverReachMethods",
                 {TestRecord(Type::AdditionalRiverReachMethods).objects("constitutingAdditionalRiverReachMethodTypes", additional)})
        .ints("cellID", {userCellID});
}

// Nests three levels: the bedload methods hold the capacity, and the capacity holds the threshold
// and the hiding function. Values are found by label, so their order is free: the threshold lists
// its switch before 0.03, while the constructor in builtInCode takes 0.03 first.
ConstructionVariables bedloadRecord()
{
    return TestRecord(Type::SedimentFlowTypeMethods, "BedloadFlowMethods")
        .doubles("maximumFractionOfActiveLayerToBeEroded", {0.5})
        .bools("preventZeroOrNegativeBedSlopes", {true})
        .doubles("maximumRelativeTwoCellBedSlopeChange", {0.1})
        .objects("bedLoadCapacityCalculationMethod",
                 {TestRecord(Type::CalcBedloadCapacity, "ChengBedloadCapacity")
                      .objects("thresholdCalculationMethod",
                               {TestRecord(Type::CalcThresholdForInitiationOfBedloadMotion, "LambEtAlCriticalTheta")
                                    .bools("correctionForBedloadWeightAtSteepCounterSlopes", {false})
                                    .doubles("minimumCriticalDimensionlessShearStress", {0.03})})
                      .objects("hidingFactorsCalculationMethod", {TestRecord(Type::CalcHidingFactors, "PowerLawHidingFunction")
                                                                      .doubles("referenceDiameterPercentile", {50.0})
                                                                      .doubles("exponent", {-0.8})})
                      .bools("thetaCriticalBasedOnConstantSred", {false})});
}

// Wraps the one modifier in its own container for a single flow method. Each call therefore gives
// one complete entry of the outer list, and both recirculations share the divisor 2.0.
ConstructionVariables recirculationRecord(const char* realisation)
{
    return TestRecord(Type::ChangeRateModifiersForSingleFlowMethod)
        .objects("constitutingChangeRateModifiersTypes",
                 {TestRecord(Type::ChangeRateModifiersType, realisation)
                      .doubles("inputDivisor", {2.0})
                      .bools("ensureModificationAgainstOtherChangeRateModifiers", {false})});
}

// Here the order of the lists carries meaning. Flow methods and change rate modifiers both run
// water first and sediment second, and no label in a modifier entry names its flow method.
// Reordering one list alone would no longer describe the simulation built in code.
ConstructionVariables riverSystemMethodsRecord()
{
    return TestRecord(Type::RiverSystemMethods)
        .objects("regularRiverSystemMethods",
                 {TestRecord(Type::RegularRiverSystemMethods)
                      .objects("riverReachMethods",
                               {reachMethodsRecord(1), reachMethodsRecord(2), reachMethodsRecord(3), reachMethodsRecord(4)})
                      .objects("flowMethods",
                               {TestRecord(Type::FlowMethods)
                                    .objects("constitutingFlowMethodsTypes",
                                             {TestRecord(Type::FlowTypeMethods, "UniformDischarge").doubles("maximumTimeStep", {60.0}),
                                              TestRecord(Type::FlowTypeMethods, "SedimentFlowMethods")
                                                  .objects("constitutingSedimentFlowMethodsTypes", {bedloadRecord()})})})
                      .objects("changeRateModifiers",
                               {TestRecord(Type::ChangeRateModifiers)
                                    .objects("constitutingChangeRateModifiersForSingleFlowMethods",
                                             {recirculationRecord("RecirculateWater"), recirculationRecord("RecirculateSediment")})})})
        .objects("additionalRiverSystemMethods",
                 {TestRecord(Type::AdditionalRiverSystemMethods).objects("constitutingAdditionalRiverSystemMethodTypes", {})});
}

// The set-up record of the simulation: the state as the code-built simulation writes it, the methods
// as written above.
ConstructionVariables setUpRecord(const Simulation& inCode)
{
    // The state is written by the simulation passed in, so this has to be called before that
    // simulation is initialised or stepped. Otherwise the two runs would start from different
    // states. The methods come from the hand-written records, which keeps them independent of what
    // the code-built objects write.
    return TestRecord(Type::Kavrino)
        .objects("overallParameters", {inCode.overallParameters->createConstructionVariables()})
        .objects("riverSystemProperties", {inCode.riverSystemProperties->createConstructionVariables()})
        .objects("overallMethods", {overallMethodsRecord()})
        .objects("riverSystemMethods", {riverSystemMethodsRecord()});
}

// The core's build sequence: each top-level object is built and made known before the next.
Simulation builtFromRecords(const ConstructionVariables& setUp)
{
    // Gives a reference into the set-up record without copying it, so the record must outlive the
    // calls below. A missing label or an empty list throws here, through at.
    const auto topLevel = [&setUp](const char* label) -> const ConstructionVariables&
    { return setUp.labelledObjects.at(label).at(0); };
    Simulation simulation;
    // Starts with no object known. The struct does not own anything; it passes on the addresses of
    // what has been built so far.
    HighestOrderStructuresPointers pointers;
    simulation.overallParameters = KavrinoBuilders::overallParametersBuilder(topLevel("overallParameters"), pointers);
    // Must follow the build of the parameters and precede the next builder, which receives the
    // pointers as they stand at that moment. The same pattern repeats for the river system and the
    // overall methods.
    pointers.overallParameters = simulation.overallParameters.get();
    simulation.riverSystemProperties = KavrinoBuilders::riverSystemPropertiesBuilder(topLevel("riverSystemProperties"), pointers);
    pointers.riverSystemProperties = simulation.riverSystemProperties.get();
    simulation.overallMethods = KavrinoBuilders::overallMethodsBuilder(topLevel("overallMethods"), pointers);
    pointers.overallMethods = simulation.overallMethods.get();
    // The last object built here, and the one that relies on the three before it. Its own address
    // is not entered in the pointers because no further builder is called; building output methods
    // afterwards would need it.
    simulation.riverSystemMethods = KavrinoBuilders::riverSystemMethodsBuilder(topLevel("riverSystemMethods"), pointers);
    // The pointers end with this function, but the objects they refer to are owned by the returned
    // simulation and keep their addresses.
    return simulation;
}

// The first difference in the regular properties of any cell, margins included.
std::string regularPropertiesDifference(const Simulation& actual, const Simulation& expected)
{
    const auto& actualCells = actual.riverSystemProperties->regularRiverSystemProperties.cellProperties;
    const auto& expectedCells = expected.riverSystemProperties->regularRiverSystemProperties.cellProperties;
    // Checked first because the loop runs over the actual cells and uses the same index for the
    // expected ones; a shorter expected list would be read past its end.
    if (actualCells.size() != expectedCells.size())
    {
        return "number of cells";
    }
    for (std::size_t cell = 0; cell < actualCells.size(); ++cell)
    {
        // Both sides are compared through the records they write, so a property takes part in the
        // comparison as soon as it is written.
        const std::string difference =
            recordDifference(actualCells[cell].regularRiverReachProperties.createConstructionVariables(),
                             expectedCells[cell].regularRiverReachProperties.createConstructionVariables());
        if (!difference.empty())
        {
            // The number is the position in the cell list counted from 0, not the user cell ID:
            // "cell 2" is the third entry. Cells after the first difference are not looked at.
            return "cell " + std::to_string(cell) + ": " + difference;
        }
    }
    return "";
}

TEST(SimulationFromRecords, StepsAsTheSameSimulationBuiltInCode)
{
    // The set-up record is taken from the simulation while it is still in its starting state.
    // Neither simulation is initialised until both exist and their methods have been compared.
    Simulation inCode = builtInCode();
    Simulation fromRecords = builtFromRecords(setUpRecord(inCode));
    // Comparing the methods before stepping separates two kinds of failure: a value that was built
    // wrongly shows here under its label and not later as an unexplained difference in some cell.
    EXPECT_EQ(recordDifference(fromRecords.overallMethods->createConstructionVariables(),
                               inCode.overallMethods->createConstructionVariables()),
              "");
    EXPECT_EQ(recordDifference(fromRecords.riverSystemMethods->createConstructionVariables(),
                               inCode.riverSystemMethods->createConstructionVariables()),
              "");

    // A copy of the value, since reach returns a reference to a state that the following steps
    // change.
    const double outletElevationBefore = fromRecords.reach(4).elevation;
    inCode.initialise();
    fromRecords.initialise();
    // Both simulations advance by one step before each comparison. ASSERT ends the test at the
    // first step that differs, so the message names the step where the runs part and not a later
    // consequence.
    for (int step = 1; step <= 25; ++step)
    {
        inCode.step();
        fromRecords.step();
        // Compared exactly, without a tolerance: both runs should perform the same arithmetic on
        // the same values. The time is checked first, because states at different times could not
        // be expected to agree.
        ASSERT_EQ(fromRecords.overallParameters->elapsedSeconds, inCode.overallParameters->elapsedSeconds) << "step " << step;
        ASSERT_EQ(regularPropertiesDifference(fromRecords, inCode), "") << "step " << step;
    }

    // The run did move water and bedload: every reach carries water and the outlet bed has changed.
    for (int userCellID : {1, 2, 3, 4})
    {
        // Guards against an empty success: two simulations in which nothing happened would also
        // agree at every step.
        EXPECT_GT(fromRecords.reach(userCellID).maximumWaterdepth, 0.0) << "reach " << userCellID;
        EXPECT_GT(fromRecords.reach(userCellID).bedShearStress, 0.0) << "reach " << userCellID;
    }
    // Either direction of change counts, erosion as well as deposition.
    EXPECT_NE(fromRecords.reach(4).elevation, outletElevationBefore);
    EXPECT_GT(fromRecords.overallParameters->elapsedSeconds, 0.0);
}

} // namespace

/*
 * Builds the containers of calculation methods from hand-written records and checks what comes
 * out. Small functions compose the records from the innermost objects up to a whole river-system
 * method tree, and one shared model of three reaches supplies the top-level objects that the
 * builders bind to. A table of cases drives the common tests on missing labels, empty labels and
 * rebuilding from a written record. Separate tests cover binding, ordering and the messages of
 * refused records.
 */
#include "construction/KavrinoBuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/AdditionalRiverReachMethods.h"
#include "engine/AdditionalRiverSystemMethods.h"
#include "engine/ChangeRateModifiers.h"
#include "engine/ChangeRateModifiersForSingleFlowMethod.h"
#include "engine/FlowMethods.h"
#include "engine/FlowTypeMethods.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "engine/OverallMethods.h"
#include "engine/RegularRiverReachMethods.h"
#include "engine/RegularRiverSystemMethods.h"
#include "engine/RiverReachMethods.h"
#include "engine/RiverSystemMethods.h"
#include "sediment/SedimentFlowMethods.h"
#include "state/RiverSystemProperties.h"
#include "support/ConstructionRecords.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace
{

using namespace Kavrino;
using Type = CombinerVariables::TypesOfCombinersAndInterfaces;
using BuildAndWrite = std::function<ConstructionVariables(const ConstructionVariables&)>;

// For gradients that need no parameters; those with parameters add them to their own record.
ConstructionVariables gradient(const char* realisation)
{
    return TestRecord(Type::CalcGradient, realisation);
}

// Holds one object under each of the five labels that the OverallMethods case lists as needed.
// ChainModel builds from the same record, so a mistake here makes the shared model fail, and with
// it the tests that use it, not just the OverallMethods case.
ConstructionVariables overallMethods()
{
    return TestRecord(Type::OverallMethods)
        .objects("bedSlopeCalculationMethod",
                 {TestRecord(Type::CalcGradient, "SimpleDownstreamTwoCellGradient").strings("propertyOfInterest", {"elevation"})})
        .objects("waterEnergySlopeCalculationMethod", {gradient("ReturnBedslope")})
        .objects("sedimentEnergySlopeCalculationMethod", {gradient("ReturnWaterEnergyslope")})
        .objects("flowResistance", {TestRecord(Type::FlowResistance, "DarcyWeisbachFlowResistance")
                                        .doubles("startingValueForIteration", {0.3})
                                        .doubles("accuracyForTerminatingIteration", {1.0e-9})
                                        .ints("maximumNumberOfIterations", {200})
                                        .strings("typeOfNumericRootFinder", {"RiddersMethod"})
                                        .doubles("maximumFroudeNumber", {2.0})
                                        .doubles("minimumHydraulicSlope", {-1.0})
                                        .doubles("darcyWeisbachFrictionFactorForBedrock", {0.12})
                                        .doubles("darcyWeisbachFrictionFactorForGravelbed", {0.12})})
        .objects("bedloadVelocityCalculationMethod", {TestRecord(Type::CalcBedloadVelocity, "JulienBounvilayRollingParticlesVelocity")
                                                          .doubles("roughnessDiameterPercentile", {84.0})
                                                          .doubles("roughnessDiameterFactor", {2.5})});
}

// The chain of three reaches and overall methods built from their record.
struct ChainModel
{
    // The overall methods are built with empty top-level pointers, as they need none of the other
    // top-level objects. The pointers are filled only afterwards, once the chain and the methods
    // exist.
    ChainModel()
        : chain(NetworkFixtures::buildChainOfThreeReaches()),
          methods(KavrinoBuilders::overallMethodsBuilder(::overallMethods(), HighestOrderStructuresPointers()))
    {
        pointers.overallParameters = chain.overallParameters.get();
        pointers.riverSystemProperties = chain.riverSystem.get();
        pointers.overallMethods = methods.get();
    }

    NetworkFixtures::NetworkFixture chain;
    std::unique_ptr<OverallMethods> methods;
    // Borrowed addresses of what chain and methods own, valid only as long as this model lives.
    HighestOrderStructuresPointers pointers;
};

// Built at the first call and then shared by the tests of this file, so no test may change it; one
// that needs other pointers takes a copy. The functions in the case table call it only when they
// run, so listing the cases builds no model.
ChainModel& model()
{
    static ChainModel chainModel;
    return chainModel;
}

// Gives a function that builds the record, checks that the result is of type Built and writes it
// back. The built object is a temporary that lives to the end of the whole expression, so the
// pointer from checkedAs is still valid while the record is written.
template <typename Built>
BuildAndWrite builtThroughGeneralBuilder()
{
    return [](const ConstructionVariables& record)
    { return KavrinoBuilders::generalBuilder(record, model().pointers).checkedAs<Built>("record")->createConstructionVariables(); };
}

// Written with the river system, as the regular river-system methods write their reach methods.
template <typename Built>
BuildAndWrite builtAndWrittenWithTheRiverSystem()
{
    return [](const ConstructionVariables& record)
    {
        // Differs from builtThroughGeneralBuilder only in the writing, which here takes the river
        // system of the shared chain as its argument.
        return KavrinoBuilders::generalBuilder(record, model().pointers)
            .checkedAs<Built>("record")
            ->createConstructionVariables(*model().chain.riverSystem);
    };
}

// Reach methods are written by the river-system methods that hold them. The set built from the
// record is therefore wrapped as the only one in a system without flow methods or modifiers, and
// its record is taken back out of the system's record at index 0, whichever cell it belongs to.
ConstructionVariables reachMethodsWrittenByTheirRiverSystemMethods(const ConstructionVariables& record)
{
    const BuiltObject built = KavrinoBuilders::generalBuilder(record, model().pointers);
    const RegularRiverSystemMethods system({*built.checkedAs<RiverReachMethods>("record")}, FlowMethods(),
                                           ChangeRateModifiers(std::vector<ChangeRateModifiersForSingleFlowMethod>()));
    return system.createConstructionVariables(*model().chain.riverSystem).labelledObjects.at("riverReachMethods").at(0);
}

ConstructionVariables regularReachMethods()
{
    return TestRecord(Type::RegularRiverReachMethods)
        .objects("tauCalculationMethod",
                 {TestRecord(Type::CalcTau, "EnergyslopeTau").bools("correctionForBedloadWeightAtSteepSlopes", {true})})
        .objects("activeWidthCalculationMethod", {TestRecord(Type::CalcActiveWidth, "SetActiveWidthEqualFlowWidth")});
}

ConstructionVariables additionalReachMethods()
{
    return TestRecord(Type::AdditionalRiverReachMethods)
        .objects("constitutingAdditionalRiverReachMethodTypes",
                 {TestRecord(Type::AdditionalRiverReachMethodType, "PreventLocalGrainSizeDistributionChanges"),
                  TestRecord(Type::AdditionalRiverReachMethodType, "SternbergAbrasionWithoutFining")
                      .doubles("sternbergAbrasionCoefficient", {0.0125})});
}

// The ID is the user's number of the cell, which the builder maps to a reach of the chain. The
// chain knows 1, 2 and 3; another number such as 9 is refused while this record is built, before
// any river-system methods are involved.
ConstructionVariables reachMethods(int userCellID)
{
    return TestRecord(Type::RiverReachMethods)
        .objects("regularRiverReachMethods", {regularReachMethods()})
        .objects("additionalRiverReachMethods", {additionalReachMethods()})
        .ints("cellID", {userCellID});
}

// An empty list of kinds is accepted, but the label itself must be there. The flag may be left out
// and then comes back as false in the written record, as the test of the SedimentFlowMethods
// builder shows; here it is spelled out with that same value.
ConstructionVariables sedimentFlowWithoutKinds()
{
    return TestRecord(Type::FlowTypeMethods, "SedimentFlowMethods")
        .objects("constitutingSedimentFlowMethodsTypes", {})
        .bools("updateErosionRatesInMarginCells", {false});
}

// The two entries are of different kinds, as a set of flow methods refuses a second one of the
// same kind.
ConstructionVariables flowMethods()
{
    return TestRecord(Type::FlowMethods)
        .objects("constitutingFlowMethodsTypes",
                 {TestRecord(Type::FlowTypeMethods, "UniformDischarge").doubles("maximumTimeStep", {60.0}),
                  sedimentFlowWithoutKinds()});
}

// The set takes its flow kind from the modifier inside it, so two sets around the same sort of
// modifier count as duplicates.
ConstructionVariables modifierSet(const ConstructionVariables& modifier)
{
    return TestRecord(Type::ChangeRateModifiersForSingleFlowMethod).objects("constitutingChangeRateModifiersTypes", {modifier});
}

ConstructionVariables recirculateWater()
{
    return TestRecord(Type::ChangeRateModifiersType, "RecirculateWater")
        .doubles("inputDivisor", {2.0})
        .bools("ensureModificationAgainstOtherChangeRateModifiers", {false});
}

// One set for water and one for sediment. Both values differ between the two, 2 with false against
// 4 with true, so a mix-up of the sets would show in the written record.
ConstructionVariables changeRateModifiers()
{
    return TestRecord(Type::ChangeRateModifiers)
        .objects("constitutingChangeRateModifiersForSingleFlowMethods",
                 {modifierSet(recirculateWater()),
                  modifierSet(TestRecord(Type::ChangeRateModifiersType, "RecirculateSediment")
                                  .doubles("inputDivisor", {4.0})
                                  .bools("ensureModificationAgainstOtherChangeRateModifiers", {true}))});
}

// The reaches are left to the caller, so that tests can pass them out of order, twice or with a
// gap. The flow methods and modifiers stay valid in each case, which leaves the reaches as the
// only possible cause of a refusal.
ConstructionVariables regularSystemMethods(std::vector<ConstructionVariables> reaches)
{
    return TestRecord(Type::RegularRiverSystemMethods)
        .objects("riverReachMethods", std::move(reaches))
        .objects("flowMethods", {flowMethods()})
        .objects("changeRateModifiers", {changeRateModifiers()});
}

// The list stays empty because an entry such as ScourChain is refused as an unknown type.
ConstructionVariables additionalSystemMethods()
{
    return TestRecord(Type::AdditionalRiverSystemMethods).objects("constitutingAdditionalRiverSystemMethodTypes", {});
}

// Names each of the three reaches exactly once, as a missing or repeated reach would be refused.
ConstructionVariables riverSystemMethods()
{
    return TestRecord(Type::RiverSystemMethods)
        .objects("regularRiverSystemMethods", {regularSystemMethods({reachMethods(1), reachMethods(2), reachMethods(3)})})
        .objects("additionalRiverSystemMethods", {additionalSystemMethods()});
}

// For lists that may be empty: replaces the expected message by the mark for no exception. The
// label is changed in a copy, and what is expected when it is missing altogether stays as it was.
RequiredLabel acceptedEmpty(RequiredLabel label)
{
    label.whenEmpty = nothingThrown;
    return label;
}

// Each case gives a name, a complete record, the labels the builder needs and a function that
// builds the object and writes it back. A new container is covered by the four common tests once
// it has an entry here. List its labels in the order in which the builder reads them, because the
// test with two missing labels expects the first of them to be reported.
std::vector<RealisationCase> methodContainerCases()
{
    // Kept as a variable because the expectation for one of its labels is changed below.
    std::vector<RequiredLabel> regularSystemLabels =
        neededFor("RegularRiverSystemMethods", {"riverReachMethods", "flowMethods", "changeRateModifiers"});
    // Index 0 is riverReachMethods, the first name passed above. An empty list there gets past the
    // check of the label and fails later, when the reaches are matched with their methods: reach 1
    // is the first without any.
    regularSystemLabels[0].whenEmpty =
        "The variable riverReachMethods holds no reach methods for reach 1 in the construction of RegularRiverSystemMethods.";

    // The writing function follows from what the object needs. Most go through the general builder
    // alone, the reach methods and the regular river-system methods need a river system for
    // writing, and the overall and river-system methods have builders of their own that return the
    // object directly.
    return {
        {"RegularRiverReachMethods", regularReachMethods(),
         neededFor("RegularRiverReachMethods", {"tauCalculationMethod", "activeWidthCalculationMethod"}),
         builtThroughGeneralBuilder<RegularRiverReachMethods>()},
        {"RiverReachMethods", reachMethods(2),
         neededFor("RiverReachMethods", {"regularRiverReachMethods", "additionalRiverReachMethods", "cellID"}),
         &reachMethodsWrittenByTheirRiverSystemMethods},
        {"RegularRiverSystemMethods", regularSystemMethods({reachMethods(1), reachMethods(2), reachMethods(3)}),
         regularSystemLabels, builtAndWrittenWithTheRiverSystem<RegularRiverSystemMethods>()},
        {"AdditionalRiverSystemMethods", additionalSystemMethods(),
         {acceptedEmpty(neededFor("AdditionalRiverSystemMethods", {"constitutingAdditionalRiverSystemMethodTypes"})[0])},
         builtThroughGeneralBuilder<AdditionalRiverSystemMethods>()},
        {"FlowMethods", flowMethods(), {acceptedEmpty(neededFor("FlowMethods", {"constitutingFlowMethodsTypes"})[0])},
         builtThroughGeneralBuilder<FlowMethods>()},
        // An empty set has no flow kind and is refused by the set itself.
        {"ChangeRateModifiersForSingleFlowMethod", modifierSet(recirculateWater()),
         neededFor("ChangeRateModifiersForSingleFlowMethod", {"constitutingChangeRateModifiersTypes"}),
         builtThroughGeneralBuilder<ChangeRateModifiersForSingleFlowMethod>()},
        {"AdditionalRiverReachMethods", additionalReachMethods(),
         {acceptedEmpty(neededFor("AdditionalRiverReachMethods", {"constitutingAdditionalRiverReachMethodTypes"})[0])},
         builtThroughGeneralBuilder<AdditionalRiverReachMethods>()},
        {"ChangeRateModifiers", changeRateModifiers(),
         {acceptedEmpty(neededFor("ChangeRateModifiers", {"constitutingChangeRateModifiersForSingleFlowMethods"})[0])},
         builtThroughGeneralBuilder<ChangeRateModifiers>()},
        {"OverallMethods", overallMethods(),
         neededFor("OverallMethods", {"bedSlopeCalculationMethod", "waterEnergySlopeCalculationMethod",
                                      "sedimentEnergySlopeCalculationMethod", "flowResistance",
                                      "bedloadVelocityCalculationMethod"}),
         [](const ConstructionVariables& record)
         { return KavrinoBuilders::overallMethodsBuilder(record, model().pointers)->createConstructionVariables(); }},
        {"RiverSystemMethods", riverSystemMethods(),
         neededFor("RiverSystemMethods", {"regularRiverSystemMethods", "additionalRiverSystemMethods"}),
         [](const ConstructionVariables& record)
         { return KavrinoBuilders::riverSystemMethodsBuilder(record, model().pointers)->createConstructionVariables(); }},
    };
}

// Needs no set-up of its own, as the cases carry their data and share the model.
class MethodContainers : public ::testing::TestWithParam<RealisationCase>
{
};

TEST_P(MethodContainers, EachMissingLabelIsReported) { expectEachMissingLabelReported(GetParam()); }
// Fixes the order in which a builder reads its labels, so reordering the reads in a builder
// changes the message and fails here.
TEST_P(MethodContainers, OfTwoMissingLabelsTheFirstReadIsReported) { expectFirstOfTwoMissingLabelsReported(GetParam()); }
// Covers both outcomes: a message where an empty list is refused, and no exception for labels
// passed through acceptedEmpty.
TEST_P(MethodContainers, EmptyLabelsAreReported) { expectEmptyLabelsReported(GetParam()); }
TEST_P(MethodContainers, WrittenRecordBuildsTheSameObject) { expectRecordRebuilt(GetParam()); }

// The case name becomes part of the test name, so it must be unique within the table.
INSTANTIATE_TEST_SUITE_P(Builders, MethodContainers, ::testing::ValuesIn(methodContainerCases()),
                         [](const ::testing::TestParamInfo<RealisationCase>& info) { return realisationCaseName(info.param); });

// Addresses are compared, not contents: the methods must refer to the very reach and overall
// methods of the shared model, since equal copies would not follow later changes of the originals.
TEST(RiverReachMethodsBuilder, BindsTheMethodsToTheReachOfTheUserCellIDAndTheOverallMethods)
{
    const BuiltObject built = KavrinoBuilders::generalBuilder(reachMethods(3), model().pointers);
    const RiverReachMethods& methods = *built.checkedAs<RiverReachMethods>("reach methods");
    EXPECT_EQ(methods.riverReachProperties, &model().chain.reach(3));
    EXPECT_EQ(methods.overallMethods, model().methods.get());
}

// Sets of reach methods are kept in the order of their cells, whatever the order of the records.
TEST(RegularRiverSystemMethodsBuilder, OrdersTheReachMethodsByTheirCells)
{
    // Given in the order 3, 1, 2 and expected back as 1, 2, 3.
    const BuiltObject built =
        KavrinoBuilders::generalBuilder(regularSystemMethods({reachMethods(3), reachMethods(1), reachMethods(2)}), model().pointers);
    const RegularRiverSystemMethods& methods = *built.checkedAs<RegularRiverSystemMethods>("methods");
    // Stops the test on a wrong size, because the loop below indexes without a check.
    ASSERT_EQ(methods.riverReachMethods.size(), 3u);
    // User cell IDs start at 1 and positions at 0, so reach 3 is expected at position 2.
    for (int userCellID : {1, 2, 3})
    {
        EXPECT_EQ(methods.riverReachMethods[static_cast<std::size_t>(userCellID - 1)].riverReachProperties,
                  &model().chain.reach(userCellID));
    }
}

TEST(SedimentFlowMethodsBuilder, RecordOfItsOwnTypeBuildsTheFlowTypeThatItsRecordNames)
{
    // Filed under its own type and without the flag for margin cells. The written record instead
    // names the flow-type interface with SedimentFlowMethods as its realisation, and contains the
    // flag as false.
    const ConstructionVariables record =
        TestRecord(Type::SedimentFlowMethods).objects("constitutingSedimentFlowMethodsTypes", {});
    const BuiltObject built = KavrinoBuilders::generalBuilder(record, model().pointers);
    const ConstructionVariables written = built.checkedAs<FlowTypeMethods>("sediment")->createConstructionVariables();
    EXPECT_EQ(written.interfaceOrCombinerType, Type::FlowTypeMethods);
    EXPECT_EQ(written.realisationType, "SedimentFlowMethods");
    EXPECT_EQ(written.labelledBools.at("updateErosionRatesInMarginCells"), std::vector<bool>{false});
    // Without the label the record is refused, although the same label with an empty list was
    // accepted above.
    EXPECT_EQ(thrownText([] { KavrinoBuilders::generalBuilder(TestRecord(Type::SedimentFlowMethods), model().pointers); }),
              "The variable constitutingSedimentFlowMethodsTypes is needed for the construction of SedimentFlowMethods");
}

// Equal addresses show that the tree refers to the river system and overall methods passed in
// rather than to copies. The count of three shows that each reach record arrived in the tree.
TEST(RiverSystemMethodsBuilder, BindsTheMethodTreeToTheTopLevelObjects)
{
    const std::unique_ptr<RiverSystemMethods> built =
        KavrinoBuilders::riverSystemMethodsBuilder(riverSystemMethods(), model().pointers);
    EXPECT_EQ(&built->riverSystemProperties, model().chain.riverSystem.get());
    EXPECT_EQ(&built->overallMethods, model().methods.get());
    EXPECT_EQ(built->regularRiverSystemMethods.riverReachMethods.size(), 3u);
}

class RefusedMethodRecords : public ::testing::TestWithParam<RefusedRecordCase>
{
};

// The whole text is compared, so a changed wording in a builder must be changed in the cases too.
TEST_P(RefusedMethodRecords, FailWithTheirMessage)
{
    EXPECT_EQ(thrownText([] { KavrinoBuilders::generalBuilder(GetParam().record, model().pointers); }), GetParam().message);
}

// Takes the flow types from the caller, so that a refused combination can be put together.
ConstructionVariables flowMethodsOf(std::vector<ConstructionVariables> flowTypes)
{
    return TestRecord(Type::FlowMethods).objects("constitutingFlowMethodsTypes", std::move(flowTypes));
}

// Each record has a single fault. The reaches 1, 2, 3, 2 repeat reach 2, while 3, 1 leave it out.
// The two water flows differ in their time step, 60 against 30, and are still duplicates, because
// the kind decides and not the values. ScourChain is refused by its name alone, before any
// parameter is asked for.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedMethodRecords,
    ::testing::Values(
        // A reach calculated twice per step, or one whose shear stress and active width are never updated.
        RefusedRecordCase{"ReachMethodsTwiceForOneReach",
                    regularSystemMethods({reachMethods(1), reachMethods(2), reachMethods(3), reachMethods(2)}),
                    "The variable riverReachMethods holds more than one set of reach methods for reach 2 in the "
                    "construction of RegularRiverSystemMethods."},
        RefusedRecordCase{"NoReachMethodsForOneReach", regularSystemMethods({reachMethods(3), reachMethods(1)}),
                    "The variable riverReachMethods holds no reach methods for reach 2 in the construction of "
                    "RegularRiverSystemMethods."},
        RefusedRecordCase{"ReachMethodsForNoReach", reachMethods(9), "User cell ID not mapped to real cell ID."},
        RefusedRecordCase{"TwoWaterFlows",
                    flowMethodsOf({TestRecord(Type::FlowTypeMethods, "UniformDischarge").doubles("maximumTimeStep", {60.0}),
                                   TestRecord(Type::FlowTypeMethods, "UniformDischarge").doubles("maximumTimeStep", {30.0})}),
                    "Construction with duplicate combiner variables"},
        RefusedRecordCase{"TwoModifierSetsForOneFlowKind",
                    TestRecord(Type::ChangeRateModifiers)
                        .objects("constitutingChangeRateModifiersForSingleFlowMethods",
                                 {modifierSet(recirculateWater()), modifierSet(recirculateWater())}),
                    "Construction with duplicate combiner variables"},
        RefusedRecordCase{"OneAdditionalRiverSystemMethodType",
                    TestRecord(Type::AdditionalRiverSystemMethods)
                        .objects("constitutingAdditionalRiverSystemMethodTypes",
                                 {TestRecord(Type::AdditionalRiverSystemMethodType, "ScourChain")}),
                    "String \"ScourChain\" not mapped to type of additional river system property and method."}),
    [](const ::testing::TestParamInfo<RefusedRecordCase>& info) { return std::string(info.param.name); });

TEST(RiverSystemMethodsBuilder, NeedsTheOverallMethodsBuiltFirst)
{
    // A copy, so that clearing the pointer leaves the shared model intact for the other tests.
    HighestOrderStructuresPointers withoutOverallMethods = model().pointers;
    withoutOverallMethods.overallMethods = nullptr;
    // The message names UniformDischarge, an object deep inside the record, and not the
    // river-system methods whose builder was called: the need is reported by the part that has it.
    EXPECT_EQ(thrownText([&] { KavrinoBuilders::riverSystemMethodsBuilder(riverSystemMethods(), withoutOverallMethods); }),
              "The top-level object overallMethods is needed for the construction of UniformDischarge, but it has not "
              "been built yet.");
}

} // namespace

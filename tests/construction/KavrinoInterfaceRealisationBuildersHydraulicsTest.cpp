/*
 * Builds bed stress, gradient, flow resistance and flow type objects from records, writes them
 * back and compares the results or the error texts. Helper functions make complete records and the
 * matching lists of required labels, and one table joins them for four shared checks. Single tests
 * then cover what the table cannot show: the values used when an optional label is absent, the
 * choice of the first of several resistance relations, and the slope that a built object returns.
 * The last part holds records that must be refused, and shows that water flow methods need the
 * overall methods to exist before they are built.
 */
#include "construction/KavrinoInterfaceRealisationBuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "construction/KavrinoBuilders.h"
#include "engine/FlowTypeMethods.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "hydraulics/CalcGradient.h"
#include "hydraulics/CalcTau.h"
#include "hydraulics/FlowResistance.h"
#include "support/ConstructionRecords.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace
{

using namespace Kavrino;
using Type = CombinerVariables::TypesOfCombinersAndInterfaces;
using BuildAndWrite = std::function<ConstructionVariables(const ConstructionVariables&)>;

// For records that can be built without any top-level object. The water flow test at the end
// passes it to provoke the error about the absent overall methods.
const HighestOrderStructuresPointers noPointers;

template <typename Interface>
BuildAndWrite builtThroughGeneralBuilder()
{
    // The overall methods are supplied for every interface, although only some need them, so that
    // one function serves the whole table. The water flow types cannot be built without them.
    return [](const ConstructionVariables& record)
    {
        return KavrinoBuilders::generalBuilder(record, withOverallMethods())
            .checkedAs<Interface>("record")
            ->createConstructionVariables();
    };
}

// Takes the first list by value and extends that copy, so the caller's list stays as it is. The
// order is kept because it stands for the order of reading: the six general flow resistance labels
// followed by the four of the fixed power law give ten, with the general ones reported first.
std::vector<RequiredLabel> joined(std::vector<RequiredLabel> first, const std::vector<RequiredLabel>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Fits the two energy slope variants, which need this flag. FlowVelocityTau needs no label and
// therefore gets a bare record in the table.
ConstructionVariables tau(const char* realisation)
{
    return TestRecord(Type::CalcTau, realisation).bools("correctionForBedloadWeightAtSteepSlopes", {true});
}

// The property is a parameter because the cases use different ones, waterLevel and hydraulicHead,
// and because this gradient is also nested in another gradient's record.
ConstructionVariables twoCellGradient(const char* realisation, const char* propertyOfInterest)
{
    return TestRecord(Type::CalcGradient, realisation).strings("propertyOfInterest", {propertyOfInterest});
}

// Unlike the gradient over two cells, this one needs a weighting property as well, which is read
// after the property of interest.
ConstructionVariables threeCellGradient(const char* realisation)
{
    return TestRecord(Type::CalcGradient, realisation)
        .strings("propertyOfInterest", {"elevation"})
        .strings("weightingProperty", {"length"});
}

// Returns a TestRecord and not the finished ConstructionVariables, so that a caller can go on
// adding labels. The variant that does not use the water energy slope variable adds its nested
// gradient in this way.
TestRecord reducedSlope(const char* realisation)
{
    TestRecord record(Type::CalcGradient, realisation);
    record.doubles("stressPartitioningExponent", {1.5})
        .bools("calculationBasedOnqInsteadOfh", {true})
        .doubles("maximumFroudeNumber", {2.5})
        .bools("ensureMinimumInputSlope", {false})
        .doubles("minimumInputSlope", {0.0005});
    return record;
}

// Holds the labels shared by the resistance laws; the callers append those of the single law. The
// flag for the hydraulic radius is included although it is optional, so that the rebuilding check
// sees it with the value true, which differs from the false used in its absence.
TestRecord flowResistance(const char* realisation)
{
    TestRecord record(Type::FlowResistance, realisation);
    record.doubles("startingValueForIteration", {0.3})
        .doubles("accuracyForTerminatingIteration", {1.0e-7})
        .ints("maximumNumberOfIterations", {77})
        .strings("typeOfNumericRootFinder", {"BrentMethod"})
        .bools("useApproximationsForHydraulicRadius", {true})
        .doubles("maximumFroudeNumber", {1.75})
        .doubles("minimumHydraulicSlope", {0.0004});
    return record;
}

// Bedrock and gravel bed get the same factor, so one number is enough to recognise the law when it
// is nested in another record.
ConstructionVariables darcyWeisbach(double frictionFactor)
{
    return flowResistance("DarcyWeisbachFlowResistance")
        .doubles("darcyWeisbachFrictionFactorForBedrock", {frictionFactor})
        .doubles("darcyWeisbachFrictionFactorForGravelbed", {frictionFactor});
}

// This law contains a second, complete resistance law as an object. The inner record therefore has
// to carry all the general labels too, not just its friction factors.
ConstructionVariables hydraulicHeadLaw()
{
    return flowResistance("SolveForWaterEnergyslopeBasedOnHydraulicHead")
        .objects("uvivUvadResistanceRelation", {darcyWeisbach(0.15)})
        .doubles("turbulenceLossFactor", {0.35});
}

// The six labels without which no resistance law is built, in reading order.
// useApproximationsForHydraulicRadius is missing from the list because its absence is no error.
// The messages end in the bare interface name, whereas those for most labels of a single law also
// name the realisation.
std::vector<RequiredLabel> flowResistanceLabels()
{
    return neededFor("FlowResistance.", {"startingValueForIteration", "accuracyForTerminatingIteration",
                                         "maximumNumberOfIterations", "typeOfNumericRootFinder", "maximumFroudeNumber",
                                         "minimumHydraulicSlope"});
}

// The two reduced slope realisations need the same five labels, and their messages differ only in
// the ending, which is passed in.
std::vector<RequiredLabel> reducedSlopeLabels(const std::string& of)
{
    return neededFor(of, {"stressPartitioningExponent", "calculationBasedOnqInsteadOfh", "maximumFroudeNumber",
                          "ensureMinimumInputSlope", "minimumInputSlope"});
}

ConstructionVariables sedimentFlowKind(const char* realisation)
{
    TestRecord record(Type::SedimentFlowTypeMethods, realisation);
    record.doubles("maximumFractionOfActiveLayerToBeEroded", {0.5})
        .bools("preventZeroOrNegativeBedSlopes", {false})
        .doubles("maximumRelativeTwoCellBedSlopeChange", {0.25});
    // The conversion to std::string makes this a comparison of text; comparing two const char
    // pointers would compare addresses. Only the bedload kind gets a capacity method, so the
    // suspension load record stays without one.
    if (std::string(realisation) == "BedloadFlowMethods")
    {
        record.objects("bedLoadCapacityCalculationMethod",
                       {TestRecord(Type::CalcBedloadCapacity, "RickenmannBedloadCapacityBasedOnqNonFractional")
                            .bools("correctionForBedloadWeightAtSteepSlopes", {true})
                            .bools("takeArmourLayerIntoAccount", {false})});
    }
    return record;
}

// Accepts any records as kinds without checking them, which lets the refused cases put in a
// resistance law or the same kind twice.
ConstructionVariables sedimentFlowMethods(std::vector<ConstructionVariables> kinds)
{
    return TestRecord(Type::FlowTypeMethods, "SedimentFlowMethods")
        .objects("constitutingSedimentFlowMethodsTypes", std::move(kinds))
        .bools("updateErosionRatesInMarginCells", {true});
}

std::vector<RealisationCase> hydraulicsCases()
{
    std::vector<RequiredLabel> reducedLabels = reducedSlopeLabels("the CalcGradient ReducedWaterEnergyslope.");
    // The message spells the label differently from the record, so its text is written out here
    // and not taken from neededFor. Index 0 is the exponent, the first label that is read.
    reducedLabels[0].whenMissing =
        "The variable stressPartitioingExponent is needed for the construction of the CalcGradient ReducedWaterEnergyslope.";
    // One ending serves both label lists of this realisation, which are joined in the table.
    const std::string notUsing = "the CalcGradient ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable.";

    std::vector<RequiredLabel> sedimentFlowLabels =
        neededFor("the FlowTypeMethods SedimentFlowMethods.", {"constitutingSedimentFlowMethodsTypes"});
    // The label has to be present, but its list may be empty: sediment flow methods without a
    // single kind can be built.
    sedimentFlowLabels[0].whenEmpty = nothingThrown;

    // Labels that appear in a record but not in its label list are optional, such as minimumSlope,
    // checkForCourantFriedrichsLewy and updateErosionRatesInMarginCells. They are set here so that
    // rebuilding covers them, and their absence is tested further down. For the reduced slope with
    // a nested gradient, the nested method comes first in the joined list because it is read
    // before the five common labels. The Darcy-Weisbach labels are joined in two steps since the
    // bedrock factor is reported with the general ending and the gravel bed factor with the full
    // name.
    return {
        {"EnergyslopeTauBasedOnFlowDepth",
         tau("EnergyslopeTauBasedOnFlowDepth"),
         neededFor("the tau calculation method EnergyslopeTauBasedOnFlowDepth.", {"correctionForBedloadWeightAtSteepSlopes"}),
         builtThroughGeneralBuilder<CalcTau>()},
        {"EnergyslopeTau",
         tau("EnergyslopeTau"),
         neededFor("the tau calculation method EnergyslopeTau.", {"correctionForBedloadWeightAtSteepSlopes"}),
         builtThroughGeneralBuilder<CalcTau>()},
        {"FlowVelocityTau", TestRecord(Type::CalcTau, "FlowVelocityTau"), {}, builtThroughGeneralBuilder<CalcTau>()},
        {"SimpleDownstreamTwoCellGradient",
         twoCellGradient("SimpleDownstreamTwoCellGradient", "waterLevel"),
         neededFor("the CalcGradient SimpleDownstreamTwoCellGradient.", {"propertyOfInterest"}),
         builtThroughGeneralBuilder<CalcGradient>()},
        {"SimpleThreeCellGradient",
         threeCellGradient("SimpleThreeCellGradient"),
         neededFor("the CalcGradient SimpleThreeCellGradient.", {"propertyOfInterest", "weightingProperty"}),
         builtThroughGeneralBuilder<CalcGradient>()},
        {"SimpleDownstreamTwoCellGradientWithCenteredValues",
         twoCellGradient("SimpleDownstreamTwoCellGradientWithCenteredValues", "hydraulicHead"),
         neededFor("the CalcGradient SimpleDownstreamTwoCellGradientWithCenteredValues.", {"propertyOfInterest"}),
         builtThroughGeneralBuilder<CalcGradient>()},
        {"SimpleThreeCellGradientWithCenteredValues",
         threeCellGradient("SimpleThreeCellGradientWithCenteredValues"),
         neededFor("the CalcGradient SimpleThreeCellGradientWithCenteredValues.", {"propertyOfInterest", "weightingProperty"}),
         builtThroughGeneralBuilder<CalcGradient>()},
        {"ReducedWaterEnergyslope", reducedSlope("ReducedWaterEnergyslope"), reducedLabels,
         builtThroughGeneralBuilder<CalcGradient>()},
        {"ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable",
         reducedSlope("ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable")
             .objects("simpleWaterEnergyslopeCalculationMethod",
                      {twoCellGradient("SimpleDownstreamTwoCellGradient", "hydraulicHead")}),
         joined(neededFor(notUsing, {"simpleWaterEnergyslopeCalculationMethod"}), reducedSlopeLabels(notUsing)),
         builtThroughGeneralBuilder<CalcGradient>()},
        {"ReturnBedslope", TestRecord(Type::CalcGradient, "ReturnBedslope").doubles("minimumSlope", {0.002}), {},
         builtThroughGeneralBuilder<CalcGradient>()},
        {"ReturnWaterEnergyslope", TestRecord(Type::CalcGradient, "ReturnWaterEnergyslope").doubles("minimumSlope", {0.003}),
         {}, builtThroughGeneralBuilder<CalcGradient>()},
        {"VariablePowerLawFlowResistance", flowResistance("VariablePowerLawFlowResistance"), flowResistanceLabels(),
         builtThroughGeneralBuilder<FlowResistance>()},
        {"FixedPowerLawFlowResistance",
         flowResistance("FixedPowerLawFlowResistance")
             .doubles("factor", {6.5})
             .doubles("grainsFactor", {3.5})
             .doubles("grainsPercentile", {84.0})
             .doubles("exponent", {0.1667}),
         joined(flowResistanceLabels(), neededFor("the FlowResistance FixedPowerLawFlowResistance.",
                                                  {"factor", "grainsFactor", "grainsPercentile", "exponent"})),
         builtThroughGeneralBuilder<FlowResistance>()},
        {"DarcyWeisbachFlowResistance",
         flowResistance("DarcyWeisbachFlowResistance")
             .doubles("darcyWeisbachFrictionFactorForBedrock", {0.05})
             .doubles("darcyWeisbachFrictionFactorForGravelbed", {0.25}),
         joined(joined(flowResistanceLabels(), neededFor("FlowResistance.", {"darcyWeisbachFrictionFactorForBedrock"})),
                neededFor("the FlowResistance DarcyWeisbachFlowResistance.", {"darcyWeisbachFrictionFactorForGravelbed"})),
         builtThroughGeneralBuilder<FlowResistance>()},
        {"SolveForWaterEnergyslopeBasedOnHydraulicHead", hydraulicHeadLaw(),
         joined(flowResistanceLabels(), neededFor("the FlowResistance SolveForWaterEnergyslopeBasedOnHydraulicHead.",
                                                  {"uvivUvadResistanceRelation", "turbulenceLossFactor"})),
         builtThroughGeneralBuilder<FlowResistance>()},
        {"ImplicitKinematicWave",
         TestRecord(Type::FlowTypeMethods, "ImplicitKinematicWave")
             .doubles("maximumTimeStep", {30.0})
             .bools("checkForCourantFriedrichsLewy", {true}),
         neededFor("FlowTypeMethods ImplicitKinematicWave.", {"maximumTimeStep"}), builtThroughGeneralBuilder<FlowTypeMethods>()},
        // A maximum time step in the record is not read.
        {"ExplicitKinematicWave", TestRecord(Type::FlowTypeMethods, "ExplicitKinematicWave").doubles("maximumTimeStep", {30.0}),
         {}, builtThroughGeneralBuilder<FlowTypeMethods>()},
        {"UniformDischarge", TestRecord(Type::FlowTypeMethods, "UniformDischarge").doubles("maximumTimeStep", {45.0}),
         neededFor("FlowTypeMethods UniformDischarge.", {"maximumTimeStep"}), builtThroughGeneralBuilder<FlowTypeMethods>()},
        {"SedimentFlowMethods",
         sedimentFlowMethods({sedimentFlowKind("BedloadFlowMethods"), sedimentFlowKind("SuspensionLoadFlowMethods")}),
         sedimentFlowLabels, builtThroughGeneralBuilder<FlowTypeMethods>()},
    };
}

// Carries nothing but the parameter. The 19 entries of the table and the four checks below give 76
// tests.
class HydraulicsStrategies : public ::testing::TestWithParam<RealisationCase>
{
};

TEST_P(HydraulicsStrategies, EachMissingLabelIsReported) { expectEachMissingLabelReported(GetParam()); }
TEST_P(HydraulicsStrategies, OfTwoMissingLabelsTheFirstReadIsReported) { expectFirstOfTwoMissingLabelsReported(GetParam()); }
TEST_P(HydraulicsStrategies, EmptyLabelsAreReported) { expectEmptyLabelsReported(GetParam()); }
// The build function stored in the case is what makes this check possible without knowing the
// interface, since it takes a record and returns a record.
TEST_P(HydraulicsStrategies, WrittenRecordBuildsTheSameObject) { expectRecordRebuilt(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Realisations, HydraulicsStrategies, ::testing::ValuesIn(hydraulicsCases()),
                         [](const ::testing::TestParamInfo<RealisationCase>& info) { return realisationCaseName(info.param); });

// Short form for gradients only; a record of another interface does not belong here, because the
// cast is fixed to CalcGradient.
ConstructionVariables builtAndWritten(const ConstructionVariables& record)
{
    return KavrinoBuilders::generalBuilder(record, withOverallMethods()).checkedAs<CalcGradient>("record")->createConstructionVariables();
}

TEST(FlowResistanceFactory, WithoutApproximationFlagTheExactHydraulicRadiusIsUsed)
{
    // Starts from a complete record and takes away just the flag, so nothing else can be the
    // reason for a failure or a different result.
    const ConstructionVariables record =
        withoutLabel(flowResistance("VariablePowerLawFlowResistance"), "useApproximationsForHydraulicRadius");
    const ConstructionVariables written =
        KavrinoBuilders::generalBuilder(record, noPointers).checkedAs<FlowResistance>("law")->createConstructionVariables();
    // Reading with at throws if the label was not written, so the test also shows that the default
    // is written out explicitly and does not stay absent.
    EXPECT_EQ(written.labelledBools.at("useApproximationsForHydraulicRadius"), std::vector<bool>{false});
}

TEST(FlowResistanceFactory, OnlyTheFirstResistanceRelationIsUsed)
{
    ConstructionVariables record = hydraulicHeadLaw();
    // The record now holds two laws, with the factors 0.15 and 0.5. The second is valid too, so
    // the outcome depends on the choice alone and not on an error.
    record.labelledObjects["uvivUvadResistanceRelation"].push_back(darcyWeisbach(0.5));
    const ConstructionVariables written =
        KavrinoBuilders::generalBuilder(record, noPointers).checkedAs<FlowResistance>("law")->createConstructionVariables();
    // An assertion that ends the test, because the next statement reads element 0, which must not
    // happen with an empty list.
    ASSERT_EQ(written.labelledObjects.at("uvivUvadResistanceRelation").size(), 1u);
    EXPECT_EQ(written.labelledObjects.at("uvivUvadResistanceRelation")[0].labelledDoubles.at(
                  "darcyWeisbachFrictionFactorForGravelbed"),
              std::vector<double>{0.15});
}

TEST(FlowTypeFactory, WithoutCourantCheckFlagTheImplicitWaveDoesNotCheck)
{
    // The time step is given because the implicit wave requires it. The only label left out is the
    // optional Courant check, which then has to be written as false.
    const ConstructionVariables written = builtThroughGeneralBuilder<FlowTypeMethods>()(
        TestRecord(Type::FlowTypeMethods, "ImplicitKinematicWave").doubles("maximumTimeStep", {30.0}));
    EXPECT_EQ(written.labelledBools.at("checkForCourantFriedrichsLewy"), std::vector<bool>{false});
}

TEST(SedimentFlowMethodsFactory, WithoutMarginFlagErosionRatesOfMarginsAreKept)
{
    // An empty list of kinds is enough here, as the margin flag belongs to the enclosing methods
    // and not to a single kind. The label itself cannot be left out.
    const ConstructionVariables record =
        TestRecord(Type::FlowTypeMethods, "SedimentFlowMethods").objects("constitutingSedimentFlowMethodsTypes", {});
    const ConstructionVariables written = builtThroughGeneralBuilder<FlowTypeMethods>()(record);
    EXPECT_EQ(written.labelledBools.at("updateErosionRatesInMarginCells"), std::vector<bool>{false});
}

// The stored slope comes back unchanged without a minimum, and never below the minimum with one.
TEST(ReturnedSlopeFactory, MinimumSlopeIsOptional)
{
    NetworkFixtures::NetworkFixture chain = NetworkFixtures::buildChainOfThreeReaches();
    RiverReachProperties& reach = chain.reach(2);
    // A negative slope separates the two objects: without a minimum, -0.25 comes back as it is,
    // while a minimum of 0.001 lifts it to 0.001. A positive slope above the minimum would give
    // the same result for both.
    reach.regularRiverReachProperties.bedslope = -0.25;
    // The built objects are kept in variables so that they still exist when calculate is called on
    // them below.
    const BuiltObject unbounded = KavrinoBuilders::generalBuilder(TestRecord(Type::CalcGradient, "ReturnBedslope"), noPointers);
    const BuiltObject bounded = KavrinoBuilders::generalBuilder(
        TestRecord(Type::CalcGradient, "ReturnBedslope").doubles("minimumSlope", {0.001}), noPointers);
    EXPECT_EQ(unbounded.checkedAs<CalcGradient>("slope")->calculate(reach), -0.25);
    EXPECT_EQ(bounded.checkedAs<CalcGradient>("slope")->calculate(reach), 0.001);
    // Without the label, the lowest finite double is written as the minimum, so no finite slope
    // can fall below it. It has to be lowest and not min, since min is the smallest positive
    // normal value and would lift negative slopes.
    EXPECT_EQ(builtAndWritten(TestRecord(Type::CalcGradient, "ReturnWaterEnergyslope")).labelledDoubles.at("minimumSlope"),
              std::vector<double>{std::numeric_limits<double>::lowest()});
}

class RefusedHydraulicsRecords : public ::testing::TestWithParam<RefusedRecordCase>
{
};

TEST_P(RefusedHydraulicsRecords, FailWithTheirMessage)
{
    // This variant of the helper is needed because one case ends in a range error of the standard
    // library and not in a message of the builders.
    EXPECT_EQ(thrownTextOrRangeError([] { KavrinoBuilders::generalBuilder(GetParam().record, withOverallMethods()); }),
              GetParam().message);
}

// Removes the label that is read and adds one spelled as in the message. The record is refused
// with the same message as if the exponent were simply absent, so the added label has no effect.
ConstructionVariables withMisspeltExponent()
{
    ConstructionVariables record = withoutLabel(reducedSlope("ReducedWaterEnergyslope"), "stressPartitioningExponent");
    record.labelledDoubles["stressPartitioingExponent"] = {1.5};
    return record;
}

// The flag is present but has no value, and the root finder text can be chosen. With Brent the
// unknown text is reported, so it is translated before the flag is read; with BrentMethod the
// construction gets as far as the empty flag and fails there.
ConstructionVariables withEmptyApproximationFlag(const char* rootFinder)
{
    ConstructionVariables record = withEmptyLabel(flowResistance("DarcyWeisbachFlowResistance"), "useApproximationsForHydraulicRadius");
    record.labelledStrings["typeOfNumericRootFinder"] = {rootFinder};
    return record;
}

// An absent flag gives a default, but an empty one is an error; the text expected for it names an
// internal function of libstdc++, so this case depends on that library. The record with the
// property Elevation has no weighting property either, yet the text is reported first, and its
// capital letter shows that upper and lower case count. The leading blank before FlowVelocityTau
// is not trimmed. One bedload and one suspension load kind are accepted in the table above, while
// two bedload kinds count as duplicates.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedHydraulicsRecords,
    ::testing::Values(
        RefusedRecordCase{"LawTextOutsideTheFamilyBeforeAnyLabel", TestRecord(Type::FlowResistance, "ManningFlowResistance"),
                    "String \"ManningFlowResistance\" not mapped to type of flow resistance."},
        RefusedRecordCase{"RootFinderTextBeforeTheApproximationFlag", withEmptyApproximationFlag("Brent"),
                    "String \"Brent\" not mapped to type of numeric root finder."},
        RefusedRecordCase{"EmptyApproximationFlagIsNoDefault", withEmptyApproximationFlag("BrentMethod"),
                    "Out of Range error: vector<bool>::_M_range_check"},
        RefusedRecordCase{"MisspeltExponentLabelIsNotRead", withMisspeltExponent(),
                    "The variable stressPartitioingExponent is needed for the construction of the CalcGradient "
                    "ReducedWaterEnergyslope."},
        RefusedRecordCase{"PropertyTextBeforeTheWeightingProperty",
                    TestRecord(Type::CalcGradient, "SimpleThreeCellGradient").strings("propertyOfInterest", {"Elevation"}),
                    "String \"Elevation\" not mapped to type of regular river parameters."},
        RefusedRecordCase{"ALawAmongTheSedimentFlowKinds",
                    sedimentFlowMethods({sedimentFlowKind("BedloadFlowMethods"), darcyWeisbach(0.15)}),
                    "The variable constitutingSedimentFlowMethodsTypes holds an object of type FlowResistance, but one of "
                    "type SedimentFlowTypeMethods is needed."},
        RefusedRecordCase{"AKindAsTheLawOfTheHydraulicHead",
                    flowResistance("SolveForWaterEnergyslopeBasedOnHydraulicHead")
                        .objects("uvivUvadResistanceRelation", {sedimentFlowKind("SuspensionLoadFlowMethods")})
                        .doubles("turbulenceLossFactor", {0.35}),
                    "The variable uvivUvadResistanceRelation holds an object of type SedimentFlowTypeMethods, but one of "
                    "type FlowResistance is needed."},
        RefusedRecordCase{"TwoBedloadKinds",
                    sedimentFlowMethods({sedimentFlowKind("BedloadFlowMethods"), sedimentFlowKind("BedloadFlowMethods")}),
                    "Construction with duplicate combiner variables"},
        RefusedRecordCase{"TauTextWithBlank", TestRecord(Type::CalcTau, " FlowVelocityTau"),
                    "String \" FlowVelocityTau\" not mapped to type of tau calculation method."}),
    [](const ::testing::TestParamInfo<RefusedRecordCase>& info) { return std::string(info.param.name); });

TEST(WaterFlowFactory, NeedsTheOverallMethodsBuiltFirst)
{
    for (const char* waterFlow : {"UniformDischarge", "ImplicitKinematicWave", "ExplicitKinematicWave"})
    {
        // The maximum time step is supplied for all three, including the explicit wave that does
        // not read it, so a missing label cannot be the cause of the error. The expected text
        // starts as a std::string because two character pointers cannot be joined with a plus
        // sign.
        EXPECT_EQ(thrownText([waterFlow] {
                      KavrinoBuilders::generalBuilder(
                          TestRecord(Type::FlowTypeMethods, waterFlow).doubles("maximumTimeStep", {45.0}), noPointers);
                  }),
                  std::string("The top-level object overallMethods is needed for the construction of ") + waterFlow +
                      ", but it has not been built yet.");
    }
}

} // namespace

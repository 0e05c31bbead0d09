/*
 * Runs the part of StandardInput that turns XML settings and tab-separated spreadsheets into
 * nested ConstructionVariables records, and checks those records against hand-built ones. A
 * fixture writes a small set-up into a folder and parses XML snippets against a fixed confluence
 * network. Helper functions build the expected records, and short accessors walk from the root
 * record down to the part under test. Tables of cases then cover water routing, bedload capacity
 * formulas and faults. The fault table also pins which message appears when a set-up has two
 * faults, so changing the order of the reader's checks can break it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "input/StandardInput.h"
#include "support/ConstructionRecords.h"
#include "support/RecordComparison.h"
#include "support/StandardInputNetwork.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Type = CombinerVariables::TypesOfCombinersAndInterfaces;

// Default overall parameters of the set-ups. With the flag false the spreadsheet diameters count
// as means; if the element is left empty, the reader asks for
// lowerDiameterBoundaryForFinestFractionInCM instead, as one fault case shows. The pore share of
// 0.25 leaves 0.75 solid material, which is the factor behind the expected grain volumes.
const std::string meanDiameters =
    "<inputUpperBoundaryInsteadOfMeanGrainDiameter>false</inputUpperBoundaryInsteadOfMeanGrainDiameter>"
    "<poreVolumeFraction>0.25</poreVolumeFraction>";
// Shortest bedload element that reads without a fault, since this formula needs no further values.
// Tests about other parts append it because bedloadTransportEquations is mandatory. The formula is
// non-fractional, so every reach read with it also gets the method that keeps its grain
// composition.
const std::string recking = "<bedloadTransportEquations><realisationType>ReckingBedloadCapacityNonFractional"
                            "</realisationType></bedloadTransportEquations>";

// A set-up of the confluence network: discharge files of the two source branches, the distribution
// Bed (composition 0.125, 0.125, 0.25, 0.5), one sediment input into reach 5 and one instantaneous
// input into reach 4; the spreadsheets hold mean diameters and the pores are 25 %.
class RiverSystemMethodsSection : public StandardInputFolderTest
{
protected:
    RiverSystemMethodsSection() : StandardInputFolderTest("kavrino_river_system_methods") {}

    void SetUp() override
    {
        StandardInputFolderTest::SetUp();
        // The two discharges differ so that a series attached to the wrong branch shows up as a
        // mismatch: 1.5 is expected at cell 1 and 2.5 at cell 3.
        writeFile("DischargeAndOtherInputs/Branch1Discharge.txt", "ElapsedSeconds\tDischargeInM3PerS\n0\t1.5\n");
        writeFile("DischargeAndOtherInputs/Branch2Discharge.txt", "ElapsedSeconds\tDischargeInM3PerS\n0\t2.5\n");
        // The weights 1, 1, 2 and 4 add up to 8, so the shares are 1/8, 1/8, 2/8 and 4/8. These
        // are exact in binary, which keeps the expected grain volumes free of rounding.
        writeFile("GrainSizeDistributions/Bed.txt", fourFractionDistribution({1.0, 1.0, 2.0, 4.0}));
        // The last two columns hold bare names without folder or ending: Bed leads to
        // GrainSizeDistributions/Bed.txt and Feed to DischargeAndOtherInputs/Feed.txt. Renaming
        // one of those files therefore means changing this row too.
        writeFile("DischargeAndOtherInputs/SedimentInputs.txt",
                  "BranchIDs\tKilometrageUpstreamDirected\tGrainSizeDistribution\tSedimentInputTimeSeries\n3\t1.5\tBed\tFeed\n");
        writeFile("DischargeAndOtherInputs/Feed.txt", "ElapsedSeconds\tSedimentInputInM3PerS\n0\t2\n");
        writeFile("DischargeAndOtherInputs/InstantaneousSedimentInputs.txt",
                  "BranchIDs\tKilometrageUpstreamDirected\tGrainSizeDistribution\tInputVolumesInM3\tElapsedSeconds\n"
                  "2\t2.6\tBed\t8\t500\n");
    }

    // Covers the usual case in which only the children of riverSystemMethods matter to a test. The
    // overall parameters come first in the text and can be replaced through the second argument.
    ConstructionVariables read(const std::string& riverSystemMethods,
                               const std::string& overallParameters = meanDiameters)
    {
        return readRoot("<overallParameters>" + overallParameters + "</overallParameters><riverSystemMethods>" +
                        riverSystemMethods + "</riverSystemMethods>");
    }

    // Takes the complete children of the root, so that fault cases can leave out overallParameters
    // or riverSystemMethods altogether. The folder handed on ends with a separator, as the file
    // names in the expected fault messages show.
    ConstructionVariables readRoot(const std::string& rootChildren)
    {
        return readRootFrom(base(), rootChildren);
    }

    // Parses the text and passes the root element to the reader together with the folder and the
    // fixture's network. The parse result is checked with EXPECT_TRUE because ASSERT_TRUE returns
    // without a value and so does not compile in a function that returns a record. A malformed
    // snippet is reported, but the reading still goes ahead.
    ConstructionVariables readRootFrom(const std::string& baseFolder, const std::string& rootChildren)
    {
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(("<root>" + rootChildren + "</root>").c_str()));
        return StandardInput().createRiverSystemMethods(document.first_child(), baseFolder, network);
    }

    // GoogleTest constructs a new fixture object for each test, so each one starts with a fresh
    // network. Two readings within one test share the same network object.
    RiverSystemInformation network = confluenceNetwork();
};

// Returns the first record under a label. Both at() calls throw on an unknown label or an empty
// list, so a wrong tree ends the test with an exception instead of undefined behaviour. The size
// is not checked here. The result refers into the given record, so that record has to outlive it.
const ConstructionVariables& only(const ConstructionVariables& record, const std::string& label)
{
    return record.labelledObjects.at(label).at(0);
}

const ConstructionVariables& regularPart(const ConstructionVariables& riverSystemMethods)
{
    return only(riverSystemMethods, "regularRiverSystemMethods");
}

// The list has a fixed order that the tests rely on: the water flow is at index 0 and the sediment
// flow at index 1.
const std::vector<ConstructionVariables>& flowTypes(const ConstructionVariables& riverSystemMethods)
{
    return only(regularPart(riverSystemMethods), "flowMethods").labelledObjects.at("constitutingFlowMethodsTypes");
}

// Goes through index 1 of the flow types, the sediment flow, and takes its first constituent, the
// bedload record. That is where the slope guard and the capacity formula are stored.
const ConstructionVariables& bedloadOf(const ConstructionVariables& riverSystemMethods)
{
    return only(flowTypes(riverSystemMethods).at(1), "constitutingSedimentFlowMethodsTypes");
}

// ----- Records as the engine's builders read them -----

ConstructionVariables modifier(const std::string& realisation, const std::string& flow, bool ensure)
{
    // The flow text names the group of flow methods the modifier acts on, water or sediment. The
    // ensure flag is true for the modifiers made from input series and false for the one that
    // limits slopes at the margins.
    return TestRecord(Type::ChangeRateModifiersType, realisation)
        .strings("correspondingGeneralFlowMethod", {flow})
        .bools("ensureModificationAgainstOtherChangeRateModifiers", {ensure});
}

// Takes the series by value so that they can be moved into the record. The label timeSeriesInputs
// is created even for an empty list, because the reader is expected to deliver a sediment modifier
// without series when no sediment input exists.
ConstructionVariables inputSeriesModifier(const std::string& flow, std::vector<ConstructionVariables> series)
{
    ConstructionVariables result = modifier("InputPropertyTimeSeriesLinearlyInterpolated", flow, true);
    result.labelledObjects["timeSeriesInputs"] = std::move(series);
    return result;
}

// Expected form of a discharge file with a single row at 0 s. The value belongs to a margin cell
// and is absolute, in contrast to sediment inputs, which are a surplus added to a cell that is not
// at the margin.
ConstructionVariables dischargeSeries(int userCellID, double discharge)
{
    return TestRecord(Type::TimeSeries)
        .ints("userCellID", {userCellID})
        .bools("margin", {true})
        .bools("surplusInsteadOfAbsoluteValues", {false})
        .strings("property", {"discharge"})
        .objects("timeSeries",
                 {TestRecord(Type::TimeSeriesEntry).doubles("elapsedSeconds", {0.0}).doubles("doubleValue", {discharge})});
}

// The defaults, percentile 50 and exponent -0.8, are those the reader fills in when the XML gives
// none. Only the power law carries these two numbers; for another realisation the arguments are
// ignored and the record stays without values.
ConstructionVariables hiding(const std::string& realisation = "PowerLawHidingFunction", double percentile = 50.0,
                             double exponent = -0.8)
{
    TestRecord record(Type::CalcHidingFactors, realisation);
    if (realisation == "PowerLawHidingFunction")
    {
        record.doubles("referenceDiameterPercentile", {percentile}).doubles("exponent", {exponent});
    }
    return record;
}

// Threshold the reader chooses when the XML names none. A minimum of 0.03 is its default, and the
// correction on counter slopes is on unless the set-up says otherwise.
ConstructionVariables lambThreshold(double minimum = 0.03)
{
    return TestRecord(Type::CalcThresholdForInitiationOfBedloadMotion, "LambEtAlCriticalTheta")
        .doubles("minimumCriticalDimensionlessShearStress", {minimum})
        .bools("correctionForBedloadWeightAtSteepCounterSlopes", {true});
}

// Builds the record of one reach with the default shear stress and active width methods, which
// apply when the XML has no element for them. Only the additional methods vary between reaches.
// They are passed in the order the reader should produce: abrasion, then instantaneous inputs,
// then the composition guard.
ConstructionVariables reachMethods(int reachID, std::vector<ConstructionVariables> additionalMethods)
{
    return TestRecord(Type::RiverReachMethods)
        .ints("cellID", {reachID})
        .objects("regularRiverReachMethods",
                 {TestRecord(Type::RegularRiverReachMethods)
                      .objects("tauCalculationMethod", {TestRecord(Type::CalcTau, "EnergyslopeTau")
                                                            .bools("correctionForBedloadWeightAtSteepSlopes", {true})})
                      .objects("activeWidthCalculationMethod",
                               {TestRecord(Type::CalcActiveWidth, "SetActiveWidthEqualFlowWidth")})})
        .objects("additionalRiverReachMethods", {TestRecord(Type::AdditionalRiverReachMethods)
                                                     .objects("constitutingAdditionalRiverReachMethodTypes",
                                                              std::move(additionalMethods))});
}

ConstructionVariables abrasion(const std::string& realisation, double coefficient)
{
    return TestRecord(Type::AdditionalRiverReachMethodType, realisation).doubles("sternbergAbrasionCoefficient", {coefficient});
}

// The composition guard that a non-fractional capacity formula brings to each reach. It has no
// values of its own, so one shared constant serves all comparisons.
const ConstructionVariables preventChanges =
    TestRecord(Type::AdditionalRiverReachMethodType, "PreventLocalGrainSizeDistributionChanges");

TEST_F(RiverSystemMethodsSection, TypicalSetUpGivesTheWholeMethodTree)
{
    // The XML mixes given values with omitted ones, so the expected tree shows both what is taken
    // over and what is filled in: the time step is 300 instead of the default 900 and the
    // threshold minimum 0.05 instead of 0.03. The flowResistance element holds a text that is no
    // realisation, and it must neither cause a fault nor leave a trace in the result.
    const ConstructionVariables result = read(
        "<waterFlowRouting><realisationType>ImplicitKinematicWave</realisationType>"
        "<maximumTimeStep>300</maximumTimeStep></waterFlowRouting>"
        "<flowResistance><realisationType>read elsewhere</realisationType></flowResistance>"
        "<bedloadTransportEquations><realisationType>RickenmannBedloadCapacityBasedOnTheta</realisationType>"
        "<maximumFractionOfActiveLayerToBeEroded>0.5</maximumFractionOfActiveLayerToBeEroded>"
        "<thresholdCalculationMethod><minimumCriticalDimensionlessShearStress>0.05</minimumCriticalDimensionlessShearStress>"
        "</thresholdCalculationMethod></bedloadTransportEquations>"
        "<adjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins><maximumWaterSurfaceSlope>0.3</maximumWaterSurfaceSlope>"
        "<minimumBedSlope>0.001</minimumBedSlope><maximumBedSlope>0.2</maximumBedSlope>"
        "<minimumWaterSurfaceSlope>0.0005</minimumWaterSurfaceSlope></adjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins>"
        "<additionalMethods><SternbergAbrasionWithoutFining><sternbergAbrasionCoefficient>2e-5</sternbergAbrasionCoefficient>"
        "</SternbergAbrasionWithoutFining></additionalMethods>");

    ConstructionVariables marginSlopes =
        modifier("AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins", "WaterFlowMethodsInGeneral", false);
    // The four bounds are found by label, so their order here need not match the XML, which starts
    // with the maximum water surface slope.
    marginSlopes.labelledDoubles = {{"minimumBedSlope", {0.001}},
                                    {"maximumBedSlope", {0.2}},
                                    {"minimumWaterSurfaceSlope", {0.0005}},
                                    {"maximumWaterSurfaceSlope", {0.3}}};
    // 2 m^3/s with 25 % pores into reach 5; 8 m^3 with 25 % pores into reach 4 at 500 s.
    const ConstructionVariables sedimentSeries =
        TestRecord(Type::TimeSeries)
            .ints("userCellID", {5})
            .bools("margin", {false})
            .bools("surplusInsteadOfAbsoluteValues", {true})
            .bools("finalInsteadOfInitialAdding", {true})
            .strings("property", {"depositionRate"})
            .objects("timeSeries", {TestRecord(Type::TimeSeriesEntry)
                                        .doubles("elapsedSeconds", {0.0})
                                        .objects("grainsValue", {normalGrainsRecord({0.1875, 0.1875, 0.375, 0.75})})});
    // Only the solid share of 0.75 counts: 8 m^3 becomes 6 m^3, split by 0.125, 0.125, 0.25 and
    // 0.5 into 0.75, 0.75, 1.5 and 3. The series above follows the same steps: 2 m^3/s becomes
    // 1.5, giving 0.1875, 0.1875, 0.375 and 0.75.
    const ConstructionVariables instantaneous =
        TestRecord(Type::AdditionalRiverReachMethodType, "InstantaneousSedimentInputs")
            .doubles("elapsedSeconds", {500.0})
            .objects("sedimentInputs", {normalGrainsRecord({0.75, 0.75, 1.5, 3.0})});
    const ConstructionVariables withoutFining = abrasion("SternbergAbrasionWithoutFining", 2e-5);

    // Of these values the XML gives only the realisation and the threshold minimum of 0.05. The
    // three flags and the whole hiding function are defaults. The threshold element names no
    // realisation either, so giving a single parameter keeps the default method and changes just
    // that number.
    const ConstructionVariables capacity =
        TestRecord(Type::CalcBedloadCapacity, "RickenmannBedloadCapacityBasedOnTheta")
            .bools("thetaCriticalBasedOnConstantSred", {false})
            .bools("useOnePointOneAsExponentForFroudeNumber", {false})
            .bools("simplifiedEquation", {true})
            .objects("thresholdCalculationMethod", {lambThreshold(0.05)})
            .objects("hidingFactorsCalculationMethod", {hiding()});
    // The fraction 0.5 comes from the XML, while the margin update and the relative slope change
    // of 0.9 are defaults. The guard against zero or negative bed slopes is true because the water
    // flow is a kinematic wave; with uniform discharge its default would be false.
    const ConstructionVariables sedimentFlow =
        TestRecord(Type::FlowTypeMethods, "SedimentFlowMethods")
            .bools("updateErosionRatesInMarginCells", {true})
            .objects("constitutingSedimentFlowMethodsTypes",
                     {TestRecord(Type::SedimentFlowTypeMethods, "BedloadFlowMethods")
                          .doubles("maximumFractionOfActiveLayerToBeEroded", {0.5})
                          .bools("preventZeroOrNegativeBedSlopes", {true})
                          .doubles("maximumRelativeTwoCellBedSlopeChange", {0.9})
                          .objects("bedLoadCapacityCalculationMethod", {capacity})});
    const ConstructionVariables waterFlow = TestRecord(Type::FlowTypeMethods, "ImplicitKinematicWave")
                                                .doubles("maximumTimeStep", {300.0})
                                                .bools("checkForCourantFriedrichsLewy", {false});

    // The modifiers form two sets, water before sediment, and in the water set the slope limits
    // precede the discharge series. Abrasion reaches all six reaches, but only reach 4 also
    // carries the instantaneous input, placed after the abrasion. The additional river system
    // methods are expected as a record with an empty list, not as a missing one.
    const ConstructionVariables expected =
        TestRecord(Type::RiverSystemMethods)
            .objects(
                "regularRiverSystemMethods",
                {TestRecord(Type::RegularRiverSystemMethods)
                     // Kilometrage texts in byte order: within each branch "3.0" comes before "3.2".
                     .objects("riverReachMethods",
                              {reachMethods(2, {withoutFining}), reachMethods(1, {withoutFining}),
                               reachMethods(4, {withoutFining, instantaneous}), reachMethods(3, {withoutFining}),
                               reachMethods(6, {withoutFining}), reachMethods(5, {withoutFining})})
                     .objects("changeRateModifiers",
                              {TestRecord(Type::ChangeRateModifiers)
                                   .objects("constitutingChangeRateModifiersForSingleFlowMethods",
                                            {TestRecord(Type::ChangeRateModifiersForSingleFlowMethod)
                                                 .objects("constitutingChangeRateModifiersTypes",
                                                          {marginSlopes,
                                                           inputSeriesModifier("WaterFlowMethodsInGeneral",
                                                                               {dischargeSeries(1, 1.5),
                                                                                dischargeSeries(3, 2.5)})}),
                                             TestRecord(Type::ChangeRateModifiersForSingleFlowMethod)
                                                 .objects("constitutingChangeRateModifiersTypes",
                                                          {inputSeriesModifier("SedimentFlowMethodsInGeneral",
                                                                               {sedimentSeries})})})})
                     .objects("flowMethods", {TestRecord(Type::FlowMethods)
                                                  .objects("constitutingFlowMethodsTypes", {waterFlow, sedimentFlow})})})
            .objects("additionalRiverSystemMethods",
                     {TestRecord(Type::AdditionalRiverSystemMethods).objects("constitutingAdditionalRiverSystemMethodTypes", {})});
    // recordDifference gives an empty text for equal records. Comparing that text, rather than a
    // bool, puts the difference it found into the failure output.
    EXPECT_EQ(recordDifference(result, expected), "");
}

TEST_F(RiverSystemMethodsSection, WithoutInputSpreadsheetsTheModifierSetsHoldOnlyTheSeriesModifiers)
{
    // Both files are optional, in contrast to the discharge files of the source branches, whose
    // absence is a fault. They are removed here because SetUp has already written them when the
    // test body starts. Feed.txt can stay, since nothing refers to it any more.
    std::filesystem::remove(folder / "DischargeAndOtherInputs/SedimentInputs.txt");
    std::filesystem::remove(folder / "DischargeAndOtherInputs/InstantaneousSedimentInputs.txt");

    const ConstructionVariables result = read(recking);

    const std::vector<ConstructionVariables>& sets =
        only(regularPart(result), "changeRateModifiers").labelledObjects.at("constitutingChangeRateModifiersForSingleFlowMethods");
    // An assertion that stops the test, because the lines below use the unchecked operator[] on
    // both entries.
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(recordDifference(only(sets[0], "constitutingChangeRateModifiersTypes"),
                               inputSeriesModifier("WaterFlowMethodsInGeneral", {dischargeSeries(1, 1.5), dischargeSeries(3, 2.5)})),
              "");
    EXPECT_EQ(recordDifference(sets[1], TestRecord(Type::ChangeRateModifiersForSingleFlowMethod)
                                            .objects("constitutingChangeRateModifiersTypes",
                                                     {inputSeriesModifier("SedimentFlowMethodsInGeneral", {})})),
              "");
    // A non-fractional formula keeps every cell's composition.
    for (const ConstructionVariables& reach : regularPart(result).labelledObjects.at("riverReachMethods"))
    {
        // The expected record is built from the reach's own cell ID, so the loop checks what each
        // reach contains but not the order or the number of reaches; the typical set-up covers
        // those. Reach 4 has no instantaneous input here, because its file was removed.
        EXPECT_EQ(recordDifference(reach, reachMethods(reach.labelledInts.at("cellID").at(0), {preventChanges})), "");
    }
}

TEST_F(RiverSystemMethodsSection, BaseFolderWithoutFinalSlashReadsTheSameSpreadsheets)
{
    const std::string riverSystemMethods =
        "<overallParameters>" + meanDiameters + "</overallParameters><riverSystemMethods>" + recking + "</riverSystemMethods>";
    // The same XML is read once with the plain folder path and once with the path that ends in a
    // separator. A reader that merely joined folder and file name would look for the wrong path in
    // the first call.
    EXPECT_EQ(recordDifference(readRootFrom(folder.string(), riverSystemMethods), readRoot(riverSystemMethods)), "");
}

// ----- Water routing and the slope guard it implies -----

struct RoutingCase
{
    // Doubles as the suffix of the test name. GoogleTest requires these suffixes to be unique
    // within a suite and to consist of letters, digits or underscores, so a new case needs a
    // distinct name without blanks or dashes.
    const char* name;
    std::string waterFlowRouting; // empty: no element
    ConstructionVariables waterFlow;
    // Guard value expected when the bedload element does not give one. It depends on the routing
    // alone: true for both kinematic waves and false for uniform discharge.
    bool preventZeroOrNegativeBedSlopes;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe the
// parameter. Without it the output would show the raw bytes of the struct.
void PrintTo(const RoutingCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

// The parameter interface is added separately because the section fixture already derives from
// testing::Test. TestWithParam would bring in a second Test base and make the class ambiguous.
class RiverSystemMethodsRouting : public RiverSystemMethodsSection, public ::testing::WithParamInterface<RoutingCase>
{
};

TEST_P(RiverSystemMethodsRouting, ChoosesTheWaterFlowAndTheSlopeGuardDefault)
{
    // The formula is appended to each routing because reading without a bedload element ends in a
    // fault. It leaves the slope guard open, so the value checked below is the default derived
    // from the routing.
    const ConstructionVariables result = read(GetParam().waterFlowRouting + recking);
    EXPECT_EQ(recordDifference(flowTypes(result).at(0), GetParam().waterFlow), "");
    EXPECT_EQ(bedloadOf(result).labelledBools.at("preventZeroOrNegativeBedSlopes"),
              std::vector<bool>({GetParam().preventZeroOrNegativeBedSlopes}));
}

// The blanks around ImplicitKinematicWave show that the realisation text is trimmed before it is
// matched. A missing time step becomes 900 for uniform discharge and for the implicit wave. The
// explicit wave keeps no time step at all: the 60 given in its XML must not appear in the record.
INSTANTIATE_TEST_SUITE_P(
    Routings, RiverSystemMethodsRouting,
    ::testing::Values(
        RoutingCase{"NoElementIsUniformDischarge", "",
                    TestRecord(Type::FlowTypeMethods, "UniformDischarge").doubles("maximumTimeStep", {900.0}), false},
        RoutingCase{"UniformDischarge",
                    "<waterFlowRouting><realisationType>UniformDischarge</realisationType><maximumTimeStep>60"
                    "</maximumTimeStep></waterFlowRouting>",
                    TestRecord(Type::FlowTypeMethods, "UniformDischarge").doubles("maximumTimeStep", {60.0}), false},
        RoutingCase{"ImplicitKinematicWave",
                    "<waterFlowRouting><realisationType> ImplicitKinematicWave </realisationType>"
                    "<checkForCourantFriedrichsLewy>true</checkForCourantFriedrichsLewy></waterFlowRouting>",
                    TestRecord(Type::FlowTypeMethods, "ImplicitKinematicWave")
                        .doubles("maximumTimeStep", {900.0})
                        .bools("checkForCourantFriedrichsLewy", {true}),
                    true},
        RoutingCase{"ExplicitKinematicWave",
                    "<waterFlowRouting><realisationType>ExplicitKinematicWave</realisationType><maximumTimeStep>60"
                    "</maximumTimeStep></waterFlowRouting>",
                    TestRecord(Type::FlowTypeMethods, "ExplicitKinematicWave"), true}),
    [](const ::testing::TestParamInfo<RoutingCase>& info) { return std::string(info.param.name); });

TEST_F(RiverSystemMethodsSection, SlopeGuardAsGiven)
{
    // No routing is given, so the default would be false, and a result of true can only come from
    // the element itself. The accessors return references into the temporary record, which is
    // valid because it lives until the end of the full expression that compares the values.
    EXPECT_EQ(bedloadOf(read("<bedloadTransportEquations><realisationType>ReckingBedloadCapacityNonFractional"
                             "</realisationType><preventZeroOrNegativeBedSlopes>true</preventZeroOrNegativeBedSlopes>"
                             "</bedloadTransportEquations>"))
                  .labelledBools.at("preventZeroOrNegativeBedSlopes"),
              std::vector<bool>({true}));
}

// ----- Capacity formulas -----

struct CapacityCase
{
    const char* name;
    std::string children; // of bedloadTransportEquations
    ConstructionVariables capacity;
    // Second half of the returned pair. The reader needs it apart from the record, since a
    // non-fractional formula makes it add the composition guard to the reaches.
    bool nonFractional;
};

void PrintTo(const CapacityCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

// Needs neither folder nor network, because the tested function is static and works from the XML
// element alone. It therefore derives from TestWithParam directly instead of from the section
// fixture.
class RiverSystemMethodsCapacity : public ::testing::TestWithParam<CapacityCase>
{
};

TEST_P(RiverSystemMethodsCapacity, IsReadWithItsParametersAndDefaults)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(("<bedloadTransportEquations>" + GetParam().children + "</bedloadTransportEquations>").c_str()));
    ::testing::internal::CaptureStdout();
    // Standard output is captured around the call so that a warning printed by the reader does not
    // mix with the test log. The captured text is dropped, as the warning has its own test.
    const std::pair<ConstructionVariables, bool> result =
        StandardInput::createBedLoadCapacityCalculationMethodWithBoolNonFractional(document.first_child());
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(recordDifference(result.first, GetParam().capacity), "");
    EXPECT_EQ(result.second, GetParam().nonFractional);
}

// Wraps a name in the element that selects a method. The same element is used for formulas,
// thresholds, hiding functions, routing, shear stress and active width, so this helper serves the
// fault cases as well.
std::string realisation(const std::string& text)
{
    return "<realisationType>" + text + "</realisationType>";
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, RiverSystemMethodsCapacity,
    ::testing::Values(
        CapacityCase{"Cheng", realisation("ChengBedloadCapacity"),
                     TestRecord(Type::CalcBedloadCapacity, "ChengBedloadCapacity")
                         .bools("thetaCriticalBasedOnConstantSred", {false})
                         .doubles("factor", {13.0})
                         .objects("thresholdCalculationMethod", {lambThreshold()})
                         .objects("hidingFactorsCalculationMethod", {hiding()}),
                     false},
        CapacityCase{"ChengWithConstantThresholdAndHidingValues",
                     realisation("ChengBedloadCapacity") + "<factor>10</factor>"
                         "<thresholdCalculationMethod>" + realisation("ConstantThresholdForInitiationOfBedloadMotion") +
                         "<constantThreshold>0.05</constantThreshold></thresholdCalculationMethod>"
                         "<hidingFactorsCalculationMethod><exponent>-0.5</exponent></hidingFactorsCalculationMethod>",
                     TestRecord(Type::CalcBedloadCapacity, "ChengBedloadCapacity")
                         .bools("thetaCriticalBasedOnConstantSred", {false})
                         .doubles("factor", {10.0})
                         .objects("thresholdCalculationMethod",
                                  {TestRecord(Type::CalcThresholdForInitiationOfBedloadMotion,
                                              "ConstantThresholdForInitiationOfBedloadMotion")
                                       .doubles("constantThreshold", {0.05})
                                       .bools("correctionForBedloadWeightAtSteepCounterSlopes", {true})})
                         .objects("hidingFactorsCalculationMethod", {hiding("PowerLawHidingFunction", 50.0, -0.5)}),
                     false},
        CapacityCase{"RickenmannOnThetaNonFractional",
                     realisation("RickenmannBedloadCapacityBasedOnThetaNonFractional") +
                         "<takeArmourLayerIntoAccount>true</takeArmourLayerIntoAccount><simplifiedEquation>false</simplifiedEquation>",
                     TestRecord(Type::CalcBedloadCapacity, "RickenmannBedloadCapacityBasedOnThetaNonFractional")
                         .bools("thetaCriticalBasedOnConstantSred", {false})
                         .bools("takeArmourLayerIntoAccount", {true})
                         .bools("useOnePointOneAsExponentForFroudeNumber", {false})
                         .bools("simplifiedEquation", {false})
                         .objects("thresholdCalculationMethod", {lambThreshold()}),
                     true},
        CapacityCase{"RickenmannOnqWithWilcockCroweHiding",
                     realisation("RickenmannBedloadCapacityBasedOnq") +
                         "<hidingFactorsCalculationMethod>" + realisation("WilcockCroweHidingFunction") +
                         "<exponent>1</exponent></hidingFactorsCalculationMethod>",
                     TestRecord(Type::CalcBedloadCapacity, "RickenmannBedloadCapacityBasedOnq")
                         .bools("correctionForBedloadWeightAtSteepSlopes", {true})
                         .objects("hidingFactorsCalculationMethod", {hiding("WilcockCroweHidingFunction")}),
                     false},
        CapacityCase{"RickenmannOnqNonFractional",
                     realisation("RickenmannBedloadCapacityBasedOnqNonFractional") +
                         "<takeArmourLayerIntoAccount>false</takeArmourLayerIntoAccount>",
                     TestRecord(Type::CalcBedloadCapacity, "RickenmannBedloadCapacityBasedOnqNonFractional")
                         .bools("correctionForBedloadWeightAtSteepSlopes", {true})
                         .bools("takeArmourLayerIntoAccount", {false}),
                     true},
        CapacityCase{"WilcockCroweWithSandFraction",
                     realisation("WilcockCroweBedloadCapacity") + "<constantSandFraction>0.2</constantSandFraction>",
                     TestRecord(Type::CalcBedloadCapacity, "WilcockCroweBedloadCapacity")
                         .bools("useConstantSandFraction", {true})
                         .doubles("constantSandFraction", {0.2}),
                     false},
        CapacityCase{"WilcockCroweSandFractionSwitchedOff",
                     realisation("WilcockCroweBedloadCapacity") + "<constantSandFraction>0.2</constantSandFraction>"
                         "<useConstantSandFraction>false</useConstantSandFraction>",
                     TestRecord(Type::CalcBedloadCapacity, "WilcockCroweBedloadCapacity")
                         .bools("useConstantSandFraction", {false}),
                     false},
        CapacityCase{"SchneiderEtAl", realisation("SchneiderEtAlBedloadCapacity"),
                     TestRecord(Type::CalcBedloadCapacity, "SchneiderEtAlBedloadCapacity")
                         .doubles("minimumDimensionlessReferenceShearStressForMeanDiameter", {0.021})
                         .bools("referenceShearStressBasedOnSlopeANDGrainsizeDistribution", {false}),
                     false},
        CapacityCase{"ReckingHasNoValues", realisation("ReckingBedloadCapacityNonFractional") + "<factor>2</factor>",
                     TestRecord(Type::CalcBedloadCapacity, "ReckingBedloadCapacityNonFractional"), true}),
    [](const ::testing::TestParamInfo<CapacityCase>& info) { return std::string(info.param.name); });

TEST(RiverSystemMethodsCapacityWarning, WilcockCroweWithoutSandFractionWarnsOnStandardOutput)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<e><realisationType>WilcockCroweBedloadCapacity</realisationType></e>"));
    ::testing::internal::CaptureStdout();
    // The returned pair is ignored, as only the printed text matters here. The element is simply
    // called e, which works because the function looks at the children and not at the name. The
    // expected text includes the line breaks before and after the warning.
    StandardInput::createBedLoadCapacityCalculationMethodWithBoolNonFractional(document.first_child());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "\nWarning: It is not recommended to use WilcockCroweBedloadCapacity without constantSandFraction.\n");
}

// ----- Reach methods of one cell -----

TEST(RiverSystemMethodsReach, AbrasionThenInstantaneousInputsThenTheCompositionGuard)
{
    pugi::xml_document document;
    // Both abrasion elements are present, and the one with fining has to win although it comes
    // second: 3e-5 is kept and the coefficient 1 is dropped. The unknown element other is passed
    // over without a fault.
    ASSERT_TRUE(document.load_string(
        "<riverSystemMethods><additionalMethods><other/>"
        "<SternbergAbrasionWithoutFining><sternbergAbrasionCoefficient>1</sternbergAbrasionCoefficient></SternbergAbrasionWithoutFining>"
        "<SternbergAbrasionIncludingFining><sternbergAbrasionCoefficient>3e-5</sternbergAbrasionCoefficient>"
        "</SternbergAbrasionIncludingFining></additionalMethods>"
        "<tauCalculationMethod><realisationType>FlowVelocityTau</realisationType>"
        "<correctionForBedloadWeightAtSteepSlopes>false</correctionForBedloadWeightAtSteepSlopes></tauCalculationMethod>"
        "<activeWidthCalculationMethod><realisationType>SetActiveWidthEqualFlowWidth</realisationType>"
        "</activeWidthCalculationMethod></riverSystemMethods>"));
    // Left without volumes or times, because only its place in the list is tested. The function is
    // expected to insert the record it is given unchanged.
    const ConstructionVariables inputs = TestRecord(Type::AdditionalRiverReachMethodType, "InstantaneousSedimentInputs");

    // The map assigns prepared inputs to cells, and only the entry for cell 4 may be used. The
    // entry for cell 5 is the composition guard itself, so picking it up by mistake would put the
    // guard into the list twice. The guard expected at the end comes from the true flag, not from
    // the map.
    const ConstructionVariables reach =
        StandardInput::createRiverReachMethodsWithCertainCellID(document.first_child(), 4, true, {{4, inputs}, {5, preventChanges}});

    ConstructionVariables expected =
        reachMethods(4, {abrasion("SternbergAbrasionIncludingFining", 3e-5), inputs, preventChanges});
    // Replaces the default shear stress method of the helper. FlowVelocityTau has no correction
    // flag, so the false given in the XML must not appear in the record.
    expected.labelledObjects.at("regularRiverReachMethods").at(0).labelledObjects.at("tauCalculationMethod") = {
        TestRecord(Type::CalcTau, "FlowVelocityTau")};
    EXPECT_EQ(recordDifference(reach, expected), "");
}

// ----- Faults, and which wins when several meet -----

struct FaultCase
{
    const char* name;
    std::string rootChildren;
    // May contain {base} in place of the folder, whose path is known only once the fixture exists,
    // whereas the cases are put together before that.
    std::string message;
    // Written over the set-up's spreadsheets; an empty content removes the file.
    std::vector<std::pair<std::string, std::string>> files = {};
};

void PrintTo(const FaultCase& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

class RiverSystemMethodsFaults : public RiverSystemMethodsSection, public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(RiverSystemMethodsFaults, StopTheReadingWithTheirMessage)
{
    // The changes are made in the test body, after SetUp has written the valid files. Each case
    // therefore states only how it departs from the working set-up.
    for (const auto& [file, content] : GetParam().files)
    {
        if (content.empty())
        {
            std::filesystem::remove(folder / file);
        }
        else
        {
            writeFile(file, content);
        }
    }
    // A copy, because GetParam() gives constant access and the placeholder has to be replaced. The
    // 6 is the length of {base}, and only its first occurrence is handled, so a message can name
    // one path at most this way.
    std::string message = GetParam().message;
    const std::string::size_type at = message.find("{base}");
    if (at != std::string::npos)
    {
        message.replace(at, 6, base());
    }
    ::testing::internal::CaptureStdout();
    // thrownText hands back the message of the exception, so the statement after it is reached and
    // ends the capture. That matters because GoogleTest allows only one capture of standard output
    // at a time.
    EXPECT_EQ(thrownText([&] { readRoot(GetParam().rootChildren); }), message);
    ::testing::internal::GetCapturedStdout();
}

// Produces the same text as the fixture's read function wraps, but as a free function, since the
// cases are built without a fixture object. An empty second argument leaves out the diameter flag
// and so provokes the fault about the lower boundary.
std::string setUp(const std::string& riverSystemMethods, const std::string& overallParameters = meanDiameters)
{
    return "<overallParameters>" + overallParameters + "</overallParameters><riverSystemMethods>" + riverSystemMethods +
           "</riverSystemMethods>";
}

// Adds no realisation of its own. An empty argument therefore gives an element that exists but
// selects no formula, which leads to a different message than leaving the element out.
std::string capacity(const std::string& children)
{
    return "<bedloadTransportEquations>" + children + "</bedloadTransportEquations>";
}

std::string marginSlopes(const std::string& children)
{
    return "<adjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins>" + children +
           "</adjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins>";
}

// The bounds share one message that differs only in the node name. With all four missing, the
// message names minimumBedSlope; with only the last one missing, it names
// maximumWaterSurfaceSlope.
std::string marginSlopeNeeded(const std::string& bound)
{
    return "The node " + bound +
           " is needed for the AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins within StandardInput input reader.";
}

const std::string noBedloadTransportEquations =
    "The node bedloadTransportEquations is needed for the riverSystemMethods within StandardInput input reader.";
// The placeholder sits directly before the folder name because the base path already ends with a
// separator.
const std::string noBranch2Discharge = "Following file cannot be found:\n{base}DischargeAndOtherInputs/Branch2Discharge.txt\n";
const std::string noWaterRealisation = "The node realisationType is needed for the WaterFlowMethods in StandardInput.";
const std::string noCapacityRealisation = "The node realisationType is needed for the bedloadTransportEquations in StandardInput.";
const std::string noTauRealisation = "The node realisationType is needed for the TauCalculationMethod in StandardInput.";
const std::string unknownPlace = "A location (branchID and kilometrage) used in InstantaneousSedimentInputs has not been "
                                 "defined in the longitudinal profile yet.";
// Everything the slope limits need except minimumBedSlope. The set-up using it therefore has
// exactly one fault in this element, next to the discharge file that the same case removes.
const std::string threeBounds = "<maximumBedSlope>1</maximumBedSlope><minimumWaterSurfaceSlope>0</minimumWaterSurfaceSlope>"
                                "<maximumWaterSurfaceSlope>1</maximumWaterSurfaceSlope>";
const char* const instantaneousInputsFile = "DischargeAndOtherInputs/InstantaneousSedimentInputs.txt";
// Equal to the row of the set-up except for branch 9, which the confluence network does not have.
// The header is valid, so the fault arises from looking up the place and not from the format.
const std::string badInstantaneousInput =
    "BranchIDs\tKilometrageUpstreamDirected\tGrainSizeDistribution\tInputVolumesInM3\tElapsedSeconds\n9\t2.6\tBed\t8\t500\n";

// Cases with two faults fix the order of the checks: the riverSystemMethods node before
// overallParameters, slope limits before discharge files, sediment series before water flow, and
// water flow before the bedload element. Within the bedload element both bool texts are read
// before the formula. The formula is checked before the instantaneous inputs, those before the
// reach methods, and within a reach abrasion before shear stress. The text 1 is rejected as a
// bool, just like maybe.
INSTANTIATE_TEST_SUITE_P(
    SetUps, RiverSystemMethodsFaults,
    ::testing::Values(
        FaultCase{"NoRiverSystemMethods", "<overallParameters/>",
                  "The node riverSystemMethods is needed for the StandardInput input reader."},
        FaultCase{"NoOverallParameters", "<riverSystemMethods/>",
                  "The node overallParameters is needed for the StandardInput input reader."},
        FaultCase{"RiverSystemMethodsMissedFirst", "", "The node riverSystemMethods is needed for the StandardInput input reader."},
        FaultCase{"LowerDiameterBoundaryNeededForUpperBoundaries", setUp(recking, ""),
                  "The node lowerDiameterBoundaryForFinestFractionInCM is needed for the OverallParameters in StandardInput."},
        FaultCase{"MarginSlopesAllMissingNameTheFirst", setUp(marginSlopes("") + recking), marginSlopeNeeded("minimumBedSlope")},
        FaultCase{"MarginSlopesLastMissing",
                  setUp(marginSlopes("<minimumBedSlope>0</minimumBedSlope><maximumBedSlope>1</maximumBedSlope>"
                                     "<minimumWaterSurfaceSlope>0</minimumWaterSurfaceSlope>") +
                        recking),
                  marginSlopeNeeded("maximumWaterSurfaceSlope")},
        FaultCase{"MarginSlopesBeforeDischargeSeries", setUp(marginSlopes(threeBounds) + recking),
                  marginSlopeNeeded("minimumBedSlope"), {{"DischargeAndOtherInputs/Branch2Discharge.txt", ""}}},
        FaultCase{"NoBedloadTransportEquations", setUp(""), noBedloadTransportEquations},
        FaultCase{"DischargeSeriesBeforeBedloadCheck", setUp(""), noBranch2Discharge,
                  {{"DischargeAndOtherInputs/Branch2Discharge.txt", ""}}},
        FaultCase{"SedimentSeriesBeforeWaterFlowCheck", setUp("<waterFlowRouting/>" + recking),
                  "Following file cannot be found:\n{base}DischargeAndOtherInputs/Feed.txt\n",
                  {{"DischargeAndOtherInputs/Feed.txt", ""}}},
        FaultCase{"WaterFlowWithoutRealisation", setUp("<waterFlowRouting/>" + recking), noWaterRealisation},
        FaultCase{"SedimentFlowAsWaterFlow",
                  setUp("<waterFlowRouting>" + realisation("SedimentFlowMethods") + "</waterFlowRouting>" + recking),
                  "Invalid Type of WaterFlowMethods for StandardInput."},
        FaultCase{"UnknownWaterFlow", setUp("<waterFlowRouting>" + realisation("Kinematic") + "</waterFlowRouting>" + recking),
                  "String \"Kinematic\" not mapped to type of flow methods."},
        FaultCase{"WaterFlowBeforeBedloadCheck", setUp("<waterFlowRouting/>"), noWaterRealisation},
        FaultCase{"MarginErosionBoolText", setUp(capacity("<updateErosionRatesInMarginCells>maybe</updateErosionRatesInMarginCells>")),
                  "String \"maybe\" not recognisable as bool."},
        FaultCase{"SlopeGuardBoolBeforeCapacity", setUp(capacity("<preventZeroOrNegativeBedSlopes>1</preventZeroOrNegativeBedSlopes>")),
                  "String \"1\" not recognisable as bool."},
        FaultCase{"CapacityWithoutRealisation", setUp(capacity("")), noCapacityRealisation},
        FaultCase{"UnknownCapacity", setUp(capacity(realisation("Meyer-Peter"))),
                  "String \"Meyer-Peter\" not mapped to type of bedload capacity calculation method."},
        FaultCase{"ThetaNonFractionalWithoutArmourLayer",
                  setUp(capacity(realisation("RickenmannBedloadCapacityBasedOnThetaNonFractional"))),
                  "The node takeArmourLayerIntoAccount is needed for the BedLoadCapacityCalculationMethod "
                  "RickenmannBedloadCapacityBasedOnThetaNonFractional in StandardInput."},
        FaultCase{"qNonFractionalWithoutArmourLayer",
                  setUp(capacity(realisation("RickenmannBedloadCapacityBasedOnqNonFractional"))),
                  "The node takeArmourLayerIntoAccount is needed for the BedLoadCapacityCalculationMethod "
                  "RickenmannBedloadCapacityBasedOnqNonFractional in StandardInput."},
        FaultCase{"WilcockCroweWithoutSandFraction",
                  setUp(capacity(realisation("WilcockCroweBedloadCapacity") +
                                 "<useConstantSandFraction>true</useConstantSandFraction>")),
                  "The node constantSandFraction is needed for the BedLoadCapacityCalculationMethod "
                  "WilcockCroweBedloadCapacity in StandardInput."},
        FaultCase{"UnknownHidingFunction",
                  setUp(capacity(realisation("ChengBedloadCapacity") + "<hidingFactorsCalculationMethod>" +
                                 realisation("Egiazaroff") + "</hidingFactorsCalculationMethod>")),
                  "String \"Egiazaroff\" not mapped to type of hiding factors calculation method."},
        FaultCase{"ThresholdWithoutItsValue",
                  setUp(capacity(realisation("ChengBedloadCapacity") + "<thresholdCalculationMethod>" +
                                 realisation("StochasticThresholdForInitiationOfBedloadMotion") +
                                 "<miu>1</miu></thresholdCalculationMethod>")),
                  "The node beta is needed for the StochasticThresholdForInitiationOfBedloadMotion in StandardInput."},
        FaultCase{"CapacityBeforeInstantaneousInputs", setUp(capacity("")), noCapacityRealisation,
                  {{instantaneousInputsFile, badInstantaneousInput}}},
        FaultCase{"InstantaneousInputsBeforeReachMethods", setUp(recking + "<tauCalculationMethod/>"), unknownPlace,
                  {{instantaneousInputsFile, badInstantaneousInput}}},
        FaultCase{"TauWithoutRealisation", setUp(recking + "<tauCalculationMethod/>"), noTauRealisation},
        FaultCase{"UnknownTau", setUp(recking + "<tauCalculationMethod>" + realisation("Tau") + "</tauCalculationMethod>"),
                  "String \"Tau\" not mapped to type of tau calculation method."},
        FaultCase{"ActiveWidthWithoutRealisation", setUp(recking + "<activeWidthCalculationMethod/>"),
                  "The node realisationType is needed for the ActiveWidthCalculationMethod in StandardInput."},
        FaultCase{"UnknownActiveWidth",
                  setUp(recking + "<activeWidthCalculationMethod>" + realisation("Full") + "</activeWidthCalculationMethod>"),
                  "String \"Full\" not mapped to type of active width calculation method."},
        FaultCase{"AbrasionWithFiningWithoutCoefficient",
                  setUp(recking + "<additionalMethods><SternbergAbrasionIncludingFining/></additionalMethods>"),
                  "The node sternbergAbrasionCoefficient is needed for the AdditionalMethod "
                  "SternbergAbrasionIncludingFining in StandardInput."},
        FaultCase{"AbrasionWithoutFiningWithoutCoefficientBeforeTau",
                  setUp(recking + "<tauCalculationMethod/><additionalMethods><SternbergAbrasionWithoutFining/></additionalMethods>"),
                  "The node sternbergAbrasionCoefficient is needed for the AdditionalMethod "
                  "SternbergAbrasionWithoutFining in StandardInput."}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kavrino

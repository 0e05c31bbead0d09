/*
 * Checks that construction records for the sediment strategies can be built into objects and
 * written back, and that faulty records are refused with a fixed message. Small functions make
 * complete records; sedimentCases pairs them with their required labels and a build-and-write
 * function, and parameterised tests hand each case to shared checks. Further tests drop or
 * misplace labels of the same records to see defaults and refusals. Builds normally receive
 * withOverallMethods(), because BedloadFlowMethods cannot be built without overallMethods. Random
 * thresholds draw from a shared generator, so the order of building and drawing matters in their
 * test.
 */
#include "construction/KavrinoInterfaceRealisationBuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "construction/KavrinoBuilders.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "foundation/PortableRandomNumberGenerator.h"
#include "sediment/CalcActiveWidth.h"
#include "sediment/CalcBedloadCapacity.h"
#include "sediment/CalcBedloadVelocity.h"
#include "sediment/CalcHidingFactors.h"
#include "sediment/CalcThresholdForInitiationOfBedloadMotion.h"
#include "sediment/EstimateThicknessOfMovingSedimentLayer.h"
#include "sediment/SedimentFlowTypeMethods.h"
#include "state/RegularRiverReachProperties.h"
#include "support/ConstructionRecords.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace
{

using namespace Kavrino;
using Type = CombinerVariables::TypesOfCombinersAndInterfaces;
using BuildAndWrite = std::function<ConstructionVariables(const ConstructionVariables&)>;

// Returns a function that turns a record into an object and the object back into a record, so that
// a test can compare what was read with what is written. Interface has to be the one that the
// record's Type names, for instance CalcBedloadCapacity for a Type::CalcBedloadCapacity record,
// because checkedAs asks the built object for exactly that type.
template <typename Interface>
BuildAndWrite builtThroughGeneralBuilder()
{
    return [](const ConstructionVariables& record)
    {
        // The built object is a temporary that lives until the end of this return statement, which
        // is long enough to write its record. Only the written record leaves the lambda.
        return KavrinoBuilders::generalBuilder(record, withOverallMethods())
            .checkedAs<Interface>("record")
            ->createConstructionVariables();
    };
}

// The value is a parameter because the record is used in several places with different numbers:
// 0.05 below Cheng, 0.045 and 0.04 below the two theta-based Rickenmann records, and 0.055 as a
// case of its own. The correction flag has to be present, since threshold builders refuse a record
// without it.
ConstructionVariables constantThreshold(double value)
{
    return TestRecord(Type::CalcThresholdForInitiationOfBedloadMotion, "ConstantThresholdForInitiationOfBedloadMotion")
        .bools("correctionForBedloadWeightAtSteepCounterSlopes", {true})
        .doubles("constantThreshold", {value});
}

// Serves three purposes: a case of its own, the child of several capacity records, and the wrong
// kind of child under a threshold label in the refused records. Both labels are required, so
// removing one here would break all of these.
ConstructionVariables powerLawHiding()
{
    return TestRecord(Type::CalcHidingFactors, "PowerLawHidingFunction")
        .doubles("referenceDiameterPercentile", {50.0})
        .doubles("exponent", {-0.75});
}

// Weights that sum to one, so that the normalised weights written back are the given ones.
ConstructionVariables stochasticThreshold()
{
    // The weights are 8, 5 and 3 sixteenths, exact in binary, so they add up to exactly 1.0 and
    // normalising changes no bit. The three lists of special values hold two entries each, because
    // unequal lengths are refused. The fixed seed lets two builds from this record be compared
    // draw by draw.
    return TestRecord(Type::CalcThresholdForInitiationOfBedloadMotion, "StochasticThresholdForInitiationOfBedloadMotion")
        .bools("correctionForBedloadWeightAtSteepCounterSlopes", {false})
        .doubles("minimumThresholdValue", {0.02})
        .doubles("miu", {0.045})
        .doubles("beta", {0.006})
        .ints("seed", {17})
        .doubles("weightForCurrent", {0.5})
        .doubles("weightForPrevious", {0.3125})
        .doubles("weightForPrePrevious", {0.1875})
        .doubles("widthsForSpecialValues", {2.0, 4.0})
        .doubles("miuSpecialValues", {0.04, 0.05})
        .doubles("betaSpecialValues", {0.01, 0.02});
}

// Nests two records, so building it also builds a threshold and a hiding function and checks each
// against the type its label needs. The factor 10.0 is optional and differs from the default 13.0;
// a given factor that was ignored would therefore show in the written record.
ConstructionVariables chengCapacity()
{
    return TestRecord(Type::CalcBedloadCapacity, "ChengBedloadCapacity")
        .objects("thresholdCalculationMethod", {constantThreshold(0.05)})
        .objects("hidingFactorsCalculationMethod", {powerLawHiding()})
        .bools("thetaCriticalBasedOnConstantSred", {true})
        .doubles("factor", {10.0});
}

// Returns a TestRecord and not ConstructionVariables, so that callers can go on chaining labels;
// the conversion takes place when they return or store the result.
TestRecord capacity(const char* realisation)
{
    return TestRecord(Type::CalcBedloadCapacity, realisation);
}

// The flag for the Froude exponent is true because a missing one is written back as false, so the
// round trip can tell a flag that was read from one that was defaulted. The other four labels have
// no default and are listed as required in sedimentCases.
ConstructionVariables rickenmannBasedOnTheta()
{
    return capacity("RickenmannBedloadCapacityBasedOnTheta")
        .objects("thresholdCalculationMethod", {constantThreshold(0.045)})
        .objects("hidingFactorsCalculationMethod", {powerLawHiding()})
        .bools("useOnePointOneAsExponentForFroudeNumber", {true})
        .bools("simplifiedEquation", {false})
        .bools("thetaCriticalBasedOnConstantSred", {true});
}

// Differs from the record above in its labels: takeArmourLayerIntoAccount is required here and no
// hiding function is given. A hiding function is therefore not expected in the list of required
// labels either.
ConstructionVariables rickenmannBasedOnThetaNonFractional()
{
    return capacity("RickenmannBedloadCapacityBasedOnThetaNonFractional")
        .objects("thresholdCalculationMethod", {constantThreshold(0.04)})
        .bools("takeArmourLayerIntoAccount", {true})
        .bools("useOnePointOneAsExponentForFroudeNumber", {true})
        .bools("simplifiedEquation", {false})
        .bools("thetaCriticalBasedOnConstantSred", {true});
}

// The fraction 0.2 differs from the 0.4 that is written when the constant fraction is not in use.
// With true the record comes back with 0.2, with false it comes back with 0.4, although the input
// is otherwise the same.
ConstructionVariables wilcockCrowe(bool useConstantSandFraction)
{
    return capacity("WilcockCroweBedloadCapacity")
        .bools("useConstantSandFraction", {useConstantSandFraction})
        .doubles("constantSandFraction", {0.2});
}

// The flag is set to true, the opposite of what is written when its label is missing, so that
// CapacityOptionalValues can see the default take effect once the label is removed.
ConstructionVariables schneiderEtAl()
{
    return capacity("SchneiderEtAlBedloadCapacity")
        .doubles("minimumDimensionlessReferenceShearStressForMeanDiameter", {0.03})
        .bools("referenceShearStressBasedOnSlopeANDGrainsizeDistribution", {true});
}

// Holds the labels that both flow kinds need. This is complete for SuspensionLoadFlowMethods,
// whereas BedloadFlowMethods is refused until a capacity method is added, as bedloadKind does.
ConstructionVariables sedimentFlowKind(const char* realisation)
{
    return TestRecord(Type::SedimentFlowTypeMethods, realisation)
        .doubles("maximumFractionOfActiveLayerToBeEroded", {0.5})
        .bools("preventZeroOrNegativeBedSlopes", {true})
        .doubles("maximumRelativeTwoCellBedSlopeChange", {0.25});
}

ConstructionVariables bedloadKind()
{
    ConstructionVariables record = sedimentFlowKind("BedloadFlowMethods");
    // Written straight into the map because sedimentFlowKind has already given up the chaining
    // functions of TestRecord. The capacity record nests a threshold and a hiding function in
    // turn, so this case makes the general builder work through three levels.
    record.labelledObjects["bedLoadCapacityCalculationMethod"] = {chengCapacity()};
    return record;
}

// Gives for each realisation a case name, a complete record, its required labels and the function
// that builds and writes it. Labels stand in the order in which the builder reads them, since one
// test leaves out two and expects the first to be reported. A label that may be missing, such as
// factor in the Cheng record, must not be listed here.
std::vector<RealisationCase> sedimentCases()
{
    const std::string threshold = "the CalcThresholdForInitiationOfBedloadMotion ";
    // The message names only the interface and not the realisation, which is why the same entry
    // can be put in front of the stochastic, the Lamb and the constant threshold labels.
    const RequiredLabel correction = {
        "correctionForBedloadWeightAtSteepCounterSlopes",
        "The variable correctionForBedloadWeightAtSteepCounterSlopes is needed for the construction of a "
        "CalcThresholdForInitiationOfBedloadMotion."};
    // The first argument is the end of the expected message and is shared by the whole list, so a
    // label whose message ends differently has to come from another call or be written out.
    std::vector<RequiredLabel> stochasticLabels = neededFor(
        threshold + "StochasticThresholdForInitiationOfBedloadMotion.",
        {"minimumThresholdValue", "miu", "beta", "seed", "weightForCurrent", "weightForPrevious", "weightForPrePrevious",
         "widthsForSpecialValues", "miuSpecialValues", "betaSpecialValues"});
    // The correction flag is read before the labels of the realisation and so goes first. This
    // moves the others up by one: widthsForSpecialValues goes from index 7 to 8, miuSpecialValues
    // to 9 and betaSpecialValues to 10. The assignments below rely on these positions and must
    // follow any change to the list.
    stochasticLabels.insert(stochasticLabels.begin(), correction);
    // Without widths the special values are not used; special values of another length than the widths are refused.
    const std::string unequalLists = "The variables widthsForSpecialValues, miuSpecialValues and betaSpecialValues need to "
                                     "have all the same length for StochasticThresholdForInitiationOfBedloadMotion.";
    // Emptying the widths leaves lists of 0, 2 and 2 entries, yet no error is expected, unlike in
    // the next two cases.
    stochasticLabels[8].whenEmpty = nothingThrown;
    // With the two widths still in the record, an empty miuSpecialValues gives lengths 2, 0 and 2,
    // and an empty betaSpecialValues gives 2, 2 and 0. Both end in the message about lengths and
    // not in the one for a missing label.
    stochasticLabels[9].whenEmpty = unequalLists;
    stochasticLabels[10].whenEmpty = unequalLists;

    std::vector<RequiredLabel> lambLabels =
        neededFor(threshold + "LambEtAlCriticalTheta.", {"minimumCriticalDimensionlessShearStress"});
    lambLabels.insert(lambLabels.begin(), correction);
    std::vector<RequiredLabel> constantLabels =
        neededFor(threshold + "ConstantThresholdForInitiationOfBedloadMotion.", {"constantThreshold"});
    constantLabels.insert(constantLabels.begin(), correction);

    const std::vector<RequiredLabel> kindLabels =
        neededFor("SedimentFlowTypeMethods.", {"maximumFractionOfActiveLayerToBeEroded", "preventZeroOrNegativeBedSlopes",
                                               "maximumRelativeTwoCellBedSlopeChange"});
    // A copy, so that the capacity label added next does not become a requirement of the
    // suspension load case, which uses kindLabels as it is.
    std::vector<RequiredLabel> bedloadLabels = kindLabels;
    // neededFor returns a list even for one label, hence the [0]. The capacity label goes last
    // because the shared labels are read before it, and its message names the realisation while
    // theirs name only the interface.
    bedloadLabels.push_back(neededFor("the SedimentFlowTypeMethods BedloadFlowMethods.", {"bedLoadCapacityCalculationMethod"})[0]);

    const std::string thickness = "the EstimateThicknessOfMovingSedimentLayer ";
    // Messages are compared as whole texts, so even a closing full stop counts. The two records
    // based on q need one label with and one without it, which is why their lists are put together
    // from two calls of neededFor. An empty list, as for NoHiding, means that nothing is required;
    // the round trip is then the check that matters.
    return {
        {"SuspensionLoadFlowMethods", sedimentFlowKind("SuspensionLoadFlowMethods"), kindLabels,
         builtThroughGeneralBuilder<SedimentFlowTypeMethods>()},
        {"BedloadFlowMethods", bedloadKind(), bedloadLabels, builtThroughGeneralBuilder<SedimentFlowTypeMethods>()},
        {"ChengBedloadCapacity",
         chengCapacity(),
         neededFor("the bedload capacity calculation method ChengBedloadCapacity",
                   {"thresholdCalculationMethod", "hidingFactorsCalculationMethod", "thetaCriticalBasedOnConstantSred"}),
         builtThroughGeneralBuilder<CalcBedloadCapacity>()},
        {"RickenmannBedloadCapacityBasedOnTheta", rickenmannBasedOnTheta(),
         neededFor("the bedload capacity calculation method RickenmannBedloadCapacityBasedOnTheta",
                   {"thresholdCalculationMethod", "hidingFactorsCalculationMethod", "simplifiedEquation",
                    "thetaCriticalBasedOnConstantSred"}),
         builtThroughGeneralBuilder<CalcBedloadCapacity>()},
        {"RickenmannBedloadCapacityBasedOnThetaNonFractional", rickenmannBasedOnThetaNonFractional(),
         neededFor("the bedload capacity calculation method RickenmannBedloadCapacityBasedOnThetaNonFractional",
                   {"thresholdCalculationMethod", "takeArmourLayerIntoAccount", "simplifiedEquation",
                    "thetaCriticalBasedOnConstantSred"}),
         builtThroughGeneralBuilder<CalcBedloadCapacity>()},
        {"RickenmannBedloadCapacityBasedOnq",
         capacity("RickenmannBedloadCapacityBasedOnq")
             .bools("correctionForBedloadWeightAtSteepSlopes", {true})
             .objects("hidingFactorsCalculationMethod", {powerLawHiding()}),
         {neededFor("the bedload capacity calculation method RickenmannBedloadCapacityBasedOnq.",
                    {"correctionForBedloadWeightAtSteepSlopes"})[0],
          neededFor("the bedload capacity calculation method RickenmannBedloadCapacityBasedOnq",
                    {"hidingFactorsCalculationMethod"})[0]},
         builtThroughGeneralBuilder<CalcBedloadCapacity>()},
        {"RickenmannBedloadCapacityBasedOnqNonFractional",
         capacity("RickenmannBedloadCapacityBasedOnqNonFractional")
             .bools("correctionForBedloadWeightAtSteepSlopes", {true})
             .bools("takeArmourLayerIntoAccount", {false}),
         {neededFor("the bedload capacity calculation method RickenmannBedloadCapacityBasedOnqNonFractional.",
                    {"correctionForBedloadWeightAtSteepSlopes"})[0],
          neededFor("the bedload capacity calculation method RickenmannBedloadCapacityBasedOnqNonFractional",
                    {"takeArmourLayerIntoAccount"})[0]},
         builtThroughGeneralBuilder<CalcBedloadCapacity>()},
        {"WilcockCroweBedloadCapacity", wilcockCrowe(true),
         neededFor("the bedload capacity calculation method WilcockCroweBedloadCapacity.", {"constantSandFraction"}),
         builtThroughGeneralBuilder<CalcBedloadCapacity>()},
        {"SchneiderEtAlBedloadCapacity", schneiderEtAl(),
         neededFor("the bedload capacity calculation method SchneiderEtAlBedloadCapacity.",
                   {"minimumDimensionlessReferenceShearStressForMeanDiameter"}),
         builtThroughGeneralBuilder<CalcBedloadCapacity>()},
        {"ReckingBedloadCapacityNonFractional", capacity("ReckingBedloadCapacityNonFractional").doubles("factor", {2.0}), {},
         builtThroughGeneralBuilder<CalcBedloadCapacity>()},
        {"PowerLawHidingFunction",
         powerLawHiding(),
         neededFor("the CalcHidingFactors PowerLawHidingFunction.", {"referenceDiameterPercentile", "exponent"}),
         builtThroughGeneralBuilder<CalcHidingFactors>()},
        {"WilcockCroweHidingFunction", TestRecord(Type::CalcHidingFactors, "WilcockCroweHidingFunction"), {},
         builtThroughGeneralBuilder<CalcHidingFactors>()},
        {"NoHiding", TestRecord(Type::CalcHidingFactors, "NoHiding"), {}, builtThroughGeneralBuilder<CalcHidingFactors>()},
        {"LambEtAlCriticalTheta",
         TestRecord(Type::CalcThresholdForInitiationOfBedloadMotion, "LambEtAlCriticalTheta")
             .bools("correctionForBedloadWeightAtSteepCounterSlopes", {true})
             .doubles("minimumCriticalDimensionlessShearStress", {0.03}),
         lambLabels, builtThroughGeneralBuilder<CalcThresholdForInitiationOfBedloadMotion>()},
        {"ConstantThresholdForInitiationOfBedloadMotion", constantThreshold(0.055), constantLabels,
         builtThroughGeneralBuilder<CalcThresholdForInitiationOfBedloadMotion>()},
        {"StochasticThresholdForInitiationOfBedloadMotion", stochasticThreshold(), stochasticLabels,
         builtThroughGeneralBuilder<CalcThresholdForInitiationOfBedloadMotion>()},
        {"JulienBounvilayRollingParticlesVelocity",
         TestRecord(Type::CalcBedloadVelocity, "JulienBounvilayRollingParticlesVelocity")
             .doubles("roughnessDiameterPercentile", {84.0})
             .doubles("roughnessDiameterFactor", {2.5}),
         neededFor("the CalcBedloadVelocity JulienBounvilayRollingParticlesVelocity.",
                   {"roughnessDiameterPercentile", "roughnessDiameterFactor"}),
         builtThroughGeneralBuilder<CalcBedloadVelocity>()},
        {"VelocityAsTransportRatePerUnitCrossSectionalArea",
         TestRecord(Type::CalcBedloadVelocity, "VelocityAsTransportRatePerUnitCrossSectionalArea")
             .objects("estimateThicknessOfMovingSedimentLayer",
                      {TestRecord(Type::EstimateThicknessOfMovingSedimentLayer, "ConstantThicknessOfMovingSedimentLayer")
                           .doubles("constantThickness", {0.07})}),
         neededFor("the CalcBedloadVelocity VelocityAsTransportRatePerUnitCrossSectionalArea.",
                   {"estimateThicknessOfMovingSedimentLayer"}),
         builtThroughGeneralBuilder<CalcBedloadVelocity>()},
        {"MultipleDiameterOfCoarsestGrainMoved",
         TestRecord(Type::EstimateThicknessOfMovingSedimentLayer, "MultipleDiameterOfCoarsestGrainMoved")
             .doubles("factor", {2.0})
             .doubles("minimumTransportRateForFractionToBeConsideredMoving", {1.0e-6}),
         neededFor(thickness + "MultipleDiameterOfCoarsestGrainMoved.",
                   {"factor", "minimumTransportRateForFractionToBeConsideredMoving"}),
         builtThroughGeneralBuilder<EstimateThicknessOfMovingSedimentLayer>()},
        {"MultipleReferenceGrainDiameter",
         TestRecord(Type::EstimateThicknessOfMovingSedimentLayer, "MultipleReferenceGrainDiameter")
             .doubles("factor", {1.5})
             .doubles("referenceDiameterPercentile", {90.0})
             .doubles("defaultThicknessForCasesWithNoAlluviumOrInputFromUpstream", {0.02}),
         neededFor(thickness + "MultipleReferenceGrainDiameter.",
                   {"factor", "referenceDiameterPercentile", "defaultThicknessForCasesWithNoAlluviumOrInputFromUpstream"}),
         builtThroughGeneralBuilder<EstimateThicknessOfMovingSedimentLayer>()},
        {"ConstantThicknessOfMovingSedimentLayer",
         TestRecord(Type::EstimateThicknessOfMovingSedimentLayer, "ConstantThicknessOfMovingSedimentLayer")
             .doubles("constantThickness", {0.04}),
         neededFor(thickness + "ConstantThicknessOfMovingSedimentLayer.", {"constantThickness"}),
         builtThroughGeneralBuilder<EstimateThicknessOfMovingSedimentLayer>()},
        {"SetActiveWidthEqualFlowWidth", TestRecord(Type::CalcActiveWidth, "SetActiveWidthEqualFlowWidth"), {},
         builtThroughGeneralBuilder<CalcActiveWidth>()},
    };
}

// Needs no members, as the tests take everything from GetParam(). The class ties the four tests
// below to one suite name, under which sedimentCases is instantiated.
class SedimentStrategies : public ::testing::TestWithParam<RealisationCase>
{
};

TEST_P(SedimentStrategies, EachMissingLabelIsReported) { expectEachMissingLabelReported(GetParam()); }
// Depends on the order of the labels in each case: if an entry of sedimentCases is moved, this
// test expects the wrong message even though the builder is unchanged.
TEST_P(SedimentStrategies, OfTwoMissingLabelsTheFirstReadIsReported) { expectFirstOfTwoMissingLabelsReported(GetParam()); }
// An empty list is a different input from a missing label. Where the two give different results,
// the case says so through whenEmpty, as the stochastic threshold does.
TEST_P(SedimentStrategies, EmptyLabelsAreReported) { expectEmptyLabelsReported(GetParam()); }
// Works only for records whose values survive building unchanged. A record with a replaced value,
// such as wilcockCrowe(false), belongs in CapacityOptionalValues instead.
TEST_P(SedimentStrategies, WrittenRecordBuildsTheSameObject) { expectRecordRebuilt(GetParam()); }

// GoogleTest needs names that are unique within the instantiation and made of letters, digits and
// underscores, so the name is taken from the case and not from its position. A new case can then
// be added anywhere without renaming the others.
INSTANTIATE_TEST_SUITE_P(Realisations, SedimentStrategies, ::testing::ValuesIn(sedimentCases()),
                         [](const ::testing::TestParamInfo<RealisationCase>& info) { return realisationCaseName(info.param); });

// What a capacity formula takes for a value its record leaves out (or, for the sand fraction, does not use).
struct OptionalValueCase
{
    // Becomes part of the test name, so it has to be unique among these cases and free of blanks
    // and punctuation.
    const char* name;
    ConstructionVariables record;
    // Expected lists by label. Labels that are not named here are not compared, and an empty map
    // leaves that kind of value unchecked.
    std::map<std::string, std::vector<double>> writtenDoubles;
    std::map<std::string, std::vector<bool>> writtenBools;
};

// GoogleTest finds this function through the namespace of the argument and uses it in its
// messages; otherwise it would print the raw bytes of the structure.
void PrintTo(const OptionalValueCase& optionalValueCase, std::ostream* stream)
{
    *stream << optionalValueCase.name;
}

class CapacityOptionalValues : public ::testing::TestWithParam<OptionalValueCase>
{
};

TEST_P(CapacityOptionalValues, TakeTheirDefaults)
{
    const ConstructionVariables written = builtThroughGeneralBuilder<CalcBedloadCapacity>()(GetParam().record);
    for (const auto& [label, values] : GetParam().writtenDoubles)
    {
        // at() throws when the label was not written at all, so an absent label fails the test
        // just as a wrong value does. The label is added to the message because one case can check
        // several.
        EXPECT_EQ(written.labelledDoubles.at(label), values) << label;
    }
    for (const auto& [label, values] : GetParam().writtenBools)
    {
        EXPECT_EQ(written.labelledBools.at(label), values) << label;
    }
}

// Shared by the removal of the label and the check of the written flag, so that the two cannot
// come to name different labels.
const std::string froudeExponent = "useOnePointOneAsExponentForFroudeNumber";

// The starting records hold values that differ from the expected ones. Cheng goes from 10.0 to
// 13.0 once factor is removed. Wilcock and Crowe goes from 0.2 to 0.4 on three ways: flag missing,
// flag false with a fraction present, and flag false without one. The remaining flags go from true
// to false.
INSTANTIATE_TEST_SUITE_P(
    Formulas, CapacityOptionalValues,
    ::testing::Values(
        OptionalValueCase{"ChengWithoutFactor", withoutLabel(chengCapacity(), "factor"), {{"factor", {13.0}}}, {}},
        OptionalValueCase{"WilcockCroweWithoutConstantSandFlag", withoutLabel(wilcockCrowe(true), "useConstantSandFraction"),
                          {{"constantSandFraction", {0.4}}}, {{"useConstantSandFraction", {false}}}},
        OptionalValueCase{"WilcockCroweNotUsingTheConstantSandFraction", wilcockCrowe(false),
                          {{"constantSandFraction", {0.4}}}, {}},
        OptionalValueCase{"WilcockCroweNotUsingAnAbsentConstantSandFraction",
                          withoutLabel(wilcockCrowe(false), "constantSandFraction"), {{"constantSandFraction", {0.4}}}, {}},
        OptionalValueCase{"SchneiderEtAlWithoutSlopeBasedReferenceStress",
                          withoutLabel(schneiderEtAl(), "referenceShearStressBasedOnSlopeANDGrainsizeDistribution"),
                          {},
                          {{"referenceShearStressBasedOnSlopeANDGrainsizeDistribution", {false}}}},
        OptionalValueCase{"RickenmannBasedOnThetaWithoutFroudeExponentFlag", withoutLabel(rickenmannBasedOnTheta(), froudeExponent),
                          {}, {{froudeExponent, {false}}}},
        OptionalValueCase{"RickenmannBasedOnThetaNonFractionalWithoutFroudeExponentFlag",
                          withoutLabel(rickenmannBasedOnThetaNonFractional(), froudeExponent), {}, {{froudeExponent, {false}}}}),
    [](const ::testing::TestParamInfo<OptionalValueCase>& info) { return std::string(info.param.name); });

TEST(SedimentFlowKindFactory, SuspensionLoadIgnoresACapacityMethod)
{
    ConstructionVariables record = sedimentFlowKind("SuspensionLoadFlowMethods");
    // This label is required for the other flow kind and holds a complete, buildable record, so a
    // suspension load object that kept it would write it back.
    record.labelledObjects["bedLoadCapacityCalculationMethod"] = {chengCapacity()};
    const ConstructionVariables written = builtThroughGeneralBuilder<SedimentFlowTypeMethods>()(record);
    EXPECT_EQ(written.realisationType, "SuspensionLoadFlowMethods");
    EXPECT_EQ(written.labelledObjects.count("bedLoadCapacityCalculationMethod"), 0u);
}

TEST(SedimentFlowKindFactory, NeedsTheOverallMethodsBuiltFirst)
{
    // Passes a default-constructed set of top-level objects in place of withOverallMethods(). The
    // record itself is complete, so the message can only be about overallMethods and not about a
    // label.
    EXPECT_EQ(thrownText([] { KavrinoBuilders::generalBuilder(bedloadKind(), HighestOrderStructuresPointers()); }),
              "The top-level object overallMethods is needed for the construction of BedloadFlowMethods, but it has not "
              "been built yet.");
}

// Three draws for one reach; the reach's active width selects no special values.
std::vector<double> threeDraws(const CalcThresholdForInitiationOfBedloadMotion& threshold,
                               const RegularRiverReachProperties& reach)
{
    // The elements of a braced list are evaluated from left to right, so the results stand in the
    // order of the draws. As arguments of an ordinary function call they could be evaluated in any
    // order.
    return {threshold.calculate(reach), threshold.calculate(reach), threshold.calculate(reach)};
}

// Builds two thresholds from the same record and expects the same three values from both, which
// holds only if building sets the generator back to the seed of the record.
TEST(ThresholdFactory, EveryStochasticThresholdBuiltFromARecordRestartsTheDraws)
{
    NetworkFixtures::NetworkFixture chain = NetworkFixtures::buildChainOfThreeReaches();
    const RegularRiverReachProperties& reach = chain.reach(2).regularRiverReachProperties;
    const BuiltObject first = KavrinoBuilders::generalBuilder(stochasticThreshold(), withOverallMethods());
    const std::vector<double> drawsOfFirst =
        threeDraws(*first.checkedAs<CalcThresholdForInitiationOfBedloadMotion>("first"), reach);
    // Moves the shared generator on by one more step, so that the second object cannot agree with
    // the first through the state left behind.
    PortableRandomNumberGenerator::draw();

    // Has to be built after the first object has drawn: building restarts the draws, so an earlier
    // build would not show that the used generator is reset.
    const BuiltObject second = KavrinoBuilders::generalBuilder(stochasticThreshold(), withOverallMethods());
    EXPECT_EQ(threeDraws(*second.checkedAs<CalcThresholdForInitiationOfBedloadMotion>("second"), reach), drawsOfFirst);
    // Guards against a threshold that returns a constant, for which the comparison above would
    // hold without any random draw.
    EXPECT_NE(drawsOfFirst[0], drawsOfFirst[1]);
}

class RefusedSedimentRecords : public ::testing::TestWithParam<RefusedRecordCase>
{
};

TEST_P(RefusedSedimentRecords, FailWithTheirMessage)
{
    // The lambda needs no capture because GetParam() is a static function in GoogleTest. The
    // written record is of no interest here, as the build is expected to throw.
    EXPECT_EQ(thrownText([] { KavrinoBuilders::generalBuilder(GetParam().record, withOverallMethods()); }), GetParam().message);
}

ConstructionVariables capacityUnderTheLabelWithSmallL()
{
    // The correct label has to be removed first; otherwise the record would still be complete and
    // the build would not fail on it.
    ConstructionVariables record = withoutLabel(bedloadKind(), "bedLoadCapacityCalculationMethod");
    record.labelledObjects["bedloadCapacityCalculationMethod"] = {chengCapacity()};
    return record;
}

// Covers three ways to go wrong: a realisation text that differs from NoHiding in one capital
// letter, a child of another interface under a known label, and a label spelt with a small l. The
// last is reported as the missing correct label, so the message does not mention the label that
// was actually given.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSedimentRecords,
    ::testing::Values(
        RefusedRecordCase{"HidingTextOutsideTheFamily", TestRecord(Type::CalcHidingFactors, "Nohiding"),
                    "String \"Nohiding\" not mapped to type of hiding factors calculation method."},
        RefusedRecordCase{"ThresholdOfAnotherInterfaceUnderItsLabel",
                    TestRecord(Type::CalcBedloadCapacity, "ChengBedloadCapacity")
                        .objects("thresholdCalculationMethod", {powerLawHiding()})
                        .objects("hidingFactorsCalculationMethod", {powerLawHiding()})
                        .bools("thetaCriticalBasedOnConstantSred", {true}),
                    "The variable thresholdCalculationMethod holds an object of type CalcHidingFactors, but one of type "
                    "CalcThresholdForInitiationOfBedloadMotion is needed."},
        RefusedRecordCase{"BedloadCapacityUnderTheLabelWithSmallL", capacityUnderTheLabelWithSmallL(),
                    "The variable bedLoadCapacityCalculationMethod is needed for the construction of the "
                    "SedimentFlowTypeMethods BedloadFlowMethods."}),
    [](const ::testing::TestParamInfo<RefusedRecordCase>& info) { return std::string(info.param.name); });

} // namespace

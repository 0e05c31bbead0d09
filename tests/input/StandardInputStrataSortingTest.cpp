/*
 * Checks how strata sorting settings and the threshold of bedload motion are read from XML into
 * construction records. Small helpers build XML text from element names and values, and
 * readSorting or readThreshold parses it and passes the root element to StandardInput. Two tables
 * drive the parameterised suites: one pairs XML with the expected record, grain size flag and
 * number of layers, the other pairs XML with the exact text of the exception, or with
 * nothingThrown where reading must succeed. Separate tests cover derived threshold defaults and
 * the motion threshold reader by itself. Each reading parses its own document, so the cases share
 * constant text and no parsed state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "input/StandardInput.h"
#include "support/ConstructionRecords.h"
#include "support/RecordComparison.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
using Settings = StandardInput::StrataSortingSettings;

// The pore volume settings a case reads with.
struct PoreVolume
{
    // When true, a given or default layer thickness, or the factor it is derived from, counts
    // pores as well, and the expected record holds it multiplied by (1 - poreVolumeFraction).
    bool thicknessInputsIncludingPoreVolume;
    double poreVolumeFraction;
};
// The fraction is 0.3 here too, although the flag is off. A reader that applied the fraction
// without looking at the flag would store 1.225 instead of 1.75 for the default factor, and the
// cases would fail.
const PoreVolume solidVolumes{false, 0.3};
// With these settings a thickness of 0.5 becomes (1 - 0.3) x 0.5 = 0.35 and the default factor
// 1.75 becomes 1.225.
const PoreVolume withPoreVolume{true, 0.3};

// The argument is the content of riverSystemMethods, not just a strataSorting element. That lets a
// case put bedloadTransportEquations beside the sorting, or leave the sorting out altogether by
// passing an empty string.
Settings readSorting(const std::string& riverSystemMethodsChildren, PoreVolume poreVolume = solidVolumes)
{
    // The document owns the nodes that the reader walks through, so it has to stay alive until the
    // call below has returned.
    pugi::xml_document document;
    const std::string text = "<riverSystemMethods>" + riverSystemMethodsChildren + "</riverSystemMethods>";
    // EXPECT is used because ASSERT macros return without a value and do not compile in a function
    // that returns Settings. Malformed text is therefore reported together with the XML, and the
    // reading still goes ahead.
    EXPECT_TRUE(document.load_string(text.c_str())) << text;
    return StandardInput::createStrataSortingWITHBoolUseInitialGrainSizesForConstantLayerThicknessANDNumberOfLayers(
        document.document_element(), poreVolume.thicknessInputsIncludingPoreVolume, poreVolume.poreVolumeFraction);
}

// Without parameters the element holds nothing but its realisationType, which is how the cases ask
// for the defaults of a realisation.
std::string sorting(const std::string& realisation, const std::string& parameters = "")
{
    return "<strataSorting><realisationType>" + realisation + "</realisationType>" + parameters + "</strataSorting>";
}

// One element per name and value: element("a", "1") is <a>1</a>.
std::string element(const std::string& name, const std::string& value)
{
    // Nothing is escaped, so a value must not contain markup characters such as < or &. An empty
    // value gives an element that is present but has no text, which some cases below depend on.
    return "<" + name + ">" + value + "</" + name + ">";
}

// Starts an expected record with its interface and realisation. It returns a TestRecord, so the
// caller can go on chaining labelled values.
TestRecord sortingRecord(const std::string& realisation)
{
    return TestRecord(Interfaces::StrataSorting, realisation);
}

// The defaults are what the reader is expected to store when the XML names no threshold
// realisation and gives neither value: 0.03 and a correction that is switched on. A case that
// gives 0.02 in the XML passes lambEtAl(0.02).
ConstructionVariables lambEtAl(double minimum = 0.03, bool correction = true)
{
    return TestRecord(Interfaces::CalcThresholdForInitiationOfBedloadMotion, "LambEtAlCriticalTheta")
        .doubles("minimumCriticalDimensionlessShearStress", {minimum})
        .bools("correctionForBedloadWeightAtSteepCounterSlopes", {correction});
}

// The correction is fixed at true because the XML used with this record gives only the constant,
// so the reader has to supply the default.
ConstructionVariables constantThreshold(double value)
{
    return TestRecord(Interfaces::CalcThresholdForInitiationOfBedloadMotion,
                      "ConstantThresholdForInitiationOfBedloadMotion")
        .doubles("constantThreshold", {value})
        .bools("correctionForBedloadWeightAtSteepCounterSlopes", {true});
}

// ----- What each realisation stores and returns -----

struct SortingCase
{
    // Becomes the last part of the test name through the generator at the end of the table.
    // GoogleTest needs it to be unique in the suite and made of letters, digits and underscores.
    const char* name;
    // The children of riverSystemMethods, as readSorting takes them. Empty means that there is no
    // strataSorting element.
    std::string riverSystemMethods;
    PoreVolume poreVolume;
    // The complete expected record. A label that the reader should leave out is left out here as
    // well, even if the XML of the case contains an element of that name.
    ConstructionVariables record;
    // Returned beside the record, not inside it. In the table it is false just where the XML gives
    // a false flag that is read; the default is true, also for realisations that do not look at
    // the flag.
    bool useInitialGrainSizesForConstantLayerThickness;
    // Also returned beside the record: 2 for the two layer realisations, 1 for the single layer,
    // and the numberOfLayers element for the stratigraphies, which store it in the record too.
    int numberOfLayers;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of SortingCase. Without it a failure message would show the parameter as raw bytes.
void PrintTo(const SortingCase& c, std::ostream* stream)
{
    *stream << c.name;
}

// Needs no set-up of its own; it exists to tie the test body to the table of SortingCase values.
class StrataSortingRecords : public ::testing::TestWithParam<SortingCase>
{
};

// Runs once per SortingCase. The three results are checked with EXPECT, so one run shows whether
// the record, the flag and the number of layers are wrong together or separately.
TEST_P(StrataSortingRecords, HoldWhatTheRealisationReads)
{
    const Settings settings = readSorting(GetParam().riverSystemMethods, GetParam().poreVolume);
    // The comparison yields a description of the difference, and an empty text means that the
    // records agree. Comparing with "" makes GoogleTest print that description on failure.
    EXPECT_EQ(recordDifference(settings.strataSorting, GetParam().record), "");
    EXPECT_EQ(settings.useInitialGrainSizesForConstantLayerThickness,
              GetParam().useInitialGrainSizesForConstantLayerThickness);
    EXPECT_EQ(settings.numberOfLayers, GetParam().numberOfLayers);
}

// Holds both minimum values explicitly, so no default is derived from the increment or the factors
// in the cases that use it. It leaves out dynamicThresholds, the grain size flag and the
// percentile, because these are what the cases vary.
const std::string thresholdStratigraphyFactors =
    element("incrementLayerThickness", "0.05") +
    element("valueOrFactorForLowerThresholdForActiveLayerThickness", "0.25") +
    element("valueOrFactorForUpperThresholdForActiveLayerThickness", "0.75") +
    element("minimumLowerThresholdForActiveLayerThickness", "0.01") +
    element("minimumDifferenceBetweenThresholdsForActiveLayerThickness", "0.125") + element("numberOfLayers", "6");

// The part of the record that matches thresholdStratigraphyFactors; the numbers in both have to
// change together. The percentile is missing on purpose: the caller adds it when thresholds are
// dynamic or come from initial grain sizes, and otherwise expects it to be absent although the XML
// gives 50.
TestRecord thresholdStratigraphy(bool dynamicThresholds)
{
    return sortingRecord("StratigraphyWithThresholdBasedUpdate")
        .doubles("incrementLayerThickness", {0.05})
        .bools("dynamicThresholds", {dynamicThresholds})
        .doubles("valueOrFactorForLowerThresholdForActiveLayerThickness", {0.25})
        .doubles("valueOrFactorForUpperThresholdForActiveLayerThickness", {0.75})
        .doubles("minimumLowerThresholdForActiveLayerThickness", {0.01})
        .doubles("minimumDifferenceBetweenThresholdsForActiveLayerThickness", {0.125})
        .ints("numberOfLayers", {6});
}

// A threshold given for the bedload transport, outside the strataSorting. One case shows that
// shear stress based sorting takes it over when it has none of its own, another that a
// thresholdCalculationMethod inside the strataSorting wins.
const std::string constantThresholdOfTransport =
    "<bedloadTransportEquations><thresholdCalculationMethod>"
    "<realisationType>ConstantThresholdForInitiationOfBedloadMotion</realisationType>"
    "<constantThreshold>0.05</constantThreshold></thresholdCalculationMethod></bedloadTransportEquations>";

// Many cases supply elements that must be ignored. With a false grain size flag, layerThickness
// 0.5 is stored and layerThicknessFactor 2 is not; with a true flag it is the other way round. The
// spellings " False " and "FALSE" show that case and surrounding blanks do not matter for the
// flag. Pore volume changes the single layer default from 0.4 to 0.28 and a stratigraphy factor of
// 2 to 1.4, while the minimum and maximum per unit layer thickness stay as given, since they are
// ratios.
INSTANTIATE_TEST_SUITE_P(
    Realisations, StrataSortingRecords,
    ::testing::Values(
        SortingCase{"NoElementIsShearStressBasedWithThicknessFromGrainSizes", "", withPoreVolume,
                    sortingRecord("TwoLayerWithShearStressBasedUpdate")
                        .bools("dynamicBreakUpConditions", {false})
                        .bools("usePredefinedBreakUpConditions", {false})
                        .bools("dynamicLayerThickness", {false})
                        .doubles("layerThicknessFactor", {(1 - 0.3) * 1.75})
                        .doubles("referenceGrainSizePercentile", {84.0})
                        .objects("thresholdCalculationMethod", {lambEtAl()}),
                    true, 2},
        SortingCase{"ShearStressBasedTakesTheThresholdOfTheBedloadTransport", constantThresholdOfTransport,
                    solidVolumes,
                    sortingRecord("TwoLayerWithShearStressBasedUpdate")
                        .bools("dynamicBreakUpConditions", {false})
                        .bools("usePredefinedBreakUpConditions", {false})
                        .bools("dynamicLayerThickness", {false})
                        .doubles("layerThicknessFactor", {1.75})
                        .doubles("referenceGrainSizePercentile", {84.0})
                        .objects("thresholdCalculationMethod", {constantThreshold(0.05)}),
                    true, 2},
        SortingCase{"ShearStressBasedKeepsItsOwnThreshold",
                    constantThresholdOfTransport +
                        sorting("TwoLayerWithShearStressBasedUpdate",
                                "<thresholdCalculationMethod><minimumCriticalDimensionlessShearStress>0.02"
                                "</minimumCriticalDimensionlessShearStress></thresholdCalculationMethod>" +
                                    element("usePredefinedBreakUpConditions", "true") +
                                    element("referenceMedianDiameter", "0.1") +
                                    element("thetaCriticalForActiveLayer", "0.2") +
                                    element("thetaCriticalForSublayer", "0.3") +
                                    element("useInitialGrainSizesForConstantLayerThickness", "false") +
                                    element("layerThickness", "0.5")),
                    withPoreVolume,
                    sortingRecord("TwoLayerWithShearStressBasedUpdate")
                        .bools("dynamicBreakUpConditions", {false})
                        .bools("usePredefinedBreakUpConditions", {true})
                        .doubles("referenceMedianDiameter", {0.1})
                        .doubles("thetaCriticalForActiveLayer", {0.2})
                        .doubles("thetaCriticalForSublayer", {0.3})
                        .bools("dynamicLayerThickness", {false})
                        .doubles("layerThickness", {(1 - 0.3) * 0.5})
                        .objects("thresholdCalculationMethod", {lambEtAl(0.02)}),
                    false, 2},
        // A dynamic thickness never reads the flag, so its text does not matter.
        SortingCase{"ContinuousUpdateWithDynamicThickness",
                    sorting("TwoLayerWithContinuousUpdate",
                            element("dynamicLayerThickness", "true") +
                                element("useInitialGrainSizesForConstantLayerThickness", "maybe") +
                                element("layerThicknessFactor", "2") + element("layerThickness", "0.5")),
                    solidVolumes,
                    sortingRecord("TwoLayerWithContinuousUpdate")
                        .bools("dynamicLayerThickness", {true})
                        .doubles("layerThicknessFactor", {2.0})
                        .doubles("referenceGrainSizePercentile", {84.0}),
                    true, 2},
        SortingCase{"ContinuousUpdateWithGivenThickness",
                    sorting("TwoLayerWithContinuousUpdate",
                            element("useInitialGrainSizesForConstantLayerThickness", " False ") +
                                element("layerThickness", "0.5") + element("layerThicknessFactor", "2")),
                    solidVolumes,
                    sortingRecord("TwoLayerWithContinuousUpdate")
                        .bools("dynamicLayerThickness", {false})
                        .doubles("layerThickness", {0.5}),
                    false, 2},
        SortingCase{"SingleLayerWithoutElements", sorting("SingleLayerNoSorting"), solidVolumes,
                    sortingRecord("SingleLayerNoSorting").doubles("layerThickness", {0.4}), true, 1},
        SortingCase{"SingleLayerIncludingPoreVolume", sorting("SingleLayerNoSorting"), withPoreVolume,
                    sortingRecord("SingleLayerNoSorting").doubles("layerThickness", {(1 - 0.3) * 0.4}), true, 1},
        // Neither the increment nor the thresholds are solid volumes to be converted.
        SortingCase{"ThresholdBasedWithDynamicThresholds",
                    sorting("StratigraphyWithThresholdBasedUpdate",
                            thresholdStratigraphyFactors + element("dynamicThresholds", "true") +
                                element("referenceGrainSizePercentile", "50")),
                    withPoreVolume,
                    thresholdStratigraphy(true).doubles("referenceGrainSizePercentile", {50.0}), true, 6},
        SortingCase{"ThresholdBasedFixedThresholdsWithoutGrainSizes",
                    sorting("StratigraphyWithThresholdBasedUpdate",
                            thresholdStratigraphyFactors + element("dynamicThresholds", "false") +
                                element("useInitialGrainSizesForConstantLayerThickness", "false") +
                                element("referenceGrainSizePercentile", "50")),
                    withPoreVolume, thresholdStratigraphy(false), false, 6},
        SortingCase{"ThresholdBasedFixedThresholdsFromGrainSizes",
                    sorting("StratigraphyWithThresholdBasedUpdate",
                            thresholdStratigraphyFactors + element("dynamicThresholds", "false") +
                                element("useInitialGrainSizesForConstantLayerThickness", "true") +
                                element("referenceGrainSizePercentile", "50")),
                    solidVolumes, thresholdStratigraphy(false).doubles("referenceGrainSizePercentile", {50.0}), true,
                    6},
        SortingCase{"ConstantThresholdsFromGrainSizes",
                    sorting("StratigraphyWithOLDConstantThresholdBasedUpdate",
                            element("useInitialGrainSizesForConstantLayerThickness", "true") +
                                element("layerThicknessFactor", "2") + element("referenceGrainSizePercentile", "50") +
                                element("layerThickness", "0.5") +
                                element("minimumLayerThicknessPerUnitLayerThickness", "0.25") +
                                element("maximumLayerThicknessPerUnitLayerThickness", "1.5") +
                                element("numberOfLayers", "3")),
                    withPoreVolume,
                    sortingRecord("StratigraphyWithOLDConstantThresholdBasedUpdate")
                        .doubles("layerThicknessFactor", {(1 - 0.3) * 2})
                        .doubles("referenceGrainSizePercentile", {50.0})
                        .doubles("minimumLayerThicknessPerUnitLayerThickness", {0.25})
                        .doubles("maximumLayerThicknessPerUnitLayerThickness", {1.5})
                        .ints("numberOfLayers", {3}),
                    true, 3},
        SortingCase{"ConstantThresholdsWithGivenThickness",
                    sorting("StratigraphyWithOLDConstantThresholdBasedUpdate",
                            element("useInitialGrainSizesForConstantLayerThickness", "FALSE") +
                                element("layerThicknessFactor", "2") + element("layerThickness", "0.5") +
                                element("minimumLayerThicknessPerUnitLayerThickness", "0.25") +
                                element("maximumLayerThicknessPerUnitLayerThickness", "1.5") +
                                element("numberOfLayers", "3")),
                    solidVolumes,
                    sortingRecord("StratigraphyWithOLDConstantThresholdBasedUpdate")
                        .doubles("layerThickness", {0.5})
                        .doubles("minimumLayerThicknessPerUnitLayerThickness", {0.25})
                        .doubles("maximumLayerThicknessPerUnitLayerThickness", {1.5})
                        .ints("numberOfLayers", {3}),
                    false, 3}),
    [](const ::testing::TestParamInfo<SortingCase>& info) { return std::string(info.param.name); });

// Covers both ways of not giving a value: the minimum difference has no element at all, while the
// minimum lower threshold has an element without text. Pore volume is switched on to show that the
// increment and the values derived from it are not reduced; a conversion would turn 0.055 into
// 0.0385.
TEST(StrataSortingThresholdDefaults, FollowFromIncrementAndFactors)
{
    // minimum difference 1.1 x 0.05 = 0.055; minimum lower threshold 0.3 x 0.055 / (0.5 - 0.3) = 0.0825.
    const Settings settings = readSorting(
        sorting("StratigraphyWithThresholdBasedUpdate",
                element("incrementLayerThickness", "0.05") + element("dynamicThresholds", "true") +
                    element("referenceGrainSizePercentile", "40") +
                    element("valueOrFactorForLowerThresholdForActiveLayerThickness", "0.3") +
                    element("valueOrFactorForUpperThresholdForActiveLayerThickness", "0.5") +
                    element("minimumLowerThresholdForActiveLayerThickness", "") + element("numberOfLayers", "4")),
        withPoreVolume);
    // Lookups go through at(), which throws for a missing label. A default that was not stored
    // therefore fails the test and cannot pass as zero.
    const std::map<std::string, std::vector<double>>& doubles = settings.strataSorting.labelledDoubles;
    // The derived values are products and quotients of decimals that have no exact binary form, so
    // they are compared to within a few units in the last place.
    EXPECT_DOUBLE_EQ(doubles.at("minimumDifferenceBetweenThresholdsForActiveLayerThickness").at(0), 0.055);
    EXPECT_DOUBLE_EQ(doubles.at("minimumLowerThresholdForActiveLayerThickness").at(0), 0.0825);
    // This value is copied from the XML without arithmetic, so it can be compared exactly.
    // Comparing the whole vector also checks that the label holds a single value.
    EXPECT_EQ(doubles.at("incrementLayerThickness"), std::vector<double>{0.05});
}

// ----- Failures -----

struct SortingFaultCase
{
    // Ends up in the test name, so the same rules hold as for the name of a SortingCase.
    const char* name;
    std::string riverSystemMethods;
    // The whole expected exception text, or nothingThrown for input that must be accepted. Those
    // accepted cases mark where a requirement ends.
    std::string message;
};

// The counterpart of the overload for SortingCase, needed because GoogleTest picks the printer by
// parameter type.
void PrintTo(const SortingFaultCase& c, std::ostream* stream)
{
    *stream << c.name;
}

// A separate fixture is needed because a parameterised suite has one parameter type, and this one
// takes SortingFaultCase.
class StrataSortingFaults : public ::testing::TestWithParam<SortingFaultCase>
{
};

// Reads with solidVolumes and discards the settings, as just the exception matters. The texts are
// compared in full, so a change of wording in the reader needs the same change here.
TEST_P(StrataSortingFaults, StopTheReadingWithTheirMessage)
{
    // GetParam is a static member, which is why the lambda can call it without capturing anything.
    EXPECT_EQ(thrownText([] { readSorting(GetParam().riverSystemMethods); }), GetParam().message);
}

using Parameters = std::vector<std::pair<std::string, std::string>>;

// The elements of the parameters that are not omitted, in order.
std::string elementsWithout(const Parameters& parameters, const std::vector<std::string>& omitted)
{
    // Stays empty if all parameters are omitted, and the caller then gets an element with just its
    // realisationType.
    std::string elements;
    for (const auto& [name, value] : parameters)
    {
        // An omitted name that matches no parameter has no effect. A misspelt name therefore
        // leaves the XML complete, and a case that expects a missing node would fail because
        // nothing is thrown.
        if (std::find(omitted.begin(), omitted.end(), name) == omitted.end())
        {
            elements += element(name, value);
        }
    }
    return elements;
}

// Builds a complete, valid element minus the omitted parameters. To change a value, omit the
// parameter and supply it in extra, as with dynamicThresholds set to false; otherwise the element
// would occur twice. The extra text goes before the other parameters.
std::string thresholdBasedWithout(const std::vector<std::string>& omitted, const std::string& extra = "")
{
    // Neither minimum is listed, so the reader has to derive both. The factors 0.3 and 0.5 differ,
    // which keeps the divisor of that derivation at 0.2; setting the upper factor to 0.3 through
    // extra makes it zero.
    const Parameters parameters{{"incrementLayerThickness", "0.05"},
                                {"dynamicThresholds", "true"},
                                {"referenceGrainSizePercentile", "40"},
                                {"valueOrFactorForLowerThresholdForActiveLayerThickness", "0.3"},
                                {"valueOrFactorForUpperThresholdForActiveLayerThickness", "0.5"},
                                {"numberOfLayers", "4"}};
    return sorting("StratigraphyWithThresholdBasedUpdate", extra + elementsWithout(parameters, omitted));
}

// The flag decides which parameters are required. With "true" the factor and the percentile are
// needed and layerThickness may be missing; with "false" a missing layerThickness is an error.
std::string constantThresholdsWithout(const std::vector<std::string>& omitted, const std::string& flag = "true")
{
    // Lists what both values of the flag need, so a case fails on the parameter it omits and not
    // on another one.
    const Parameters parameters{{"useInitialGrainSizesForConstantLayerThickness", flag},
                                {"layerThicknessFactor", "2"},
                                {"referenceGrainSizePercentile", "40"},
                                {"layerThickness", "0.5"},
                                {"minimumLayerThicknessPerUnitLayerThickness", "0.4"},
                                {"maximumLayerThicknessPerUnitLayerThickness", "1.4"},
                                {"numberOfLayers", "4"}};
    return sorting("StratigraphyWithOLDConstantThresholdBasedUpdate", elementsWithout(parameters, omitted));
}

// Takes one name, unlike the helpers above, because each case leaves out a single node. The flag
// is written first and stays true, since the three nodes are needed just for predefined
// conditions.
std::string predefinedBreakUpWithout(const std::string& omitted)
{
    std::string parameters = element("usePredefinedBreakUpConditions", "true");
    // The same value serves for all three nodes, as these cases depend on whether a node is
    // present and not on its number.
    for (const char* name : {"referenceMedianDiameter", "thetaCriticalForActiveLayer", "thetaCriticalForSublayer"})
    {
        // The left side is a std::string, so this compares the characters and not the addresses of
        // the literals.
        if (omitted != name)
        {
            parameters += element(name, "0.05");
        }
    }
    return sorting("TwoLayerWithShearStressBasedUpdate", parameters);
}

// Places the threshold inside the strataSorting, so it is read as the sorting's own method. The
// faults of the threshold reader are thus seen coming through the sorting reader unchanged.
std::string threshold(const std::string& realisation, const std::string& parameters)
{
    return sorting("TwoLayerWithShearStressBasedUpdate",
                   "<thresholdCalculationMethod><realisationType>" + realisation + "</realisationType>" + parameters +
                       "</thresholdCalculationMethod>");
}

// Leaves out one of the five nodes whose absence has to be reported; the remaining four are all
// 0.5.
std::string stochasticWithout(const std::string& omitted)
{
    std::string parameters;
    for (const char* name : {"miu", "beta", "weightForCurrent", "weightForPrevious", "weightForPrePrevious"})
    {
        if (omitted != name)
        {
            parameters += element(name, "0.5");
        }
    }
    return threshold("StochasticThresholdForInitiationOfBedloadMotion", parameters);
}

// Message for a node that StratigraphyWithThresholdBasedUpdate cannot do without. Building it from
// the node name keeps the wording in one place for the cases that share it.
std::string thresholdBasedNeeds(const std::string& node)
{
    return "The node " + node + " is needed for the strataSorting StratigraphyWithThresholdBasedUpdate in StandardInput.";
}

// Differs from thresholdBasedNeeds in the realisation it names, so a case also proves which
// realisation was being read.
std::string constantThresholdsNeed(const std::string& node)
{
    return "The node " + node +
           " is needed for the strataSorting StratigraphyWithOLDConstantThresholdBasedUpdate in StandardInput.";
}

// Opens with the condition, because these nodes are optional as long as
// usePredefinedBreakUpConditions is not true.
std::string predefinedBreakUpNeeds(const std::string& node)
{
    return "If usePredefinedBreakUpConditions, the node " + node +
           " is needed for the strataSorting TwoLayerWithShearStressBasedUpdate in StandardInput.";
}

// Names the threshold realisation and not the strataSorting that contains it, which is how the
// message looks even when the reading started from a strataSorting.
std::string stochasticNeeds(const std::string& node)
{
    return "The node " + node + " is needed for the StochasticThresholdForInitiationOfBedloadMotion in StandardInput.";
}

// The two layer realisations share one text that names both, so a case for each of them expects
// this same constant.
const std::string twoLayerThicknessNeeded = "The node layerThickness is needed for the strataSorting "
                                            "TwoLayerWithContinuousUpdate or TwoLayerWithShearStressBasedUpdate in "
                                            "StandardInput.";
// Expected when the minimum lower threshold has to be derived and the factors are equal: 0.3 x
// 0.055 / (0.3 - 0.3) has no finite result.
const std::string equalFactors =
    "If minimumLowerThresholdForActiveLayerThickness is not given, the lower and upper factors must differ for the "
    "strataSorting StratigraphyWithThresholdBasedUpdate in StandardInput.";
// Used as extra text together with omitting the upper factor from thresholdBasedWithout, so that
// the element occurs once with the new value.
std::string upperFactorOf(const std::string& value)
{
    return element("valueOrFactorForUpperThresholdForActiveLayerThickness", value);
}

// Some cases lack two things at once and so fix the order of the checks: the increment is reported
// before numberOfLayers, and equal factors are reported before a missing numberOfLayers. A minimum
// that holds just a blank counts as not given, whereas 0.02 avoids the division and is accepted
// with equal factors. An upper factor of 0.2 below the lower 0.3 is accepted as well, since
// equality alone is refused. Unknown realisation names are quoted in the message as written.
INSTANTIATE_TEST_SUITE_P(
    Elements, StrataSortingFaults,
    ::testing::Values(
        SortingFaultCase{"UnknownRealisation", sorting("TwoLayers"),
                         "String \"TwoLayers\" not mapped to type of strata sorting."},
        SortingFaultCase{"ThresholdBasedWithoutIncrement", thresholdBasedWithout({"incrementLayerThickness"}),
                         thresholdBasedNeeds("incrementLayerThickness")},
        SortingFaultCase{"ThresholdBasedWithoutIncrementOrLayersNamesTheIncrement",
                         thresholdBasedWithout({"incrementLayerThickness", "numberOfLayers"}),
                         thresholdBasedNeeds("incrementLayerThickness")},
        SortingFaultCase{"ThresholdBasedWithoutDynamicThresholds", thresholdBasedWithout({"dynamicThresholds"}),
                         thresholdBasedNeeds("dynamicThresholds")},
        SortingFaultCase{"ThresholdBasedFixedThresholdsWithoutFlag",
                         thresholdBasedWithout({"dynamicThresholds"}, element("dynamicThresholds", "false")),
                         thresholdBasedNeeds("useInitialGrainSizesForConstantLayerThickness")},
        SortingFaultCase{"ThresholdBasedFlagNotABool",
                         thresholdBasedWithout({"dynamicThresholds"},
                                               element("dynamicThresholds", "false") +
                                                   element("useInitialGrainSizesForConstantLayerThickness", "yes")),
                         "String \"yes\" not recognisable as bool."},
        SortingFaultCase{"ThresholdBasedWithoutPercentile", thresholdBasedWithout({"referenceGrainSizePercentile"}),
                         thresholdBasedNeeds("referenceGrainSizePercentile")},
        // Fixed thresholds without grain sizes never read the percentile.
        SortingFaultCase{"ThresholdBasedFixedWithoutPercentileNotNeeded",
                         thresholdBasedWithout({"dynamicThresholds", "referenceGrainSizePercentile"},
                                               element("dynamicThresholds", "false") +
                                                   element("useInitialGrainSizesForConstantLayerThickness", "false")),
                         nothingThrown},
        SortingFaultCase{"ThresholdBasedWithoutLowerFactor",
                         thresholdBasedWithout({"valueOrFactorForLowerThresholdForActiveLayerThickness"}),
                         thresholdBasedNeeds("valueOrFactorForLowerThresholdForActiveLayerThickness")},
        SortingFaultCase{"ThresholdBasedWithoutUpperFactor",
                         thresholdBasedWithout({"valueOrFactorForUpperThresholdForActiveLayerThickness"}),
                         thresholdBasedNeeds("valueOrFactorForUpperThresholdForActiveLayerThickness")},
        SortingFaultCase{"ThresholdBasedWithoutNumberOfLayers", thresholdBasedWithout({"numberOfLayers"}),
                         thresholdBasedNeeds("numberOfLayers")},
        // The default minimum lower threshold divides by the difference of the factors.
        SortingFaultCase{"ThresholdBasedEqualFactorsWithoutMinimum",
                         thresholdBasedWithout({"valueOrFactorForUpperThresholdForActiveLayerThickness"},
                                               upperFactorOf("0.3")),
                         equalFactors},
        SortingFaultCase{"ThresholdBasedEqualFactorsWithEmptyMinimum",
                         thresholdBasedWithout({"valueOrFactorForUpperThresholdForActiveLayerThickness"},
                                               upperFactorOf("0.3") +
                                                   element("minimumLowerThresholdForActiveLayerThickness", " ")),
                         equalFactors},
        SortingFaultCase{"ThresholdBasedEqualFactorsBeforeMissingNumberOfLayers",
                         thresholdBasedWithout({"valueOrFactorForUpperThresholdForActiveLayerThickness", "numberOfLayers"},
                                               upperFactorOf("0.3")),
                         equalFactors},
        SortingFaultCase{"ThresholdBasedEqualFactorsWithGivenMinimum",
                         thresholdBasedWithout({"valueOrFactorForUpperThresholdForActiveLayerThickness"},
                                               upperFactorOf("0.3") +
                                                   element("minimumLowerThresholdForActiveLayerThickness", "0.02")),
                         nothingThrown},
        SortingFaultCase{"ThresholdBasedUpperBelowLowerFactor",
                         thresholdBasedWithout({"valueOrFactorForUpperThresholdForActiveLayerThickness"},
                                               upperFactorOf("0.2")),
                         nothingThrown},
        SortingFaultCase{"ConstantThresholdsWithoutFlag",
                         constantThresholdsWithout({"useInitialGrainSizesForConstantLayerThickness"}),
                         constantThresholdsNeed("useInitialGrainSizesForConstantLayerThickness")},
        SortingFaultCase{"ConstantThresholdsWithoutFactor", constantThresholdsWithout({"layerThicknessFactor"}),
                         constantThresholdsNeed("layerThicknessFactor")},
        SortingFaultCase{"ConstantThresholdsWithoutPercentile",
                         constantThresholdsWithout({"referenceGrainSizePercentile"}),
                         constantThresholdsNeed("referenceGrainSizePercentile")},
        SortingFaultCase{"ConstantThresholdsWithoutThicknessFromGrainSizes",
                         constantThresholdsWithout({"layerThickness"}), nothingThrown},
        SortingFaultCase{"ConstantThresholdsWithoutGivenThickness",
                         constantThresholdsWithout({"layerThickness"}, "false"),
                         constantThresholdsNeed("layerThickness")},
        SortingFaultCase{"ConstantThresholdsWithoutMinimumFactor",
                         constantThresholdsWithout({"minimumLayerThicknessPerUnitLayerThickness"}),
                         constantThresholdsNeed("minimumLayerThicknessPerUnitLayerThickness")},
        SortingFaultCase{"ConstantThresholdsWithoutMaximumFactor",
                         constantThresholdsWithout({"maximumLayerThicknessPerUnitLayerThickness"}),
                         constantThresholdsNeed("maximumLayerThicknessPerUnitLayerThickness")},
        SortingFaultCase{"ConstantThresholdsWithoutNumberOfLayers", constantThresholdsWithout({"numberOfLayers"}),
                         constantThresholdsNeed("numberOfLayers")},
        SortingFaultCase{"PredefinedBreakUpWithoutMedianDiameter", predefinedBreakUpWithout("referenceMedianDiameter"),
                         predefinedBreakUpNeeds("referenceMedianDiameter")},
        SortingFaultCase{"PredefinedBreakUpWithoutActiveLayerTheta",
                         predefinedBreakUpWithout("thetaCriticalForActiveLayer"),
                         predefinedBreakUpNeeds("thetaCriticalForActiveLayer")},
        SortingFaultCase{"PredefinedBreakUpWithoutSublayerTheta", predefinedBreakUpWithout("thetaCriticalForSublayer"),
                         predefinedBreakUpNeeds("thetaCriticalForSublayer")},
        SortingFaultCase{"ShearStressBasedGivenThicknessMissing",
                         sorting("TwoLayerWithShearStressBasedUpdate",
                                 element("useInitialGrainSizesForConstantLayerThickness", "false")),
                         twoLayerThicknessNeeded},
        SortingFaultCase{"ContinuousUpdateGivenThicknessMissing",
                         sorting("TwoLayerWithContinuousUpdate",
                                 element("useInitialGrainSizesForConstantLayerThickness", "false")),
                         twoLayerThicknessNeeded},
        SortingFaultCase{"ConstantThresholdWithoutValue",
                         threshold("ConstantThresholdForInitiationOfBedloadMotion", ""),
                         "The node constantThreshold is needed for the ConstantThresholdForInitiationOfBedloadMotion "
                         "in StandardInput."},
        SortingFaultCase{"StochasticThresholdWithoutMiu", stochasticWithout("miu"), stochasticNeeds("miu")},
        SortingFaultCase{"StochasticThresholdWithoutBeta", stochasticWithout("beta"), stochasticNeeds("beta")},
        SortingFaultCase{"StochasticThresholdWithoutCurrentWeight", stochasticWithout("weightForCurrent"),
                         stochasticNeeds("weightForCurrent")},
        SortingFaultCase{"StochasticThresholdWithoutPreviousWeight", stochasticWithout("weightForPrevious"),
                         stochasticNeeds("weightForPrevious")},
        SortingFaultCase{"StochasticThresholdWithoutPrePreviousWeight", stochasticWithout("weightForPrePrevious"),
                         stochasticNeeds("weightForPrePrevious")},
        SortingFaultCase{"UnknownThreshold", threshold("Shields", ""),
                         "String \"Shields\" not mapped to type of calculation method for bedload motion initiation "
                         "threshold."}),
    [](const ::testing::TestParamInfo<SortingFaultCase>& info) { return std::string(info.param.name); });

// ----- The threshold of motion on its own -----

bool readThreshold(ConstructionVariables& record, const std::string& parentChildren)
{
    pugi::xml_document document;
    // The reader gets the parent and looks for the threshold element among its children, so a case
    // can also leave that element out.
    const std::string text = "<parent>" + parentChildren + "</parent>";
    EXPECT_TRUE(document.load_string(text.c_str())) << text;
    // The name "threshold" serves twice: it selects the child element and it is the label under
    // which the tests find the stored object. The result tells whether the element was present,
    // not whether something was stored.
    return StandardInput::addCalcThresholdForInitiationOfBedloadMotionToConstructionVariables(
        record, document.document_element(), "threshold");
}

// An empty threshold element and a missing one lead to the same default record; the return value
// is what tells them apart.
TEST(MotionThresholdReader, StoresLambEtAlWhenNoRealisationIsNamed)
{
    for (const std::string& children : {std::string("<threshold/>"), std::string("<other/>")})
    {
        // A new record for each round, so that the second check cannot pass on what the first one
        // stored.
        ConstructionVariables record;
        const bool found = readThreshold(record, children);
        // True for the empty element and false when the parent has just an unrelated child.
        EXPECT_EQ(found, children == "<threshold/>");
        // ASSERT stops the test before at(0) is used on an empty list, and the size also shows
        // that the default is stored once.
        ASSERT_EQ(record.labelledObjects.at("threshold").size(), 1u);
        EXPECT_EQ(recordDifference(record.labelledObjects.at("threshold").at(0), lambEtAl()), "") << children;
    }
}

// Reads twice into one record. The second reading must leave the stochastic threshold alone under
// the label and not add it behind the constant one.
TEST(MotionThresholdReader, ReadsTheStochasticThresholdWithItsListsAndReplacesAnEarlierRecord)
{
    ConstructionVariables record;
    // Puts a record under the label first, so there is something to replace. The result is not
    // needed here.
    readThreshold(record, "<threshold><realisationType>ConstantThresholdForInitiationOfBedloadMotion</realisationType>"
                          "<constantThreshold>0.06</constantThreshold></threshold>");
    // The blanks before and inside the realisation name do not prevent the match. The special
    // values are lists taken from the child elements in document order, so a and b are just
    // carriers for 2 and 4.
    EXPECT_TRUE(readThreshold(
        record, "<threshold><realisationType> Stochastic ThresholdForInitiationOfBedloadMotion</realisationType>"
                "<miu>0.1</miu><beta>0.2</beta><seed>7</seed><weightForCurrent>0.5</weightForCurrent>"
                "<weightForPrevious>0.3</weightForPrevious><weightForPrePrevious>0.2</weightForPrePrevious>"
                "<correctionForBedloadWeightAtSteepCounterSlopes>false</correctionForBedloadWeightAtSteepCounterSlopes>"
                "<widthsForSpecialValues><a>2</a><b>4</b></widthsForSpecialValues>"
                "<miuSpecialValues><a>0.15</a><b>0.25</b></miuSpecialValues></threshold>"));
    // Two entries have no counterpart in the XML: minimumThresholdValue falls back to 0.0004, and
    // betaSpecialValues is expected under its label with an empty list.
    const ConstructionVariables expected =
        TestRecord(Interfaces::CalcThresholdForInitiationOfBedloadMotion, "StochasticThresholdForInitiationOfBedloadMotion")
            .doubles("minimumThresholdValue", {0.0004})
            .doubles("miu", {0.1})
            .doubles("beta", {0.2})
            .ints("seed", {7})
            .doubles("weightForCurrent", {0.5})
            .doubles("weightForPrevious", {0.3})
            .doubles("weightForPrePrevious", {0.2})
            .bools("correctionForBedloadWeightAtSteepCounterSlopes", {false})
            .doubles("widthsForSpecialValues", {2.0, 4.0})
            .doubles("miuSpecialValues", {0.15, 0.25})
            .doubles("betaSpecialValues", {});
    // A size of 2 would mean that the constant threshold from the first reading was kept, and
    // at(0) below could then be the old record.
    ASSERT_EQ(record.labelledObjects.at("threshold").size(), 1u);
    EXPECT_EQ(recordDifference(record.labelledObjects.at("threshold").at(0), expected), "");
}

} // namespace
} // namespace Kavrino

/*
 * Checks how records for grains, channel and sill shapes, strata sorting and related strategies
 * are built through the general builder and written back. stateStrategyCases lists complete
 * records with their required labels, and parameterised tests send each through checks for missing
 * labels, empty labels and a round trip. Separate tests cover values that the builder replaces or
 * derives, and records that it refuses with a given message. The last part calls the individual
 * builder functions directly with a record of a foreign type. All these calls share one
 * default-constructed set of top-level objects, noPointers.
 */
#include "construction/KavrinoInterfaceRealisationBuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "construction/KavrinoBuilders.h"
#include "engine/AdditionalRiverReachMethodType.h"
#include "engine/AdditionalRiverSystemMethodType.h"
#include "engine/ChangeRateModifiersType.h"
#include "engine/FlowTypeMethods.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "foundation/GrainType.h"
#include "hydraulics/CalcGradient.h"
#include "hydraulics/CalcTau.h"
#include "hydraulics/FlowResistance.h"
#include "sediment/CalcActiveWidth.h"
#include "sediment/CalcBedloadCapacity.h"
#include "sediment/CalcBedloadVelocity.h"
#include "sediment/CalcHidingFactors.h"
#include "sediment/CalcThresholdForInitiationOfBedloadMotion.h"
#include "sediment/EstimateThicknessOfMovingSedimentLayer.h"
#include "sediment/SedimentFlowTypeMethods.h"
#include "state/AdditionalRiverReachPropertyType.h"
#include "state/AdditionalRiverSystemPropertyType.h"
#include "state/ChannelGeometry.h"
#include "state/GeometricalChannelBehaviour.h"
#include "state/SillProperties.h"
#include "state/StrataSorting.h"
#include "support/ConstructionRecords.h"
#include "support/ThrownText.h"

namespace
{

using namespace Kavrino;
using Type = CombinerVariables::TypesOfCombinersAndInterfaces;
using BuildAndWrite = std::function<ConstructionVariables(const ConstructionVariables&)>;

// Being const, it cannot carry anything from one test to the next, and at namespace scope the
// lambdas below can use it without a capture. A realisation that needs a top-level object such as
// overallMethods cannot be tested with it.
const HighestOrderStructuresPointers noPointers;

// Returns a function that builds a record and writes the object back as a record. Interface must
// fit the record's Type, since checkedAs asks for that interface; a case that pairs a GrainType
// record with SillProperties, for example, could not pass.
template <typename Interface>
BuildAndWrite builtThroughGeneralBuilder()
{
    return [](const ConstructionVariables& record)
    { return KavrinoBuilders::generalBuilder(record, noPointers).checkedAs<Interface>("record")->createConstructionVariables(); };
}

// Used as the child of the shear stress record with the value 0.047. The correction flag has to be
// given although no test here looks at it, because the child is built as well and is refused
// without it.
ConstructionVariables constantThreshold(double value)
{
    return TestRecord(Type::CalcThresholdForInitiationOfBedloadMotion, "ConstantThresholdForInitiationOfBedloadMotion")
        .doubles("constantThreshold", {value})
        .bools("correctionForBedloadWeightAtSteepCounterSlopes", {false});
}

// The width is a parameter because the record is used both alone, with 4.5, and as the alluvium
// channel of a parallel shift, with 6.0.
ConstructionVariables rectangularChannel(double channelWidth)
{
    return TestRecord(Type::ChannelGeometry, "InfinitelyDeepRectangularChannel").doubles("channelWidth", {channelWidth});
}

// Leaves out poleniFactor, so that SillFactory can see the default. The PoleniSill case that is
// written back and compared sets the factor itself and therefore does not use this function.
ConstructionVariables poleniSill(double overfallWidth)
{
    return TestRecord(Type::SillProperties, "PoleniSill").doubles("overfallWidth", {overfallWidth});
}

// Takes any record as the channel and does not check its type, so a test can also put a sill there
// and see the builder refuse it.
ConstructionVariables parallelShift(const ConstructionVariables& alluviumChannel)
{
    return TestRecord(Type::GeometricalChannelBehaviour, "ParallelShiftOfBasicGeometry")
        .objects("alluviumChannel", {alluviumChannel})
        .bools("upstreamOfSillsWedgeShapedInsteadOfParallelUpdate", {true});
}

// Carries the same labels for both settings of the flag; with false, the percentile 90.0 is
// replaced by 84.0 when the object is built. The lower value 1.5 is above the 0.1 given as its
// minimum, and the gap of 1.0 to the upper value is above the 0.2 given for the difference.
ConstructionVariables stratigraphyWithThresholds(bool dynamicThresholds)
{
    return TestRecord(Type::StrataSorting, "StratigraphyWithThresholdBasedUpdate")
        .doubles("incrementLayerThickness", {0.05})
        .bools("dynamicThresholds", {dynamicThresholds})
        .doubles("referenceGrainSizePercentile", {90.0})
        .doubles("valueOrFactorForLowerThresholdForActiveLayerThickness", {1.5})
        .doubles("valueOrFactorForUpperThresholdForActiveLayerThickness", {2.5})
        .doubles("minimumLowerThresholdForActiveLayerThickness", {0.1})
        .doubles("minimumDifferenceBetweenThresholdsForActiveLayerThickness", {0.2});
}

// Gives the factor 2.5 and the percentile 70.0 for both settings of the flag. With true they come
// back as given; with false they are replaced, so a record with false cannot go through the round
// trip check.
ConstructionVariables twoLayers(const char* realisation, bool dynamicLayerThickness)
{
    return TestRecord(Type::StrataSorting, realisation)
        .doubles("layerThickness", {0.3})
        .bools("dynamicLayerThickness", {dynamicLayerThickness})
        .doubles("layerThicknessFactor", {2.5})
        .doubles("referenceGrainSizePercentile", {70.0});
}

// Theta values that are exact in binary, so that the derived value written back is the given one.
ConstructionVariables shearStressBasedTwoLayers(bool usePredefinedBreakUpConditions)
{
    // Kept as a named record and not returned as one chain, because the labels for the predefined
    // conditions are added only in some cases.
    TestRecord record(Type::StrataSorting, "TwoLayerWithShearStressBasedUpdate");
    record.doubles("layerThickness", {0.3})
        .bools("dynamicLayerThickness", {true})
        .doubles("layerThicknessFactor", {2.5})
        .doubles("referenceGrainSizePercentile", {70.0})
        .bools("dynamicBreakUpConditions", {true})
        .objects("thresholdCalculationMethod", {constantThreshold(0.047)})
        .bools("usePredefinedBreakUpConditions", {usePredefinedBreakUpConditions});
    // The same condition stands in shearStressLabels. A case has to pass the same flag to both
    // functions, or the expected labels would not match those in the record.
    if (usePredefinedBreakUpConditions)
    {
        record.doubles("referenceMedianDiameter", {0.03})
            .doubles("thetaCriticalForActiveLayer", {0.125})
            .doubles("thetaCriticalForSublayer", {0.0625});
    }
    return record;
}

// These three texts are ends of messages, put behind the name of a label. They are kept apart
// because layer thickness settings are reported for both two-layer realisations together, while
// break-up settings are reported for the shear stress one alone.
const std::string twoLayerText =
    " is needed for the construction of the StrataSorting TwoLayerWithContinuousUpdate or TwoLayerWithShearStressBasedUpdate.";
const std::string shearStressText = " is needed for the construction of the StrataSorting TwoLayerWithShearStressBasedUpdate.";
const std::string stratigraphyText = " is needed for the construction of the StrataSorting StratigraphyWithThresholdBasedUpdate.";

// Lists the required labels of the shear stress record in the order in which they are read, on
// which the test with two missing labels depends. Seven are always needed and three more follow
// for predefined conditions, so the list has 7 or 10 entries.
std::vector<RequiredLabel> shearStressLabels(bool usePredefinedBreakUpConditions)
{
    // The message for layerThickness names just StrataSorting and no realisation. It is the same
    // text as for the other sortings that need this label, which is why it is written out and not
    // put together from the constants.
    std::vector<RequiredLabel> labels = {
        {"layerThickness", "The variable layerThickness is needed for the construction of StrataSorting."},
        {"dynamicLayerThickness", "The variable dynamicLayerThickness" + twoLayerText},
        {"layerThicknessFactor", "The variable layerThicknessFactor" + twoLayerText},
        {"referenceGrainSizePercentile", "The variable referenceGrainSizePercentile" + twoLayerText},
        {"dynamicBreakUpConditions", "The variable dynamicBreakUpConditions" + shearStressText},
        {"thresholdCalculationMethod", "The variable thresholdCalculationMethod" + shearStressText},
        {"usePredefinedBreakUpConditions", "The variable usePredefinedBreakUpConditions" + shearStressText}};
    // Without predefined conditions these labels are not required and the record does not hold
    // them, so listing them would make the test expect an error that does not come.
    if (usePredefinedBreakUpConditions)
    {
        labels.push_back({"referenceMedianDiameter", "The variable referenceMedianDiameter" + shearStressText});
        labels.push_back({"thetaCriticalForActiveLayer", "The variable thetaCriticalForActiveLayer" + shearStressText});
        labels.push_back({"thetaCriticalForSublayer", "The variable thetaCriticalForSublayer" + shearStressText});
    }
    return labels;
}

// Gives for each realisation a name, a complete record, its required labels and the function that
// builds and writes it. The name need not be that of the realisation: the shear stress sorting
// appears twice, once with the ending Predefined, because test names have to be unique.
std::vector<RealisationCase> stateStrategyCases()
{
    // Shared by the three grain types. It has no closing full stop, unlike the messages of the
    // sortings, and since texts are compared as a whole it must stay that way.
    const std::string grainTypeText = "The variable fractionalAbundance is needed for the construction of a GrainType";
    // The third member of a label, where given, is the result expected for an empty list: an empty
    // fractionalAbundance is accepted for all three grain types. The labels of PoleniSill do not
    // include poleniFactor, because a missing factor is replaced by a default and not reported.
    // Its record gives 0.5, which differs from that default, so the round trip shows that a given
    // factor is kept.
    return {
        {"NormalGrains",
         TestRecord(Type::GrainType, "NormalGrains").doubles("fractionalAbundance", {0.1, 0.2, 0.3}),
         {{"fractionalAbundance", grainTypeText, nothingThrown}},
         builtThroughGeneralBuilder<GrainType>()},
        {"TracerGrains",
         TestRecord(Type::GrainType, "TracerGrains").doubles("fractionalAbundance", {0.4, 0.5}),
         {{"fractionalAbundance", grainTypeText, nothingThrown}},
         builtThroughGeneralBuilder<GrainType>()},
        {"FishEggs",
         TestRecord(Type::GrainType, "FishEggs").doubles("fractionalAbundance", {0.6, 0.7}).ints("insertionLayer", {1}),
         {{"fractionalAbundance", grainTypeText, nothingThrown},
          {"insertionLayer", "The variable insertionLayer is needed for the construction of the GrainType FishEggs"}},
         builtThroughGeneralBuilder<GrainType>()},
        {"InfinitelyDeepRectangularChannel",
         rectangularChannel(4.5),
         {{"channelWidth",
           "The variable channelWidth is needed for the construction of the ChannelGeometry InfinitelyDeepRectangularChannel."}},
         builtThroughGeneralBuilder<ChannelGeometry>()},
        {"InfinitelyDeepVShapedChannel",
         TestRecord(Type::ChannelGeometry, "InfinitelyDeepVShapedChannel").doubles("bankSlope", {0.75}),
         {{"bankSlope", "The variable bankSlope is needed for the construction of the ChannelGeometry InfinitelyDeepVShapedChannel."}},
         builtThroughGeneralBuilder<ChannelGeometry>()},
        {"PoleniSill",
         TestRecord(Type::SillProperties, "PoleniSill").doubles("overfallWidth", {3.5}).doubles("poleniFactor", {0.5}),
         {{"overfallWidth", "The variable overfallWidth is needed for the construction of the SillProperties PoleniSill."}},
         builtThroughGeneralBuilder<SillProperties>()},
        {"ParallelShiftOfBasicGeometry",
         parallelShift(rectangularChannel(6.0)),
         {{"alluviumChannel", "The variable alluviumChannel is needed for the construction of a GeometricalChannelBehaviour"},
          {"upstreamOfSillsWedgeShapedInsteadOfParallelUpdate",
           "The variable upstreamOfSillsWedgeShapedInsteadOfParallelUpdate is needed for the construction of the "
           "GeometricalChannelBehaviour ParallelShiftOfBasicGeometry"}},
         builtThroughGeneralBuilder<GeometricalChannelBehaviour>()},
        {"StratigraphyWithThresholdBasedUpdate",
         stratigraphyWithThresholds(true),
         {{"incrementLayerThickness", "The variable incrementLayerThickness" + stratigraphyText},
          {"dynamicThresholds", "The variable dynamicThresholds" + stratigraphyText},
          {"referenceGrainSizePercentile", "The variable referenceGrainSizePercentile" + stratigraphyText},
          {"valueOrFactorForLowerThresholdForActiveLayerThickness",
           "The variable valueOrFactorForLowerThresholdForActiveLayerThickness" + stratigraphyText},
          {"valueOrFactorForUpperThresholdForActiveLayerThickness",
           "The variable valueOrFactorForUpperThresholdForActiveLayerThickness" + stratigraphyText},
          {"minimumLowerThresholdForActiveLayerThickness", "The variable minimumLowerThresholdForActiveLayerThickness" + stratigraphyText},
          {"minimumDifferenceBetweenThresholdsForActiveLayerThickness",
           "The variable minimumDifferenceBetweenThresholdsForActiveLayerThickness" + stratigraphyText}},
         builtThroughGeneralBuilder<StrataSorting>()},
        {"StratigraphyWithOLDConstantThresholdBasedUpdate",
         TestRecord(Type::StrataSorting, "StratigraphyWithOLDConstantThresholdBasedUpdate")
             .doubles("layerThickness", {0.4})
             .doubles("minimumLayerThicknessPerUnitLayerThickness", {0.6})
             .doubles("maximumLayerThicknessPerUnitLayerThickness", {1.7}),
         {{"layerThickness", "The variable layerThickness is needed for the construction of StrataSorting."},
          {"minimumLayerThicknessPerUnitLayerThickness",
           "The variable minimumLayerThicknessPerUnitLayerThickness is needed for the construction of the StrataSorting "
           "StratigraphyWithOLDConstantThresholdBasedUpdate."},
          {"maximumLayerThicknessPerUnitLayerThickness",
           "The variable maximumLayerThicknessPerUnitLayerThickness is needed for the construction of the StrataSorting "
           "StratigraphyWithOLDConstantThresholdBasedUpdate."}},
         builtThroughGeneralBuilder<StrataSorting>()},
        {"TwoLayerWithContinuousUpdate",
         twoLayers("TwoLayerWithContinuousUpdate", true),
         {{"layerThickness", "The variable layerThickness is needed for the construction of StrataSorting."},
          {"dynamicLayerThickness", "The variable dynamicLayerThickness" + twoLayerText},
          {"layerThicknessFactor", "The variable layerThicknessFactor" + twoLayerText},
          {"referenceGrainSizePercentile", "The variable referenceGrainSizePercentile" + twoLayerText}},
         builtThroughGeneralBuilder<StrataSorting>()},
        {"TwoLayerWithShearStressBasedUpdate", shearStressBasedTwoLayers(false), shearStressLabels(false),
         builtThroughGeneralBuilder<StrataSorting>()},
        {"TwoLayerWithShearStressBasedUpdatePredefined", shearStressBasedTwoLayers(true), shearStressLabels(true),
         builtThroughGeneralBuilder<StrataSorting>()},
        {"SingleLayerNoSorting",
         TestRecord(Type::StrataSorting, "SingleLayerNoSorting").doubles("layerThickness", {0.35}),
         {{"layerThickness", "The variable layerThickness is needed for the construction of StrataSorting."}},
         builtThroughGeneralBuilder<StrataSorting>()},
        {"BedrockRoughnessEquivalentRepresentativeGrainDiameter",
         TestRecord(Type::AdditionalRiverReachPropertyType, "BedrockRoughnessEquivalentRepresentativeGrainDiameter")
             .doubles("equivalentGrainDiameter", {0.25}),
         {{"equivalentGrainDiameter",
           "The variable equivalentGrainDiameter is needed for the construction of the AdditionalRiverReachPropertyType "
           "BedrockRoughnessEquivalentRepresentativeGrainDiameter."}},
         builtThroughGeneralBuilder<AdditionalRiverReachPropertyType>()},
    };
}

// Has no members of its own; the case in GetParam() brings both the data and the function to build
// with, so one suite can serve records of several interfaces.
class StateStrategies : public ::testing::TestWithParam<RealisationCase>
{
};

TEST_P(StateStrategies, EachMissingLabelIsReported) { expectEachMissingLabelReported(GetParam()); }
// Expects the earlier of two missing labels to be reported, so the order of each label list in
// stateStrategyCases is part of the test and not a matter of style.
TEST_P(StateStrategies, OfTwoMissingLabelsTheFirstReadIsReported) { expectFirstOfTwoMissingLabelsReported(GetParam()); }
TEST_P(StateStrategies, EmptyLabelsAreReported) { expectEmptyLabelsReported(GetParam()); }
// Needs records whose values come back as they were given. That is why the cases use true for
// dynamicLayerThickness and dynamicThresholds: with false, some values would be replaced on
// building.
TEST_P(StateStrategies, WrittenRecordBuildsTheSameObject) { expectRecordRebuilt(GetParam()); }

// Names the tests after the cases and not by position, so that a failure points to its realisation
// and adding a case leaves the other names alone.
INSTANTIATE_TEST_SUITE_P(Realisations, StateStrategies, ::testing::ValuesIn(stateStrategyCases()),
                         [](const ::testing::TestParamInfo<RealisationCase>& info) { return realisationCaseName(info.param); });

// A shortcut for the StrataSorting tests below. A record of another interface does not belong
// here, since the built object is asked for as StrataSorting.
ConstructionVariables buildAndWrite(const ConstructionVariables& record)
{
    return KavrinoBuilders::generalBuilder(record, noPointers).checkedAs<StrataSorting>("record")->createConstructionVariables();
}

TEST(StrataSortingFactory, FixedThicknessTakesFactorOneAndPercentile84WhateverTheRecordHolds)
{
    // The record holds 2.5 and 70.0, so the expected 1.0 and 84.0 cannot come from it. They show
    // that both labels, although required to be present, have no effect for a fixed thickness.
    const ConstructionVariables written = buildAndWrite(twoLayers("TwoLayerWithContinuousUpdate", false));
    EXPECT_EQ(written.labelledDoubles.at("layerThicknessFactor"), std::vector<double>{1.0});
    EXPECT_EQ(written.labelledDoubles.at("referenceGrainSizePercentile"), std::vector<double>{84.0});
}

TEST(StrataSortingFactory, FixedThresholdsTakePercentile84AndNeedNoLayerThickness)
{
    // The record holds 90.0 as percentile and no layerThickness at all. That the build succeeds
    // covers the second half of the test name, and the written 84.0 covers the first.
    const ConstructionVariables written = buildAndWrite(stratigraphyWithThresholds(false));
    EXPECT_EQ(written.labelledDoubles.at("referenceGrainSizePercentile"), std::vector<double>{84.0});
}

// The target follows from the thresholds: a rebuilt sorting recomputes it, so it is never read.
TEST(StrataSortingFactory, TheThresholdStratigraphyWritesItsTargetThicknessButReadsNone)
{
    ConstructionVariables record = stratigraphyWithThresholds(false);
    // Puts the label into the record with an empty list, so there is no number that could be read
    // from it and passed on.
    record.labelledDoubles["layerThickness"] = {};
    const ConstructionVariables written = buildAndWrite(record);
    // 2.0 lies midway between the thresholds 1.5 and 2.5 of the record, so the written thickness
    // can only have been worked out from them.
    EXPECT_EQ(written.labelledDoubles.at("layerThickness"), std::vector<double>{2.0});
}

TEST(SillFactory, WithoutFactorTheSillTakesOneOverRootThree)
{
    // poleniSill(2.0) gives the width alone, so the factor in the written record has to be the
    // default.
    const ConstructionVariables written =
        KavrinoBuilders::generalBuilder(poleniSill(2.0), noPointers).checkedAs<SillProperties>("sill")->createConstructionVariables();
    // The comparison is exact. The literal is one over the square root of three to the full
    // precision of a double, so a default rounded to 0.577 would fail.
    EXPECT_EQ(written.labelledDoubles.at("poleniFactor"), std::vector<double>{0.5773502691896258});
}

// RelativeAbundance is accepted as a second text for normal grains, but it does not survive
// writing: the object gives back NormalGrains. Such a record would therefore fail the round trip
// check and has a test of its own.
TEST(GrainTypeFactory, RelativeAbundanceGivesNormalGrains)
{
    const ConstructionVariables written =
        KavrinoBuilders::generalBuilder(TestRecord(Type::GrainType, "RelativeAbundance").doubles("fractionalAbundance", {0.5, 0.5}),
                                        noPointers)
            .checkedAs<GrainType>("grains")
            ->createConstructionVariables();
    EXPECT_EQ(written.realisationType, "NormalGrains");
    EXPECT_EQ(written.labelledDoubles.at("fractionalAbundance"), (std::vector<double>{0.5, 0.5}));
}

// Used for records that the builder must turn down; each case holds the record and the whole text
// of the expected error.
class RefusedRecords : public ::testing::TestWithParam<RefusedRecordCase>
{
};

TEST_P(RefusedRecords, FailWithTheirMessage)
{
    // GetParam() is static and noPointers is global, so the lambda needs no capture. A build that
    // succeeds fails the test too, since no error text is then there to compare.
    EXPECT_EQ(thrownText([] { KavrinoBuilders::generalBuilder(GetParam().record, noPointers); }), GetParam().message);
}

// The first two cases show that realisation texts must match exactly: one trailing blank or a
// small first letter is enough for refusal. ScourChain is different, as the text is known but has
// no build method. SternbergAbrasionWithoutFining is refused as a property with a message of its
// own. In the last case the sill is a valid record, but it stands under a label that needs a
// ChannelGeometry.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRecords,
    ::testing::Values(
        RefusedRecordCase{"SillTextWithTrailingBlank", TestRecord(Type::SillProperties, "PoleniSill ").doubles("overfallWidth", {2.0}),
                    "String \"PoleniSill \" not mapped to type of sill properties."},
        RefusedRecordCase{"GrainTextInOtherCase", TestRecord(Type::GrainType, "normalGrains").doubles("fractionalAbundance", {1.0}),
                    "String \"normalGrains\" not mapped to type of grains."},
        RefusedRecordCase{"ScourChain", TestRecord(Type::AdditionalRiverReachPropertyType, "ScourChain"),
                    "The build method for ScourChainProperties has not been implemented yet."},
        RefusedRecordCase{"ReachMethodAsProperty", TestRecord(Type::AdditionalRiverReachPropertyType, "SternbergAbrasionWithoutFining"),
                    "Invalid Additional River Reach Property and Method Type"},
        RefusedRecordCase{"RiverSystemPropertyType",
                    TestRecord(Type::AdditionalRiverSystemPropertyType, "BedrockRoughnessEquivalentRepresentativeGrainDiameter"),
                    "String \"BedrockRoughnessEquivalentRepresentativeGrainDiameter\" not mapped to type of additional river "
                    "system property and method."},
        RefusedRecordCase{"RiverSystemMethodType", TestRecord(Type::AdditionalRiverSystemMethodType, ""),
                    "String \"\" not mapped to type of additional river system property and method."},
        RefusedRecordCase{"OtherInterfaceUnderLabel", parallelShift(poleniSill(2.0)),
                    "The variable alluviumChannel holds an object of type SillProperties, but one of type ChannelGeometry is "
                    "needed."}),
    [](const ::testing::TestParamInfo<RefusedRecordCase>& info) { return std::string(info.param.name); });

using Factory = std::function<void(const ConstructionVariables&)>;

// Pairs a builder function with its name, so that functions with different return types can be run
// by the same test.
struct FactoryCase
{
    // Used both as the test name and inside the expected message, so it has to be spelt exactly
    // like the name that the builder puts in its error.
    const char* name;
    Factory build;
};

// Wraps a builder function in a common signature. The function is a template argument, so it is
// fixed at compile time and the lambda needs no capture; the result is dropped, which lets
// builders of different interfaces share the type Factory.
template <auto factory>
Factory calling()
{
    // BuiltChildren() is empty, which is enough because the refusal is expected before children
    // are looked at. This wrapper is therefore not suited to building a record that nests others.
    return [](const ConstructionVariables& record) { factory(record, noPointers, BuiltChildren()); };
}

// Gives GoogleTest a readable text for a case. The structure holds a std::function, whose bytes
// would say nothing useful in a failure message.
void PrintTo(const FactoryCase& factoryCase, std::ostream* stream)
{
    *stream << factoryCase.name;
}

// Instantiated twice below, for state strategies and for method strategies. The two need different
// prefixes, because GoogleTest tells instantiations of one suite apart by them.
class Factories : public ::testing::TestWithParam<FactoryCase>
{
};

// Reachable only by a direct call: the general builder chooses the factory by the record's type.
TEST_P(Factories, RefuseARecordOfAnotherInterfaceBeforeReadingIt)
{
    // Type::Grains is not the type of any builder listed below, not even of grainTypeBuilder,
    // which expects Type::GrainType. The record has no labels, so a builder that read it before
    // checking its type would report something else.
    const ConstructionVariables grains = TestRecord(Type::Grains);
    // For grainTypeBuilder the expected text ends in "(grainTypeBuilder)", so the test also shows
    // that each builder reports its own name and not that of a neighbour.
    EXPECT_EQ(thrownText([&] { GetParam().build(grains); }),
              std::string("Application of not matching interface builder. (") + GetParam().name + ")");
}

// Each entry names the same builder twice, as text and as function. If the two differ, the test
// fails on the name in brackets although the builder itself works.
INSTANTIATE_TEST_SUITE_P(
    StateStrategies, Factories,
    ::testing::Values(
        FactoryCase{"grainTypeBuilder", calling<&KavrinoInterfaceRealisationBuilders::grainTypeBuilder>()},
        FactoryCase{"channelGeometryBuilder", calling<&KavrinoInterfaceRealisationBuilders::channelGeometryBuilder>()},
        FactoryCase{"sillPropertiesBuilder", calling<&KavrinoInterfaceRealisationBuilders::sillPropertiesBuilder>()},
        FactoryCase{"geometricalChannelBehaviourBuilder",
                    calling<&KavrinoInterfaceRealisationBuilders::geometricalChannelBehaviourBuilder>()},
        FactoryCase{"strataSortingBuilder", calling<&KavrinoInterfaceRealisationBuilders::strataSortingBuilder>()},
        FactoryCase{"additionalRiverReachPropertyTypeBuilder",
                    calling<&KavrinoInterfaceRealisationBuilders::additionalRiverReachPropertyTypeBuilder>()},
        FactoryCase{"additionalRiverSystemPropertyTypeBuilder",
                    calling<&KavrinoInterfaceRealisationBuilders::additionalRiverSystemPropertyTypeBuilder>()},
        FactoryCase{"additionalRiverSystemMethodTypeBuilder",
                    calling<&KavrinoInterfaceRealisationBuilders::additionalRiverSystemMethodTypeBuilder>()}),
    [](const ::testing::TestParamInfo<FactoryCase>& info) { return std::string(info.param.name); });

// Includes sediment builders, whose successful builds are tested with overallMethods present. Here
// noPointers is enough, because the type of the record is refused before any top-level object is
// needed. A new builder should be added to one of the two lists, as nothing else here would run
// its type check.
INSTANTIATE_TEST_SUITE_P(
    MethodStrategies, Factories,
    ::testing::Values(
        FactoryCase{"calcTauBuilder", calling<&KavrinoInterfaceRealisationBuilders::calcTauBuilder>()},
        FactoryCase{"calcGradientBuilder", calling<&KavrinoInterfaceRealisationBuilders::calcGradientBuilder>()},
        FactoryCase{"flowResistanceBuilder", calling<&KavrinoInterfaceRealisationBuilders::flowResistanceBuilder>()},
        FactoryCase{"flowTypeMethodsBuilder", calling<&KavrinoInterfaceRealisationBuilders::flowTypeMethodsBuilder>()},
        FactoryCase{"sedimentFlowTypeMethodsBuilder",
                    calling<&KavrinoInterfaceRealisationBuilders::sedimentFlowTypeMethodsBuilder>()},
        FactoryCase{"calcBedloadCapacityBuilder", calling<&KavrinoInterfaceRealisationBuilders::calcBedloadCapacityBuilder>()},
        FactoryCase{"calcHidingFactorsBuilder", calling<&KavrinoInterfaceRealisationBuilders::calcHidingFactorsBuilder>()},
        FactoryCase{"calcThresholdForInitiationOfBedloadMotionBuilder",
                    calling<&KavrinoInterfaceRealisationBuilders::calcThresholdForInitiationOfBedloadMotionBuilder>()},
        FactoryCase{"calcBedloadVelocityBuilder", calling<&KavrinoInterfaceRealisationBuilders::calcBedloadVelocityBuilder>()},
        FactoryCase{"estimateThicknessOfMovingSedimentLayerBuilder",
                    calling<&KavrinoInterfaceRealisationBuilders::estimateThicknessOfMovingSedimentLayerBuilder>()},
        FactoryCase{"calcActiveWidthBuilder", calling<&KavrinoInterfaceRealisationBuilders::calcActiveWidthBuilder>()},
        FactoryCase{"changeRateModifiersTypeBuilder",
                    calling<&KavrinoInterfaceRealisationBuilders::changeRateModifiersTypeBuilder>()},
        FactoryCase{"additionalRiverReachMethodTypeBuilder",
                    calling<&KavrinoInterfaceRealisationBuilders::additionalRiverReachMethodTypeBuilder>()}),
    [](const ::testing::TestParamInfo<FactoryCase>& info) { return std::string(info.param.name); });

} // namespace

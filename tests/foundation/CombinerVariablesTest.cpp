/*
 * Checks the conversions between enumeration members and their texts, and the tables behind them.
 * The enumerations that have members are reduced to a common form working on int and std::string,
 * and one parameterized suite runs the same checks over them. Separate tests cover what does not
 * fit that pattern: the alias, the enumeration without members, irregular messages, the external
 * prefix, the numbering of the reach properties and use before main. The check that ties a table
 * to its enumeration is tried on a small enumeration defined here.
 */
#include "foundation/CombinerVariables.h"
#include "foundation/EnumerationTexts.h"
#include "support/ThrownText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{

using CV = Kavrino::CombinerVariables;
using Kavrino::thrownText;


// One enumeration, reduced to plain values so that all of them run through the same checks.
struct EnumerationCase
{
    // Also serves as the suffix of the generated test names, so it has to be unique and a plain
    // identifier, and the alias for the grains is attached by it.
    std::string name;
    // Members travel as int, which lets one non-template struct hold the functions of different
    // enumerations and lets a test pass numbers that belong to no member, such as -1.
    std::function<std::string(int)> toText;
    std::function<int(const std::string&)> fromText;
    // Comes from the function that returns its table by value, while sharedTable comes from the
    // one that returns a reference. Both are converted to the same map type so that they can be
    // compared directly.
    std::function<std::map<std::string, int>()> createdTable;
    std::function<std::map<std::string, int>()> sharedTable;
    // The same four conversions through the templates, which the named ones stand for.
    std::function<std::string(int)> templateToText;
    std::function<int(const std::string&)> templateFromText;
    std::function<std::map<std::string, int>()> templateCreatedTable;
    std::function<std::map<std::string, int>()> templateSharedTable;
    // The complete message expected when a number outside the members is turned into text. It is
    // kept word for word because the wording follows no common pattern.
    std::string invalidValueText;
    // Only the end of the message for a rejected text; the tests put the word String and the
    // quoted text in front of it.
    std::string phrase;
    // The index is the numeric value of the member, so the order here is part of the expectation:
    // for the grains, index 2 is "FishEggs" and stands for value 2.
    std::vector<std::string> texts; // texts in value order
    // Further texts that parse to a member but are not given back for it. Empty unless
    // allEnumerationsWithMembers fills it in.
    std::map<std::string, int> aliases;
};

// Copies a table with its enumerators turned into int, so that tables of different enumerations
// share one type. Taking a const reference lets it accept both the temporary from a create
// function and the shared table, which stays unchanged.
template <typename Enumeration>
std::map<std::string, int> asValues(const std::map<std::string, Enumeration>& table)
{
    std::map<std::string, int> result;
    for (const auto& entry : table)
    {
        // The keys come from another map and are therefore unique, so emplace cannot drop an entry
        // here.
        result.emplace(entry.first, static_cast<int>(entry.second));
    }
    return result;
}

// Builds one case from the named functions of an enumeration and adds the template calls for the
// same enumeration. The function pointer types tie the arguments together: passing the parser or
// table of another enumeration does not compile. The texts are plain strings, however, and a
// mix-up there shows only when the tests run.
template <typename Enumeration>
EnumerationCase makeCase(std::string name, std::string (*toText)(Enumeration),
                         Enumeration (*fromText)(const std::string&),
                         std::map<std::string, Enumeration> (*createTable)(),
                         const std::map<std::string, Enumeration>& (*sharedTable)(),
                         std::string invalidValueText, std::string phrase, std::vector<std::string> texts)
{
    EnumerationCase result;
    result.name = std::move(name);
    // The cast does not check the number, so values outside the members reach the conversion,
    // which the tests for invalid values depend on.
    result.toText = [toText](int value) { return toText(static_cast<Enumeration>(value)); };
    result.fromText = [fromText](const std::string& text) { return static_cast<int>(fromText(text)); };
    // The table is built anew at each call and not once here, so a test sees what the function
    // returns while that test is running.
    result.createdTable = [createTable]() { return asValues(createTable()); };
    result.sharedTable = [sharedTable]() { return asValues(sharedTable()); };
    // Nothing is captured: the template argument alone selects the enumeration, whereas the
    // functions above are chosen by the pointers passed in.
    result.templateToText = [](int value) { return CV::textOf(static_cast<Enumeration>(value)); };
    result.templateFromText = [](const std::string& text) { return static_cast<int>(CV::parse<Enumeration>(text)); };
    result.templateCreatedTable = []() { return asValues(CV::createMapOf<Enumeration>()); };
    result.templateSharedTable = []() { return asValues(CV::mapOf<Enumeration>()); };
    result.invalidValueText = std::move(invalidValueText);
    result.phrase = std::move(phrase);
    result.texts = std::move(texts);
    return result;
}

// Lists the expected texts and messages as literals, independent of the tables under test. A
// member added to an enumeration needs its text here at the position equal to its value; without
// it, the number just past the list no longer throws and the table comparison finds an extra
// entry. The enumeration without members is left out because the suite takes the first and last
// text of each list, which an empty list does not have.
std::vector<EnumerationCase> allEnumerationsWithMembers()
{
    // The function types are not enough to catch a wrong message, so the literals matter: the
    // change rates, for instance, expect "Invalid Additional River Parameter Type", and the reach
    // properties are rejected as "regular river parameters".
    std::vector<EnumerationCase> cases = {
    makeCase<CV::TypesOfUserInputReaders>("TypesOfUserInputReaders", &CV::typeOfUserInputReadersToString, &CV::stringToTypeOfUserInputReaders,
        &CV::createMapForTypesOfUserInputReaders, &CV::mapForTypesOfUserInputReaders,
        "Invalid User Input Reader Type",
        "not mapped to type of user input readers.",
        {
         "VerbatimTranslationFromXMLToConstructionVariables",
         "StandardInput"}),
    makeCase<CV::TypesOfCombinersAndInterfaces>("TypesOfCombinersAndInterfaces", &CV::typeOfCombinersAndInterfacesToString, &CV::stringToTypeOfCombinersAndInterfaces,
        &CV::createMapForTypesOfCombinersAndInterfaces, &CV::mapForTypesOfCombinersAndInterfaces,
        "Invalid type of combiners and interfaces",
        "not mapped to type of combiners and interfaces.",
        {
         "Kavrino",
         "NumericRootFinder",
         "OutputMethods",
         "OutputMethodType",
         "UserInputReader",
         "OverallParameters",
         "RiverSystemProperties",
         "AdditionalRiverSystemProperties",
         "AdditionalRiverSystemPropertyType",
         "RegularRiverSystemProperties",
         "RiverReachProperties",
         "AdditionalRiverReachProperties",
         "AdditionalRiverReachPropertyType",
         "RegularRiverReachProperties",
         "Grains",
         "GrainType",
         "GeometricalChannelBehaviour",
         "ChannelGeometry",
         "StrataSorting",
         "SillProperties",
         "OverallMethods",
         "CalcGradient",
         "FlowResistance",
         "RiverSystemMethods",
         "AdditionalRiverSystemMethods",
         "AdditionalRiverSystemMethodType",
         "RegularRiverSystemMethods",
         "FlowMethods",
         "FlowTypeMethods",
         "SedimentFlowMethods",
         "SedimentFlowTypeMethods",
         "CalcBedloadCapacity",
         "ChangeRateModifiers",
         "ChangeRateModifiersForSingleFlowMethod",
         "ChangeRateModifiersType",
         "RiverReachMethods",
         "AdditionalRiverReachMethods",
         "AdditionalRiverReachMethodType",
         "RegularRiverReachMethods",
         "CalcTau",
         "CalcBedloadVelocity",
         "EstimateThicknessOfMovingSedimentLayer",
         "CalcActiveWidth",
         "CalcThresholdForInitiationOfBedloadMotion",
         "CalcHidingFactors",
         "TimeSeriesEntry",
         "TimeSeries"}),
    makeCase<CV::TypesOfNumericRootFinder>("TypesOfNumericRootFinder", &CV::typeOfNumericRootFinderToString, &CV::stringToTypeOfNumericRootFinder,
        &CV::createMapForTypesOfNumericRootFinder, &CV::mapForTypesOfNumericRootFinder,
        "Invalid NumericRootFinder Type",
        "not mapped to type of numeric root finder.",
        {
         "BisectionMethod",
         "SecantMethod",
         "FalsePositionMethod",
         "RiddersMethod",
         "BrentMethod"}),
    makeCase<CV::TypesOfGrains>("TypesOfGrains", &CV::typeOfGrainsToString, &CV::stringToTypeOfGrains,
        &CV::createMapForTypesOfGrains, &CV::mapForTypesOfGrains,
        "Invalid Grain Type",
        "not mapped to type of grains.",
        {
         "NormalGrains",
         "TracerGrains",
         "FishEggs"}),
    makeCase<CV::TypesOfRegularRiverReachProperties>("TypesOfRegularRiverReachProperties", &CV::typeOfRegularRiverReachPropertiesToString, &CV::stringToTypeOfRegularRiverReachProperties,
        &CV::createMapForTypesOfRegularRiverReachProperties, &CV::mapForTypesOfRegularRiverReachProperties,
        "Invalid Regular River Reach Property",
        "not mapped to type of regular river parameters.",
        {
         "elevation",
         "length",
         "sillOccurence",
         "sillTopEdgeElevation",
         "discharge",
         "flowVelocity",
         "maximumWaterdepth",
         "waterLevel",
         "hydraulicHead",
         "kineticComponentOfHydraulicHead",
         "bedShearStress",
         "activeWidth",
         "strataPerUnitBedSurface",
         "strataPerUnitBedSurfaceIncludingPoreVolume",
         "alluviumThicknessIncludingPoreVolume",
         "bedrockElevation",
         "activeLayerPerUnitBedSurface",
         "activeLayerPerUnitBedSurfaceIncludingPoreVolume",
         "activeLayerPerUnitBedSurfaceOverallVolume",
         "activeLayerPerUnitBedSurfaceOverallVolumeIncludingPoreVolume",
         "activeLayerPerUnitBedSurfaceMedianGrainDiameter",
         "activeLayerPerUnitBedSurfaceArithmeticMeanGrainDiameter",
         "activeLayerPerUnitBedSurfaceGeometricMeanGrainDiameter",
         "activeLayerPerUnitBedSurfaceD20",
         "activeLayerPerUnitBedSurfaceD30",
         "activeLayerPerUnitBedSurfaceD50",
         "activeLayerPerUnitBedSurfaceD84",
         "activeLayerPerUnitBedSurfaceD90",
         "bedslope",
         "waterEnergyslope",
         "sedimentEnergyslope",
         "unreducedSedimentEnergyslope",
         "waterVolumeChangeRate",
         "waterVolumeChange",
         "erosionRate",
         "erosionRateIncludingPoreVolume",
         "erosionRateOverallVolume",
         "erosionRateOverallVolumeIncludingPoreVolume",
         "erosionRateMedianGrainDiameter",
         "erosionRateArithmeticMeanGrainDiameter",
         "erosionRateGeometricMeanGrainDiameter",
         "erosionRateD20",
         "erosionRateD30",
         "erosionRateD50",
         "erosionRateD84",
         "erosionRateD90",
         "depositionRate",
         "depositionRateIncludingPoreVolume",
         "depositionRateOverallVolume",
         "depositionRateOverallVolumeIncludingPoreVolume",
         "depositionRateMedianGrainDiameter",
         "depositionRateArithmeticMeanGrainDiameter",
         "depositionRateGeometricMeanGrainDiameter",
         "depositionRateD20",
         "depositionRateD30",
         "depositionRateD50",
         "depositionRateD84",
         "depositionRateD90",
         "erosion",
         "erosionIncludingPoreVolume",
         "erosionOverallVolume",
         "erosionOverallVolumeIncludingPoreVolume",
         "erosionMedianGrainDiameter",
         "erosionArithmeticMeanGrainDiameter",
         "erosionGeometricMeanGrainDiameter",
         "erosionD20",
         "erosionD30",
         "erosionD50",
         "erosionD84",
         "erosionD90",
         "deposition",
         "depositionIncludingPoreVolume",
         "depositionOverallVolume",
         "depositionOverallVolumeIncludingPoreVolume",
         "depositionMedianGrainDiameter",
         "depositionArithmeticMeanGrainDiameter",
         "depositionGeometricMeanGrainDiameter",
         "depositionD20",
         "depositionD30",
         "depositionD50",
         "depositionD84",
         "depositionD90",
         "erosionPerUnitBedSurface",
         "erosionPerUnitBedSurfaceIncludingPoreVolume",
         "erosionPerUnitBedSurfaceOverallVolume",
         "erosionPerUnitBedSurfaceOverallVolumeIncludingPoreVolume",
         "erosionPerUnitBedSurfaceMedianGrainDiameter",
         "erosionPerUnitBedSurfaceArithmeticMeanGrainDiameter",
         "erosionPerUnitBedSurfaceGeometricMeanGrainDiameter",
         "erosionPerUnitBedSurfaceD20",
         "erosionPerUnitBedSurfaceD30",
         "erosionPerUnitBedSurfaceD50",
         "erosionPerUnitBedSurfaceD84",
         "erosionPerUnitBedSurfaceD90",
         "depositionPerUnitBedSurface",
         "depositionPerUnitBedSurfaceIncludingPoreVolume",
         "depositionPerUnitBedSurfaceOverallVolume",
         "depositionPerUnitBedSurfaceOverallVolumeIncludingPoreVolume",
         "depositionPerUnitBedSurfaceMedianGrainDiameter",
         "depositionPerUnitBedSurfaceArithmeticMeanGrainDiameter",
         "depositionPerUnitBedSurfaceGeometricMeanGrainDiameter",
         "depositionPerUnitBedSurfaceD20",
         "depositionPerUnitBedSurfaceD30",
         "depositionPerUnitBedSurfaceD50",
         "depositionPerUnitBedSurfaceD84",
         "depositionPerUnitBedSurfaceD90"}),
    makeCase<CV::TypesOfAdditionalRiverReachPropertyAndMethod>("TypesOfAdditionalRiverReachPropertyAndMethod", &CV::typeOfAdditionalRiverReachPropertyAndMethodToString, &CV::stringToTypeOfAdditionalRiverReachPropertyAndMethod,
        &CV::createMapForTypesOfAdditionalRiverReachPropertyAndMethod, &CV::mapForTypesOfAdditionalRiverReachPropertyAndMethod,
        "Invalid Additional River Reach Property and Method Type",
        "not mapped to type of additional river reach property and method.",
        {
         "BedrockRoughnessEquivalentRepresentativeGrainDiameter",
         "PreventLocalGrainSizeDistributionChanges",
         "InstantaneousSedimentInputs",
         "SternbergAbrasionWithoutFining",
         "SternbergAbrasionIncludingFining",
         "ScourChain"}),
    makeCase<CV::TypesOfChangeRates>("TypesOfChangeRates", &CV::typeOfChangeRateToString, &CV::stringToTypeOfChangeRates,
        &CV::createMapForTypesOfChangeRates, &CV::mapForTypesOfChangeRates,
        "Invalid Additional River Parameter Type",
        "not mapped to type of change rates.",
        {
         "WaterdepthChange",
         "RelativeTwoCellBedSlopeChange",
         "EnergySlopeChange"}),
    makeCase<CV::TypesOfGeneralFlowMethods>("TypesOfGeneralFlowMethods", &CV::typeOfGeneralFlowMethodsToString, &CV::stringToTypeOfGeneralFlowMethods,
        &CV::createMapForTypesOfGeneralFlowMethods, &CV::mapForTypesOfGeneralFlowMethods,
        "Invalid General Flow Method Type",
        "not mapped to type of general flow methods.",
        {
         "WaterFlowMethodsInGeneral",
         "SedimentFlowMethodsInGeneral"}),
    makeCase<CV::TypesOfFlowMethods>("TypesOfFlowMethods", &CV::typeOfFlowMethodsToString, &CV::stringToTypeOfFlowMethods,
        &CV::createMapForTypesOfFlowMethods, &CV::mapForTypesOfFlowMethods,
        "Invalid Flow Method Type",
        "not mapped to type of flow methods.",
        {
         "ImplicitKinematicWave",
         "ExplicitKinematicWave",
         "UniformDischarge",
         "SedimentFlowMethods"}),
    makeCase<CV::TypesOfSedimentFlowMethods>("TypesOfSedimentFlowMethods", &CV::typeOfSedimentFlowMethodsToString, &CV::stringToTypeOfSedimentFlowMethods,
        &CV::createMapForTypesOfSedimentFlowMethods, &CV::mapForTypesOfSedimentFlowMethods,
        "Invalid Sediment Flow Method Type",
        "not mapped to type of sediment flow methods.",
        {
         "SuspensionLoadFlowMethods",
         "BedloadFlowMethods"}),
    makeCase<CV::TypesOfGradientCalculationMethod>("TypesOfGradientCalculationMethod", &CV::typeOfGradientCalculationMethodToString, &CV::stringToTypeOfGradientCalculationMethod,
        &CV::createMapForTypesOfGradientCalculationMethod, &CV::mapForTypesOfGradientCalculationMethod,
        "Invalid Gradient Calculation Method Type",
        "not mapped to type of gradient calculation method.",
        {
         "SimpleDownstreamTwoCellGradient",
         "SimpleThreeCellGradient",
         "SimpleDownstreamTwoCellGradientWithCenteredValues",
         "SimpleThreeCellGradientWithCenteredValues",
         "ReducedWaterEnergyslope",
         "ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable",
         "ReturnBedslope",
         "ReturnWaterEnergyslope"}),
    makeCase<CV::TypesOfChangeRateModifiers>("TypesOfChangeRateModifiers", &CV::typeOfChangeRateModifiersToString, &CV::stringToTypeOfChangeRateModifiers,
        &CV::createMapForTypesOfChangeRateModifiers, &CV::mapForTypesOfChangeRateModifiers,
        "Invalid Change Rate Modifiers Type",
        "not mapped to type of change rate modifiers.",
        {
         "AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins",
         "RecirculateWater",
         "RecirculateSediment",
         "InputPropertyTimeSeriesLinearlyInterpolated"}),
    makeCase<CV::TypesOfOutputMethod>("TypesOfOutputMethod", &CV::typeOfOutputMethodToString, &CV::stringToTypeOfOutputMethod,
        &CV::createMapForTypesOfOutputMethod, &CV::mapForTypesOfOutputMethod,
        "Invalid Output Method Type",
        "not mapped to type of output method.",
        {
         "OutputVerbatimTranslationOfConstructionVariablesToXML",
         "OutputRegularRiverReachProperties",
         "OutputRegularRiverReachPropertiesForVisualInterpretation",
         "OutputAccumulatedBedloadTransport",
         "OutputSimulationSetup"}),
    makeCase<CV::TypesOfChannelGeometry>("TypesOfChannelGeometry", &CV::typeOfChannelGeometryToString, &CV::stringToTypeOfChannelGeometry,
        &CV::createMapForTypesOfChannelGeometry, &CV::mapForTypesOfChannelGeometry,
        "Invalid Channel Geometry Type",
        "not mapped to type of channel geometry.",
        {
         "InfinitelyDeepRectangularChannel",
         "InfinitelyDeepVShapedChannel"}),
    makeCase<CV::TypesOfGeometricalChannelBehaviour>("TypesOfGeometricalChannelBehaviour", &CV::typeOfGeometricalChannelBehaviourToString, &CV::stringToTypeOfGeometricalChannelBehaviour,
        &CV::createMapForTypesOfGeometricalChannelBehaviour, &CV::mapForTypesOfGeometricalChannelBehaviour,
        "Invalid Geometrical Channel Behaviour Type",
        "not mapped to type of geometrical channel behaviour.",
        {
         "ParallelShiftOfBasicGeometry"}),
    makeCase<CV::TypesOfStrataSorting>("TypesOfStrataSorting", &CV::typeOfStrataSortingToString, &CV::stringToTypeOfStrataSorting,
        &CV::createMapForTypesOfStrataSorting, &CV::mapForTypesOfStrataSorting,
        "Invalid Strata Sorting Type",
        "not mapped to type of strata sorting.",
        {
         "TwoLayerWithShearStressBasedUpdate",
         "StratigraphyWithThresholdBasedUpdate",
         "StratigraphyWithOLDConstantThresholdBasedUpdate",
         "TwoLayerWithContinuousUpdate",
         "SingleLayerNoSorting"}),
    makeCase<CV::TypesOfSillProperties>("TypesOfSillProperties", &CV::typeOfSillPropertiesToString, &CV::stringToTypeOfSillProperties,
        &CV::createMapForTypesOfSillProperties, &CV::mapForTypesOfSillProperties,
        "Invalid Sill Properties Type",
        "not mapped to type of sill properties.",
        {
         "PoleniSill"}),
    makeCase<CV::TypesOfFlowResistance>("TypesOfFlowResistance", &CV::typeOfFlowResistanceToString, &CV::stringToTypeOfFlowResistance,
        &CV::createMapForTypesOfFlowResistance, &CV::mapForTypesOfFlowResistance,
        "Invalid type of flow resistance",
        "not mapped to type of flow resistance.",
        {
         "VariablePowerLawFlowResistance",
         "FixedPowerLawFlowResistance",
         "DarcyWeisbachFlowResistance",
         "SolveForWaterEnergyslopeBasedOnHydraulicHead"}),
    makeCase<CV::TypesOfBedloadCapacityCalculationMethod>("TypesOfBedloadCapacityCalculationMethod", &CV::typeOfBedloadCapacityCalculationMethodToString, &CV::stringToTypeOfBedloadCapacityCalculationMethod,
        &CV::createMapForTypesOfBedloadCapacityCalculationMethod, &CV::mapForTypesOfBedloadCapacityCalculationMethod,
        "Invalid type of bedload capacity calculation method.",
        "not mapped to type of bedload capacity calculation method.",
        {
         "ChengBedloadCapacity",
         "RickenmannBedloadCapacityBasedOnTheta",
         "RickenmannBedloadCapacityBasedOnThetaNonFractional",
         "RickenmannBedloadCapacityBasedOnq",
         "RickenmannBedloadCapacityBasedOnqNonFractional",
         "WilcockCroweBedloadCapacity",
         "SchneiderEtAlBedloadCapacity",
         "ReckingBedloadCapacityNonFractional"}),
    makeCase<CV::TypesOfTauCalculationMethod>("TypesOfTauCalculationMethod", &CV::typeOfTauCalculationMethodToString, &CV::stringToTypeOfTauCalculationMethod,
        &CV::createMapForTypesOfTauCalculationMethod, &CV::mapForTypesOfTauCalculationMethod,
        "Invalid type of tau calculation method.",
        "not mapped to type of tau calculation method.",
        {
         "EnergyslopeTauBasedOnFlowDepth",
         "EnergyslopeTau",
         "FlowVelocityTau"}),
    makeCase<CV::TypesOfBedloadVelocityCalculationMethod>("TypesOfBedloadVelocityCalculationMethod", &CV::typeOfBedloadVelocityCalculationMethodToString, &CV::stringToTypeOfBedloadVelocityCalculationMethod,
        &CV::createMapForTypesOfBedloadVelocityCalculationMethod, &CV::mapForTypesOfBedloadVelocityCalculationMethod,
        "Invalid type of bedload velocity calculation method.",
        "not mapped to type of bedload velocity calculation method.",
        {
         "JulienBounvilayRollingParticlesVelocity",
         "VelocityAsTransportRatePerUnitCrossSectionalArea"}),
    makeCase<CV::TypesOfEstimationMethodForThicknessOfMovingSedimentLayer>("TypesOfEstimationMethodForThicknessOfMovingSedimentLayer", &CV::typeOfEstimationMethodForThicknessOfMovingSedimentLayerToString, &CV::stringToTypeOfEstimationMethodForThicknessOfMovingSedimentLayer,
        &CV::createMapForTypesOfEstimationMethodForThicknessOfMovingSedimentLayer, &CV::mapForTypesOfEstimationMethodForThicknessOfMovingSedimentLayer,
        "Invalid type of estimation method for thickness of moving sediment layer.",
        "not mapped to type of estimation method for thickness of moving sediment layer.",
        {
         "MultipleDiameterOfCoarsestGrainMoved",
         "MultipleReferenceGrainDiameter",
         "ConstantThicknessOfMovingSedimentLayer"}),
    makeCase<CV::TypesOfActiveWidthCalculationMethod>("TypesOfActiveWidthCalculationMethod", &CV::typeOfActiveWidthCalculationMethodToString, &CV::stringToTypeOfActiveWidthCalculationMethod,
        &CV::createMapForTypesOfActiveWidthCalculationMethod, &CV::mapForTypesOfActiveWidthCalculationMethod,
        "Invalid type of active width calculation method.",
        "not mapped to type of active width calculation method.",
        {
         "SetActiveWidthEqualFlowWidth"}),
    makeCase<CV::TypesOfCalculationMethodForBedloadMotionInitiationThreshold>("TypesOfCalculationMethodForBedloadMotionInitiationThreshold", &CV::typeOfCalculationMethodForBedloadMotionInitiationThresholdToString, &CV::stringToTypeOfCalculationMethodForBedloadMotionInitiationThreshold,
        &CV::createMapForTypesOfCalculationMethodForBedloadMotionInitiationThreshold, &CV::mapForTypesOfCalculationMethodForBedloadMotionInitiationThreshold,
        "Invalid type of calculation method for bedload motion initiation threshold.",
        "not mapped to type of calculation method for bedload motion initiation threshold.",
        {
         "LambEtAlCriticalTheta",
         "ConstantThresholdForInitiationOfBedloadMotion",
         "StochasticThresholdForInitiationOfBedloadMotion"}),
    makeCase<CV::TypesOfHidingFactorsCalculationMethod>("TypesOfHidingFactorsCalculationMethod", &CV::typeOfHidingFactorsCalculationMethodToString, &CV::stringToTypeOfHidingFactorsCalculationMethod,
        &CV::createMapForTypesOfHidingFactorsCalculationMethod, &CV::mapForTypesOfHidingFactorsCalculationMethod,
        "Invalid type of hiding factors calculation method.",
        "not mapped to type of hiding factors calculation method.",
        {
         "PowerLawHidingFunction",
         "WilcockCroweHidingFunction",
         "NoHiding"})
    };
    // The loop takes references because it changes the cases in place; with copies the alias would
    // be lost when the loop ends.
    for (EnumerationCase& enumeration : cases)
    {
        if (enumeration.name == "TypesOfGrains")
        {
            // makeCase has no parameter for aliases, so the one enumeration that has any gets them
            // afterwards. The 0 is the value of "NormalGrains", the first text in its list.
            enumeration.aliases = {{"RelativeAbundance", 0}};
        }
    }
    return cases;
}

// Holds no state of its own; GetParam hands each test the case it runs on.
class EveryEnumeration : public ::testing::TestWithParam<EnumerationCase>
{
};

// Goes through the members by number and then back by text. For the grains, 1 must give
// "TracerGrains" and "TracerGrains" must give 1, so a swap of two entries fails on the text even
// though the way there and back would still agree.
TEST_P(EveryEnumeration, EachMemberHasItsTextAndParsesBack)
{
    const EnumerationCase& enumeration = GetParam();
    for (std::size_t value = 0; value < enumeration.texts.size(); ++value)
    {
        const int member = static_cast<int>(value);
        // The text that was returned is parsed below, not the expected one, so the second check
        // covers the actual round trip.
        const std::string text = enumeration.toText(member);
        EXPECT_EQ(text, enumeration.texts[value]) << "value " << value;
        EXPECT_EQ(enumeration.fromText(text), member) << text;
    }
}

// Tries the two numbers next to the valid range. With the five root finders the members are 0 to
// 4, so 5 and -1 must throw.
TEST_P(EveryEnumeration, ValuesOutsideTheMembersThrowTheInvalidValueText)
{
    const EnumerationCase& enumeration = GetParam();
    // This equals the first invalid number only as long as members count up from 0 without gaps
    // and the list of texts is complete.
    const int pastLast = static_cast<int>(enumeration.texts.size());
    EXPECT_EQ(thrownText([&] { enumeration.toText(pastLast); }), enumeration.invalidValueText);
    EXPECT_EQ(thrownText([&] { enumeration.toText(-1); }), enumeration.invalidValueText);
}

// Parsing must match the whole text exactly. For the grains the rejected texts are "NormalGrains
// ", " NormalGrains", "ormalGrains" and the empty string, which rules out trimming, matching of a
// part and a default for empty input.
TEST_P(EveryEnumeration, UnknownTextsAreRejectedWithTheEnumerationsPhrase)
{
    const EnumerationCase& enumeration = GetParam();
    // front() needs at least one text, and substr(1) below needs that text not to be empty; the
    // cases listed above meet both conditions.
    const std::string first = enumeration.texts.front();
    for (const std::string& rejected : {first + " ", " " + first, first.substr(1), std::string()})
    {
        // The rejected text has to appear between the quotes with its blanks intact, so that a
        // stray space in the input can be seen in the message.
        EXPECT_EQ(thrownText([&] { enumeration.fromText(rejected); }),
                  "String \"" + rejected + "\" " + enumeration.phrase);
    }
}

// Compares whole maps, so a missing entry, an extra one and a wrong value all fail. For the grains
// the expected map has four entries: three texts and one alias.
TEST_P(EveryEnumeration, TablesHoldEveryTextAndNothingElse)
{
    const EnumerationCase& enumeration = GetParam();
    // Starting from the aliases matters because emplace does not overwrite: if an alias were
    // spelled like a regular text, its value would stay and the comparison could show the clash.
    std::map<std::string, int> expected = enumeration.aliases;
    for (std::size_t value = 0; value < enumeration.texts.size(); ++value)
    {
        expected.emplace(enumeration.texts[value], static_cast<int>(value));
    }
    EXPECT_EQ(enumeration.createdTable(), expected);
    EXPECT_EQ(enumeration.sharedTable(), expected);
}

// Repeats the conversions through textOf, parse, createMapOf and mapOf, where the enumeration is
// given as a type. Texts and messages are held against the literals, and the tables against those
// of the named functions, which the test above compares with the literals.
TEST_P(EveryEnumeration, TheTemplatesConvertAsTheNamedOperationsDo)
{
    const EnumerationCase& enumeration = GetParam();
    for (std::size_t value = 0; value < enumeration.texts.size(); ++value)
    {
        const int member = static_cast<int>(value);
        EXPECT_EQ(enumeration.templateToText(member), enumeration.texts[value]) << "value " << value;
        EXPECT_EQ(enumeration.templateFromText(enumeration.texts[value]), member) << enumeration.texts[value];
    }
    // The body runs for the grains alone, since the other cases have no aliases. Only parsing is
    // checked, as an alias is not written back.
    for (const auto& alias : enumeration.aliases)
    {
        EXPECT_EQ(enumeration.templateFromText(alias.first), alias.second) << alias.first;
    }
    const int pastLast = static_cast<int>(enumeration.texts.size());
    EXPECT_EQ(thrownText([&] { enumeration.templateToText(pastLast); }), enumeration.invalidValueText);
    EXPECT_EQ(thrownText([&] { enumeration.templateToText(-1); }), enumeration.invalidValueText);
    // One letter too many, as in "FishEggss" for the grains, must be rejected. This complements
    // the other test for unknown texts, which alters the first text and not the last. It relies on
    // no member being spelled like the lengthened text.
    const std::string rejected = enumeration.texts.back() + "s";
    EXPECT_EQ(thrownText([&] { enumeration.templateFromText(rejected); }),
              "String \"" + rejected + "\" " + enumeration.phrase);
    // The named functions serve as the reference here, so a failure means that the two ways to a
    // table disagree, not necessarily that the template is the one at fault.
    EXPECT_EQ(enumeration.templateCreatedTable(), enumeration.createdTable());
    EXPECT_EQ(enumeration.templateSharedTable(), enumeration.sharedTable());
}

// The case name replaces the running index in the test name, so a failure names its enumeration.
// GoogleTest accepts letters, digits and underscores here and refuses duplicates.
INSTANTIATE_TEST_SUITE_P(CombinerVariables, EveryEnumeration, ::testing::ValuesIn(allEnumerationsWithMembers()),
                         [](const ::testing::TestParamInfo<EnumerationCase>& info) { return info.param.name; });

// The alias works in one direction: "RelativeAbundance" gives NormalGrains, but NormalGrains gives
// "NormalGrains". Text that is read in and written out again therefore changes its spelling.
TEST(CombinerVariablesTest, RelativeAbundanceIsASecondTextForNormalGrainsOnly)
{
    EXPECT_EQ(CV::stringToTypeOfGrains("RelativeAbundance"), CV::TypesOfGrains::NormalGrains);
    EXPECT_EQ(CV::typeOfGrainsToString(CV::TypesOfGrains::NormalGrains), "NormalGrains");
    // Three members and the alias make four, which shows that the alias is an entry of the table
    // and not a special case in the parser.
    EXPECT_EQ(CV::createMapForTypesOfGrains().size(), 4u);
}

TEST(CombinerVariablesTest, RejectedTextsAppearUnchangedInTheMessage)
{
    // Each row stands for a different near miss: a shortened text, a wrong first letter, a
    // trailing blank, an empty text, a text of the sill properties given to the flow resistance,
    // and "sillOccurrence" with a double r. The table's own key is "sillOccurence", so respelling
    // it would change which input is accepted.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { CV::stringToTypeOfGrains("FishEgg"); }, "String \"FishEgg\" not mapped to type of grains."},
        {[] { CV::stringToTypeOfNumericRootFinder("brentMethod"); },
         "String \"brentMethod\" not mapped to type of numeric root finder."},
        {[] { CV::stringToTypeOfNumericRootFinder("BrentMethod "); },
         "String \"BrentMethod \" not mapped to type of numeric root finder."},
        {[] { CV::stringToTypeOfUserInputReaders(""); }, "String \"\" not mapped to type of user input readers."},
        {[] { CV::stringToTypeOfFlowResistance("PoleniSill"); },
         "String \"PoleniSill\" not mapped to type of flow resistance."},
        {[] { CV::stringToTypeOfRegularRiverReachProperties("sillOccurrence"); },
         "String \"sillOccurrence\" not mapped to type of regular river parameters."},
    };
    for (const auto& entry : cases)
    {
        // The calls were stored as functions and not run while the list was built; they throw only
        // here, where thrownText catches the message.
        EXPECT_EQ(thrownText(entry.first), entry.second);
    }
}

// Pins the messages literally, since they differ in capitals and in the final full stop and cannot
// be composed from the name of the enumeration. Making them uniform would break this test.
TEST(CombinerVariablesTest, InvalidValueTextsDifferInWordingAndFullStop)
{
    using CR = CV::TypesOfCombinersAndInterfaces;
    EXPECT_EQ(CV::stringToTypeOfCombinersAndInterfaces("Kavrino"), CR::Kavrino);
    // The members run from 0 for Kavrino to 46 for TimeSeries, so 47 is the first number outside.
    // The 3, 4 and 3 used below are likewise the member counts of their enumerations, and a member
    // added to one of them makes its number valid.
    EXPECT_EQ(thrownText([] { CV::typeOfCombinersAndInterfacesToString(static_cast<CR>(47)); }),
              "Invalid type of combiners and interfaces");
    EXPECT_EQ(thrownText([] { CV::typeOfChangeRateToString(static_cast<CV::TypesOfChangeRates>(3)); }),
              "Invalid Additional River Parameter Type");
    EXPECT_EQ(thrownText([] { CV::typeOfFlowResistanceToString(static_cast<CV::TypesOfFlowResistance>(4)); }),
              "Invalid type of flow resistance");
    EXPECT_EQ(thrownText([] { CV::typeOfTauCalculationMethodToString(static_cast<CV::TypesOfTauCalculationMethod>(3)); }),
              "Invalid type of tau calculation method.");
}

// Here the two directions behave differently: a number gives an empty text and does not throw, as
// it does for enumerations with members, while parsing still throws. Callers thus cannot take a
// missing exception as proof of a valid value for this enumeration.
TEST(CombinerVariablesTest, EnumerationWithoutMembersGivesEmptyTextsAndRejectsEveryText)
{
    using None = CV::TypesOfAdditionalRiverSystemPropertyAndMethod;
    // No number can name a member here, so 0 has to behave like 47 and -1.
    for (int value : {0, 1, 47, -1})
    {
        EXPECT_EQ(CV::typeOfAdditionalRiverSystemPropertyAndMethodToString(static_cast<None>(value)), "");
    }
    // "ScourChain" and "Kavrino" are valid texts of other enumerations, so the test also shows
    // that the lookup stays within its own table.
    for (const std::string text : {"", "ScourChain", "Kavrino"})
    {
        EXPECT_EQ(thrownText([&] { CV::stringToTypeOfAdditionalRiverSystemPropertyAndMethod(text); }),
                  "String \"" + text + "\" not mapped to type of additional river system property and method.");
    }
    // Both kinds of table exist and are empty; asking for them is not an error.
    EXPECT_TRUE(CV::createMapForTypesOfAdditionalRiverSystemPropertyAndMethod().empty());
    EXPECT_TRUE(CV::mapForTypesOfAdditionalRiverSystemPropertyAndMethod().empty());
}

// The templates must not flatten the special cases: the enumeration without members still gives an
// empty text, and the grains still accept their alias. The parameterized suite covers the alias
// too, but not the enumeration without members.
TEST(CombinerVariablesTest, TemplatesKeepTheTwoExceptionsOfTheVocabulary)
{
    using None = CV::TypesOfAdditionalRiverSystemPropertyAndMethod;
    EXPECT_EQ(CV::textOf(static_cast<None>(2)), "");
    EXPECT_EQ(thrownText([] { CV::parse<None>("ScourChain"); }),
              "String \"ScourChain\" not mapped to type of additional river system property and method.");
    EXPECT_TRUE(CV::mapOf<None>().empty());
    EXPECT_EQ(CV::parse<CV::TypesOfGrains>("RelativeAbundance"), CV::TypesOfGrains::NormalGrains);
    EXPECT_EQ(CV::textOf(CV::TypesOfGrains::NormalGrains), "NormalGrains");
}

// The check that ties a text table to its enumeration, on a small enumeration of its own.
enum class Colour
{
    // The values count up from 0 without a gap, which lets a table's position stand for the value;
    // blue is the last member and is the bound passed to the check.
    red = 0,
    green = 1,
    blue = 2
};

// Builds one complete table and several with a single defect each, then asks the check about them.
// The complete one shows that the check can succeed, without which the failures below would prove
// little.
TEST(EnumerationTextsTest, TheCheckFailsForEveryWayATableCanDriftFromItsEnumeration)
{
    constexpr auto complete = Kavrino::enumerationTexts<Colour>(
        "Invalid colour", "not mapped to colour.",
        {{Colour::red, "red"}, {Colour::green, "green"}, {Colour::blue, "blue"}});
    // Evaluated by the compiler, so this also requires the building of the table and the check
    // itself to be usable in constant expressions.
    static_assert(complete.listsEveryMemberUpTo(Colour::blue), "a complete table passes the check");

    constexpr auto lastMemberMissing = Kavrino::enumerationTexts<Colour>(
        "Invalid colour", "not mapped to colour.", {{Colour::red, "red"}, {Colour::green, "green"}});
    // No member or text is missing, and each text still stands with its own member. Only the order
    // is wrong: position 1 holds blue, whose value is 2.
    constexpr auto swapped = Kavrino::enumerationTexts<Colour>(
        "Invalid colour", "not mapped to colour.",
        {{Colour::red, "red"}, {Colour::blue, "blue"}, {Colour::green, "green"}});
    // The member is listed in the right place, so counting entries or comparing values would not
    // be enough to notice the null text.
    constexpr auto textMissing = Kavrino::enumerationTexts<Colour>(
        "Invalid colour", "not mapped to colour.",
        {{Colour::red, "red"}, {Colour::green, nullptr}, {Colour::blue, "blue"}});
    // With green as the last entry the table ends at value 1, while the bound is 2. This is the
    // state after a member has been added to the enumeration but not to its table.
    EXPECT_FALSE(lastMemberMissing.listsEveryMemberUpTo(Colour::blue));
    EXPECT_FALSE(swapped.listsEveryMemberUpTo(Colour::blue));
    EXPECT_FALSE(textMissing.listsEveryMemberUpTo(Colour::blue));
    // A table that goes on past the enumeration's last member.
    EXPECT_FALSE(complete.listsEveryMemberUpTo(Colour::green));
}

// Uses a second list, kept apart from the regular entries, that gives red the additional text
// "crimson". The alias enters the map for parsing and must leave the way from member to text
// alone.
TEST(EnumerationTextsTest, AliasesAreParsedButNeverWritten)
{
    const auto colours = Kavrino::enumerationTexts<Colour>(
        "Invalid colour", "not mapped to colour.",
        {{Colour::red, "red"}, {Colour::green, "green"}, {Colour::blue, "blue"}}, {{Colour::red, "crimson"}});
    // The parser takes the map as an argument, so it is built once here and used for both calls
    // below.
    const std::map<std::string, Colour> table = colours.createMap();
    EXPECT_EQ(table.size(), 4u);
    EXPECT_EQ(colours.parse("crimson", table), Colour::red);
    EXPECT_EQ(colours.textOf(Colour::red), "red");
    // With three members, 3 is the first number outside. The alias must not count as a fourth
    // member, although the map has four entries.
    EXPECT_EQ(thrownText([&] { colours.textOf(static_cast<Colour>(3)); }), "Invalid colour");
    // Matching is case sensitive, so "Red" does not find "red".
    EXPECT_EQ(thrownText([&] { colours.parse("Red", table); }), "String \"Red\" not mapped to colour.");
}

// Covers both directions of the prefix, each as a function that returns a new string and as one
// that changes its argument. The prefix has eight characters, the number that is cut off on the
// way back.
TEST(CombinerVariablesTest, PrefixConversions)
{
    EXPECT_EQ(CV::kavrinoStringPrefix(), "KAVRINO_");
    // An empty text is not treated specially and becomes the bare prefix; the row "KAVRINO_" below
    // leads back to the empty text.
    EXPECT_EQ(CV::getExternalStringCorrespondingToInternalString(""), "KAVRINO_");
    EXPECT_EQ(CV::getExternalStringCorrespondingToInternalString("StandardInput"), "KAVRINO_StandardInput");

    // The first eight characters go, whatever they are.
    const std::vector<std::pair<std::string, std::string>> externalToInternal = {
        {"KAVRINO_StandardInput", "StandardInput"},
        {"ABCDEFGHStandardInput", "StandardInput"},
        {"KAVRI", ""},
        {"KAVRINO_", ""},
        {"", ""},
        {"KAVRINO_X", "X"},
    };
    // "ABCDEFGHStandardInput" gives "StandardInput" just as the real prefix does, so the result is
    // no proof that the prefix was there. "KAVRI" has five characters, fewer than are removed, and
    // must give an empty text without throwing.
    for (const auto& entry : externalToInternal)
    {
        EXPECT_EQ(CV::getInternalStringCorrespondingToExternalString(entry.first), entry.second) << entry.first;
        // The conversion changes its argument, so it works on a copy and leaves the row intact for
        // the comparison.
        std::string inPlace = entry.first;
        CV::convertExternalStringIntoInternalString(inPlace);
        EXPECT_EQ(inPlace, entry.second) << entry.first;
    }

    // Follows a text along the whole path: the prefix is added in place, removed again, and the
    // result is parsed. The removal is needed, as the table holds the texts without the prefix.
    std::string text = "VerbatimTranslationFromXMLToConstructionVariables";
    CV::convertInternalStringIntoExternalString(text);
    EXPECT_EQ(text, "KAVRINO_VerbatimTranslationFromXMLToConstructionVariables");
    EXPECT_EQ(CV::stringToTypeOfUserInputReaders(CV::getInternalStringCorrespondingToExternalString(text)),
              CV::TypesOfUserInputReaders::VerbatimTranslationFromXMLToConstructionVariables);
}

// The later properties come in groups of twelve with a fixed order inside, so a value is the start
// of the group plus an offset. The erosion rates start at 34 and D50 has offset 9, which gives 43;
// the last group starts at 94 and D90 has offset 11, which gives 105. A property inserted in the
// middle shifts the values behind it and fails here.
TEST(CombinerVariablesTest, ReachPropertyValuesFollowTheGroupLayout)
{
    using RP = CV::TypesOfRegularRiverReachProperties;
    const std::vector<std::pair<std::string, int>> cases = {
        {"elevation", 0}, {"erosionRateD50", 43}, {"depositionPerUnitBedSurfaceD90", 105},
        {"activeLayerPerUnitBedSurface", 16}, {"bedslope", 28}, {"sillOccurence", 2},
    };
    for (const auto& entry : cases)
    {
        // The number is compared and not the enumerator, since comparing enumerators would still
        // pass after a renumbering.
        EXPECT_EQ(static_cast<int>(CV::stringToTypeOfRegularRiverReachProperties(entry.first)), entry.second)
            << entry.first;
    }
    // 105 is the highest value, so this also confirms that the last group is complete.
    EXPECT_EQ(CV::typeOfRegularRiverReachPropertiesToString(static_cast<RP>(105)), "depositionPerUnitBedSurfaceD90");
    EXPECT_EQ(thrownText([] { CV::stringToTypeOfRegularRiverReachProperties("bedSlope"); }),
              "String \"bedSlope\" not mapped to type of regular river parameters.");
}

// Goes through the whole range, so a property wrongly marked as grains fails just like one that
// was forgotten.
TEST(CombinerVariablesTest, ExactlySixteenReachPropertiesCarryGrains)
{
    using RP = CV::TypesOfRegularRiverReachProperties;
    // The pairs are the first two entries of a group, without and with pore volume. The strata
    // give 12 and 13, and the seven groups of twelve start at 16, 34, 46, 58, 70, 82 and 94, which
    // makes sixteen in all. The other ten entries of a group are volumes and diameters and must
    // give false.
    const std::vector<int> grainValued = {12, 13, 16, 17, 34, 35, 46, 47, 58, 59, 70, 71, 82, 83, 94, 95};
    for (int value = 0; value <= 105; ++value)
    {
        const bool expected = std::find(grainValued.begin(), grainValued.end(), value) != grainValued.end();
        EXPECT_EQ(CV::regularRiverReachPropertyIsGrains(static_cast<RP>(value)), expected) << "value " << value;
    }
    // Numbers next to the range must throw and not simply give false, with the same message as the
    // conversion to text.
    for (int value : {106, -1})
    {
        EXPECT_EQ(thrownText([value] { CV::regularRiverReachPropertyIsGrains(static_cast<RP>(value)); }),
                  "Invalid Regular River Reach Property");
    }
}

// Initialised before main, in a different translation unit from the tables.
const CV::TypesOfFlowMethods flowMethodParsedAtStart = CV::stringToTypeOfFlowMethods("UniformDischarge");
// C++ does not fix the order in which different translation units initialise their variables, so
// this call may come before the dynamic initialisation of the unit that defines the function. It
// covers the prefix, while the constant above covers a parse.
const std::string externalTextBuiltAtStart = CV::getExternalStringCorrespondingToInternalString("StandardInput");

// The work was done before this body runs; the test only looks at the results. Had one of the
// calls thrown during initialisation, the program would have ended through std::terminate before a
// test could report it.
TEST(CombinerVariablesTest, UsableDuringStaticInitialisationElsewhere)
{
    EXPECT_EQ(flowMethodParsedAtStart, CV::TypesOfFlowMethods::UniformDischarge);
    EXPECT_EQ(externalTextBuiltAtStart, "KAVRINO_StandardInput");
}

}

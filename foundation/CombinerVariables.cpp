#include "foundation/CombinerVariables.h"

#include <cstddef>
#include <iterator>
#include <sstream>
#include <type_traits>
#include <vector>

namespace Kavrino
{

namespace
{

// Texts in value order: index i is the text of member i.
template <typename Enumeration, typename Texts>
std::string textOfMember(Enumeration member, const Texts& texts, const char* invalidValueText)
{
    const auto value = static_cast<std::underlying_type_t<Enumeration>>(member);
    if (value < 0 || static_cast<std::size_t>(value) >= std::size(texts))
    {
        throw std::string(invalidValueText);
    }
    return std::string(texts[static_cast<std::size_t>(value)]);
}

template <typename Enumeration, typename Texts>
std::map<std::string, Enumeration> mapInValueOrder(const Texts& texts)
{
    std::map<std::string, Enumeration> table;
    for (std::size_t value = 0; value < std::size(texts); ++value)
    {
        table.emplace(std::string(texts[value]), static_cast<Enumeration>(value));
    }
    return table;
}

template <typename Enumeration>
Enumeration memberOfText(const std::map<std::string, Enumeration>& table, const std::string& text,
                         const char* phrase)
{
    const auto entry = table.find(text);
    if (entry == table.end())
    {
        std::ostringstream message;
        message << "String \"" << text << "\" " << phrase;
        throw message.str();
    }
    return entry->second;
}

const char* const textsOfUserInputReaders[] = {
    "VerbatimTranslationFromXMLToConstructionVariables",
    "StandardInput"};

const char* const textsOfCombinersAndInterfaces[] = {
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
    "TimeSeries"};

const char* const textsOfNumericRootFinder[] = {
    "BisectionMethod",
    "SecantMethod",
    "FalsePositionMethod",
    "RiddersMethod",
    "BrentMethod"};

const char* const textsOfGrains[] = {
    "NormalGrains",
    "TracerGrains",
    "FishEggs"};

const char* const textsOfAdditionalRiverReachPropertyAndMethod[] = {
    "BedrockRoughnessEquivalentRepresentativeGrainDiameter",
    "PreventLocalGrainSizeDistributionChanges",
    "InstantaneousSedimentInputs",
    "SternbergAbrasionWithoutFining",
    "SternbergAbrasionIncludingFining",
    "ScourChain"};

const char* const textsOfChangeRates[] = {
    "WaterdepthChange",
    "RelativeTwoCellBedSlopeChange",
    "EnergySlopeChange"};

const char* const textsOfGeneralFlowMethods[] = {
    "WaterFlowMethodsInGeneral",
    "SedimentFlowMethodsInGeneral"};

const char* const textsOfFlowMethods[] = {
    "ImplicitKinematicWave",
    "ExplicitKinematicWave",
    "UniformDischarge",
    "SedimentFlowMethods"};

const char* const textsOfSedimentFlowMethods[] = {
    "SuspensionLoadFlowMethods",
    "BedloadFlowMethods"};

const char* const textsOfGradientCalculationMethod[] = {
    "SimpleDownstreamTwoCellGradient",
    "SimpleThreeCellGradient",
    "SimpleDownstreamTwoCellGradientWithCenteredValues",
    "SimpleThreeCellGradientWithCenteredValues",
    "ReducedWaterEnergyslope",
    "ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable",
    "ReturnBedslope",
    "ReturnWaterEnergyslope"};

const char* const textsOfChangeRateModifiers[] = {
    "AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins",
    "RecirculateWater",
    "RecirculateSediment",
    "InputPropertyTimeSeriesLinearlyInterpolated"};

const char* const textsOfOutputMethod[] = {
    "OutputVerbatimTranslationOfConstructionVariablesToXML",
    "OutputRegularRiverReachProperties",
    "OutputRegularRiverReachPropertiesForVisualInterpretation",
    "OutputAccumulatedBedloadTransport",
    "OutputSimulationSetup"};

const char* const textsOfChannelGeometry[] = {
    "InfinitelyDeepRectangularChannel",
    "InfinitelyDeepVShapedChannel"};

const char* const textsOfGeometricalChannelBehaviour[] = {
    "ParallelShiftOfBasicGeometry"};

const char* const textsOfStrataSorting[] = {
    "TwoLayerWithShearStressBasedUpdate",
    "StratigraphyWithThresholdBasedUpdate",
    "StratigraphyWithOLDConstantThresholdBasedUpdate",
    "TwoLayerWithContinuousUpdate",
    "SingleLayerNoSorting"};

const char* const textsOfSillProperties[] = {
    "PoleniSill"};

const char* const textsOfFlowResistance[] = {
    "VariablePowerLawFlowResistance",
    "FixedPowerLawFlowResistance",
    "DarcyWeisbachFlowResistance",
    "SolveForWaterEnergyslopeBasedOnHydraulicHead"};

const char* const textsOfBedloadCapacityCalculationMethod[] = {
    "ChengBedloadCapacity",
    "RickenmannBedloadCapacityBasedOnTheta",
    "RickenmannBedloadCapacityBasedOnThetaNonFractional",
    "RickenmannBedloadCapacityBasedOnq",
    "RickenmannBedloadCapacityBasedOnqNonFractional",
    "WilcockCroweBedloadCapacity",
    "SchneiderEtAlBedloadCapacity",
    "ReckingBedloadCapacityNonFractional"};

const char* const textsOfTauCalculationMethod[] = {
    "EnergyslopeTauBasedOnFlowDepth",
    "EnergyslopeTau",
    "FlowVelocityTau"};

const char* const textsOfBedloadVelocityCalculationMethod[] = {
    "JulienBounvilayRollingParticlesVelocity",
    "VelocityAsTransportRatePerUnitCrossSectionalArea"};

const char* const textsOfEstimationMethodForThicknessOfMovingSedimentLayer[] = {
    "MultipleDiameterOfCoarsestGrainMoved",
    "MultipleReferenceGrainDiameter",
    "ConstantThicknessOfMovingSedimentLayer"};

const char* const textsOfActiveWidthCalculationMethod[] = {
    "SetActiveWidthEqualFlowWidth"};

const char* const textsOfCalculationMethodForBedloadMotionInitiationThreshold[] = {
    "LambEtAlCriticalTheta",
    "ConstantThresholdForInitiationOfBedloadMotion",
    "StochasticThresholdForInitiationOfBedloadMotion"};

const char* const textsOfHidingFactorsCalculationMethod[] = {
    "PowerLawHidingFunction",
    "WilcockCroweHidingFunction",
    "NoHiding"};

// A reach-property group is a base name followed by these suffixes, in this order; the base
// name alone and the IncludingPoreVolume form carry a grain mixture.
constexpr const char* suffixesOfReachPropertyGroup[] = {
    "",
    "IncludingPoreVolume",
    "OverallVolume",
    "OverallVolumeIncludingPoreVolume",
    "MedianGrainDiameter",
    "ArithmeticMeanGrainDiameter",
    "GeometricMeanGrainDiameter",
    "D20",
    "D30",
    "D50",
    "D84",
    "D90"};
constexpr std::size_t numberOfSuffixesCarryingGrains = 2;

using ReachPropertyKind = CombinerVariables::TypesOfRegularRiverReachProperties;

// One entry per single kind or group, in value order. Each names the members it stands for, so
// that the texts built from the layout are checked against the enumeration when compiling.
struct ReachPropertyLayoutEntry
{
    const char* name;
    bool isGroup;
    bool carriesGrains; // for a single kind only; a group decides by suffix
    ReachPropertyKind first;
    ReachPropertyKind last; // the group's member with the last suffix
};

constexpr ReachPropertyLayoutEntry single(const char* name, ReachPropertyKind kind, bool carriesGrains = false)
{
    return {name, false, carriesGrains, kind, kind};
}

constexpr ReachPropertyLayoutEntry group(const char* name, ReachPropertyKind base, ReachPropertyKind last)
{
    return {name, true, false, base, last};
}

constexpr ReachPropertyLayoutEntry layoutOfReachProperties[] = {
    single("elevation", ReachPropertyKind::elevation),
    single("length", ReachPropertyKind::length),
    single("sillOccurence", ReachPropertyKind::sillOccurence),
    single("sillTopEdgeElevation", ReachPropertyKind::sillTopEdgeElevation),
    single("discharge", ReachPropertyKind::discharge),
    single("flowVelocity", ReachPropertyKind::flowVelocity),
    single("maximumWaterdepth", ReachPropertyKind::maximumWaterdepth),
    single("waterLevel", ReachPropertyKind::waterLevel),
    single("hydraulicHead", ReachPropertyKind::hydraulicHead),
    single("kineticComponentOfHydraulicHead", ReachPropertyKind::kineticComponentOfHydraulicHead),
    single("bedShearStress", ReachPropertyKind::bedShearStress),
    single("activeWidth", ReachPropertyKind::activeWidth),
    single("strataPerUnitBedSurface", ReachPropertyKind::strataPerUnitBedSurface, true),
    single("strataPerUnitBedSurfaceIncludingPoreVolume", ReachPropertyKind::strataPerUnitBedSurfaceIncludingPoreVolume, true),
    single("alluviumThicknessIncludingPoreVolume", ReachPropertyKind::alluviumThicknessIncludingPoreVolume),
    single("bedrockElevation", ReachPropertyKind::bedrockElevation),
    group("activeLayerPerUnitBedSurface", ReachPropertyKind::activeLayerPerUnitBedSurface,
          ReachPropertyKind::activeLayerPerUnitBedSurfaceD90),
    single("bedslope", ReachPropertyKind::bedslope),
    single("waterEnergyslope", ReachPropertyKind::waterEnergyslope),
    single("sedimentEnergyslope", ReachPropertyKind::sedimentEnergyslope),
    single("unreducedSedimentEnergyslope", ReachPropertyKind::unreducedSedimentEnergyslope),
    single("waterVolumeChangeRate", ReachPropertyKind::waterVolumeChangeRate),
    single("waterVolumeChange", ReachPropertyKind::waterVolumeChange),
    group("erosionRate", ReachPropertyKind::erosionRate, ReachPropertyKind::erosionRateD90),
    group("depositionRate", ReachPropertyKind::depositionRate, ReachPropertyKind::depositionRateD90),
    group("erosion", ReachPropertyKind::erosion, ReachPropertyKind::erosionD90),
    group("deposition", ReachPropertyKind::deposition, ReachPropertyKind::depositionD90),
    group("erosionPerUnitBedSurface", ReachPropertyKind::erosionPerUnitBedSurface, ReachPropertyKind::erosionPerUnitBedSurfaceD90),
    group("depositionPerUnitBedSurface", ReachPropertyKind::depositionPerUnitBedSurface,
          ReachPropertyKind::depositionPerUnitBedSurfaceD90)};

// Every entry starts where the one before ends, a group spans one member per suffix, and the last
// entry ends at the last member: the i-th text built from the layout is the text of member i.
constexpr bool layoutFollowsTheEnumeration()
{
    int value = 0;
    for (const ReachPropertyLayoutEntry& entry : layoutOfReachProperties)
    {
        const int span = entry.isGroup ? static_cast<int>(std::size(suffixesOfReachPropertyGroup)) : 1;
        if (static_cast<int>(entry.first) != value || static_cast<int>(entry.last) != value + span - 1)
            return false;
        value += span;
    }
    return value == static_cast<int>(ReachPropertyKind::depositionPerUnitBedSurfaceD90) + 1;
}
static_assert(layoutFollowsTheEnumeration(), "the reach-property layout must list the 106 members in value order");
static_assert(std::size(suffixesOfReachPropertyGroup) == 12, "a reach-property group has twelve suffixes");

struct ReachPropertyKindText
{
    std::string text;
    bool carriesGrains;
};

const std::vector<ReachPropertyKindText>& reachPropertyKinds()
{
    static const std::vector<ReachPropertyKindText> kinds = [] {
        std::vector<ReachPropertyKindText> result;
        for (const ReachPropertyLayoutEntry& entry : layoutOfReachProperties)
        {
            if (!entry.isGroup)
            {
                result.push_back({entry.name, entry.carriesGrains});
                continue;
            }
            for (std::size_t position = 0; position < std::size(suffixesOfReachPropertyGroup); ++position)
            {
                result.push_back({std::string(entry.name) + suffixesOfReachPropertyGroup[position],
                                  position < numberOfSuffixesCarryingGrains});
            }
        }
        return result;
    }();
    return kinds;
}

const std::vector<std::string>& textsOfRegularRiverReachProperties()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> result;
        for (const ReachPropertyKindText& kind : reachPropertyKinds())
        {
            result.push_back(kind.text);
        }
        return result;
    }();
    return texts;
}

const char* const invalidRegularRiverReachProperty = "Invalid Regular River Reach Property";

}

// TypesOfUserInputReaders

std::string CombinerVariables::typeOfUserInputReadersToString(TypesOfUserInputReaders member)
{
    return textOfMember(member, textsOfUserInputReaders, "Invalid User Input Reader Type");
}

CombinerVariables::TypesOfUserInputReaders CombinerVariables::stringToTypeOfUserInputReaders(const std::string& text)
{
    return memberOfText(mapForTypesOfUserInputReaders(), text, "not mapped to type of user input readers.");
}

std::map<std::string, CombinerVariables::TypesOfUserInputReaders> CombinerVariables::createMapForTypesOfUserInputReaders()
{
    return mapInValueOrder<TypesOfUserInputReaders>(textsOfUserInputReaders);
}

const std::map<std::string, CombinerVariables::TypesOfUserInputReaders>& CombinerVariables::mapForTypesOfUserInputReaders()
{
    static const std::map<std::string, CombinerVariables::TypesOfUserInputReaders> table = createMapForTypesOfUserInputReaders();
    return table;
}

// TypesOfCombinersAndInterfaces

std::string CombinerVariables::typeOfCombinersAndInterfacesToString(TypesOfCombinersAndInterfaces member)
{
    return textOfMember(member, textsOfCombinersAndInterfaces, "Invalid type of combiners and interfaces");
}

CombinerVariables::TypesOfCombinersAndInterfaces CombinerVariables::stringToTypeOfCombinersAndInterfaces(const std::string& text)
{
    return memberOfText(mapForTypesOfCombinersAndInterfaces(), text, "not mapped to type of combiners and interfaces.");
}

std::map<std::string, CombinerVariables::TypesOfCombinersAndInterfaces> CombinerVariables::createMapForTypesOfCombinersAndInterfaces()
{
    return mapInValueOrder<TypesOfCombinersAndInterfaces>(textsOfCombinersAndInterfaces);
}

const std::map<std::string, CombinerVariables::TypesOfCombinersAndInterfaces>& CombinerVariables::mapForTypesOfCombinersAndInterfaces()
{
    static const std::map<std::string, CombinerVariables::TypesOfCombinersAndInterfaces> table = createMapForTypesOfCombinersAndInterfaces();
    return table;
}

// TypesOfNumericRootFinder

std::string CombinerVariables::typeOfNumericRootFinderToString(TypesOfNumericRootFinder member)
{
    return textOfMember(member, textsOfNumericRootFinder, "Invalid NumericRootFinder Type");
}

CombinerVariables::TypesOfNumericRootFinder CombinerVariables::stringToTypeOfNumericRootFinder(const std::string& text)
{
    return memberOfText(mapForTypesOfNumericRootFinder(), text, "not mapped to type of numeric root finder.");
}

std::map<std::string, CombinerVariables::TypesOfNumericRootFinder> CombinerVariables::createMapForTypesOfNumericRootFinder()
{
    return mapInValueOrder<TypesOfNumericRootFinder>(textsOfNumericRootFinder);
}

const std::map<std::string, CombinerVariables::TypesOfNumericRootFinder>& CombinerVariables::mapForTypesOfNumericRootFinder()
{
    static const std::map<std::string, CombinerVariables::TypesOfNumericRootFinder> table = createMapForTypesOfNumericRootFinder();
    return table;
}

// TypesOfGrains

std::string CombinerVariables::typeOfGrainsToString(TypesOfGrains member)
{
    return textOfMember(member, textsOfGrains, "Invalid Grain Type");
}

CombinerVariables::TypesOfGrains CombinerVariables::stringToTypeOfGrains(const std::string& text)
{
    return memberOfText(mapForTypesOfGrains(), text, "not mapped to type of grains.");
}

std::map<std::string, CombinerVariables::TypesOfGrains> CombinerVariables::createMapForTypesOfGrains()
{
    // "RelativeAbundance" is a second text for NormalGrains, accepted only when parsing.
    std::map<std::string, CombinerVariables::TypesOfGrains> table = mapInValueOrder<TypesOfGrains>(textsOfGrains);
    table.emplace("RelativeAbundance", TypesOfGrains::NormalGrains);
    return table;
}

const std::map<std::string, CombinerVariables::TypesOfGrains>& CombinerVariables::mapForTypesOfGrains()
{
    static const std::map<std::string, CombinerVariables::TypesOfGrains> table = createMapForTypesOfGrains();
    return table;
}

// TypesOfRegularRiverReachProperties

std::string CombinerVariables::typeOfRegularRiverReachPropertiesToString(TypesOfRegularRiverReachProperties member)
{
    return textOfMember(member, textsOfRegularRiverReachProperties(), invalidRegularRiverReachProperty);
}

CombinerVariables::TypesOfRegularRiverReachProperties CombinerVariables::stringToTypeOfRegularRiverReachProperties(const std::string& text)
{
    return memberOfText(mapForTypesOfRegularRiverReachProperties(), text, "not mapped to type of regular river parameters.");
}

std::map<std::string, CombinerVariables::TypesOfRegularRiverReachProperties> CombinerVariables::createMapForTypesOfRegularRiverReachProperties()
{
    return mapInValueOrder<TypesOfRegularRiverReachProperties>(textsOfRegularRiverReachProperties());
}

const std::map<std::string, CombinerVariables::TypesOfRegularRiverReachProperties>& CombinerVariables::mapForTypesOfRegularRiverReachProperties()
{
    static const std::map<std::string, CombinerVariables::TypesOfRegularRiverReachProperties> table = createMapForTypesOfRegularRiverReachProperties();
    return table;
}

bool CombinerVariables::regularRiverReachPropertyIsGrains(TypesOfRegularRiverReachProperties member)
{
    const auto value = static_cast<std::underlying_type_t<TypesOfRegularRiverReachProperties>>(member);
    const std::vector<ReachPropertyKindText>& kinds = reachPropertyKinds();
    if (value < 0 || static_cast<std::size_t>(value) >= kinds.size())
    {
        throw std::string(invalidRegularRiverReachProperty);
    }
    return kinds[static_cast<std::size_t>(value)].carriesGrains;
}

// TypesOfAdditionalRiverReachPropertyAndMethod

std::string CombinerVariables::typeOfAdditionalRiverReachPropertyAndMethodToString(TypesOfAdditionalRiverReachPropertyAndMethod member)
{
    return textOfMember(member, textsOfAdditionalRiverReachPropertyAndMethod, "Invalid Additional River Reach Property and Method Type");
}

CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod CombinerVariables::stringToTypeOfAdditionalRiverReachPropertyAndMethod(const std::string& text)
{
    return memberOfText(mapForTypesOfAdditionalRiverReachPropertyAndMethod(), text, "not mapped to type of additional river reach property and method.");
}

std::map<std::string, CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod> CombinerVariables::createMapForTypesOfAdditionalRiverReachPropertyAndMethod()
{
    return mapInValueOrder<TypesOfAdditionalRiverReachPropertyAndMethod>(textsOfAdditionalRiverReachPropertyAndMethod);
}

const std::map<std::string, CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod>& CombinerVariables::mapForTypesOfAdditionalRiverReachPropertyAndMethod()
{
    static const std::map<std::string, CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod> table = createMapForTypesOfAdditionalRiverReachPropertyAndMethod();
    return table;
}

// TypesOfAdditionalRiverSystemPropertyAndMethod

std::string CombinerVariables::typeOfAdditionalRiverSystemPropertyAndMethodToString(TypesOfAdditionalRiverSystemPropertyAndMethod member)
{
    // No members: every value has the empty text.
    static_cast<void>(member);
    return std::string();
}

CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod CombinerVariables::stringToTypeOfAdditionalRiverSystemPropertyAndMethod(const std::string& text)
{
    return memberOfText(mapForTypesOfAdditionalRiverSystemPropertyAndMethod(), text, "not mapped to type of additional river system property and method.");
}

std::map<std::string, CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod> CombinerVariables::createMapForTypesOfAdditionalRiverSystemPropertyAndMethod()
{
    return std::map<std::string, CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod>();
}

const std::map<std::string, CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod>& CombinerVariables::mapForTypesOfAdditionalRiverSystemPropertyAndMethod()
{
    static const std::map<std::string, CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod> table = createMapForTypesOfAdditionalRiverSystemPropertyAndMethod();
    return table;
}

// TypesOfChangeRates

std::string CombinerVariables::typeOfChangeRateToString(TypesOfChangeRates member)
{
    return textOfMember(member, textsOfChangeRates, "Invalid Additional River Parameter Type");
}

CombinerVariables::TypesOfChangeRates CombinerVariables::stringToTypeOfChangeRates(const std::string& text)
{
    return memberOfText(mapForTypesOfChangeRates(), text, "not mapped to type of change rates.");
}

std::map<std::string, CombinerVariables::TypesOfChangeRates> CombinerVariables::createMapForTypesOfChangeRates()
{
    return mapInValueOrder<TypesOfChangeRates>(textsOfChangeRates);
}

const std::map<std::string, CombinerVariables::TypesOfChangeRates>& CombinerVariables::mapForTypesOfChangeRates()
{
    static const std::map<std::string, CombinerVariables::TypesOfChangeRates> table = createMapForTypesOfChangeRates();
    return table;
}

// TypesOfGeneralFlowMethods

std::string CombinerVariables::typeOfGeneralFlowMethodsToString(TypesOfGeneralFlowMethods member)
{
    return textOfMember(member, textsOfGeneralFlowMethods, "Invalid General Flow Method Type");
}

CombinerVariables::TypesOfGeneralFlowMethods CombinerVariables::stringToTypeOfGeneralFlowMethods(const std::string& text)
{
    return memberOfText(mapForTypesOfGeneralFlowMethods(), text, "not mapped to type of general flow methods.");
}

std::map<std::string, CombinerVariables::TypesOfGeneralFlowMethods> CombinerVariables::createMapForTypesOfGeneralFlowMethods()
{
    return mapInValueOrder<TypesOfGeneralFlowMethods>(textsOfGeneralFlowMethods);
}

const std::map<std::string, CombinerVariables::TypesOfGeneralFlowMethods>& CombinerVariables::mapForTypesOfGeneralFlowMethods()
{
    static const std::map<std::string, CombinerVariables::TypesOfGeneralFlowMethods> table = createMapForTypesOfGeneralFlowMethods();
    return table;
}

// TypesOfFlowMethods

std::string CombinerVariables::typeOfFlowMethodsToString(TypesOfFlowMethods member)
{
    return textOfMember(member, textsOfFlowMethods, "Invalid Flow Method Type");
}

CombinerVariables::TypesOfFlowMethods CombinerVariables::stringToTypeOfFlowMethods(const std::string& text)
{
    return memberOfText(mapForTypesOfFlowMethods(), text, "not mapped to type of flow methods.");
}

std::map<std::string, CombinerVariables::TypesOfFlowMethods> CombinerVariables::createMapForTypesOfFlowMethods()
{
    return mapInValueOrder<TypesOfFlowMethods>(textsOfFlowMethods);
}

const std::map<std::string, CombinerVariables::TypesOfFlowMethods>& CombinerVariables::mapForTypesOfFlowMethods()
{
    static const std::map<std::string, CombinerVariables::TypesOfFlowMethods> table = createMapForTypesOfFlowMethods();
    return table;
}

// TypesOfSedimentFlowMethods

std::string CombinerVariables::typeOfSedimentFlowMethodsToString(TypesOfSedimentFlowMethods member)
{
    return textOfMember(member, textsOfSedimentFlowMethods, "Invalid Sediment Flow Method Type");
}

CombinerVariables::TypesOfSedimentFlowMethods CombinerVariables::stringToTypeOfSedimentFlowMethods(const std::string& text)
{
    return memberOfText(mapForTypesOfSedimentFlowMethods(), text, "not mapped to type of sediment flow methods.");
}

std::map<std::string, CombinerVariables::TypesOfSedimentFlowMethods> CombinerVariables::createMapForTypesOfSedimentFlowMethods()
{
    return mapInValueOrder<TypesOfSedimentFlowMethods>(textsOfSedimentFlowMethods);
}

const std::map<std::string, CombinerVariables::TypesOfSedimentFlowMethods>& CombinerVariables::mapForTypesOfSedimentFlowMethods()
{
    static const std::map<std::string, CombinerVariables::TypesOfSedimentFlowMethods> table = createMapForTypesOfSedimentFlowMethods();
    return table;
}

// TypesOfGradientCalculationMethod

std::string CombinerVariables::typeOfGradientCalculationMethodToString(TypesOfGradientCalculationMethod member)
{
    return textOfMember(member, textsOfGradientCalculationMethod, "Invalid Gradient Calculation Method Type");
}

CombinerVariables::TypesOfGradientCalculationMethod CombinerVariables::stringToTypeOfGradientCalculationMethod(const std::string& text)
{
    return memberOfText(mapForTypesOfGradientCalculationMethod(), text, "not mapped to type of gradient calculation method.");
}

std::map<std::string, CombinerVariables::TypesOfGradientCalculationMethod> CombinerVariables::createMapForTypesOfGradientCalculationMethod()
{
    return mapInValueOrder<TypesOfGradientCalculationMethod>(textsOfGradientCalculationMethod);
}

const std::map<std::string, CombinerVariables::TypesOfGradientCalculationMethod>& CombinerVariables::mapForTypesOfGradientCalculationMethod()
{
    static const std::map<std::string, CombinerVariables::TypesOfGradientCalculationMethod> table = createMapForTypesOfGradientCalculationMethod();
    return table;
}

// TypesOfChangeRateModifiers

std::string CombinerVariables::typeOfChangeRateModifiersToString(TypesOfChangeRateModifiers member)
{
    return textOfMember(member, textsOfChangeRateModifiers, "Invalid Change Rate Modifiers Type");
}

CombinerVariables::TypesOfChangeRateModifiers CombinerVariables::stringToTypeOfChangeRateModifiers(const std::string& text)
{
    return memberOfText(mapForTypesOfChangeRateModifiers(), text, "not mapped to type of change rate modifiers.");
}

std::map<std::string, CombinerVariables::TypesOfChangeRateModifiers> CombinerVariables::createMapForTypesOfChangeRateModifiers()
{
    return mapInValueOrder<TypesOfChangeRateModifiers>(textsOfChangeRateModifiers);
}

const std::map<std::string, CombinerVariables::TypesOfChangeRateModifiers>& CombinerVariables::mapForTypesOfChangeRateModifiers()
{
    static const std::map<std::string, CombinerVariables::TypesOfChangeRateModifiers> table = createMapForTypesOfChangeRateModifiers();
    return table;
}

// TypesOfOutputMethod

std::string CombinerVariables::typeOfOutputMethodToString(TypesOfOutputMethod member)
{
    return textOfMember(member, textsOfOutputMethod, "Invalid Output Method Type");
}

CombinerVariables::TypesOfOutputMethod CombinerVariables::stringToTypeOfOutputMethod(const std::string& text)
{
    return memberOfText(mapForTypesOfOutputMethod(), text, "not mapped to type of output method.");
}

std::map<std::string, CombinerVariables::TypesOfOutputMethod> CombinerVariables::createMapForTypesOfOutputMethod()
{
    return mapInValueOrder<TypesOfOutputMethod>(textsOfOutputMethod);
}

const std::map<std::string, CombinerVariables::TypesOfOutputMethod>& CombinerVariables::mapForTypesOfOutputMethod()
{
    static const std::map<std::string, CombinerVariables::TypesOfOutputMethod> table = createMapForTypesOfOutputMethod();
    return table;
}

// TypesOfChannelGeometry

std::string CombinerVariables::typeOfChannelGeometryToString(TypesOfChannelGeometry member)
{
    return textOfMember(member, textsOfChannelGeometry, "Invalid Channel Geometry Type");
}

CombinerVariables::TypesOfChannelGeometry CombinerVariables::stringToTypeOfChannelGeometry(const std::string& text)
{
    return memberOfText(mapForTypesOfChannelGeometry(), text, "not mapped to type of channel geometry.");
}

std::map<std::string, CombinerVariables::TypesOfChannelGeometry> CombinerVariables::createMapForTypesOfChannelGeometry()
{
    return mapInValueOrder<TypesOfChannelGeometry>(textsOfChannelGeometry);
}

const std::map<std::string, CombinerVariables::TypesOfChannelGeometry>& CombinerVariables::mapForTypesOfChannelGeometry()
{
    static const std::map<std::string, CombinerVariables::TypesOfChannelGeometry> table = createMapForTypesOfChannelGeometry();
    return table;
}

// TypesOfGeometricalChannelBehaviour

std::string CombinerVariables::typeOfGeometricalChannelBehaviourToString(TypesOfGeometricalChannelBehaviour member)
{
    return textOfMember(member, textsOfGeometricalChannelBehaviour, "Invalid Geometrical Channel Behaviour Type");
}

CombinerVariables::TypesOfGeometricalChannelBehaviour CombinerVariables::stringToTypeOfGeometricalChannelBehaviour(const std::string& text)
{
    return memberOfText(mapForTypesOfGeometricalChannelBehaviour(), text, "not mapped to type of geometrical channel behaviour.");
}

std::map<std::string, CombinerVariables::TypesOfGeometricalChannelBehaviour> CombinerVariables::createMapForTypesOfGeometricalChannelBehaviour()
{
    return mapInValueOrder<TypesOfGeometricalChannelBehaviour>(textsOfGeometricalChannelBehaviour);
}

const std::map<std::string, CombinerVariables::TypesOfGeometricalChannelBehaviour>& CombinerVariables::mapForTypesOfGeometricalChannelBehaviour()
{
    static const std::map<std::string, CombinerVariables::TypesOfGeometricalChannelBehaviour> table = createMapForTypesOfGeometricalChannelBehaviour();
    return table;
}

// TypesOfStrataSorting

std::string CombinerVariables::typeOfStrataSortingToString(TypesOfStrataSorting member)
{
    return textOfMember(member, textsOfStrataSorting, "Invalid Strata Sorting Type");
}

CombinerVariables::TypesOfStrataSorting CombinerVariables::stringToTypeOfStrataSorting(const std::string& text)
{
    return memberOfText(mapForTypesOfStrataSorting(), text, "not mapped to type of strata sorting.");
}

std::map<std::string, CombinerVariables::TypesOfStrataSorting> CombinerVariables::createMapForTypesOfStrataSorting()
{
    return mapInValueOrder<TypesOfStrataSorting>(textsOfStrataSorting);
}

const std::map<std::string, CombinerVariables::TypesOfStrataSorting>& CombinerVariables::mapForTypesOfStrataSorting()
{
    static const std::map<std::string, CombinerVariables::TypesOfStrataSorting> table = createMapForTypesOfStrataSorting();
    return table;
}

// TypesOfSillProperties

std::string CombinerVariables::typeOfSillPropertiesToString(TypesOfSillProperties member)
{
    return textOfMember(member, textsOfSillProperties, "Invalid Sill Properties Type");
}

CombinerVariables::TypesOfSillProperties CombinerVariables::stringToTypeOfSillProperties(const std::string& text)
{
    return memberOfText(mapForTypesOfSillProperties(), text, "not mapped to type of sill properties.");
}

std::map<std::string, CombinerVariables::TypesOfSillProperties> CombinerVariables::createMapForTypesOfSillProperties()
{
    return mapInValueOrder<TypesOfSillProperties>(textsOfSillProperties);
}

const std::map<std::string, CombinerVariables::TypesOfSillProperties>& CombinerVariables::mapForTypesOfSillProperties()
{
    static const std::map<std::string, CombinerVariables::TypesOfSillProperties> table = createMapForTypesOfSillProperties();
    return table;
}

// TypesOfFlowResistance

std::string CombinerVariables::typeOfFlowResistanceToString(TypesOfFlowResistance member)
{
    return textOfMember(member, textsOfFlowResistance, "Invalid type of flow resistance");
}

CombinerVariables::TypesOfFlowResistance CombinerVariables::stringToTypeOfFlowResistance(const std::string& text)
{
    return memberOfText(mapForTypesOfFlowResistance(), text, "not mapped to type of flow resistance.");
}

std::map<std::string, CombinerVariables::TypesOfFlowResistance> CombinerVariables::createMapForTypesOfFlowResistance()
{
    return mapInValueOrder<TypesOfFlowResistance>(textsOfFlowResistance);
}

const std::map<std::string, CombinerVariables::TypesOfFlowResistance>& CombinerVariables::mapForTypesOfFlowResistance()
{
    static const std::map<std::string, CombinerVariables::TypesOfFlowResistance> table = createMapForTypesOfFlowResistance();
    return table;
}

// TypesOfBedloadCapacityCalculationMethod

std::string CombinerVariables::typeOfBedloadCapacityCalculationMethodToString(TypesOfBedloadCapacityCalculationMethod member)
{
    return textOfMember(member, textsOfBedloadCapacityCalculationMethod, "Invalid type of bedload capacity calculation method.");
}

CombinerVariables::TypesOfBedloadCapacityCalculationMethod CombinerVariables::stringToTypeOfBedloadCapacityCalculationMethod(const std::string& text)
{
    return memberOfText(mapForTypesOfBedloadCapacityCalculationMethod(), text, "not mapped to type of bedload capacity calculation method.");
}

std::map<std::string, CombinerVariables::TypesOfBedloadCapacityCalculationMethod> CombinerVariables::createMapForTypesOfBedloadCapacityCalculationMethod()
{
    return mapInValueOrder<TypesOfBedloadCapacityCalculationMethod>(textsOfBedloadCapacityCalculationMethod);
}

const std::map<std::string, CombinerVariables::TypesOfBedloadCapacityCalculationMethod>& CombinerVariables::mapForTypesOfBedloadCapacityCalculationMethod()
{
    static const std::map<std::string, CombinerVariables::TypesOfBedloadCapacityCalculationMethod> table = createMapForTypesOfBedloadCapacityCalculationMethod();
    return table;
}

// TypesOfTauCalculationMethod

std::string CombinerVariables::typeOfTauCalculationMethodToString(TypesOfTauCalculationMethod member)
{
    return textOfMember(member, textsOfTauCalculationMethod, "Invalid type of tau calculation method.");
}

CombinerVariables::TypesOfTauCalculationMethod CombinerVariables::stringToTypeOfTauCalculationMethod(const std::string& text)
{
    return memberOfText(mapForTypesOfTauCalculationMethod(), text, "not mapped to type of tau calculation method.");
}

std::map<std::string, CombinerVariables::TypesOfTauCalculationMethod> CombinerVariables::createMapForTypesOfTauCalculationMethod()
{
    return mapInValueOrder<TypesOfTauCalculationMethod>(textsOfTauCalculationMethod);
}

const std::map<std::string, CombinerVariables::TypesOfTauCalculationMethod>& CombinerVariables::mapForTypesOfTauCalculationMethod()
{
    static const std::map<std::string, CombinerVariables::TypesOfTauCalculationMethod> table = createMapForTypesOfTauCalculationMethod();
    return table;
}

// TypesOfBedloadVelocityCalculationMethod

std::string CombinerVariables::typeOfBedloadVelocityCalculationMethodToString(TypesOfBedloadVelocityCalculationMethod member)
{
    return textOfMember(member, textsOfBedloadVelocityCalculationMethod, "Invalid type of bedload velocity calculation method.");
}

CombinerVariables::TypesOfBedloadVelocityCalculationMethod CombinerVariables::stringToTypeOfBedloadVelocityCalculationMethod(const std::string& text)
{
    return memberOfText(mapForTypesOfBedloadVelocityCalculationMethod(), text, "not mapped to type of bedload velocity calculation method.");
}

std::map<std::string, CombinerVariables::TypesOfBedloadVelocityCalculationMethod> CombinerVariables::createMapForTypesOfBedloadVelocityCalculationMethod()
{
    return mapInValueOrder<TypesOfBedloadVelocityCalculationMethod>(textsOfBedloadVelocityCalculationMethod);
}

const std::map<std::string, CombinerVariables::TypesOfBedloadVelocityCalculationMethod>& CombinerVariables::mapForTypesOfBedloadVelocityCalculationMethod()
{
    static const std::map<std::string, CombinerVariables::TypesOfBedloadVelocityCalculationMethod> table = createMapForTypesOfBedloadVelocityCalculationMethod();
    return table;
}

// TypesOfEstimationMethodForThicknessOfMovingSedimentLayer

std::string CombinerVariables::typeOfEstimationMethodForThicknessOfMovingSedimentLayerToString(TypesOfEstimationMethodForThicknessOfMovingSedimentLayer member)
{
    return textOfMember(member, textsOfEstimationMethodForThicknessOfMovingSedimentLayer, "Invalid type of estimation method for thickness of moving sediment layer.");
}

CombinerVariables::TypesOfEstimationMethodForThicknessOfMovingSedimentLayer CombinerVariables::stringToTypeOfEstimationMethodForThicknessOfMovingSedimentLayer(const std::string& text)
{
    return memberOfText(mapForTypesOfEstimationMethodForThicknessOfMovingSedimentLayer(), text, "not mapped to type of estimation method for thickness of moving sediment layer.");
}

std::map<std::string, CombinerVariables::TypesOfEstimationMethodForThicknessOfMovingSedimentLayer> CombinerVariables::createMapForTypesOfEstimationMethodForThicknessOfMovingSedimentLayer()
{
    return mapInValueOrder<TypesOfEstimationMethodForThicknessOfMovingSedimentLayer>(textsOfEstimationMethodForThicknessOfMovingSedimentLayer);
}

const std::map<std::string, CombinerVariables::TypesOfEstimationMethodForThicknessOfMovingSedimentLayer>& CombinerVariables::mapForTypesOfEstimationMethodForThicknessOfMovingSedimentLayer()
{
    static const std::map<std::string, CombinerVariables::TypesOfEstimationMethodForThicknessOfMovingSedimentLayer> table = createMapForTypesOfEstimationMethodForThicknessOfMovingSedimentLayer();
    return table;
}

// TypesOfActiveWidthCalculationMethod

std::string CombinerVariables::typeOfActiveWidthCalculationMethodToString(TypesOfActiveWidthCalculationMethod member)
{
    return textOfMember(member, textsOfActiveWidthCalculationMethod, "Invalid type of active width calculation method.");
}

CombinerVariables::TypesOfActiveWidthCalculationMethod CombinerVariables::stringToTypeOfActiveWidthCalculationMethod(const std::string& text)
{
    return memberOfText(mapForTypesOfActiveWidthCalculationMethod(), text, "not mapped to type of active width calculation method.");
}

std::map<std::string, CombinerVariables::TypesOfActiveWidthCalculationMethod> CombinerVariables::createMapForTypesOfActiveWidthCalculationMethod()
{
    return mapInValueOrder<TypesOfActiveWidthCalculationMethod>(textsOfActiveWidthCalculationMethod);
}

const std::map<std::string, CombinerVariables::TypesOfActiveWidthCalculationMethod>& CombinerVariables::mapForTypesOfActiveWidthCalculationMethod()
{
    static const std::map<std::string, CombinerVariables::TypesOfActiveWidthCalculationMethod> table = createMapForTypesOfActiveWidthCalculationMethod();
    return table;
}

// TypesOfCalculationMethodForBedloadMotionInitiationThreshold

std::string CombinerVariables::typeOfCalculationMethodForBedloadMotionInitiationThresholdToString(TypesOfCalculationMethodForBedloadMotionInitiationThreshold member)
{
    return textOfMember(member, textsOfCalculationMethodForBedloadMotionInitiationThreshold, "Invalid type of calculation method for bedload motion initiation threshold.");
}

CombinerVariables::TypesOfCalculationMethodForBedloadMotionInitiationThreshold CombinerVariables::stringToTypeOfCalculationMethodForBedloadMotionInitiationThreshold(const std::string& text)
{
    return memberOfText(mapForTypesOfCalculationMethodForBedloadMotionInitiationThreshold(), text, "not mapped to type of calculation method for bedload motion initiation threshold.");
}

std::map<std::string, CombinerVariables::TypesOfCalculationMethodForBedloadMotionInitiationThreshold> CombinerVariables::createMapForTypesOfCalculationMethodForBedloadMotionInitiationThreshold()
{
    return mapInValueOrder<TypesOfCalculationMethodForBedloadMotionInitiationThreshold>(textsOfCalculationMethodForBedloadMotionInitiationThreshold);
}

const std::map<std::string, CombinerVariables::TypesOfCalculationMethodForBedloadMotionInitiationThreshold>& CombinerVariables::mapForTypesOfCalculationMethodForBedloadMotionInitiationThreshold()
{
    static const std::map<std::string, CombinerVariables::TypesOfCalculationMethodForBedloadMotionInitiationThreshold> table = createMapForTypesOfCalculationMethodForBedloadMotionInitiationThreshold();
    return table;
}

// TypesOfHidingFactorsCalculationMethod

std::string CombinerVariables::typeOfHidingFactorsCalculationMethodToString(TypesOfHidingFactorsCalculationMethod member)
{
    return textOfMember(member, textsOfHidingFactorsCalculationMethod, "Invalid type of hiding factors calculation method.");
}

CombinerVariables::TypesOfHidingFactorsCalculationMethod CombinerVariables::stringToTypeOfHidingFactorsCalculationMethod(const std::string& text)
{
    return memberOfText(mapForTypesOfHidingFactorsCalculationMethod(), text, "not mapped to type of hiding factors calculation method.");
}

std::map<std::string, CombinerVariables::TypesOfHidingFactorsCalculationMethod> CombinerVariables::createMapForTypesOfHidingFactorsCalculationMethod()
{
    return mapInValueOrder<TypesOfHidingFactorsCalculationMethod>(textsOfHidingFactorsCalculationMethod);
}

const std::map<std::string, CombinerVariables::TypesOfHidingFactorsCalculationMethod>& CombinerVariables::mapForTypesOfHidingFactorsCalculationMethod()
{
    static const std::map<std::string, CombinerVariables::TypesOfHidingFactorsCalculationMethod> table = createMapForTypesOfHidingFactorsCalculationMethod();
    return table;
}

// Prefix of external texts

const std::string& CombinerVariables::kavrinoStringPrefix()
{
    static const std::string prefix("KAVRINO_");
    return prefix;
}

void CombinerVariables::convertInternalStringIntoExternalString(std::string& text)
{
    text.insert(0, kavrinoStringPrefix());
}

void CombinerVariables::convertExternalStringIntoInternalString(std::string& text)
{
    // erase clamps the count to the text's length, so short texts become empty.
    text.erase(0, kavrinoStringPrefix().size());
}

std::string CombinerVariables::getExternalStringCorrespondingToInternalString(std::string text)
{
    convertInternalStringIntoExternalString(text);
    return text;
}

std::string CombinerVariables::getInternalStringCorrespondingToExternalString(std::string text)
{
    convertExternalStringIntoInternalString(text);
    return text;
}

}

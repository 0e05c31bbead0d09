/*
 * Translates between the system's enumerations and the words that stand for their members in files
 * and messages. A table pairs the members of an enumeration with their texts, and the overloads of
 * textsOf find the table from the argument's type. The templates textOf, parse, createMapOf and
 * mapOf go through that overload, and the named functions after each table only forward to them.
 * Going from text to member uses a map shared by all callers, while going from member to text asks
 * the table itself. The enumerator, its row in the table and the static_assert behind the table
 * have to change together.
 */
#pragma once

#include "foundation/EnumerationTexts.h"

#include <map>
#include <string>

namespace Kavrino
{

// The system's vocabulary of selectable types. Every member's text is the word by which
// set-up files, construction records and outputs name it; where a member names a
// realisation, its text is the realisation's class name.
// Each enumeration's texts and failure messages stand in one table beside it; the text tables are
// constants and the maps are built on first use, so all of it may be used during static
// initialisation of any other translation unit.
class CombinerVariables
{
public:
    // Conversions of any enumeration below. To text throws the enumeration's invalid-value text for
    // a value that is no member; parse accepts exactly the stored texts (whole, case-sensitive,
    // untrimmed) and otherwise throws: String "<text>" <phrase of the enumeration>.
    // createMapOf returns a new map from text to member; mapOf is the shared read-only one.
    template <typename Enumeration>
    static std::string textOf(Enumeration member)
    {
        // The argument does two jobs: its type picks the overload of textsOf and its value picks
        // the text. The overloads stand further down, which works because member function bodies
        // are compiled as if placed after the class. FishEggs, for example, gives a new string
        // "FishEggs".
        return textsOf(member).textOf(member);
    }

    // The enumeration cannot be deduced from a string, so the caller has to name it. With
    // TypesOfNumericRootFinder, "BrentMethod" gives the member of value 4, while "brentMethod"
    // throws. No table here holds an empty text, so an empty string throws too.
    template <typename Enumeration>
    static Enumeration parse(const std::string& text)
    {
        // Enumeration() is the value 0 and serves only to select the overload. It need not be a
        // member, so the enumeration without members passes through here as well. Handing in the
        // shared map avoids rebuilding one for each parse.
        return textsOf(Enumeration()).parse(text, mapOf<Enumeration>());
    }

    // The result belongs to the caller, who may change it without any effect on later parsing. It
    // is rebuilt on each call, so repeated lookups are better done through mapOf.
    template <typename Enumeration>
    static std::map<std::string, Enumeration> createMapOf()
    {
        return textsOf(Enumeration()).createMap();
    }

    // The map is ordered by text and not by value: for TypesOfGrains a walk meets FishEggs (2)
    // before NormalGrains (0).
    template <typename Enumeration>
    static const std::map<std::string, Enumeration>& mapOf()
    {
        // There is one such static per enumeration, because each instantiation of the template has
        // its own. The language guarantees that it is initialised once even if several threads
        // arrive together, and being const it does not change afterwards.
        static const std::map<std::string, Enumeration> table = createMapOf<Enumeration>();
        return table;
    }

    // Every enumeration has its table (textsOf...), the overload of textsOf that finds it, and the
    // four named forms of the conversions above.

    enum class TypesOfUserInputReaders
    {
        // The values are written out and run from 0 without a gap, so a member's value is also the
        // position of its row in the table. The other enumerations with members keep the same
        // rule.
        VerbatimTranslationFromXMLToConstructionVariables = 0,
        StandardInput = 1
    };
    // The arguments are the text for a value that is no member, the phrase that ends the message
    // of a failed parse, and the pairs. A static constexpr data member is implicitly inline, so
    // this header can be included in many translation units without a separate definition.
    static constexpr auto textsOfUserInputReaders = enumerationTexts<TypesOfUserInputReaders>(
        "Invalid User Input Reader Type",
        "not mapped to type of user input readers.",
        {{TypesOfUserInputReaders::VerbatimTranslationFromXMLToConstructionVariables, "VerbatimTranslationFromXMLToConstructionVariables"},
         {TypesOfUserInputReaders::StandardInput, "StandardInput"}});
    // Stops the build if a row is missing or out of order. It can be evaluated here because the
    // function belongs to the table's class; a constexpr function of CombinerVariables itself
    // could not be called before the class is complete. After appending a member, name the new
    // last one here.
    static_assert(textsOfUserInputReaders.listsEveryMemberUpTo(TypesOfUserInputReaders::StandardInput), "one text per member, in value order");
    // The parameter has no name because its value is not used. The reference leads to the one
    // constant table, so nothing is copied.
    static constexpr const auto& textsOf(TypesOfUserInputReaders) { return textsOfUserInputReaders; }
    // For a number cast to this type that is neither 0 nor 1, the result is a throw with "Invalid
    // User Input Reader Type".
    static std::string typeOfUserInputReadersToString(TypesOfUserInputReaders member) { return textOf(member); }
    // "StandardInput" gives the member of value 1. With a leading blank the same word throws, and
    // the message quotes the text with its blank.
    static TypesOfUserInputReaders stringToTypeOfUserInputReaders(const std::string& text) { return parse<TypesOfUserInputReaders>(text); }
    // Two calls give two independent maps, each with two entries.
    static std::map<std::string, TypesOfUserInputReaders> createMapForTypesOfUserInputReaders() { return createMapOf<TypesOfUserInputReaders>(); }
    // Each call returns the same object, so references and iterators into it stay usable between
    // calls.
    static const std::map<std::string, TypesOfUserInputReaders>& mapForTypesOfUserInputReaders() { return mapOf<TypesOfUserInputReaders>(); }

    // Forty-seven members name the kinds of building blocks. The choices within a kind have
    // enumerations of their own: NumericRootFinder is one member here, while BrentMethod and its
    // alternatives are in TypesOfNumericRootFinder.
    enum class TypesOfCombinersAndInterfaces
    {
        // A value-initialised variable of this type holds this member. It is an ordinary entry and
        // no marker for a value not yet set.
        Kavrino = 0,
        NumericRootFinder = 1,
        OutputMethods = 2,
        OutputMethodType = 3,
        UserInputReader = 4,
        OverallParameters = 5,
        RiverSystemProperties = 6,
        AdditionalRiverSystemProperties = 7,
        AdditionalRiverSystemPropertyType = 8,
        RegularRiverSystemProperties = 9,
        RiverReachProperties = 10,
        AdditionalRiverReachProperties = 11,
        AdditionalRiverReachPropertyType = 12,
        RegularRiverReachProperties = 13,
        Grains = 14,
        GrainType = 15,
        GeometricalChannelBehaviour = 16,
        ChannelGeometry = 17,
        StrataSorting = 18,
        SillProperties = 19,
        OverallMethods = 20,
        CalcGradient = 21,
        FlowResistance = 22,
        RiverSystemMethods = 23,
        AdditionalRiverSystemMethods = 24,
        AdditionalRiverSystemMethodType = 25,
        RegularRiverSystemMethods = 26,
        FlowMethods = 27,
        FlowTypeMethods = 28,
        // The word SedimentFlowMethods also belongs to TypesOfFlowMethods, where its value is 3.
        // Each enumeration has its own map, so the two do not clash, but a number must not be
        // carried from one enumeration to the other.
        SedimentFlowMethods = 29,
        SedimentFlowTypeMethods = 30,
        CalcBedloadCapacity = 31,
        ChangeRateModifiers = 32,
        ChangeRateModifiersForSingleFlowMethod = 33,
        ChangeRateModifiersType = 34,
        RiverReachMethods = 35,
        AdditionalRiverReachMethods = 36,
        AdditionalRiverReachMethodType = 37,
        RegularRiverReachMethods = 38,
        CalcTau = 39,
        CalcBedloadVelocity = 40,
        EstimateThicknessOfMovingSedimentLayer = 41,
        CalcActiveWidth = 42,
        CalcThresholdForInitiationOfBedloadMotion = 43,
        CalcHidingFactors = 44,
        TimeSeriesEntry = 45,
        TimeSeries = 46
    };
    // The check after the table can compare members and their order but not spelling. A mistyped
    // text would compile and show itself only when a word from a file is not found.
    static constexpr auto textsOfCombinersAndInterfaces = enumerationTexts<TypesOfCombinersAndInterfaces>(
        "Invalid type of combiners and interfaces",
        "not mapped to type of combiners and interfaces.",
        {{TypesOfCombinersAndInterfaces::Kavrino, "Kavrino"},
         {TypesOfCombinersAndInterfaces::NumericRootFinder, "NumericRootFinder"},
         {TypesOfCombinersAndInterfaces::OutputMethods, "OutputMethods"},
         {TypesOfCombinersAndInterfaces::OutputMethodType, "OutputMethodType"},
         {TypesOfCombinersAndInterfaces::UserInputReader, "UserInputReader"},
         {TypesOfCombinersAndInterfaces::OverallParameters, "OverallParameters"},
         {TypesOfCombinersAndInterfaces::RiverSystemProperties, "RiverSystemProperties"},
         {TypesOfCombinersAndInterfaces::AdditionalRiverSystemProperties, "AdditionalRiverSystemProperties"},
         {TypesOfCombinersAndInterfaces::AdditionalRiverSystemPropertyType, "AdditionalRiverSystemPropertyType"},
         {TypesOfCombinersAndInterfaces::RegularRiverSystemProperties, "RegularRiverSystemProperties"},
         {TypesOfCombinersAndInterfaces::RiverReachProperties, "RiverReachProperties"},
         {TypesOfCombinersAndInterfaces::AdditionalRiverReachProperties, "AdditionalRiverReachProperties"},
         {TypesOfCombinersAndInterfaces::AdditionalRiverReachPropertyType, "AdditionalRiverReachPropertyType"},
         {TypesOfCombinersAndInterfaces::RegularRiverReachProperties, "RegularRiverReachProperties"},
         {TypesOfCombinersAndInterfaces::Grains, "Grains"},
         {TypesOfCombinersAndInterfaces::GrainType, "GrainType"},
         {TypesOfCombinersAndInterfaces::GeometricalChannelBehaviour, "GeometricalChannelBehaviour"},
         {TypesOfCombinersAndInterfaces::ChannelGeometry, "ChannelGeometry"},
         {TypesOfCombinersAndInterfaces::StrataSorting, "StrataSorting"},
         {TypesOfCombinersAndInterfaces::SillProperties, "SillProperties"},
         {TypesOfCombinersAndInterfaces::OverallMethods, "OverallMethods"},
         {TypesOfCombinersAndInterfaces::CalcGradient, "CalcGradient"},
         {TypesOfCombinersAndInterfaces::FlowResistance, "FlowResistance"},
         {TypesOfCombinersAndInterfaces::RiverSystemMethods, "RiverSystemMethods"},
         {TypesOfCombinersAndInterfaces::AdditionalRiverSystemMethods, "AdditionalRiverSystemMethods"},
         {TypesOfCombinersAndInterfaces::AdditionalRiverSystemMethodType, "AdditionalRiverSystemMethodType"},
         {TypesOfCombinersAndInterfaces::RegularRiverSystemMethods, "RegularRiverSystemMethods"},
         {TypesOfCombinersAndInterfaces::FlowMethods, "FlowMethods"},
         {TypesOfCombinersAndInterfaces::FlowTypeMethods, "FlowTypeMethods"},
         {TypesOfCombinersAndInterfaces::SedimentFlowMethods, "SedimentFlowMethods"},
         {TypesOfCombinersAndInterfaces::SedimentFlowTypeMethods, "SedimentFlowTypeMethods"},
         {TypesOfCombinersAndInterfaces::CalcBedloadCapacity, "CalcBedloadCapacity"},
         {TypesOfCombinersAndInterfaces::ChangeRateModifiers, "ChangeRateModifiers"},
         {TypesOfCombinersAndInterfaces::ChangeRateModifiersForSingleFlowMethod, "ChangeRateModifiersForSingleFlowMethod"},
         {TypesOfCombinersAndInterfaces::ChangeRateModifiersType, "ChangeRateModifiersType"},
         {TypesOfCombinersAndInterfaces::RiverReachMethods, "RiverReachMethods"},
         {TypesOfCombinersAndInterfaces::AdditionalRiverReachMethods, "AdditionalRiverReachMethods"},
         {TypesOfCombinersAndInterfaces::AdditionalRiverReachMethodType, "AdditionalRiverReachMethodType"},
         {TypesOfCombinersAndInterfaces::RegularRiverReachMethods, "RegularRiverReachMethods"},
         {TypesOfCombinersAndInterfaces::CalcTau, "CalcTau"},
         {TypesOfCombinersAndInterfaces::CalcBedloadVelocity, "CalcBedloadVelocity"},
         {TypesOfCombinersAndInterfaces::EstimateThicknessOfMovingSedimentLayer, "EstimateThicknessOfMovingSedimentLayer"},
         {TypesOfCombinersAndInterfaces::CalcActiveWidth, "CalcActiveWidth"},
         {TypesOfCombinersAndInterfaces::CalcThresholdForInitiationOfBedloadMotion, "CalcThresholdForInitiationOfBedloadMotion"},
         {TypesOfCombinersAndInterfaces::CalcHidingFactors, "CalcHidingFactors"},
         {TypesOfCombinersAndInterfaces::TimeSeriesEntry, "TimeSeriesEntry"},
         {TypesOfCombinersAndInterfaces::TimeSeries, "TimeSeries"}});
    // TimeSeries has the value 46, so the table must hold 47 pairs. Appending a kind without
    // changing this line would leave the new last member unnamed in the check.
    static_assert(textsOfCombinersAndInterfaces.listsEveryMemberUpTo(TypesOfCombinersAndInterfaces::TimeSeries), "one text per member, in value order");
    static constexpr const auto& textsOf(TypesOfCombinersAndInterfaces) { return textsOfCombinersAndInterfaces; }
    // The first number past the list is 47; cast to this type, it throws "Invalid type of
    // combiners and interfaces".
    static std::string typeOfCombinersAndInterfacesToString(TypesOfCombinersAndInterfaces member) { return textOf(member); }
    // The whole text is compared, so a word that begins another one does no harm: "TimeSeries"
    // gives 46 and "TimeSeriesEntry" gives 45.
    static TypesOfCombinersAndInterfaces stringToTypeOfCombinersAndInterfaces(const std::string& text) { return parse<TypesOfCombinersAndInterfaces>(text); }
    // Copies all 47 texts into new strings, which makes it the costly way to look up a single
    // word.
    static std::map<std::string, TypesOfCombinersAndInterfaces> createMapForTypesOfCombinersAndInterfaces() { return createMapOf<TypesOfCombinersAndInterfaces>(); }
    // A walk through the map begins with AdditionalRiverReachMethodType, whose value is 37, and
    // not with the member of value 0.
    static const std::map<std::string, TypesOfCombinersAndInterfaces>& mapForTypesOfCombinersAndInterfaces() { return mapOf<TypesOfCombinersAndInterfaces>(); }

    // The root finders pass their member to NumericRootFinderCommon. BisectionMethod and
    // BrentMethod do so for their construction variables, for the check of the bracket and when
    // the permitted iterations are used up.
    enum class TypesOfNumericRootFinder
    {
        BisectionMethod = 0,
        SecantMethod = 1,
        FalsePositionMethod = 2,
        RiddersMethod = 3,
        BrentMethod = 4
    };
    // The words must stay in step with set-up files already written. Renaming a text here makes
    // files that use the old word fail to parse, even though the code still compiles.
    static constexpr auto textsOfNumericRootFinder = enumerationTexts<TypesOfNumericRootFinder>(
        "Invalid NumericRootFinder Type",
        "not mapped to type of numeric root finder.",
        {{TypesOfNumericRootFinder::BisectionMethod, "BisectionMethod"},
         {TypesOfNumericRootFinder::SecantMethod, "SecantMethod"},
         {TypesOfNumericRootFinder::FalsePositionMethod, "FalsePositionMethod"},
         {TypesOfNumericRootFinder::RiddersMethod, "RiddersMethod"},
         {TypesOfNumericRootFinder::BrentMethod, "BrentMethod"}});
    // With BrentMethod at 4, five pairs are expected. Two rows exchanged by mistake would stop the
    // build here.
    static_assert(textsOfNumericRootFinder.listsEveryMemberUpTo(TypesOfNumericRootFinder::BrentMethod), "one text per member, in value order");
    static constexpr const auto& textsOf(TypesOfNumericRootFinder) { return textsOfNumericRootFinder; }
    // Goes from the tag a root finder passes on to a readable word, such as "BrentMethod" for the
    // value 4.
    static std::string typeOfNumericRootFinderToString(TypesOfNumericRootFinder member) { return textOf(member); }
    // Gives only the tag of the method; no root finder object is created by this call.
    static TypesOfNumericRootFinder stringToTypeOfNumericRootFinder(const std::string& text) { return parse<TypesOfNumericRootFinder>(text); }
    static std::map<std::string, TypesOfNumericRootFinder> createMapForTypesOfNumericRootFinder() { return createMapOf<TypesOfNumericRootFinder>(); }
    // Holds five entries, ordered from BisectionMethod and BrentMethod to SecantMethod.
    // SecantMethod comes last in the map although its value is 1.
    static const std::map<std::string, TypesOfNumericRootFinder>& mapForTypesOfNumericRootFinder() { return mapOf<TypesOfNumericRootFinder>(); }

    // The three members are separate alternatives and not flags, so the values are not meant to be
    // combined: 1 | 2 gives 3, which is no member.
    enum class TypesOfGrains
    {
        NormalGrains = 0,
        TracerGrains = 1,
        FishEggs = 2
    };
    // This is the only call of enumerationTexts here with a fourth argument. It ties a second
    // text, "RelativeAbundance", to NormalGrains, apart from the list that has one row per member.
    static constexpr auto textsOfGrains = enumerationTexts<TypesOfGrains>(
        "Invalid Grain Type",
        "not mapped to type of grains.",
        {{TypesOfGrains::NormalGrains, "NormalGrains"},
         {TypesOfGrains::TracerGrains, "TracerGrains"},
         {TypesOfGrains::FishEggs, "FishEggs"}},
        {{TypesOfGrains::NormalGrains, "RelativeAbundance"}});
    // The second text of NormalGrains stands in a list of its own, so the main list keeps three
    // pairs for the values 0, 1 and 2.
    static_assert(textsOfGrains.listsEveryMemberUpTo(TypesOfGrains::FishEggs), "one text per member, in value order");
    static constexpr const auto& textsOf(TypesOfGrains) { return textsOfGrains; }
    static std::string typeOfGrainsToString(TypesOfGrains member) { return textOf(member); }
    // The text alone does not show which enumeration it belongs to. A word of another enumeration,
    // such as "BrentMethod", is simply unknown here and throws.
    static TypesOfGrains stringToTypeOfGrains(const std::string& text) { return parse<TypesOfGrains>(text); }
    static std::map<std::string, TypesOfGrains> createMapForTypesOfGrains() { return createMapOf<TypesOfGrains>(); }
    static const std::map<std::string, TypesOfGrains>& mapForTypesOfGrains() { return mapOf<TypesOfGrains>(); }

    // The values 0 to 105 follow a fixed plan: sixteen single kinds, a group of twelve from 16,
    // six single kinds from 28, and six groups of twelve from 34. A member of a group is the
    // group's first value plus the suffix's position, so depositionD50 is 70 + 9 = 79. Inserting a
    // member shifts the later values and needs the same change in the source's layout.
    enum class TypesOfRegularRiverReachProperties
    {
        elevation = 0,
        length = 1,
        // The text is built with this same spelling, so input has to write sillOccurence with a
        // single r.
        sillOccurence = 2,
        sillTopEdgeElevation = 3,
        discharge = 4,
        flowVelocity = 5,
        maximumWaterdepth = 6,
        waterLevel = 7,
        hydraulicHead = 8,
        kineticComponentOfHydraulicHead = 9,
        bedShearStress = 10,
        activeWidth = 11,
        // This kind and the next are the only single ones that carry grains. They are marked one
        // by one in the layout, whereas a group's members are decided by their suffix.
        strataPerUnitBedSurface = 12,
        strataPerUnitBedSurfaceIncludingPoreVolume = 13,
        alluviumThicknessIncludingPoreVolume = 14,
        bedrockElevation = 15,
        // First group, values 16 to 27. The first two members carry a grain mixture; the ten from
        // OverallVolume to D90 do not.
        activeLayerPerUnitBedSurface = 16,
        activeLayerPerUnitBedSurfaceIncludingPoreVolume = 17,
        activeLayerPerUnitBedSurfaceOverallVolume = 18,
        activeLayerPerUnitBedSurfaceOverallVolumeIncludingPoreVolume = 19,
        activeLayerPerUnitBedSurfaceMedianGrainDiameter = 20,
        activeLayerPerUnitBedSurfaceArithmeticMeanGrainDiameter = 21,
        activeLayerPerUnitBedSurfaceGeometricMeanGrainDiameter = 22,
        activeLayerPerUnitBedSurfaceD20 = 23,
        activeLayerPerUnitBedSurfaceD30 = 24,
        activeLayerPerUnitBedSurfaceD50 = 25,
        activeLayerPerUnitBedSurfaceD84 = 26,
        activeLayerPerUnitBedSurfaceD90 = 27,
        // Six single kinds stand between the first group and the others, so the distance from this
        // group to the next is 18 and not 12.
        bedslope = 28,
        waterEnergyslope = 29,
        sedimentEnergyslope = 30,
        unreducedSedimentEnergyslope = 31,
        waterVolumeChangeRate = 32,
        waterVolumeChange = 33,
        // From here on group follows group without single kinds between them. The start of the
        // k-th of these six groups, counted from 0, is 34 + 12 * k.
        erosionRate = 34,
        erosionRateIncludingPoreVolume = 35,
        erosionRateOverallVolume = 36,
        erosionRateOverallVolumeIncludingPoreVolume = 37,
        erosionRateMedianGrainDiameter = 38,
        erosionRateArithmeticMeanGrainDiameter = 39,
        erosionRateGeometricMeanGrainDiameter = 40,
        erosionRateD20 = 41,
        erosionRateD30 = 42,
        erosionRateD50 = 43,
        erosionRateD84 = 44,
        erosionRateD90 = 45,
        // Has the same inner order as erosionRate, so a deposition rate member is its erosion
        // counterpart plus 12: 43 + 12 = 55 for D50.
        depositionRate = 46,
        depositionRateIncludingPoreVolume = 47,
        depositionRateOverallVolume = 48,
        depositionRateOverallVolumeIncludingPoreVolume = 49,
        depositionRateMedianGrainDiameter = 50,
        depositionRateArithmeticMeanGrainDiameter = 51,
        depositionRateGeometricMeanGrainDiameter = 52,
        depositionRateD20 = 53,
        depositionRateD30 = 54,
        depositionRateD50 = 55,
        depositionRateD84 = 56,
        depositionRateD90 = 57,
        // No suffix reads Rate or PerUnitBedSurface, so the texts built from erosion cannot
        // coincide with those of the groups erosionRate and erosionPerUnitBedSurface.
        erosion = 58,
        erosionIncludingPoreVolume = 59,
        erosionOverallVolume = 60,
        erosionOverallVolumeIncludingPoreVolume = 61,
        erosionMedianGrainDiameter = 62,
        erosionArithmeticMeanGrainDiameter = 63,
        erosionGeometricMeanGrainDiameter = 64,
        erosionD20 = 65,
        erosionD30 = 66,
        erosionD50 = 67,
        erosionD84 = 68,
        erosionD90 = 69,
        // Values 70 to 81, again twelve above the erosion group that comes before it.
        deposition = 70,
        depositionIncludingPoreVolume = 71,
        depositionOverallVolume = 72,
        depositionOverallVolumeIncludingPoreVolume = 73,
        depositionMedianGrainDiameter = 74,
        depositionArithmeticMeanGrainDiameter = 75,
        depositionGeometricMeanGrainDiameter = 76,
        depositionD20 = 77,
        depositionD30 = 78,
        depositionD50 = 79,
        depositionD84 = 80,
        depositionD90 = 81,
        // Values 82 to 93; its grain-carrying members are 82 and 83.
        erosionPerUnitBedSurface = 82,
        erosionPerUnitBedSurfaceIncludingPoreVolume = 83,
        erosionPerUnitBedSurfaceOverallVolume = 84,
        erosionPerUnitBedSurfaceOverallVolumeIncludingPoreVolume = 85,
        erosionPerUnitBedSurfaceMedianGrainDiameter = 86,
        erosionPerUnitBedSurfaceArithmeticMeanGrainDiameter = 87,
        erosionPerUnitBedSurfaceGeometricMeanGrainDiameter = 88,
        erosionPerUnitBedSurfaceD20 = 89,
        erosionPerUnitBedSurfaceD30 = 90,
        erosionPerUnitBedSurfaceD50 = 91,
        erosionPerUnitBedSurfaceD84 = 92,
        erosionPerUnitBedSurfaceD90 = 93,
        // The last group, values 94 to 105. A further group would start at 106 and would also need
        // a new size in the type returned by textsOf below.
        depositionPerUnitBedSurface = 94,
        depositionPerUnitBedSurfaceIncludingPoreVolume = 95,
        depositionPerUnitBedSurfaceOverallVolume = 96,
        depositionPerUnitBedSurfaceOverallVolumeIncludingPoreVolume = 97,
        depositionPerUnitBedSurfaceMedianGrainDiameter = 98,
        depositionPerUnitBedSurfaceArithmeticMeanGrainDiameter = 99,
        depositionPerUnitBedSurfaceGeometricMeanGrainDiameter = 100,
        depositionPerUnitBedSurfaceD20 = 101,
        depositionPerUnitBedSurfaceD30 = 102,
        depositionPerUnitBedSurfaceD50 = 103,
        depositionPerUnitBedSurfaceD84 = 104,
        // The source derives the required number of texts from this member, 105 + 1 = 106. If
        // another member becomes the last, the checks there have to name that one.
        depositionPerUnitBedSurfaceD90 = 105
    };
    // Built on first use from the layout of single kinds and suffixed groups in the source, which is
    // checked against this enumeration when compiling.
    static const EnumerationTexts<TypesOfRegularRiverReachProperties, 106>& textsOf(TypesOfRegularRiverReachProperties);
    // The first conversion of this enumeration builds the whole table and later ones reuse it. The
    // value 106 throws "Invalid Regular River Reach Property".
    static std::string typeOfRegularRiverReachPropertiesToString(TypesOfRegularRiverReachProperties member) { return textOf(member); }
    // "erosionRate" gives 34 and "erosionRateD50" gives 43. A suffix alone, such as "D50", is no
    // stored text and throws.
    static TypesOfRegularRiverReachProperties stringToTypeOfRegularRiverReachProperties(const std::string& text) { return parse<TypesOfRegularRiverReachProperties>(text); }
    // Returns 106 entries with strings of their own, so the map does not depend on the texts held
    // by the table.
    static std::map<std::string, TypesOfRegularRiverReachProperties> createMapForTypesOfRegularRiverReachProperties() { return createMapOf<TypesOfRegularRiverReachProperties>(); }
    // In the map's order "erosion" (58) is followed by "erosionArithmeticMeanGrainDiameter" (63),
    // so code that needs the members in value order should not walk this map.
    static const std::map<std::string, TypesOfRegularRiverReachProperties>& mapForTypesOfRegularRiverReachProperties() { return mapOf<TypesOfRegularRiverReachProperties>(); }
    // True for the kinds whose value is a grain mixture (or strata) rather than one number.
    static bool regularRiverReachPropertyIsGrains(TypesOfRegularRiverReachProperties member);

    // One enumeration serves two kinds of building blocks, AdditionalRiverReachPropertyType (12)
    // and AdditionalRiverReachMethodType (37), which have no enumeration each.
    enum class TypesOfAdditionalRiverReachPropertyAndMethod
    {
        BedrockRoughnessEquivalentRepresentativeGrainDiameter = 0,
        PreventLocalGrainSizeDistributionChanges = 1,
        InstantaneousSedimentInputs = 2,
        SternbergAbrasionWithoutFining = 3,
        SternbergAbrasionIncludingFining = 4,
        ScourChain = 5
    };
    // The phrase comes after the quoted text in the message: String "Scour" not mapped to type of
    // additional river reach property and method.
    static constexpr auto textsOfAdditionalRiverReachPropertyAndMethod = enumerationTexts<TypesOfAdditionalRiverReachPropertyAndMethod>(
        "Invalid Additional River Reach Property and Method Type",
        "not mapped to type of additional river reach property and method.",
        {{TypesOfAdditionalRiverReachPropertyAndMethod::BedrockRoughnessEquivalentRepresentativeGrainDiameter, "BedrockRoughnessEquivalentRepresentativeGrainDiameter"},
         {TypesOfAdditionalRiverReachPropertyAndMethod::PreventLocalGrainSizeDistributionChanges, "PreventLocalGrainSizeDistributionChanges"},
         {TypesOfAdditionalRiverReachPropertyAndMethod::InstantaneousSedimentInputs, "InstantaneousSedimentInputs"},
         {TypesOfAdditionalRiverReachPropertyAndMethod::SternbergAbrasionWithoutFining, "SternbergAbrasionWithoutFining"},
         {TypesOfAdditionalRiverReachPropertyAndMethod::SternbergAbrasionIncludingFining, "SternbergAbrasionIncludingFining"},
         {TypesOfAdditionalRiverReachPropertyAndMethod::ScourChain, "ScourChain"}});
    // ScourChain at 5 closes a list of six pairs.
    static_assert(textsOfAdditionalRiverReachPropertyAndMethod.listsEveryMemberUpTo(TypesOfAdditionalRiverReachPropertyAndMethod::ScourChain), "one text per member, in value order");
    static constexpr const auto& textsOf(TypesOfAdditionalRiverReachPropertyAndMethod) { return textsOfAdditionalRiverReachPropertyAndMethod; }
    // The caller receives its own string and may keep it or change it.
    static std::string typeOfAdditionalRiverReachPropertyAndMethodToString(TypesOfAdditionalRiverReachPropertyAndMethod member) { return textOf(member); }
    // SternbergAbrasionWithoutFining (3) and SternbergAbrasionIncludingFining (4) differ only in
    // the middle of the word, and a shortened "SternbergAbrasion" matches neither.
    static TypesOfAdditionalRiverReachPropertyAndMethod stringToTypeOfAdditionalRiverReachPropertyAndMethod(const std::string& text) { return parse<TypesOfAdditionalRiverReachPropertyAndMethod>(text); }
    static std::map<std::string, TypesOfAdditionalRiverReachPropertyAndMethod> createMapForTypesOfAdditionalRiverReachPropertyAndMethod() { return createMapOf<TypesOfAdditionalRiverReachPropertyAndMethod>(); }
    // Six entries, built by the first parse or by the first call of this function, whichever comes
    // first.
    static const std::map<std::string, TypesOfAdditionalRiverReachPropertyAndMethod>& mapForTypesOfAdditionalRiverReachPropertyAndMethod() { return mapOf<TypesOfAdditionalRiverReachPropertyAndMethod>(); }

    // An enum class without members is still a complete type over int, so the templates accept it.
    // There is no last member to name, and therefore no static_assert on its table.
    enum class TypesOfAdditionalRiverSystemPropertyAndMethod
    {
    };
    // No members, and so no invalid-value text: every value has the empty text.
    static constexpr EnumerationTexts<TypesOfAdditionalRiverSystemPropertyAndMethod, 0> textsOfAdditionalRiverSystemPropertyAndMethod{
        nullptr, "not mapped to type of additional river system property and method.", {}, {}};
    // Keeps the pattern whole: without this overload the conversions below would have no table to
    // go to.
    static constexpr const auto& textsOf(TypesOfAdditionalRiverSystemPropertyAndMethod) { return textsOfAdditionalRiverSystemPropertyAndMethod; }
    static std::string typeOfAdditionalRiverSystemPropertyAndMethodToString(TypesOfAdditionalRiverSystemPropertyAndMethod member) { return textOf(member); }
    // The table has no rows, so no text can be found and each call ends in the throw, whatever the
    // argument.
    static TypesOfAdditionalRiverSystemPropertyAndMethod stringToTypeOfAdditionalRiverSystemPropertyAndMethod(const std::string& text) { return parse<TypesOfAdditionalRiverSystemPropertyAndMethod>(text); }
    // Gives an empty map, over which a loop simply does nothing.
    static std::map<std::string, TypesOfAdditionalRiverSystemPropertyAndMethod> createMapForTypesOfAdditionalRiverSystemPropertyAndMethod() { return createMapOf<TypesOfAdditionalRiverSystemPropertyAndMethod>(); }
    static const std::map<std::string, TypesOfAdditionalRiverSystemPropertyAndMethod>& mapForTypesOfAdditionalRiverSystemPropertyAndMethod() { return mapOf<TypesOfAdditionalRiverSystemPropertyAndMethod>(); }

    // A separate numbering from TypesOfChangeRateModifiers below; the value 1 is
    // RelativeTwoCellBedSlopeChange here and RecirculateWater there.
    enum class TypesOfChangeRates
    {
        WaterdepthChange = 0,
        RelativeTwoCellBedSlopeChange = 1,
        EnergySlopeChange = 2
    };
    // The table is a compile-time constant, so it can be read before any dynamic initialisation
    // has run.
    static constexpr auto textsOfChangeRates = enumerationTexts<TypesOfChangeRates>(
        "Invalid Additional River Parameter Type",
        "not mapped to type of change rates.",
        {{TypesOfChangeRates::WaterdepthChange, "WaterdepthChange"},
         {TypesOfChangeRates::RelativeTwoCellBedSlopeChange, "RelativeTwoCellBedSlopeChange"},
         {TypesOfChangeRates::EnergySlopeChange, "EnergySlopeChange"}});
    static_assert(textsOfChangeRates.listsEveryMemberUpTo(TypesOfChangeRates::EnergySlopeChange), "one text per member, in value order");
    // The table's type includes the number of its rows, and auto saves repeating that number here
    // whenever a row is added.
    static constexpr const auto& textsOf(TypesOfChangeRates) { return textsOfChangeRates; }
    // Named in the singular, ChangeRate, unlike the three functions after it; a search for the
    // plural form misses it.
    static std::string typeOfChangeRateToString(TypesOfChangeRates member) { return textOf(member); }
    static TypesOfChangeRates stringToTypeOfChangeRates(const std::string& text) { return parse<TypesOfChangeRates>(text); }
    // Has three entries, led by EnergySlopeChange (2) in text order.
    static std::map<std::string, TypesOfChangeRates> createMapForTypesOfChangeRates() { return createMapOf<TypesOfChangeRates>(); }
    static const std::map<std::string, TypesOfChangeRates>& mapForTypesOfChangeRates() { return mapOf<TypesOfChangeRates>(); }

    // Divides the flow methods into two broad kinds, water and sediment. The single methods are
    // listed in the two enumerations that follow.
    enum class TypesOfGeneralFlowMethods
    {
        WaterFlowMethodsInGeneral = 0,
        SedimentFlowMethodsInGeneral = 1
    };
    static constexpr auto textsOfGeneralFlowMethods = enumerationTexts<TypesOfGeneralFlowMethods>(
        "Invalid General Flow Method Type",
        "not mapped to type of general flow methods.",
        {{TypesOfGeneralFlowMethods::WaterFlowMethodsInGeneral, "WaterFlowMethodsInGeneral"},
         {TypesOfGeneralFlowMethods::SedimentFlowMethodsInGeneral, "SedimentFlowMethodsInGeneral"}});
    // Two pairs, for the values 0 and 1.
    static_assert(textsOfGeneralFlowMethods.listsEveryMemberUpTo(TypesOfGeneralFlowMethods::SedimentFlowMethodsInGeneral), "one text per member, in value order");
    static constexpr const auto& textsOf(TypesOfGeneralFlowMethods) { return textsOfGeneralFlowMethods; }
    // The scoped enumeration does not convert from int, so passing a bare 0 or 1 does not compile;
    // a number needs an explicit cast.
    static std::string typeOfGeneralFlowMethodsToString(TypesOfGeneralFlowMethods member) { return textOf(member); }
    // The two words differ only in their beginning, Water or Sediment, and have to be given in
    // full.
    static TypesOfGeneralFlowMethods stringToTypeOfGeneralFlowMethods(const std::string& text) { return parse<TypesOfGeneralFlowMethods>(text); }
    static std::map<std::string, TypesOfGeneralFlowMethods> createMapForTypesOfGeneralFlowMethods() { return createMapOf<TypesOfGeneralFlowMethods>(); }
    static const std::map<std::string, TypesOfGeneralFlowMethods>& mapForTypesOfGeneralFlowMethods() { return mapOf<TypesOfGeneralFlowMethods>(); }

    // Three of the four members name a single method; the fourth has the word of a whole building
    // block.
    enum class TypesOfFlowMethods
    {
        ImplicitKinematicWave = 0,
        ExplicitKinematicWave = 1,
        UniformDischarge = 2,
        // Shares its word with member 29 of TypesOfCombinersAndInterfaces. BedloadFlowMethods and
        // SuspensionLoadFlowMethods are not members here but of TypesOfSedimentFlowMethods.
        SedimentFlowMethods = 3
    };
    static constexpr auto textsOfFlowMethods = enumerationTexts<TypesOfFlowMethods>(
        "Invalid Flow Method Type",
        "not mapped to type of flow methods.",
        {{TypesOfFlowMethods::ImplicitKinematicWave, "ImplicitKinematicWave"},
         {TypesOfFlowMethods::ExplicitKinematicWave, "ExplicitKinematicWave"},
         {TypesOfFlowMethods::UniformDischarge, "UniformDischarge"},
         {TypesOfFlowMethods::SedimentFlowMethods, "SedimentFlowMethods"}});
    // SedimentFlowMethods has to stay last, or this line must name the member that takes its
    // place.
    static_assert(textsOfFlowMethods.listsEveryMemberUpTo(TypesOfFlowMethods::SedimentFlowMethods), "one text per member, in value order");
    static constexpr const auto& textsOf(TypesOfFlowMethods) { return textsOfFlowMethods; }
    static std::string typeOfFlowMethodsToString(TypesOfFlowMethods member) { return textOf(member); }
    // "ImplicitKinematicWave" gives 0 and "ExplicitKinematicWave" gives 1, while
    // "BedloadFlowMethods" throws because it belongs to the next enumeration.
    static TypesOfFlowMethods stringToTypeOfFlowMethods(const std::string& text) { return parse<TypesOfFlowMethods>(text); }
    static std::map<std::string, TypesOfFlowMethods> createMapForTypesOfFlowMethods() { return createMapOf<TypesOfFlowMethods>(); }
    // Text order puts ExplicitKinematicWave (1) before ImplicitKinematicWave (0).
    static const std::map<std::string, TypesOfFlowMethods>& mapForTypesOfFlowMethods() { return mapOf<TypesOfFlowMethods>(); }

    // Suspension load comes first, so a value-initialised variable means SuspensionLoadFlowMethods
    // and not BedloadFlowMethods.
    enum class TypesOfSedimentFlowMethods
    {
        SuspensionLoadFlowMethods = 0,
        BedloadFlowMethods = 1
    };
    static constexpr auto textsOfSedimentFlowMethods = enumerationTexts<TypesOfSedimentFlowMethods>(
        "Invalid Sediment Flow Method Type",
        "not mapped to type of sediment flow methods.",
        {{TypesOfSedimentFlowMethods::SuspensionLoadFlowMethods, "SuspensionLoadFlowMethods"},
         {TypesOfSedimentFlowMethods::BedloadFlowMethods, "BedloadFlowMethods"}});
    static_assert(textsOfSedimentFlowMethods.listsEveryMemberUpTo(TypesOfSedimentFlowMethods::BedloadFlowMethods), "one text per member, in value order");
    // The argument type alone tells this overload from the one for TypesOfFlowMethods, so the
    // similar names cannot lead to the wrong table.
    static constexpr const auto& textsOf(TypesOfSedimentFlowMethods) { return textsOfSedimentFlowMethods; }
    static std::string typeOfSedimentFlowMethodsToString(TypesOfSedimentFlowMethods member) { return textOf(member); }
    // "SedimentFlowMethods" is not accepted here; that word is a member of TypesOfFlowMethods.
    static TypesOfSedimentFlowMethods stringToTypeOfSedimentFlowMethods(const std::string& text) { return parse<TypesOfSedimentFlowMethods>(text); }
    static std::map<std::string, TypesOfSedimentFlowMethods> createMapForTypesOfSedimentFlowMethods() { return createMapOf<TypesOfSedimentFlowMethods>(); }
    static const std::map<std::string, TypesOfSedimentFlowMethods>& mapForTypesOfSedimentFlowMethods() { return mapOf<TypesOfSedimentFlowMethods>(); }

    // The members 2 and 3 are the centered-value forms of 0 and 1, so the two forms of one
    // gradient lie two apart.
    enum class TypesOfGradientCalculationMethod
    {
        SimpleDownstreamTwoCellGradient = 0,
        SimpleThreeCellGradient = 1,
        SimpleDownstreamTwoCellGradientWithCenteredValues = 2,
        SimpleThreeCellGradientWithCenteredValues = 3,
        ReducedWaterEnergyslope = 4,
        // Its text begins with the whole text of the member before it. Only a comparison of
        // complete words, as parse makes, keeps the two apart.
        ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable = 5,
        ReturnBedslope = 6,
        ReturnWaterEnergyslope = 7
    };
    static constexpr auto textsOfGradientCalculationMethod = enumerationTexts<TypesOfGradientCalculationMethod>(
        "Invalid Gradient Calculation Method Type",
        "not mapped to type of gradient calculation method.",
        {{TypesOfGradientCalculationMethod::SimpleDownstreamTwoCellGradient, "SimpleDownstreamTwoCellGradient"},
         {TypesOfGradientCalculationMethod::SimpleThreeCellGradient, "SimpleThreeCellGradient"},
         {TypesOfGradientCalculationMethod::SimpleDownstreamTwoCellGradientWithCenteredValues, "SimpleDownstreamTwoCellGradientWithCenteredValues"},
         {TypesOfGradientCalculationMethod::SimpleThreeCellGradientWithCenteredValues, "SimpleThreeCellGradientWithCenteredValues"},
         {TypesOfGradientCalculationMethod::ReducedWaterEnergyslope, "ReducedWaterEnergyslope"},
         {TypesOfGradientCalculationMethod::ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable, "ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable"},
         {TypesOfGradientCalculationMethod::ReturnBedslope, "ReturnBedslope"},
         {TypesOfGradientCalculationMethod::ReturnWaterEnergyslope, "ReturnWaterEnergyslope"}});
    // ReturnWaterEnergyslope at 7 requires eight pairs.
    static_assert(textsOfGradientCalculationMethod.listsEveryMemberUpTo(TypesOfGradientCalculationMethod::ReturnWaterEnergyslope), "one text per member, in value order");
    static constexpr const auto& textsOf(TypesOfGradientCalculationMethod) { return textsOfGradientCalculationMethod; }
    static std::string typeOfGradientCalculationMethodToString(TypesOfGradientCalculationMethod member) { return textOf(member); }
    // "SimpleThreeCellGradient" gives 1 and "SimpleThreeCellGradientWithCenteredValues" gives 3; a
    // word cut off anywhere between the two throws.
    static TypesOfGradientCalculationMethod stringToTypeOfGradientCalculationMethod(const std::string& text) { return parse<TypesOfGradientCalculationMethod>(text); }
    // With eight entries in a map of its own, the caller may add or remove words without changing
    // what parse accepts.
    static std::map<std::string, TypesOfGradientCalculationMethod> createMapForTypesOfGradientCalculationMethod() { return createMapOf<TypesOfGradientCalculationMethod>(); }
    static const std::map<std::string, TypesOfGradientCalculationMethod>& mapForTypesOfGradientCalculationMethod() { return mapOf<TypesOfGradientCalculationMethod>(); }

    // Four members; the building block ChangeRateModifiersType (34) is the matching kind in
    // TypesOfCombinersAndInterfaces.
    enum class TypesOfChangeRateModifiers
    {
        AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins = 0,
        RecirculateWater = 1,
        RecirculateSediment = 2,
        InputPropertyTimeSeriesLinearlyInterpolated = 3
    };
    // The rows repeat each enumerator's name as a string, because the language offers no way to
    // read the name from the enumerator.
    static constexpr auto textsOfChangeRateModifiers = enumerationTexts<TypesOfChangeRateModifiers>(
        "Invalid Change Rate Modifiers Type",
        "not mapped to type of change rate modifiers.",
        {{TypesOfChangeRateModifiers::AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins, "AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins"},
         {TypesOfChangeRateModifiers::RecirculateWater, "RecirculateWater"},
         {TypesOfChangeRateModifiers::RecirculateSediment, "RecirculateSediment"},
         {TypesOfChangeRateModifiers::InputPropertyTimeSeriesLinearlyInterpolated, "InputPropertyTimeSeriesLinearlyInterpolated"}});
    static_assert(textsOfChangeRateModifiers.listsEveryMemberUpTo(TypesOfChangeRateModifiers::InputPropertyTimeSeriesLinearlyInterpolated), "one text per member, in value order");
    static constexpr const auto& textsOf(TypesOfChangeRateModifiers) { return textsOfChangeRateModifiers; }
    // The values 0 to 3 have texts; 4 and -1, reached through a cast, throw "Invalid Change Rate
    // Modifiers Type".
    static std::string typeOfChangeRateModifiersToString(TypesOfChangeRateModifiers member) { return textOf(member); }
    // "RecirculateWater" gives 1 and "RecirculateSediment" gives 2; the common beginning
    // "Recirculate" matches nothing.
    static TypesOfChangeRateModifiers stringToTypeOfChangeRateModifiers(const std::string& text) { return parse<TypesOfChangeRateModifiers>(text); }
    static std::map<std::string, TypesOfChangeRateModifiers> createMapForTypesOfChangeRateModifiers() { return createMapOf<TypesOfChangeRateModifiers>(); }
    static const std::map<std::string, TypesOfChangeRateModifiers>& mapForTypesOfChangeRateModifiers() { return mapOf<TypesOfChangeRateModifiers>(); }

    // The texts begin with Output, which keeps them apart from building blocks such as
    // RegularRiverReachProperties (13) and from the reach-property kinds.
    enum class TypesOfOutputMethod
    {
        OutputVerbatimTranslationOfConstructionVariablesToXML = 0,
        OutputRegularRiverReachProperties = 1,
        // Begins with the whole text of the member of value 1, so code that searches for that
        // shorter word inside a text would also hit this one.
        OutputRegularRiverReachPropertiesForVisualInterpretation = 2,
        OutputAccumulatedBedloadTransport = 3,
        OutputSimulationSetup = 4
    };
    static constexpr auto textsOfOutputMethod = enumerationTexts<TypesOfOutputMethod>(
        "Invalid Output Method Type",
        "not mapped to type of output method.",
        {{TypesOfOutputMethod::OutputVerbatimTranslationOfConstructionVariablesToXML, "OutputVerbatimTranslationOfConstructionVariablesToXML"},
         {TypesOfOutputMethod::OutputRegularRiverReachProperties, "OutputRegularRiverReachProperties"},
         {TypesOfOutputMethod::OutputRegularRiverReachPropertiesForVisualInterpretation, "OutputRegularRiverReachPropertiesForVisualInterpretation"},
         {TypesOfOutputMethod::OutputAccumulatedBedloadTransport, "OutputAccumulatedBedloadTransport"},
         {TypesOfOutputMethod::OutputSimulationSetup, "OutputSimulationSetup"}});
    // Five pairs are needed, for the values 0 to OutputSimulationSetup at 4.
    static_assert(textsOfOutputMethod.listsEveryMemberUpTo(TypesOfOutputMethod::OutputSimulationSetup), "one text per member, in value order");
    static constexpr const auto& textsOf(TypesOfOutputMethod) { return textsOfOutputMethod; }
    static std::string typeOfOutputMethodToString(TypesOfOutputMethod member) { return textOf(member); }
    // The prefix Output belongs to the word: "SimulationSetup" throws, "OutputSimulationSetup"
    // gives 4.
    static TypesOfOutputMethod stringToTypeOfOutputMethod(const std::string& text) { return parse<TypesOfOutputMethod>(text); }
    static std::map<std::string, TypesOfOutputMethod> createMapForTypesOfOutputMethod() { return createMapOf<TypesOfOutputMethod>(); }
    // OutputAccumulatedBedloadTransport (3) is the first entry in text order.
    static const std::map<std::string, TypesOfOutputMethod>& mapForTypesOfOutputMethod() { return mapOf<TypesOfOutputMethod>(); }

    // The root-finding code works through the class ChannelGeometry and does not look at these
    // members, so it needs no change when a geometry is added here.
    enum class TypesOfChannelGeometry
    {
        InfinitelyDeepRectangularChannel = 0,
        InfinitelyDeepVShapedChannel = 1
    };
    static constexpr auto textsOfChannelGeometry = enumerationTexts<TypesOfChannelGeometry>(
        "Invalid Channel Geometry Type",
        "not mapped to type of channel geometry.",
        {{TypesOfChannelGeometry::InfinitelyDeepRectangularChannel, "InfinitelyDeepRectangularChannel"},
         {TypesOfChannelGeometry::InfinitelyDeepVShapedChannel, "InfinitelyDeepVShapedChannel"}});
    static_assert(textsOfChannelGeometry.listsEveryMemberUpTo(TypesOfChannelGeometry::InfinitelyDeepVShapedChannel), "one text per member, in value order");
    // Names the table only; the class ChannelGeometry is not needed to read a text.
    static constexpr const auto& textsOf(TypesOfChannelGeometry) { return textsOfChannelGeometry; }
    static std::string typeOfChannelGeometryToString(TypesOfChannelGeometry member) { return textOf(member); }
    // The capital V and S in "InfinitelyDeepVShapedChannel" count, since the comparison is
    // case-sensitive.
    static TypesOfChannelGeometry stringToTypeOfChannelGeometry(const std::string& text) { return parse<TypesOfChannelGeometry>(text); }
    static std::map<std::string, TypesOfChannelGeometry> createMapForTypesOfChannelGeometry() { return createMapOf<TypesOfChannelGeometry>(); }
    static const std::map<std::string, TypesOfChannelGeometry>& mapForTypesOfChannelGeometry() { return mapOf<TypesOfChannelGeometry>(); }

    // With one member, the value 0 is the only valid one. The enumeration still has the full set
    // of conversions, so callers treat it like the others.
    enum class TypesOfGeometricalChannelBehaviour
    {
        ParallelShiftOfBasicGeometry = 0
    };
    // One pair makes a list of length one, and the doubled braces are still needed: the outer for
    // the list, the inner for the pair.
    static constexpr auto textsOfGeometricalChannelBehaviour = enumerationTexts<TypesOfGeometricalChannelBehaviour>(
        "Invalid Geometrical Channel Behaviour Type",
        "not mapped to type of geometrical channel behaviour.",
        {{TypesOfGeometricalChannelBehaviour::ParallelShiftOfBasicGeometry, "ParallelShiftOfBasicGeometry"}});
    static_assert(textsOfGeometricalChannelBehaviour.listsEveryMemberUpTo(TypesOfGeometricalChannelBehaviour::ParallelShiftOfBasicGeometry), "one text per member, in value order");
    static constexpr const auto& textsOf(TypesOfGeometricalChannelBehaviour) { return textsOfGeometricalChannelBehaviour; }
    static std::string typeOfGeometricalChannelBehaviourToString(TypesOfGeometricalChannelBehaviour member) { return textOf(member); }
    // Accepts a single word, "ParallelShiftOfBasicGeometry"; anything else throws.
    static TypesOfGeometricalChannelBehaviour stringToTypeOfGeometricalChannelBehaviour(const std::string& text) { return parse<TypesOfGeometricalChannelBehaviour>(text); }
    static std::map<std::string, TypesOfGeometricalChannelBehaviour> createMapForTypesOfGeometricalChannelBehaviour() { return createMapOf<TypesOfGeometricalChannelBehaviour>(); }
    static const std::map<std::string, TypesOfGeometricalChannelBehaviour>& mapForTypesOfGeometricalChannelBehaviour() { return mapOf<TypesOfGeometricalChannelBehaviour>(); }

    // A variable value-initialised to 0 means TwoLayerWithShearStressBasedUpdate, so a choice that
    // was forgotten looks like a real one.
    enum class TypesOfStrataSorting
    {
        TwoLayerWithShearStressBasedUpdate = 0,
        StratigraphyWithThresholdBasedUpdate = 1,
        // The capitals OLD are part of the stored word and have to be kept in files.
        StratigraphyWithOLDConstantThresholdBasedUpdate = 2,
        TwoLayerWithContinuousUpdate = 3,
        SingleLayerNoSorting = 4
    };
    static constexpr auto textsOfStrataSorting = enumerationTexts<TypesOfStrataSorting>(
        "Invalid Strata Sorting Type",
        "not mapped to type of strata sorting.",
        {{TypesOfStrataSorting::TwoLayerWithShearStressBasedUpdate, "TwoLayerWithShearStressBasedUpdate"},
         {TypesOfStrataSorting::StratigraphyWithThresholdBasedUpdate, "StratigraphyWithThresholdBasedUpdate"},
         {TypesOfStrataSorting::StratigraphyWithOLDConstantThresholdBasedUpdate, "StratigraphyWithOLDConstantThresholdBasedUpdate"},
         {TypesOfStrataSorting::TwoLayerWithContinuousUpdate, "TwoLayerWithContinuousUpdate"},
         {TypesOfStrataSorting::SingleLayerNoSorting, "SingleLayerNoSorting"}});
    // SingleLayerNoSorting stands last with the value 4, for five pairs in all.
    static_assert(textsOfStrataSorting.listsEveryMemberUpTo(TypesOfStrataSorting::SingleLayerNoSorting), "one text per member, in value order");
    static constexpr const auto& textsOf(TypesOfStrataSorting) { return textsOfStrataSorting; }
    static std::string typeOfStrataSortingToString(TypesOfStrataSorting member) { return textOf(member); }
    // "StratigraphyWithThresholdBasedUpdate" gives 1; with OLDConstant in the middle the word
    // gives 2.
    static TypesOfStrataSorting stringToTypeOfStrataSorting(const std::string& text) { return parse<TypesOfStrataSorting>(text); }
    static std::map<std::string, TypesOfStrataSorting> createMapForTypesOfStrataSorting() { return createMapOf<TypesOfStrataSorting>(); }
    // SingleLayerNoSorting (4) leads in text order, ahead of the two Stratigraphy entries and the
    // two TwoLayer entries.
    static const std::map<std::string, TypesOfStrataSorting>& mapForTypesOfStrataSorting() { return mapOf<TypesOfStrataSorting>(); }

    // Has a single member so far as the table goes, and a second one would take the value 1 with a
    // row below the present one.
    enum class TypesOfSillProperties
    {
        PoleniSill = 0
    };
    static constexpr auto textsOfSillProperties = enumerationTexts<TypesOfSillProperties>(
        "Invalid Sill Properties Type",
        "not mapped to type of sill properties.",
        {{TypesOfSillProperties::PoleniSill, "PoleniSill"}});
    static_assert(textsOfSillProperties.listsEveryMemberUpTo(TypesOfSillProperties::PoleniSill), "one text per member, in value order");
    static constexpr const auto& textsOf(TypesOfSillProperties) { return textsOfSillProperties; }
    static std::string typeOfSillPropertiesToString(TypesOfSillProperties member) { return textOf(member); }
    // The word "SillProperties" names building block 19 and is not accepted here; "PoleniSill" is.
    static TypesOfSillProperties stringToTypeOfSillProperties(const std::string& text) { return parse<TypesOfSillProperties>(text); }
    static std::map<std::string, TypesOfSillProperties> createMapForTypesOfSillProperties() { return createMapOf<TypesOfSillProperties>(); }
    static const std::map<std::string, TypesOfSillProperties>& mapForTypesOfSillProperties() { return mapOf<TypesOfSillProperties>(); }

    // Here too the numbers have meaning only within the enumeration: 2 is
    // DarcyWeisbachFlowResistance here and UniformDischarge in TypesOfFlowMethods.
    enum class TypesOfFlowResistance
    {
        VariablePowerLawFlowResistance = 0,
        FixedPowerLawFlowResistance = 1,
        DarcyWeisbachFlowResistance = 2,
        SolveForWaterEnergyslopeBasedOnHydraulicHead = 3
    };
    static constexpr auto textsOfFlowResistance = enumerationTexts<TypesOfFlowResistance>(
        "Invalid type of flow resistance",
        "not mapped to type of flow resistance.",
        {{TypesOfFlowResistance::VariablePowerLawFlowResistance, "VariablePowerLawFlowResistance"},
         {TypesOfFlowResistance::FixedPowerLawFlowResistance, "FixedPowerLawFlowResistance"},
         {TypesOfFlowResistance::DarcyWeisbachFlowResistance, "DarcyWeisbachFlowResistance"},
         {TypesOfFlowResistance::SolveForWaterEnergyslopeBasedOnHydraulicHead, "SolveForWaterEnergyslopeBasedOnHydraulicHead"}});
    // Four pairs, closed by SolveForWaterEnergyslopeBasedOnHydraulicHead at 3.
    static_assert(textsOfFlowResistance.listsEveryMemberUpTo(TypesOfFlowResistance::SolveForWaterEnergyslopeBasedOnHydraulicHead), "one text per member, in value order");
    static constexpr const auto& textsOf(TypesOfFlowResistance) { return textsOfFlowResistance; }
    static std::string typeOfFlowResistanceToString(TypesOfFlowResistance member) { return textOf(member); }
    // "VariablePowerLawFlowResistance" and "FixedPowerLawFlowResistance" give 0 and 1; their
    // common ending "PowerLawFlowResistance" alone throws.
    static TypesOfFlowResistance stringToTypeOfFlowResistance(const std::string& text) { return parse<TypesOfFlowResistance>(text); }
    static std::map<std::string, TypesOfFlowResistance> createMapForTypesOfFlowResistance() { return createMapOf<TypesOfFlowResistance>(); }
    // DarcyWeisbachFlowResistance (2) comes first in text order.
    static const std::map<std::string, TypesOfFlowResistance>& mapForTypesOfFlowResistance() { return mapOf<TypesOfFlowResistance>(); }

    // Where a Rickenmann method has a NonFractional form, that form follows directly with the next
    // value: 1 and 2, then 3 and 4.
    enum class TypesOfBedloadCapacityCalculationMethod
    {
        ChengBedloadCapacity = 0,
        RickenmannBedloadCapacityBasedOnTheta = 1,
        RickenmannBedloadCapacityBasedOnThetaNonFractional = 2,
        // The q is lower case in the member and in the text, so "BasedOnQ" in a file is not found.
        RickenmannBedloadCapacityBasedOnq = 3,
        RickenmannBedloadCapacityBasedOnqNonFractional = 4,
        WilcockCroweBedloadCapacity = 5,
        SchneiderEtAlBedloadCapacity = 6,
        // The only member whose name says NonFractional without a second form beside it.
        ReckingBedloadCapacityNonFractional = 7
    };
    // From this table on the invalid-value texts end with a full stop, while those of the earlier
    // tables do not. Code that compares a caught text has to match it exactly.
    static constexpr auto textsOfBedloadCapacityCalculationMethod = enumerationTexts<TypesOfBedloadCapacityCalculationMethod>(
        "Invalid type of bedload capacity calculation method.",
        "not mapped to type of bedload capacity calculation method.",
        {{TypesOfBedloadCapacityCalculationMethod::ChengBedloadCapacity, "ChengBedloadCapacity"},
         {TypesOfBedloadCapacityCalculationMethod::RickenmannBedloadCapacityBasedOnTheta, "RickenmannBedloadCapacityBasedOnTheta"},
         {TypesOfBedloadCapacityCalculationMethod::RickenmannBedloadCapacityBasedOnThetaNonFractional, "RickenmannBedloadCapacityBasedOnThetaNonFractional"},
         {TypesOfBedloadCapacityCalculationMethod::RickenmannBedloadCapacityBasedOnq, "RickenmannBedloadCapacityBasedOnq"},
         {TypesOfBedloadCapacityCalculationMethod::RickenmannBedloadCapacityBasedOnqNonFractional, "RickenmannBedloadCapacityBasedOnqNonFractional"},
         {TypesOfBedloadCapacityCalculationMethod::WilcockCroweBedloadCapacity, "WilcockCroweBedloadCapacity"},
         {TypesOfBedloadCapacityCalculationMethod::SchneiderEtAlBedloadCapacity, "SchneiderEtAlBedloadCapacity"},
         {TypesOfBedloadCapacityCalculationMethod::ReckingBedloadCapacityNonFractional, "ReckingBedloadCapacityNonFractional"}});
    // Eight pairs, for 0 to ReckingBedloadCapacityNonFractional at 7.
    static_assert(textsOfBedloadCapacityCalculationMethod.listsEveryMemberUpTo(TypesOfBedloadCapacityCalculationMethod::ReckingBedloadCapacityNonFractional), "one text per member, in value order");
    static constexpr const auto& textsOf(TypesOfBedloadCapacityCalculationMethod) { return textsOfBedloadCapacityCalculationMethod; }
    static std::string typeOfBedloadCapacityCalculationMethodToString(TypesOfBedloadCapacityCalculationMethod member) { return textOf(member); }
    // "RickenmannBedloadCapacityBasedOnTheta" gives 1; with NonFractional added it gives 2.
    static TypesOfBedloadCapacityCalculationMethod stringToTypeOfBedloadCapacityCalculationMethod(const std::string& text) { return parse<TypesOfBedloadCapacityCalculationMethod>(text); }
    static std::map<std::string, TypesOfBedloadCapacityCalculationMethod> createMapForTypesOfBedloadCapacityCalculationMethod() { return createMapOf<TypesOfBedloadCapacityCalculationMethod>(); }
    // In text order ReckingBedloadCapacityNonFractional (7) comes before the Rickenmann entries,
    // because c sorts before i in neither but e sorts before i.
    static const std::map<std::string, TypesOfBedloadCapacityCalculationMethod>& mapForTypesOfBedloadCapacityCalculationMethod() { return mapOf<TypesOfBedloadCapacityCalculationMethod>(); }

    // The longer word has the lower value here: EnergyslopeTauBasedOnFlowDepth is 0 and
    // EnergyslopeTau is 1.
    enum class TypesOfTauCalculationMethod
    {
        EnergyslopeTauBasedOnFlowDepth = 0,
        EnergyslopeTau = 1,
        FlowVelocityTau = 2
    };
    static constexpr auto textsOfTauCalculationMethod = enumerationTexts<TypesOfTauCalculationMethod>(
        "Invalid type of tau calculation method.",
        "not mapped to type of tau calculation method.",
        {{TypesOfTauCalculationMethod::EnergyslopeTauBasedOnFlowDepth, "EnergyslopeTauBasedOnFlowDepth"},
         {TypesOfTauCalculationMethod::EnergyslopeTau, "EnergyslopeTau"},
         {TypesOfTauCalculationMethod::FlowVelocityTau, "FlowVelocityTau"}});
    static_assert(textsOfTauCalculationMethod.listsEveryMemberUpTo(TypesOfTauCalculationMethod::FlowVelocityTau), "one text per member, in value order");
    static constexpr const auto& textsOf(TypesOfTauCalculationMethod) { return textsOfTauCalculationMethod; }
    static std::string typeOfTauCalculationMethodToString(TypesOfTauCalculationMethod member) { return textOf(member); }
    // "EnergyslopeTau" matches only the member of value 1, although it is also the beginning of
    // the text of value 0.
    static TypesOfTauCalculationMethod stringToTypeOfTauCalculationMethod(const std::string& text) { return parse<TypesOfTauCalculationMethod>(text); }
    // A std::map places the shorter of two such words first, so EnergyslopeTau (1) precedes
    // EnergyslopeTauBasedOnFlowDepth (0).
    static std::map<std::string, TypesOfTauCalculationMethod> createMapForTypesOfTauCalculationMethod() { return createMapOf<TypesOfTauCalculationMethod>(); }
    static const std::map<std::string, TypesOfTauCalculationMethod>& mapForTypesOfTauCalculationMethod() { return mapOf<TypesOfTauCalculationMethod>(); }

    // Two alternatives with the values 0 and 1; CalcBedloadVelocity (40) is the building block of
    // the same subject.
    enum class TypesOfBedloadVelocityCalculationMethod
    {
        JulienBounvilayRollingParticlesVelocity = 0,
        VelocityAsTransportRatePerUnitCrossSectionalArea = 1
    };
    static constexpr auto textsOfBedloadVelocityCalculationMethod = enumerationTexts<TypesOfBedloadVelocityCalculationMethod>(
        "Invalid type of bedload velocity calculation method.",
        "not mapped to type of bedload velocity calculation method.",
        {{TypesOfBedloadVelocityCalculationMethod::JulienBounvilayRollingParticlesVelocity, "JulienBounvilayRollingParticlesVelocity"},
         {TypesOfBedloadVelocityCalculationMethod::VelocityAsTransportRatePerUnitCrossSectionalArea, "VelocityAsTransportRatePerUnitCrossSectionalArea"}});
    static_assert(textsOfBedloadVelocityCalculationMethod.listsEveryMemberUpTo(TypesOfBedloadVelocityCalculationMethod::VelocityAsTransportRatePerUnitCrossSectionalArea), "one text per member, in value order");
    static constexpr const auto& textsOf(TypesOfBedloadVelocityCalculationMethod) { return textsOfBedloadVelocityCalculationMethod; }
    static std::string typeOfBedloadVelocityCalculationMethodToString(TypesOfBedloadVelocityCalculationMethod member) { return textOf(member); }
    // The text has to match the spelling "JulienBounvilayRollingParticlesVelocity" letter by
    // letter, since no near match is tried.
    static TypesOfBedloadVelocityCalculationMethod stringToTypeOfBedloadVelocityCalculationMethod(const std::string& text) { return parse<TypesOfBedloadVelocityCalculationMethod>(text); }
    static std::map<std::string, TypesOfBedloadVelocityCalculationMethod> createMapForTypesOfBedloadVelocityCalculationMethod() { return createMapOf<TypesOfBedloadVelocityCalculationMethod>(); }
    static const std::map<std::string, TypesOfBedloadVelocityCalculationMethod>& mapForTypesOfBedloadVelocityCalculationMethod() { return mapOf<TypesOfBedloadVelocityCalculationMethod>(); }

    // The names of the members 0 and 1 both begin with Multiple, but only their full texts are
    // stored.
    enum class TypesOfEstimationMethodForThicknessOfMovingSedimentLayer
    {
        MultipleDiameterOfCoarsestGrainMoved = 0,
        MultipleReferenceGrainDiameter = 1,
        ConstantThicknessOfMovingSedimentLayer = 2
    };
    static constexpr auto textsOfEstimationMethodForThicknessOfMovingSedimentLayer = enumerationTexts<TypesOfEstimationMethodForThicknessOfMovingSedimentLayer>(
        "Invalid type of estimation method for thickness of moving sediment layer.",
        "not mapped to type of estimation method for thickness of moving sediment layer.",
        {{TypesOfEstimationMethodForThicknessOfMovingSedimentLayer::MultipleDiameterOfCoarsestGrainMoved, "MultipleDiameterOfCoarsestGrainMoved"},
         {TypesOfEstimationMethodForThicknessOfMovingSedimentLayer::MultipleReferenceGrainDiameter, "MultipleReferenceGrainDiameter"},
         {TypesOfEstimationMethodForThicknessOfMovingSedimentLayer::ConstantThicknessOfMovingSedimentLayer, "ConstantThicknessOfMovingSedimentLayer"}});
    // Three pairs, the last being ConstantThicknessOfMovingSedimentLayer at 2.
    static_assert(textsOfEstimationMethodForThicknessOfMovingSedimentLayer.listsEveryMemberUpTo(TypesOfEstimationMethodForThicknessOfMovingSedimentLayer::ConstantThicknessOfMovingSedimentLayer), "one text per member, in value order");
    static constexpr const auto& textsOf(TypesOfEstimationMethodForThicknessOfMovingSedimentLayer) { return textsOfEstimationMethodForThicknessOfMovingSedimentLayer; }
    static std::string typeOfEstimationMethodForThicknessOfMovingSedimentLayerToString(TypesOfEstimationMethodForThicknessOfMovingSedimentLayer member) { return textOf(member); }
    // The building block's word "EstimateThicknessOfMovingSedimentLayer" (41) resembles these
    // texts but throws here.
    static TypesOfEstimationMethodForThicknessOfMovingSedimentLayer stringToTypeOfEstimationMethodForThicknessOfMovingSedimentLayer(const std::string& text) { return parse<TypesOfEstimationMethodForThicknessOfMovingSedimentLayer>(text); }
    static std::map<std::string, TypesOfEstimationMethodForThicknessOfMovingSedimentLayer> createMapForTypesOfEstimationMethodForThicknessOfMovingSedimentLayer() { return createMapOf<TypesOfEstimationMethodForThicknessOfMovingSedimentLayer>(); }
    // Walked in text order, the map gives the members in the order 2, 0, 1.
    static const std::map<std::string, TypesOfEstimationMethodForThicknessOfMovingSedimentLayer>& mapForTypesOfEstimationMethodForThicknessOfMovingSedimentLayer() { return mapOf<TypesOfEstimationMethodForThicknessOfMovingSedimentLayer>(); }

    // One member, so there is nothing to choose yet; parsing still rejects a wrong word instead of
    // falling back on the only member.
    enum class TypesOfActiveWidthCalculationMethod
    {
        SetActiveWidthEqualFlowWidth = 0
    };
    static constexpr auto textsOfActiveWidthCalculationMethod = enumerationTexts<TypesOfActiveWidthCalculationMethod>(
        "Invalid type of active width calculation method.",
        "not mapped to type of active width calculation method.",
        {{TypesOfActiveWidthCalculationMethod::SetActiveWidthEqualFlowWidth, "SetActiveWidthEqualFlowWidth"}});
    static_assert(textsOfActiveWidthCalculationMethod.listsEveryMemberUpTo(TypesOfActiveWidthCalculationMethod::SetActiveWidthEqualFlowWidth), "one text per member, in value order");
    static constexpr const auto& textsOf(TypesOfActiveWidthCalculationMethod) { return textsOfActiveWidthCalculationMethod; }
    // The value 0 gives "SetActiveWidthEqualFlowWidth"; a cast 1 throws the text with its final
    // full stop.
    static std::string typeOfActiveWidthCalculationMethodToString(TypesOfActiveWidthCalculationMethod member) { return textOf(member); }
    static TypesOfActiveWidthCalculationMethod stringToTypeOfActiveWidthCalculationMethod(const std::string& text) { return parse<TypesOfActiveWidthCalculationMethod>(text); }
    static std::map<std::string, TypesOfActiveWidthCalculationMethod> createMapForTypesOfActiveWidthCalculationMethod() { return createMapOf<TypesOfActiveWidthCalculationMethod>(); }
    static const std::map<std::string, TypesOfActiveWidthCalculationMethod>& mapForTypesOfActiveWidthCalculationMethod() { return mapOf<TypesOfActiveWidthCalculationMethod>(); }

    // The members 1 and 2 share all but their first word, Constant or Stochastic.
    enum class TypesOfCalculationMethodForBedloadMotionInitiationThreshold
    {
        LambEtAlCriticalTheta = 0,
        ConstantThresholdForInitiationOfBedloadMotion = 1,
        StochasticThresholdForInitiationOfBedloadMotion = 2
    };
    static constexpr auto textsOfCalculationMethodForBedloadMotionInitiationThreshold = enumerationTexts<TypesOfCalculationMethodForBedloadMotionInitiationThreshold>(
        "Invalid type of calculation method for bedload motion initiation threshold.",
        "not mapped to type of calculation method for bedload motion initiation threshold.",
        {{TypesOfCalculationMethodForBedloadMotionInitiationThreshold::LambEtAlCriticalTheta, "LambEtAlCriticalTheta"},
         {TypesOfCalculationMethodForBedloadMotionInitiationThreshold::ConstantThresholdForInitiationOfBedloadMotion, "ConstantThresholdForInitiationOfBedloadMotion"},
         {TypesOfCalculationMethodForBedloadMotionInitiationThreshold::StochasticThresholdForInitiationOfBedloadMotion, "StochasticThresholdForInitiationOfBedloadMotion"}});
    // Three pairs, for the values 0, 1 and 2.
    static_assert(textsOfCalculationMethodForBedloadMotionInitiationThreshold.listsEveryMemberUpTo(TypesOfCalculationMethodForBedloadMotionInitiationThreshold::StochasticThresholdForInitiationOfBedloadMotion), "one text per member, in value order");
    static constexpr const auto& textsOf(TypesOfCalculationMethodForBedloadMotionInitiationThreshold) { return textsOfCalculationMethodForBedloadMotionInitiationThreshold; }
    static std::string typeOfCalculationMethodForBedloadMotionInitiationThresholdToString(TypesOfCalculationMethodForBedloadMotionInitiationThreshold member) { return textOf(member); }
    // "ConstantThresholdForInitiationOfBedloadMotion" gives 1. Without its first word the text is
    // not found, and the building block's word with Calc in front is not found either.
    static TypesOfCalculationMethodForBedloadMotionInitiationThreshold stringToTypeOfCalculationMethodForBedloadMotionInitiationThreshold(const std::string& text) { return parse<TypesOfCalculationMethodForBedloadMotionInitiationThreshold>(text); }
    static std::map<std::string, TypesOfCalculationMethodForBedloadMotionInitiationThreshold> createMapForTypesOfCalculationMethodForBedloadMotionInitiationThreshold() { return createMapOf<TypesOfCalculationMethodForBedloadMotionInitiationThreshold>(); }
    // The order by text is Constant (1), Lamb (0), Stochastic (2).
    static const std::map<std::string, TypesOfCalculationMethodForBedloadMotionInitiationThreshold>& mapForTypesOfCalculationMethodForBedloadMotionInitiationThreshold() { return mapOf<TypesOfCalculationMethodForBedloadMotionInitiationThreshold>(); }

    // The choice without hiding is a member like the others and has to be named; leaving a text
    // empty does not select it but throws.
    enum class TypesOfHidingFactorsCalculationMethod
    {
        PowerLawHidingFunction = 0,
        WilcockCroweHidingFunction = 1,
        // Its value is 2 and not 0, so a value-initialised variable means PowerLawHidingFunction
        // and not the absence of hiding.
        NoHiding = 2
    };
    static constexpr auto textsOfHidingFactorsCalculationMethod = enumerationTexts<TypesOfHidingFactorsCalculationMethod>(
        "Invalid type of hiding factors calculation method.",
        "not mapped to type of hiding factors calculation method.",
        {{TypesOfHidingFactorsCalculationMethod::PowerLawHidingFunction, "PowerLawHidingFunction"},
         {TypesOfHidingFactorsCalculationMethod::WilcockCroweHidingFunction, "WilcockCroweHidingFunction"},
         {TypesOfHidingFactorsCalculationMethod::NoHiding, "NoHiding"}});
    static_assert(textsOfHidingFactorsCalculationMethod.listsEveryMemberUpTo(TypesOfHidingFactorsCalculationMethod::NoHiding), "one text per member, in value order");
    static constexpr const auto& textsOf(TypesOfHidingFactorsCalculationMethod) { return textsOfHidingFactorsCalculationMethod; }
    static std::string typeOfHidingFactorsCalculationMethodToString(TypesOfHidingFactorsCalculationMethod member) { return textOf(member); }
    // "NoHiding" gives 2, while "WilcockCroweBedloadCapacity" is a word of the bedload capacities
    // and throws here.
    static TypesOfHidingFactorsCalculationMethod stringToTypeOfHidingFactorsCalculationMethod(const std::string& text) { return parse<TypesOfHidingFactorsCalculationMethod>(text); }
    static std::map<std::string, TypesOfHidingFactorsCalculationMethod> createMapForTypesOfHidingFactorsCalculationMethod() { return createMapOf<TypesOfHidingFactorsCalculationMethod>(); }
    // In text order NoHiding comes first, ahead of PowerLawHidingFunction and
    // WilcockCroweHidingFunction.
    static const std::map<std::string, TypesOfHidingFactorsCalculationMethod>& mapForTypesOfHidingFactorsCalculationMethod() { return mapOf<TypesOfHidingFactorsCalculationMethod>(); }

    // "KAVRINO_", the prefix that turns an internal text into an external one.
    static const std::string& kavrinoStringPrefix();
    // Changes the argument in place: "discharge" becomes "KAVRINO_discharge", and an empty text
    // becomes the bare prefix.
    static void convertInternalStringIntoExternalString(std::string& text);
    // Drops the first characters (as many as the prefix has) without checking them.
    static void convertExternalStringIntoInternalString(std::string& text);
    // The form for constants and temporaries, since it returns a changed copy instead of altering
    // the argument.
    static std::string getExternalStringCorrespondingToInternalString(std::string text);
    // Undoes the function above for any text, the empty one included. The reverse does not hold: a
    // text that came without the prefix loses its first eight characters for good.
    static std::string getInternalStringCorrespondingToExternalString(std::string text);

    // The class holds only types, constants, templates and static functions, so an object would
    // have no state; deleting the constructor turns an attempt to create one into a compile error.
    CombinerVariables() = delete;
};

}

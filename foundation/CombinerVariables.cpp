/*
 * Builds the names of the reach properties from a compact layout and answers which of them carry
 * grains; it also adds and removes the prefix of external texts. The layout is checked against the
 * enumeration at compile time, then expanded once into a list in which the index equals the
 * member's value. Both the text table and the grains query read that list, so they cannot disagree
 * about the order. The table holds pointers into the list's strings, which is why the list must
 * not change after it is built.
 */
#include "foundation/CombinerVariables.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

namespace Kavrino
{

namespace
{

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
// Covers the positions 0 and 1 of the suffixes, so a suffix that carries grains has to stand
// before the others.
constexpr std::size_t numberOfSuffixesCarryingGrains = 2;

using ReachPropertyKind = CombinerVariables::TypesOfRegularRiverReachProperties;

// One entry per single kind or group, in value order. Each names the members it stands for, so
// that the texts built from the layout are checked against the enumeration when compiling.
struct ReachPropertyLayoutEntry
{
    // The full text of a single kind, or the base name to which a group's suffixes are appended.
    const char* name;
    bool isGroup;
    bool carriesGrains; // for a single kind only; a group decides by suffix
    ReachPropertyKind first;
    ReachPropertyKind last; // the group's member with the last suffix
};

// First and last are the same member, which gives the span of 1 that the compile-time check
// expects.
constexpr ReachPropertyLayoutEntry single(const char* name, ReachPropertyKind kind, bool carriesGrains = false)
{
    return {name, false, carriesGrains, kind, kind};
}

// The false for carriesGrains is not read for a group, since the expansion decides by the suffix's
// position.
constexpr ReachPropertyLayoutEntry group(const char* name, ReachPropertyKind base, ReachPropertyKind last)
{
    return {name, true, false, base, last};
}

// A new member needs its entry at the matching place. The first sixteen single kinds fill the
// values 0 to 15, so the group after them starts at 16.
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
    // Holds the value the next entry must start with. At the group activeLayerPerUnitBedSurface it
    // is 16, the span is 12, so last must be 27 and the next entry starts at 28.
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

// Owns its text as a string, because a group's texts are put together at run time and exist
// nowhere else.
struct ReachPropertyKindText
{
    std::string text;
    bool carriesGrains;
};

// Expanded on the first call and constant afterwards, which keeps the character pointers handed
// out by textsOf valid.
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
                // For erosionRate, whose base value is 34, position 7 gives erosionRateD20 at
                // index 41, without grains.
                result.push_back({std::string(entry.name) + suffixesOfReachPropertyGroup[position],
                                  position < numberOfSuffixesCarryingGrains});
            }
        }
        return result;
    }();
    return kinds;
}

const char* const invalidRegularRiverReachProperty = "Invalid Regular River Reach Property";

using ReachPropertyTexts = std::decay_t<decltype(CombinerVariables::textsOf(ReachPropertyKind()))>;
// Ties the size 106 written in the header to the enumeration's last member.
static_assert(std::tuple_size<decltype(ReachPropertyTexts::members)>::value ==
                  static_cast<std::size_t>(ReachPropertyKind::depositionPerUnitBedSurfaceD90) + 1,
              "the reach-property texts hold one entry per member");

}

const ReachPropertyTexts& CombinerVariables::textsOf(TypesOfRegularRiverReachProperties)
{
    // The entries point into the kinds' texts, which live as long as the program.
    static const ReachPropertyTexts texts = [] {
        ReachPropertyTexts result{invalidRegularRiverReachProperty, "not mapped to type of regular river parameters.", {}, {}};
        const std::vector<ReachPropertyKindText>& kinds = reachPropertyKinds();
        for (std::size_t value = 0; value < result.members.size(); ++value)
        {
            // The index is cast straight to a member, which is right because the layout check has
            // proved the order.
            result.members[value] = {static_cast<ReachPropertyKind>(value), kinds.at(value).text.c_str()};
        }
        return result;
    }();
    return texts;
}

// True for strataPerUnitBedSurface (12) and erosionRateIncludingPoreVolume (35), false for
// erosionRateOverallVolume (36).
bool CombinerVariables::regularRiverReachPropertyIsGrains(TypesOfRegularRiverReachProperties member)
{
    const auto value = static_cast<std::underlying_type_t<TypesOfRegularRiverReachProperties>>(member);
    const std::vector<ReachPropertyKindText>& kinds = reachPropertyKinds();
    // An enumeration can hold a number cast from elsewhere, so the range is checked before
    // indexing. The negative case comes first, since the cast to an unsigned type would hide it.
    if (value < 0 || static_cast<std::size_t>(value) >= kinds.size())
    {
        throw std::string(invalidRegularRiverReachProperty);
    }
    return kinds[static_cast<std::size_t>(value)].carriesGrains;
}

// Prefix of external texts

const std::string& CombinerVariables::kavrinoStringPrefix()
{
    // A local static, so the prefix exists even when another translation unit asks for it during
    // its own static initialisation.
    static const std::string prefix("KAVRINO_");
    return prefix;
}

// Does not look for a prefix already present: a second call on KAVRINO_length gives
// KAVRINO_KAVRINO_length.
void CombinerVariables::convertInternalStringIntoExternalString(std::string& text)
{
    text.insert(0, kavrinoStringPrefix());
}

// Removes eight characters whatever they are: KAVRINO_discharge becomes discharge, but a bare
// discharge becomes e.
void CombinerVariables::convertExternalStringIntoInternalString(std::string& text)
{
    // erase clamps the count to the text's length, so short texts become empty.
    text.erase(0, kavrinoStringPrefix().size());
}

// Takes the text by value, so the caller's string stays as it is while the copy is changed and
// returned.
std::string CombinerVariables::getExternalStringCorrespondingToInternalString(std::string text)
{
    convertInternalStringIntoExternalString(text);
    return text;
}

// Works on its own copy like the function above, with the same unchecked removal.
std::string CombinerVariables::getInternalStringCorrespondingToExternalString(std::string text)
{
    convertExternalStringIntoInternalString(text);
    return text;
}

}

/*
 * Holds the state of one river cell and gives access to it by a property kind chosen at run time.
 * Each call first checks the kind's number. Arithmetic on that number then tells whether the kind
 * stands alone or belongs to a group of twelve around one grain mixture, and the position in the
 * group selects the mixture, its bulk form with pores, or a figure derived from it. Mixtures are
 * stored as solid volume, so pore space is added on reading and taken out on writing. Derived
 * values are worked out anew on each request from the stored members and the shared overall
 * parameters, which must be set before such a request.
 */
#include "state/RegularRiverReachProperties.h"

#include <cmath>
#include <string>

#include "foundation/BasicCalculations.h"
#include "state/OverallParameters.h"

namespace Kavrino
{

namespace
{

using Kind = CombinerVariables::TypesOfRegularRiverReachProperties;

// The texts are thrown as they stand, so the wording is the only thing that tells a caller which
// rule was broken: an unknown kind, the wrong value type, or a write to a derived value.
const char* const invalidProperty = "Invalid Regular River Reach Property";
const char* const nonDoubleAsDouble = "Trying to use a non-double RegularRiverReachProperty as double.";
const char* const pureGetterInSettingContext =
    "Trying to use a pure getter property (RegularRiverReachProperty) in a setting context.";
const char* const nonGrainsAsGrains = "Trying to use a non-Grains RegularRiverReachProperty as Grains.";
const char* const grainsVectorAsGrains = "Trying to use a Grains vector as Grains.";

// Layout of the kinds: single kinds 0-15 and 28-33; seven groups of twelve kinds starting at
// 16, 34, 46, 58, 70, 82 and 94, each a mixture followed by its derived values.
constexpr int numberOfKinds = 106;
// The active layer's group lies apart from the other six, with the single kinds 28 to 33 between
// them, so it needs its own bounds and cannot share the division used from 34 upwards.
constexpr int firstActiveLayerKind = 16;
constexpr int lastActiveLayerKind = 27;
constexpr int firstRateKind = 34;
constexpr int kindsPerGroup = 12;

// Position of a kind within its group of twelve. The enumeration is unscoped so that its values
// mix with plain int in the kind arithmetic and serve as case labels.
enum GroupOffset
{
    mixtureItself = 0,
    includingPoreVolume = 1,
    overallVolume = 2,
    overallVolumeIncludingPoreVolume = 3,
    medianGrainDiameter = 4,
    arithmeticMeanGrainDiameter = 5,
    geometricMeanGrainDiameter = 6,
    d20 = 7,
    d30 = 8,
    d50 = 9,
    d84 = 10,
    d90 = 11
};

// The layout above, tied to the enumeration.
constexpr int valueOf(Kind kind)
{
    return static_cast<int>(kind);
}
// Inserting or removing a kind breaks the build here rather than shifting the groups unnoticed at
// run time. The last kind must have the value 105.
static_assert(numberOfKinds == valueOf(Kind::depositionPerUnitBedSurfaceD90) + 1);
static_assert(kindsPerGroup == d90 + 1);
// Only the first and last kind of the active layer group are pinned, at 16 and 27, so the order in
// between has to be kept by hand when kinds are edited.
static_assert(firstActiveLayerKind == valueOf(Kind::activeLayerPerUnitBedSurface) &&
              lastActiveLayerKind == valueOf(Kind::activeLayerPerUnitBedSurfaceD90));
// The last group starts at 34 + 5 * 12 = 94, and its D90 kind is 94 + 11 = 105, the highest valid
// value.
static_assert(firstRateKind == valueOf(Kind::erosionRate) &&
              valueOf(Kind::depositionPerUnitBedSurfaceD90) == firstRateKind + 5 * kindsPerGroup + d90);
// The order inside a group is checked on the erosion rate group. The other groups are decoded with
// the same offsets and so must list their kinds in the same sequence.
static_assert(valueOf(Kind::erosionRateIncludingPoreVolume) - firstRateKind == includingPoreVolume &&
              valueOf(Kind::erosionRateOverallVolume) - firstRateKind == overallVolume &&
              valueOf(Kind::erosionRateOverallVolumeIncludingPoreVolume) - firstRateKind == overallVolumeIncludingPoreVolume &&
              valueOf(Kind::erosionRateMedianGrainDiameter) - firstRateKind == medianGrainDiameter &&
              valueOf(Kind::erosionRateArithmeticMeanGrainDiameter) - firstRateKind == arithmeticMeanGrainDiameter &&
              valueOf(Kind::erosionRateGeometricMeanGrainDiameter) - firstRateKind == geometricMeanGrainDiameter &&
              valueOf(Kind::erosionRateD20) - firstRateKind == d20 && valueOf(Kind::erosionRateD30) - firstRateKind == d30 &&
              valueOf(Kind::erosionRateD50) - firstRateKind == d50 && valueOf(Kind::erosionRateD84) - firstRateKind == d84 &&
              valueOf(Kind::erosionRateD90) - firstRateKind == d90);
// Fixes where each later group begins: 46, 58, 70, 82 and 94. The cases of mixtureOfGroup rely on
// a computed base being exactly one of these kinds.
static_assert(valueOf(Kind::depositionRate) == firstRateKind + kindsPerGroup &&
              valueOf(Kind::erosion) == firstRateKind + 2 * kindsPerGroup &&
              valueOf(Kind::deposition) == firstRateKind + 3 * kindsPerGroup &&
              valueOf(Kind::erosionPerUnitBedSurface) == firstRateKind + 4 * kindsPerGroup &&
              valueOf(Kind::depositionPerUnitBedSurface) == firstRateKind + 5 * kindsPerGroup);

// Throws a std::string, which a handler for std::exception does not catch. Being noreturn, it may
// end a branch of a function that returns a value without a return statement after it.
[[noreturn]] void fail(const char* message)
{
    throw std::string(message);
}

// Gate for the four access methods: it refuses numbers outside 0 to 105, which a cast from int can
// produce. The group arithmetic after it has no upper check of its own and depends on this one.
int checkedKindValue(Kind kind)
{
    const int value = static_cast<int>(kind);
    if (value < 0 || value >= numberOfKinds)
    {
        fail(invalidProperty);
    }
    return value;
}

// First kind value of the group holding a valid kind value, or -1 for a single kind.
int groupBaseOf(int value)
{
    if (value >= firstActiveLayerKind && value <= lastActiveLayerKind)
    {
        return firstActiveLayerKind;
    }
    // The single kinds 28 to 33 lie between the two tests and fall through to -1.
    if (value >= firstRateKind)
    {
        // Integer division drops the position within the group. For 50: (50 - 34) / 12 = 1, so the
        // base is 34 + 12 = 46, and the caller finds offset 4.
        return firstRateKind + ((value - firstRateKind) / kindsPerGroup) * kindsPerGroup;
    }
    return -1;
}

// The strata kinds stand for a whole vector of mixtures, which neither the double nor the Grains
// access can carry. The test serves only to pick the more fitting error text.
bool isStrataKind(Kind kind)
{
    return kind == Kind::strataPerUnitBedSurface || kind == Kind::strataPerUnitBedSurfaceIncludingPoreVolume;
}

}

// The parameters pointer is stored but not followed here. Until a layer is added, access to the
// active layer throws, while the alluvium thickness is 0.
RegularRiverReachProperties::RegularRiverReachProperties(const OverallParameters* overallParameters)
    : overallParameters(overallParameters),
      elevation(0.0),
      length(0.0),
      sillOccurence(false),
      sillTopEdgeElevation(0.0),
      discharge(0.0),
      flowVelocity(0.0),
      maximumWaterdepth(0.0),
      bedShearStress(0.0),
      activeWidth(0.0),
      strataPerUnitBedSurface(),
      bedslope(0.0),
      waterEnergyslope(0.0),
      sedimentEnergyslope(0.0),
      unreducedSedimentEnergyslope(0.0),
      waterVolumeChangeRate(0.0),
      waterVolumeChange(0.0),
      erosionRate(),
      depositionRate(),
      erosion(),
      deposition(),
      erosionPerUnitBedSurface(),
      depositionPerUnitBedSurface()
{
}

// Takes all values as given, without checks. In particular the sill flag and the sill top
// elevation are stored independently, whereas setDoubleProperty derives the flag from the
// elevation. The overall parameters are referred to, not copied, so they must outlive this cell
// and its copies.
RegularRiverReachProperties::RegularRiverReachProperties(const OverallParameters* overallParameters,
                                                         double elevation,
                                                         double length,
                                                         bool sillOccurence,
                                                         double sillTopEdgeElevation,
                                                         double discharge,
                                                         double flowVelocity,
                                                         double maximumWaterdepth,
                                                         double bedShearStress,
                                                         double activeWidth,
                                                         const std::vector<Grains>& strataPerUnitBedSurface,
                                                         double bedslope,
                                                         double waterEnergyslope,
                                                         double sedimentEnergyslope,
                                                         double unreducedSedimentEnergyslope,
                                                         double waterVolumeChangeRate,
                                                         double waterVolumeChange,
                                                         const Grains& erosionRate,
                                                         const Grains& depositionRate,
                                                         const Grains& erosion,
                                                         const Grains& deposition,
                                                         const Grains& erosionPerUnitBedSurface,
                                                         const Grains& depositionPerUnitBedSurface)
    : overallParameters(overallParameters),
      elevation(elevation),
      length(length),
      sillOccurence(sillOccurence),
      sillTopEdgeElevation(sillTopEdgeElevation),
      discharge(discharge),
      flowVelocity(flowVelocity),
      maximumWaterdepth(maximumWaterdepth),
      bedShearStress(bedShearStress),
      activeWidth(activeWidth),
      strataPerUnitBedSurface(strataPerUnitBedSurface),
      bedslope(bedslope),
      waterEnergyslope(waterEnergyslope),
      sedimentEnergyslope(sedimentEnergyslope),
      unreducedSedimentEnergyslope(unreducedSedimentEnergyslope),
      waterVolumeChangeRate(waterVolumeChangeRate),
      waterVolumeChange(waterVolumeChange),
      erosionRate(erosionRate),
      depositionRate(depositionRate),
      erosion(erosion),
      deposition(deposition),
      erosionPerUnitBedSurface(erosionPerUnitBedSurface),
      depositionPerUnitBedSurface(depositionPerUnitBedSurface)
{
}

RegularRiverReachProperties::~RegularRiverReachProperties() = default;

// Read through the pointer at each call, so a change to the shared parameters takes effect at once
// for every bulk value. The pointer must not be null.
double RegularRiverReachProperties::poreVolumeFraction() const
{
    return overallParameters->poreVolumeFraction;
}

double RegularRiverReachProperties::gravityAcceleration() const
{
    return overallParameters->gravityAcceleration;
}

// Bulk height of all layers together: the solid volumes per unit bed surface are summed, then
// widened by the pore space. With solid volumes 0.7 and 1.4 and a pore fraction of 0.3 the result
// is 2.1 / 0.7 = 3.
double RegularRiverReachProperties::alluviumThicknessIncludingPoreVolume() const
{
    // Without strata the answer is 0 and the overall parameters are not touched.
    if (strataPerUnitBedSurface.empty())
    {
        return 0.0;
    }
    double solidVolume = 0.0;
    for (const Grains& layer : strataPerUnitBedSurface)
    {
        solidVolume += layer.getOverallVolume();
    }
    // Solids fill the share 1 - pore fraction of the bulk volume, so dividing by it gives the
    // bulk. The fraction must stay below 1.
    return solidVolume / (1.0 - poreVolumeFraction());
}

double RegularRiverReachProperties::kineticComponentOfHydraulicHead() const
{
    return BasicCalculations::hydraulicHeadBernoulliEquationKineticComponent(flowVelocity, gravityAcceleration());
}

// Built from the stored bed elevation, depth and velocity at each call, so it follows any change
// to them without a separate update.
double RegularRiverReachProperties::hydraulicHead() const
{
    return BasicCalculations::hydraulicHeadBernoulliEquation(elevation, maximumWaterdepth, flowVelocity,
                                                             gravityAcceleration());
}

// Expects a base from groupBaseOf, that is, the first kind of a group. The reference points into
// this object, and for the active layer into the strata vector, so it is lost when that vector
// reallocates.
const Grains& RegularRiverReachProperties::mixtureOfGroup(int groupBase) const
{
    switch (static_cast<Kind>(groupBase))
    {
        // The active layer is the first element of the strata, not a member of its own. With no
        // strata, at() throws std::out_of_range rather than one of the texts above.
        case Kind::activeLayerPerUnitBedSurface: return strataPerUnitBedSurface.at(0);
        case Kind::erosionRate: return erosionRate;
        case Kind::depositionRate: return depositionRate;
        case Kind::erosion: return erosion;
        case Kind::deposition: return deposition;
        case Kind::erosionPerUnitBedSurface: return erosionPerUnitBedSurface;
        case Kind::depositionPerUnitBedSurface: return depositionPerUnitBedSurface;
        default: fail(invalidProperty);
    }
}

// Reuses the const lookup so that the mapping exists once. Casting the const away is sound because
// this overload can only be called on a non-const object.
Grains& RegularRiverReachProperties::mixtureOfGroup(int groupBase)
{
    return const_cast<Grains&>(static_cast<const RegularRiverReachProperties&>(*this).mixtureOfGroup(groupBase));
}

// Works out one figure of a group's mixture. Offsets 0 and 1 denote mixtures rather than numbers;
// getDoubleProperty refuses them beforehand, and the default case does so again.
double RegularRiverReachProperties::derivedValueOfGroup(int groupBase, int offset) const
{
    // Fetched before the offset is looked at, so a missing active layer shows up here whichever
    // figure was asked for.
    const Grains& mixture = mixtureOfGroup(groupBase);
    const std::vector<double>& diameters = overallParameters->fractionalGrainDiameters;
    switch (offset)
    {
        case overallVolume: return mixture.getOverallVolume();
        case overallVolumeIncludingPoreVolume: return mixture.getOverallVolume() / (1.0 - poreVolumeFraction());
        // The median is the 50th percentile, so this kind and the d50 kind give the same number.
        case medianGrainDiameter: return mixture.getPercentileGrainDiameter(diameters, 50.0);
        case arithmeticMeanGrainDiameter: return mixture.getArithmeticMeanGrainDiameter(diameters);
        case geometricMeanGrainDiameter: return mixture.getGeometricMeanGrainDiameter(diameters);
        case d20: return mixture.getPercentileGrainDiameter(diameters, 20.0);
        case d30: return mixture.getPercentileGrainDiameter(diameters, 30.0);
        case d50: return mixture.getPercentileGrainDiameter(diameters, 50.0);
        case d84: return mixture.getPercentileGrainDiameter(diameters, 84.0);
        case d90: return mixture.getPercentileGrainDiameter(diameters, 90.0);
        default: fail(nonDoubleAsDouble);
    }
}

// Group kinds are settled first by arithmetic, which leaves the switch with the single kinds
// alone. Each of those either returns a member or a value computed from members.
double RegularRiverReachProperties::getDoubleProperty(Kind kind) const
{
    const int value = checkedKindValue(kind);
    const int groupBase = groupBaseOf(value);
    if (groupBase >= 0)
    {
        const int offset = value - groupBase;
        // These two positions are mixtures and have to be read with getGrainsProperty.
        if (offset == mixtureItself || offset == includingPoreVolume)
        {
            fail(nonDoubleAsDouble);
        }
        return derivedValueOfGroup(groupBase, offset);
    }
    switch (kind)
    {
        case Kind::elevation: return elevation;
        case Kind::length: return length;
        case Kind::sillTopEdgeElevation: return sillTopEdgeElevation;
        case Kind::discharge: return discharge;
        case Kind::flowVelocity: return flowVelocity;
        case Kind::maximumWaterdepth: return maximumWaterdepth;
        case Kind::waterLevel: return elevation + maximumWaterdepth;
        case Kind::hydraulicHead: return hydraulicHead();
        case Kind::kineticComponentOfHydraulicHead: return kineticComponentOfHydraulicHead();
        case Kind::bedShearStress: return bedShearStress;
        case Kind::activeWidth: return activeWidth;
        case Kind::alluviumThicknessIncludingPoreVolume: return alluviumThicknessIncludingPoreVolume();
        // The bed elevation less the bulk alluvium. With a bed at 500 and a thickness of 3 the
        // bedrock lies at 497; without strata it coincides with the bed.
        case Kind::bedrockElevation: return elevation - alluviumThicknessIncludingPoreVolume();
        case Kind::bedslope: return bedslope;
        case Kind::waterEnergyslope: return waterEnergyslope;
        case Kind::sedimentEnergyslope: return sedimentEnergyslope;
        case Kind::unreducedSedimentEnergyslope: return unreducedSedimentEnergyslope;
        case Kind::waterVolumeChangeRate: return waterVolumeChangeRate;
        case Kind::waterVolumeChange: return waterVolumeChange;
        default: fail(nonDoubleAsDouble); // sillOccurence and the two strata kinds
    }
}

// Writes only single kinds that are stored as a double. Every refusal is raised before a member
// changes, so a failed call leaves the cell as it was.
void RegularRiverReachProperties::setDoubleProperty(Kind kind, double value)
{
    const int kindValue = checkedKindValue(kind);
    const int groupBase = groupBaseOf(kindValue);
    // No kind of a group can be set as a double, so this whole branch ends in a failure and merely
    // chooses the text.
    if (groupBase >= 0)
    {
        const int offset = kindValue - groupBase;
        if (offset == mixtureItself)
        {
            fail(nonDoubleAsDouble);
        }
        // The active layer including pore volume is excepted here and is reported as a pure getter
        // instead, unlike the same position in the other groups.
        if (offset == includingPoreVolume && kind != Kind::activeLayerPerUnitBedSurfaceIncludingPoreVolume)
        {
            fail(nonDoubleAsDouble);
        }
        fail(pureGetterInSettingContext);
    }
    switch (kind)
    {
        case Kind::elevation: elevation = value; return;
        case Kind::length: length = value; return;
        case Kind::sillTopEdgeElevation:
            sillTopEdgeElevation = value;
            // The flag follows the value: a finite elevation means there is a sill, while infinity
            // or NaN removes it. Code that writes the member directly has to keep the flag in step
            // itself.
            sillOccurence = std::isfinite(value);
            return;
        case Kind::discharge: discharge = value; return;
        case Kind::flowVelocity: flowVelocity = value; return;
        case Kind::maximumWaterdepth: maximumWaterdepth = value; return;
        case Kind::bedShearStress: bedShearStress = value; return;
        case Kind::activeWidth: activeWidth = value; return;
        case Kind::bedslope: bedslope = value; return;
        case Kind::waterEnergyslope: waterEnergyslope = value; return;
        case Kind::sedimentEnergyslope: sedimentEnergyslope = value; return;
        case Kind::unreducedSedimentEnergyslope: unreducedSedimentEnergyslope = value; return;
        case Kind::waterVolumeChangeRate: waterVolumeChangeRate = value; return;
        case Kind::waterVolumeChange: waterVolumeChange = value; return;
        // These are computed from other members and have no storage. To change the water level,
        // for instance, set the elevation or the maximum water depth.
        case Kind::waterLevel:
        case Kind::hydraulicHead:
        case Kind::kineticComponentOfHydraulicHead:
        case Kind::alluviumThicknessIncludingPoreVolume:
        case Kind::bedrockElevation:
            fail(pureGetterInSettingContext);
        default: fail(nonDoubleAsDouble); // sillOccurence and the two strata kinds
    }
}

// Returns a copy, so altering the result does not alter the cell. Only the first two positions of
// a group are mixtures; the remaining ten are numbers and are refused.
Grains RegularRiverReachProperties::getGrainsProperty(Kind kind) const
{
    const int value = checkedKindValue(kind);
    const int groupBase = groupBaseOf(value);
    if (groupBase < 0)
    {
        fail(isStrataKind(kind) ? grainsVectorAsGrains : nonGrainsAsGrains);
    }
    const int offset = value - groupBase;
    if (offset == mixtureItself)
    {
        return mixtureOfGroup(groupBase);
    }
    if (offset == includingPoreVolume)
    {
        // Scales the stored solid mixture up to bulk volume. A solid amount of 7 at a pore
        // fraction of 0.3 is returned as 7 / 0.7 = 10.
        return mixtureOfGroup(groupBase) / (1.0 - poreVolumeFraction());
    }
    fail(nonGrainsAsGrains);
}

// The counterpart of getGrainsProperty: both forms of a mixture write to the same stored solid
// mixture, so setting one also changes what the other returns.
void RegularRiverReachProperties::setGrainsProperty(Kind kind, Grains value)
{
    const int kindValue = checkedKindValue(kind);
    const int groupBase = groupBaseOf(kindValue);
    if (groupBase < 0)
    {
        fail(isStrataKind(kind) ? grainsVectorAsGrains : nonGrainsAsGrains);
    }
    const int offset = kindValue - groupBase;
    // The ten derived figures follow from the mixture and cannot be set. The text differs from the
    // one getGrainsProperty gives for the same kinds.
    if (offset != mixtureItself && offset != includingPoreVolume)
    {
        fail(pureGetterInSettingContext);
    }
    // Everything that can fail (the active layer's presence, the scaling) happens before the write.
    Grains& target = mixtureOfGroup(groupBase);
    if (offset == includingPoreVolume)
    {
        // A bulk mixture is reduced to its solid part before storing: 10 at a pore fraction of 0.3
        // becomes 7. Since the parameter is passed by value, the caller's mixture stays unscaled.
        value = value * (1.0 - poreVolumeFraction());
    }
    // For the active layer this overwrites the first stratum in place; the layers beneath and
    // their number stay the same.
    target = value;
}

// Refers to the active layer alone, the first stratum, and throws std::out_of_range when there are
// no strata.
std::vector<double> RegularRiverReachProperties::getActiveOverallFractionalAbundance() const
{
    return strataPerUnitBedSurface.at(0).getOverallFractionalAbundance();
}

// Records the stored values under the names of the full constructor's parameters. Derived values
// are left out because they can be recomputed, and so is the overall parameters pointer, which has
// to be supplied again when a cell is rebuilt.
ConstructionVariables RegularRiverReachProperties::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::RegularRiverReachProperties;
    result.realisationType = "";
    // A single value is recorded as a list of one element, here and for each scalar below.
    result.labelledDoubles["elevation"] = {elevation};
    result.labelledDoubles["length"] = {length};
    result.labelledBools["sillOccurence"] = {sillOccurence};
    result.labelledDoubles["sillTopEdgeElevation"] = {sillTopEdgeElevation};
    result.labelledDoubles["discharge"] = {discharge};
    result.labelledDoubles["flowVelocity"] = {flowVelocity};
    result.labelledDoubles["maximumWaterdepth"] = {maximumWaterdepth};
    result.labelledDoubles["bedShearStress"] = {bedShearStress};
    result.labelledDoubles["activeWidth"] = {activeWidth};
    // The layers are recorded in their stored order, which carries meaning because the first is
    // the active layer. Without strata the label is still present, with an empty list.
    std::vector<ConstructionVariables> layers;
    layers.reserve(strataPerUnitBedSurface.size());
    for (const Grains& layer : strataPerUnitBedSurface)
    {
        layers.push_back(layer.createConstructionVariables());
    }
    result.labelledObjects["strataPerUnitBedSurface"] = layers;
    result.labelledDoubles["bedslope"] = {bedslope};
    result.labelledDoubles["waterEnergyslope"] = {waterEnergyslope};
    result.labelledDoubles["sedimentEnergyslope"] = {sedimentEnergyslope};
    result.labelledDoubles["unreducedSedimentEnergyslope"] = {unreducedSedimentEnergyslope};
    result.labelledDoubles["waterVolumeChangeRate"] = {waterVolumeChangeRate};
    result.labelledDoubles["waterVolumeChange"] = {waterVolumeChange};
    // Each mixture is one nested record, wrapped in a list because labelled objects hold lists, as
    // with the strata. The recorded amounts are solid volumes without pore space.
    result.labelledObjects["erosionRate"] = ConstructionVariables::listOf(erosionRate.createConstructionVariables());
    result.labelledObjects["depositionRate"] = ConstructionVariables::listOf(depositionRate.createConstructionVariables());
    result.labelledObjects["erosion"] = ConstructionVariables::listOf(erosion.createConstructionVariables());
    result.labelledObjects["deposition"] = ConstructionVariables::listOf(deposition.createConstructionVariables());
    result.labelledObjects["erosionPerUnitBedSurface"] = ConstructionVariables::listOf(erosionPerUnitBedSurface.createConstructionVariables());
    result.labelledObjects["depositionPerUnitBedSurface"] = ConstructionVariables::listOf(depositionPerUnitBedSurface.createConstructionVariables());
    return result;
}

}

/*
 * Turns the state of chosen river cells into tab-and-separator text lines, one line per call. The
 * constructor fixes the column layout once: a kind for each property, then the column groups in
 * the order upstream margins, chosen reaches, downstream margin. appendDataLine later walks that
 * layout and reads the current values through stored pointers, handing grain mixtures and strata
 * down to the smaller append methods. The pointers lead into the river system's own cells, so
 * those must outlive this object and stay at the same addresses.
 */
#include "output/ReachPropertyColumns.h"

#include <cstddef>
#include <map>
#include <utility>

#include "foundation/CellIDConversions.h"
#include "output/OutputMethodType.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino
{

// The lists in settings are moved into members, so the body has to read the members and not
// settings. Groups must be appended before treatedGrainTypes is taken, because that comes from the
// first group.
ReachPropertyColumns::ReachPropertyColumns(ReachPropertyTableSettings settings,
                                           const char* regularReachPrefix,
                                           double primaryOutputInterval,
                                           const OverallParameters& overallParameters,
                                           const RiverSystemProperties& riverSystemProperties)
    : regularRiverReachPropertiesForOutput(std::move(settings.regularRiverReachPropertiesForOutput)),
      reachIDsForOutput(std::move(settings.reachIDsForOutput)),
      printUpstreamMargins(settings.printUpstreamMargins),
      printDownstreamMargin(settings.printDownstreamMargin),
      useSecondaryOutputInterval(settings.useSecondaryOutputInterval),
      primaryOutputInterval(primaryOutputInterval),
      referenceCellUserCellID(settings.referenceCellUserCellID),
      referenceReachProperties(nullptr),
      referenceProperty(settings.referenceProperty),
      thresholdToBeExceeded(settings.thresholdToBeExceeded),
      secondaryOutputInterval(settings.secondaryOutputInterval),
      fractionalGrainDiameters(overallParameters.fractionalGrainDiameters)
{
    valueKinds.reserve(this->regularRiverReachPropertiesForOutput.size());
    for (Property property : this->regularRiverReachPropertiesForOutput)
    {
        // Kept at the same index as its property, so that appendDataLine need not classify
        // properties again for each line.
        valueKinds.push_back(valueKindOf(property));
    }

    const RegularRiverSystemProperties& network = riverSystemProperties.regularRiverSystemProperties;
    const std::map<int, int>& cellIDMap = network.cellIDMap;
    if (printUpstreamMargins)
    {
        for (const RiverReachProperties& cell : network.cellProperties)
        {
            if (cell.upstreamMarginCell)
            {
                // The margin is named after the reach it feeds, by user ID: if the cell downstream
                // has user ID 3, the group is called UpstreamMarginAtReach3.
                const int reachFed =
                    CellIDConversions::getUserCellIDcorrespondingToRealCellID(cell.internalDownstreamCellID, cellIDMap);
                appendGroup(cell.regularRiverReachProperties, "UpstreamMarginAtReach" + std::to_string(reachFed));
            }
        }
    }
    const std::string prefix(regularReachPrefix);
    const std::vector<const RegularRiverReachProperties*> reaches =
        OutputMethodType::regularReachesForOutput(this->reachIDsForOutput, riverSystemProperties);
    // Pointers and IDs are paired by index, so the returned list must keep the order of
    // reachIDsForOutput.
    for (std::size_t reach = 0; reach < reaches.size(); ++reach)
    {
        appendGroup(*reaches[reach], prefix + std::to_string(this->reachIDsForOutput[reach]));
    }
    // The last cell in the network is taken as the downstream margin; back() on an empty list
    // would be undefined.
    if (printDownstreamMargin && !network.cellProperties.empty())
    {
        appendGroup(network.cellProperties.back().regularRiverReachProperties, "DownstreamMargin");
    }

    // The first group's layer 0 decides which grain types are written for every group. That group
    // may be an upstream margin. Without a group or a layer, at() throws std::out_of_range.
    treatedGrainTypes = reachPropertiesForOutput.at(0)->strataPerUnitBedSurface.at(0).getTypesOfGrains();

    if (useSecondaryOutputInterval)
    {
        const int realCellID =
            CellIDConversions::getRealCellIDcorrespondingToUserCellID(referenceCellUserCellID, cellIDMap);
        // A negative ID becomes a huge index in the cast, so at() rejects it like one past the
        // end.
        referenceReachProperties =
            &network.cellProperties.at(static_cast<std::size_t>(realCellID)).regularRiverReachProperties;
    }
}

// Keeps pointers and names the same length and in the same order.
void ReachPropertyColumns::appendGroup(const RegularRiverReachProperties& cell, std::string name)
{
    reachPropertiesForOutput.push_back(&cell);
    reachNamesForOutput.push_back(std::move(name));
}

// Strata are tested first because they are lists of mixtures, one per layer, and need their own
// layout; the remaining properties are either one mixture or one number.
ReachPropertyColumns::ValueKind ReachPropertyColumns::valueKindOf(Property property)
{
    if (property == Property::strataPerUnitBedSurface || property == Property::strataPerUnitBedSurfaceIncludingPoreVolume)
    {
        return ValueKind::Strata;
    }
    return CombinerVariables::regularRiverReachPropertyIsGrains(property) ? ValueKind::Grains : ValueKind::Double;
}

// Requires useSecondaryOutputInterval, since the reference pointer is null otherwise. Reaching the
// threshold is enough: with a threshold of 5, a value of 5 selects the secondary interval.
double ReachPropertyColumns::outputIntervalInForce() const
{
    // Written so that a value that is not a number selects the primary interval.
    return referenceReachProperties->getDoubleProperty(referenceProperty) >= thresholdToBeExceeded
               ? secondaryOutputInterval
               : primaryOutputInterval;
}

int ReachPropertyColumns::numberOfLayersOfFirstColumnGroup() const
{
    return static_cast<int>(reachPropertiesForOutput.at(0)->strataPerUnitBedSurface.size());
}

int ReachPropertyColumns::numberOfFractionsOfFirstColumnGroup() const
{
    return reachPropertiesForOutput.at(0)->strataPerUnitBedSurface.at(0).getNumberOfFractions();
}

// Same order as the grain types within a mixture's columns, so the texts can serve as their
// labels.
std::vector<std::string> ReachPropertyColumns::treatedGrainTypeTexts() const
{
    std::vector<std::string> texts;
    texts.reserve(treatedGrainTypes.size());
    for (CombinerVariables::TypesOfGrains type : treatedGrainTypes)
    {
        texts.push_back(CombinerVariables::typeOfGrainsToString(type));
    }
    return texts;
}

// Separators stand only between values. Two types with two fractions each give a, tab, b,
// betweenGrainTypes, c, tab, d.
void ReachPropertyColumns::appendGrains(std::ostream& out, const Grains& grains, const LineLayout& layout) const
{
    bool firstGrainType = true;
    for (CombinerVariables::TypesOfGrains type : treatedGrainTypes)
    {
        const GrainType* grainType = grains.getSingleGrainTypeConstPointer(type);
        if (!firstGrainType)
        {
            out << layout.betweenGrainTypes;
        }
        firstGrainType = false;
        const int numberOfFractions = grainType->getNumberOfFractions();
        for (int i = 0; i < numberOfFractions; ++i)
        {
            if (i > 0)
            {
                out << '\t';
            }
            out << grainType->getFraction(i);
        }
    }
}

void ReachPropertyColumns::appendStrata(std::ostream& out, const std::vector<Grains>& strata,
                                        const LineLayout& layout) const
{
    for (std::size_t layer = 0; layer < strata.size(); ++layer)
    {
        if (layer > 0)
        {
            out << layout.betweenLayers;
        }
        appendGrains(out, strata[layer], layout);
    }
}

void ReachPropertyColumns::appendGrainsProperty(std::ostream& out, const RegularRiverReachProperties* cell,
                                                Property property, const LineLayout& layout) const
{
    if (property == Property::strataPerUnitBedSurface)
    {
        appendStrata(out, cell->strataPerUnitBedSurface, layout);
    }
    else if (property == Property::strataPerUnitBedSurfaceIncludingPoreVolume)
    {
        // Each layer times the reciprocal of the solid share, as layer / solidShare forms it, all
        // before the first is written; the scratch strata keep their mixtures from line to line.
        const double reciprocalOfSolidShare = 1.0 / (1.0 - cell->overallParameters->poreVolumeFraction);
        const std::vector<Grains>& strata = cell->strataPerUnitBedSurface;
        strataIncludingPoreVolume.resize(strata.size());
        for (std::size_t layer = 0; layer < strata.size(); ++layer)
        {
            // With a pore fraction of 0.4 the factor is 1 / 0.6, so an amount of 0.3 becomes 0.5.
            // The scratch strata are shared by all calls on this object, so such calls must not
            // overlap.
            strataIncludingPoreVolume[layer].assignProduct(strata[layer], reciprocalOfSolidShare);
        }
        appendStrata(out, strataIncludingPoreVolume, layout);
    }
    else
    {
        appendGrains(out, cell->getGrainsProperty(property), layout);
    }
}

// Properties form the outer loop and groups the inner one: properties P and Q for groups A and B
// come out as PA, PB, QA, QB. Column titles must follow the same nesting. Numbers take whatever
// precision and notation the caller has set on the stream.
void ReachPropertyColumns::appendDataLine(std::ostream& out, const OverallParameters& overallParameters,
                                          bool outputTimeStepLength, const LineLayout& layout) const
{
    out << overallParameters.elapsedSeconds;
    if (outputTimeStepLength)
    {
        out << layout.afterElapsedSeconds << overallParameters.currentTimeStepLengthInSeconds;
    }
    for (std::size_t p = 0; p < regularRiverReachPropertiesForOutput.size(); ++p)
    {
        const Property property = regularRiverReachPropertiesForOutput[p];
        // Also written before the first property, where it separates the values from the time
        // columns.
        out << layout.beforeProperty;
        for (std::size_t group = 0; group < reachPropertiesForOutput.size(); ++group)
        {
            if (group > 0)
            {
                out << layout.betweenColumnGroups;
            }
            if (valueKinds[p] == ValueKind::Double)
            {
                out << reachPropertiesForOutput[group]->getDoubleProperty(property);
            }
            else
            {
                appendGrainsProperty(out, reachPropertiesForOutput[group], property, layout);
            }
        }
    }
    out << layout.lineEnd;
}

} // namespace Kavrino

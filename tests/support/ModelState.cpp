/*
 * Rebuilds a model's overall parameters and river system from an XML file and derives from them
 * the figures that tests balance or look up. The constructor parses the file, translates it into
 * construction records and passes these to the program's builders. The other methods only read the
 * cells built there, telling margin cells from reaches by their flags and translating internal
 * cell IDs into user cell IDs.
 */
#include "support/ModelState.h"

#include <cstddef>
#include <string>

#include <pugixml.hpp>

#include "construction/KavrinoBuilders.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "foundation/CellIDConversions.h"
#include "foundation/Grains.h"
#include "input/VerbatimTranslationFromXMLToConstructionVariables.h"
#include "state/GeometricalChannelBehaviour.h"
#include "state/RegularRiverReachProperties.h"

namespace Kavrino
{

namespace
{

// Adds values times factor to a running total. An empty total takes its size from the first
// values: {} plus {2, 3} times 10 gives {20, 30}. Later calls must bring the same number of
// values, because resize would cut off or extend the total.
void add(std::vector<double>& total, const std::vector<double>& values, double factor)
{
    total.resize(values.size(), 0.0);
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        total[i] += values[i] * factor;
    }
}

} // namespace

ModelState::ModelState(const std::filesystem::path& file)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(file.c_str());
    if (!parsed)
    {
        // What is thrown is a std::string, not a std::exception, so a handler has to catch that
        // type to get the message.
        throw std::string("cannot read ") + file.string() + ": " + parsed.description();
    }
    const ConstructionVariables model =
        VerbatimTranslationFromXMLToConstructionVariables().convertUserInputXMLIntoConstructionVariables(document, "");
    HighestOrderStructuresPointers pointers;
    overallParameters = KavrinoBuilders::overallParametersBuilder(model.labelledObjects.at("overallParameters").at(0), pointers);
    // The river system is built with these pointers, so the overall parameters have to be built
    // and entered here first.
    pointers.overallParameters = overallParameters.get();
    riverSystem = KavrinoBuilders::riverSystemPropertiesBuilder(model.labelledObjects.at("riverSystemProperties").at(0), pointers);
}

std::vector<double> ModelState::storedVolumes() const
{
    std::vector<double> total;
    for (const RiverReachProperties& cell : cells())
    {
        // Margin cells are derived from their neighbouring reaches; counting their strata would
        // add sediment that no reach holds.
        if (cell.upstreamMarginCell || cell.downstreamMarginCell)
        {
            continue;
        }
        const RegularRiverReachProperties& values = cell.regularRiverReachProperties;
        for (const Grains& layer : values.strataPerUnitBedSurface)
        {
            // The strata are kept per unit of bed surface: the channel geometry brings in the
            // active width, and the factor brings in the reach length.
            add(total,
                cell.geometricalChannelBehaviour
                    ->convertActiveWidthAndSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolume(values.activeWidth, layer)
                    .getOverallFractionalAbundance(),
                values.length);
        }
    }
    return total;
}

std::vector<double> ModelState::supplyRates() const
{
    std::vector<double> total;
    for (const RiverReachProperties& cell : cells())
    {
        if (cell.upstreamMarginCell)
        {
            add(total, cell.regularRiverReachProperties.erosionRate.getOverallFractionalAbundance(), 1.0);
        }
    }
    return total;
}

int ModelState::outletUserCellID() const
{
    // The last cell is the downstream margin, so the outlet reach is the one before it: of the
    // five cells margin, 1, 2, 3, margin it is index 3. There must be at least two cells, as the
    // subtraction is unsigned.
    const std::size_t outlet = cells().size() - 2;
    return CellIDConversions::getUserCellIDcorrespondingToRealCellID(static_cast<int>(outlet),
                                                                     riverSystem->regularRiverSystemProperties.cellIDMap);
}

std::vector<int> ModelState::headwaterUserCellIDs() const
{
    std::vector<int> headwaters;
    for (const RiverReachProperties& cell : cells())
    {
        if (cell.upstreamMarginCell)
        {
            // The margin cell itself is no reach of the user; the cell it drains into is the
            // headwater.
            headwaters.push_back(CellIDConversions::getUserCellIDcorrespondingToRealCellID(
                cell.internalDownstreamCellID, riverSystem->regularRiverSystemProperties.cellIDMap));
        }
    }
    return headwaters;
}

} // namespace Kavrino

#include "state/RegularRiverSystemProperties.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <utility>

#include "foundation/CellIDConversions.h"

namespace Kavrino
{

namespace
{

using Kind = CombinerVariables::TypesOfRegularRiverReachProperties;

// Cell records carry user cell IDs shifted by this offset.
constexpr int recordCellIDOffset = 1000;

// The member behind one of the kinds that can be set for the whole network at once.
double RegularRiverReachProperties::*settableMemberOf(Kind kind)
{
    switch (kind)
    {
    case Kind::elevation: return &RegularRiverReachProperties::elevation;
    case Kind::length: return &RegularRiverReachProperties::length;
    case Kind::discharge: return &RegularRiverReachProperties::discharge;
    case Kind::flowVelocity: return &RegularRiverReachProperties::flowVelocity;
    case Kind::maximumWaterdepth: return &RegularRiverReachProperties::maximumWaterdepth;
    case Kind::bedShearStress: return &RegularRiverReachProperties::bedShearStress;
    case Kind::activeWidth: return &RegularRiverReachProperties::activeWidth;
    case Kind::bedslope: return &RegularRiverReachProperties::bedslope;
    case Kind::waterEnergyslope: return &RegularRiverReachProperties::waterEnergyslope;
    case Kind::sedimentEnergyslope: return &RegularRiverReachProperties::sedimentEnergyslope;
    case Kind::unreducedSedimentEnergyslope: return &RegularRiverReachProperties::unreducedSedimentEnergyslope;
    case Kind::waterVolumeChangeRate: return &RegularRiverReachProperties::waterVolumeChangeRate;
    case Kind::waterVolumeChange: return &RegularRiverReachProperties::waterVolumeChange;
    default: break;
    }
    throw std::string("Parameter update has not been defined for this Regular River Parameter");
}

void linkUpstreamCells(RiverReachProperties& cell, std::vector<RiverReachProperties>& cells)
{
    cell.upstreamCells.clear();
    for (int upstreamCellID : cell.internalUpstreamCellIDs)
    {
        cell.upstreamCells.push_back(&cells.at(static_cast<std::size_t>(upstreamCellID)));
    }
}

} // namespace

RegularRiverSystemProperties::RegularRiverSystemProperties() : numberOfCells(0)
{
}

RegularRiverSystemProperties::RegularRiverSystemProperties(const std::vector<RiverReachProperties>& givenCells)
    : numberOfCells(0)
{
    buildNetwork(givenCells);
}

RegularRiverSystemProperties::RegularRiverSystemProperties(std::vector<RiverReachProperties>&& givenCells)
    : numberOfCells(0)
{
    buildNetwork(givenCells);
}

template <typename Cells>
void RegularRiverSystemProperties::buildNetwork(Cells& givenCells)
{
    using Cell = std::remove_reference_t<decltype(givenCells.front())>;
    // Without a reach there is no outlet to copy as the downstream margin cell.
    if (givenCells.empty())
    {
        throw std::string("River system construction without any cell.");
    }

    // The given cells in ascending order of their IDs; repeated IDs and the reserved smallest int are refused.
    std::vector<Cell*> ordered;
    ordered.reserve(givenCells.size());
    for (Cell& cell : givenCells)
    {
        ordered.push_back(&cell);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const RiverReachProperties* a, const RiverReachProperties* b)
                     { return a->internalCellID < b->internalCellID; });
    bool duplicate = ordered.front()->internalCellID == std::numeric_limits<int>::min();
    for (std::size_t i = 1; i < ordered.size() && !duplicate; ++i)
    {
        duplicate = ordered[i - 1]->internalCellID == ordered[i]->internalCellID;
    }
    if (duplicate)
    {
        throw std::string("River system construction with duplicate cell IDs.");
    }
    // The user cell ID is the record ID minus the offset; below this bound it would not be an int.
    if (ordered.front()->internalCellID < std::numeric_limits<int>::min() + recordCellIDOffset)
    {
        throw std::string("One of the cellID's (large negative number) is not allowed.");
    }

    // Every headwater gets a margin cell (see below), and there is the downstream margin cell. Reserving
    // the final size keeps the vector from reallocating: a reallocation would re-check cells whose IDs are
    // half renumbered. Each copy is therefore checked while it still carries the given record IDs, then
    // renumbered in place. The size is exact, as the network keeps the vector.
    std::size_t headwaters = 0;
    {
        std::set<int> drainedInto;
        for (const Cell* given : ordered)
        {
            headwaters += drainedInto.count(given->internalCellID) == 0 ? 1 : 0;
            drainedInto.insert(given->internalDownstreamCellID);
        }
    }
    std::vector<RiverReachProperties> cells;
    cells.reserve(ordered.size() + headwaters + 1);

    // Walk the cells upstream to downstream; drainingInto maps a record ID to the real IDs draining into it.
    // A reach that nothing drains into yet is a headwater and gets an upstream margin cell in front of it.
    std::map<int, std::vector<int>> drainingInto;
    int r = 0;
    for (Cell* given : ordered)
    {
        const int recordCellID = given->internalCellID;
        if (drainingInto.find(recordCellID) == drainingInto.end())
        {
            cells.push_back(*given);
            RiverReachProperties& margin = cells.back();
            margin.internalCellID = r;
            margin.internalDownstreamCellID = recordCellID;
            margin.internalUpstreamCellIDs.clear();
            margin.numberOfUpstreamCells = 0;
            margin.upstreamMarginCell = true;
            margin.downstreamMarginCell = false;
            drainingInto[recordCellID].push_back(r);
            ++r;
        }
        if constexpr (std::is_const_v<Cell>)
        {
            cells.push_back(*given);
        }
        else
        {
            // The outlet stays as given: the downstream margin cell is copied from it below.
            if (given == ordered.back())
            {
                cells.push_back(*given);
            }
            else
            {
                cells.push_back(std::move(*given));
            }
        }
        RiverReachProperties& reach = cells.back();
        reach.internalUpstreamCellIDs = drainingInto[recordCellID];
        reach.numberOfUpstreamCells = static_cast<int>(reach.internalUpstreamCellIDs.size());
        cellIDMap[r] = recordCellID;
        reach.internalCellID = r;
        drainingInto[reach.internalDownstreamCellID].push_back(r);
        ++r;
    }

    // The downstream margin cell, a copy of the outlet (copied from the given cell, whose IDs are still
    // consistent; the appended outlet differs from it only in IDs, which are all replaced).
    cells.push_back(*ordered.back());
    {
        RiverReachProperties& margin = cells.back();
        margin.internalCellID = r;
        margin.upstreamMarginCell = false;
        margin.downstreamMarginCell = true;
        margin.internalDownstreamCellID = 0;
        margin.internalUpstreamCellIDs = {r - 1};
        margin.numberOfUpstreamCells = 1;
    }

    // Link every cell upstream of the outlet; its downstream record ID becomes a real cell ID.
    indexUserCellIDs();
    for (int i = 0; i < r - 1; ++i)
    {
        RiverReachProperties& cell = cells[static_cast<std::size_t>(i)];
        linkUpstreamCells(cell, cells);
        cell.internalDownstreamCellID = realCellIDOfUserCellID(cell.internalDownstreamCellID);
        cell.downstreamCell = &cells.at(static_cast<std::size_t>(cell.internalDownstreamCellID));
    }

    // The outlet drains into the downstream margin cell, whatever it was given.
    RiverReachProperties& outlet = cells[static_cast<std::size_t>(r - 1)];
    linkUpstreamCells(outlet, cells);
    outlet.internalDownstreamCellID = r;
    outlet.downstreamCell = &cells[static_cast<std::size_t>(r)];

    RiverReachProperties& downstreamMargin = cells[static_cast<std::size_t>(r)];
    downstreamMargin.downstreamCell = nullptr;
    downstreamMargin.upstreamCells = {&outlet};

    numberOfCells = static_cast<int>(cells.size());
    if (r + 1 != numberOfCells)
    {
        throw std::string("Something went wrong in the construction of the river system properties.");
    }

    // From now on the map sends real to user cell IDs.
    for (auto& entry : cellIDMap)
    {
        entry.second -= recordCellIDOffset;
    }
    indexUserCellIDs();

    // Map pointers and margin elevations, upstream to downstream: an upstream margin extrapolates the
    // slope from its reach to the reach's downstream cell (not yet extrapolated itself), the downstream
    // margin the mean slope of the outlet's inflows, measured against a sill top above the outlet's bed.
    for (RiverReachProperties& cell : cells)
    {
        cell.cellIDMap = &cellIDMap;
        RegularRiverReachProperties& regular = cell.regularRiverReachProperties;
        if (cell.upstreamMarginCell)
        {
            const RiverReachProperties& reach = *cell.downstreamCell;
            const double reachElevation = reach.regularRiverReachProperties.elevation;
            const double downstreamElevation = reach.downstreamCell->regularRiverReachProperties.elevation;
            const double length = regular.length;
            regular.elevation = reachElevation + length * ((reachElevation - downstreamElevation) / length);
        }
        else if (cell.downstreamMarginCell)
        {
            const RegularRiverReachProperties& outletRegular = cell.upstreamCells.front()->regularRiverReachProperties;
            const double outletElevation = outletRegular.elevation;
            double reference = outletElevation;
            if (outletRegular.sillOccurence)
            {
                reference = std::max(outletElevation, outletRegular.sillTopEdgeElevation);
            }
            double sumOfSlopes = 0.0;
            const std::vector<RiverReachProperties*>& feeding = cell.upstreamCells.front()->upstreamCells;
            for (const RiverReachProperties* upstream : feeding)
            {
                const RegularRiverReachProperties& upstreamRegular = upstream->regularRiverReachProperties;
                sumOfSlopes += (upstreamRegular.elevation - reference) / upstreamRegular.length;
            }
            const double meanSlope = sumOfSlopes / static_cast<double>(feeding.size());
            regular.elevation = outletElevation - regular.length * meanSlope;
            regular.sillOccurence = false;
            regular.sillTopEdgeElevation = -9999.0;
        }
    }

    cellProperties.cells = std::move(cells);
}

RegularRiverSystemProperties::RegularRiverSystemProperties(const RegularRiverSystemProperties& other)
    : cellIDMap(other.cellIDMap), numberOfCells(other.numberOfCells), cellProperties(other.cellProperties.cells),
      realCellIDsByUserCellID(other.realCellIDsByUserCellID)
{
    relinkCells();
}

RegularRiverSystemProperties::RegularRiverSystemProperties(RegularRiverSystemProperties&& other)
    : cellIDMap(std::move(other.cellIDMap)), numberOfCells(other.numberOfCells),
      cellProperties(std::move(other.cellProperties.cells)),
      realCellIDsByUserCellID(std::move(other.realCellIDsByUserCellID))
{
    other.cellIDMap.clear();
    other.cellProperties.cells.clear();
    other.realCellIDsByUserCellID.clear();
    other.numberOfCells = 0;
    relinkCells();
}

RegularRiverSystemProperties::~RegularRiverSystemProperties() = default;

void RegularRiverSystemProperties::relinkCells()
{
    std::vector<RiverReachProperties>& cells = cellProperties.cells;
    for (RiverReachProperties& cell : cells)
    {
        cell.cellIDMap = &cellIDMap;
        cell.upstreamCells.clear();
        if (!cell.upstreamMarginCell)
        {
            linkUpstreamCells(cell, cells);
        }
        cell.downstreamCell = nullptr;
        if (!cell.downstreamMarginCell)
        {
            cell.downstreamCell = &cells.at(static_cast<std::size_t>(cell.internalDownstreamCellID));
        }
    }
}

void RegularRiverSystemProperties::indexUserCellIDs()
{
    realCellIDsByUserCellID.clear();
    realCellIDsByUserCellID.reserve(cellIDMap.size());
    for (const auto& entry : cellIDMap)
    {
        realCellIDsByUserCellID.emplace_back(entry.second, entry.first);
    }
}

int RegularRiverSystemProperties::realCellIDOfUserCellID(int userCellID) const
{
    const auto found = std::lower_bound(realCellIDsByUserCellID.begin(), realCellIDsByUserCellID.end(),
                                        std::make_pair(userCellID, std::numeric_limits<int>::min()));
    if (found != realCellIDsByUserCellID.end() && found->first == userCellID)
    {
        const auto entry = cellIDMap.find(found->second);
        if (entry != cellIDMap.end() && entry->second == userCellID)
        {
            return found->second;
        }
    }
    // Not in the index (an unknown user cell ID fails here with the conversion's message), or the map
    // no longer matches it.
    return CellIDConversions::getRealCellIDcorrespondingToUserCellID(userCellID, cellIDMap);
}

RiverReachProperties* RegularRiverSystemProperties::getReachPropertiesPointerCorrespondingToUserCellID(int userCellID)
{
    const int realCellID = realCellIDOfUserCellID(userCellID);
    return &cellProperties.at(static_cast<std::size_t>(realCellID));
}

const RiverReachProperties* RegularRiverSystemProperties::getReachPropertiesConstPointerCorrespondingToUserCellID(
    int userCellID) const
{
    const int realCellID = realCellIDOfUserCellID(userCellID);
    return &cellProperties.at(static_cast<std::size_t>(realCellID));
}

void RegularRiverSystemProperties::setSingleRegularParameter(Kind kind, const std::vector<double>& values)
{
    // The count is checked before the kind is looked at.
    if (values.size() != static_cast<std::size_t>(numberOfCells) || values.size() != cellProperties.size())
    {
        throw std::string("Not matching number of values and cells.");
    }
    // Resolved before anything is written, so a refused kind changes nothing.
    double RegularRiverReachProperties::*const member = settableMemberOf(kind);
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        cellProperties[i].regularRiverReachProperties.*member = values[i];
    }
}

std::vector<double> RegularRiverSystemProperties::extractSingleRegularParameter(Kind kind) const
{
    std::vector<double> result;
    extractSingleRegularParameter(kind, result);
    return result;
}

void RegularRiverSystemProperties::extractSingleRegularParameter(Kind kind, std::vector<double>& values) const
{
    values.clear();
    values.reserve(cellProperties.size());
    for (const RiverReachProperties& cell : cellProperties)
    {
        values.push_back(cell.regularRiverReachProperties.getDoubleProperty(kind));
    }
}

void RegularRiverSystemProperties::setRegularCellParameters(const RegularRiverReachProperties& regularRiverReachProperties,
                                                            int realCellID)
{
    // A negative ID converts to a huge index, which .at() refuses like any other.
    cellProperties.at(static_cast<std::size_t>(realCellID)).regularRiverReachProperties = regularRiverReachProperties;
}

ConstructionVariables RegularRiverSystemProperties::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::RegularRiverSystemProperties;
    std::vector<ConstructionVariables>& cellRecords = result.labelledObjects["cellProperties"];
    for (const RiverReachProperties& cell : cellProperties)
    {
        if (cell.upstreamMarginCell || cell.downstreamMarginCell)
        {
            continue;
        }
        cellRecords.push_back(createConstructionVariablesOfCell(cell));
    }
    return result;
}

ConstructionVariables RegularRiverSystemProperties::createConstructionVariablesOfCell(const RiverReachProperties& cell) const
{
    ConstructionVariables record = cell.createConstructionVariables();
    // Margin cells have no entry in the map; they are named by the largest and smallest int,
    // tested before the offset is added so that neither can overflow.
    const auto recordIDOf = [this](int realCellID, int marginID)
    {
        const auto found = cellIDMap.find(realCellID);
        return found == cellIDMap.end() ? marginID : found->second + recordCellIDOffset;
    };
    record.labelledInts["cellID"] = {recordIDOf(cell.internalCellID, std::numeric_limits<int>::min())};
    record.labelledInts["downstreamCellID"] = {recordIDOf(cell.internalDownstreamCellID, std::numeric_limits<int>::max())};
    std::vector<int> upstreamCellIDs;
    for (int upstreamCellID : cell.internalUpstreamCellIDs)
    {
        upstreamCellIDs.push_back(recordIDOf(upstreamCellID, std::numeric_limits<int>::min()));
    }
    record.labelledInts["upstreamCellIDs"] = upstreamCellIDs;
    return record;
}

} // namespace Kavrino

#include "state/RegularRiverSystemProperties.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <utility>

#include "foundation/CellIDConversions.h"
#include "foundation/LargePages.h"

namespace Kavrino
{

namespace
{

using Kind = CombinerVariables::TypesOfRegularRiverReachProperties;

// Cell records carry user cell IDs shifted by this offset.
constexpr int recordCellIDOffset = 1000;

// The member that stores a kind as it is read and written, so that a pass over the network resolves the
// kind once; nullptr for kinds that are derived or not double-valued.
double RegularRiverReachProperties::*storedMemberOf(Kind kind)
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
    default: return nullptr;
    }
}

// The member behind one of the kinds that can be set for the whole network at once.
double RegularRiverReachProperties::*settableMemberOf(Kind kind)
{
    if (double RegularRiverReachProperties::*const member = storedMemberOf(kind))
    {
        return member;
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

    // A reach that nothing upstream of it drains into is a headwater and gets an upstream margin cell
    // in front of it; behind the outlet comes the downstream margin cell.
    std::vector<bool> headwater(ordered.size());
    std::size_t headwaters = 0;
    {
        std::set<int> drainedInto;
        for (std::size_t i = 0; i < ordered.size(); ++i)
        {
            headwater[i] = drainedInto.count(ordered[i]->internalCellID) == 0;
            headwaters += headwater[i] ? 1 : 0;
            drainedInto.insert(ordered[i]->internalDownstreamCellID);
        }
    }
    const std::size_t networkSize = ordered.size() + headwaters + 1;

    // The cells in the network's order, each still with its given record IDs: every reach, a copy of it in
    // front of a headwater, a copy of the outlet behind all. Each copy is checked while it still carries the
    // given record IDs, then renumbered in place below.
    std::vector<RiverReachProperties> cells;
    bool placedInGivenStorage = false;
    if constexpr (!std::is_const_v<Cell>)
    {
        placedInGivenStorage = placeInGivenStorage(givenCells, ordered, headwater, networkSize);
        if (placedInGivenStorage)
        {
            cells = std::move(givenCells);
        }
    }
    if (!placedInGivenStorage)
    {
        // The final size: the network keeps this vector.
        cells.reserve(networkSize);
        for (std::size_t i = 0; i < ordered.size(); ++i)
        {
            Cell* given = ordered[i];
            if (headwater[i])
            {
                cells.push_back(*given);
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
        }
        cells.push_back(*ordered.back());
    }

    // Walk the cells upstream to downstream; drainingInto maps a record ID to the real IDs draining into it.
    std::map<int, std::vector<int>> drainingInto;
    int r = 0;
    for (std::size_t i = 0; i < ordered.size(); ++i)
    {
        if (headwater[i])
        {
            RiverReachProperties& margin = cells[static_cast<std::size_t>(r)];
            const int recordCellID = margin.internalCellID;
            margin.internalCellID = r;
            margin.internalDownstreamCellID = recordCellID;
            margin.internalUpstreamCellIDs.clear();
            margin.numberOfUpstreamCells = 0;
            margin.upstreamMarginCell = true;
            margin.downstreamMarginCell = false;
            drainingInto[recordCellID].push_back(r);
            ++r;
        }
        RiverReachProperties& reach = cells[static_cast<std::size_t>(r)];
        const int recordCellID = reach.internalCellID;
        reach.internalUpstreamCellIDs = drainingInto[recordCellID];
        reach.numberOfUpstreamCells = static_cast<int>(reach.internalUpstreamCellIDs.size());
        cellIDMap[r] = recordCellID;
        reach.internalCellID = r;
        drainingInto[reach.internalDownstreamCellID].push_back(r);
        ++r;
    }

    // The downstream margin cell, a copy of the outlet as given (whose IDs are all replaced).
    {
        RiverReachProperties& margin = cells[static_cast<std::size_t>(r)];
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
    // The cells stay where they are for the rest of the run, and every sweep walks them all.
    LargePages::advise(cellProperties.cells.data(), cellProperties.cells.size() * sizeof(RiverReachProperties));
}

bool RegularRiverSystemProperties::placeInGivenStorage(std::vector<RiverReachProperties>& givenCells,
                                                       const std::vector<RiverReachProperties*>& ordered,
                                                       const std::vector<bool>& headwater, std::size_t networkSize)
{
    const std::size_t numberOfGivenCells = givenCells.size();
    if (givenCells.capacity() < networkSize)
    {
        return false;
    }
    for (std::size_t i = 0; i < numberOfGivenCells; ++i)
    {
        if (ordered[i] != &givenCells[i])
        {
            return false;
        }
    }
    // The checks of the copies and moves, made before anything moves (assignments make none).
    for (const RiverReachProperties& given : givenCells)
    {
        given.checkCellIDOrder();
    }

    // The place of each reach in the network.
    std::vector<std::size_t> place(numberOfGivenCells);
    std::size_t next = 0;
    for (std::size_t i = 0; i < numberOfGivenCells; ++i)
    {
        next += headwater[i] ? 1 : 0;
        place[i] = next++;
    }
    RiverReachProperties downstreamMargin(givenCells.back());

    // The places beyond the given cells are appended in their order: there the cells are constructed, each
    // reach moved from where it was given, which no place written so far overlaps.
    std::size_t firstAppended = numberOfGivenCells;
    while (firstAppended > 0 && place[firstAppended - 1] >= numberOfGivenCells)
    {
        --firstAppended;
    }
    for (std::size_t i = firstAppended; i < numberOfGivenCells; ++i)
    {
        if (headwater[i] && place[i] - 1 >= numberOfGivenCells)
        {
            givenCells.push_back(givenCells[i]);
        }
        givenCells.push_back(std::move(givenCells[i]));
    }
    givenCells.push_back(std::move(downstreamMargin));
    // The places within, from the back: a reach moves up to its place, whose cell has moved on already.
    if (firstAppended < numberOfGivenCells && headwater[firstAppended] && place[firstAppended] - 1 < numberOfGivenCells)
    {
        givenCells[place[firstAppended] - 1] = givenCells[place[firstAppended]];
    }
    for (std::size_t i = firstAppended; i-- > 0;)
    {
        if (place[i] != i)
        {
            givenCells[place[i]] = std::move(givenCells[i]);
        }
        if (headwater[i])
        {
            givenCells[place[i] - 1] = givenCells[place[i]];
        }
    }
    return true;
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

std::vector<RiverReachProperties> RegularRiverSystemProperties::releaseCells()
{
    std::vector<RiverReachProperties> cells = std::move(cellProperties.cells);
    cellProperties.cells.clear();
    cellIDMap.clear();
    realCellIDsByUserCellID.clear();
    numberOfCells = 0;
    return cells;
}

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
    if (double RegularRiverReachProperties::*const member = storedMemberOf(kind))
    {
        for (const RiverReachProperties& cell : cellProperties)
        {
            values.push_back(cell.regularRiverReachProperties.*member);
        }
        return;
    }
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

/*
 * Holds one cell of a river network: its ID, the IDs of its neighbours, margin flags, reach data
 * and three optional strategy objects that it owns as clones. The public constructors delegate to
 * an unchecked one and then test the IDs, while copy and move construction test the order through
 * checkCellIDOrder. Links to other cells and to the ID map are never copied along: a newly
 * constructed cell starts with null links and has to be linked by its network afterwards. Failures
 * are thrown as std::string, so a handler for std::exception does not catch them.
 */
#include "state/RiverReachProperties.h"

#include <limits>
#include <string>
#include <utility>

#include "foundation/CombinerVariables.h"

namespace Kavrino
{

namespace
{

const char* const unorderedCellIDs = "Cell-IDs have to be ordered from upstream to downstream.";

// Like the two overloads below, turns a borrowed pointer into a copy owned by the returned
// unique_ptr. Null gives an empty unique_ptr, so a cell may lack a strategy and still be copied.
std::unique_ptr<StrataSorting> cloneOf(const StrataSorting* sorting)
{
    return std::unique_ptr<StrataSorting>(sorting ? sorting->createStrataSortingPointerCopy() : nullptr);
}

std::unique_ptr<GeometricalChannelBehaviour> cloneOf(const GeometricalChannelBehaviour* behaviour)
{
    return std::unique_ptr<GeometricalChannelBehaviour>(
        behaviour ? behaviour->createGeometricalChannelBehaviourPointerCopy() : nullptr);
}

std::unique_ptr<SillProperties> cloneOf(const SillProperties* sill)
{
    return std::unique_ptr<SillProperties>(sill ? sill->createSillPropertiesPointerCopy() : nullptr);
}

// Keeps the smallest int out of ordinary cells. Every ID accepted here is therefore greater than
// that marker, and a marker listed as an upstream ID passes the order check.
void checkCellIDIsAllowed(int cellID)
{
    // The smallest int names an upstream margin cell in cell records.
    if (cellID == std::numeric_limits<int>::min())
    {
        throw std::string("One of the cellID's (large negative number) is not allowed.");
    }
}

} // namespace

// The strategies stay with the caller, since the cell keeps clones, whereas overallParameters is
// taken as given and shared by all copies of the cell.
RiverReachProperties::RiverReachProperties(int cellID, int downstreamCellID,
                                           RegularRiverReachProperties regularRiverReachProperties,
                                           AdditionalRiverReachProperties additionalRiverReachProperties,
                                           const StrataSorting* strataSorting,
                                           const GeometricalChannelBehaviour* geometricalChannelBehaviour,
                                           const SillProperties* sillProperties,
                                           OverallParameters* overallParameters)
    : RiverReachProperties(Unchecked(), cellID, downstreamCellID, std::move(regularRiverReachProperties),
                           std::move(additionalRiverReachProperties), strataSorting, geometricalChannelBehaviour,
                           sillProperties, overallParameters)
{
    // Equal IDs are refused too: 5 with downstream 6 passes, 5 with downstream 5 throws. The
    // delegated constructor has already finished at this point, so a throw runs the destructor and
    // the clones are released.
    if (cellID >= downstreamCellID)
    {
        throw std::string(unorderedCellIDs);
    }
    checkCellIDIsAllowed(cellID);
}

// Derives the downstream ID from the cell's own, so cell 7 drains to 8. No order check follows,
// because the derived ID is greater except for the largest int, where both are equal and the check
// of the constructor above would refuse the cell.
RiverReachProperties::RiverReachProperties(int cellID,
                                           RegularRiverReachProperties regularRiverReachProperties,
                                           AdditionalRiverReachProperties additionalRiverReachProperties,
                                           const StrataSorting* strataSorting,
                                           const GeometricalChannelBehaviour* geometricalChannelBehaviour,
                                           const SillProperties* sillProperties,
                                           OverallParameters* overallParameters)
    // cellID + 1 would overflow for the largest int; that cell keeps the largest int downstream.
    : RiverReachProperties(Unchecked(), cellID, cellID == std::numeric_limits<int>::max() ? cellID : cellID + 1,
                           std::move(regularRiverReachProperties), std::move(additionalRiverReachProperties),
                           strataSorting, geometricalChannelBehaviour, sillProperties, overallParameters)
{
    checkCellIDIsAllowed(cellID);
}

// Shared base of the public constructors, which must test the IDs themselves. The cell starts as a
// non-margin cell without links and without upstream IDs.
RiverReachProperties::RiverReachProperties(Unchecked, int cellID, int downstreamCellID,
                                           RegularRiverReachProperties regularRiverReachProperties,
                                           AdditionalRiverReachProperties additionalRiverReachProperties,
                                           const StrataSorting* strataSorting,
                                           const GeometricalChannelBehaviour* geometricalChannelBehaviour,
                                           const SillProperties* sillProperties,
                                           OverallParameters* overallParameters)
    : internalCellID(cellID),
      internalDownstreamCellID(downstreamCellID),
      downstreamCell(nullptr),
      numberOfUpstreamCells(0),
      upstreamMarginCell(false),
      downstreamMarginCell(false),
      overallParameters(overallParameters),
      strataSorting(cloneOf(strataSorting)),
      geometricalChannelBehaviour(cloneOf(geometricalChannelBehaviour)),
      sillProperties(cloneOf(sillProperties)),
      regularRiverReachProperties(std::move(regularRiverReachProperties)),
      cellIDMap(nullptr),
      additionalRiverReachProperties(std::move(additionalRiverReachProperties))
{
}

// The copy gets its own strategies but null links, since the source's pointers belong to the
// source's network. A copy keeps the margin flags, and these decide which parts of the order check
// apply to it.
RiverReachProperties::RiverReachProperties(const RiverReachProperties& other)
    : internalCellID(other.internalCellID),
      internalDownstreamCellID(other.internalDownstreamCellID),
      downstreamCell(nullptr),
      numberOfUpstreamCells(other.numberOfUpstreamCells),
      upstreamMarginCell(other.upstreamMarginCell),
      downstreamMarginCell(other.downstreamMarginCell),
      overallParameters(other.overallParameters),
      strataSorting(cloneOf(other.strataSorting.get())),
      geometricalChannelBehaviour(cloneOf(other.geometricalChannelBehaviour.get())),
      sillProperties(cloneOf(other.sillProperties.get())),
      regularRiverReachProperties(other.regularRiverReachProperties),
      internalUpstreamCellIDs(other.internalUpstreamCellIDs),
      cellIDMap(nullptr),
      additionalRiverReachProperties(other.additionalRiverReachProperties)
{
    checkCellIDOrder();
}

// Not noexcept, because the order check can throw. A std::vector that grows therefore copies its
// cells instead of moving them, cloning every strategy, unless enough storage was reserved
// beforehand.
RiverReachProperties::RiverReachProperties(RiverReachProperties&& other)
    : internalCellID(checkedBeforeMove(other).internalCellID),
      internalDownstreamCellID(other.internalDownstreamCellID),
      downstreamCell(nullptr),
      numberOfUpstreamCells(other.numberOfUpstreamCells),
      upstreamMarginCell(other.upstreamMarginCell),
      downstreamMarginCell(other.downstreamMarginCell),
      overallParameters(other.overallParameters),
      strataSorting(std::move(other.strataSorting)),
      geometricalChannelBehaviour(std::move(other.geometricalChannelBehaviour)),
      sillProperties(std::move(other.sillProperties)),
      regularRiverReachProperties(std::move(other.regularRiverReachProperties)),
      internalUpstreamCellIDs(std::move(other.internalUpstreamCellIDs)),
      cellIDMap(nullptr),
      additionalRiverReachProperties(std::move(other.additionalRiverReachProperties))
{
}

// Called inside the first initialiser of the move constructor, so a refused cell throws before
// anything has been taken from it. This relies on internalCellID being declared ahead of the
// members that are moved out.
RiverReachProperties& RiverReachProperties::checkedBeforeMove(RiverReachProperties& cell)
{
    cell.checkCellIDOrder();
    return cell;
}

// Leaves downstreamCell and cellIDMap alone, so the target keeps its own links whatever cell is
// assigned to it. No order check is made here. A network that rearranges cells by assignment must
// set the links anew.
RiverReachProperties& RiverReachProperties::operator=(const RiverReachProperties& other)
{
    if (this == &other)
    {
        return *this;
    }
    // Everything that can fail is done before the target changes.
    RegularRiverReachProperties regular(other.regularRiverReachProperties);
    AdditionalRiverReachProperties additional(other.additionalRiverReachProperties);
    std::unique_ptr<StrataSorting> sorting = cloneOf(other.strataSorting.get());
    std::unique_ptr<GeometricalChannelBehaviour> behaviour = cloneOf(other.geometricalChannelBehaviour.get());
    std::unique_ptr<SillProperties> sill = cloneOf(other.sillProperties.get());
    std::vector<int> upstreamIDs(other.internalUpstreamCellIDs);

    // From here on only plain values are copied and prepared objects are swapped or moved in. The
    // target's former strategies are freed as the new ones arrive.
    internalCellID = other.internalCellID;
    internalDownstreamCellID = other.internalDownstreamCellID;
    numberOfUpstreamCells = other.numberOfUpstreamCells;
    internalUpstreamCellIDs.swap(upstreamIDs);
    upstreamMarginCell = other.upstreamMarginCell;
    downstreamMarginCell = other.downstreamMarginCell;
    overallParameters = other.overallParameters;
    regularRiverReachProperties = std::move(regular);
    additionalRiverReachProperties = std::move(additional);
    strataSorting = std::move(sorting);
    geometricalChannelBehaviour = std::move(behaviour);
    sillProperties = std::move(sill);
    return *this;
}

// Keeps the target's links, as copy assignment does. Being noexcept it cannot check the order,
// since a throw would terminate the program.
RiverReachProperties& RiverReachProperties::operator=(RiverReachProperties&& other) noexcept
{
    // Without this exit, moving the vector of upstream IDs onto itself would leave its content
    // unspecified.
    if (this == &other)
    {
        return *this;
    }
    internalCellID = other.internalCellID;
    internalDownstreamCellID = other.internalDownstreamCellID;
    numberOfUpstreamCells = other.numberOfUpstreamCells;
    internalUpstreamCellIDs = std::move(other.internalUpstreamCellIDs);
    upstreamMarginCell = other.upstreamMarginCell;
    downstreamMarginCell = other.downstreamMarginCell;
    overallParameters = other.overallParameters;
    regularRiverReachProperties = std::move(other.regularRiverReachProperties);
    additionalRiverReachProperties = std::move(other.additionalRiverReachProperties);
    strataSorting = std::move(other.strataSorting);
    geometricalChannelBehaviour = std::move(other.geometricalChannelBehaviour);
    sillProperties = std::move(other.sillProperties);
    return *this;
}

RiverReachProperties::~RiverReachProperties()
{
    // The strategies go first and in this order; the remaining members follow in reverse declaration order.
    strataSorting.reset();
    geometricalChannelBehaviour.reset();
    sillProperties.reset();
}

// Requires upstream ID < own ID < downstream ID, equality being refused. Cell 4 with upstream 2
// and 3 and downstream 7 passes, but with upstream 2 and 4 it throws at the 4. An empty upstream
// list passes.
void RiverReachProperties::checkCellIDOrder() const
{
    // A downstream margin cell has no cell behind it, so its downstream ID is not compared.
    if (!downstreamMarginCell && internalCellID >= internalDownstreamCellID)
    {
        throw std::string(unorderedCellIDs);
    }
    // An upstream margin cell has no cell in front of it, so the upstream IDs it carries from the
    // copied reach are not compared.
    if (!upstreamMarginCell)
    {
        for (int upstreamCellID : internalUpstreamCellIDs)
        {
            if (upstreamCellID >= internalCellID)
            {
                throw std::string(unorderedCellIDs);
            }
        }
    }
}

// The copy is made first, so the order check uses the source's flags, and the new flags count only
// from the next copy or move on. IDs and the upstream count stay those of the source reach.
RiverReachProperties RiverReachProperties::createCopyAsUpstreamMarginCell(const RiverReachProperties& cell)
{
    RiverReachProperties result(cell);
    result.upstreamMarginCell = true;
    result.downstreamMarginCell = false;
    return result;
}

RiverReachProperties RiverReachProperties::createCopyAsDownstreamMarginCell(const RiverReachProperties& cell)
{
    RiverReachProperties result(cell);
    result.upstreamMarginCell = false;
    result.downstreamMarginCell = true;
    return result;
}

// With both flags cleared, both halves of the order check apply to later copies, including IDs
// that were exempt while the source was a margin cell.
RiverReachProperties RiverReachProperties::createCopyAsNonMarginCell(const RiverReachProperties& cell)
{
    RiverReachProperties result(cell);
    result.upstreamMarginCell = false;
    result.downstreamMarginCell = false;
    return result;
}

std::vector<RiverReachProperties> RiverReachProperties::createVectorCopy(const std::vector<RiverReachProperties>& cells)
{
    std::vector<RiverReachProperties> result;
    // Reserving avoids regrowth, which would copy the cells already placed once more. If a cell is
    // refused, the exception discards the partial result.
    result.reserve(cells.size());
    for (const RiverReachProperties& cell : cells)
    {
        result.push_back(cell);
    }
    return result;
}

// Writes the values but not the links or overallParameters, so whoever rebuilds a cell from the
// record has to supply those.
ConstructionVariables RiverReachProperties::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::RiverReachProperties;
    result.labelledInts["internalCellID"] = {internalCellID};
    result.labelledInts["internalDownstreamCellID"] = {internalDownstreamCellID};
    result.labelledInts["numberOfUpstreamCells"] = {numberOfUpstreamCells};
    // Unlike the single values above, this entry holds the whole list and is written even when it
    // is empty.
    result.labelledInts["internalUpstreamCellIDs"] = internalUpstreamCellIDs;
    result.labelledBools["upstreamMarginCell"] = {upstreamMarginCell};
    result.labelledBools["downstreamMarginCell"] = {downstreamMarginCell};
    result.labelledObjects["regularRiverReachProperties"] = ConstructionVariables::listOf(regularRiverReachProperties.createConstructionVariables());
    result.labelledObjects["additionalRiverReachProperties"] = ConstructionVariables::listOf(additionalRiverReachProperties.createConstructionVariables());
    // A cell built without a strategy has nothing to write for it.
    if (strataSorting)
    {
        result.labelledObjects["strataSorting"] = ConstructionVariables::listOf(strataSorting->createConstructionVariables());
    }
    if (geometricalChannelBehaviour)
    {
        result.labelledObjects["geometricalChannelBehaviour"] = ConstructionVariables::listOf(geometricalChannelBehaviour->createConstructionVariables());
    }
    if (sillProperties)
    {
        result.labelledObjects["sillProperties"] = ConstructionVariables::listOf(sillProperties->createConstructionVariables());
    }
    return result;
}

} // namespace Kavrino

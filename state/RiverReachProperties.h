#pragma once

#include <map>
#include <memory>
#include <vector>

#include "foundation/ConstructionVariables.h"
#include "state/AdditionalRiverReachProperties.h"
#include "state/GeometricalChannelBehaviour.h"
#include "state/RegularRiverReachProperties.h"
#include "state/SillProperties.h"
#include "state/StrataSorting.h"

namespace Kavrino
{

class OverallParameters;

// One cell of the river network: a reach or a margin cell. Its IDs and links only take their
// final meaning inside a river system, which renumbers the cells and links them to each other.
// All members are public: the methods read and write them directly. A cell starts on a cache line, so
// that in a vector of cells each member lies on the same line of every cell.
class alignas(64) RiverReachProperties
{
public:
    // The strategies are cloned (the caller keeps its objects); the property parts are copied.
    RiverReachProperties(int cellID, int downstreamCellID,
                         RegularRiverReachProperties regularRiverReachProperties,
                         AdditionalRiverReachProperties additionalRiverReachProperties,
                         const StrataSorting* strataSorting,
                         const GeometricalChannelBehaviour* geometricalChannelBehaviour,
                         const SillProperties* sillProperties,
                         OverallParameters* overallParameters);
    // The downstream ID becomes cellID + 1.
    RiverReachProperties(int cellID,
                         RegularRiverReachProperties regularRiverReachProperties,
                         AdditionalRiverReachProperties additionalRiverReachProperties,
                         const StrataSorting* strataSorting,
                         const GeometricalChannelBehaviour* geometricalChannelBehaviour,
                         const SillProperties* sillProperties,
                         OverallParameters* overallParameters);
    // Copies IDs, flags and values but no links: the system holding the copy links it.
    RiverReachProperties(const RiverReachProperties& other);
    // Takes over what the copy constructor copies, with the same check made before anything moves, so a
    // refused source stays as it was. Links stay behind as in a copy. The source is left without
    // strategies, strata and mixtures, fit to be destroyed or assigned.
    RiverReachProperties(RiverReachProperties&& other);
    // Keeps the target's links; makes no order check.
    RiverReachProperties& operator=(const RiverReachProperties& other);
    // As the copy assignment, taking the members over instead of copying them.
    RiverReachProperties& operator=(RiverReachProperties&& other) noexcept;
    virtual ~RiverReachProperties();

    static RiverReachProperties createCopyAsUpstreamMarginCell(const RiverReachProperties& cell);
    static RiverReachProperties createCopyAsDownstreamMarginCell(const RiverReachProperties& cell);
    static RiverReachProperties createCopyAsNonMarginCell(const RiverReachProperties& cell);
    // Links are not re-established in the copies.
    static std::vector<RiverReachProperties> createVectorCopy(const std::vector<RiverReachProperties>& cells);

    ConstructionVariables createConstructionVariables() const;
    // Throws unless the IDs are ordered from upstream to downstream (margin sides excepted): what
    // copying and moving a cell check.
    void checkCellIDOrder() const;

    // The members in the order that keeps what the sweeps of a time step read of a cell on its first
    // lines: links, flags and strategies, then the physical state; what only the building of the
    // network, the records and rare queries read comes last.
    int internalCellID;
    int internalDownstreamCellID;
    RiverReachProperties* downstreamCell;
    int numberOfUpstreamCells;
    bool upstreamMarginCell;
    bool downstreamMarginCell;
    std::vector<RiverReachProperties*> upstreamCells;
    OverallParameters* overallParameters;
    std::unique_ptr<StrataSorting> strataSorting;
    std::unique_ptr<GeometricalChannelBehaviour> geometricalChannelBehaviour;
    std::unique_ptr<SillProperties> sillProperties;
    RegularRiverReachProperties regularRiverReachProperties;
    std::vector<int> internalUpstreamCellIDs;
    const std::map<int, int>* cellIDMap;
    AdditionalRiverReachProperties additionalRiverReachProperties;

private:
    struct Unchecked
    {
    };
    // What both public constructors share; each makes its own checks afterwards.
    RiverReachProperties(Unchecked, int cellID, int downstreamCellID,
                         RegularRiverReachProperties regularRiverReachProperties,
                         AdditionalRiverReachProperties additionalRiverReachProperties,
                         const StrataSorting* strataSorting,
                         const GeometricalChannelBehaviour* geometricalChannelBehaviour,
                         const SillProperties* sillProperties,
                         OverallParameters* overallParameters);
    // The cell, once its order is checked; lets the move constructor check before its first member moves.
    static RiverReachProperties& checkedBeforeMove(RiverReachProperties& cell);
};

} // namespace Kavrino

#pragma once

#include <cstddef>

#include "engine/InitialFlowState.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

// Takes the river system of a reader that makes it cell by cell, one cell's record at a time, so
// that the records of a whole network (many times the network's built size) are never held
// together. Calls come in this order: begin, addCell once per cell, end, then takeRiverReachMethods
// once per reach as the reader makes the river-system methods.
class RiverSystemRecords
{
public:
    virtual ~RiverSystemRecords();

    // Before the first cell: the records the cells and their initial flow state are built with
    // (they live until end returns) and the number of cells to come.
    virtual void begin(const ConstructionVariables& overallParameters, const ConstructionVariables& overallMethods,
                       std::size_t numberOfCells) = 0;
    // One record of the list "cellProperties" of the regular river system properties, in list order.
    virtual void addCell(ConstructionVariables cell) = 0;
    // After the last cell and everything else the reader reads of the network: the rest of the
    // river system's record, its additional properties. The cells' initial flow state is still to
    // be worked out (InitialFlowState); `placeOfReach` names the reaches of its failures, and only
    // until end returns.
    virtual void end(ConstructionVariables additionalRiverSystemProperties,
                     const InitialFlowState::PlaceOfReach& placeOfReach) = 0;
    // One record of the list "riverReachMethods" of the regular river-system methods, in list order.
    // Returns whether it was taken (moved from); one not taken stays in the list.
    virtual bool takeRiverReachMethods(ConstructionVariables& reachMethods);

protected:
    RiverSystemRecords() = default;
    RiverSystemRecords(const RiverSystemRecords&) = default;
    RiverSystemRecords& operator=(const RiverSystemRecords&) = default;
};

} // namespace Kavrino

/*
 * Assembles the engine's method objects for a fixture network, with empty lists for the modifiers
 * and additional methods. The reach methods are made first, each bound to one cell of the network,
 * and then go into the river-system methods together with the flow methods.
 */
#include "support/NetworkMethods.h"

#include "engine/AdditionalRiverReachMethods.h"
#include "engine/AdditionalRiverSystemMethods.h"
#include "engine/ChangeRateModifiers.h"
#include "engine/RegularRiverReachMethods.h"
#include "engine/RegularRiverSystemMethods.h"

namespace Kavrino
{

namespace NetworkMethods
{

std::vector<RiverReachMethods> reachMethodsOf(NetworkFixtures::NetworkFixture& network, const std::vector<int>& realCellIDs,
                                              const OverallMethods& overallMethods, const CalcTau& tau,
                                              const CalcActiveWidth& activeWidth)
{
    std::vector<RiverReachMethods> reachMethods;
    for (int realCellID : realCellIDs)
    {
        // The ID counts the margin cells, and one out of range throws std::out_of_range. The
        // address of the system's own cell is handed over, not that of the cell given to the
        // construction, so the network's cells must stay in place while these methods are in use.
        reachMethods.emplace_back(&overallMethods, RegularRiverReachMethods(&tau, &activeWidth),
                                  AdditionalRiverReachMethods(std::vector<AdditionalRiverReachMethodType*>()),
                                  &network.cell(realCellID));
    }
    return reachMethods;
}

// The reach methods must come from this same network: they were given its cells, while the system
// methods get its river system.
std::unique_ptr<RiverSystemMethods> riverSystemMethodsOf(NetworkFixtures::NetworkFixture& network,
                                                         const std::vector<RiverReachMethods>& reachMethods,
                                                         const FlowMethods& flowMethods,
                                                         const OverallMethods& overallMethods)
{
    return std::make_unique<RiverSystemMethods>(
        RegularRiverSystemMethods(reachMethods, flowMethods,
                                  ChangeRateModifiers(std::vector<ChangeRateModifiersForSingleFlowMethod>())),
        AdditionalRiverSystemMethods(std::vector<AdditionalRiverSystemMethodType*>()), *network.riverSystem,
        overallMethods);
}

} // namespace NetworkMethods

} // namespace Kavrino

#pragma once

#include <memory>
#include <vector>

#include "engine/FlowMethods.h"
#include "engine/OverallMethods.h"
#include "engine/RiverReachMethods.h"
#include "engine/RiverSystemMethods.h"
#include "support/NetworkFixtures.h"

namespace Kavrino
{

class CalcActiveWidth;
class CalcTau;

// The methods of a fixture network, with the parts a test does not vary left out.
namespace NetworkMethods
{

// The reach methods of the given cells, each with the same shear stress and active width and no
// additional methods. The overall methods must outlive them.
std::vector<RiverReachMethods> reachMethodsOf(NetworkFixtures::NetworkFixture& network, const std::vector<int>& realCellIDs,
                                              const OverallMethods& overallMethods, const CalcTau& tau,
                                              const CalcActiveWidth& activeWidth);

// The network's river-system methods from these reach methods and flow methods, without change-rate
// modifiers and additional river-system methods.
std::unique_ptr<RiverSystemMethods> riverSystemMethodsOf(NetworkFixtures::NetworkFixture& network,
                                                         const std::vector<RiverReachMethods>& reachMethods,
                                                         const FlowMethods& flowMethods,
                                                         const OverallMethods& overallMethods);

} // namespace NetworkMethods

} // namespace Kavrino

/*
 * By default takes no reach methods, leaving each in its list.
 */
#include "input/RiverSystemRecords.h"

namespace Kavrino
{

RiverSystemRecords::~RiverSystemRecords() = default;

bool RiverSystemRecords::takeRiverReachMethods(ConstructionVariables&)
{
    return false;
}

} // namespace Kavrino

#include "input/RiverSystemRecords.h"

namespace Kavrino
{

RiverSystemRecords::~RiverSystemRecords() = default;

} // namespace Kavrino

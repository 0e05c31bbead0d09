#include "foundation/TimeStepReportSetting.h"

namespace Kavrino
{

// kavrino-quiet reports no time steps and keeps no report counters.
const TimeStepReportSetting timeStepReportSetting{false, 0.0};

} // namespace Kavrino

#include "foundation/TimeStepReportSetting.h"

namespace Kavrino
{

// kavrino-t100 reports every candidate time step below 100.0 s.
const TimeStepReportSetting timeStepReportSetting{true, 100.0};

} // namespace Kavrino

#include "foundation/TimeStepReportSetting.h"

namespace Kavrino
{

// kavrino-t10 reports every candidate time step below 10.0 s.
const TimeStepReportSetting timeStepReportSetting{true, 10.0};

} // namespace Kavrino

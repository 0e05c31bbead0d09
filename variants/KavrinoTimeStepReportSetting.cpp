#include "foundation/TimeStepReportSetting.h"

namespace Kavrino
{

// kavrino reports every candidate time step below 1.0 s.
const TimeStepReportSetting timeStepReportSetting{true, 1.0};

} // namespace Kavrino

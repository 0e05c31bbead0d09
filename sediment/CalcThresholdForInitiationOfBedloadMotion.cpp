#include "sediment/CalcThresholdForInitiationOfBedloadMotion.h"

namespace Kavrino
{

CalcThresholdForInitiationOfBedloadMotion::~CalcThresholdForInitiationOfBedloadMotion() = default;

} // namespace Kavrino

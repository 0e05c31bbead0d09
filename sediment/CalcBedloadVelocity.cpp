/*
 * Defines the interface's virtual destructor out of line, in one translation unit.
 */
#include "sediment/CalcBedloadVelocity.h"

namespace Kavrino
{

CalcBedloadVelocity::~CalcBedloadVelocity() = default;

} // namespace Kavrino

/*
 * Holds the out-of-line virtual destructor of the active width strategy's abstract base.
 */
#include "sediment/CalcActiveWidth.h"

namespace Kavrino
{

CalcActiveWidth::~CalcActiveWidth() = default;

} // namespace Kavrino

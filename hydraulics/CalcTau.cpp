#include "hydraulics/CalcTau.h"

namespace Kavrino
{

CalcTau::~CalcTau() = default;

} // namespace Kavrino

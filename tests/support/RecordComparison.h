#pragma once

#include <string>

#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

// The first difference between two records, nested records included, as a path of labels and
// what differs there; empty when they agree in every field. Doubles must be equal exactly (or both
// NaN), so a whole record written by hand can be compared at once.
std::string recordDifference(const ConstructionVariables& actual, const ConstructionVariables& expected);

} // namespace Kavrino

#pragma once

#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/Grains.h"

namespace Kavrino
{

// Mixtures built from plain fraction volumes, the grain types in the order named.
Grains normalOnly(const std::vector<double>& normal);
Grains normalAndTracer(const std::vector<double>& normal, const std::vector<double>& tracer);

// Checks the fractions of one kind: their number exactly, each value within the tolerance.
void expectFractions(const Grains& grains, CombinerVariables::TypesOfGrains kind, const std::vector<double>& expected,
                     double tolerance = 1e-12);

} // namespace Kavrino

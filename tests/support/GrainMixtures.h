#pragma once

#include <string>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/Grains.h"

namespace Kavrino
{

// Mixtures built from plain fraction volumes, the grain types in the order named.
Grains normalOnly(const std::vector<double>& normal);
Grains normalAndTracer(const std::vector<double>& normal, const std::vector<double>& tracer);

// The mixture with its layout looked up, as the mixtures of a cell have it after their first operation
// between mixtures (a mixture built from grain types has it still to be looked up).
Grains withLayoutLookedUp(Grains grains);

// The fractions of one kind as that grain type holds them.
std::vector<double> fractionsOf(const Grains& grains, CombinerVariables::TypesOfGrains kind);
// Per fraction of one kind, the sum over all layers (for conservation checks).
std::vector<double> fractionSums(const std::vector<Grains>& layers, CombinerVariables::TypesOfGrains kind);

// Checks the fractions of one kind: their number exactly, each value within the tolerance.
void expectFractions(const Grains& grains, CombinerVariables::TypesOfGrains kind, const std::vector<double>& expected,
                     double tolerance = 1e-12);
// The same, naming what is checked in every failure.
void expectFractions(const Grains& grains, CombinerVariables::TypesOfGrains kind, const std::vector<double>& expected,
                     const std::string& context, double tolerance = 1e-12);
// Checks the overall fractional abundances of two mixtures alike, to twelve digits relative to each value.
void expectSameOverallFractions(const Grains& expected, const Grains& actual, const std::string& context);

} // namespace Kavrino

/*
 * Builds small grain mixtures from plain numbers and reads or compares their fractions in tests.
 * The builders make the grain types as local objects and combine them into one mixture, the
 * readers give plain vectors back, and the checks report each differing fraction by its index. A
 * differing number of fractions ends a check before any value is compared.
 */
#include "support/GrainMixtures.h"

#include <cmath>
#include <cstddef>

#include <gtest/gtest.h>

#include "foundation/NormalGrains.h"
#include "foundation/TracerGrains.h"

namespace Kavrino
{

Grains normalOnly(const std::vector<double>& normal)
{
    NormalGrains normalGrains(normal);
    return Grains({&normalGrains});
}

Grains normalAndTracer(const std::vector<double>& normal, const std::vector<double>& tracer)
{
    NormalGrains normalGrains(normal);
    TracerGrains tracerGrains(tracer);
    return Grains({&normalGrains, &tracerGrains});
}

Grains withLayoutLookedUp(Grains grains)
{
    // Assigning a mixture of the same grain types compares the layouts, which looks them up.
    const Grains copy(grains);
    // The parameter is the function's own mixture, so the assignment leaves the caller's argument
    // alone.
    grains = copy;
    return grains;
}

std::vector<double> fractionsOf(const Grains& grains, CombinerVariables::TypesOfGrains kind)
{
    return grains.getSingleGrainTypeConstPointer(kind)->getFractions();
}

std::vector<double> fractionSums(const std::vector<Grains>& layers, CombinerVariables::TypesOfGrains kind)
{
    // The first layer sets the number of fractions, so there must be at least one layer, and the
    // others need as many fractions as the first.
    std::vector<double> sums(layers.front().getNumberOfFractions(), 0.0);
    for (const Grains& layer : layers)
        for (std::size_t i = 0; i < sums.size(); ++i)
            sums[i] += layer.getSingleFraction(kind, static_cast<int>(i));
    return sums;
}

void expectFractions(const Grains& grains, CombinerVariables::TypesOfGrains kind, const std::vector<double>& expected,
                     double tolerance)
{
    // The std::string argument selects the overload with a context; with the tolerance alone this
    // function would call itself without end.
    expectFractions(grains, kind, expected, std::string(), tolerance);
}

void expectFractions(const Grains& grains, CombinerVariables::TypesOfGrains kind, const std::vector<double>& expected,
                     const std::string& context, double tolerance)
{
    ASSERT_EQ(grains.getNumberOfFractions(), static_cast<int>(expected.size())) << context;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(grains.getSingleFraction(kind, static_cast<int>(i)), expected[i], tolerance) << context << " fraction " << i;
}

void expectSameOverallFractions(const Grains& expected, const Grains& actual, const std::string& context)
{
    const std::vector<double> e = expected.getOverallFractionalAbundance();
    const std::vector<double> a = actual.getOverallFractionalAbundance();
    ASSERT_EQ(e.size(), a.size()) << context;
    // The added 1 keeps the tolerance above zero for empty fractions: an expected 0 allows 1e-12,
    // an expected 1000 about 1e-9.
    for (std::size_t i = 0; i < e.size(); ++i)
        EXPECT_NEAR(e[i], a[i], 1e-12 * (1.0 + std::abs(e[i]))) << context << " fraction " << i;
}

} // namespace Kavrino

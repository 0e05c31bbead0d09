#include "support/GrainMixtures.h"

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

void expectFractions(const Grains& grains, CombinerVariables::TypesOfGrains kind, const std::vector<double>& expected,
                     double tolerance)
{
    ASSERT_EQ(grains.getNumberOfFractions(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(grains.getSingleFraction(kind, static_cast<int>(i)), expected[i], tolerance) << "fraction " << i;
}

} // namespace Kavrino

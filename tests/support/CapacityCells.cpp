#include "support/CapacityCells.h"

#include <cmath>
#include <cstddef>
#include <memory>

#include <gtest/gtest.h>

#include "support/EngineDoubles.h"

namespace Kavrino
{

StandardCapacityCell::StandardCapacityCell() : fixture(NetworkFixtures::buildChainOfThreeReaches())
{
    RegularRiverReachProperties& cell = regular();
    cell.bedShearStress = 20.0;
    cell.activeWidth = 4.0;
    cell.discharge = 2.0;
    cell.maximumWaterdepth = 0.5;
    cell.flowVelocity = 1.0;
    cell.bedslope = 0.02;
    cell.waterEnergyslope = 0.02;
    cell.sedimentEnergyslope = 0.02;
    cell.unreducedSedimentEnergyslope = 0.02;
    overallMethods.sedimentEnergySlopeCalculationMethod = std::make_unique<FixedValueCalcGradient>(0.02);
}

void expectCapacities(const Grains& result, const std::vector<double>& expected, const std::string& what)
{
    ASSERT_EQ(result.getNumberOfFractions(), static_cast<int>(expected.size())) << what;
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const double rate = result.getSingleFraction(CombinerVariables::TypesOfGrains::NormalGrains, static_cast<int>(i));
        EXPECT_TRUE(std::isfinite(rate)) << what << ", fraction " << i;
        EXPECT_NEAR(rate, expected[i], 1e-12 * std::abs(expected[i])) << what << ", fraction " << i;
    }
}

} // namespace Kavrino

/*
 * Sets up a river cell with known hydraulics and checks the rates that capacity formulas give for
 * it. The constructor fills the cell through regular(), which reaches into the fixture, so the
 * fixture has to be built first. The transport function works on a cell of its own, so one call
 * leaves nothing behind for the next.
 */
#include "support/CapacityCells.h"

#include <cmath>
#include <cstddef>
#include <memory>

#include <gtest/gtest.h>

#include "sediment/CalcBedloadCapacity.h"
#include "support/EngineDoubles.h"
#include "support/GrainMixtures.h"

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

double wilcockCroweTransportFunctionAt(const CalcBedloadCapacity& capacity, double shearStressRatio,
                                       double dimensionlessReferenceShearStress)
{
    StandardCapacityCell cell;
    cell.regular().strataPerUnitBedSurface.at(0) = normalOnly({0.0, 0.065, 0.0});
    const double submergedSpecificGravity = 1.65;
    // A dimensionless 0.03 gives 0.03 * 1.65 * 1000 * 9.81 * 0.016 = 7.77 N/m², and a ratio of 2
    // then puts 15.54 N/m² on the bed.
    const double referenceShearStress = dimensionlessReferenceShearStress * submergedSpecificGravity * 1000.0 * 9.81 * 0.016;
    const double bedShearStress = shearStressRatio * referenceShearStress;
    cell.regular().bedShearStress = bedShearStress;
    const double rate =
        capacity.calculate(cell.reach(), cell.overallMethods).getSingleFraction(CombinerVariables::TypesOfGrains::NormalGrains, 1);
    // The 4.0 is the active width set by the StandardCapacityCell constructor, so the two must
    // change together. The ratio must be above zero, or the divisor vanishes.
    return rate * submergedSpecificGravity * 9.81 / (std::pow(std::sqrt(bedShearStress / 1000.0), 3.0) * 4.0);
}

} // namespace Kavrino

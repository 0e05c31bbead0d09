/*
 * Computes a single bedload rate for the whole grain mixture from its D84 and D50, the bed slope
 * and the dimensionless shear stress on D84. calculate checks the slope, then hands the formula as
 * a lambda to calculateNonFractionalCapacity, together with the way to split the total over the
 * fractions. The class keeps no state of its own between evaluations.
 */
#include "sediment/ReckingBedloadCapacityNonFractional.h"

#include <cmath>
#include <string>
#include <vector>

#include "foundation/BasicCalculations.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

CalcBedloadCapacity* ReckingBedloadCapacityNonFractional::createCalcBedloadCapacityMethodPointerCopy() const
{
    return new ReckingBedloadCapacityNonFractional();
}

ConstructionVariables ReckingBedloadCapacityNonFractional::createConstructionVariables() const
{
    return description().description.record({});
}

const DescribedRealisation<CalcBedloadCapacity>& ReckingBedloadCapacityNonFractional::description()
{
    using Type = CombinerVariables::TypesOfBedloadCapacityCalculationMethod;
    static const DescribedRealisation<CalcBedloadCapacity> described{
        capacityDescription(Type::ReckingBedloadCapacityNonFractional, true, {}).movingOneMixture(),
        [](const ParameterValues&) -> std::unique_ptr<CalcBedloadCapacity>
        {
            return std::make_unique<ReckingBedloadCapacityNonFractional>();
        }};
    return described;
}

Grains ReckingBedloadCapacityNonFractional::calculate(const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods) const
{
    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    const double bedslope = regular.bedslope;
    // The formula takes the square root of the slope, which would be NaN for a negative one. A
    // slope of zero passes and turns both slope-dependent exponents of the sorting ratio into 0,
    // so those powers become 1.
    if (bedslope < 0.0)
    {
        throw BasicCalculations::messageAtPlaceOfReach(
            "The formula of Recking 2010 is not defined for negative bedslopes. At ",
            riverReachProperties, " occurence of negative bedslope.");
    }
    // The lambda refers to locals of this call, so it must not be kept beyond it.
    return calculateNonFractionalCapacity(
        riverReachProperties, overallMethods, SplitOfTotalRate::byTotalPerVolume,
        [&](const Grains& composition, double)
        {
            const OverallParameters& overall = *regular.overallParameters;
            const std::vector<double>& diameters = overall.fractionalGrainDiameters;
            const std::vector<double> abundances = composition.getOverallFractionalAbundance();
            const double d84 = Grains::getPercentileGrainDiameter(diameters, abundances, 84.0);
            const double d50 = Grains::getPercentileGrainDiameter(diameters, abundances, 50.0);
            const double sortingRatio = d84 / d50;
            const double rootOfSlope = std::sqrt(bedslope);

            const double theta84 = BasicCalculations::calculateDimensionlessShearStress(d84, regular);
            const double criticalTheta84 = (1.32 * bedslope + 0.037) * std::pow(sortingRatio, -0.93);
            // For a slope of 0.04 and a sorting ratio of 2, criticalTheta84 is 0.0898 * 2^-0.93,
            // about 0.047, and this limit about 0.172. A theta84 of 0.1 then takes the partial
            // branch and gives about 0.0055, one of 0.2 the full branch and about 0.27.
            const double fullMobilityTheta84 = 12.53 * std::pow(sortingRatio, 4.445 * rootOfSlope) * std::pow(criticalTheta84, 1.605);
            // Partial mobility up to L itself; full mobility above it and where the comparison is undefined.
            const double dimensionlessRate =
                theta84 <= fullMobilityTheta84
                    ? 0.0005 * std::pow(sortingRatio, -18.0 * rootOfSlope) * std::pow(theta84 / criticalTheta84, 6.5)
                    : 14.0 * std::pow(theta84, 2.45);
            // The square root turns the dimensionless rate into a volume per time and unit width,
            // and the active width makes it the rate of the reach.
            return dimensionlessRate
                   * std::sqrt((overall.densitySediment / overall.densityWater - 1.0) * overall.gravityAcceleration * std::pow(d84, 3.0))
                   * regular.activeWidth;
        });
}

} // namespace Kavrino

/*
 * Estimates how fast rolling grains travel from the flow over the bed. calculate leaves early when
 * nothing is eroded, then derives a roughness diameter from the top stratum and the bedrock, the
 * dimensionless shear stress at that diameter, and the shear velocity from hydraulic radius and
 * energy slope. The logarithmic formula joins the last two, and its result is cut off at 0.
 * Nothing is stored between calls.
 */
#include "sediment/JulienBounvilayRollingParticlesVelocity.h"

#include <cmath>
#include <vector>

#include "foundation/BasicCalculations.h"
#include "hydraulics/BedrockRoughnessContribution.h"
#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

JulienBounvilayRollingParticlesVelocity::JulienBounvilayRollingParticlesVelocity(double roughnessDiameterPercentile,
                                                                                 double roughnessDiameterFactor)
    : roughnessDiameterPercentile(roughnessDiameterPercentile), roughnessDiameterFactor(roughnessDiameterFactor)
{
}

JulienBounvilayRollingParticlesVelocity::~JulienBounvilayRollingParticlesVelocity() = default;

CalcBedloadVelocity* JulienBounvilayRollingParticlesVelocity::createCalcBedloadVelocityPointerCopy() const
{
    // The two numbers are the whole state, so the constructor rebuilds an equal object.
    return new JulienBounvilayRollingParticlesVelocity(roughnessDiameterPercentile, roughnessDiameterFactor);
}

ConstructionVariables JulienBounvilayRollingParticlesVelocity::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({roughnessDiameterPercentile, roughnessDiameterFactor});
}

const DescribedRealisation<CalcBedloadVelocity>& JulienBounvilayRollingParticlesVelocity::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfBedloadVelocityCalculationMethod;
    // Built once, on the first call; the order in the braces is the order in which
    // createConstructionVariables has to pass its values.
    static const DescribedRealisation<CalcBedloadVelocity> described{
        describedRealisation(
            Interfaces::CalcBedloadVelocity, Type::JulienBounvilayRollingParticlesVelocity,
            {numberParameter("roughnessDiameterPercentile", ""), numberParameter("roughnessDiameterFactor", "")}),
        [](const ParameterValues& values) -> std::unique_ptr<CalcBedloadVelocity>
        {
            return std::make_unique<JulienBounvilayRollingParticlesVelocity>(
                values.number("roughnessDiameterPercentile"), values.number("roughnessDiameterFactor"));
        }};
    return described;
}

double JulienBounvilayRollingParticlesVelocity::calculate(const RiverReachProperties& riverReachProperties) const
{
    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    // Written as a negated comparison so that a volume that is not a number also ends here. It
    // stands before the access to the strata, so a cell without erosion gives 0 even when it has
    // none.
    if (!(regular.erosionRate.getOverallVolume() > 0.0))
    {
        return 0.0;
    }
    const OverallParameters& overall = *regular.overallParameters;
    // Without alluvium the bedrock alone sets the roughness.
    const double roughnessDiameter = BedrockRoughnessContribution::blendDiameterWithBedrockRoughness(
        riverReachProperties, roughnessDiameterFactor * regular.strataPerUnitBedSurface.at(0).getPercentileGrainDiameter(
                                                            overall.fractionalGrainDiameters, roughnessDiameterPercentile));
    // Taken at the blended roughness diameter, not at the diameter of a single fraction, so one
    // velocity holds for the whole mixture.
    const double theta = BasicCalculations::calculateDimensionlessShearStress(roughnessDiameter, regular);
    // The formula needs the hydraulic radius, while the cell stores the maximum depth; the shape
    // of the alluvium channel links the two.
    const double hydraulicRadius =
        riverReachProperties.geometricalChannelBehaviour->alluviumChannel->convertMaximumFlowDepthIntoHydraulicRadius(
            regular.maximumWaterdepth);
    // A negative energy slope with a positive radius makes the root not a number, which carries
    // through to the final comparison.
    const double shearVelocity = std::sqrt(overall.gravityAcceleration * hydraulicRadius * regular.sedimentEnergyslope);
    // At theta 0.05 the bracket is 3.3 * -3.00 + 17.7, about 7.8, so a shear velocity of 0.1 gives
    // about 0.78. Below a theta of about 0.0047 the bracket turns negative, and at theta 0 the
    // logarithm is minus infinity; both end as 0.
    const double velocity = (3.3 * std::log(theta) + 17.7) * shearVelocity;
    // Also 0 for a velocity that is not a number, for instance on a counter slope.
    return (velocity > 0.0) ? velocity : 0.0;
}

} // namespace Kavrino

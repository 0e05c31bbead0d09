/*
 * Turns flow velocity into bed shear stress by way of the resistance law: the law gives a friction
 * factor at the current maximum depth, this becomes a Manning coefficient, and that scales the
 * velocity. The class holds no state, so its copies and construction record carry no values.
 */
#include "hydraulics/FlowVelocityTau.h"

#include <cmath>

#include "foundation/BasicCalculations.h"
#include "foundation/CombinerVariables.h"
#include "hydraulics/FlowResistance.h"
#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

FlowVelocityTau::FlowVelocityTau() = default;

FlowVelocityTau::~FlowVelocityTau() = default;

// The caller owns the returned object.
CalcTau* FlowVelocityTau::createCalcTauPointerCopy() const
{
    return new FlowVelocityTau();
}

ConstructionVariables FlowVelocityTau::createConstructionVariables() const
{
    return description().description.record({});
}

const DescribedRealisation<CalcTau>& FlowVelocityTau::description()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const DescribedRealisation<CalcTau> described{
        tauDescription(CombinerVariables::TypesOfTauCalculationMethod::FlowVelocityTau, {}),
        [](const ParameterValues&) -> std::unique_ptr<CalcTau>
        {
            return std::make_unique<FlowVelocityTau>();
        }};
    return described;
}

double FlowVelocityTau::calculate(const RiverReachProperties& riverReachProperties, const FlowResistance* flowResistance) const
{
    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    const OverallParameters& overallParameters = *riverReachProperties.overallParameters;
    // The law is dereferenced without a test, so a null pointer must not get here.
    const double frictionFactor = flowResistance->returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(regular.maximumWaterdepth, riverReachProperties);
    const double manningsN = BasicCalculations::convertDarcyWeisbachFrictionFactorFIntoManningsN(frictionFactor, riverReachProperties);
    const double manningsNTimesVelocity = manningsN * regular.flowVelocity;
    // Squaring drops the sign of the velocity. With n 0.03, velocity 2, depth 1, gravity 9.81 and
    // density 1000 the stress is 0.0036 * 9.81 * 1000, about 35.3. Depth must be above 0 because
    // of the negative exponent.
    return manningsNTimesVelocity * manningsNTimesVelocity * overallParameters.gravityAcceleration
        * std::pow(regular.maximumWaterdepth, -0.33) * overallParameters.densityWater;
}

} // namespace Kavrino

/*
 * Blends a gravel-bed and a bedrock friction factor by the bedrock roughness contribution of the
 * reach and answers the flow resistance interface with the result. getInterpolatedFrictionFactor
 * is the common source: the depth and velocity queries return it directly, the volume relation
 * turns it into sqrt(8 / f), and the depth solve fetches it once and passes it back as the held
 * value. The two factors are the state that this class adds to its base, and setInternalParameters
 * can replace them, after which later calls use the new ones. Copies, records and parameter sets
 * each carry both factors, but not in the same order.
 */
#include "hydraulics/DarcyWeisbachFlowResistance.h"

#include <cmath>
#include <memory>
#include <vector>

#include "hydraulics/BedrockRoughnessContribution.h"
#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

// Starts with no solved cells by handing an empty set to the copying form.
DarcyWeisbachFlowResistance::DarcyWeisbachFlowResistance(const FlowResistanceIterationSettings& settings,
                                                         double darcyWeisbachFrictionFactorForBedrock,
                                                         double darcyWeisbachFrictionFactorForGravelbed) :
    DarcyWeisbachFlowResistance(settings, darcyWeisbachFrictionFactorForBedrock,
                                darcyWeisbachFrictionFactorForGravelbed, std::set<int>())
{
}

DarcyWeisbachFlowResistance::DarcyWeisbachFlowResistance(const FlowResistanceIterationSettings& settings,
                                                         double darcyWeisbachFrictionFactorForBedrock,
                                                         double darcyWeisbachFrictionFactorForGravelbed,
                                                         const std::set<int>& iteratedCellIDs) :
    FlowResistance(settings, iteratedCellIDs),
    darcyWeisbachFrictionFactorForBedrock(darcyWeisbachFrictionFactorForBedrock),
    darcyWeisbachFrictionFactorForGravelbed(darcyWeisbachFrictionFactorForGravelbed)
{
}

FlowResistance* DarcyWeisbachFlowResistance::createFlowResistancePointerCopy() const
{
    // The ids of the solved cells go along, so the copy continues from the same solve state
    // instead of starting empty.
    return new DarcyWeisbachFlowResistance(iterationSettings(), darcyWeisbachFrictionFactorForBedrock,
                                           darcyWeisbachFrictionFactorForGravelbed, iteratedCellIDs.toSet());
}

ConstructionVariables DarcyWeisbachFlowResistance::createConstructionVariables() const
{
    // Bedrock comes before gravel bed, the order in which description() declares the two
    // parameters; a change to one list needs the same change in the other.
    return description().description.record(
        iterationSettings().recordedWith({darcyWeisbachFrictionFactorForBedrock, darcyWeisbachFrictionFactorForGravelbed}));
}

const DescribedRealisation<FlowResistance>& DarcyWeisbachFlowResistance::description()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. Initialisation of a local static is thread-safe.
    static const DescribedRealisation<FlowResistance> described{
        lawDescription(CombinerVariables::TypesOfFlowResistance::DarcyWeisbachFlowResistance,
                       // The bedrock factor has always been reported in the words of the shared values.
                       {numberParameter("darcyWeisbachFrictionFactorForBedrock", "Darcy-Weisbach friction factor for bedrock:\t")
                            .missing("FlowResistance."),
                        numberParameter("darcyWeisbachFrictionFactorForGravelbed",
                                        "Darcy-Weisbach friction factor for gravelbed:\t")}),
        [](const ParameterValues& values) -> std::unique_ptr<FlowResistance>
        {
            // The values are looked up by name, so these texts must match the parameter names
            // above exactly. Both constructor arguments are doubles, and the compiler would not
            // notice if they were swapped.
            return std::make_unique<DarcyWeisbachFlowResistance>(FlowResistanceIterationSettings::of(values),
                                                                 values.number("darcyWeisbachFrictionFactorForBedrock"),
                                                                 values.number("darcyWeisbachFrictionFactorForGravelbed"));
        }};
    return described;
}

double DarcyWeisbachFlowResistance::getInterpolatedFrictionFactor(const RiverReachProperties& riverReachProperties) const
{
    const double bedrockContribution = BedrockRoughnessContribution::getBedrockRoughnessContribution(riverReachProperties);
    // With a contribution of 0.25, a gravel-bed factor of 0.1 and a bedrock factor of 0.04 the
    // result is 0.075 + 0.01 = 0.085. A contribution of 0 gives the pure gravel bed, 1 the pure
    // bedrock.
    return (1.0 - bedrockContribution) * darcyWeisbachFrictionFactorForGravelbed + bedrockContribution * darcyWeisbachFrictionFactorForBedrock;
}

PowerLawRelation DarcyWeisbachFlowResistance::dischargeAsPowerLawFunctionOfWaterVolumeInReach(const RiverReachProperties& riverReachProperties) const
{
    // The blended factor has to be above 0, as it is the divisor under the root.
    return dischargeAsPowerLawFunctionOfWaterVolumeInReachForGivenSquareRootEightOverDarcyWeisbachFrictionFactor(
        riverReachProperties, std::sqrt(8.0 / getInterpolatedFrictionFactor(riverReachProperties)));
}

PowerLawRelation DarcyWeisbachFlowResistance::dischargeAsPowerLawFunctionOfWaterVolumeInReachForGivenSquareRootEightOverDarcyWeisbachFrictionFactor(const RiverReachProperties& riverReachProperties,
                                                                                                                                                    double squareRootOfEightOverF) const
{
    // R = k A^m
    const PowerLawRelation hydraulicRadius = hydraulicRadiusAsPowerLawFunctionOfCrossSectionalArea(riverReachProperties);
    // With an addition the radius would be a + k A^m, whose square root is no single power of the
    // area, so the closed form below would not hold. Callers must look at isPowerLaw before they
    // use the result.
    if (!hydraulicRadius.isPowerLaw || hydraulicRadius.addition != 0.0)
    {
        return PowerLawRelation(false);
    }
    const double length = riverReachProperties.regularRiverReachProperties.length;
    const double m = hydraulicRadius.exponent;
    // From Q = A sqrt(8 / f) sqrt(g R S) with A = V / length and R = k A^m: the length leaves the
    // root as length^m and divides once more for the area itself. With g = 9.81, k = 0.4, S =
    // 0.01, length = 100, m = 0.5 and sqrt(8 / f) = 10 the factor is sqrt(0.03924 / 10) * 10 /
    // 100, about 0.00626.
    const double resultFactor = std::sqrt(riverReachProperties.overallParameters->gravityAcceleration * hydraulicRadius.factor
                                          * riverReachProperties.regularRiverReachProperties.waterEnergyslope / std::pow(length, m))
        * squareRootOfEightOverF / length;
    // Half of m comes from the root over the radius and the 1 from the area, so m = 0.5 gives an
    // exponent of 1.25.
    return PowerLawRelation(0.0, resultFactor, m / 2.0 + 1.0);
}

double DarcyWeisbachFlowResistance::valueHeldThroughDepthSolve(const RiverReachProperties& riverReachProperties) const
{
    // The blend takes no trial depth, so one value serves the whole solve and the roughness
    // contribution need not be asked again for each depth.
    return getInterpolatedFrictionFactor(riverReachProperties);
}

double DarcyWeisbachFlowResistance::dischargeAtFlowDepthInDepthSolve(double maximumFlowDepth, const RiverReachProperties& riverReachProperties,
                                                                     double heldValue) const
{
    // heldValue is used as the friction factor itself, not as sqrt(8 / f). The discharge is the
    // first of the pair; the velocity is dropped.
    return calculateDischargeAndFlowVelocityUsingFlowDepthAsInputBasedOnDarcyWeisbachFrictionFactor(maximumFlowDepth, riverReachProperties, heldValue).first;
}

double DarcyWeisbachFlowResistance::frictionFactorAtFlowDepthInDepthSolve(double, const RiverReachProperties&, double heldValue) const
{
    return heldValue;
}

double DarcyWeisbachFlowResistance::returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(double, const RiverReachProperties& riverReachProperties) const
{
    return getInterpolatedFrictionFactor(riverReachProperties);
}

PowerLawRelation DarcyWeisbachFlowResistance::darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth(const RiverReachProperties& riverReachProperties) const
{
    // An exponent of 0 makes the power of the depth 1, which leaves the factor as the constant
    // value.
    return PowerLawRelation(0.0, getInterpolatedFrictionFactor(riverReachProperties), 0.0);
}

double DarcyWeisbachFlowResistance::returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity(double, const RiverReachProperties& riverReachProperties) const
{
    return getInterpolatedFrictionFactor(riverReachProperties);
}

FlowResistance::InternalParameters DarcyWeisbachFlowResistance::getInternalParameters() const
{
    // setInternalParameters reads these by position, so the order here and the indices there have
    // to change together.
    return InternalParameters(CombinerVariables::TypesOfFlowResistance::DarcyWeisbachFlowResistance,
                              std::vector<double>{darcyWeisbachFrictionFactorForGravelbed, darcyWeisbachFrictionFactorForBedrock});
}

void DarcyWeisbachFlowResistance::setInternalParameters(const InternalParameters& internalParameters)
{
    // The check runs before either assignment, so a refused set leaves both factors as they were.
    const std::vector<double>& values =
        checkedInternalParameterValues(internalParameters, CombinerVariables::TypesOfFlowResistance::DarcyWeisbachFlowResistance, 2,
                                       "DarcyWeisbachFlowResistance only accepts new parametersets of the size two.");
    darcyWeisbachFrictionFactorForGravelbed = values[0];
    darcyWeisbachFrictionFactorForBedrock = values[1];
}

} // namespace Kavrino

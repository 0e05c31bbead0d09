/*
 * Computes the bedload each grain fraction can carry from the bed shear stress. calculate() hands
 * a callback to calculateFractionalCapacity(), and the callback fills in one rate per fraction. It
 * turns the sand content into a reference stress for the mean diameter, shifts that stress for
 * each fraction through a hiding exponent, and feeds the ratio of actual to reference stress to
 * the transport function. The members are settings given at construction, and calculating leaves
 * them unchanged. description() and createConstructionVariables() have to agree on the parameters
 * and their order.
 */
#include "sediment/WilcockCroweBedloadCapacity.h"

#include <cmath>

#include "hydraulics/BedrockRoughnessContribution.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

namespace
{

// Sand in the sense of the reference stress, m.
constexpr double smallestSandDiameter = 0.0000625;
constexpr double largestSandDiameter = 0.002;

} // namespace

// The 0.4 takes no part in the calculation while the flag is false, but it is still copied and
// recorded.
WilcockCroweBedloadCapacity::WilcockCroweBedloadCapacity() : WilcockCroweBedloadCapacity(false, 0.4)
{
}

WilcockCroweBedloadCapacity::WilcockCroweBedloadCapacity(bool useConstantSandFraction, double constantSandFraction) :
    useConstantSandFraction(useConstantSandFraction),
    constantSandFraction(constantSandFraction),
    transportFunctionThreshold(1.35),
    lowerExponent(7.5),
    upperExponent(0.5)
{
}

// With other constants, transportFunctionThreshold^upperExponent must stay above 0.894. Otherwise
// the upper branch raises a negative base to 4.5, which gives no number.
WilcockCroweBedloadCapacity::WilcockCroweBedloadCapacity(double transportFunctionThreshold, double lowerExponent, double upperExponent) :
    useConstantSandFraction(false),
    constantSandFraction(0.4),
    transportFunctionThreshold(transportFunctionThreshold),
    lowerExponent(lowerExponent),
    upperExponent(upperExponent)
{
}

CalcBedloadCapacity* WilcockCroweBedloadCapacity::createCalcBedloadCapacityMethodPointerCopy() const
{
    // Only the flag and the fraction are handed on; the copy gets 1.35, 7.5 and 0.5 from the
    // constructor. A derived class with its own constants therefore needs its own override. The
    // caller receives a plain owning pointer.
    return new WilcockCroweBedloadCapacity(useConstantSandFraction, constantSandFraction);
}

ConstructionVariables WilcockCroweBedloadCapacity::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({useConstantSandFraction, constantSandFraction});
}

const DescribedRealisation<CalcBedloadCapacity>& WilcockCroweBedloadCapacity::description()
{
    using Type = CombinerVariables::TypesOfBedloadCapacityCalculationMethod;
    // Built on the first call and shared afterwards, so the returned reference stays valid until
    // the program ends.
    static const DescribedRealisation<CalcBedloadCapacity> described{
        capacityDescription(Type::WilcockCroweBedloadCapacity, true,
                            {flagParameter("useConstantSandFraction", "Use constant sand fraction:\t").optional(false),
                             // Not read without the flag: the fraction of the bed is used then.
                             numberParameter("constantSandFraction", "Constant sand fraction:\t")
                                 .onlyWhenFlag("useConstantSandFraction", 0.4)}),
        [](const ParameterValues& values) -> std::unique_ptr<CalcBedloadCapacity>
        {
            // The names read here must match the parameter names declared above.
            return std::make_unique<WilcockCroweBedloadCapacity>(values.flag("useConstantSandFraction"),
                                                                 values.number("constantSandFraction"));
        }};
    return described;
}

double WilcockCroweBedloadCapacity::calculateDimensionlessReferenceShearStressForMeanDiameter(
    const RiverReachProperties&, const Grains* composition, const std::vector<double>& fractionalGrainDiameters) const
{
    // Only the chosen branch is evaluated: with the constant fraction the composition is not
    // touched, otherwise it must be non-null and have a volume above zero.
    const double sandFraction =
        useConstantSandFraction
            ? constantSandFraction
            : composition->getOverallVolumeWithinDiameterRange(fractionalGrainDiameters, smallestSandDiameter, largestSandDiameter)
                  / composition->getOverallVolume();
    // Sand lowers the reference stress: without sand it is 0.036, at a sand fraction of 0.2 about
    // 0.0213, and it approaches 0.021 for sandier beds.
    return std::exp(sandFraction * -20.0) * 0.015 + 0.021;
}

double WilcockCroweBedloadCapacity::calculateDimensionlessTransportRate(double shearStressRatio) const
{
    // With the standard constants both branches give about 0.019 at a ratio of 1.35, so the curve
    // has no visible jump there. Changing one constant alone would open one.
    if (shearStressRatio < transportFunctionThreshold)
    {
        return 0.002 * std::pow(shearStressRatio, lowerExponent);
    }
    // Also for a ratio that is not a number.
    return 14.0 * std::pow(1.0 - 0.894 / std::pow(shearStressRatio, upperExponent), 4.5);
}

Grains WilcockCroweBedloadCapacity::calculate(const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods) const
{
    // The callback captures the arguments by reference, so it must not be kept beyond this call.
    return calculateFractionalCapacity(
        riverReachProperties, overallMethods,
        [&](const Grains& composition, double overallVolume, std::vector<double>& rates)
        {
            const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
            const OverallParameters& overall = *regular.overallParameters;
            const std::vector<double>& diameters = overall.fractionalGrainDiameters;
            const std::vector<double> abundances = composition.getOverallFractionalAbundance();

            const double meanDiameter = composition.getGeometricMeanGrainDiameter(diameters);
            // Only the hiding ratio sees the bedrock; the reference stress keeps the mixture's own mean.
            const double hidingReferenceDiameter = BedrockRoughnessContribution::blendDiameterByBedrockRoughnessContribution(
                meanDiameter, BedrockRoughnessContribution::getBedrockRoughnessContribution(riverReachProperties), diameters.at(0));
            // A stress of 10 Pa over water of 1000 kg/m3 gives 0.1 m/s. A negative stress would
            // make the root, and with it the rates, not a number.
            const double shearVelocity = std::sqrt(regular.bedShearStress / overall.densityWater);
            const double dimensionlessReferenceShearStress =
                calculateDimensionlessReferenceShearStressForMeanDiameter(riverReachProperties, &composition, diameters);
            const double submergedSpecificGravity = overall.densitySediment / overall.densityWater - 1.0;
            const double referenceShearStress = dimensionlessReferenceShearStress * submergedSpecificGravity * overall.densityWater
                                                * overall.gravityAcceleration * meanDiameter;
            const double shearVelocityCubed = std::pow(shearVelocity, 3.0);
            for (std::size_t i = 0; i < rates.size(); ++i)
            {
                const double relativeDiameter = (1.0 / hidingReferenceDiameter) * diameters.at(i);
                // The exponent grows with relative size: about 0.12 for very fine grains, 0.25 at
                // the reference diameter, and towards 0.67 for coarse ones.
                const double hidingExponent = 0.67 / (1.0 + std::exp(1.5 - relativeDiameter));
                // A grain of twice the reference diameter gets the exponent 0.417 and so only
                // about 1.34 times the reference stress, which brings the fractions closer to
                // moving together.
                const double fractionalReferenceShearStress = std::pow(relativeDiameter, hidingExponent) * referenceShearStress;
                const double dimensionlessTransportRate =
                    calculateDimensionlessTransportRate(regular.bedShearStress / fractionalReferenceShearStress);
                // An absent fraction has abundance 0 and gets rate 0. The at() calls throw if
                // there are fewer abundances or diameters than rates.
                rates[i] = shearVelocityCubed * (dimensionlessTransportRate * ((abundances.at(i) / overallVolume) * regular.activeWidth))
                           / (submergedSpecificGravity * overall.gravityAcceleration);
            }
        });
}

} // namespace Kavrino

/*
 * Computes one bedload rate for the whole grain mixture, using its arithmetic mean diameter in
 * place of the diameters of single fractions. The lambda in calculate forms the shear stress on
 * that diameter, obtains a critical value adjusted for slope and, if asked, for armouring, and
 * returns either zero or the total rate. calculateNonFractionalCapacity receives that rate
 * together with the way to split it. The threshold method is owned as a private copy, and nothing
 * is cached between evaluations.
 */
#include "sediment/RickenmannBedloadCapacityBasedOnThetaNonFractional.h"

#include <cmath>
#include <vector>

#include "foundation/BasicCalculations.h"
#include "sediment/RickenmannCapacityTerms.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

// The threshold method must not be null, as it is dereferenced to make the clone this object owns.
// The caller keeps its own object.
RickenmannBedloadCapacityBasedOnThetaNonFractional::RickenmannBedloadCapacityBasedOnThetaNonFractional(
    const CalcThresholdForInitiationOfBedloadMotion* thresholdCalculationMethod, bool takeArmourLayerIntoAccount,
    bool useOnePointOneAsExponentForFroudeNumber, bool simplifiedEquation, bool thetaCriticalBasedOnConstantSred) :
    thresholdCalculationMethod(thresholdCalculationMethod->createCalcThresholdForInitiationOfBedloadMotionPointerCopy()),
    takeArmourLayerIntoAccount(takeArmourLayerIntoAccount),
    useOnePointOneAsExponentForFroudeNumber(useOnePointOneAsExponentForFroudeNumber),
    simplifiedEquation(simplifiedEquation),
    thetaCriticalBasedOnConstantSred(thetaCriticalBasedOnConstantSred)
{
}

RickenmannBedloadCapacityBasedOnThetaNonFractional::~RickenmannBedloadCapacityBasedOnThetaNonFractional() = default;

CalcBedloadCapacity* RickenmannBedloadCapacityBasedOnThetaNonFractional::createCalcBedloadCapacityMethodPointerCopy() const
{
    // The constructor clones the threshold method passed here, so the copy shares nothing with
    // this object and may outlive it.
    return new RickenmannBedloadCapacityBasedOnThetaNonFractional(thresholdCalculationMethod.get(), takeArmourLayerIntoAccount,
                                                                  useOnePointOneAsExponentForFroudeNumber, simplifiedEquation,
                                                                  thetaCriticalBasedOnConstantSred);
}

ConstructionVariables RickenmannBedloadCapacityBasedOnThetaNonFractional::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({thresholdCalculationMethod->createConstructionVariables(),
                                             takeArmourLayerIntoAccount, useOnePointOneAsExponentForFroudeNumber,
                                             simplifiedEquation, thetaCriticalBasedOnConstantSred});
}

const DescribedRealisation<CalcBedloadCapacity>& RickenmannBedloadCapacityBasedOnThetaNonFractional::description()
{
    using Type = CombinerVariables::TypesOfBedloadCapacityCalculationMethod;
    // reportedAs and setUpAs each list the same five names in an order of their own. A new or
    // renamed parameter has to be followed through both lists and the factory.
    static const DescribedRealisation<CalcBedloadCapacity> described{
        capacityDescription(Type::RickenmannBedloadCapacityBasedOnThetaNonFractional, false,
                            {thresholdParameter(), takeArmourLayerIntoAccountParameter(),
                             useOnePointOneAsExponentForFroudeNumberParameter(), simplifiedEquationParameter(),
                             thetaCriticalBasedOnConstantSredParameter()})
            .reportedAs({"thetaCriticalBasedOnConstantSred", "useOnePointOneAsExponentForFroudeNumber",
                         "simplifiedEquation", "takeArmourLayerIntoAccount", "thresholdCalculationMethod"})
            .setUpAs({"thetaCriticalBasedOnConstantSred", "takeArmourLayerIntoAccount",
                      "useOnePointOneAsExponentForFroudeNumber", "simplifiedEquation", "thresholdCalculationMethod"})
            .movingOneMixture(),
        [](const ParameterValues& values) -> std::unique_ptr<CalcBedloadCapacity>
        {
            // The four flags are plain bools, so exchanging two of them would still compile; their
            // order must follow the constructor.
            return std::make_unique<RickenmannBedloadCapacityBasedOnThetaNonFractional>(
                values.strategy<CalcThresholdForInitiationOfBedloadMotion>("thresholdCalculationMethod"),
                values.flag("takeArmourLayerIntoAccount"), values.flag("useOnePointOneAsExponentForFroudeNumber"),
                values.flag("simplifiedEquation"), values.flag("thetaCriticalBasedOnConstantSred"));
        }};
    return described;
}

Grains RickenmannBedloadCapacityBasedOnThetaNonFractional::calculate(const RiverReachProperties& riverReachProperties,
                                                                     const OverallMethods& overallMethods) const
{
    return calculateNonFractionalCapacity(
        riverReachProperties, overallMethods, SplitOfTotalRate::byVolumeThenByTotal,
        [&](const Grains& composition, double)
        {
            const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
            const OverallParameters& overall = *regular.overallParameters;
            const std::vector<double>& diameters = overall.fractionalGrainDiameters;

            // The same abundances serve D90, the slope adjustment and the coefficient, so these
            // all describe the composition being evaluated.
            const std::vector<double> abundances = composition.getOverallFractionalAbundance();
            const double d90 = Grains::getPercentileGrainDiameter(diameters, abundances, 90.0);
            const double meanDiameter = composition.getArithmeticMeanGrainDiameter(diameters);
            const double theta = BasicCalculations::calculateDimensionlessShearStress(meanDiameter, regular);
            const double froudeFactor = RickenmannCapacityTerms::froudeFactor(riverReachProperties, useOnePointOneAsExponentForFroudeNumber);
            // The threshold method gives the value before slope adjustment. The armour correction
            // comes afterwards and multiplies the adjusted value.
            double criticalTheta = adjustCriticalDimensionlessShearStressToSlopeReduction(
                thresholdCalculationMethod->calculate(regular), thetaCriticalBasedOnConstantSred, abundances, riverReachProperties,
                overallMethods);
            if (takeArmourLayerIntoAccount)
            {
                // A D90 above the mean diameter raises the threshold. With D90 0.08 and a mean of
                // 0.01 the ratio is 8 and its power 2/3 is 4, so a critical value of 0.03 becomes
                // 0.12.
                criticalTheta = std::pow(d90 / meanDiameter, 2.0 / 3.0) * criticalTheta;
            }
            // Written as a negation so that a NaN on either side also ends in a rate of zero;
            // theta > criticalTheta alone would be false and theta <= criticalTheta would let NaN
            // through. Equality counts as no motion.
            if (!(theta > criticalTheta))
            {
                return 0.0;
            }
            // From here on the excess is positive. The mean diameter times its square root is the
            // diameter to the power 1.5: for 0.04 that is 0.04 * 0.2 = 0.008. Multiplying by the
            // active width gives the rate of the whole reach rather than of a unit width.
            const double rateWithoutCoefficient = (theta - criticalTheta) * std::sqrt(theta) * froudeFactor
                                                  * std::sqrt(overall.gravityAcceleration) * meanDiameter * std::sqrt(meanDiameter)
                                                  * regular.activeWidth;
            // The coefficient is worked out only when the mixture moves. The abundances matter for
            // the full equation, which uses D90 and D30.
            return RickenmannCapacityTerms::coefficientBasedOnTheta(simplifiedEquation, abundances, overall) * rateWithoutCoefficient;
        });
}

} // namespace Kavrino

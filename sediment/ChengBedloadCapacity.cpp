/*
 * Computes a bedload transport rate per grain fraction from the shear stress, a critical value and
 * the abundance of that fraction. calculate passes a lambda to calculateFractionalCapacity, which
 * supplies the composition, its overall volume and the rates to fill. The lambda first obtains
 * abundances and critical values with the help of the threshold and hiding methods, then applies
 * the formula fraction by fraction. An object owns clones of both methods. Two mutable lists are
 * kept between evaluations so that their storage can be reused.
 */
#include "sediment/ChengBedloadCapacity.h"

#include <cmath>
#include <utility>
#include <vector>

#include "foundation/BasicCalculations.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

// Inside the initialisers the names mean the parameters, not the members, so the clones are made
// from the caller's objects. Both pointers are dereferenced here, before the body runs.
ChengBedloadCapacity::ChengBedloadCapacity(const CalcThresholdForInitiationOfBedloadMotion* thresholdCalculationMethod,
                                           const CalcHidingFactors* hidingFactorsCalculationMethod,
                                           bool thetaCriticalBasedOnConstantSred, double factor) :
    thresholdCalculationMethod(thresholdCalculationMethod->createCalcThresholdForInitiationOfBedloadMotionPointerCopy()),
    hidingFactorsCalculationMethod(hidingFactorsCalculationMethod->createCalcHidingFactorsMethodPointerCopy()),
    thetaCriticalBasedOnConstantSred(thetaCriticalBasedOnConstantSred),
    factor(factor)
{
}

// The same 13.0 stands in description() as the default of "factor"; change both together, or
// objects built in code and objects built from parameters would differ.
ChengBedloadCapacity::ChengBedloadCapacity(const CalcThresholdForInitiationOfBedloadMotion* thresholdCalculationMethod,
                                           const CalcHidingFactors* hidingFactorsCalculationMethod,
                                           bool thetaCriticalBasedOnConstantSred) :
    ChengBedloadCapacity(thresholdCalculationMethod, hidingFactorsCalculationMethod, thetaCriticalBasedOnConstantSred, 13.0)
{
}

ChengBedloadCapacity::~ChengBedloadCapacity() = default;

CalcBedloadCapacity* ChengBedloadCapacity::createCalcBedloadCapacityMethodPointerCopy() const
{
    // The constructor clones both methods again, so the copy has its own. The spare lists are not
    // passed on and start empty in the copy.
    return new ChengBedloadCapacity(thresholdCalculationMethod.get(), hidingFactorsCalculationMethod.get(),
                                    thetaCriticalBasedOnConstantSred, factor);
}

ConstructionVariables ChengBedloadCapacity::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({thresholdCalculationMethod->createConstructionVariables(),
                                             hidingFactorsCalculationMethod->createConstructionVariables(),
                                             thetaCriticalBasedOnConstantSred, factor});
}

const DescribedRealisation<CalcBedloadCapacity>& ChengBedloadCapacity::description()
{
    using Type = CombinerVariables::TypesOfBedloadCapacityCalculationMethod;
    // Built once, on the first call. The braces give the reading order, which
    // createConstructionVariables has to follow by position, while reportedAs puts the flag and
    // the factor ahead of the two methods.
    static const DescribedRealisation<CalcBedloadCapacity> described{
        capacityDescription(Type::ChengBedloadCapacity, false,
                            {thresholdParameter(), hidingParameter(), thetaCriticalBasedOnConstantSredParameter(),
                             numberParameter("factor", "Factor:\t").optional(13.0).inSetUp(13.0)})
            .reportedAs({"thetaCriticalBasedOnConstantSred", "factor", "thresholdCalculationMethod",
                         "hidingFactorsCalculationMethod"}),
        [](const ParameterValues& values) -> std::unique_ptr<CalcBedloadCapacity>
        {
            // The constructor clones both strategies, so the new object does not depend on the
            // ones held by values.
            return std::make_unique<ChengBedloadCapacity>(
                values.strategy<CalcThresholdForInitiationOfBedloadMotion>("thresholdCalculationMethod"),
                values.strategy<CalcHidingFactors>("hidingFactorsCalculationMethod"),
                values.flag("thetaCriticalBasedOnConstantSred"), values.number("factor"));
        }};
    return described;
}

Grains ChengBedloadCapacity::calculate(const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods) const
{
    return calculateFractionalCapacity(
        riverReachProperties, overallMethods,
        [&](const Grains& composition, double overallVolume, std::vector<double>& rates)
        {
            const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
            const OverallParameters& overall = *regular.overallParameters;
            const std::vector<double>& diameters = overall.fractionalGrainDiameters;
            // Taken out for the evaluation, so that one within it gets lists of its own.
            std::vector<double> abundances = std::move(spareAbundances);
            std::vector<double> criticalThetas = std::move(spareCriticalThetas);
            fractionalAbundancesAndCriticalDimensionlessShearStressesInto(composition, *thresholdCalculationMethod,
                                                                          *hidingFactorsCalculationMethod, thetaCriticalBasedOnConstantSred,
                                                                          riverReachProperties, overallMethods, abundances, criticalThetas);

            // Holds the part that is equal for all fractions. Dividing by overallVolume turns the
            // abundances used below into shares. With a density ratio of 2.65 and a gravity of
            // 9.81 the root is sqrt(1.65 * 9.81), about 4.02; the diameter that also belongs under
            // the root enters in the loop.
            const double scale = std::sqrt((overall.densitySediment / overall.densityWater - 1.0) * overall.gravityAcceleration)
                                 * (factor / overallVolume) * regular.activeWidth;
            for (std::size_t i = 0; i < rates.size(); ++i)
            {
                const double diameter = diameters.at(i);
                const double theta = BasicCalculations::calculateDimensionlessShearStress(diameter, regular);
                // Without stress nothing moves; computing it would give 0/0 where the critical value is 0 too.
                if (theta == 0.0)
                {
                    // The entry keeps the value with which rates was handed in.
                    continue;
                }
                const double criticalTheta = criticalThetas.at(i);
                // pow(theta * diameter, 1.5) joins theta^1.5 with the sqrt(D^3) left out of scale.
                // The exponential damps the rate gradually instead of cutting it off: for a
                // critical value of 0.047 it is about 0.23 at theta 0.1 and about 0.59 at theta
                // 0.2.
                rates[i] = scale * abundances.at(i) * std::exp(-criticalTheta / std::pow(theta, 1.5))
                           * std::pow(theta * diameter, 1.5);
            }
            // Gives the lists back with their capacity for the next evaluation. If something above
            // throws, the members simply stay empty and the next evaluation allocates again.
            spareAbundances = std::move(abundances);
            spareCriticalThetas = std::move(criticalThetas);
        });
}

} // namespace Kavrino

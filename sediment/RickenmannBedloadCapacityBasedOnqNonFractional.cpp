/*
 * Works out one total bedload rate for the whole reach from the unit discharge and a critical
 * discharge on D50, and leaves the split over the fractions to calculateNonFractionalCapacity. The
 * lambda in calculate first settles the threshold, with the armour factor if wanted, returns zero
 * if the flow does not exceed it, and only then evaluates the transport formula. Beyond its two
 * flags the object holds no state, so evaluations do not influence each other.
 */
#include "sediment/RickenmannBedloadCapacityBasedOnqNonFractional.h"

#include <cmath>
#include <vector>

#include "hydraulics/CorrectionForBedloadWeightAtSteepSlopes.h"
#include "sediment/RickenmannCapacityTerms.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

RickenmannBedloadCapacityBasedOnqNonFractional::RickenmannBedloadCapacityBasedOnqNonFractional(bool correctionForBedloadWeightAtSteepSlopes,
                                                                                               bool takeArmourLayerIntoAccount) :
    correctionForBedloadWeightAtSteepSlopes(correctionForBedloadWeightAtSteepSlopes),
    takeArmourLayerIntoAccount(takeArmourLayerIntoAccount)
{
}

CalcBedloadCapacity* RickenmannBedloadCapacityBasedOnqNonFractional::createCalcBedloadCapacityMethodPointerCopy() const
{
    // The two flags are the entire state, so an object built from them behaves like this one.
    return new RickenmannBedloadCapacityBasedOnqNonFractional(correctionForBedloadWeightAtSteepSlopes, takeArmourLayerIntoAccount);
}

ConstructionVariables RickenmannBedloadCapacityBasedOnqNonFractional::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({correctionForBedloadWeightAtSteepSlopes, takeArmourLayerIntoAccount});
}

const DescribedRealisation<CalcBedloadCapacity>& RickenmannBedloadCapacityBasedOnqNonFractional::description()
{
    using Type = CombinerVariables::TypesOfBedloadCapacityCalculationMethod;
    // Created once, at the first call. The order of the parameters has to match the record in
    // createConstructionVariables, where the two flags could be swapped without a compile error.
    static const DescribedRealisation<CalcBedloadCapacity> described{
        capacityDescription(Type::RickenmannBedloadCapacityBasedOnqNonFractional, false,
                            {CorrectionForBedloadWeightAtSteepSlopes::flagParameter().missing(
                                 capacityWords(Type::RickenmannBedloadCapacityBasedOnqNonFractional, true)),
                             takeArmourLayerIntoAccountParameter()})
            .movingOneMixture(),
        [](const ParameterValues& values) -> std::unique_ptr<CalcBedloadCapacity>
        {
            return std::make_unique<RickenmannBedloadCapacityBasedOnqNonFractional>(
                values.flag("correctionForBedloadWeightAtSteepSlopes"), values.flag("takeArmourLayerIntoAccount"));
        }};
    return described;
}

Grains RickenmannBedloadCapacityBasedOnqNonFractional::calculate(const RiverReachProperties& riverReachProperties,
                                                                 const OverallMethods& overallMethods) const
{
    // The lambda returns the total for the full active width, not a rate per unit width. It
    // ignores the volume it is offered, since the split is done outside it.
    return calculateNonFractionalCapacity(
        riverReachProperties, overallMethods, SplitOfTotalRate::byVolumeThenByTotal,
        [&](const Grains& composition, double)
        {
            const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
            const OverallParameters& overall = *regular.overallParameters;
            const std::vector<double>& diameters = overall.fractionalGrainDiameters;
            const double submergedSpecificGravity = overall.densitySediment / overall.densityWater - 1.0;
            const double unitDischarge = RickenmannCapacityTerms::unitDischarge(riverReachProperties);
            const double transportSlope = RickenmannCapacityTerms::transportSlope(regular, correctionForBedloadWeightAtSteepSlopes);
            const std::vector<double> abundances = composition.getOverallFractionalAbundance();
            // Needed twice: for the armour factor and for the sorting ratio D90/D30.
            const double d90 = Grains::getPercentileGrainDiameter(diameters, abundances, 90.0);
            const double d50 = Grains::getPercentileGrainDiameter(diameters, abundances, 50.0);

            // A flat or rising bed makes S_b^-1.12 infinite or not a number: then nothing moves.
            double criticalDischarge = std::pow(regular.bedslope, -1.12)
                                       * (std::pow(submergedSpecificGravity, 1.67) * 0.065 * std::sqrt(overall.gravityAcceleration) * d50
                                          * std::sqrt(d50));
            // Raises the threshold if D90 is coarser than the mean: D90 = 0.2 and Dm = 0.1 give
            // 2^(10/9) = 2.16 times the critical discharge. An infinite or not-a-number threshold
            // stays one, so the test below still stops the transport.
            if (takeArmourLayerIntoAccount)
            {
                const double meanDiameter = composition.getArithmeticMeanGrainDiameter(diameters);
                criticalDischarge = std::pow(d90 / meanDiameter, 10.0 / 9.0) * criticalDischarge;
            }
            // The negated form also catches a threshold that is not a number, which "less or
            // equal" would let through to the formula. A discharge exactly at the threshold moves
            // nothing.
            if (!(unitDischarge > criticalDischarge))
            {
                return 0.0;
            }
            // Looked up only here because a bed at rest does not need it.
            const double d30 = Grains::getPercentileGrainDiameter(diameters, abundances, 30.0);
            // With a slope of 0.05, s = 1.65, D90/D30 = 4, an excess discharge of 0.4 and a width
            // of 10 this is 0.01118 * (0.472 * 3.1 * 1.32 * 0.4) * 10, about 0.086.
            return std::pow(transportSlope, 1.5)
                   * (std::pow(submergedSpecificGravity, -1.5) * 3.1 * std::pow(d90 / d30, 0.2) * (unitDischarge - criticalDischarge))
                   * regular.activeWidth;
        });
}

} // namespace Kavrino

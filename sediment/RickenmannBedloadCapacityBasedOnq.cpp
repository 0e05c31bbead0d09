#include "sediment/RickenmannBedloadCapacityBasedOnq.h"

#include <cmath>
#include <vector>

#include "hydraulics/CorrectionForBedloadWeightAtSteepSlopes.h"
#include "sediment/RickenmannCapacityTerms.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

RickenmannBedloadCapacityBasedOnq::RickenmannBedloadCapacityBasedOnq(bool correctionForBedloadWeightAtSteepSlopes,
                                                                     const CalcHidingFactors* hidingFactorsCalculationMethod) :
    correctionForBedloadWeightAtSteepSlopes(correctionForBedloadWeightAtSteepSlopes),
    hidingFactorsCalculationMethod(hidingFactorsCalculationMethod->createCalcHidingFactorsMethodPointerCopy())
{
}

RickenmannBedloadCapacityBasedOnq::~RickenmannBedloadCapacityBasedOnq() = default;

CalcBedloadCapacity* RickenmannBedloadCapacityBasedOnq::createCalcBedloadCapacityMethodPointerCopy() const
{
    return new RickenmannBedloadCapacityBasedOnq(correctionForBedloadWeightAtSteepSlopes, hidingFactorsCalculationMethod.get());
}

ConstructionVariables RickenmannBedloadCapacityBasedOnq::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record(
        {correctionForBedloadWeightAtSteepSlopes, hidingFactorsCalculationMethod->createConstructionVariables()});
}

const DescribedRealisation<CalcBedloadCapacity>& RickenmannBedloadCapacityBasedOnq::description()
{
    using Type = CombinerVariables::TypesOfBedloadCapacityCalculationMethod;
    static const DescribedRealisation<CalcBedloadCapacity> described{
        capacityDescription(Type::RickenmannBedloadCapacityBasedOnq, false,
                            {CorrectionForBedloadWeightAtSteepSlopes::flagParameter().missing(
                                 capacityWords(Type::RickenmannBedloadCapacityBasedOnq, true)),
                             hidingParameter()}),
        [](const ParameterValues& values) -> std::unique_ptr<CalcBedloadCapacity>
        {
            return std::make_unique<RickenmannBedloadCapacityBasedOnq>(
                values.flag("correctionForBedloadWeightAtSteepSlopes"),
                values.strategy<CalcHidingFactors>("hidingFactorsCalculationMethod"));
        }};
    return described;
}

Grains RickenmannBedloadCapacityBasedOnq::calculate(const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods) const
{
    return calculateFractionalCapacity(
        riverReachProperties, overallMethods,
        [&](const Grains& composition, double overallVolume, std::vector<double>& rates)
        {
            const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
            const OverallParameters& overall = *regular.overallParameters;
            const std::vector<double>& diameters = overall.fractionalGrainDiameters;
            const double submergedSpecificGravity = overall.densitySediment / overall.densityWater - 1.0;
            const double unitDischarge = RickenmannCapacityTerms::unitDischarge(riverReachProperties);
            const double transportSlope = RickenmannCapacityTerms::transportSlope(regular, correctionForBedloadWeightAtSteepSlopes);

            const std::vector<double> abundances = composition.getOverallFractionalAbundance();
            const double sortingRatio = Grains::getPercentileGrainDiameter(diameters, abundances, 90.0)
                                        / Grains::getPercentileGrainDiameter(diameters, abundances, 30.0);
            // A flat or rising bed makes S_b^-1.12 infinite or not a number: then nothing moves.
            const double criticalDischargeFactor = std::pow(submergedSpecificGravity, 1.67) * 0.065
                                                   * std::sqrt(overall.gravityAcceleration) * std::pow(regular.bedslope, -1.12);
            const std::vector<double> hidingFactors =
                hidingFactorsCalculationMethod->calculateFractionalHidingFactors(diameters, abundances, riverReachProperties);

            const double scale = std::pow(transportSlope, 1.5)
                                 * ((1.0 / overallVolume) * 3.1 * std::pow(submergedSpecificGravity, -1.5) * std::pow(sortingRatio, 0.2))
                                 * regular.activeWidth;
            for (std::size_t i = 0; i < rates.size(); ++i)
            {
                const double diameter = diameters.at(i);
                const double criticalDischarge = diameter * criticalDischargeFactor * std::sqrt(diameter) * hidingFactors.at(i);
                if (unitDischarge > criticalDischarge)
                {
                    rates[i] = scale * abundances.at(i) * (unitDischarge - criticalDischarge);
                }
            }
        });
}

} // namespace Kavrino

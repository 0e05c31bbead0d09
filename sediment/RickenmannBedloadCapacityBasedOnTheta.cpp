#include "sediment/RickenmannBedloadCapacityBasedOnTheta.h"

#include <cmath>
#include <utility>
#include <vector>

#include "foundation/BasicCalculations.h"
#include "sediment/RickenmannCapacityTerms.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

RickenmannBedloadCapacityBasedOnTheta::RickenmannBedloadCapacityBasedOnTheta(
    const CalcThresholdForInitiationOfBedloadMotion* thresholdCalculationMethod, const CalcHidingFactors* hidingFactorsCalculationMethod,
    bool useOnePointOneAsExponentForFroudeNumber, bool simplifiedEquation, bool thetaCriticalBasedOnConstantSred) :
    thresholdCalculationMethod(thresholdCalculationMethod->createCalcThresholdForInitiationOfBedloadMotionPointerCopy()),
    hidingFactorsCalculationMethod(hidingFactorsCalculationMethod->createCalcHidingFactorsMethodPointerCopy()),
    useOnePointOneAsExponentForFroudeNumber(useOnePointOneAsExponentForFroudeNumber),
    simplifiedEquation(simplifiedEquation),
    thetaCriticalBasedOnConstantSred(thetaCriticalBasedOnConstantSred)
{
}

RickenmannBedloadCapacityBasedOnTheta::~RickenmannBedloadCapacityBasedOnTheta() = default;

CalcBedloadCapacity* RickenmannBedloadCapacityBasedOnTheta::createCalcBedloadCapacityMethodPointerCopy() const
{
    return new RickenmannBedloadCapacityBasedOnTheta(thresholdCalculationMethod.get(), hidingFactorsCalculationMethod.get(),
                                                     useOnePointOneAsExponentForFroudeNumber, simplifiedEquation,
                                                     thetaCriticalBasedOnConstantSred);
}

ConstructionVariables RickenmannBedloadCapacityBasedOnTheta::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({thresholdCalculationMethod->createConstructionVariables(),
                                             hidingFactorsCalculationMethod->createConstructionVariables(),
                                             useOnePointOneAsExponentForFroudeNumber, simplifiedEquation,
                                             thetaCriticalBasedOnConstantSred});
}

const DescribedRealisation<CalcBedloadCapacity>& RickenmannBedloadCapacityBasedOnTheta::description()
{
    using Type = CombinerVariables::TypesOfBedloadCapacityCalculationMethod;
    static const DescribedRealisation<CalcBedloadCapacity> described{
        capacityDescription(Type::RickenmannBedloadCapacityBasedOnTheta, false,
                            {thresholdParameter(), hidingParameter(),
                             useOnePointOneAsExponentForFroudeNumberParameter(), simplifiedEquationParameter(),
                             thetaCriticalBasedOnConstantSredParameter()})
            .reportedAs({"thetaCriticalBasedOnConstantSred", "useOnePointOneAsExponentForFroudeNumber",
                         "simplifiedEquation", "thresholdCalculationMethod", "hidingFactorsCalculationMethod"}),
        [](const ParameterValues& values) -> std::unique_ptr<CalcBedloadCapacity>
        {
            return std::make_unique<RickenmannBedloadCapacityBasedOnTheta>(
                values.strategy<CalcThresholdForInitiationOfBedloadMotion>("thresholdCalculationMethod"),
                values.strategy<CalcHidingFactors>("hidingFactorsCalculationMethod"),
                values.flag("useOnePointOneAsExponentForFroudeNumber"), values.flag("simplifiedEquation"),
                values.flag("thetaCriticalBasedOnConstantSred"));
        }};
    return described;
}

Grains RickenmannBedloadCapacityBasedOnTheta::calculate(const RiverReachProperties& riverReachProperties,
                                                        const OverallMethods& overallMethods) const
{
    return calculateFractionalCapacity(
        riverReachProperties, overallMethods,
        [&](const Grains& composition, double overallVolume, std::vector<double>& rates)
        {
            const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
            const OverallParameters& overall = *regular.overallParameters;
            const std::vector<double>& diameters = overall.fractionalGrainDiameters;
            // Compared as values: the same diameter gives the same power.
            if (diametersOfPowers != diameters)
            {
                diametersOfPowers = diameters;
                diametersToThePowerOfOnePointFive.clear();
                for (double diameter : diameters)
                    diametersToThePowerOfOnePointFive.push_back(std::pow(diameter, 1.5));
            }
            // Taken out for the evaluation, so that one within it gets lists of its own.
            std::vector<double> abundances = std::move(spareAbundances);
            std::vector<double> criticalThetas = std::move(spareCriticalThetas);
            fractionalAbundancesAndCriticalDimensionlessShearStressesInto(composition, *thresholdCalculationMethod,
                                                                          *hidingFactorsCalculationMethod, thetaCriticalBasedOnConstantSred,
                                                                          riverReachProperties, overallMethods, abundances, criticalThetas);

            const double scale = std::sqrt(overall.gravityAcceleration) * (1.0 / overallVolume)
                                 * RickenmannCapacityTerms::froudeFactor(riverReachProperties, useOnePointOneAsExponentForFroudeNumber)
                                 * regular.activeWidth;
            const double coefficient =
                RickenmannCapacityTerms::coefficientBasedOnTheta(simplifiedEquation, abundances, overall) * scale;
            for (std::size_t i = 0; i < rates.size(); ++i)
            {
                const double diameter = diameters.at(i);
                const double theta = BasicCalculations::calculateDimensionlessShearStress(diameter, regular);
                const double criticalTheta = criticalThetas.at(i);
                if (theta > criticalTheta)
                {
                    rates[i] = coefficient * abundances.at(i) * std::sqrt(theta) * (theta - criticalTheta) * diametersToThePowerOfOnePointFive[i];
                }
            }
            spareAbundances = std::move(abundances);
            spareCriticalThetas = std::move(criticalThetas);
        });
}

} // namespace Kavrino

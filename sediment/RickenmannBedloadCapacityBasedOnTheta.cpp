/*
 * Computes a bedload rate for each grain fraction from the excess of its dimensionless shear
 * stress over its own critical value. For each evaluation calculate fetches the terms that depend
 * only on diameters, densities and gravity, fills the abundances and hiding factors, and then runs
 * one loop over the fractions. Those terms are cached and rebuilt when an input changes. Although
 * calculate is const, it writes to the mutable cache and work vectors, so one object must not
 * evaluate on two threads at once; a copy has its own.
 */
#include "sediment/RickenmannBedloadCapacityBasedOnTheta.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "foundation/BitwiseComparison.h"
#include "sediment/RickenmannCapacityTerms.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

// Inside the initialisers the two names mean the pointer parameters, not the members they hide.
// Both are dereferenced at once to make the clones, which the unique_ptr members then own and
// delete.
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
    // The constructor clones both methods again, so original and copy can be destroyed in either
    // order. The cached terms are not handed over; the copy works them out during its own
    // evaluations.
    return new RickenmannBedloadCapacityBasedOnTheta(thresholdCalculationMethod.get(), hidingFactorsCalculationMethod.get(),
                                                     useOnePointOneAsExponentForFroudeNumber, simplifiedEquation,
                                                     thetaCriticalBasedOnConstantSred);
}

// The two methods contribute their own construction variables as nested entries, so their settings
// are recorded along with the three flags.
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
    // The names given to reportedAs stand in another order than the parameters and recur as keys
    // in the factory, so a renamed parameter must be changed in both places.
    static const DescribedRealisation<CalcBedloadCapacity> described{
        capacityDescription(Type::RickenmannBedloadCapacityBasedOnTheta, false,
                            {thresholdParameter(), hidingParameter(),
                             useOnePointOneAsExponentForFroudeNumberParameter(), simplifiedEquationParameter(),
                             thetaCriticalBasedOnConstantSredParameter()})
            .reportedAs({"thetaCriticalBasedOnConstantSred", "useOnePointOneAsExponentForFroudeNumber",
                         "simplifiedEquation", "thresholdCalculationMethod", "hidingFactorsCalculationMethod"}),
        [](const ParameterValues& values) -> std::unique_ptr<CalcBedloadCapacity>
        {
            // The constructor copies the two methods it is given, so the new object does not
            // depend on the ones reached through values.
            return std::make_unique<RickenmannBedloadCapacityBasedOnTheta>(
                values.strategy<CalcThresholdForInitiationOfBedloadMotion>("thresholdCalculationMethod"),
                values.strategy<CalcHidingFactors>("hidingFactorsCalculationMethod"),
                values.flag("useOnePointOneAsExponentForFroudeNumber"), values.flag("simplifiedEquation"),
                values.flag("thetaCriticalBasedOnConstantSred"));
        }};
    return described;
}

namespace
{

// The range error of the first missing value where the list has fewer than count.
void requireValuesFor(std::size_t count, const std::vector<double>& list)
{
    // at(size()) is one past the end and so throws std::out_of_range. With 3 values and a count of
    // 5 it asks for index 3, the first one missing; a list longer than count passes.
    if (list.size() < count)
        static_cast<void>(list.at(list.size()));
}

} // namespace

const RickenmannBedloadCapacityBasedOnTheta::FractionTerms& RickenmannBedloadCapacityBasedOnTheta::fractionTermsOf(
    const OverallParameters& overallParameters) const
{
    const FractionTerms& terms = fractionTerms;
    // The cached terms serve again only if the diameters, both densities and gravity all match
    // those they were built from. Any further input used in refreshFractionTerms must join this
    // test, or outdated terms would be returned.
    if (BitwiseComparison::sameBits(terms.diameters, overallParameters.fractionalGrainDiameters)
        && BitwiseComparison::sameBits(terms.densitySediment, overallParameters.densitySediment)
        && BitwiseComparison::sameBits(terms.densityWater, overallParameters.densityWater)
        && BitwiseComparison::sameBits(terms.gravityAcceleration, overallParameters.gravityAcceleration))
        return terms;
    // terms refers to the mutable member itself, so it shows the new values once this call
    // returns.
    refreshFractionTerms(overallParameters);
    return terms;
}

void RickenmannBedloadCapacityBasedOnTheta::refreshFractionTerms(const OverallParameters& overallParameters) const
{
    FractionTerms& terms = fractionTerms;
    const std::vector<double>& diameters = overallParameters.fractionalGrainDiameters;
    // The inputs are stored next to the results because fractionTermsOf compares against them on
    // the next evaluation.
    terms.diameters = diameters;
    terms.densitySediment = overallParameters.densitySediment;
    terms.densityWater = overallParameters.densityWater;
    terms.gravityAcceleration = overallParameters.gravityAcceleration;
    // The loop appends, so without clearing, the terms of the previous diameters would stay in
    // front and the indices would no longer match the fractions.
    terms.diametersToThePowerOfOnePointFive.clear();
    terms.shearStressDivisors.clear();
    for (double diameter : diameters)
    {
        terms.diametersToThePowerOfOnePointFive.push_back(std::pow(diameter, 1.5));
        // As BasicCalculations::calculateDimensionlessShearStress forms it.
        terms.shearStressDivisors.push_back((overallParameters.densitySediment - overallParameters.densityWater)
                                            * overallParameters.gravityAcceleration * diameter);
    }
    terms.squareRootOfGravityAcceleration = std::sqrt(overallParameters.gravityAcceleration);
    // The simplified coefficient does not depend on the grain distribution, hence the empty
    // abundances, and can be cached. The full one uses D90 and D30 of the current composition and
    // is worked out for each evaluation.
    terms.simplifiedCoefficient = RickenmannCapacityTerms::coefficientBasedOnTheta(true, std::vector<double>(), overallParameters);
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
            const FractionTerms& terms = fractionTermsOf(overall);
            // Fills the members abundances and hidingFactors besides returning the critical value
            // shared by the fractions, so it must run before the coefficient and the loop, which
            // read them.
            const double criticalValue = fractionalAbundancesAndHidingFactorsInto(composition, *thresholdCalculationMethod,
                                                                                  *hidingFactorsCalculationMethod, thetaCriticalBasedOnConstantSred,
                                                                                  riverReachProperties, overallMethods, abundances, hidingFactors);

            // Gathers the factors that are the same for each fraction, keeping them out of the
            // loop. Of the dimensional term sqrt((s - 1) g D_i^3) only sqrt(g) enters here;
            // D_i^1.5 follows per fraction.
            const double scale = terms.squareRootOfGravityAcceleration * (1.0 / overallVolume)
                                 * RickenmannCapacityTerms::froudeFactor(riverReachProperties, useOnePointOneAsExponentForFroudeNumber)
                                 * regular.activeWidth;
            const double coefficient =
                (simplifiedEquation ? terms.simplifiedCoefficient : RickenmannCapacityTerms::coefficientBasedOnTheta(false, abundances, overall))
                * scale;
            const std::size_t count = rates.size();
            // A diameter, a hiding factor and an abundance per fraction of the composition: a shorter
            // list is the range error of its first missing index, as reading it value by value would be.
            requireValuesFor(count, overall.fractionalGrainDiameters);
            requireValuesFor(count, hidingFactors);
            requireValuesFor(count, abundances);
            const double bedShearStress = regular.bedShearStress;
            const double* divisors = terms.shearStressDivisors.data();
            const double* powers = terms.diametersToThePowerOfOnePointFive.data();
            const double* hiding = hidingFactors.data();
            const double* abundance = abundances.data();
            double* rate = rates.data();
            for (std::size_t i = 0; i < count; ++i)
            {
                // The divisor grows in proportion to the diameter, so under the same bed shear
                // stress a grain twice as large has half the theta.
                const double theta = bedShearStress / divisors[i];
                const double criticalTheta = criticalValue * hiding[i];
                // A fraction exactly at its critical value does not move. Its rate is left
                // untouched, as it is where the comparison involves NaN, so the values already in
                // rates stand for those fractions.
                if (theta > criticalTheta)
                {
                    // With theta 0.10, a critical value of 0.05 and a hiding factor of 1.2,
                    // criticalTheta is 0.06 and the excess 0.04; sqrt(0.10) * 0.04 is about
                    // 0.0126, which the remaining factors then scale.
                    rate[i] = coefficient * abundance[i] * std::sqrt(theta) * (theta - criticalTheta) * powers[i];
                }
            }
        });
}

} // namespace Kavrino

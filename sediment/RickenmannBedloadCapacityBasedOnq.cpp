/*
 * Works out a reach's bedload rates grain size by grain size, from how far the unit discharge
 * exceeds a critical discharge for each fraction. The lambda in calculate gets the composition,
 * its volume and the list of rates from calculateFractionalCapacity, and writes an entry just for
 * the fractions that move. Terms that are equal for all fractions are computed once before the
 * loop. The const evaluation changes a memo and two spare lists held in the object, so two threads
 * must not evaluate the same object at once.
 */
#include "sediment/RickenmannBedloadCapacityBasedOnq.h"

#include <cmath>
#include <utility>
#include <vector>

#include "hydraulics/CorrectionForBedloadWeightAtSteepSlopes.h"
#include "sediment/RickenmannCapacityTerms.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

// In the initialiser the bracketed names mean the parameters, so the clone is taken from the
// caller's object and not from the still empty member.
RickenmannBedloadCapacityBasedOnq::RickenmannBedloadCapacityBasedOnq(bool correctionForBedloadWeightAtSteepSlopes,
                                                                     const CalcHidingFactors* hidingFactorsCalculationMethod) :
    correctionForBedloadWeightAtSteepSlopes(correctionForBedloadWeightAtSteepSlopes),
    hidingFactorsCalculationMethod(hidingFactorsCalculationMethod->createCalcHidingFactorsMethodPointerCopy())
{
}

RickenmannBedloadCapacityBasedOnq::~RickenmannBedloadCapacityBasedOnq() = default;

CalcBedloadCapacity* RickenmannBedloadCapacityBasedOnq::createCalcBedloadCapacityMethodPointerCopy() const
{
    // The constructor clones the hiding method once more, so both objects own separate ones. The
    // memo and the spare lists are not handed over; the copy starts with empty ones and fills them
    // at its first evaluation.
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
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The parameters must stand in the same order as the values in
    // createConstructionVariables, and the factory must ask for them by the same names.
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

            // Taken out for the evaluation, so that one within it gets a list of its own.
            std::vector<double> abundances = std::move(spareAbundances);
            // The list may still hold the previous evaluation's values; this call has to replace
            // them before the percentiles and the hiding factors read it.
            composition.getOverallFractionalAbundance(abundances);
            const double sortingRatio = Grains::getPercentileGrainDiameter(diameters, abundances, 90.0)
                                        / Grains::getPercentileGrainDiameter(diameters, abundances, 30.0);
            // The first power belongs to the critical discharge, the second to the transport
            // scale.
            const std::pair<double, double> gravityPowers = powersOfSubmergedSpecificGravity(submergedSpecificGravity);
            // A flat or rising bed makes S_b^-1.12 infinite or not a number: then nothing moves.
            const double criticalDischargeFactor = gravityPowers.first * 0.065
                                                   * std::sqrt(overall.gravityAcceleration) * std::pow(regular.bedslope, -1.12);
            std::vector<double> hidingFactors = std::move(spareHidingFactors);
            hidingFactorsCalculationMethod->calculateFractionalHidingFactorsInto(diameters, abundances, riverReachProperties, hidingFactors);

            // Gathers what does not depend on the fraction, so that the costly powers run once per
            // call. A sorting ratio of 4, for example, contributes 4^0.2 = 1.32.
            const double scale = std::pow(transportSlope, 1.5)
                                 * ((1.0 / overallVolume) * 3.1 * gravityPowers.second * std::pow(sortingRatio, 0.2))
                                 * regular.activeWidth;
            for (std::size_t i = 0; i < rates.size(); ++i)
            {
                const double diameter = diameters.at(i);
                // D times sqrt(D) gives D^1.5 without another pow. With s = 1.65, g = 9.81 and a
                // bed slope of 0.05 the factor is about 13.46; a grain of 0.04 then needs 13.46 *
                // 0.04 * 0.2 = 0.108 at a hiding factor of 1.
                const double criticalDischarge = diameter * criticalDischargeFactor * std::sqrt(diameter) * hidingFactors.at(i);
                // Must stay a test for "greater": it fails for an infinite or not-a-number
                // threshold, and the rate keeps the value it came with. Skipping on "less or
                // equal" instead would let not-a-number through into the rates.
                if (unitDischarge > criticalDischarge)
                {
                    rates[i] = scale * abundances.at(i) * (unitDischarge - criticalDischarge);
                }
            }
            // Gives the memory back for the next evaluation. If something throws before this point
            // the members merely stay without their lists, and the next call allocates again.
            spareAbundances = std::move(abundances);
            spareHidingFactors = std::move(hidingFactors);
        });
}

std::pair<double, double> RickenmannBedloadCapacityBasedOnq::powersOfSubmergedSpecificGravity(double submergedSpecificGravity) const
{
    // The key is the exact double, so a changed density leads to a new calculation. For s = 1.65
    // the pair is about (2.31, 0.472).
    const InputKeyedMemo<1, std::pair<double, double>, 1>::Inputs inputs{submergedSpecificGravity};
    if (const std::pair<double, double>* known = specificGravityPowers.find(inputs))
        return *known;
    const std::pair<double, double> powers(std::pow(submergedSpecificGravity, 1.67), std::pow(submergedSpecificGravity, -1.5));
    specificGravityPowers.store(inputs, powers);
    return powers;
}

} // namespace Kavrino

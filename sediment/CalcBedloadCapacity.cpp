/*
 * Supplies the steps that bedload capacity formulas share, around the calculate function that
 * gives the capacity of one cell. calculateInto runs calculate and delivers the result into a rate
 * the caller owns, while Composition holds the grain mixture a formula works on, which
 * completeFromUpstream can enlarge by what arrives from upstream cells. The threshold functions
 * form a chain: abundances of the mixture, then the slope-adjusted critical shear stress, then
 * hiding factors, then one critical value per factor. The functions at the end build the names,
 * words and parameters by which formulas are described.
 */
#include "sediment/CalcBedloadCapacity.h"

#include <cmath>

#include "engine/OverallMethods.h"
#include "foundation/BasicCalculations.h"
#include "hydraulics/ReducedWaterEnergyslope.h"
#include "sediment/CalcHidingFactors.h"
#include "sediment/CalcThresholdForInitiationOfBedloadMotion.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

namespace
{

// The hiding factors become the critical values in place: each the adjusted threshold value times the factor.
void turnHidingFactorsIntoCriticalValues(double dimensionlessCriticalShearStress, std::vector<double>& factors)
{
    // With a threshold of 0.05, factors of 1.2 and 0.8 become critical values of 0.06 and 0.04.
    // Run it once per set of factors, since a second pass would multiply by the threshold again.
    for (double& factor : factors)
    {
        factor = dimensionlessCriticalShearStress * factor;
    }
}

} // namespace

CalcBedloadCapacity::~CalcBedloadCapacity() = default;

Grains CalcBedloadCapacity::Composition::zeroCapacity() const
{
    // Zeros outright, so that a mixture holding values that are not a number still gives no transport.
    Grains result = copyOfMixture();
    result.zeroFractions();
    return result;
}

void CalcBedloadCapacity::Composition::assignZeroCapacityTo(Grains& target) const
{
    // The mixture is assigned first so that the target takes over its grain types; only then are
    // the amounts set to zero.
    target = mixture();
    target.zeroFractions();
}

Grains CalcBedloadCapacity::Composition::copyOfMixture() const
{
    // The spare only lends its storage. Its old value does not matter, because the assignment
    // below overwrites it, and the spare itself is left moved-from.
    if (spare == nullptr)
        return mixture();
    Grains copy = std::move(*spare);
    copy = mixture();
    return copy;
}

// There are two ways for the result to reach the rate. An evaluation may assign it directly
// through destination and set that pointer to null as the sign that it has done so; otherwise the
// returned value is moved in at the end. If calculate throws, the guard still clears destination
// and the final assignment is skipped.
void CalcBedloadCapacity::calculateInto(const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods,
                                        Grains& rate) const
{
    destination = &rate;
    // Cleared however the evaluation ends, so that no later one assigns to this rate.
    struct ClearDestination
    {
        // Holds a reference to the method object, so the guard must stay a local of this call.
        const CalcBedloadCapacity& capacity;
        ~ClearDestination() { capacity.destination = nullptr; }
    } clearDestination{*this};
    Grains result = calculate(riverReachProperties, overallMethods);
    // Taken: the frame has assigned the capacity to rate.
    if (destination == nullptr)
        return;
    *spareMixture = std::move(rate);
    // The old rate has just been moved into the spare, so rate is in a moved-from state until this
    // assignment gives it the result.
    rate = std::move(result);
}

// Callable only on a composition that is being given up, because a completed mixture is moved out
// and not copied. Without one, the mixture is copied, which leaves its source unchanged.
Grains CalcBedloadCapacity::Composition::takeMixture() &&
{
    if (completedMixture)
    {
        return std::move(*completedMixture);
    }
    return copyOfMixture();
}

// Adds the rates of all upstream cells to a copy of the active layer and makes that sum the
// mixture the formula works on. A volume of exactly zero still goes through, so an empty layer can
// be filled from upstream. On the early return volume, applies and completedMixture keep their
// values.
void CalcBedloadCapacity::completeFromUpstream(Composition& composition, const RiverReachProperties& riverReachProperties,
                                               const OverallMethods& overallMethods) const
{
    // Negative or not a number: no transport, and nothing is asked upstream.
    if (!(composition.volume >= 0.0))
    {
        return;
    }
    // A copy, so the cell's own active layer is not changed by the additions.
    Grains completed = *composition.activeLayer;
    for (const RiverReachProperties* upstreamCell : riverReachProperties.upstreamCells)
    {
        // The engine visits cells in ascending real cell ID, so a lower ID has its rate of this
        // pass stored already; the others are evaluated here (and not stored).
        if (upstreamCell->internalCellID < riverReachProperties.internalCellID)
        {
            // For a cell with ID 7 and upstream cells 5 and 9, cell 5 contributes its stored
            // erosionRate here, and cell 9 goes through calculate in the other branch.
            completed.add(upstreamCell->regularRiverReachProperties.erosionRate);
        }
        else
        {
            completed.add(calculate(*upstreamCell, overallMethods));
        }
    }
    // Must be read before the next line moves completed away.
    composition.volume = completed.getOverallVolume();
    composition.completedMixture.emplace(std::move(completed));
    // Decided again from the enlarged volume. The comparison is strict, so a volume equal to the
    // limit does not count as enough.
    composition.applies = composition.volume > emptyActiveLayerVolume;
}

// Scales a mixture so that its overall volume becomes the total rate and its proportions stay.
// Volumes of 1 and 3 with an overall volume of 4 and a total rate of 2 become 0.5 and 1.5. The
// overall volume must not be zero, as both branches divide by it.
void CalcBedloadCapacity::splitTotalRate(Grains& composition, double totalRate, double overallVolume, SplitOfTotalRate split)
{
    // Both branches agree in exact arithmetic but round at different points, so swapping them can
    // change the last digits of a result.
    if (split == SplitOfTotalRate::byVolumeThenByTotal)
    {
        composition *= 1.0 / overallVolume;
        composition *= totalRate;
        return;
    }
    composition *= totalRate / overallVolume;
}

// Multiplies the threshold by the ratio of a reduced slope to the unreduced one. The flag chooses
// the reduced slope: the cell's present sediment energy slope, or the one worked out for the flow
// at which motion would begin. Where no reduction can be determined, the threshold comes back
// unchanged.
double CalcBedloadCapacity::adjustCriticalDimensionlessShearStressToSlopeReduction(double dimensionlessCriticalShearStress,
                                                                                  bool thetaCriticalBasedOnConstantSred,
                                                                                  const std::vector<double>& fractionalAbundances,
                                                                                  const RiverReachProperties& riverReachProperties,
                                                                                  const OverallMethods& overallMethods)
{
    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    const double unreducedSlope = regular.unreducedSedimentEnergyslope;
    // A flat energy line has no reduction to apply; dividing by it would make the threshold not a
    // number and carry that into the strata and the bed elevation.
    if (unreducedSlope == 0.0 || !std::isfinite(unreducedSlope))
    {
        return dimensionlessCriticalShearStress;
    }
    if (!thetaCriticalBasedOnConstantSred)
    {
        // With a sediment energy slope of 0.02, an unreduced slope of 0.04 and a threshold of
        // 0.05, the ratio is 0.5 and the result 0.025.
        return (regular.sedimentEnergyslope / unreducedSlope) * dimensionlessCriticalShearStress;
    }
    const CalcGradient& slopeMethod = *overallMethods.sedimentEnergySlopeCalculationMethod;
    const CombinerVariables::TypesOfGradientCalculationMethod type = slopeMethod.getTypeOfGradientCalculationMethod();
    if (type != CombinerVariables::TypesOfGradientCalculationMethod::ReducedWaterEnergyslope
        && type != CombinerVariables::TypesOfGradientCalculationMethod::ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable)
    {
        // With any other slope method there is no reduction formula to evaluate at the critical
        // state, so the threshold stays as it is.
        return dimensionlessCriticalShearStress;
    }
    // Only the reduced slopes carry these codes.
    const ReducedWaterEnergyslope* reducedSlopeMethod = dynamic_cast<const ReducedWaterEnergyslope*>(&slopeMethod);
    // The cast gives null if a method reports one of the two codes without deriving from
    // ReducedWaterEnergyslope; this keeps the pointer from being dereferenced below.
    if (reducedSlopeMethod == nullptr)
    {
        return dimensionlessCriticalShearStress;
    }
    // The diameter at 50 percent of the given abundances, so the result depends on the mixture
    // passed in and not only on the cell.
    const double medianDiameter = Grains::getPercentileGrainDiameter(regular.overallParameters->fractionalGrainDiameters, fractionalAbundances, 50.0);
    // Runs the shear stress relation backwards: the hydraulic radius at which the median grain
    // just reaches the threshold on the unreduced slope. The reduction is then evaluated at that
    // radius, not at the cell's present flow.
    const double criticalHydraulicRadius = BasicCalculations::calculateHydraulicRadiusFromDimensionlessShearStress(
        dimensionlessCriticalShearStress, medianDiameter, unreducedSlope, riverReachProperties);
    // Always the depth-based equation, whatever the method uses for its own slopes.
    const double criticalReducedSlope =
        reducedSlopeMethod->convertSimpleToReducedSlope(unreducedSlope, criticalHydraulicRadius, riverReachProperties, false);
    // A critical reduced slope of 0.03 against an unreduced slope of 0.04 gives a ratio of 0.75,
    // which turns a threshold of 0.05 into 0.0375.
    return (criticalReducedSlope / unreducedSlope) * dimensionlessCriticalShearStress;
}

// Returns the values in a new vector; a caller that evaluates many cells can keep one vector and
// use the Into form directly.
std::vector<double> CalcBedloadCapacity::fractionalCriticalDimensionlessShearStresses(
    const CalcThresholdForInitiationOfBedloadMotion& thresholdCalculationMethod, const CalcHidingFactors& hidingFactorsCalculationMethod,
    bool thetaCriticalBasedOnConstantSred, const std::vector<double>& fractionalAbundances,
    const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods)
{
    std::vector<double> criticalValues;
    fractionalCriticalDimensionlessShearStressesInto(thresholdCalculationMethod, hidingFactorsCalculationMethod, thetaCriticalBasedOnConstantSred,
                                                     fractionalAbundances, riverReachProperties, overallMethods, criticalValues);
    return criticalValues;
}

void CalcBedloadCapacity::fractionalCriticalDimensionlessShearStressesInto(
    const CalcThresholdForInitiationOfBedloadMotion& thresholdCalculationMethod, const CalcHidingFactors& hidingFactorsCalculationMethod,
    bool thetaCriticalBasedOnConstantSred, const std::vector<double>& fractionalAbundances,
    const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods, std::vector<double>& criticalValues)
{
    // One vector serves twice: the inner call fills it with hiding factors, and the outer call
    // turns them into critical values. The second argument only binds a reference, so the order in
    // which the arguments are evaluated makes no difference.
    turnHidingFactorsIntoCriticalValues(
        criticalDimensionlessShearStressAndHidingFactorsInto(thresholdCalculationMethod, hidingFactorsCalculationMethod,
                                                             thetaCriticalBasedOnConstantSred, fractionalAbundances, riverReachProperties,
                                                             overallMethods, criticalValues),
        criticalValues);
}

// Returns the adjusted threshold and leaves the factors unmultiplied, for formulas that need the
// two apart. The abundances and the factors should be different vectors, since the abundances are
// an input of the call that writes the factors.
double CalcBedloadCapacity::criticalDimensionlessShearStressAndHidingFactorsInto(
    const CalcThresholdForInitiationOfBedloadMotion& thresholdCalculationMethod, const CalcHidingFactors& hidingFactorsCalculationMethod,
    bool thetaCriticalBasedOnConstantSred, const std::vector<double>& fractionalAbundances,
    const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods, std::vector<double>& factors)
{
    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    // The slope adjustment comes before any hiding factor is applied, so one ratio holds for all
    // grain fractions of the cell.
    const double dimensionlessCriticalShearStress = adjustCriticalDimensionlessShearStressToSlopeReduction(
        thresholdCalculationMethod.calculate(regular), thetaCriticalBasedOnConstantSred, fractionalAbundances, riverReachProperties, overallMethods);
    hidingFactorsCalculationMethod.calculateFractionalHidingFactorsInto(regular.overallParameters->fractionalGrainDiameters,
                                                                        fractionalAbundances, riverReachProperties, factors);
    return dimensionlessCriticalShearStress;
}

double CalcBedloadCapacity::fractionalAbundancesAndHidingFactorsInto(
    const Grains& composition, const CalcThresholdForInitiationOfBedloadMotion& thresholdCalculationMethod,
    const CalcHidingFactors& hidingFactorsCalculationMethod, bool thetaCriticalBasedOnConstantSred,
    const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods, std::vector<double>& abundances,
    std::vector<double>& factors)
{
    // Has to come first: both the median diameter in the slope adjustment and the hiding factors
    // are worked out from these abundances.
    composition.getOverallFractionalAbundance(abundances);
    return criticalDimensionlessShearStressAndHidingFactorsInto(thresholdCalculationMethod, hidingFactorsCalculationMethod,
                                                                thetaCriticalBasedOnConstantSred, abundances, riverReachProperties,
                                                                overallMethods, factors);
}

void CalcBedloadCapacity::fractionalAbundancesAndCriticalDimensionlessShearStressesInto(
    const Grains& composition, const CalcThresholdForInitiationOfBedloadMotion& thresholdCalculationMethod,
    const CalcHidingFactors& hidingFactorsCalculationMethod, bool thetaCriticalBasedOnConstantSred,
    const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods, std::vector<double>& abundances,
    std::vector<double>& criticalValues)
{
    // criticalValues holds the hiding factors until the outer call multiplies them by the returned
    // threshold. The abundances stay filled for the caller's further use.
    turnHidingFactorsIntoCriticalValues(fractionalAbundancesAndHidingFactorsInto(composition, thresholdCalculationMethod,
                                                                                 hidingFactorsCalculationMethod, thetaCriticalBasedOnConstantSred,
                                                                                 riverReachProperties, overallMethods, abundances, criticalValues),
                                        criticalValues);
}

RealisationDescription CalcBedloadCapacity::capacityDescription(
    CombinerVariables::TypesOfBedloadCapacityCalculationMethod formula, bool wordsEndWithFullStop,
    std::vector<ParameterDescription> parameters)
{
    // The label and the words both come from the same formula code, so the two cannot name
    // different formulas.
    return RealisationDescription(CombinerVariables::TypesOfCombinersAndInterfaces::CalcBedloadCapacity,
                                  CombinerVariables::textOf(formula), capacityWords(formula, wordsEndWithFullStop),
                                  std::move(parameters));
}

std::string CalcBedloadCapacity::capacityWords(CombinerVariables::TypesOfBedloadCapacityCalculationMethod formula,
                                               bool wordsEndWithFullStop)
{
    // The full stop is a choice of the caller, so descriptions can differ in their ending while
    // the rest of the sentence stays the same.
    return "the bedload capacity calculation method " + CombinerVariables::textOf(formula) +
           (wordsEndWithFullStop ? "." : "");
}

ParameterDescription CalcBedloadCapacity::thresholdParameter()
{
    // Kept in one place so that formulas using a threshold share the same parameter name, strategy
    // kind and label.
    return strategyParameter("thresholdCalculationMethod",
                             CombinerVariables::TypesOfCombinersAndInterfaces::CalcThresholdForInitiationOfBedloadMotion,
                             "Threshold calculation method for initiation of bedload motion:");
}

ParameterDescription CalcBedloadCapacity::hidingParameter()
{
    return strategyParameter("hidingFactorsCalculationMethod",
                             CombinerVariables::TypesOfCombinersAndInterfaces::CalcHidingFactors,
                             "Hiding factors calculation method:");
}

ParameterDescription CalcBedloadCapacity::thetaCriticalBasedOnConstantSredParameter()
{
    return flagParameter("thetaCriticalBasedOnConstantSred", "thetaCritical based on constant Sred:\t").inSetUp(false);
}

ParameterDescription CalcBedloadCapacity::useOnePointOneAsExponentForFroudeNumberParameter()
{
    // The only flag here that sets optional as well as inSetUp.
    return flagParameter("useOnePointOneAsExponentForFroudeNumber", "Use 1.1 as exponent for Froude-number:\t")
        .optional(false)
        .inSetUp(false);
}

ParameterDescription CalcBedloadCapacity::simplifiedEquationParameter()
{
    return flagParameter("simplifiedEquation", "Simplified equation:\t").inSetUp(true);
}

// Required in the set-up as well.
ParameterDescription CalcBedloadCapacity::takeArmourLayerIntoAccountParameter()
{
    // Left without the inSetUp call that the other three flags have; adding one would change how a
    // set-up may give it.
    return flagParameter("takeArmourLayerIntoAccount", "Take armour layer into account:\t");
}

} // namespace Kavrino

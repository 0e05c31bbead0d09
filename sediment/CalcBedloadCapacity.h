#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/Grains.h"
#include "foundation/RealisationDescription.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

class CalcHidingFactors;
class CalcThresholdForInitiationOfBedloadMotion;
class OverallMethods;

// Bedload transport capacity of one reach: per grain type and grain-size fraction the solid volume
// per second (m³/s, without pores) the flow can carry out of the reach.
//
// Every realisation runs inside one frame: it takes the active layer, completes an (almost) empty
// one from upstream supply, evaluates its formula on the resulting composition and turns the
// formula's numbers into a grain mixture. A new formula only supplies that evaluation:
//   fractional:     return calculateFractionalCapacity(reach, overallMethods,
//                       [&](const Grains& composition, double overallVolume, std::vector<double>& rates) { ... });
//                   (rates arrive as zeros, one per fraction; the frame distributes them over the grain types)
//   non-fractional: return calculateNonFractionalCapacity(reach, overallMethods, SplitOfTotalRate::...,
//                       [&](const Grains& composition, double overallVolume) { return totalRate; });
//                   (the frame splits the total in proportion to the composition)
// The formula runs once per evaluation, recursive evaluations for upstream reaches included, and
// never when the frame already knows the capacity is zero.
class CalcBedloadCapacity
{
public:
    virtual ~CalcBedloadCapacity();

    // The caller owns the returned copy.
    virtual CalcBedloadCapacity* createCalcBedloadCapacityMethodPointerCopy() const = 0;
    virtual ConstructionVariables createConstructionVariables() const = 0;
    // Holds the grain types of the mixture the formula was evaluated on. Changes nothing in the
    // reach; owned threshold methods may advance their own state. REQUIRES: every mixture has as
    // many fractions as the overall parameters have fractional grain diameters.
    virtual Grains calculate(const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods) const = 0;
    // calculate, assigned to rate. A formula evaluated by the frame below assigns its capacity to
    // rate in place, so that a reach keeping its grain types from step to step moves no mixture and
    // allocates none; for others the mixture rate held serves the frame's next copy of an active layer.
    void calculateInto(const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods, Grains& rate) const;

protected:
    CalcBedloadCapacity() = default;
    CalcBedloadCapacity(const CalcBedloadCapacity&) = default;
    CalcBedloadCapacity& operator=(const CalcBedloadCapacity&) = default;

    // How a non-fractional total Q is split over a composition of volume V.
    enum class SplitOfTotalRate
    {
        byVolumeThenByTotal, // every value times 1 / V, then times Q
        byTotalPerVolume     // every value times Q / V in one step
    };

    // The mixture a formula works on: the active layer itself, or its copy completed from upstream.
    class Composition
    {
    public:
        const Grains& mixture() const { return completedMixture ? *completedMixture : *activeLayer; }
        double overallVolume() const { return volume; }
        // False where the capacity is zero without evaluating the formula.
        bool formulaApplies() const { return applies; }
        // Fraction count of the active layer: the length of a fractional rate list.
        std::size_t numberOfFractions() const { return fractions; }
        // The mixture's grain types holding zeros.
        Grains zeroCapacity() const;
        // The mixture as a value of its own, moved where the frame already holds a copy.
        Grains takeMixture() &&;
        // The mixture, or its grain types holding zeros, assigned to target (in place where target
        // holds the same grain types).
        void assignMixtureTo(Grains& target) const { target = mixture(); }
        void assignZeroCapacityTo(Grains& target) const;
        // A copy of the mixture, made in the storage of the frame's spare mixture where there is one.
        Grains copyOfMixture() const;

    private:
        friend class CalcBedloadCapacity;
        Composition(const Grains& activeLayer, double volume, std::size_t fractions) :
            activeLayer(&activeLayer), volume(volume), fractions(fractions) {}

        const Grains* activeLayer;
        Grains* spare = nullptr;
        std::optional<Grains> completedMixture;
        double volume;
        std::size_t fractions;
        bool applies = false;
    };

    // The frame before the formula: active layer, zero cases and the completion from upstream.
    // Upstream reaches of lower real cell ID contribute their stored erosion rate, the others this
    // object's capacity, calculated afresh. A filled active layer, the rule, is decided here.
    Composition composeMixture(const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods) const
    {
        const Grains& activeLayer = activeLayerOf(riverReachProperties);
        Composition composition(activeLayer, activeLayer.getOverallVolume(),
                                static_cast<std::size_t>(activeLayer.getNumberOfFractions()));
        composition.spare = &*spareMixture;
        if (composition.volume > emptyActiveLayerVolume)
        {
            composition.applies = true;
            return composition;
        }
        completeFromUpstream(composition, riverReachProperties, overallMethods);
        return composition;
    }

    // Both return the capacity, or, evaluated for calculateInto, assign it to its rate and return
    // the empty mixture; a formula's calculate therefore returns what they return, and calls one of
    // them once.
    template <typename FractionalFormula>
    Grains calculateFractionalCapacity(const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods,
                                       FractionalFormula&& formula) const;
    template <typename TotalRateFormula>
    Grains calculateNonFractionalCapacity(const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods,
                                          SplitOfTotalRate split, TotalRateFormula&& formula) const;

    // Corrects the threshold's critical dimensionless shear stress for the part of the slope that
    // form roughness consumes: by S_reduced / S_unreduced of the reach (flag false), or by the
    // reduction the sediment-energy-slope method gives at the hydraulic radius where the
    // unreduced slope reaches the threshold on the composition's D50 (flag true; only for the
    // reduced-slope methods). Without an unreduced slope (0 or not finite) the value is kept. The
    // composition comes as its overall fractional abundances.
    static double adjustCriticalDimensionlessShearStressToSlopeReduction(double dimensionlessCriticalShearStress,
                                                                         bool thetaCriticalBasedOnConstantSred,
                                                                         const std::vector<double>& fractionalAbundances,
                                                                         const RiverReachProperties& riverReachProperties,
                                                                         const OverallMethods& overallMethods);
    // The critical dimensionless shear stress of every fraction: the threshold method's value, adjusted
    // as above, times the fraction's hiding factor. The threshold method is asked before the hiding method.
    static std::vector<double> fractionalCriticalDimensionlessShearStresses(
        const CalcThresholdForInitiationOfBedloadMotion& thresholdCalculationMethod, const CalcHidingFactors& hidingFactorsCalculationMethod,
        bool thetaCriticalBasedOnConstantSred, const std::vector<double>& fractionalAbundances,
        const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods);
    // The same values written into the given list, which keeps its storage between evaluations.
    static void fractionalCriticalDimensionlessShearStressesInto(
        const CalcThresholdForInitiationOfBedloadMotion& thresholdCalculationMethod, const CalcHidingFactors& hidingFactorsCalculationMethod,
        bool thetaCriticalBasedOnConstantSred, const std::vector<double>& fractionalAbundances,
        const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods, std::vector<double>& criticalValues);
    // The two factors of those values: returns the threshold method's value, adjusted as above, and
    // writes the hiding factors into factors; the critical value of fraction i is the returned value
    // times factors[i]. The threshold method is asked before the hiding method.
    static double criticalDimensionlessShearStressAndHidingFactorsInto(
        const CalcThresholdForInitiationOfBedloadMotion& thresholdCalculationMethod, const CalcHidingFactors& hidingFactorsCalculationMethod,
        bool thetaCriticalBasedOnConstantSred, const std::vector<double>& fractionalAbundances,
        const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods, std::vector<double>& factors);
    // The composition's overall abundances into abundances, then from them the adjusted threshold value,
    // returned, and the hiding factors into factors (as above), for a formula that multiplies the two
    // where it reads them.
    static double fractionalAbundancesAndHidingFactorsInto(
        const Grains& composition, const CalcThresholdForInitiationOfBedloadMotion& thresholdCalculationMethod,
        const CalcHidingFactors& hidingFactorsCalculationMethod, bool thetaCriticalBasedOnConstantSred,
        const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods, std::vector<double>& abundances,
        std::vector<double>& factors);
    // The composition's overall abundances into abundances, then from them the critical values of its
    // fractions (as above) into criticalValues: the lists a fractional formula keeps between evaluations.
    static void fractionalAbundancesAndCriticalDimensionlessShearStressesInto(
        const Grains& composition, const CalcThresholdForInitiationOfBedloadMotion& thresholdCalculationMethod,
        const CalcHidingFactors& hidingFactorsCalculationMethod, bool thetaCriticalBasedOnConstantSred,
        const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods, std::vector<double>& abundances,
        std::vector<double>& criticalValues);
    // The description of a formula with these parameters, in reading order. Its missing-label texts
    // name "the bedload capacity calculation method <formula>", ending with a full stop only where
    // asked; capacityWords gives the other form for single parameters.
    static RealisationDescription capacityDescription(CombinerVariables::TypesOfBedloadCapacityCalculationMethod formula,
                                                      bool wordsEndWithFullStop, std::vector<ParameterDescription> parameters);
    static std::string capacityWords(CombinerVariables::TypesOfBedloadCapacityCalculationMethod formula,
                                     bool wordsEndWithFullStop);
    // The parameters several formulas share, with their report captions and set-up defaults.
    static ParameterDescription thresholdParameter();
    static ParameterDescription hidingParameter();
    static ParameterDescription thetaCriticalBasedOnConstantSredParameter();
    static ParameterDescription useOnePointOneAsExponentForFroudeNumberParameter();
    static ParameterDescription simplifiedEquationParameter();
    static ParameterDescription takeArmourLayerIntoAccountParameter();

private:
    // Volume per unit bed surface (m) at or below which an active layer counts as empty: the same
    // bound decides on the completion from upstream and on a zero capacity.
    static constexpr double emptyActiveLayerVolume = 1e-9;

    static const Grains& activeLayerOf(const RiverReachProperties& riverReachProperties)
    {
        return riverReachProperties.regularRiverReachProperties.strataPerUnitBedSurface.at(0);
    }
    // The zero cases and the completion of an active layer not above the bound.
    void completeFromUpstream(Composition& composition, const RiverReachProperties& riverReachProperties,
                              const OverallMethods& overallMethods) const;

    // Storage handed back by calculateInto, and the rates list of the last evaluation; no state
    // between evaluations.
    mutable Grains::Scratch spareMixture;
    mutable std::vector<double> spareRates;
    // The rate calculateInto assigns to, while its evaluation runs and until the frame takes it.
    mutable Grains* destination = nullptr;

    // The rate calculateInto asks for, taken at the start of an evaluation, so that evaluations for
    // upstream reaches within it return their capacities.
    Grains* takeDestination() const
    {
        Grains* rate = destination;
        destination = nullptr;
        return rate;
    }
    // Whether a list holds a negative value or -0, the only values a spread rate can refuse.
    static bool anyWithSignBit(const std::vector<double>& values)
    {
        return std::any_of(values.begin(), values.end(), [](double value) { return std::signbit(value); });
    }

    // The composition becomes the split rate, in place.
    static void splitTotalRate(Grains& composition, double totalRate, double overallVolume, SplitOfTotalRate split);
};

template <typename FractionalFormula>
Grains CalcBedloadCapacity::calculateFractionalCapacity(const RiverReachProperties& riverReachProperties,
                                                        const OverallMethods& overallMethods, FractionalFormula&& formula) const
{
    Grains* const rate = takeDestination();
    Composition composition = composeMixture(riverReachProperties, overallMethods);
    if (!composition.formulaApplies())
    {
        if (rate != nullptr)
        {
            composition.assignZeroCapacityTo(*rate);
            return Grains();
        }
        return composition.zeroCapacity();
    }
    // The list of the last evaluation, taken out so that an evaluation within the formula gets its own.
    std::vector<double> rates = std::move(spareRates);
    if (rates.size() == composition.numberOfFractions())
        std::fill(rates.begin(), rates.end(), 0.0);
    else
        rates.assign(composition.numberOfFractions(), 0.0);
    formula(composition.mixture(), composition.overallVolume(), rates);
    if (rate != nullptr && !anyWithSignBit(rates))
    {
        composition.assignMixtureTo(*rate);
        Grains::distributeFractionalAbundanceInPlace(rates, *rate);
        spareRates = std::move(rates);
        return Grains();
    }
    // A rate that may be refused is spread apart, so that the refusal leaves the cell's rate as it was.
    destination = rate;
    // The capacity is made from the mixture where it lies: it is returned without a move.
    Grains capacity = std::move(composition).takeMixture();
    Grains::distributeFractionalAbundanceInPlace(rates, capacity);
    spareRates = std::move(rates);
    return capacity;
}

template <typename TotalRateFormula>
Grains CalcBedloadCapacity::calculateNonFractionalCapacity(const RiverReachProperties& riverReachProperties,
                                                           const OverallMethods& overallMethods, SplitOfTotalRate split,
                                                           TotalRateFormula&& formula) const
{
    Grains* const rate = takeDestination();
    Composition composition = composeMixture(riverReachProperties, overallMethods);
    if (!composition.formulaApplies())
    {
        if (rate != nullptr)
        {
            composition.assignZeroCapacityTo(*rate);
            return Grains();
        }
        return composition.zeroCapacity();
    }
    const double overallVolume = composition.overallVolume();
    const double totalRate = formula(composition.mixture(), overallVolume);
    if (rate != nullptr && !std::signbit(totalRate) && !std::signbit(overallVolume))
    {
        composition.assignMixtureTo(*rate);
        splitTotalRate(*rate, totalRate, overallVolume, split);
        return Grains();
    }
    destination = rate;
    Grains capacity = std::move(composition).takeMixture();
    splitTotalRate(capacity, totalRate, overallVolume, split);
    return capacity;
}

} // namespace Kavrino

#include "hydraulics/ReducedWaterEnergyslope.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/BasicCalculations.h"
#include "foundation/BitwiseComparison.h"
#include "foundation/Grains.h"
#include "foundation/UniqueNumbers.h"
#include "hydraulics/BedrockRoughnessContribution.h"
#include "state/ChannelGeometry.h"
#include "state/GeometricalChannelBehaviour.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "state/RegularRiverSystemProperties.h"
#include "state/RiverReachProperties.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino
{

namespace
{

const RiverReachProperties& cellAt(const RiverSystemProperties& riverSystemProperties, int cellIndex)
{
    return riverSystemProperties.regularRiverSystemProperties.cellProperties.at(static_cast<std::size_t>(cellIndex));
}

using ReducedSlopeInputs = RegularRiverReachProperties::ReducedSlopeMemo::Inputs;

// A mixture's stamp for a key to be stored, drawn where there is none; for a look-up the one drawn, or 0
// after a change, which finds no stored key: the look-up draws none.
template <bool ForStoring>
std::uint64_t stampOf(const Grains& mixture)
{
    if constexpr (ForStoring)
    {
        return mixture.getContentStamp();
    }
    else
    {
        return mixture.getDrawnContentStamp();
    }
}

// What the cell's front memo keys a conversion with the mean flow depth on, for the converting object
// standing for its own values by its identity: a callable that hands each word, and last the fraction
// diameters, which may change in place at any time, to a visitor while it returns true. The count of
// strata needs no word: the conversion reads only the top two, and is kept only where there are two or
// more. The words at the ends of the longest pointer chains come first, the channel's (cell, channel
// behaviour, channel) before the strata's: a look-up is mostly the wait for these loads, and words asked
// for first are loaded first, so the waits overlap the rest of the comparison instead of following it.
// REQUIRES: two strata or more.
template <bool ForStoring>
auto frontMemoKey(std::uint64_t identity, double simpleSlope, const RiverReachProperties& riverReachProperties)
{
    return [identity, simpleSlope, &riverReachProperties](auto visit) {
        const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
        const Grains* strata = regular.strataPerUnitBedSurface.data();
        return visit(riverReachProperties.geometricalChannelBehaviour->alluviumChannel->getParametersStamp()) &&
               visit(stampOf<ForStoring>(strata[0])) && visit(stampOf<ForStoring>(strata[1])) &&
               visit(BitwiseComparison::bitsOf(simpleSlope)) && visit(BitwiseComparison::bitsOf(regular.maximumWaterdepth)) &&
               visit(BitwiseComparison::bitsOf(regular.activeWidth)) && visit(BitwiseComparison::bitsOf(regular.discharge)) &&
               visit(identity) && visit(BitwiseComparison::bitsOf(regular.overallParameters->gravityAcceleration)) &&
               visit(regular.overallParameters->fractionalGrainDiameters);
    };
}

// The sweeps that ask for the sediment energy slopes go from upstream to downstream, and a cell's
// look-up in its front memo waits mostly for lines no earlier work of the sweep brought near: its memo
// and the stamps of its top two strata. Asked for while the cell before it is answered, they are on
// their way when its turn comes. Only a hint: a prefetch never faults.
void prefetchFrontMemoLookUpOf(const RiverReachProperties* cell)
{
    if (cell == nullptr)
    {
        return;
    }
    const RegularRiverReachProperties& regular = cell->regularRiverReachProperties;
    // The key's words and, for the usual counts of fractions, its list lie on the memo's first two lines.
    const char* memo = reinterpret_cast<const char*>(&regular.reducedSlopeFrontMemo);
    __builtin_prefetch(memo);
    __builtin_prefetch(memo + 64);
    const std::vector<Grains>& strata = regular.strataPerUnitBedSurface;
    if (strata.size() >= 2)
    {
        strata[0].prefetchContentStamp();
        strata[1].prefetchContentStamp();
    }
}

// The front memo keys on the top two strata; the margin answers at once.
bool keptInFrontMemo(const RiverReachProperties& riverReachProperties)
{
    return !riverReachProperties.downstreamMarginCell && riverReachProperties.regularRiverReachProperties.strataPerUnitBedSurface.size() >= 2;
}

// value == 0.0 (0 or -0), told by the bits without the test for NaN a comparison needs: asked on
// every conversion.
bool isZero(double value)
{
    return (BitwiseComparison::bitsOf(value) << 1) == 0;
}

// The velocity capped at the one at which the flow reaches the maximum Froude number, the cube root of
// cubeOfMaximumVelocity as pow(cube, 1/3). Where velocity³ lies below the cube by a margin far wider than
// the rounding of the products and pow's deviation from the exact cube root (below 1e-13 relative), the
// velocity is below the limit and the limit is not worked out: the comparison comes out as it would.
// Otherwise the limit is kept in a memo of the cell of its own: it stays while the slope alone changes.
double velocityCappedAtMaximumFroudeNumber(double velocity, double cubeOfMaximumVelocity, const RegularRiverReachProperties& regular)
{
    if (velocity * velocity * velocity < cubeOfMaximumVelocity * 0.999999)
    {
        return velocity;
    }
    double maximumVelocity;
    if (const double* known = regular.maximumVelocityMemo.find(cubeOfMaximumVelocity))
    {
        maximumVelocity = *known;
    }
    else
    {
        maximumVelocity = std::pow(cubeOfMaximumVelocity, 1.0 / 3.0);
        regular.maximumVelocityMemo.store({cubeOfMaximumVelocity}, maximumVelocity);
    }
    return velocity > maximumVelocity ? maximumVelocity : velocity;
}

// The conversion itself, for inputs in the order of ReducedSlopeInputs: slope, flow depth, discharge,
// cross-sectional area, gravity, diameter, exponent, maximum Froude number, 1 for the q-based form.
// Kept out of line: most calls find their answer in the memo and need none of its registers.
[[gnu::noinline]] double reducedSlopeOf(const ReducedSlopeInputs& inputs, const RegularRiverReachProperties& regular)
{
    const double slope = inputs[0];
    const double flowDepth = inputs[1];
    const double discharge = inputs[2];
    const double area = inputs[3];
    const double g = inputs[4];
    const double diameter = inputs[5];
    const double stressPartitioningExponent = inputs[6];
    const double maximumFroudeNumber = inputs[7];
    const bool calculationBasedOnqInsteadOfh = inputs[8] != 0.0;

    const double unitDischarge = discharge / (area / flowDepth);
    // The cube of the velocity at which flow of this unit discharge reaches the maximum Froude number.
    const double cubeOfMaximumVelocity = unitDischarge * g * (maximumFroudeNumber * maximumFroudeNumber);

    double ratio;
    if (calculationBasedOnqInsteadOfh)
    {
        const double gSD = g * slope * diameter;
        const double scaleVelocity = std::sqrt(gSD);
        const double dimensionlessUnitDischarge = unitDischarge / std::sqrt(gSD * diameter * diameter);
        const double velocity = velocityCappedAtMaximumFroudeNumber(
            1.443 * scaleVelocity * std::pow(dimensionlessUnitDischarge, 0.6)
                * std::pow(1.0 + std::pow(dimensionlessUnitDischarge / 43.78, 0.8214), -0.2435),
            cubeOfMaximumVelocity, regular);
        // The large-discharge limit of the same equation: grain resistance alone.
        const double grainVelocity = 3.074 * scaleVelocity * std::pow(dimensionlessUnitDischarge, 0.4);
        ratio = std::pow(velocity / grainVelocity, 1.5);
    }
    else
    {
        const double relativeDepth = flowDepth / diameter;
        const double shearVelocity = std::sqrt(flowDepth * g * slope);
        // Variable-power equation with a1 = 6.5 and a2 = 2.5.
        const double velocity = velocityCappedAtMaximumFroudeNumber(
            16.25 * shearVelocity * relativeDepth / std::sqrt(6.25 * std::pow(relativeDepth, 5.0 / 3.0) + 42.25),
            cubeOfMaximumVelocity, regular);
        // The deep-flow limit of the same equation: grain resistance alone.
        const double grainVelocity = 6.5 * shearVelocity * std::pow(relativeDepth, 1.0 / 6.0);
        ratio = velocity / grainVelocity;
    }
    return std::pow(ratio, stressPartitioningExponent) * slope;
}

} // namespace

ReducedWaterEnergyslope::ReducedWaterEnergyslope(double stressPartitioningExponent, bool calculationBasedOnqInsteadOfh,
                                                 double maximumFroudeNumber, bool ensureMinimumInputSlope,
                                                 double minimumInputSlope) :
    ReducedWaterEnergyslope(CombinerVariables::TypesOfGradientCalculationMethod::ReducedWaterEnergyslope, true,
                            stressPartitioningExponent, calculationBasedOnqInsteadOfh, maximumFroudeNumber,
                            ensureMinimumInputSlope, minimumInputSlope)
{
}

ReducedWaterEnergyslope::ReducedWaterEnergyslope(CombinerVariables::TypesOfGradientCalculationMethod typeOfGradientCalculationMethod,
                                                 bool usesWaterEnergyslopeVariable, double stressPartitioningExponent,
                                                 bool calculationBasedOnqInsteadOfh, double maximumFroudeNumber,
                                                 bool ensureMinimumInputSlope, double minimumInputSlope) :
    CalcGradient(typeOfGradientCalculationMethod, false, usesWaterEnergyslopeVariable),
    stressPartitioningExponent(stressPartitioningExponent),
    calculationBasedOnqInsteadOfh(calculationBasedOnqInsteadOfh),
    maximumFroudeNumber(maximumFroudeNumber),
    ensureMinimumInputSlope(ensureMinimumInputSlope),
    minimumInputSlope(minimumInputSlope),
    identity(UniqueNumbers::draw())
{
    // Written so that values that are not a number pass.
    if (ensureMinimumInputSlope && minimumInputSlope <= 0.0)
    {
        throw std::string("ReducedWaterEnergyslope requires a positive minimumInputSlope.");
    }
    if (maximumFroudeNumber < 0.5)
    {
        throw std::string("The maximum Froude number cannot be smaller than 0.5. (ReducedWaterEnergyslope)");
    }
}

ReducedWaterEnergyslope::~ReducedWaterEnergyslope() = default;

CalcGradient* ReducedWaterEnergyslope::createCalcGradientMethodPointerCopy() const
{
    return new ReducedWaterEnergyslope(stressPartitioningExponent, calculationBasedOnqInsteadOfh, maximumFroudeNumber,
                                       ensureMinimumInputSlope, minimumInputSlope);
}

std::vector<ParameterDescription> ReducedWaterEnergyslope::reducedSlopeParameters(const std::string& exponentMissingText)
{
    ParameterDescription exponent = numberParameter("stressPartitioningExponent", "Stress partitioning exponent:\t");
    exponent.missingText = exponentMissingText;
    return {std::move(exponent), flagParameter("calculationBasedOnqInsteadOfh", "Calculation based on q instead of h:\t"),
            numberParameter("maximumFroudeNumber", "Maximum Froude number:\t"),
            flagParameter("ensureMinimumInputSlope", "Ensure minimum input slope:\t"),
            // Recorded in any case, reported only where it acts.
            numberParameter("minimumInputSlope", "Minimum input slopet:\t").reportedOnlyWhen("ensureMinimumInputSlope")};
}

ConstructionVariables ReducedWaterEnergyslope::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({stressPartitioningExponent, calculationBasedOnqInsteadOfh,
                                             maximumFroudeNumber, ensureMinimumInputSlope, minimumInputSlope});
}

const DescribedRealisation<CalcGradient>& ReducedWaterEnergyslope::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfGradientCalculationMethod;
    static const DescribedRealisation<CalcGradient> described{
        describedRealisation(Interfaces::CalcGradient, Type::ReducedWaterEnergyslope,
                             reducedSlopeParameters(
                                 // The text misspells the exponent's label; the label read is spelt right.
                                 "The variable stressPartitioingExponent is needed for the construction of the "
                                 "CalcGradient ReducedWaterEnergyslope.")),
        [](const ParameterValues& values) -> std::unique_ptr<CalcGradient>
        {
            return std::make_unique<ReducedWaterEnergyslope>(
                values.number("stressPartitioningExponent"), values.flag("calculationBasedOnqInsteadOfh"),
                values.number("maximumFroudeNumber"), values.flag("ensureMinimumInputSlope"),
                values.number("minimumInputSlope"));
        }};
    return described;
}

// The single-cell and list forms inline all but the out-of-line parts: most of their calls are answered
// by the cell's front memo.
[[gnu::flatten]] double ReducedWaterEnergyslope::calculate(const RiverReachProperties& riverReachProperties) const
{
    return convertSimpleToReducedSlope(riverReachProperties.regularRiverReachProperties.waterEnergyslope, riverReachProperties);
}

double ReducedWaterEnergyslope::calculate(const RiverSystemProperties& riverSystemProperties, int cellIndex) const
{
    return calculate(cellAt(riverSystemProperties, cellIndex));
}

std::vector<double> ReducedWaterEnergyslope::calculate(const RiverSystemProperties& riverSystemProperties) const
{
    return convertSimpleToReducedSlope(riverSystemProperties.regularRiverSystemProperties.extractSingleRegularParameter(
                                           CombinerVariables::TypesOfRegularRiverReachProperties::waterEnergyslope),
                                       riverSystemProperties);
}

double ReducedWaterEnergyslope::calculate(const std::vector<double>&, const std::vector<double>&, int) const
{
    throw std::string("The method ReducedWaterEnergyslope::calculate is not defined for input without river parameters");
}

std::vector<double> ReducedWaterEnergyslope::calculate(const std::vector<double>&, const std::vector<double>&) const
{
    throw std::string("The method ReducedWaterEnergyslope::calculate is not defined for input without river parameters");
}

[[gnu::flatten]] std::pair<double, double> ReducedWaterEnergyslope::calculateReducedAndUnreducedSedimentEnergyslope(
    const RiverReachProperties& riverReachProperties) const
{
    prefetchFrontMemoLookUpOf(riverReachProperties.downstreamCell);
    const double unreduced = riverReachProperties.regularRiverReachProperties.waterEnergyslope;
    return std::make_pair(convertSimpleToReducedSlope(unreduced, riverReachProperties), unreduced);
}

std::pair<double, double> ReducedWaterEnergyslope::calculateReducedAndUnreducedSedimentEnergyslope(
    const RiverSystemProperties& riverSystemProperties, int cellIndex) const
{
    return calculateReducedAndUnreducedSedimentEnergyslope(cellAt(riverSystemProperties, cellIndex));
}

std::pair<std::vector<double>, std::vector<double>> ReducedWaterEnergyslope::calculateReducedAndUnreducedSedimentEnergyslope(
    const RiverSystemProperties& riverSystemProperties) const
{
    std::vector<double> unreduced = riverSystemProperties.regularRiverSystemProperties.extractSingleRegularParameter(
        CombinerVariables::TypesOfRegularRiverReachProperties::waterEnergyslope);
    std::vector<double> reduced = convertSimpleToReducedSlope(unreduced, riverSystemProperties);
    return std::make_pair(std::move(reduced), std::move(unreduced));
}

void ReducedWaterEnergyslope::calculateInto(const RiverSystemProperties& riverSystemProperties, std::vector<double>& slopes) const
{
    riverSystemProperties.regularRiverSystemProperties.extractSingleRegularParameter(
        CombinerVariables::TypesOfRegularRiverReachProperties::waterEnergyslope, slopes);
    convertSimpleToReducedSlope(slopes, riverSystemProperties, stressPartitioningExponent, maximumFroudeNumber,
                                calculationBasedOnqInsteadOfh, slopes);
}

void ReducedWaterEnergyslope::calculateReducedAndUnreducedSedimentEnergyslopeInto(const RiverSystemProperties& riverSystemProperties,
                                                                                  std::vector<double>& reduced,
                                                                                  std::vector<double>& unreduced) const
{
    riverSystemProperties.regularRiverSystemProperties.extractSingleRegularParameter(
        CombinerVariables::TypesOfRegularRiverReachProperties::waterEnergyslope, unreduced);
    convertSimpleToReducedSlope(unreduced, riverSystemProperties, stressPartitioningExponent, maximumFroudeNumber,
                                calculationBasedOnqInsteadOfh, reduced);
}

double ReducedWaterEnergyslope::representativeGrainDiameter(const RiverReachProperties& riverReachProperties) const
{
    return BedrockRoughnessContribution::blendDiameterWithBedrockRoughnessByCoveredShare(
        riverReachProperties, percentileDiameterOfActiveLayer(riverReachProperties),
        "The AdditionalRiverReachPropertyType BedrockRoughnessEquivalentRepresentativeGrainDiameter is needed for ReducedWaterEnergyslope.");
}

double ReducedWaterEnergyslope::percentileDiameterOfActiveLayer(const RiverReachProperties& riverReachProperties)
{
    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    return regular.strataPerUnitBedSurface.at(0).getPercentileGrainDiameter(regular.overallParameters->fractionalGrainDiameters, 84.0);
}

double ReducedWaterEnergyslope::convertSimpleToReducedSlope(double simpleSlope, double flowDepth,
                                                            const RiverReachProperties& riverReachProperties,
                                                            double stressPartitioningExponent, double maximumFroudeNumber,
                                                            bool calculationBasedOnqInsteadOfh) const
{
    if (riverReachProperties.downstreamMarginCell)
    {
        return simpleSlope;
    }
    return convertOffTheMargin(simpleSlope, flowDepth, riverReachProperties, stressPartitioningExponent, maximumFroudeNumber,
                               calculationBasedOnqInsteadOfh,
                               [this, &riverReachProperties] { return representativeGrainDiameter(riverReachProperties); });
}

template <typename RepresentativeDiameter>
double ReducedWaterEnergyslope::convertOffTheMargin(double simpleSlope, double flowDepth, const RiverReachProperties& riverReachProperties,
                                                    double stressPartitioningExponent, double maximumFroudeNumber,
                                                    bool calculationBasedOnqInsteadOfh, RepresentativeDiameter representativeDiameter) const
{
    double slope = simpleSlope;
    if (ensureMinimumInputSlope)
    {
        if (minimumInputSlope > simpleSlope)
        {
            slope = minimumInputSlope;
        }
    }
    else if (simpleSlope < 0.0)
    {
        throw BasicCalculations::messageAtPlaceOfReach(
            "At ", riverReachProperties, " occurence of negative water energyslope. (ReducedWaterEnergyslope)");
    }
    const double diameter = representativeDiameter();

    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    // Without slope or without flow nothing is partitioned: both velocities would be zero and
    // their ratio not a number, which would reach the transport capacity.
    if (isZero(slope) || isZero(flowDepth) || isZero(regular.discharge))
    {
        return 0.0;
    }

    const double area = riverReachProperties.geometricalChannelBehaviour->alluviumChannel->convertMaximumFlowDepthIntoCrossSectionalArea(
        regular.maximumWaterdepth);
    const double g = regular.overallParameters->gravityAcceleration;
    // 1 or 0, converted without a branch.
    const double basedOnq = static_cast<double>(calculationBasedOnqInsteadOfh);
    // Between changes of the cell the same conversion is asked for many times in a step.
    if (const double* known = regular.reducedSlopeMemo.find(slope, flowDepth, regular.discharge, area, g, diameter,
                                                            stressPartitioningExponent, maximumFroudeNumber, basedOnq))
    {
        return *known;
    }
    const ReducedSlopeInputs inputs{slope, flowDepth, regular.discharge, area, g, diameter, stressPartitioningExponent, maximumFroudeNumber,
                                    basedOnq};
    const double reducedSlope = reducedSlopeOf(inputs, regular);
    regular.reducedSlopeMemo.store(inputs, reducedSlope);
    return reducedSlope;
}

double ReducedWaterEnergyslope::convertSimpleToReducedSlope(double simpleSlope, double flowDepth,
                                                            const RiverReachProperties& riverReachProperties,
                                                            bool calculationBasedOnqInsteadOfh) const
{
    return convertSimpleToReducedSlope(simpleSlope, flowDepth, riverReachProperties, stressPartitioningExponent,
                                       maximumFroudeNumber, calculationBasedOnqInsteadOfh);
}

double ReducedWaterEnergyslope::convertSimpleToReducedSlope(double simpleSlope, const RiverReachProperties& riverReachProperties,
                                                            double stressPartitioningExponent, double maximumFroudeNumber,
                                                            bool calculationBasedOnqInsteadOfh) const
{
    if (usesOwnValues(stressPartitioningExponent, maximumFroudeNumber, calculationBasedOnqInsteadOfh))
    {
        return convertWithOwnValues(simpleSlope, riverReachProperties);
    }
    return convertAtMeanFlowDepth(simpleSlope, riverReachProperties, stressPartitioningExponent, maximumFroudeNumber,
                                  calculationBasedOnqInsteadOfh);
}

double ReducedWaterEnergyslope::convertWithOwnValues(double simpleSlope, const RiverReachProperties& riverReachProperties) const
{
    if (keptInFrontMemo(riverReachProperties))
    {
        if (const double* known = riverReachProperties.regularRiverReachProperties.reducedSlopeFrontMemo.find(
                frontMemoKey<false>(identity, simpleSlope, riverReachProperties)))
        {
            return *known;
        }
    }
    return convertAndRemember(simpleSlope, riverReachProperties);
}

double ReducedWaterEnergyslope::convertAndRemember(double simpleSlope, const RiverReachProperties& riverReachProperties) const
{
    // A bed without sublayer is never kept: its conversion refreshes the sorting's layer thickness
    // every time.
    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    if (!keptInFrontMemo(riverReachProperties) || !BedrockRoughnessContribution::bedHasSublayer(regular.strataPerUnitBedSurface))
    {
        return convertAtMeanFlowDepth(simpleSlope, riverReachProperties, stressPartitioningExponent, maximumFroudeNumber,
                                      calculationBasedOnqInsteadOfh);
    }
    // No margin, and a covered bed, whose representative diameter is the active layer's own.
    const double meanFlowDepth = riverReachProperties.geometricalChannelBehaviour->alluviumChannel->getMeanFlowDepthForActiveWidth(
        regular.maximumWaterdepth, regular.activeWidth);
    const double reducedSlope =
        convertOffTheMargin(simpleSlope, meanFlowDepth, riverReachProperties, stressPartitioningExponent, maximumFroudeNumber,
                            calculationBasedOnqInsteadOfh, [&riverReachProperties] { return percentileDiameterOfActiveLayer(riverReachProperties); });
    // A throw above stores nothing. The conversion leaves the strata as they are, so the key is the one
    // looked for.
    regular.reducedSlopeFrontMemo.store(frontMemoKey<true>(identity, simpleSlope, riverReachProperties), reducedSlope);
    return reducedSlope;
}

double ReducedWaterEnergyslope::convertAtMeanFlowDepth(double simpleSlope, const RiverReachProperties& riverReachProperties,
                                                       double stressPartitioningExponent, double maximumFroudeNumber,
                                                       bool calculationBasedOnqInsteadOfh) const
{
    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    const double meanFlowDepth = riverReachProperties.geometricalChannelBehaviour->alluviumChannel->getMeanFlowDepthForActiveWidth(
        regular.maximumWaterdepth, regular.activeWidth);
    return convertSimpleToReducedSlope(simpleSlope, meanFlowDepth, riverReachProperties, stressPartitioningExponent,
                                       maximumFroudeNumber, calculationBasedOnqInsteadOfh);
}

double ReducedWaterEnergyslope::convertSimpleToReducedSlope(double simpleSlope, const RiverReachProperties& riverReachProperties) const
{
    return convertWithOwnValues(simpleSlope, riverReachProperties);
}

std::vector<double> ReducedWaterEnergyslope::convertSimpleToReducedSlope(const std::vector<double>& simpleSlopes,
                                                                         const RiverSystemProperties& riverSystemProperties,
                                                                         double stressPartitioningExponent,
                                                                         double maximumFroudeNumber,
                                                                         bool calculationBasedOnqInsteadOfh) const
{
    std::vector<double> result;
    convertSimpleToReducedSlope(simpleSlopes, riverSystemProperties, stressPartitioningExponent, maximumFroudeNumber,
                                calculationBasedOnqInsteadOfh, result);
    return result;
}

[[gnu::flatten]] void ReducedWaterEnergyslope::convertSimpleToReducedSlope(const std::vector<double>& simpleSlopes,
                                                          const RiverSystemProperties& riverSystemProperties,
                                                          double stressPartitioningExponent, double maximumFroudeNumber,
                                                          bool calculationBasedOnqInsteadOfh, std::vector<double>& reducedSlopes) const
{
    const RegularRiverSystemProperties& network = riverSystemProperties.regularRiverSystemProperties;
    if (simpleSlopes.size() != static_cast<std::size_t>(network.numberOfCells))
    {
        throw std::string("Action on not matching number of river cells");
    }
    // Each slope is read before its place is written, so the two lists may be one.
    reducedSlopes.resize(simpleSlopes.size());
    const std::size_t count = simpleSlopes.size();
    if (count == 0)
    {
        return;
    }
    // The cells there are are converted in order, and the first missing one is asked for as at() would
    // ask for it, so that a shorter cell vector throws where it did; the loops need no check of their own.
    const std::size_t convertible = std::min(count, network.cellProperties.size());
    const RegularRiverSystemProperties::CellVector::const_iterator cells = network.cellProperties.begin();
    double* reduced = reducedSlopes.data();
    const double* simple = simpleSlopes.data();
    if (!usesOwnValues(stressPartitioningExponent, maximumFroudeNumber, calculationBasedOnqInsteadOfh))
    {
        for (std::size_t i = 0; i < convertible; ++i)
        {
            reduced[i] = convertAtMeanFlowDepth(simple[i], cells[i], stressPartitioningExponent, maximumFroudeNumber,
                                                calculationBasedOnqInsteadOfh);
        }
    }
    else
    {
        for (std::size_t i = 0; i < convertible; ++i)
        {
            reduced[i] = convertWithOwnValues(simple[i], cells[i]);
        }
    }
    if (convertible != count)
    {
        network.cellProperties.at(convertible);
    }
}

std::vector<double> ReducedWaterEnergyslope::convertSimpleToReducedSlope(const std::vector<double>& simpleSlopes,
                                                                         const RiverSystemProperties& riverSystemProperties) const
{
    return convertSimpleToReducedSlope(simpleSlopes, riverSystemProperties, stressPartitioningExponent, maximumFroudeNumber,
                                       calculationBasedOnqInsteadOfh);
}

} // namespace Kavrino

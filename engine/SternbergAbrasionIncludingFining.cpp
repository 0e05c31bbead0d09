/*
 * Applies Sternberg abrasion to a cell's deposit and then shifts part of that deposit one
 * grain-size fraction down. The member abrasionFactors works out and applies the abrasion factor;
 * this class adds the fining. A step runs through typeSpecificAction: factor first, then a
 * snapshot of the upstream erosions if the factors are weighted, then abrasion, then applyFining.
 * The fining classes are derived from the overall parameters at first use and kept. Snapshot and
 * upstream factors are matched by index, so both must list the upstream cells in the same order.
 */
#include "engine/SternbergAbrasionIncludingFining.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

// Leaves the fining classes empty, which applyFining takes as the signal to derive them.
SternbergAbrasionIncludingFining::SternbergAbrasionIncludingFining(double sternbergAbrasionCoefficient)
    : AdditionalRiverReachMethodType(CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::SternbergAbrasionIncludingFining),
      abrasionFactors(sternbergAbrasionCoefficient),
      finingGrainDiameters(),
      finingClassWidths(),
      upstreamErosions()
{
}

// Non-empty widths are used as given and not derived again, so diameters and widths must have the
// same length.
SternbergAbrasionIncludingFining::SternbergAbrasionIncludingFining(
    double sternbergAbrasionCoefficient, int cachedInternalCellID, bool singleUpstreamFactorIsSet, double abrasionFactor,
    const std::vector<double>& abrasionFactorsOfUpstreamCells, const std::vector<double>& finingGrainDiameters,
    const std::vector<double>& finingClassWidths)
    : AdditionalRiverReachMethodType(CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::SternbergAbrasionIncludingFining),
      abrasionFactors(sternbergAbrasionCoefficient, cachedInternalCellID, singleUpstreamFactorIsSet, abrasionFactor,
                      abrasionFactorsOfUpstreamCells),
      finingGrainDiameters(finingGrainDiameters),
      finingClassWidths(finingClassWidths),
      upstreamErosions()
{
}

SternbergAbrasionIncludingFining::~SternbergAbrasionIncludingFining() = default;

ConstructionVariables SternbergAbrasionIncludingFining::createConstructionVariables() const
{
    return description().description.record({abrasionFactors.sternbergAbrasionCoefficient});
}

const DescribedRealisation<AdditionalRiverReachMethodType>& SternbergAbrasionIncludingFining::description()
{
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const DescribedRealisation<AdditionalRiverReachMethodType> described =
        SternbergAbrasionFactors::description<SternbergAbrasionIncludingFining>(
            CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::SternbergAbrasionIncludingFining);
    return described;
}

AdditionalRiverReachMethodType* SternbergAbrasionIncludingFining::createAdditionalRiverReachMethodTypeCopy() const
{
    // The caller owns the new object. Handing over the fining classes spares the copy from
    // deriving them again.
    return new SternbergAbrasionIncludingFining(abrasionFactors.sternbergAbrasionCoefficient,
                                                abrasionFactors.cachedInternalCellID,
                                                abrasionFactors.singleUpstreamFactorIsSet, abrasionFactors.abrasionFactor,
                                                abrasionFactors.abrasionFactorsOfUpstreamCells, finingGrainDiameters,
                                                finingClassWidths);
}

void SternbergAbrasionIncludingFining::updateAdditionalRiverReachProperty(const RegularRiverReachProperties&,
                                                                         const GeometricalChannelBehaviour*,
                                                                         const RegularRiverReachMethods&)
{
}

void SternbergAbrasionIncludingFining::typeSpecificAction(RiverReachProperties& riverReachProperties,
                                                          const RegularRiverReachMethods&)
{
    const SternbergAbrasionFactors::Outcome outcome = abrasionFactors.determineAbrasionFactor(riverReachProperties);
    // Such a cell is neither abraded nor fined.
    if (outcome == SternbergAbrasionFactors::Outcome::CellLeftUnchanged)
        return;
    if (outcome == SternbergAbrasionFactors::Outcome::WeightedUpstreamFactors)
    {
        // Without clearing, entries from an earlier call would stay in front and entry j would no
        // longer belong to upstream cell j.
        upstreamErosions.clear();
        for (const RiverReachProperties* upstreamCell : riverReachProperties.upstreamCells)
            upstreamErosions.push_back(upstreamCell->regularRiverReachProperties.erosion);
    }
    abrasionFactors.applyAbrasionFactor(riverReachProperties);
    applyFining(riverReachProperties);
}

void SternbergAbrasionIncludingFining::setFiningClasses(const std::vector<double>& fractionalGrainDiameters)
{
    const std::size_t m = fractionalGrainDiameters.size();
    if (m == 0)
        throw std::string("SternbergAbrasionIncludingFining needs at least one fractional grain diameter.");
    const std::vector<double>& d = fractionalGrainDiameters;
    std::vector<double> widths(m);
    if (m == 1)
    {
        // A lone class spans zero to twice its diameter.
        widths[0] = 2.0 * d[0];
    }
    else
    {
        // Class limits lie midway between neighbouring diameters, with zero as the lowest limit;
        // the last class is taken as symmetric about its diameter. Diameters 1, 2 and 8 give
        // widths 1.5, 3.5 and 6. The diameters must ascend, or widths can turn negative.
        widths[0] = 0.5 * (d[0] + d[1]);
        for (std::size_t i = 1; i + 1 < m; ++i)
            widths[i] = 0.5 * (d[i + 1] - d[i - 1]);
        widths[m - 1] = d[m - 1] - d[m - 2];
    }
    finingGrainDiameters = fractionalGrainDiameters;
    // Set last, since non-empty widths tell applyFining that both vectors are ready.
    finingClassWidths = std::move(widths);
}

void SternbergAbrasionIncludingFining::applyFining(RiverReachProperties& riverReachProperties)
{
    if (finingClassWidths.empty())
        setFiningClasses(riverReachProperties.overallParameters->fractionalGrainDiameters);
    const std::size_t m = finingClassWidths.size();

    std::vector<double> volumesToMove(m, 0.0);
    for (std::size_t j = 0; j < upstreamErosions.size(); ++j)
    {
        const std::vector<double> erodedVolumes = upstreamErosions[j].getOverallFractionalAbundance();
        // The index i below runs over erosion and fining classes alike, so their counts must
        // agree.
        if (erodedVolumes.size() != m)
            throw std::string("Action on not matching number of fractions");
        // The diameter ratio of a grain whose volume shrank by the upstream cell's factor.
        const double diameterRatio = std::pow(abrasionFactors.abrasionFactorsOfUpstreamCells.at(j), 0.3333333333333333);
        // Starts at 1 because the finest fraction has no finer one to move into.
        for (std::size_t i = 1; i < m; ++i)
        {
            // With diameters 1, 2 and 8 and an upstream factor of 0.512, the ratio is 0.8:
            // fraction 1 gets 2 * 0.8 / 3.5, about 0.46, and fraction 2 gets 8 * 0.8 / 6, about
            // 1.07, which is then capped at 1.
            double share = finingGrainDiameters[i] * diameterRatio / finingClassWidths[i];
            // The cap keeps the moved volume within what the upstream cell eroded. A zero width,
            // as from two equal diameters at the coarse end, gives an infinite share and also ends
            // at 1.
            if (std::isnan(share) || share > 1.0)
                share = 1.0;
            volumesToMove[i] += erodedVolumes[i] * share;
        }
    }

    // Worked on a copy, so that a failure leaves the cell's deposit as it was.
    Grains deposit = riverReachProperties.regularRiverReachProperties.depositionPerUnitBedSurface;
    // The volumes moved on are those subtract returns, not those asked for.
    const Grains removed = deposit.subtract(Grains::distributeFractionalAbundance(volumesToMove, deposit));
    const std::vector<double> removedVolumes = removed.getOverallFractionalAbundance();
    std::vector<double> movedVolumes(m, 0.0);
    // Shifts each removed volume one place down: 0, 3, 2 becomes 3, 2, 0, so the coarsest fraction
    // gains nothing.
    for (std::size_t k = 0; k + 1 < m; ++k)
        movedVolumes[k] = removedVolumes.at(k + 1);
    deposit.add(Grains::distributeFractionalAbundance(movedVolumes, deposit));
    riverReachProperties.regularRiverReachProperties.depositionPerUnitBedSurface = std::move(deposit);
}

} // namespace Kavrino

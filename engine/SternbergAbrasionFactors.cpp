/*
 * Works out which share of the sediment arriving in a cell is left after abrasion on the way from
 * upstream, and scales the cell's deposition by it. determineAbrasionFactor stores the factor and
 * applyAbrasionFactor uses the stored value, so they are called in that order, and the returned
 * outcome tells the caller whether there is anything to scale. The distance-based factors are
 * cached, whereas the weights at a confluence come from the current erosion.
 */
#include "engine/SternbergAbrasionFactors.h"

#include <cmath>
#include <limits>
#include <cstddef>
#include <string>
#include <utility>

#include "foundation/Grains.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

// The lowest int stands for no cell yet. abrasionFactor is 0.0 until a factor is determined, so
// scaling before that would wipe out the deposits.
SternbergAbrasionFactors::SternbergAbrasionFactors(double sternbergAbrasionCoefficient)
    : sternbergAbrasionCoefficient(sternbergAbrasionCoefficient),
      cachedInternalCellID(std::numeric_limits<int>::min()),
      singleUpstreamFactorIsSet(false),
      abrasionFactor(0.0),
      abrasionFactorsOfUpstreamCells()
{
    if (sternbergAbrasionCoefficient < 0.0)
        throw std::string("The sternbergAbrasionCoefficient cannot have a negativeValue.");
    // A NaN coefficient would turn every deposit downstream into NaN.
    if (std::isnan(sternbergAbrasionCoefficient))
        throw std::string("The sternbergAbrasionCoefficient cannot have a NaN value.");
}

SternbergAbrasionFactors::SternbergAbrasionFactors(double sternbergAbrasionCoefficient, int cachedInternalCellID,
                                                   bool singleUpstreamFactorIsSet, double abrasionFactor,
                                                   const std::vector<double>& abrasionFactorsOfUpstreamCells)
    : sternbergAbrasionCoefficient(sternbergAbrasionCoefficient),
      cachedInternalCellID(cachedInternalCellID),
      singleUpstreamFactorIsSet(singleUpstreamFactorIsSet),
      abrasionFactor(abrasionFactor),
      abrasionFactorsOfUpstreamCells(abrasionFactorsOfUpstreamCells)
{
}

// The 0.001 turns metres into kilometres, the unit the coefficient refers to. With a coefficient
// of 0.02 and 5000 m the exponent is -0.1 and the factor about 0.905; a coefficient of 0 gives 1,
// no abrasion.
double SternbergAbrasionFactors::factorForDistance(double lengthInMetres) const
{
    return std::exp(-sternbergAbrasionCoefficient * lengthInMetres * 0.001);
}

SternbergAbrasionFactors::Outcome SternbergAbrasionFactors::determineAbrasionFactor(const RiverReachProperties& cell)
{
    if (singleUpstreamFactorIsSet && cachedInternalCellID == cell.internalCellID)
        return Outcome::SingleUpstreamFactor;
    // abrasionFactor keeps its previous value here, so the caller must not apply it after this
    // outcome.
    if (cell.upstreamMarginCell)
        return Outcome::CellLeftUnchanged;

    const std::vector<RiverReachProperties*>& upstreamCells = cell.upstreamCells;
    if (upstreamCells.size() == 1)
    {
        // The distance from a single upstream cell never changes: computed once, reused afterwards.
        cachedInternalCellID = cell.internalCellID;
        singleUpstreamFactorIsSet = true;
        // The upstream cell's own length serves as the distance travelled.
        abrasionFactor = factorForDistance(upstreamCells.front()->regularRiverReachProperties.length);
        return Outcome::SingleUpstreamFactor;
    }

    // These factors depend only on the upstream lengths and can be kept for the cell. They are
    // stored in the order of upstreamCells, which the weighting below relies on when it pairs them
    // with volumes by index.
    if (cachedInternalCellID != cell.internalCellID)
    {
        cachedInternalCellID = cell.internalCellID;
        abrasionFactorsOfUpstreamCells.clear();
        for (const RiverReachProperties* upstreamCell : upstreamCells)
            abrasionFactorsOfUpstreamCells.push_back(factorForDistance(upstreamCell->regularRiverReachProperties.length));
    }

    // What arrives is a mixture of the upstream cells' erosion: weight each factor by its share.
    std::vector<double> erodedVolumes;
    erodedVolumes.reserve(upstreamCells.size());
    double overallErodedVolume = 0.0;
    for (const RiverReachProperties* upstreamCell : upstreamCells)
    {
        erodedVolumes.push_back(upstreamCell->regularRiverReachProperties.erosion.getOverallVolume());
        overallErodedVolume += erodedVolumes.back();
    }
    // Without upstream cells or without any erosion there is nothing to weight by, so the factor
    // stays 1 and a division by zero is avoided.
    double factor = 1.0;
    if (!upstreamCells.empty() && overallErodedVolume > 0.0)
    {
        // Eroded volumes of 3 and 1 with factors 0.9 and 0.5 give 0.75 * 0.9 + 0.25 * 0.5 = 0.8.
        factor = 0.0;
        for (std::size_t u = 0; u < erodedVolumes.size(); ++u)
            factor += (erodedVolumes[u] / overallErodedVolume) * abrasionFactorsOfUpstreamCells.at(u);
    }
    abrasionFactor = factor;
    return Outcome::WeightedUpstreamFactors;
}

// Scales in place, so call it once per deposit: a factor of 0.8 applied twice would leave 0.64.
// Both quantities take the same factor, which keeps them in proportion.
void SternbergAbrasionFactors::applyAbrasionFactor(RiverReachProperties& cell) const
{
    RegularRiverReachProperties& properties = cell.regularRiverReachProperties;
    // Both scaled before either is replaced, so a refused factor leaves the cell as it was.
    Grains deposition = properties.deposition * abrasionFactor;
    Grains depositionPerUnitBedSurface = properties.depositionPerUnitBedSurface * abrasionFactor;
    properties.deposition = std::move(deposition);
    properties.depositionPerUnitBedSurface = std::move(depositionPerUnitBedSurface);
}

} // namespace Kavrino

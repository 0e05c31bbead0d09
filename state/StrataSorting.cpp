/*
 * Holds the target thickness of the active layer and the two slice moves that derived sortings use
 * to correct that layer. Both moves keep the number of layers constant by merging two layers at
 * one end while a slice enters near the other.
 */
#include "state/StrataSorting.h"

#include <vector>

namespace Kavrino
{

StrataSorting::StrataSorting(double layerThickness) : layerThickness(layerThickness) {}

StrataSorting::~StrataSorting() = default;

ParameterDescription StrataSorting::layerThicknessParameter()
{
    return numberParameter("layerThickness", "Layer thickness:\t").missing("StrataSorting.");
}

void StrataSorting::moveStrataUpAndCutSliceFromBottom(std::vector<Grains>& strata, double shareOfBottom)
{
    const std::size_t numberOfLayers = strata.size();
    // Copied first, because the shift overwrites element 0. Layers of 1, 2, 3, 8 with a share of
    // 0.25 become 3, 3, 2, 6.
    const Grains formerActiveLayer = strata[0];
    for (std::size_t k = 0; k + 2 < numberOfLayers; ++k)
    {
        strata[k] = strata[k + 1];
    }
    Grains& bottom = strata[numberOfLayers - 1];
    const Grains slice = bottom * shareOfBottom;
    strata[numberOfLayers - 2] = bottom.subtract(slice);
    strata[0].add(formerActiveLayer);
}

void StrataSorting::moveStrataDownAndInsertSliceOfActiveLayer(std::vector<Grains>& strata, const Grains& slice)
{
    const std::size_t numberOfLayers = strata.size();
    const Grains formerBottom = strata[numberOfLayers - 1];
    // Runs from the bottom up so that no layer is overwritten before it is copied: 5, 1, 2, 4 with
    // a slice of 1 becomes 4, 1, 1, 6.
    for (std::size_t k = numberOfLayers - 1; k >= 2; --k)
    {
        strata[k] = strata[k - 1];
    }
    // The active layer may hold less than the slice in some fraction; only what it gave up moves.
    strata[1] = strata[0].subtract(slice);
    strata[numberOfLayers - 1].add(formerBottom);
}

} // namespace Kavrino

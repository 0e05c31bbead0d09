#pragma once

#include <vector>

#include "foundation/ConstructionVariables.h"
#include "foundation/Grains.h"
#include "foundation/RealisationDescription.h"

namespace Kavrino
{

class RegularRiverReachProperties;

// Brings the active layer (element 0 of the strata) back to its target thickness by
// exchanging material with the layers below, and keeps that target up to date.
class StrataSorting
{
public:
    explicit StrataSorting(double layerThickness);
    StrataSorting(const StrataSorting&) = default;
    StrataSorting& operator=(const StrataSorting&) = default;

    virtual void updateLayerThickness(const RegularRiverReachProperties& regularRiverReachProperties) = 0;
    virtual ~StrataSorting();
    virtual StrataSorting* createStrataSortingPointerCopy() const = 0;
    virtual ConstructionVariables createConstructionVariables() const = 0;
    // True when the strata were changed.
    virtual bool sortStrata(RegularRiverReachProperties& regularRiverReachProperties, int cellID) = 0;

    double layerThickness;

protected:
    // The percentile of sortings whose layer thickness or thresholds do not follow the bed material.
    static constexpr double fixedReferenceGrainSizePercentile = 84.0;
    // Read first by every sorting but the threshold-based stratigraphy, whose record still carries it.
    static ParameterDescription layerThicknessParameter();

    // Slice moves of the stratigraphy sortings (at least two layers). Each conserves every fraction:
    // what one layer receives is exactly what another really gave up.
    // Every layer above the bottom moves up one place, the former active layer merges into the new
    // one, and a slice of the bottom (the given share of it, at most 1) becomes the layer just above it.
    static void moveStrataUpAndCutSliceFromBottom(std::vector<Grains>& strata, double shareOfBottom);
    // The stratigraphy below element 1 moves down one place (the two lowest layers merge), and what
    // the active layer gives up of the requested slice becomes element 1.
    static void moveStrataDownAndInsertSliceOfActiveLayer(std::vector<Grains>& strata, const Grains& slice);
};

} // namespace Kavrino

#pragma once

#include "foundation/ConstructionVariables.h"
#include "foundation/RealisationDescription.h"

namespace Kavrino
{

class RiverReachProperties;

// Thickness of the moving sediment layer of a cell (m), for the bedload velocity that divides the
// transport rate by the cross-sectional area of the moving layer.
class EstimateThicknessOfMovingSedimentLayer
{
public:
    virtual ~EstimateThicknessOfMovingSedimentLayer();

    // The caller owns the returned copy.
    virtual EstimateThicknessOfMovingSedimentLayer* createEstimateThicknessOfMovingSedimentLayerPointerCopy() const = 0;
    virtual ConstructionVariables createConstructionVariables() const = 0;
    // The thickness in m; changes nothing.
    virtual double estimate(const RiverReachProperties& riverReachProperties) const = 0;

protected:
    EstimateThicknessOfMovingSedimentLayer() = default;
    EstimateThicknessOfMovingSedimentLayer(const EstimateThicknessOfMovingSedimentLayer&) = default;
    EstimateThicknessOfMovingSedimentLayer& operator=(const EstimateThicknessOfMovingSedimentLayer&) = default;
};

} // namespace Kavrino

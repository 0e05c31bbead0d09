#pragma once

#include "foundation/ConstructionVariables.h"
#include "foundation/RealisationDescription.h"

namespace Kavrino
{

class RegularRiverReachProperties;
class AdditionalRiverReachProperties;

// The hydraulic head of the free overfall over a cell's sill. Every cell owns one, also cells without a sill.
class SillProperties
{
public:
    virtual ~SillProperties();

    // The caller owns the returned copy.
    virtual SillProperties* createSillPropertiesPointerCopy() const = 0;
    virtual ConstructionVariables createConstructionVariables() const = 0;
    // Hydraulic head above the elevation datum for the given discharge over the cell's sill.
    virtual double calculateFreeOverfallHydraulicHeadAtSill(double discharge,
                                                            const RegularRiverReachProperties& regular,
                                                            const AdditionalRiverReachProperties& additional) const = 0;

protected:
    SillProperties() = default;
    SillProperties(const SillProperties&) = default;
    SillProperties& operator=(const SillProperties&) = default;
};

}

#pragma once

#include "state/SillProperties.h"

namespace Kavrino
{

// Poleni's weir formula Q = 2/3 * mu * b * sqrt(2 g) * h^(3/2), solved for the overfall height h.
class PoleniSill : public SillProperties
{
public:
    // 1/sqrt(3), the factor used when none is given.
    static constexpr double defaultPoleniFactor = 0.5773502691896258;

    explicit PoleniSill(double overfallWidth);
    PoleniSill(double overfallWidth, double poleniFactor);
    ~PoleniSill() override;

    SillProperties* createSillPropertiesPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<SillProperties>& description();
    // The additional properties are not read.
    double calculateFreeOverfallHydraulicHeadAtSill(double discharge,
                                                    const RegularRiverReachProperties& regular,
                                                    const AdditionalRiverReachProperties& additional) const override;

private:
    double overfallWidth;
    double poleniFactor;
};

}

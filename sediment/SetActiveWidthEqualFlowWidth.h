#pragma once

#include "sediment/CalcActiveWidth.h"

namespace Kavrino
{

// The width of the alluvial channel at the water surface.
class SetActiveWidthEqualFlowWidth : public CalcActiveWidth
{
public:
    SetActiveWidthEqualFlowWidth();
    ~SetActiveWidthEqualFlowWidth() override;

    CalcActiveWidth* createCalcActiveWidthPointerCopy() const override;
    // No labels.
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcActiveWidth>& description();
    // Uses neither the sediment flow methods nor the overall methods.
    double calculateActiveWidth(const RiverReachProperties& riverReachProperties,
                                const SedimentFlowMethods& sedimentFlowMethods,
                                const OverallMethods& overallMethods) const override;
};

} // namespace Kavrino

#pragma once

#include "foundation/ConstructionVariables.h"
#include "sediment/SedimentFlowTypeMethods.h"

namespace Kavrino
{

// The suspension-load kind. It has no transport formula of its own: its erosion rate is zero,
// shaped like the cell's active layer, so that the sediment flow's sum counts every other kind once.
class SuspensionLoadFlowMethods : public SedimentFlowTypeMethods
{
public:
    SuspensionLoadFlowMethods(double maximumFractionOfActiveLayerToBeEroded,
                              bool preventZeroOrNegativeBedSlopes,
                              double maximumRelativeTwoCellBedSlopeChange,
                              const OverallMethods& overallMethods);
    SuspensionLoadFlowMethods& operator=(const SuspensionLoadFlowMethods&) = delete;

    // The caller owns the returned copy.
    SedimentFlowTypeMethods* createSedimentFlowTypeMethodsPointerCopy() const override;
    ~SuspensionLoadFlowMethods() override;
    // The three values; no nested record.
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<SedimentFlowTypeMethods>& description();
    // erosionRate := the active layer's grain types and fractions, all zero. A cell without strata
    // gives the standard range error.
    void calculateChangeRate(RiverReachProperties& cell) const override;
};

} // namespace Kavrino

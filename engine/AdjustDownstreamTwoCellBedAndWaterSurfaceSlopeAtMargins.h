#pragma once

#include "engine/ChangeRateModifiersType.h"

namespace Kavrino
{

// Holds the bed and water-surface slopes between every margin cell and its neighbouring reach
// within bounds by moving only the margin cell (its elevation and its depth).
class AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins : public ChangeRateModifiersType
{
public:
    AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins(double minimumBedSlope, double maximumBedSlope,
                                                            double minimumWaterSurfaceSlope, double maximumWaterSurfaceSlope,
                                                            bool ensureModificationAgainstOtherChangeRateModifiers,
                                                            CombinerVariables::TypesOfGeneralFlowMethods correspondingGeneralFlowMethod);
    // Carries the run-time state as well; used by the copy operation.
    AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins(double minimumBedSlope, double maximumBedSlope,
                                                            double minimumWaterSurfaceSlope, double maximumWaterSurfaceSlope,
                                                            bool ensureModificationAgainstOtherChangeRateModifiers,
                                                            CombinerVariables::TypesOfGeneralFlowMethods correspondingGeneralFlowMethod,
                                                            double lastElapsedSeconds, bool firstCallAtNewTime);
    ~AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins() override;

    ChangeRateModifiersType* createChangeRateModifiersTypePointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<ChangeRateModifiersType>& description();
    void inputModification(RiverReachProperties& cell) override;
    void modificationBeforeUpdates(RiverReachProperties& cell) override;
    bool furtherModificationIterationNecessary(const RiverReachProperties& cell) const override;
    void finalModification(RiverReachProperties& cell) override;

    void adjustSlopes(RiverReachProperties& cell);

private:
    double minimumBedSlope;
    double maximumBedSlope;
    double minimumWaterSurfaceSlope;
    double maximumWaterSurfaceSlope;
    bool ensureModificationAgainstOtherChangeRateModifiers;
    double lastElapsedSeconds;
    bool firstCallAtNewTime;
};

} // namespace Kavrino

#pragma once

#include <vector>

#include "engine/ChangeRateModifiersType.h"

namespace Kavrino
{

// Feeds the discharge arriving at the downstream margin cell, divided by inputDivisor, into every
// upstream margin cell; the amount is recomputed once per time step.
class RecirculateWater : public ChangeRateModifiersType
{
public:
    // Throws unless inputDivisor > 0.
    RecirculateWater(double inputDivisor, bool ensureModificationAgainstOtherChangeRateModifiers);
    // Used by the copy operation: the downstream margin cell is searched anew at the next call.
    RecirculateWater(double inputDivisor, bool ensureModificationAgainstOtherChangeRateModifiers,
                     RiverReachProperties* cachedDownstreamMarginCell, double lastElapsedSeconds,
                     double recirculatedDischarge);
    ~RecirculateWater() override;

    ChangeRateModifiersType* createChangeRateModifiersTypePointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<ChangeRateModifiersType>& description();
    void inputModification(RiverReachProperties& cell) override;
    void modificationBeforeUpdates(RiverReachProperties& cell) override;
    bool furtherModificationIterationNecessary(const RiverReachProperties& cell) const override;
    void finalModification(RiverReachProperties& cell) override;

    void updateDownstreamMarginCellPointer(RiverReachProperties& cell);

private:
    double inputDivisor;
    bool ensureModificationAgainstOtherChangeRateModifiers;
    bool marginCellPointerUpdatePending;
    RiverReachProperties* cachedDownstreamMarginCell;
    std::vector<RiverReachProperties*> upstreamCellsOfDownstreamMarginCell;
    double lastElapsedSeconds;
    double recirculatedDischarge;
};

} // namespace Kavrino

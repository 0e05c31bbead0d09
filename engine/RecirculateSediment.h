#pragma once

#include <vector>

#include "engine/ChangeRateModifiersType.h"
#include "foundation/Grains.h"

namespace Kavrino
{

// Feeds the sediment arriving at the downstream margin cell, divided by inputDivisor and one step
// late, into every upstream margin cell (as its erosion rate) and the reach below it (as its
// deposition rate); the amount is recomputed once per time step.
class RecirculateSediment : public ChangeRateModifiersType
{
public:
    // Throws unless inputDivisor > 0.
    RecirculateSediment(double inputDivisor, bool ensureModificationAgainstOtherChangeRateModifiers);
    // Used by the copy operation: the downstream margin cell is searched anew at the next call.
    RecirculateSediment(double inputDivisor, bool ensureModificationAgainstOtherChangeRateModifiers,
                        RiverReachProperties* cachedDownstreamMarginCell, double lastElapsedSeconds,
                        const Grains& recirculatedInput, const Grains& nextRecirculatedInput);
    ~RecirculateSediment() override;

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
    Grains recirculatedInput;
    Grains nextRecirculatedInput;
};

} // namespace Kavrino

#pragma once

#include <vector>

#include "engine/ChangeRateModifiers.h"
#include "engine/FlowMethods.h"
#include "engine/RiverReachMethods.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

class OverallMethods;
class RiverReachProperties;
class RiverSystemProperties;
class SedimentFlowMethods;

// The per-cell sweeps of a time step: the flow types, the change-rate modifiers, the method set of
// every non-margin cell, slopes, bed shear stress and active width. Cells are visited in the order of
// the cell vector (upstream to downstream) unless said otherwise.
class RegularRiverSystemMethods
{
public:
    // Copies the three parts and orders the method sets by the position of their cells.
    RegularRiverSystemMethods(const std::vector<RiverReachMethods>& riverReachMethods,
                              const FlowMethods& flowMethods,
                              const ChangeRateModifiers& changeRateModifiers);
    // Member by member, without ordering again.
    RegularRiverSystemMethods(const RegularRiverSystemMethods& other) = default;
    RegularRiverSystemMethods& operator=(const RegularRiverSystemMethods&) = delete;
    virtual ~RegularRiverSystemMethods();

    void throwExceptionIfWaterFlowIsNotHighestOrderFlowMethod() const;
    void calculateAndModifyChangeRates(RiverSystemProperties& riverSystemProperties, const OverallMethods& overallMethods);
    double calculateTimeStep(const RiverSystemProperties& riverSystemProperties) const;
    // All cells calculate, then all cells hand down.
    void calculateAndHandDownChanges(RiverSystemProperties& riverSystemProperties);
    void performAdditionalReachActions();
    // Margin cells are left untouched.
    void applyChanges(RiverSystemProperties& riverSystemProperties);
    // Other parameters from the last cell to the first, then their hand-down from the first to the last.
    void updateRegularProperties(RiverSystemProperties& riverSystemProperties);
    void updateAdditionalRiverReachProperties();

    // Each slope update recomputes the slopes whose methods read the slope just stored.
    void updateBedSlopes(RiverSystemProperties& riverSystemProperties, const OverallMethods& overallMethods) const;
    void updateWaterEnergySlopes(RiverSystemProperties& riverSystemProperties, const OverallMethods& overallMethods) const;
    void updateSedimentEnergySlopes(RiverSystemProperties& riverSystemProperties, const OverallMethods& overallMethods) const;
    void updateBedSlope(RiverReachProperties& cell, const OverallMethods& overallMethods) const;
    void updateWaterEnergySlope(RiverReachProperties& cell, const OverallMethods& overallMethods) const;
    void updateSedimentEnergySlope(RiverReachProperties& cell, const OverallMethods& overallMethods) const;
    void updateTaus() const;
    // Needs the sediment flow of the simulation.
    void updateActiveWidths() const;

    // Every method set's record carries the user cell ID of its cell, by which the builders bind it again.
    ConstructionVariables createConstructionVariables(const RiverSystemProperties& riverSystemProperties) const;

    std::vector<RiverReachMethods> riverReachMethods;
    FlowMethods flowMethods;
    ChangeRateModifiers changeRateModifiers;

private:
    // The slopes, bed shear stress and active width of every non-margin cell and of the upstream
    // margin cells, which borrow the methods of the reach they feed.
    void prepareCellsForModifiedChangeRates(const SedimentFlowMethods& sedimentFlowMethods, const OverallMethods& overallMethods) const;

    // The lists of the whole-network slope updates, kept so that those allocate nothing from step to
    // step. Each is stored into the cells before the next update may start; they hold no state.
    mutable std::vector<double> networkSlopes;
    mutable std::vector<double> networkReducedSlopes;
    mutable std::vector<double> networkUnreducedSlopes;
};

} // namespace Kavrino

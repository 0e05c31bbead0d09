#pragma once

#include <memory>

#include "engine/OverallMethods.h"
#include "foundation/ConstructionVariables.h"
#include "hydraulics/CalcTau.h"
#include "sediment/CalcActiveWidth.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

class SedimentFlowMethods;

// The shear-stress and active-width strategies of one cell. The calculating operations leave
// this object unchanged and write their results into the cell they are given.
class RegularRiverReachMethods
{
public:
    // Both strategies null: only a target for the assignment of a built object.
    RegularRiverReachMethods();
    // Keeps copies of both strategies; the caller keeps its objects.
    RegularRiverReachMethods(const CalcTau* tauCalculationMethod, const CalcActiveWidth* activeWidthCalculationMethod);
    RegularRiverReachMethods(const RegularRiverReachMethods& other);
    RegularRiverReachMethods& operator=(const RegularRiverReachMethods& other);
    virtual ~RegularRiverReachMethods();

    // Stores the flow resistance's depth and velocity for the cell's discharge.
    void calculateFlowVelocityAndWaterdepth(RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods) const;
    // Stores the bed shear stress. Inline, as the two below: the sweeps ask every cell several times a step.
    void calculateTau(RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods) const
    {
        riverReachProperties.regularRiverReachProperties.bedShearStress =
            tauCalculationMethod->calculate(riverReachProperties, overallMethods.flowResistance.get());
    }
    // The friction factor at the cell's current depth; stores nothing.
    double getCurrentDarcyWeisbachFrictionFactorF(const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods) const;
    // Stores the active width.
    void calculateActiveWidth(RiverReachProperties& riverReachProperties,
                              const SedimentFlowMethods& sedimentFlowMethods,
                              const OverallMethods& overallMethods) const
    {
        riverReachProperties.regularRiverReachProperties.activeWidth =
            activeWidthCalculationMethod->calculateActiveWidth(riverReachProperties, sedimentFlowMethods, overallMethods);
    }

    ConstructionVariables createConstructionVariables() const;

    std::unique_ptr<CalcTau> tauCalculationMethod;
    std::unique_ptr<CalcActiveWidth> activeWidthCalculationMethod;
};

} // namespace Kavrino

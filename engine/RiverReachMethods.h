#pragma once

#include "engine/AdditionalRiverReachMethods.h"
#include "engine/RegularRiverReachMethods.h"
#include "foundation/ConstructionVariables.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

class OverallMethods;
class RiverReachProperties;
class SedimentFlowMethods;

// The method set of one non-margin cell: forwards to its regular and additional methods with the
// bound cell and the shared overall methods. The operations marked const leave the method set
// unchanged but write the bound cell. Neither pointer is owned; both outlive the method set.
class RiverReachMethods
{
public:
    RiverReachMethods(const OverallMethods* overallMethods,
                      const RegularRiverReachMethods& regularRiverReachMethods,
                      const AdditionalRiverReachMethods& additionalRiverReachMethods,
                      RiverReachProperties* riverReachProperties);
    RiverReachMethods(const RiverReachMethods& other) = default;
    RiverReachMethods& operator=(const RiverReachMethods& other) = default;
    virtual ~RiverReachMethods();

    // Inline: the sweeps ask every cell several times a step.
    void calculateTau() const { regularRiverReachMethods.calculateTau(*riverReachProperties, *overallMethods); }
    void calculateActiveWidth(const SedimentFlowMethods& sedimentFlowMethods) const
    {
        regularRiverReachMethods.calculateActiveWidth(*riverReachProperties, sedimentFlowMethods, *overallMethods);
    }
    void calculateFlowVelocityAndWaterdepth() const;
    double getCurrentDarcyWeisbachFrictionFactorF() const;
    // Inline: every pass of the modified change rates asks every cell.
    void updateAdditionalRiverReachProperties()
    {
        additionalRiverReachMethods.updateAdditionalRiverReachProperties(riverReachProperties->regularRiverReachProperties,
                                                                         riverReachProperties->geometricalChannelBehaviour.get(),
                                                                         regularRiverReachMethods);
    }
    void performAdditionalRiverReachActions();

    ConstructionVariables createConstructionVariables() const;

    const OverallMethods* overallMethods;
    RegularRiverReachMethods regularRiverReachMethods;
    AdditionalRiverReachMethods additionalRiverReachMethods;
    RiverReachProperties* riverReachProperties;
};

} // namespace Kavrino

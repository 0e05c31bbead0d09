#pragma once

#include "engine/AdditionalRiverSystemMethods.h"
#include "engine/RegularRiverSystemMethods.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

class OverallMethods;
class RiverSystemProperties;

// The one object through which the time loop works on the river network. Holds the river-system
// properties and the overall methods by reference (both outlive it), so its operations take no arguments.
class RiverSystemMethods
{
public:
    // Both parts are copied deeply.
    RiverSystemMethods(const RegularRiverSystemMethods& regularRiverSystemMethods,
                       const AdditionalRiverSystemMethods& additionalRiverSystemMethods,
                       RiverSystemProperties& riverSystemProperties,
                       const OverallMethods& overallMethods);
    RiverSystemMethods(const RiverSystemMethods&) = delete;
    RiverSystemMethods& operator=(const RiverSystemMethods&) = delete;
    virtual ~RiverSystemMethods();

    void throwExceptionIfWaterFlowIsNotHighestOrderFlowMethod() const;
    void calculateAndModifyChangeRates();
    double calculateTimeStep() const;
    void calculateAndHandDownChanges();
    void performAdditionalReachActions();
    void performAdditionalRiverSystemActions();
    void applyChanges();
    // Bed slopes, other parameters, water and sediment energy slopes, shear stresses, active widths.
    void updateRegularProperties();
    void updateAdditionalRiverReachProperties();
    // Margin cells included.
    int getNumberOfCells() const;
    void updateBedSlopes();
    void updateEnergySlopes();
    void updateAdditionalRiverSystemProperties();

    ConstructionVariables createConstructionVariables() const;

    // Declared in this order so that the additional part is destroyed first.
    RegularRiverSystemMethods regularRiverSystemMethods;
    AdditionalRiverSystemMethods additionalRiverSystemMethods;
    RiverSystemProperties& riverSystemProperties;
    const OverallMethods& overallMethods;
};

} // namespace Kavrino

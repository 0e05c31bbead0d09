/*
 * Gives the time loop operations without arguments by passing the stored river system and overall
 * methods on to two parts, a regular one that sweeps the cells and an additional one for the
 * network. The additional part is also handed the regular part, so both work with the same method
 * sets. The order of the operations within a time step is left to the caller; only
 * updateRegularProperties fixes a longer sequence itself.
 */
#include "engine/RiverSystemMethods.h"

#include "state/RiverSystemProperties.h"

namespace Kavrino
{

// The copied regular part still points to the cells of the original, because RiverReachMethods
// copies its cell pointer and not the cell. riverSystemProperties must therefore be the system
// holding those cells, or sweeps through the pointers and sweeps through the reference would work
// on different data.
RiverSystemMethods::RiverSystemMethods(const RegularRiverSystemMethods& regularRiverSystemMethods,
                                       const AdditionalRiverSystemMethods& additionalRiverSystemMethods,
                                       RiverSystemProperties& riverSystemProperties,
                                       const OverallMethods& overallMethods)
    : regularRiverSystemMethods(regularRiverSystemMethods),
      additionalRiverSystemMethods(additionalRiverSystemMethods),
      riverSystemProperties(riverSystemProperties),
      overallMethods(overallMethods)
{
}

RiverSystemMethods::~RiverSystemMethods() {}

void RiverSystemMethods::throwExceptionIfWaterFlowIsNotHighestOrderFlowMethod() const
{
    regularRiverSystemMethods.throwExceptionIfWaterFlowIsNotHighestOrderFlowMethod();
}

void RiverSystemMethods::calculateAndModifyChangeRates()
{
    regularRiverSystemMethods.calculateAndModifyChangeRates(riverSystemProperties, overallMethods);
}

double RiverSystemMethods::calculateTimeStep() const
{
    return regularRiverSystemMethods.calculateTimeStep(riverSystemProperties);
}

void RiverSystemMethods::calculateAndHandDownChanges()
{
    regularRiverSystemMethods.calculateAndHandDownChanges(riverSystemProperties);
}

void RiverSystemMethods::performAdditionalReachActions()
{
    regularRiverSystemMethods.performAdditionalReachActions();
}

void RiverSystemMethods::performAdditionalRiverSystemActions()
{
    additionalRiverSystemMethods.performAdditionalRiverSystemActions(riverSystemProperties, regularRiverSystemMethods);
}

void RiverSystemMethods::applyChanges()
{
    regularRiverSystemMethods.applyChanges(riverSystemProperties);
}

// Keep this order when adding a step: the energy slopes come after the other parameters, and shear
// stresses and active widths come last, when slopes and parameters are already renewed.
void RiverSystemMethods::updateRegularProperties()
{
    regularRiverSystemMethods.updateBedSlopes(riverSystemProperties, overallMethods);
    regularRiverSystemMethods.updateRegularProperties(riverSystemProperties);
    regularRiverSystemMethods.updateWaterEnergySlopes(riverSystemProperties, overallMethods);
    regularRiverSystemMethods.updateSedimentEnergySlopes(riverSystemProperties, overallMethods);
    // These two take no river system, since each method set carries the pointer to its own cell.
    regularRiverSystemMethods.updateTaus();
    regularRiverSystemMethods.updateActiveWidths();
}

void RiverSystemMethods::updateAdditionalRiverReachProperties()
{
    regularRiverSystemMethods.updateAdditionalRiverReachProperties();
}

int RiverSystemMethods::getNumberOfCells() const
{
    return riverSystemProperties.regularRiverSystemProperties.numberOfCells;
}

void RiverSystemMethods::updateBedSlopes()
{
    regularRiverSystemMethods.updateBedSlopes(riverSystemProperties, overallMethods);
}

// Water before sediment, as in updateRegularProperties, but without a call for shear stresses or
// active widths.
void RiverSystemMethods::updateEnergySlopes()
{
    regularRiverSystemMethods.updateWaterEnergySlopes(riverSystemProperties, overallMethods);
    regularRiverSystemMethods.updateSedimentEnergySlopes(riverSystemProperties, overallMethods);
}

void RiverSystemMethods::updateAdditionalRiverSystemProperties()
{
    // overallParameters is dereferenced here, so it must be set before this call.
    additionalRiverSystemMethods.updateAdditionalRiverSystemProperties(riverSystemProperties.regularRiverSystemProperties,
                                                                       *riverSystemProperties.overallParameters,
                                                                       regularRiverSystemMethods);
}

ConstructionVariables RiverSystemMethods::createConstructionVariables() const
{
    ConstructionVariables record;
    record.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::RiverSystemMethods;
    // The river system goes along because a method set on its own records its cell by
    // internalCellID, while the network's records carry the user cell ID.
    record.labelledObjects["regularRiverSystemMethods"] =
        std::vector<ConstructionVariables>{regularRiverSystemMethods.createConstructionVariables(riverSystemProperties)};
    record.labelledObjects["additionalRiverSystemMethods"] =
        std::vector<ConstructionVariables>{additionalRiverSystemMethods.createConstructionVariables()};
    return record;
}

} // namespace Kavrino

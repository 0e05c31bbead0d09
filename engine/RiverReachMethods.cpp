/*
 * Binds one cell to its own regular and additional methods and forwards each call with that cell
 * and, where needed, the shared overall methods filled in. What the calculations write lands in
 * the bound cell, so a later call works on what an earlier one left there. The set can also
 * describe itself as a construction record.
 */
#include "engine/RiverReachMethods.h"

#include <vector>

#include "engine/OverallMethods.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

// Both pointers are stored unchecked and dereferenced by the forwarding calls, so neither may be
// null. The two method objects are copied, but a copy of the whole set still points to the same
// cell.
RiverReachMethods::RiverReachMethods(const OverallMethods* overallMethods,
                                     const RegularRiverReachMethods& regularRiverReachMethods,
                                     const AdditionalRiverReachMethods& additionalRiverReachMethods,
                                     RiverReachProperties* riverReachProperties) :
    overallMethods(overallMethods),
    regularRiverReachMethods(regularRiverReachMethods),
    additionalRiverReachMethods(additionalRiverReachMethods),
    riverReachProperties(riverReachProperties)
{
}

RiverReachMethods::~RiverReachMethods() = default;

void RiverReachMethods::calculateFlowVelocityAndWaterdepth() const
{
    regularRiverReachMethods.calculateFlowVelocityAndWaterdepth(*riverReachProperties, *overallMethods);
}

double RiverReachMethods::getCurrentDarcyWeisbachFrictionFactorF() const
{
    return regularRiverReachMethods.getCurrentDarcyWeisbachFrictionFactorF(*riverReachProperties, *overallMethods);
}

void RiverReachMethods::performAdditionalRiverReachActions()
{
    additionalRiverReachMethods.performTypeSpecificActions(*riverReachProperties, regularRiverReachMethods);
}

ConstructionVariables RiverReachMethods::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::RiverReachMethods;
    result.labelledObjects["regularRiverReachMethods"] = std::vector<ConstructionVariables>(1, regularRiverReachMethods.createConstructionVariables());
    result.labelledObjects["additionalRiverReachMethods"] = std::vector<ConstructionVariables>(1, additionalRiverReachMethods.createConstructionVariables());
    // The record holds the cell only as its number and overallMethods not at all, so both must be
    // supplied again when a set is rebuilt.
    result.labelledInts["internalCellID"] = std::vector<int>(1, riverReachProperties->internalCellID);
    return result;
}

} // namespace Kavrino

/*
 * Sets a cell's erosion rate to its bedload transport capacity by handing the cell to a capacity
 * method, of which each object owns a separate copy. The description serves both directions:
 * createConstructionVariables writes the record through it, and its factory builds an object from
 * parameter values, so the parameter names must agree in both.
 */
#include "sediment/BedloadFlowMethods.h"

#include <memory>
#include <vector>

#include "engine/HighestOrderStructuresPointers.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

// The capacity method is dereferenced at once to make the copy, so it must not be null. Inside the
// initialiser's parentheses the name means the parameter, not the field.
BedloadFlowMethods::BedloadFlowMethods(double maximumFractionOfActiveLayerToBeEroded,
                                       bool preventZeroOrNegativeBedSlopes,
                                       double maximumRelativeTwoCellBedSlopeChange,
                                       const OverallMethods& overallMethods,
                                       const CalcBedloadCapacity* bedLoadCapacityCalculationMethod)
    : SedimentFlowTypeMethods(maximumFractionOfActiveLayerToBeEroded, preventZeroOrNegativeBedSlopes,
                              maximumRelativeTwoCellBedSlopeChange, overallMethods),
      bedLoadCapacityCalculationMethod(bedLoadCapacityCalculationMethod->createCalcBedloadCapacityMethodPointerCopy())
{
    // Set in the body because the field belongs to the base class, which the initialiser list
    // cannot reach.
    typeOfSedimentFlowMethods = CombinerVariables::TypesOfSedimentFlowMethods::BedloadFlowMethods;
}

SedimentFlowTypeMethods* BedloadFlowMethods::createSedimentFlowTypeMethodsPointerCopy() const
{
    // Passing the raw pointer hands over nothing: the constructor clones the capacity method, so
    // the two objects can be destroyed in either order.
    return new BedloadFlowMethods(maximumFractionOfActiveLayerToBeEroded, preventZeroOrNegativeBedSlopes,
                                  maximumRelativeTwoCellBedSlopeChange, overallMethods, bedLoadCapacityCalculationMethod.get());
}

BedloadFlowMethods::~BedloadFlowMethods() {}

ConstructionVariables BedloadFlowMethods::createConstructionVariables() const
{
    return description().description.record(recordedWith({bedLoadCapacityCalculationMethod->createConstructionVariables()}));
}

const DescribedRealisation<SedimentFlowTypeMethods>& BedloadFlowMethods::description()
{
    // Built on the first call and kept for the whole process, so the returned reference stays
    // valid.
    static const DescribedRealisation<SedimentFlowTypeMethods> described{
        // The label is written with a capital L.
        kindDescription(CombinerVariables::TypesOfSedimentFlowMethods::BedloadFlowMethods,
                        {strategyParameter("bedLoadCapacityCalculationMethod",
                                           CombinerVariables::TypesOfCombinersAndInterfaces::CalcBedloadCapacity, "")}),
        [](const ParameterValues& values) -> std::unique_ptr<SedimentFlowTypeMethods>
        {
            return std::make_unique<BedloadFlowMethods>(
                values.number("maximumFractionOfActiveLayerToBeEroded"), values.flag("preventZeroOrNegativeBedSlopes"),
                values.number("maximumRelativeTwoCellBedSlopeChange"), values.built().builtOverallMethods("BedloadFlowMethods"),
                values.strategy<CalcBedloadCapacity>("bedLoadCapacityCalculationMethod"));
        }};
    return described;
}

void BedloadFlowMethods::calculateChangeRate(RiverReachProperties& cell) const
{
    // Writes straight into the cell. CalcBedloadCapacity::completeFromUpstream reads this field
    // for upstream cells with a lower internalCellID, so the order in which cells are visited
    // matters.
    bedLoadCapacityCalculationMethod->calculateInto(cell, overallMethods, cell.regularRiverReachProperties.erosionRate);
}

} // namespace Kavrino

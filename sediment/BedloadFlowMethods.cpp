#include "sediment/BedloadFlowMethods.h"

#include <vector>

#include "state/RiverReachProperties.h"

namespace Kavrino
{

BedloadFlowMethods::BedloadFlowMethods(double maximumFractionOfActiveLayerToBeEroded,
                                       bool preventZeroOrNegativeBedSlopes,
                                       double maximumRelativeTwoCellBedSlopeChange,
                                       const OverallMethods& overallMethods,
                                       const CalcBedloadCapacity* bedLoadCapacityCalculationMethod)
    : SedimentFlowTypeMethods(maximumFractionOfActiveLayerToBeEroded, preventZeroOrNegativeBedSlopes,
                              maximumRelativeTwoCellBedSlopeChange, overallMethods),
      bedLoadCapacityCalculationMethod(bedLoadCapacityCalculationMethod->createCalcBedloadCapacityMethodPointerCopy())
{
    typeOfSedimentFlowMethods = CombinerVariables::TypesOfSedimentFlowMethods::BedloadFlowMethods;
}

SedimentFlowTypeMethods* BedloadFlowMethods::createSedimentFlowTypeMethodsPointerCopy() const
{
    return new BedloadFlowMethods(maximumFractionOfActiveLayerToBeEroded, preventZeroOrNegativeBedSlopes,
                                  maximumRelativeTwoCellBedSlopeChange, overallMethods, bedLoadCapacityCalculationMethod.get());
}

BedloadFlowMethods::~BedloadFlowMethods() {}

ConstructionVariables BedloadFlowMethods::createConstructionVariables() const
{
    ConstructionVariables record = createSedimentFlowTypeConstructionVariables();
    record.labelledObjects["bedLoadCapacityCalculationMethod"] =
        std::vector<ConstructionVariables>{bedLoadCapacityCalculationMethod->createConstructionVariables()};
    return record;
}

void BedloadFlowMethods::calculateChangeRate(RiverReachProperties& cell) const
{
    bedLoadCapacityCalculationMethod->calculateInto(cell, overallMethods, cell.regularRiverReachProperties.erosionRate);
}

} // namespace Kavrino

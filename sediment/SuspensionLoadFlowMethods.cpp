#include "sediment/SuspensionLoadFlowMethods.h"

#include <utility>

#include "foundation/Grains.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

SuspensionLoadFlowMethods::SuspensionLoadFlowMethods(double maximumFractionOfActiveLayerToBeEroded,
                                                     bool preventZeroOrNegativeBedSlopes,
                                                     double maximumRelativeTwoCellBedSlopeChange,
                                                     const OverallMethods& overallMethods)
    : SedimentFlowTypeMethods(maximumFractionOfActiveLayerToBeEroded, preventZeroOrNegativeBedSlopes,
                              maximumRelativeTwoCellBedSlopeChange, overallMethods)
{
    typeOfSedimentFlowMethods = CombinerVariables::TypesOfSedimentFlowMethods::SuspensionLoadFlowMethods;
}

SedimentFlowTypeMethods* SuspensionLoadFlowMethods::createSedimentFlowTypeMethodsPointerCopy() const
{
    return new SuspensionLoadFlowMethods(maximumFractionOfActiveLayerToBeEroded, preventZeroOrNegativeBedSlopes,
                                         maximumRelativeTwoCellBedSlopeChange, overallMethods);
}

SuspensionLoadFlowMethods::~SuspensionLoadFlowMethods() {}

ConstructionVariables SuspensionLoadFlowMethods::createConstructionVariables() const
{
    return createSedimentFlowTypeConstructionVariables();
}

void SuspensionLoadFlowMethods::calculateChangeRate(RiverReachProperties& cell) const
{
    // Left unchanged, the cell's erosion rate would still hold the rate of the kind before this one
    // and be counted twice in the sediment flow's sum.
    RegularRiverReachProperties& values = cell.regularRiverReachProperties;
    Grains zero = values.strataPerUnitBedSurface.at(0);
    zero.zeroFractions();
    values.erosionRate = std::move(zero);
}

} // namespace Kavrino

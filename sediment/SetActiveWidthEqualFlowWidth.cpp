#include "sediment/SetActiveWidthEqualFlowWidth.h"

#include "state/RiverReachProperties.h"

namespace Kavrino
{

SetActiveWidthEqualFlowWidth::SetActiveWidthEqualFlowWidth() = default;

SetActiveWidthEqualFlowWidth::~SetActiveWidthEqualFlowWidth() = default;

CalcActiveWidth* SetActiveWidthEqualFlowWidth::createCalcActiveWidthPointerCopy() const
{
    return new SetActiveWidthEqualFlowWidth();
}

ConstructionVariables SetActiveWidthEqualFlowWidth::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::CalcActiveWidth;
    result.realisationType = CombinerVariables::typeOfActiveWidthCalculationMethodToString(
        CombinerVariables::TypesOfActiveWidthCalculationMethod::SetActiveWidthEqualFlowWidth);
    return result;
}

double SetActiveWidthEqualFlowWidth::calculateActiveWidth(const RiverReachProperties& riverReachProperties,
                                                          const SedimentFlowMethods&, const OverallMethods&) const
{
    return riverReachProperties.geometricalChannelBehaviour->alluviumChannel->getChannelWidthAtCertainLevel(
        riverReachProperties.regularRiverReachProperties.maximumWaterdepth);
}

} // namespace Kavrino

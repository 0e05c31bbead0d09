/*
 * Takes the alluvial channel's width at the cell's maximum water depth as the active width; the
 * remaining methods copy, record and describe this choice, which has no parameters and keeps no
 * state.
 */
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
    // Empty like the parameter list in description(); a parameter added there needs its value
    // here, in the same order.
    return description().description.record({});
}

const DescribedRealisation<CalcActiveWidth>& SetActiveWidthEqualFlowWidth::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfActiveWidthCalculationMethod;
    static const DescribedRealisation<CalcActiveWidth> described{
        describedRealisation(Interfaces::CalcActiveWidth, Type::SetActiveWidthEqualFlowWidth, {}),
        [](const ParameterValues&) -> std::unique_ptr<CalcActiveWidth>
        {
            return std::make_unique<SetActiveWidthEqualFlowWidth>();
        }};
    return described;
}

double SetActiveWidthEqualFlowWidth::calculateActiveWidth(const RiverReachProperties& riverReachProperties,
                                                          const SedimentFlowMethods&, const OverallMethods&) const
{
    // The depth is read from the cell as it stands, so it has to be up to date before this call.
    return riverReachProperties.geometricalChannelBehaviour->alluviumChannel->getChannelWidthAtCertainLevel(
        riverReachProperties.regularRiverReachProperties.maximumWaterdepth);
}

} // namespace Kavrino

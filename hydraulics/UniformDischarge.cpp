/*
 * Routes water by giving each cell, except upstream margin cells, the discharge arriving from
 * above, with no delay. The work lies in applyChange, which sets the discharge, and then in
 * updateOtherParameters, which turns it into depth and velocity; the hand-down steps are empty.
 * Cells have to be applied from upstream to downstream, or a change of inflow would not pass
 * through the whole river in one step.
 */
#include "hydraulics/UniformDischarge.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/HighestOrderStructuresPointers.h"
#include "engine/OverallMethods.h"
#include "hydraulics/FlowResistance.h"
#include "hydraulics/KinematicWaveCellUpdates.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

UniformDischarge::UniformDischarge(double maximumTimeStep, const OverallMethods& overallMethods) :
    FlowTypeMethods(CombinerVariables::TypesOfFlowMethods::UniformDischarge, CombinerVariables::TypesOfGeneralFlowMethods::WaterFlowMethodsInGeneral),
    maximumTimeStep(maximumTimeStep),
    overallMethods(&overallMethods)
{
    // A step of 0 or less would keep the elapsed time where it is.
    if (!(maximumTimeStep > 0.0))
    {
        // The negated comparison rejects NaN as well.
        throw std::string("maximumTimeStep needs to be positive. (UniformDischarge)");
    }
}

UniformDischarge::~UniformDischarge() = default;

FlowTypeMethods* UniformDischarge::createFlowTypeMethodsPointerCopy() const
{
    // The copy points to the same overall methods as this object.
    return new UniformDischarge(maximumTimeStep, *overallMethods);
}

ConstructionVariables UniformDischarge::createConstructionVariables() const
{
    return description().description.record({maximumTimeStep});
}

const DescribedRealisation<FlowTypeMethods>& UniformDischarge::description()
{
    static const DescribedRealisation<FlowTypeMethods> described{
        waterFlowDescription(CombinerVariables::TypesOfFlowMethods::UniformDischarge, {numberParameter("maximumTimeStep", "")}),
        [](const ParameterValues& values) -> std::unique_ptr<FlowTypeMethods>
        {
            return std::make_unique<UniformDischarge>(values.number("maximumTimeStep"),
                                                      values.built().builtOverallMethods("UniformDischarge"));
        }};
    return described;
}

void UniformDischarge::calculateChangeRate(RiverReachProperties& cell) const
{
    RegularRiverReachProperties& regular = cell.regularRiverReachProperties;
    // Clears what the last step left behind. For an upstream margin cell the 0 in
    // waterVolumeChange stays, because applyChange returns before writing it.
    regular.waterVolumeChangeRate = 0.0;
    regular.waterVolumeChange = 0.0;
}

void UniformDischarge::handDownChangeRate(RiverReachProperties&) const
{
}

void UniformDischarge::updateChangeRateDependingParameters(RiverReachProperties&) const
{
}

double UniformDischarge::calculateTimeStep(const RiverSystemProperties&) const
{
    return maximumTimeStep;
}

void UniformDischarge::calculateChange(RiverReachProperties&, double) const
{
}

void UniformDischarge::handDownChange(RiverReachProperties&) const
{
}

void UniformDischarge::applyChange(RiverReachProperties& cell) const
{
    if (cell.upstreamMarginCell)
    {
        return;
    }
    const double inflow = KinematicWaveCellUpdates::inflowFromUpstreamCells(cell);
    RegularRiverReachProperties& regular = cell.regularRiverReachProperties;
    // Has to come before the discharge is overwritten, since it needs the old value: an inflow of
    // 5 and an old discharge of 3 give 2. In the reverse order the difference would be 0.
    regular.waterVolumeChange = inflow - regular.discharge;
    regular.discharge = inflow;
}

void UniformDischarge::updateOtherParameters(RiverReachProperties& cell) const
{
    RegularRiverReachProperties& regular = cell.regularRiverReachProperties;
    // Uses the discharge that applyChange has set, so it has to run after it. The law is looked up
    // through the overall methods at each call, not kept here.
    const std::pair<double, double> flowDepthAndVelocity =
        overallMethods->flowResistance->calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(regular.discharge, cell);
    regular.maximumWaterdepth = flowDepthAndVelocity.first;
    regular.flowVelocity = flowDepthAndVelocity.second;
}

void UniformDischarge::handDownOtherParameters(RiverReachProperties&) const
{
}

} // namespace Kavrino

/*
 * Routes water by an explicit volume balance per cell. Inflow minus discharge gives a rate, the
 * rate limits the time step, rate times step gives a volume change, and that change becomes a new
 * depth. Discharge and velocity are then taken from the flow-resistance law, and last the energy
 * slopes are renewed. All results live in the cells, so each stage relies on the stage before it
 * having run for them; the object itself holds just the pointer to the overall methods.
 */
#include "hydraulics/ExplicitKinematicWave.h"

#include <cmath>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/HighestOrderStructuresPointers.h"
#include "engine/OverallMethods.h"
#include "hydraulics/FlowResistance.h"
#include "foundation/BasicCalculations.h"
#include "hydraulics/KinematicWaveCellUpdates.h"
#include "hydraulics/TimeStepReport.h"
#include "state/ChannelGeometry.h"
#include "state/GeometricalChannelBehaviour.h"
#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino
{

namespace
{

// The list of candidates kept as its first minimum: a NaN never replaces an earlier value.
class FirstMinimum
{
public:
    void add(double candidate)
    {
        // The first candidate is taken whatever it is; later ones must be strictly smaller. So 4,
        // 2, NaN, 3 gives 2, while a NaN in first place stays, because no comparison with it is
        // true.
        if (empty || candidate < value)
        {
            value = candidate;
            empty = false;
        }
    }

    double get() const { return value; }

private:
    bool empty = true;
    double value = std::numeric_limits<double>::infinity();
};

} // namespace

ExplicitKinematicWave::ExplicitKinematicWave(const OverallMethods& overallMethods) :
    FlowTypeMethods(CombinerVariables::TypesOfFlowMethods::ExplicitKinematicWave, CombinerVariables::TypesOfGeneralFlowMethods::WaterFlowMethodsInGeneral),
    overallMethods(&overallMethods)
{
}

ExplicitKinematicWave::~ExplicitKinematicWave() = default;

FlowTypeMethods* ExplicitKinematicWave::createFlowTypeMethodsPointerCopy() const
{
    // The copy points to the same overall methods; they are not cloned.
    return new ExplicitKinematicWave(*overallMethods);
}

ConstructionVariables ExplicitKinematicWave::createConstructionVariables() const
{
    return description().description.record({});
}

const DescribedRealisation<FlowTypeMethods>& ExplicitKinematicWave::description()
{
    static const DescribedRealisation<FlowTypeMethods> described{
        waterFlowDescription(CombinerVariables::TypesOfFlowMethods::ExplicitKinematicWave, {}),
        [](const ParameterValues& values) -> std::unique_ptr<FlowTypeMethods>
        { return std::make_unique<ExplicitKinematicWave>(values.built().builtOverallMethods("ExplicitKinematicWave")); }};
    return described;
}

void ExplicitKinematicWave::calculateChangeRate(RiverReachProperties& cell) const
{
    // A margin cell keeps the rate it already holds, and calculateChange multiplies that rate
    // without asking for the margin flags.
    if (cell.upstreamMarginCell || cell.downstreamMarginCell)
    {
        return;
    }
    RegularRiverReachProperties& regular = cell.regularRiverReachProperties;
    regular.waterVolumeChangeRate = KinematicWaveCellUpdates::inflowFromUpstreamCells(cell) - regular.discharge;
}

void ExplicitKinematicWave::handDownChangeRate(RiverReachProperties&) const
{
}

void ExplicitKinematicWave::updateChangeRateDependingParameters(RiverReachProperties&) const
{
}

double ExplicitKinematicWave::calculateTimeStep(const RiverSystemProperties& system) const
{
    const OverallParameters& overallParameters = *system.overallParameters;
    const std::vector<RiverReachProperties>& cells = system.regularRiverSystemProperties.cellProperties;
    // The loop below tests i + 1 against the size, since size() - 1 would wrap around for an empty
    // vector.
    FirstMinimum result;
    // The last cell is the downstream margin.
    for (std::size_t i = 0; i + 1 < cells.size(); ++i)
    {
        const RiverReachProperties& cell = cells[i];
        if (cell.upstreamMarginCell || cell.downstreamMarginCell)
        {
            continue;
        }
        const RegularRiverReachProperties& regular = cell.regularRiverReachProperties;
        // A cell that gains water or holds its volume cannot run empty, so the Courant candidate
        // alone limits it.
        if (regular.waterVolumeChangeRate < 0.0)
        {
            const double waterVolume =
                cell.geometricalChannelBehaviour->alluviumChannel->convertMaximumFlowDepthIntoCrossSectionalArea(regular.maximumWaterdepth) * regular.length;
            // With 200 m3 in the cell and a rate of -3 m3/s this is 200 * 0.75 / 3 = 50 s, after
            // which 50 m3 are left.
            const double notEmptyingCandidate = waterVolume * 0.75 / std::fabs(regular.waterVolumeChangeRate);
            TimeStepReport::reportIfBelowThreshold(notEmptyingCandidate, cell, TimeStepReport::explicitKinematicWaveNotEmptyingCell, overallParameters);
            result.add(notEmptyingCandidate);
        }
        const double courantCandidate = KinematicWaveCellUpdates::courantFriedrichsLewyTimeStep(cell, overallParameters.courantFriedrichsLewyNumber);
        TimeStepReport::reportIfBelowThreshold(courantCandidate, cell, TimeStepReport::explicitKinematicWaveCourantFriedrichsLewy, overallParameters);
        result.add(courantCandidate);
    }
    return result.get();
}

void ExplicitKinematicWave::calculateChange(RiverReachProperties& cell, double timeStep) const
{
    RegularRiverReachProperties& regular = cell.regularRiverReachProperties;
    regular.waterVolumeChange = regular.waterVolumeChangeRate * timeStep;
}

void ExplicitKinematicWave::handDownChange(RiverReachProperties&) const
{
}

void ExplicitKinematicWave::applyChange(RiverReachProperties& cell) const
{
    // Reads the waterVolumeChange that calculateChange stored, so it has to follow that call.
    KinematicWaveCellUpdates::updateMaximumWaterdepthFromWaterVolumeChange(cell);
}

void ExplicitKinematicWave::updateOtherParameters(RiverReachProperties& cell) const
{
    // The downstream margin is not skipped: its discharge follows from its depth like that of a
    // regular cell.
    if (cell.upstreamMarginCell)
    {
        return;
    }
    RegularRiverReachProperties& regular = cell.regularRiverReachProperties;
    // The law works with the new depth but with the water energy slope as it stands in the cell,
    // which handDownOtherParameters renews.
    const std::pair<double, double> dischargeAndVelocity =
        overallMethods->flowResistance->calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(regular.maximumWaterdepth, cell);
    // Both values are tested before either is stored, so a throw leaves the cell's former
    // discharge and velocity in place.
    if (!(std::isfinite(dischargeAndVelocity.first) && std::isfinite(dischargeAndVelocity.second)))
    {
        std::ostringstream message;
        // The classic locale keeps a decimal point in the message whatever the global locale is.
        message.imbue(std::locale::classic());
        message << "For ExplicitKinematicWave the flow depth of " << regular.maximumWaterdepth << " m gives no finite discharge and flow velocity at ";
        BasicCalculations::writePlaceOfReach(message, cell);
        message << ". Potentially negative water energy slope.";
        // The thrown object is a std::string, which a handler for std::exception does not catch.
        throw message.str();
    }
    regular.discharge = dischargeAndVelocity.first;
    regular.flowVelocity = dischargeAndVelocity.second;
}

void ExplicitKinematicWave::handDownOtherParameters(RiverReachProperties& cell) const
{
    KinematicWaveCellUpdates::updateWaterEnergyslopeAndDependentSedimentEnergyslopes(cell, *overallMethods);
}

} // namespace Kavrino

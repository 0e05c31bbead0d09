#include "hydraulics/ImplicitKinematicWave.h"

#include <cfloat>
#include <cmath>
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
#include "foundation/PowerLawRelation.h"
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

[[noreturn]] void throwAtReach(const char* begin, double value, const char* end, const RiverReachProperties& cell)
{
    std::ostringstream message;
    message.imbue(std::locale::classic());
    message << begin << value << " at ";
    BasicCalculations::writePlaceOfReach(message, cell);
    message << end;
    throw message.str();
}

// The volume V >= 0 with V = startVolume + timeStep * (excessInflow - factor * V^exponent); 0 when
// startVolume + timeStep * excessInflow is not positive. The left side minus the right rises monotonically
// in V, so the root is unique.
double backwardEulerWaterVolume(double startVolume, double excessInflow, double factor, double exponent, double timeStep)
{
    // G(V) = V + timeStep * factor * V^exponent - supply rises from G(0) = -supply.
    const double supply = startVolume + timeStep * excessInflow;
    if (!(supply > 0.0))
    {
        return 0.0;
    }
    // G(supply) > 0, so the root lies in (0, supply]. Newton from above, kept inside the bracket by bisection.
    double lower = 0.0;
    double upper = supply;
    double volume = supply;
    for (int iteration = 0; iteration < 200; ++iteration)
    {
        const double outflowVolume = timeStep * factor * std::pow(volume, exponent);
        const double residual = volume + outflowVolume - supply;
        if (residual > 0.0)
        {
            upper = volume;
        }
        else if (residual < 0.0)
        {
            lower = volume;
        }
        else
        {
            break;
        }
        double next = volume - residual / (1.0 + exponent * outflowVolume / volume);
        if (!(next > lower && next < upper))
        {
            next = 0.5 * (lower + upper);
        }
        if (std::fabs(next - volume) <= 4.0 * DBL_EPSILON * volume)
        {
            volume = next;
            break;
        }
        volume = next;
    }
    return volume;
}

// The water volume after timeStep seconds in a reservoir obeying dV/dt = excessInflow - factor * V^exponent,
// excessInflow being the inflow minus the power law's addition. Without excess inflow the equation is solved
// exactly; otherwise by the closed form of its second-order expansion about the start volume, or, where that
// form gives no usable volume, by the backward-Euler root.
// REQUIRES: a finite, positive factor and, with excess inflow, an exponent in (1, 10).
double waterVolumeAtEndOfTimeStep(double startVolume, double excessInflow, double factor, double exponent, double timeStep)
{
    const double c = exponent;
    const double a = factor;
    const double r = excessInflow;
    const double v0 = startVolume;
    if (r == 0.0)
    {
        // dV/dt = -a V^c solved exactly. Exponents of 1 and below are solved as well: the power form
        // would give 1 m^3 for c = 1 and no number once a cell with c < 1 has run dry.
        if (c == 1.0)
        {
            return v0 * std::exp(-a * timeStep);
        }
        const double base = std::pow(v0, 1.0 - c) + (c - 1.0) * a * timeStep;
        if (c < 1.0 && base <= 0.0)
        {
            return 0.0;
        }
        return std::pow(base, 1.0 / (1.0 - c));
    }
    // The expansion dV/dt = K (V - R1) (V - R2) about a dry cell has K = 0 or infinite; without real
    // roots (D <= 0) it has no solution; both are left to the backward-Euler root.
    if (v0 > 0.0)
    {
        const double k = -a * c * (c - 1.0) * std::pow(v0, c - 2.0) / 2.0;
        const double b = -2.0 * v0 * (c - 2.0) / (c - 1.0);
        const double d = b * b - 4.0 * (r / k + (c - 2.0) * v0 * v0 / c);
        if (d > 0.0)
        {
            const double rootOfD = std::sqrt(d);
            const double r1 = (-b + rootOfD) / 2.0;
            const double r2 = (-b - rootOfD) / 2.0;
            const double z = ((v0 - r1) / (v0 - r2)) * std::exp(k * (r1 - r2) * timeStep);
            const double v1 = (r1 - z * r2) / (1.0 - z);
            // A negative volume comes from an equilibrium below 0 (inflow short of the addition).
            if (std::isfinite(v1) && v1 >= 0.0)
            {
                return v1;
            }
        }
    }
    return backwardEulerWaterVolume(v0, r, a, c, timeStep);
}

} // namespace

ImplicitKinematicWave::ImplicitKinematicWave(double maximumTimeStep, bool checkForCourantFriedrichsLewy, const OverallMethods& overallMethods) :
    FlowTypeMethods(CombinerVariables::TypesOfFlowMethods::ImplicitKinematicWave, CombinerVariables::TypesOfGeneralFlowMethods::WaterFlowMethodsInGeneral),
    maximumTimeStep(maximumTimeStep),
    checkForCourantFriedrichsLewy(checkForCourantFriedrichsLewy),
    overallMethods(&overallMethods)
{
    // A step of 0 or less would keep the elapsed time where it is.
    if (!(maximumTimeStep > 0.0))
    {
        throw std::string("maximumTimeStep needs to be positive. (ImplicitKinematicWave)");
    }
}

ImplicitKinematicWave::~ImplicitKinematicWave() = default;

FlowTypeMethods* ImplicitKinematicWave::createFlowTypeMethodsPointerCopy() const
{
    return new ImplicitKinematicWave(maximumTimeStep, checkForCourantFriedrichsLewy, *overallMethods);
}

ConstructionVariables ImplicitKinematicWave::createConstructionVariables() const
{
    return description().description.record({maximumTimeStep, checkForCourantFriedrichsLewy});
}

const DescribedRealisation<FlowTypeMethods>& ImplicitKinematicWave::description()
{
    static const DescribedRealisation<FlowTypeMethods> described{
        waterFlowDescription(CombinerVariables::TypesOfFlowMethods::ImplicitKinematicWave,
                             {numberParameter("maximumTimeStep", ""),
                              flagParameter("checkForCourantFriedrichsLewy", "").optional(false)}),
        [](const ParameterValues& values) -> std::unique_ptr<FlowTypeMethods>
        {
            return std::make_unique<ImplicitKinematicWave>(values.number("maximumTimeStep"),
                                                           values.flag("checkForCourantFriedrichsLewy"),
                                                           values.built().builtOverallMethods("ImplicitKinematicWave"));
        }};
    return described;
}

void ImplicitKinematicWave::calculateChangeRate(RiverReachProperties&) const
{
}

void ImplicitKinematicWave::handDownChangeRate(RiverReachProperties&) const
{
}

void ImplicitKinematicWave::updateChangeRateDependingParameters(RiverReachProperties&) const
{
}

double ImplicitKinematicWave::calculateTimeStep(const RiverSystemProperties& system) const
{
    if (!checkForCourantFriedrichsLewy)
    {
        return maximumTimeStep;
    }
    const OverallParameters& overallParameters = *system.overallParameters;
    const std::vector<RiverReachProperties>& cells = system.regularRiverSystemProperties.cellProperties;
    double result = maximumTimeStep;
    // The last cell is the downstream margin.
    for (std::size_t i = 0; i + 1 < cells.size(); ++i)
    {
        const RiverReachProperties& cell = cells[i];
        if (cell.upstreamMarginCell || cell.downstreamMarginCell)
        {
            continue;
        }
        const double candidate = KinematicWaveCellUpdates::courantFriedrichsLewyTimeStep(cell, overallParameters.courantFriedrichsLewyNumber);
        TimeStepReport::reportIfBelowThreshold(candidate, cell, TimeStepReport::implicitKinematicWaveCourantFriedrichsLewy, overallParameters);
        // The first minimum; a NaN never replaces a value.
        if (candidate < result)
        {
            result = candidate;
        }
    }
    return result;
}

void ImplicitKinematicWave::calculateChange(RiverReachProperties& cell, double timeStep) const
{
    if (cell.upstreamMarginCell)
    {
        return;
    }
    const PowerLawRelation powerLaw = overallMethods->flowResistance->dischargeAsPowerLawFunctionOfWaterVolumeInReach(cell);
    if (!powerLaw.isPowerLaw)
    {
        throw std::string("For ImplicitKinematicWave discharge needs to be a power law function of water volume within the reach.");
    }
    // Without a positive factor the cell has no outflow to balance its inflow (or none that is a
    // number): every later volume would be NaN and run downstream.
    if (!(std::isfinite(powerLaw.factor) && powerLaw.factor > 0.0))
    {
        throwAtReach("For ImplicitKinematicWave the factor of discharge as a power law function of water volume within the reach has to be finite and positive, but it is ",
                     powerLaw.factor, ". Potentially zero or negative water energy slope.", cell);
    }
    RegularRiverReachProperties& regular = cell.regularRiverReachProperties;
    const double inflow = KinematicWaveCellUpdates::inflowFromUpstreamCells(cell);
    const double startVolume =
        cell.geometricalChannelBehaviour->alluviumChannel->convertMaximumFlowDepthIntoCrossSectionalArea(regular.maximumWaterdepth) * regular.length;
    const double excessInflow = inflow - powerLaw.addition;
    // A NaN exponent is out of range as well.
    if (excessInflow != 0.0 && !(powerLaw.exponent > 1.0 && powerLaw.exponent < 10.0))
    {
        throw std::string("For ImplicitKinematicWave the exponent c has to be between 1.0 and 10.0.");
    }
    const double endVolume = waterVolumeAtEndOfTimeStep(startVolume, excessInflow, powerLaw.factor, powerLaw.exponent, timeStep);
    if (!std::isfinite(endVolume))
    {
        throwAtReach("For ImplicitKinematicWave the water volume at the end of the time step has to be a finite number, but it is ",
                     endVolume, ".", cell);
    }
    regular.waterVolumeChange = endVolume - startVolume;
    regular.waterVolumeChangeRate = (endVolume - startVolume) / timeStep;
    regular.discharge = inflow - (endVolume - startVolume) / timeStep;
}

void ImplicitKinematicWave::handDownChange(RiverReachProperties&) const
{
}

void ImplicitKinematicWave::applyChange(RiverReachProperties& cell) const
{
    KinematicWaveCellUpdates::updateMaximumWaterdepthFromWaterVolumeChange(cell);
}

void ImplicitKinematicWave::updateOtherParameters(RiverReachProperties& cell) const
{
    if (cell.upstreamMarginCell)
    {
        return;
    }
    RegularRiverReachProperties& regular = cell.regularRiverReachProperties;
    regular.flowVelocity = overallMethods->flowResistance->calculateFlowVelocityUsingFlowDepthAsInput(regular.maximumWaterdepth, cell);
}

void ImplicitKinematicWave::handDownOtherParameters(RiverReachProperties& cell) const
{
    KinematicWaveCellUpdates::updateWaterEnergyslopeAndDependentSedimentEnergyslopes(cell, *overallMethods);
}

} // namespace Kavrino

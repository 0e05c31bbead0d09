#include "hydraulics/SolveForWaterEnergyslopeBasedOnHydraulicHead.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/BasicCalculations.h"
#include "state/ChannelGeometry.h"
#include "state/GeometricalChannelBehaviour.h"
#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

namespace
{

constexpr const char* className = "SolveForWaterEnergyslopeBasedOnHydraulicHead";

} // namespace

SolveForWaterEnergyslopeBasedOnHydraulicHead::SolveForWaterEnergyslopeBasedOnHydraulicHead(const FlowResistanceIterationSettings& settings,
                                                                                           const FlowResistance* uvivUvadResistanceRelation) :
    SolveForWaterEnergyslopeBasedOnHydraulicHead(settings, uvivUvadResistanceRelation, 0.0)
{
}

SolveForWaterEnergyslopeBasedOnHydraulicHead::SolveForWaterEnergyslopeBasedOnHydraulicHead(const FlowResistanceIterationSettings& settings,
                                                                                           const FlowResistance* uvivUvadResistanceRelation,
                                                                                           double turbulenceLossFactor) :
    SolveForWaterEnergyslopeBasedOnHydraulicHead(settings, uvivUvadResistanceRelation, turbulenceLossFactor,
                                                 std::numeric_limits<double>::quiet_NaN(), std::set<int>(), std::set<int>())
{
}

SolveForWaterEnergyslopeBasedOnHydraulicHead::SolveForWaterEnergyslopeBasedOnHydraulicHead(const FlowResistanceIterationSettings& settings,
                                                                                           const FlowResistance* uvivUvadResistanceRelation,
                                                                                           double turbulenceLossFactor,
                                                                                           double timeOfLastReset,
                                                                                           const std::set<int>& solvedCellIDs,
                                                                                           const std::set<int>& iteratedCellIDs) :
    FlowResistance(settings, iteratedCellIDs),
    turbulenceLossFactor(turbulenceLossFactor),
    timeOfLastReset(timeOfLastReset),
    solvedCellIDs(solvedCellIDs),
    uvivUvadResistanceRelation(uvivUvadResistanceRelation->createFlowResistancePointerCopy())
{
}

SolveForWaterEnergyslopeBasedOnHydraulicHead::~SolveForWaterEnergyslopeBasedOnHydraulicHead()
{
    uvivUvadResistanceRelation.reset();
}

FlowResistance* SolveForWaterEnergyslopeBasedOnHydraulicHead::createFlowResistancePointerCopy() const
{
    return new SolveForWaterEnergyslopeBasedOnHydraulicHead(iterationSettings(), uvivUvadResistanceRelation.get(), turbulenceLossFactor,
                                                            timeOfLastReset, solvedCellIDs.toSet(), iteratedCellIDs.toSet());
}

ConstructionVariables SolveForWaterEnergyslopeBasedOnHydraulicHead::createConstructionVariables() const
{
    return description().description.record(
        iterationSettings().recordedWith({uvivUvadResistanceRelation->createConstructionVariables(), turbulenceLossFactor}));
}

namespace
{

// The report gives the turbulence loss factor before the nested law, the record reads it after.
std::vector<std::string> reportOrder()
{
    std::vector<std::string> labels;
    for (const ParameterDescription& parameter : FlowResistanceIterationSettings::parameters())
    {
        labels.push_back(parameter.label);
    }
    labels.push_back("turbulenceLossFactor");
    labels.push_back("uvivUvadResistanceRelation");
    return labels;
}

} // namespace

const DescribedRealisation<FlowResistance>& SolveForWaterEnergyslopeBasedOnHydraulicHead::description()
{
    static const DescribedRealisation<FlowResistance> described{
        lawDescription(CombinerVariables::TypesOfFlowResistance::SolveForWaterEnergyslopeBasedOnHydraulicHead,
                       {strategyParameter("uvivUvadResistanceRelation", CombinerVariables::TypesOfCombinersAndInterfaces::FlowResistance,
                                          "Used flow resistance relation:"),
                        numberParameter("turbulenceLossFactor", "Turbulence loss factor:\t")})
            .reportedAs(reportOrder()),
        [](const ParameterValues& values) -> std::unique_ptr<FlowResistance>
        {
            return std::make_unique<SolveForWaterEnergyslopeBasedOnHydraulicHead>(
                FlowResistanceIterationSettings::of(values), values.strategy<FlowResistance>("uvivUvadResistanceRelation"),
                values.number("turbulenceLossFactor"));
        }};
    return described;
}

void SolveForWaterEnergyslopeBasedOnHydraulicHead::forgetSolvedCellsAtNewTime(const RiverReachProperties& riverReachProperties) const
{
    // Each pass of the water flow runs at one elapsed time from the downstream margin upwards, so the
    // solved cells of an earlier time must not count: a cell is solved only after its downstream cell
    // in the same pass. A NaN reset time (a new object) always clears.
    const double elapsedSeconds = riverReachProperties.overallParameters->elapsedSeconds;
    if (!(std::fabs(elapsedSeconds - timeOfLastReset) < toleranceForNewTime))
    {
        solvedCellIDs.clear();
        timeOfLastReset = elapsedSeconds;
    }
}

std::pair<double, double> SolveForWaterEnergyslopeBasedOnHydraulicHead::calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(double discharge, const RiverReachProperties& riverReachProperties) const
{
    // Before the interface answers a cell without the energy equation, so that cell is filed in this pass.
    forgetSolvedCellsAtNewTime(riverReachProperties);
    const std::pair<double, double> result = FlowResistance::calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(discharge, riverReachProperties);
    // Without a positive discharge or slope the interface answers by itself; the cell still counts
    // as solved, or every cell upstream of it would silently keep its old depth.
    if (!(discharge > 0.0) || !(riverReachProperties.regularRiverReachProperties.waterEnergyslope > 0.0))
    {
        solvedCellIDs.insert(riverReachProperties.internalCellID);
    }
    return result;
}

std::pair<double, double> SolveForWaterEnergyslopeBasedOnHydraulicHead::calculateFlowDepthAndFlowVelocityUsingDischargeAsInputWithoutPostprocessingChecks(double discharge, const RiverReachProperties& riverReachProperties) const
{
    forgetSolvedCellsAtNewTime(riverReachProperties);
    if (!(discharge > 0.0))
    {
        solvedCellIDs.insert(riverReachProperties.internalCellID);
        return std::make_pair(0.0, 0.0);
    }
    // A reach without a downstream cell is treated as the downstream margin cell.
    if (riverReachProperties.downstreamMarginCell || riverReachProperties.downstreamCell == nullptr)
    {
        const std::pair<double, double> result = uvivUvadResistanceRelation->calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(discharge, riverReachProperties);
        solvedCellIDs.insert(riverReachProperties.internalCellID);
        return result;
    }
    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    const RiverReachProperties& downstreamCell = *riverReachProperties.downstreamCell;
    if (!solvedCellIDs.contains(downstreamCell.internalCellID))
    {
        return std::make_pair(regular.maximumWaterdepth, regular.flowVelocity);
    }

    const RegularRiverReachProperties& downstreamRegular = downstreamCell.regularRiverReachProperties;
    const ChannelGeometry& channelGeometry = *riverReachProperties.geometricalChannelBehaviour->alluviumChannel;
    const double gravityAcceleration = riverReachProperties.overallParameters->gravityAcceleration;
    const double downstreamFrictionSlope = uvivUvadResistanceRelation->returnlocalFrictionSlope(downstreamCell);
    const double downstreamKineticHead = downstreamRegular.kineticComponentOfHydraulicHead();
    double downstreamHydraulicHead = downstreamRegular.hydraulicHead();
    const double length = regular.length;
    const double elevation = regular.elevation;
    const bool downstreamSill = downstreamRegular.sillOccurence;
    if (downstreamSill)
    {
        // The overfall head of the discharge of the cell being solved.
        const double sillHead = downstreamCell.sillProperties->calculateFreeOverfallHydraulicHeadAtSill(discharge, downstreamRegular,
                                                                                                        downstreamCell.additionalRiverReachProperties);
        if (sillHead > downstreamHydraulicHead)
        {
            downstreamHydraulicHead = sillHead;
        }
    }

    double flowDepth = getStartingFlowDepthForIteration(riverReachProperties);
    // The reach does not change while its depth is iterated.
    const double heldValue = uvivUvadResistanceRelation->valueHeldThroughDepthSolve(riverReachProperties);
    double previousChange = DBL_MAX;
    int iteration = 1;
    bool converged = false;
    bool diverged = false;
    bool ranOut = false;
    double newFlowDepth = flowDepth;
    // At most maximumNumberOfIterations depths.
    while (!(converged || diverged || ranOut))
    {
        const double kineticHead = BasicCalculations::hydraulicHeadBernoulliEquationKineticComponent(
            discharge / channelGeometry.convertMaximumFlowDepthIntoCrossSectionalArea(flowDepth), gravityAcceleration);
        const double frictionSlope = uvivUvadResistanceRelation->returnlocalFrictionSlopeNotUsingLocalFlowDepth(flowDepth, riverReachProperties, heldValue);
        // Over a sill the downstream friction slope says nothing about the loss in this cell.
        const double frictionSlopeOverCell = downstreamSill ? frictionSlope : (frictionSlope + downstreamFrictionSlope) * 0.5;
        newFlowDepth = ((downstreamHydraulicHead + length * frictionSlopeOverCell)
                        + std::fabs((kineticHead - downstreamKineticHead) * turbulenceLossFactor))
            - kineticHead - elevation;
        const double change = std::fabs(flowDepth - newFlowDepth);
        // However small the difference, a change that does not shrink counts as divergence.
        if (change >= previousChange)
        {
            diverged = true;
        }
        ++iteration;
        if (change <= accuracyForTerminatingIteration)
        {
            converged = true;
        }
        else if (iteration > maximumNumberOfIterations)
        {
            ranOut = true;
        }
        previousChange = change;
        flowDepth = newFlowDepth;
    }

    double resultFlowDepth = newFlowDepth;
    if (!(resultFlowDepth > 0.0))
    {
        resultFlowDepth = accuracyForTerminatingIteration;
    }
    const double flowVelocity = discharge / channelGeometry.convertMaximumFlowDepthIntoCrossSectionalArea(resultFlowDepth);
    if (converged && !diverged)
    {
        solvedCellIDs.insert(riverReachProperties.internalCellID);
        return std::make_pair(resultFlowDepth, flowVelocity);
    }
    std::ostringstream message;
    message.imbue(std::locale::classic());
    if (diverged)
    {
        message << "Not converging iteration";
    }
    else
    {
        message << "Maximum number of iterations (i.e. " << maximumNumberOfIterations << ") has been reached";
    }
    message << " at ";
    BasicCalculations::writePlaceOfReach(message, riverReachProperties);
    message << ". (SolveForWaterEnergyslopeBasedOnHydraulicHead::calculateFlowDepthAndFlowVelocityUsingDischargeAsInput)";
    throw message.str();
}

PowerLawRelation SolveForWaterEnergyslopeBasedOnHydraulicHead::dischargeAsPowerLawFunctionOfWaterVolumeInReach(const RiverReachProperties&) const
{
    throwMethodNotImplemented(className, "dischargeAsPowerLawFunctionOfWaterVolumeInReach");
}

std::pair<double, double> SolveForWaterEnergyslopeBasedOnHydraulicHead::calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(double, const RiverReachProperties&) const
{
    throwMethodNotImplemented(className, "calculateDischargeAndFlowVelocityUsingFlowDepthAsInput");
}

std::pair<double, double> SolveForWaterEnergyslopeBasedOnHydraulicHead::calculateDischargeAndFlowDepthUsingFlowVelocityAsInput(double, const RiverReachProperties&) const
{
    throwMethodNotImplemented(className, "calculateDischargeAndFlowDepthUsingFlowVelocityAsInput");
}

double SolveForWaterEnergyslopeBasedOnHydraulicHead::returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(double, const RiverReachProperties&) const
{
    throwMethodNotImplemented(className, "returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth");
}

PowerLawRelation SolveForWaterEnergyslopeBasedOnHydraulicHead::darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth(const RiverReachProperties&) const
{
    throwMethodNotImplemented(className, "darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth");
}

double SolveForWaterEnergyslopeBasedOnHydraulicHead::returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity(double, const RiverReachProperties&) const
{
    throwMethodNotImplemented(className, "returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity");
}

FlowResistance::InternalParameters SolveForWaterEnergyslopeBasedOnHydraulicHead::getInternalParameters() const
{
    return InternalParameters(CombinerVariables::TypesOfFlowResistance::SolveForWaterEnergyslopeBasedOnHydraulicHead, std::vector<double>());
}

void SolveForWaterEnergyslopeBasedOnHydraulicHead::setInternalParameters(const InternalParameters& internalParameters)
{
    checkTypeOfInternalParameters(internalParameters, CombinerVariables::TypesOfFlowResistance::SolveForWaterEnergyslopeBasedOnHydraulicHead);
}

} // namespace Kavrino

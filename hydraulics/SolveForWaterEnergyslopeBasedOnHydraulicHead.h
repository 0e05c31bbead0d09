#pragma once

#include <memory>
#include <set>
#include <utility>

#include "hydraulics/FlowResistance.h"
#include "hydraulics/ReusableCellIDSet.h"

namespace Kavrino
{

// Depth from discharge by the energy equation between a cell and its downstream cell (a standard-step
// backwater computation): the cell's hydraulic head is the downstream head plus the friction loss over
// the cell length plus a turbulence loss on the change of kinetic head. Friction slopes come from an
// owned law, which also solves the downstream margin cell. A cell is solved only once its downstream
// cell has been solved in the present pass (downstream to upstream); otherwise it keeps its depth and
// velocity. Only depth from discharge is offered: the other law operations throw.
class SolveForWaterEnergyslopeBasedOnHydraulicHead : public FlowResistance
{
public:
    // Each form keeps its own copy of the given law (REQUIRES: not null; the caller keeps its object).
    SolveForWaterEnergyslopeBasedOnHydraulicHead(const FlowResistanceIterationSettings& settings,
                                                 const FlowResistance* uvivUvadResistanceRelation);
    SolveForWaterEnergyslopeBasedOnHydraulicHead(const FlowResistanceIterationSettings& settings,
                                                 const FlowResistance* uvivUvadResistanceRelation,
                                                 double turbulenceLossFactor);
    // The copying form: starts with the given reset time and solved cells.
    SolveForWaterEnergyslopeBasedOnHydraulicHead(const FlowResistanceIterationSettings& settings,
                                                 const FlowResistance* uvivUvadResistanceRelation,
                                                 double turbulenceLossFactor,
                                                 double timeOfLastReset,
                                                 const std::set<int>& solvedCellIDs,
                                                 const std::set<int>& iteratedCellIDs);
    ~SolveForWaterEnergyslopeBasedOnHydraulicHead() override;

    // The caller owns the returned copy; it carries the reset time, both sets and its own copy of the used law.
    FlowResistance* createFlowResistancePointerCopy() const override;
    // The shared labels, then the nested record uvivUvadResistanceRelation and the double turbulenceLossFactor.
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<FlowResistance>& description();
    // Not implemented: throws.
    PowerLawRelation dischargeAsPowerLawFunctionOfWaterVolumeInReach(const RiverReachProperties& riverReachProperties) const override;
    // The energy equation (the used law for the downstream margin cell); the current depth and velocity
    // when the downstream cell is not solved yet. Throws, naming the reach, when the iteration diverges
    // or runs out of iterations.
    std::pair<double, double> calculateFlowDepthAndFlowVelocityUsingDischargeAsInputWithoutPostprocessingChecks(double discharge, const RiverReachProperties& riverReachProperties) const override;
    // The interface's solving; a cell answered without the energy equation (discharge or water energy
    // slope not positive) counts as solved too, so the cells upstream of it are solved in the same pass.
    std::pair<double, double> calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(double discharge, const RiverReachProperties& riverReachProperties) const override;
    // Not implemented: throw.
    std::pair<double, double> calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const override;
    std::pair<double, double> calculateDischargeAndFlowDepthUsingFlowVelocityAsInput(double flowVelocity, const RiverReachProperties& riverReachProperties) const override;
    double returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const override;
    PowerLawRelation darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth(const RiverReachProperties& riverReachProperties) const override;
    double returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity(double flowVelocity, const RiverReachProperties& riverReachProperties) const override;
    // (SolveForWaterEnergyslopeBasedOnHydraulicHead, no values).
    InternalParameters getInternalParameters() const override;
    // Checks the type only: the law has no parameters to set.
    void setInternalParameters(const InternalParameters& internalParameters) override;

    // Seconds by which the elapsed time has to differ from timeOfLastReset for the solved cells to be forgotten.
    static constexpr double toleranceForNewTime = 0.0001;

private:
    // At the first call of a new time (or of a new object) the solved cells of the last pass are forgotten.
    void forgetSolvedCellsAtNewTime(const RiverReachProperties& riverReachProperties) const;

    double turbulenceLossFactor;
    // Changed by const depth solving: the elapsed seconds of the last clearing (NaN before the first
    // call) and the cells solved since.
    mutable double timeOfLastReset;
    mutable ReusableCellIDSet solvedCellIDs;
    std::unique_ptr<FlowResistance> uvivUvadResistanceRelation;
};

} // namespace Kavrino

#include "hydraulics/EnergyslopeTauBasedOnFlowDepth.h"

#include <memory>

#include "foundation/CombinerVariables.h"
#include "hydraulics/CorrectionForBedloadWeightAtSteepSlopes.h"
#include "hydraulics/EnergyslopeTauSteps.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

EnergyslopeTauBasedOnFlowDepth::EnergyslopeTauBasedOnFlowDepth(bool correctionForBedloadWeightAtSteepSlopes) :
    correctionForBedloadWeightAtSteepSlopes(correctionForBedloadWeightAtSteepSlopes)
{
}

EnergyslopeTauBasedOnFlowDepth::~EnergyslopeTauBasedOnFlowDepth() = default;

CalcTau* EnergyslopeTauBasedOnFlowDepth::createCalcTauPointerCopy() const
{
    return new EnergyslopeTauBasedOnFlowDepth(correctionForBedloadWeightAtSteepSlopes);
}

ConstructionVariables EnergyslopeTauBasedOnFlowDepth::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({correctionForBedloadWeightAtSteepSlopes});
}

const DescribedRealisation<CalcTau>& EnergyslopeTauBasedOnFlowDepth::description()
{
    static const DescribedRealisation<CalcTau> described{
        tauDescription(CombinerVariables::TypesOfTauCalculationMethod::EnergyslopeTauBasedOnFlowDepth,
                       {CorrectionForBedloadWeightAtSteepSlopes::flagParameter()}),
        [](const ParameterValues& values) -> std::unique_ptr<CalcTau>
        {
            return std::make_unique<EnergyslopeTauBasedOnFlowDepth>(
                values.flag("correctionForBedloadWeightAtSteepSlopes"));
        }};
    return described;
}

double EnergyslopeTauBasedOnFlowDepth::calculate(const RiverReachProperties& riverReachProperties, const FlowResistance*) const
{
    // The depth first: the chain of loads to the channel is the longer wait, and the memo of the slope
    // correction, on other lines of the cell, is then read while it resolves.
    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    const double depth = riverReachProperties.geometricalChannelBehaviour->alluviumChannel->getMeanFlowDepthForActiveWidth(regular.maximumWaterdepth, regular.activeWidth);
    const double slope = EnergyslopeTauSteps::sedimentEnergyslopeForShearStress(riverReachProperties, correctionForBedloadWeightAtSteepSlopes);
    return EnergyslopeTauSteps::shearStress(depth, slope, riverReachProperties);
}

} // namespace Kavrino

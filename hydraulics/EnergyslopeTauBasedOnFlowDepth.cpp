#include "hydraulics/EnergyslopeTauBasedOnFlowDepth.h"

#include "foundation/CombinerVariables.h"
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
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::CalcTau;
    result.realisationType = CombinerVariables::typeOfTauCalculationMethodToString(CombinerVariables::TypesOfTauCalculationMethod::EnergyslopeTauBasedOnFlowDepth);
    result.labelledBools["correctionForBedloadWeightAtSteepSlopes"] = {correctionForBedloadWeightAtSteepSlopes};
    return result;
}

double EnergyslopeTauBasedOnFlowDepth::calculate(const RiverReachProperties& riverReachProperties, const FlowResistance*) const
{
    const double slope = EnergyslopeTauSteps::sedimentEnergyslopeForShearStress(riverReachProperties, correctionForBedloadWeightAtSteepSlopes);
    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    const double depth = riverReachProperties.geometricalChannelBehaviour->alluviumChannel->getMeanFlowDepthForActiveWidth(regular.maximumWaterdepth, regular.activeWidth);
    return EnergyslopeTauSteps::shearStress(depth, slope, riverReachProperties);
}

} // namespace Kavrino

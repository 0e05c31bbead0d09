#include "hydraulics/EnergyslopeTau.h"

#include "foundation/CombinerVariables.h"
#include "hydraulics/EnergyslopeTauSteps.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

EnergyslopeTau::EnergyslopeTau(bool correctionForBedloadWeightAtSteepSlopes) :
    correctionForBedloadWeightAtSteepSlopes(correctionForBedloadWeightAtSteepSlopes)
{
}

EnergyslopeTau::~EnergyslopeTau() = default;

CalcTau* EnergyslopeTau::createCalcTauPointerCopy() const
{
    return new EnergyslopeTau(correctionForBedloadWeightAtSteepSlopes);
}

ConstructionVariables EnergyslopeTau::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::CalcTau;
    result.realisationType = CombinerVariables::typeOfTauCalculationMethodToString(CombinerVariables::TypesOfTauCalculationMethod::EnergyslopeTau);
    result.labelledBools["correctionForBedloadWeightAtSteepSlopes"] = {correctionForBedloadWeightAtSteepSlopes};
    return result;
}

double EnergyslopeTau::calculate(const RiverReachProperties& riverReachProperties, const FlowResistance*) const
{
    const double slope = EnergyslopeTauSteps::sedimentEnergyslopeForShearStress(riverReachProperties, correctionForBedloadWeightAtSteepSlopes);
    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    const double depth = riverReachProperties.geometricalChannelBehaviour->alluviumChannel->getHydraulicRadiusForActiveWidth(regular.maximumWaterdepth, regular.activeWidth);
    return EnergyslopeTauSteps::shearStress(depth, slope, riverReachProperties);
}

} // namespace Kavrino

/*
 * Computes bed shear stress as hydraulic radius over the active width times water density, gravity
 * and sediment energy slope. The slope and the product come from EnergyslopeTauSteps, so the
 * length put into the product is this law's own part. The one flag is fixed at construction, and
 * copy, record and factory each have to carry it for a rebuilt law to give the same stress.
 */
#include "hydraulics/EnergyslopeTau.h"

#include <memory>

#include "foundation/CombinerVariables.h"
#include "hydraulics/CorrectionForBedloadWeightAtSteepSlopes.h"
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
    // One value per parameter, in reading order.
    return description().description.record({correctionForBedloadWeightAtSteepSlopes});
}

const DescribedRealisation<CalcTau>& EnergyslopeTau::description()
{
    static const DescribedRealisation<CalcTau> described{
        tauDescription(CombinerVariables::TypesOfTauCalculationMethod::EnergyslopeTau,
                       {CorrectionForBedloadWeightAtSteepSlopes::flagParameter()}),
        [](const ParameterValues& values) -> std::unique_ptr<CalcTau>
        {
            return std::make_unique<EnergyslopeTau>(values.flag("correctionForBedloadWeightAtSteepSlopes"));
        }};
    return described;
}

double EnergyslopeTau::calculate(const RiverReachProperties& riverReachProperties, const FlowResistance*) const
{
    // The slope comes first, so a negative one throws before the channel geometry is asked for
    // anything.
    const double slope = EnergyslopeTauSteps::sedimentEnergyslopeForShearStress(riverReachProperties, correctionForBedloadWeightAtSteepSlopes);
    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    const double depth = riverReachProperties.geometricalChannelBehaviour->alluviumChannel->getHydraulicRadiusForActiveWidth(regular.maximumWaterdepth, regular.activeWidth);
    // With a radius of 0.5 m, slope 0.01, density 1000 and gravity 9.81 this gives 49.05 Pa.
    return EnergyslopeTauSteps::shearStress(depth, slope, riverReachProperties);
}

} // namespace Kavrino

#include "sediment/VelocityAsTransportRatePerUnitCrossSectionalArea.h"

#include <vector>

#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

VelocityAsTransportRatePerUnitCrossSectionalArea::VelocityAsTransportRatePerUnitCrossSectionalArea(
    const EstimateThicknessOfMovingSedimentLayer* estimateThicknessOfMovingSedimentLayer)
    : VelocityAsTransportRatePerUnitCrossSectionalArea(estimateThicknessOfMovingSedimentLayer, std::map<int, double>())
{
}

VelocityAsTransportRatePerUnitCrossSectionalArea::VelocityAsTransportRatePerUnitCrossSectionalArea(
    const EstimateThicknessOfMovingSedimentLayer* estimateThicknessOfMovingSedimentLayer,
    const std::map<int, double>& previousOverallErosionRates)
    : estimateThicknessOfMovingSedimentLayer(
          estimateThicknessOfMovingSedimentLayer->createEstimateThicknessOfMovingSedimentLayerPointerCopy()),
      previousOverallErosionRates(previousOverallErosionRates)
{
}

VelocityAsTransportRatePerUnitCrossSectionalArea::~VelocityAsTransportRatePerUnitCrossSectionalArea() = default;

CalcBedloadVelocity* VelocityAsTransportRatePerUnitCrossSectionalArea::createCalcBedloadVelocityPointerCopy() const
{
    return new VelocityAsTransportRatePerUnitCrossSectionalArea(estimateThicknessOfMovingSedimentLayer.get(),
                                                                previousOverallErosionRates);
}

ConstructionVariables VelocityAsTransportRatePerUnitCrossSectionalArea::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({estimateThicknessOfMovingSedimentLayer->createConstructionVariables()});
}

const DescribedRealisation<CalcBedloadVelocity>& VelocityAsTransportRatePerUnitCrossSectionalArea::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfBedloadVelocityCalculationMethod;
    static const DescribedRealisation<CalcBedloadVelocity> described{
        describedRealisation(Interfaces::CalcBedloadVelocity, Type::VelocityAsTransportRatePerUnitCrossSectionalArea,
                             {strategyParameter("estimateThicknessOfMovingSedimentLayer",
                                                Interfaces::EstimateThicknessOfMovingSedimentLayer, "")}),
        [](const ParameterValues& values) -> std::unique_ptr<CalcBedloadVelocity>
        {
            // Starts without previous erosion rates.
            return std::make_unique<VelocityAsTransportRatePerUnitCrossSectionalArea>(
                values.strategy<EstimateThicknessOfMovingSedimentLayer>("estimateThicknessOfMovingSedimentLayer"));
        }};
    return described;
}

double VelocityAsTransportRatePerUnitCrossSectionalArea::calculate(const RiverReachProperties& riverReachProperties) const
{
    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    const double overallErosionRate = regular.erosionRate.getOverallVolume();
    double transportRate = overallErosionRate;
    const auto [entry, isFirstCall] = previousOverallErosionRates.try_emplace(riverReachProperties.internalCellID, 0.0);
    const double previousOverallErosionRate = entry->second;
    if (!isFirstCall && previousOverallErosionRate > 0.0)
    {
        // Where the last step eroded less than its rate allowed, the bed could not supply it.
        transportRate = transportRate * regular.erosion.getOverallVolume() /
                        (previousOverallErosionRate * regular.overallParameters->currentTimeStepLengthInSeconds);
    }
    entry->second = overallErosionRate;
    const double activePerimeter =
        riverReachProperties.geometricalChannelBehaviour->alluviumChannel->convertActiveWidthIntoActivePerimeter(
            regular.activeWidth);
    return transportRate / (estimateThicknessOfMovingSedimentLayer->estimate(riverReachProperties) * activePerimeter);
}

} // namespace Kavrino

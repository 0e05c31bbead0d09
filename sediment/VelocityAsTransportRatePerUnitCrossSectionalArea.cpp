/*
 * Turns a cell's erosion rate into a bedload velocity by dividing it by the cross-section of the
 * moving layer. calculate first scales the rate by how much of the previous rate was really
 * eroded, then stores the present rate under the cell's ID for the next call. That memory makes
 * the order of calls matter: a cell is expected once per step, while its erosion and the step
 * length still describe the step before.
 */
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
          estimateThicknessOfMovingSedimentLayer->createEstimateThicknessOfMovingSedimentLayerPointerCopy())
{
    // previousRateOf makes the entry where there is none, so the IDs may have gaps: with IDs 0 and
    // 3 the vector grows to four entries, and 1 and 2 stay unknown.
    for (const auto& [realCellID, rate] : previousOverallErosionRates)
        previousRateOf(realCellID) = PreviousRate{rate, true};
}

VelocityAsTransportRatePerUnitCrossSectionalArea::~VelocityAsTransportRatePerUnitCrossSectionalArea() = default;

CalcBedloadVelocity* VelocityAsTransportRatePerUnitCrossSectionalArea::createCalcBedloadVelocityPointerCopy() const
{
    // Held by a unique_ptr until release, so that the copy is freed if copying the stored rates
    // throws.
    std::unique_ptr<VelocityAsTransportRatePerUnitCrossSectionalArea> copy(
        new VelocityAsTransportRatePerUnitCrossSectionalArea(estimateThicknessOfMovingSedimentLayer.get()));
    copy->previousOverallErosionRates = previousOverallErosionRates;
    copy->previousOverallErosionRatesOfNegativeIDs = previousOverallErosionRatesOfNegativeIDs;
    return copy.release();
}

VelocityAsTransportRatePerUnitCrossSectionalArea::PreviousRate& VelocityAsTransportRatePerUnitCrossSectionalArea::newPreviousRateOf(
    int realCellID) const
{
    // Converted to std::size_t, a negative ID would become a huge index, so it goes to the map
    // instead.
    if (realCellID < 0)
        return previousOverallErosionRatesOfNegativeIDs[realCellID];
    const std::size_t index = static_cast<std::size_t>(realCellID);
    // Grows on the first step only.
    if (index >= previousOverallErosionRates.size())
        previousOverallErosionRates.resize(index + 1);
    // The reference holds only until the vector grows again, so a caller must not keep it across a
    // request for another cell.
    return previousOverallErosionRates[index];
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
    // Stays unscaled on a cell's first call or after a previous rate of 0, which could not be
    // divided by. Otherwise, with a rate of 0.02, a previous rate of 0.04, a step of 200 s and an
    // eroded volume of 6, the rate allowed 0.04 * 200 = 8, the share is 6 / 8 = 0.75 and the
    // result 0.015.
    double transportRate = overallErosionRate;
    PreviousRate& previous = previousRateOf(riverReachProperties.internalCellID);
    const double previousOverallErosionRate = previous.rate;
    if (previous.known && previousOverallErosionRate > 0.0)
    {
        // Where the last step eroded less than its rate allowed, the bed could not supply it.
        transportRate = transportRate * regular.erosion.getOverallVolume() /
                        (previousOverallErosionRate * regular.overallParameters->currentTimeStepLengthInSeconds);
    }
    // Stores the unscaled rate, since the next call compares the eroded volume with what the full
    // rate allowed. It has to follow the scaling above, which still needs the old value.
    previous = PreviousRate{overallErosionRate, true};
    const double activePerimeter =
        riverReachProperties.geometricalChannelBehaviour->alluviumChannel->convertActiveWidthIntoActivePerimeter(
            regular.activeWidth);
    return transportRate / (estimateThicknessOfMovingSedimentLayer->estimate(riverReachProperties) * activePerimeter);
}

} // namespace Kavrino

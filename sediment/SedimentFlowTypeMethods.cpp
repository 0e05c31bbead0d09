#include "sediment/SedimentFlowTypeMethods.h"

#include <vector>

#include "engine/OverallMethods.h"
#include "foundation/Grains.h"
#include "hydraulics/CalcGradient.h"
#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

SedimentFlowTypeMethods::SedimentFlowTypeMethods(double maximumFractionOfActiveLayerToBeEroded,
                                                 bool preventZeroOrNegativeBedSlopes,
                                                 double maximumRelativeTwoCellBedSlopeChange,
                                                 const OverallMethods& overallMethods)
    : typeOfSedimentFlowMethods(CombinerVariables::TypesOfSedimentFlowMethods::SuspensionLoadFlowMethods),
      maximumFractionOfActiveLayerToBeEroded(maximumFractionOfActiveLayerToBeEroded),
      preventZeroOrNegativeBedSlopes(preventZeroOrNegativeBedSlopes),
      maximumRelativeTwoCellBedSlopeChange(maximumRelativeTwoCellBedSlopeChange),
      overallMethods(overallMethods)
{
}

SedimentFlowTypeMethods::~SedimentFlowTypeMethods() {}

void SedimentFlowTypeMethods::handDownChangeRate(RiverReachProperties& cell) const
{
    Grains& depositionRate = cell.regularRiverReachProperties.depositionRate;
    depositionRate.zeroFractions();
    for (const RiverReachProperties* upstreamCell : cell.upstreamCells)
        depositionRate.add(upstreamCell->regularRiverReachProperties.erosionRate);
}

void SedimentFlowTypeMethods::updateChangeRateDependingParameters(RiverReachProperties&) const {}

void SedimentFlowTypeMethods::calculateChange(RiverReachProperties& cell, double timeStep) const
{
    RegularRiverReachProperties& values = cell.regularRiverReachProperties;
    // In place: the mixtures of a cell keep their grain types from step to step.
    values.deposition.assignProduct(values.depositionRate, timeStep);
    values.erosion.assignProduct(values.erosionRate, timeStep);
}

void SedimentFlowTypeMethods::handDownChange(RiverReachProperties& cell) const
{
    RegularRiverReachProperties& values = cell.regularRiverReachProperties;
    const double activeWidth = values.activeWidth;
    const double length = values.length;
    GeometricalChannelBehaviour& geometry = *cell.geometricalChannelBehaviour;

    values.erosionPerUnitBedSurface =
        geometry.convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(activeWidth, values.erosion);
    values.depositionPerUnitBedSurface =
        geometry.convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(activeWidth, values.deposition);
    values.erosionPerUnitBedSurface *= 1.0 / length;
    values.depositionPerUnitBedSurface *= 1.0 / length;

    Grains shortfall = values.erosion;
    if (!cell.upstreamMarginCell && !cell.downstreamMarginCell)
    {
        // This step's deposition is available to its erosion; the cell's own strata change only when applied.
        values.erosionPerUnitBedSurface = values.erosionPerUnitBedSurface.getPotentialErosionAfterDeposition(
            values.depositionPerUnitBedSurface, values.strataPerUnitBedSurface);
        values.erosion =
            geometry.convertActiveWidthAndSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolume(activeWidth, values.erosionPerUnitBedSurface) *
            length;
    }
    shortfall.subtract(values.erosion);

    // What could not be eroded never arrives downstream.
    if (!cell.downstreamMarginCell)
        cell.downstreamCell->regularRiverReachProperties.deposition.subtract(shortfall);
}

void SedimentFlowTypeMethods::applyChange(RiverReachProperties& cell) const
{
    RegularRiverReachProperties& values = cell.regularRiverReachProperties;
    values.depositionPerUnitBedSurface.deposit(values.strataPerUnitBedSurface);
    values.erosionPerUnitBedSurface.erode(values.strataPerUnitBedSurface);

    // Each the sum of all fractions of all grain types, added up as the overall fractional abundance is.
    const double deposited = values.deposition.getOverallVolume();
    const double eroded = values.erosion.getOverallVolume();
    const double bulkVolumeIncrement = (deposited - eroded) / (1.0 - cell.overallParameters->poreVolumeFraction);
    values.elevation +=
        cell.geometricalChannelBehaviour->convertActiveWidthAndOverallSedimentVolumeIncrementIntoElevationIncrementIncludingAlluviumChannelUpdate(
            values.activeWidth, values.length, bulkVolumeIncrement);
}

void SedimentFlowTypeMethods::updateOtherParameters(RiverReachProperties& cell) const
{
    cell.strataSorting->sortStrata(cell.regularRiverReachProperties, cell.internalCellID);
}

void SedimentFlowTypeMethods::handDownOtherParameters(RiverReachProperties& cell) const
{
    const CalcGradient& bedSlopeMethod = *overallMethods.bedSlopeCalculationMethod;
    const CalcGradient& waterEnergySlopeMethod = *overallMethods.waterEnergySlopeCalculationMethod;
    const CalcGradient& sedimentEnergySlopeMethod = *overallMethods.sedimentEnergySlopeCalculationMethod;
    RegularRiverReachProperties& values = cell.regularRiverReachProperties;

    auto updateSedimentEnergySlopes = [&]() {
        const std::pair<double, double> reducedAndUnreduced =
            sedimentEnergySlopeMethod.calculateReducedAndUnreducedSedimentEnergyslope(cell);
        values.sedimentEnergyslope = reducedAndUnreduced.first;
        values.unreducedSedimentEnergyslope = reducedAndUnreduced.second;
    };

    values.bedslope = bedSlopeMethod.calculate(cell);
    if (waterEnergySlopeMethod.usesBedslopeVariable)
    {
        values.waterEnergyslope = waterEnergySlopeMethod.calculate(cell);
        if (sedimentEnergySlopeMethod.usesWaterEnergyslopeVariable)
            updateSedimentEnergySlopes();
    }
    if (sedimentEnergySlopeMethod.usesBedslopeVariable)
        updateSedimentEnergySlopes();
}

std::string SedimentFlowTypeMethods::getTypeOfSedimentFlowMethodsAsString() const
{
    return CombinerVariables::typeOfSedimentFlowMethodsToString(typeOfSedimentFlowMethods);
}

CombinerVariables::TypesOfSedimentFlowMethods SedimentFlowTypeMethods::getTypeOfSedimentFlowMethods() const
{
    return typeOfSedimentFlowMethods;
}

} // namespace Kavrino

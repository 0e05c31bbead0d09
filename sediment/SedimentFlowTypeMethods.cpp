#include "sediment/SedimentFlowTypeMethods.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/OverallMethods.h"
#include "foundation/BasicCalculations.h"
#include "foundation/Grains.h"
#include "hydraulics/CalcGradient.h"
#include "hydraulics/TimeStepReport.h"
#include "sediment/CalcBedloadVelocity.h"
#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"
#include "state/RiverSystemProperties.h"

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
    const std::vector<RiverReachProperties*>& upstreamCells = cell.upstreamCells;
    if (upstreamCells.empty())
    {
        depositionRate.zeroFractions();
        return;
    }
    // From zero: the zeros and the first rate in one pass.
    depositionRate.assignSumWithZeros(upstreamCells.front()->regularRiverReachProperties.erosionRate);
    for (auto upstreamCell = upstreamCells.begin() + 1; upstreamCell != upstreamCells.end(); ++upstreamCell)
        depositionRate.add((*upstreamCell)->regularRiverReachProperties.erosionRate);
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

    // In place: the mixtures of a cell keep their grain types from step to step. One active width for
    // all three conversions: the geometry is asked for its perimeter once.
    const double perimeter = geometry.activePerimeter(activeWidth);
    const bool interior = !cell.upstreamMarginCell && !cell.downstreamMarginCell;
    // Per unit bed surface, times the reciprocal of the perimeter, then times that of the length (the
    // conversions of the geometry); for an interior cell this step's deposition is available to its
    // erosion, while the cell's own strata change only when applied. A bed surface and mixtures of one
    // plain layout, the rule, take these steps in one pass.
    if (!interior || perimeter == 0.0 ||
        !Grains::assignProductsAndErodibleInOnePass(values.erosion, values.deposition, 1.0 / perimeter, length, values.strataPerUnitBedSurface,
                                                    values.erosionPerUnitBedSurface, values.depositionPerUnitBedSurface))
    {
        geometry.convertOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurfaceAtActivePerimeter(
            perimeter, length, values.erosion, values.erosionPerUnitBedSurface);
        geometry.convertOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurfaceAtActivePerimeter(
            perimeter, length, values.deposition, values.depositionPerUnitBedSurface);
        if (interior)
            values.erosionPerUnitBedSurface.getPotentialErosionAfterDeposition(values.depositionPerUnitBedSurface,
                                                                               values.strataPerUnitBedSurface, values.erosionPerUnitBedSurface);
    }

    Grains& shortfall = *this->shortfall;
    if (interior)
    {
        // Back to the overall volume of the cell, times the perimeter, then times the length; what could not
        // be eroded never arrives downstream. Mixtures of one plain layout, the rule, take these steps below
        // in one pass.
        if (values.erosion.assignProductOfTwoFactorsTakingShortfallFrom(values.erosionPerUnitBedSurface, perimeter, length,
                                                                        cell.downstreamCell->regularRiverReachProperties.deposition))
            return;
        // A copy: the erosion asked for, kept apart from the erosion the strata allow.
        shortfall = values.erosion;
        geometry.convertSedimentVolumePerUnitBedSurfaceIntoOverallActiveSedimentVolumeAtActivePerimeter(
            perimeter, length, values.erosionPerUnitBedSurface, values.erosion);
    }
    else
        shortfall = values.erosion;
    shortfall.subtract(values.erosion, *removed);

    // What could not be eroded never arrives downstream.
    if (!cell.downstreamMarginCell)
        cell.downstreamCell->regularRiverReachProperties.deposition.subtract(shortfall, *removed);
}

void SedimentFlowTypeMethods::applyChange(RiverReachProperties& cell) const
{
    RegularRiverReachProperties& values = cell.regularRiverReachProperties;
    // Mixtures of one plain layout, the rule, are deposited and eroded in one pass.
    if (!Grains::depositAndErodeInOnePass(values.depositionPerUnitBedSurface, values.erosionPerUnitBedSurface, values.strataPerUnitBedSurface,
                                          *eroded))
    {
        values.depositionPerUnitBedSurface.deposit(values.strataPerUnitBedSurface);
        values.erosionPerUnitBedSurface.erode(values.strataPerUnitBedSurface, *eroded);
    }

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
        values.setSedimentEnergyslopes(sedimentEnergySlopeMethod.calculateReducedAndUnreducedSedimentEnergyslope(cell));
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

namespace
{

// Solid volume per unit bed surface (m) up to which the layer below the active layer counts as
// empty: without material underneath, eroding the whole active layer is no risk.
constexpr double emptySublayerVolume = 1e-7;

} // namespace

double SedimentFlowTypeMethods::calculateTimeStep(const RiverSystemProperties& system) const
{
    const RegularRiverSystemProperties::CellVector& cells = system.regularRiverSystemProperties.cellProperties;
    const OverallParameters& overallParameters = *system.overallParameters;
    const CalcBedloadVelocity& bedloadVelocityMethod = *overallMethods.bedloadVelocityCalculationMethod;

    // The minimum of the candidates, which start with the largest finite double. A candidate is
    // reported before it joins; of equal candidates the first stays, and NaN never replaces one.
    double smallest = std::numeric_limits<double>::max();
    const auto consider = [&](double candidate, const RiverReachProperties& cell, const char* ending) {
        TimeStepReport::reportIfBelowThreshold(candidate, cell, ending, overallParameters);
        if (candidate < smallest)
            smallest = candidate;
    };

    // The height per volume of the last downstream neighbour asked, kept for that cell's own turn: the
    // cells come in order, and the downstream neighbour of a cell is often the next.
    const RiverReachProperties* heightPerVolumeCell = nullptr;
    std::pair<bool, double> heightPerVolumeKept{false, 0.0};

    // The last cell is the downstream margin and has no downstream neighbour.
    for (std::size_t i = 0; i + 1 < cells.size(); ++i)
    {
        const RiverReachProperties& cell = cells[i];
        if (cell.upstreamMarginCell || cell.downstreamMarginCell)
            continue;
        const RiverReachProperties& downstream = *cell.downstreamCell;
        const RegularRiverReachProperties& values = cell.regularRiverReachProperties;
        const RegularRiverReachProperties& downstreamValues = downstream.regularRiverReachProperties;
        const double length = values.length;

        // Courant-Friedrichs-Lewy on the bedload velocity over the shorter of the two cells.
        const double velocity = bedloadVelocityMethod.calculate(cell);
        if (velocity > 0.0)
        {
            const double travelLength = downstreamValues.length < length ? downstreamValues.length : length;
            consider(overallParameters.courantFriedrichsLewyNumber * travelLength / velocity, cell,
                     TimeStepReport::sedimentCourantFriedrichsLewy);
        }

        // Not eroding more than the given share of the active layer, where material lies below it.
        const std::vector<Grains>& strata = values.strataPerUnitBedSurface;
        const double activeLayerVolume = strata.at(0).getOverallVolume();
        if (strata.size() >= 2 && strata[1].getOverallVolume() > emptySublayerVolume)
        {
            Grains& erosionRatePerUnitBedSurface = *spare;
            cell.geometricalChannelBehaviour->convertActiveWidthAndOverallSedimentVolumeIncrementIntoSedimentVolumeIncrementPerUnitBedSurface(
                values.activeWidth, length, values.erosionRate, erosionRatePerUnitBedSurface);
            consider(maximumFractionOfActiveLayerToBeEroded * activeLayerVolume / erosionRatePerUnitBedSurface.getOverallVolume(), cell,
                     TimeStepReport::sedimentNotErodingMoreThanActiveLayer);
        }

        // Not letting the bed slope towards the downstream cell shrink by more than the given share.
        if (preventZeroOrNegativeBedSlopes)
        {
            const double bedSlope = (values.elevation - downstreamValues.elevation) / length;
            if (bedSlope > 0.0)
            {
                const std::pair<bool, double> heightPerVolume =
                    &cell == heightPerVolumeCell
                        ? heightPerVolumeKept
                        : cell.geometricalChannelBehaviour->getLinearConversionFactorFromVolumeToHeight(values.activeWidth, length);
                const std::pair<bool, double> downstreamHeightPerVolume =
                    downstream.geometricalChannelBehaviour->getLinearConversionFactorFromVolumeToHeight(downstreamValues.activeWidth,
                                                                                                       downstreamValues.length);
                heightPerVolumeCell = &downstream;
                heightPerVolumeKept = downstreamHeightPerVolume;
                if (!heightPerVolume.first || !downstreamHeightPerVolume.first)
                {
                    throw BasicCalculations::messageAtPlaceOfReach(
                        "The check for not creating negative slopes needs a linear conversion from sediment volume to bed height at ",
                        heightPerVolume.first ? downstream : cell, ".");
                }
                const double netRate = values.depositionRate.getOverallVolume() - values.erosionRate.getOverallVolume();
                const double downstreamNetRate =
                    downstreamValues.depositionRate.getOverallVolume() - downstreamValues.erosionRate.getOverallVolume();
                const double slopeChangeRate = std::abs(netRate * heightPerVolume.second - downstreamNetRate * downstreamHeightPerVolume.second) /
                    length / (1.0 - overallParameters.poreVolumeFraction);
                consider(maximumRelativeTwoCellBedSlopeChange * bedSlope / slopeChangeRate, cell,
                         TimeStepReport::sedimentNotCreatingNegativeSlopes);
            }
        }
    }
    return smallest;
}

namespace
{

// Out of line, so that the check every cell passes in every step stays a few instructions.
[[noreturn, gnu::noinline]] void throwLengthIsNotFiniteAndPositive(const RiverReachProperties& cell, double length)
{
    std::ostringstream message;
    message.imbue(std::locale::classic());
    message << "The cell length at ";
    BasicCalculations::writePlaceOfReach(message, cell);
    message << " is " << length << ", but sediment transport needs a finite and positive length.";
    throw message.str();
}

} // namespace

void SedimentFlowTypeMethods::throwExceptionIfLengthIsNotFiniteAndPositive(const RiverReachProperties& cell)
{
    const double length = cell.regularRiverReachProperties.length;
    if (length > 0.0 && std::isfinite(length))
        return;
    throwLengthIsNotFiniteAndPositive(cell, length);
}

RealisationDescription SedimentFlowTypeMethods::kindDescription(CombinerVariables::TypesOfSedimentFlowMethods kind,
                                                                std::vector<ParameterDescription> ownParameters)
{
    std::vector<ParameterDescription> parameters{
        numberParameter("maximumFractionOfActiveLayerToBeEroded", "").missing("SedimentFlowTypeMethods."),
        flagParameter("preventZeroOrNegativeBedSlopes", "").missing("SedimentFlowTypeMethods."),
        numberParameter("maximumRelativeTwoCellBedSlopeChange", "").missing("SedimentFlowTypeMethods.")};
    for (ParameterDescription& parameter : ownParameters)
    {
        parameters.push_back(std::move(parameter));
    }
    return describedRealisation(CombinerVariables::TypesOfCombinersAndInterfaces::SedimentFlowTypeMethods, kind,
                                std::move(parameters));
}

std::vector<RecordedValue> SedimentFlowTypeMethods::recordedWith(std::vector<RecordedValue> ownValues) const
{
    std::vector<RecordedValue> values{maximumFractionOfActiveLayerToBeEroded, preventZeroOrNegativeBedSlopes,
                                      maximumRelativeTwoCellBedSlopeChange};
    for (RecordedValue& value : ownValues)
    {
        values.push_back(std::move(value));
    }
    return values;
}

} // namespace Kavrino

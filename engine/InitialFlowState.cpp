/*
 * Fills in slopes, depth and velocity for each cell in one pass against the storage order, using
 * the methods chosen in the overall methods. The results go straight into the cells, and later
 * steps of the same cell read them, so the order of the statements matters. A text failure ends
 * the pass and is reworded by failureOfCell.
 */
#include "engine/InitialFlowState.h"

#include <utility>

#include "engine/OverallMethods.h"
#include "foundation/CellIDConversions.h"
#include "hydraulics/CalcGradient.h"
#include "hydraulics/FlowResistance.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino
{

namespace
{

std::string failureOfCell(const RiverReachProperties& cell, const RegularRiverSystemProperties& network,
                          const InitialFlowState::PlaceOfReach& placeOfReach, const std::string& message)
{
    int internalCellID = cell.internalCellID;
    if (cell.upstreamMarginCell)
    {
        internalCellID = cell.internalDownstreamCellID;
    }
    else if (cell.downstreamMarginCell)
    {
        // Several reaches may lie upstream; the first one stands for the margin cell in the
        // message.
        internalCellID = cell.internalUpstreamCellIDs.at(0);
    }
    const std::string place =
        placeOfReach(CellIDConversions::getUserCellIDcorrespondingToRealCellID(internalCellID, network.cellIDMap));
    if (place.empty())
    {
        return message;
    }
    return "The initial flow of the reach at " + place + " cannot be worked out:\n" + message;
}

} // namespace

void InitialFlowState::workOut(RiverSystemProperties& riverSystem, const OverallMethods& overallMethods,
                               const PlaceOfReach& placeOfReach)
{
    const CalcGradient& bedSlope = *overallMethods.bedSlopeCalculationMethod;
    const CalcGradient& waterEnergySlope = *overallMethods.waterEnergySlopeCalculationMethod;
    const CalcGradient& sedimentEnergySlope = *overallMethods.sedimentEnergySlopeCalculationMethod;
    const FlowResistance& flowResistance = *overallMethods.flowResistance;
    RegularRiverSystemProperties::CellVector& cells = riverSystem.regularRiverSystemProperties.cellProperties;
    // The try block is the whole loop body, so the first failure stops the pass. Cells handled
    // before it keep their new values.
    for (RegularRiverSystemProperties::CellVector::reverse_iterator cell = cells.rbegin(); cell != cells.rend(); ++cell)
    try
    {
        RegularRiverReachProperties& regular = cell->regularRiverReachProperties;
        regular.bedslope = bedSlope.calculate(*cell);
        // This provisional slope must be stored before the flow calculation, which receives the
        // whole cell.
        if (waterEnergySlope.usesBedslopeVariable)
        {
            regular.waterEnergyslope = waterEnergySlope.calculate(*cell);
        }
        const std::pair<double, double> flow =
            flowResistance.calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(regular.discharge, *cell);
        regular.maximumWaterdepth = flow.first;
        regular.flowVelocity = flow.second;
        // The second calculation replaces the provisional slope, now that depth and velocity are
        // stored in the cell.
        regular.waterEnergyslope = waterEnergySlope.calculate(*cell);
        if (sedimentEnergySlope.usesWaterEnergyslopeVariable)
        {
            regular.setSedimentEnergyslopes(sedimentEnergySlope.calculateReducedAndUnreducedSedimentEnergyslope(*cell));
        }
    }
    catch (const std::string& message)
    {
        // Only std::string failures gain the place; exceptions of other types pass through
        // unchanged.
        throw failureOfCell(*cell, riverSystem.regularRiverSystemProperties, placeOfReach, message);
    }
}

} // namespace Kavrino

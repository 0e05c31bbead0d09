// Writes the example set-up in the verbatim form: a small catchment built in code, written out as its
// record tree exactly as a snapshot of the model would be. Run it to renew the committed example after
// a change of the record format:  write_example_setup examples/ConfluenceSetup.xml

#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/AdditionalRiverReachMethodType.h"
#include "engine/AdditionalRiverReachMethods.h"
#include "engine/AdditionalRiverSystemMethodType.h"
#include "engine/AdditionalRiverSystemMethods.h"
#include "engine/ChangeRateModifiers.h"
#include "engine/ChangeRateModifiersForSingleFlowMethod.h"
#include "engine/FlowMethods.h"
#include "engine/OverallMethods.h"
#include "engine/RegularRiverReachMethods.h"
#include "engine/RegularRiverSystemMethods.h"
#include "engine/RiverReachMethods.h"
#include "engine/RiverSystemMethods.h"
#include "foundation/Grains.h"
#include "foundation/NormalGrains.h"
#include "foundation/StringTools.h"
#include "hydraulics/EnergyslopeTau.h"
#include "hydraulics/ReturnBedslope.h"
#include "hydraulics/ReturnWaterEnergyslope.h"
#include "hydraulics/SimpleDownstreamTwoCellGradient.h"
#include "hydraulics/UniformDischarge.h"
#include "hydraulics/VariablePowerLawFlowResistance.h"
#include "output/OutputAccumulatedBedloadTransport.h"
#include "output/OutputMethodType.h"
#include "output/OutputRegularRiverReachProperties.h"
#include "output/OutputRegularRiverReachPropertiesForVisualInterpretation.h"
#include "output/OutputSimulationSetup.h"
#include "output/OutputVerbatimTranslationOfConstructionVariablesToXML.h"
#include "sediment/BedloadFlowMethods.h"
#include "sediment/ChengBedloadCapacity.h"
#include "sediment/JulienBounvilayRollingParticlesVelocity.h"
#include "sediment/LambEtAlCriticalTheta.h"
#include "sediment/PowerLawHidingFunction.h"
#include "sediment/SedimentFlowMethods.h"
#include "sediment/SetActiveWidthEqualFlowWidth.h"
#include "state/AdditionalRiverReachProperties.h"
#include "state/AdditionalRiverSystemProperties.h"
#include "state/BedrockRoughnessEquivalentRepresentativeGrainDiameter.h"
#include "state/InfinitelyDeepRectangularChannel.h"
#include "state/OverallParameters.h"
#include "state/ParallelShiftOfBasicGeometry.h"
#include "state/PoleniSill.h"
#include "state/RegularRiverReachProperties.h"
#include "state/RegularRiverSystemProperties.h"
#include "state/RiverReachProperties.h"
#include "state/RiverSystemProperties.h"
#include "state/TwoLayerWithContinuousUpdate.h"

namespace
{

using namespace Kavrino;
using Property = CombinerVariables::TypesOfRegularRiverReachProperties;

// Record cell IDs are user cell IDs plus 1000; the outlet drains into the largest int.
constexpr int recordOffset = 1000;
constexpr int outlet = -1;

struct Reach
{
    int userCellID;
    int downstreamUserCellID; // or outlet
    double elevation;         // m
    double length;            // m
    double channelWidth;      // m
    double discharge;         // m^3/s, what the reach carries at the start
    double sedimentSupply;    // m^3/s of solids fed at a headwater; 0 elsewhere
};

// Two branches join above reach 6: reaches 1 to 3 (the main stem) and 4 to 5 (a tributary);
// 6 to 8 carry both to the outlet. Slopes of 1.4 to 3.7 per cent, widths of 4 to 7 m.
const std::vector<Reach>& reaches()
{
    static const std::vector<Reach> all{{1, 2, 120.0, 200.0, 5.0, 3.0, 0.02},
                                        {2, 3, 116.0, 200.0, 5.0, 3.0, 0.0},
                                        {3, 6, 112.0, 200.0, 5.0, 3.0, 0.0},
                                        {4, 5, 119.0, 150.0, 4.0, 2.0, 0.03},
                                        {5, 6, 113.5, 150.0, 4.0, 2.0, 0.0},
                                        {6, 7, 108.0, 250.0, 7.0, 5.0, 0.0},
                                        {7, 8, 104.5, 250.0, 7.0, 5.0, 0.0},
                                        {8, outlet, 101.0, 250.0, 7.0, 5.0, 0.0}};
    return all;
}

// Sand, fine and coarse gravel, cobbles (m).
const std::vector<double> fractionalGrainDiameters{0.002, 0.008, 0.032, 0.064};
// Shares of the bed material and of the fed sediment per fraction.
const std::vector<double> bedShares{0.15, 0.3, 0.35, 0.2};
const std::vector<double> supplyShares{0.3, 0.4, 0.25, 0.05};

Grains mixture(const std::vector<double>& shares, double volume)
{
    std::vector<double> volumes;
    for (double share : shares)
    {
        volumes.push_back(share * volume);
    }
    NormalGrains normal(volumes);
    return Grains({&normal});
}

RiverReachProperties reachCell(const Reach& reach, OverallParameters* overallParameters)
{
    const double poreFactor = 1.0 - overallParameters->poreVolumeFraction;
    const Grains zero = mixture(bedShares, 0.0);
    // Solid volume per unit bed surface: an active layer of 0.2 m and a sublayer of 1.5 m.
    const std::vector<Grains> strata{mixture(bedShares, 0.2 * poreFactor), mixture(bedShares, 1.5 * poreFactor)};
    // A headwater's erosion rate is what its upstream margin cell, a copy of it, feeds in every second.
    const Grains erosionRate = mixture(supplyShares, reach.sedimentSupply);
    // Depth, velocity, shear stress and slopes are placeholders: the run updates them before the first step.
    RegularRiverReachProperties regular(overallParameters, reach.elevation, reach.length, false, -9999.0, reach.discharge,
                                        1.0, 0.5, 0.0, reach.channelWidth, strata, 0.02, 0.02, 0.02, 0.02, 0.0, 0.0,
                                        erosionRate, zero, zero, zero, zero, zero);
    const TwoLayerWithContinuousUpdate sorting(0.2, false, 2.0, 84.0);
    const InfinitelyDeepRectangularChannel channel(reach.channelWidth);
    const ParallelShiftOfBasicGeometry behaviour(&channel, false);
    const PoleniSill sill(reach.channelWidth);
    const int downstream =
        reach.downstreamUserCellID == outlet ? std::numeric_limits<int>::max() : reach.downstreamUserCellID + recordOffset;
    // The roughness of the bedrock where the alluvium is worn through.
    BedrockRoughnessEquivalentRepresentativeGrainDiameter bedrock(0.3);
    return RiverReachProperties(reach.userCellID + recordOffset, downstream, regular,
                                AdditionalRiverReachProperties(std::vector<AdditionalRiverReachPropertyType*>{&bedrock}),
                                &sorting, &behaviour, &sill, overallParameters);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: write_example_setup <set-up file to write>\n";
        return 2;
    }
    // One day of simulated time; hydraulics are updated from the discharges before the first step.
    OverallParameters overallParameters(1000.0, 2650.0, 0.35, 9.81, 40.0, fractionalGrainDiameters, 1.0, 0.0, 86400.0,
                                        0.9, 1e-6, 1.0, true, false, false);
    std::vector<RiverReachProperties> cells;
    for (const Reach& reach : reaches())
    {
        cells.push_back(reachCell(reach, &overallParameters));
    }
    RiverSystemProperties riverSystem(RegularRiverSystemProperties(cells),
                                      AdditionalRiverSystemProperties(std::vector<AdditionalRiverSystemPropertyType*>()),
                                      overallParameters);

    const SimpleDownstreamTwoCellGradient bedSlope(Property::elevation);
    const ReturnBedslope waterEnergySlope(1e-4);
    const ReturnWaterEnergyslope sedimentEnergySlope;
    const VariablePowerLawFlowResistance flowResistance(
        {0.5, 1e-10, 100, false, 100.0, -1e6, CombinerVariables::TypesOfNumericRootFinder::RiddersMethod});
    const JulienBounvilayRollingParticlesVelocity bedloadVelocity(84.0, 2.0);
    const OverallMethods overallMethods(&bedSlope, &waterEnergySlope, &sedimentEnergySlope, &flowResistance, &bedloadVelocity);

    const EnergyslopeTau tau(false);
    const SetActiveWidthEqualFlowWidth width;
    std::vector<RiverReachMethods> reachMethods;
    for (const Reach& reach : reaches())
    {
        reachMethods.emplace_back(&overallMethods, RegularRiverReachMethods(&tau, &width),
                                  AdditionalRiverReachMethods(std::vector<AdditionalRiverReachMethodType*>()),
                                  riverSystem.regularRiverSystemProperties.getReachPropertiesPointerCorrespondingToUserCellID(
                                      reach.userCellID));
    }
    const LambEtAlCriticalTheta threshold(0.03, false);
    const PowerLawHidingFunction hiding(50.0, -0.8);
    const ChengBedloadCapacity capacity(&threshold, &hiding, false);
    BedloadFlowMethods bedload(0.5, true, 0.1, overallMethods, &capacity);
    UniformDischarge water(600.0, overallMethods);
    SedimentFlowMethods sediment({&bedload}, false);
    const RegularRiverSystemMethods regularMethods(reachMethods, FlowMethods({&water, &sediment}),
                                                   ChangeRateModifiers(std::vector<ChangeRateModifiersForSingleFlowMethod>()));
    const RiverSystemMethods riverSystemMethods(regularMethods,
                                                AdditionalRiverSystemMethods(std::vector<AdditionalRiverSystemMethodType*>()),
                                                riverSystem, overallMethods);

    // Every hour the reach table, the accumulated transport of every reach and a numbered snapshot,
    // every six hours a table for reading by eye, and the report of the set-up at the start, all into
    // the folder Output below the working directory of the run.
    const std::string folder = "Output/";
    const std::vector<Property> tableProperties{Property::elevation,         Property::discharge,
                                                Property::maximumWaterdepth, Property::flowVelocity,
                                                Property::bedShearStress,    Property::bedslope,
                                                Property::activeWidth};
    const double hour = 3600.0;
    OutputMethodList outputs;
    ReachPropertyTableSettings everyReach;
    everyReach.regularRiverReachPropertiesForOutput = tableProperties;
    everyReach.outputTimeStepLength = true;
    everyReach.outputInitialValues = true;
    everyReach.printUpstreamMargins = true;
    everyReach.printDownstreamMargin = true;
    outputs.emplace_back(new OutputRegularRiverReachProperties({folder, {"ReachProperties.txt"}, false, hour, {}, 8},
                                                               everyReach, &overallParameters, &overallMethods,
                                                               &riverSystem, &riverSystemMethods));
    ReachPropertyTableSettings fourReaches;
    fourReaches.regularRiverReachPropertiesForOutput = {Property::elevation, Property::bedShearStress};
    fourReaches.reachIDsForOutput = {1, 4, 6, 8};
    fourReaches.outputTimeStepLength = true;
    fourReaches.outputInitialValues = true;
    outputs.emplace_back(new OutputRegularRiverReachPropertiesForVisualInterpretation(
        {folder, {"ReachPropertiesToRead.txt"}, false, 6.0 * hour, {}, 4}, fourReaches, 60, &overallParameters,
        &overallMethods, &riverSystem, &riverSystemMethods));
    outputs.emplace_back(new OutputAccumulatedBedloadTransport({}, {folder, {"Transport"}, false, hour, {}, 12}, false,
                                                               &overallParameters, &overallMethods, &riverSystem,
                                                               &riverSystemMethods, true));
    using Interface = CombinerVariables::TypesOfCombinersAndInterfaces;
    outputs.emplace_back(new OutputSimulationSetup(
        {Interface::CalcGradient, Interface::FlowResistance, Interface::CalcTau, Interface::CalcActiveWidth,
         Interface::CalcBedloadCapacity, Interface::StrataSorting},
        true, "Example-01", true, "ConfluenceOfTwoMountainStreams", true, true, folder, {"SimulationSetup.txt"}, 6,
        &overallParameters, &overallMethods, &riverSystem, &riverSystemMethods));
    outputs.emplace_back(new OutputVerbatimTranslationOfConstructionVariablesToXML(
        false, 0, 4, {folder, {"Snapshot.xml"}, false, hour, {}, 16}, &overallParameters, &overallMethods,
        &riverSystem, &riverSystemMethods));

    // The set-up is the model's snapshot before its first step, written by a writer of its own.
    std::string target = argv[1];
    const std::string targetFolder = StringTools::extractPathToFolder(target);
    const std::string targetName = target.substr(target.find_last_of('/') == std::string::npos ? 0 : target.find_last_of('/') + 1);
    OutputVerbatimTranslationOfConstructionVariablesToXML writer(
        true, 0, {targetName == target ? "." : targetFolder, {targetName}, false, hour, {}, 10}, &overallParameters,
        &overallMethods, &riverSystem, &riverSystemMethods);
    writer.writeOutputXML(outputs);
    if (!StringTools::fileExists(writer.fileName))
    {
        std::cerr << "Could not write " << writer.fileName << "\n";
        return 1;
    }
    std::cout << "Wrote " << writer.fileName << "\n";
    return 0;
}

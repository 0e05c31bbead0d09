// Writes snapshot seeds for the XML fuzz targets: whole models built in code on the test networks,
// written as the snapshot output writes them. Usage: kavrino_fuzz_snapshot_seeds FOLDER
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/AdditionalRiverReachMethodType.h"
#include "engine/AdditionalRiverReachMethods.h"
#include "engine/AdditionalRiverSystemMethods.h"
#include "engine/ChangeRateModifiers.h"
#include "engine/ChangeRateModifiersForSingleFlowMethod.h"
#include "engine/FlowMethods.h"
#include "engine/OverallMethods.h"
#include "engine/RecirculateSediment.h"
#include "engine/RecirculateWater.h"
#include "engine/RegularRiverReachMethods.h"
#include "engine/RegularRiverSystemMethods.h"
#include "engine/RiverReachMethods.h"
#include "engine/RiverSystemMethods.h"
#include "engine/SternbergAbrasionWithoutFining.h"
#include "foundation/CombinerVariables.h"
#include "hydraulics/EnergyslopeTau.h"
#include "hydraulics/ExplicitKinematicWave.h"
#include "hydraulics/FixedPowerLawFlowResistance.h"
#include "hydraulics/ImplicitKinematicWave.h"
#include "hydraulics/ReturnBedslope.h"
#include "hydraulics/ReturnWaterEnergyslope.h"
#include "hydraulics/SimpleDownstreamTwoCellGradient.h"
#include "hydraulics/UniformDischarge.h"
#include "hydraulics/VariablePowerLawFlowResistance.h"
#include "output/OutputVerbatimTranslationOfConstructionVariablesToXML.h"
#include "sediment/BedloadFlowMethods.h"
#include "sediment/ChengBedloadCapacity.h"
#include "sediment/ConstantThresholdForInitiationOfBedloadMotion.h"
#include "sediment/JulienBounvilayRollingParticlesVelocity.h"
#include "sediment/LambEtAlCriticalTheta.h"
#include "sediment/NoHiding.h"
#include "sediment/PowerLawHidingFunction.h"
#include "sediment/SedimentFlowMethods.h"
#include "sediment/SetActiveWidthEqualFlowWidth.h"
#include "sediment/WilcockCroweBedloadCapacity.h"
#include "support/NetworkFixtures.h"

using namespace Kavrino;

namespace
{

using Writer = OutputVerbatimTranslationOfConstructionVariablesToXML;
using ReachProperty = CombinerVariables::TypesOfRegularRiverReachProperties;
using RootFinder = CombinerVariables::TypesOfNumericRootFinder;

// One reach between its margins: the smallest model, the quickest to mutate.
NetworkFixtures::NetworkFixture buildSingleReach()
{
    return NetworkFixtures::buildNetwork({{1, NetworkFixtures::outletDownstreamUserCellID, 10.0, 100.0}});
}

// Selects which of the three water flow objects in modelRecord enters the flow methods; the other
// two are constructed but left out of the model.
enum class Routing
{
    uniform,
    implicitWave,
    explicitWave
};

// One model: a network and the choices that vary between the seeds.
struct SeedModel
{
    // Becomes the file name, so it must differ between seeds: a repeated name would overwrite the
    // earlier file.
    const char* name;
    // A function rather than a finished network, so that each model gets a network of its own,
    // which modelRecord may change.
    NetworkFixtures::NetworkFixture (*network)();
    Routing routing;
    bool fixedPowerLaw;
    // Takes precedence over recirculation when the bedload capacity is chosen.
    bool wilcockCrowe;
    // Does two things: it adds the recirculation modifiers and, without Wilcock-Crowe, picks the
    // Cheng capacity that uses the Lamb threshold and power-law hiding.
    bool recirculation;
    // 0: none.
    int abradedReach;
};

// Assembles a complete model from local objects and translates it into a record. Methods are
// handed on by address, so each is declared before the objects that use it, and all of them stay
// alive until the record is formed in the return statement. When adding a method, keep it in this
// scope rather than in a narrower block, or the pointers to it would dangle.
ConstructionVariables modelRecord(const SeedModel& seed)
{
    NetworkFixtures::NetworkFixture network = seed.network();
    const SimpleDownstreamTwoCellGradient bedSlope(ReachProperty::elevation);
    const ReturnBedslope waterEnergySlope(1e-4);
    const ReturnWaterEnergyslope sedimentEnergySlope;
    // The two flow-resistance laws also differ in root finder and in the fourth setting, so the
    // fixedPowerLaw flag switches these along with the law itself.
    const VariablePowerLawFlowResistance variablePowerLaw(
        {0.5, 1e-10, 100, false, 100.0, -1e6, RootFinder::RiddersMethod});
    const FixedPowerLawFlowResistance fixedPowerLaw({0.5, 1e-10, 100, true, 100.0, -1e6, RootFinder::BrentMethod}, 6.5,
                                                    3.5, 84.0, 0.1667);
    // The cast gives both branches the common base type as an lvalue, so the reference binds to
    // the chosen local object and no copy is made. The same holds for the capacity below.
    const FlowResistance& flowResistance =
        seed.fixedPowerLaw ? static_cast<const FlowResistance&>(fixedPowerLaw) : variablePowerLaw;
    const JulienBounvilayRollingParticlesVelocity bedloadVelocity(84.0, 2.0);
    // This one set is shared by the reach methods, the bedload method, the three water flows and
    // the river system, so a change here reaches all of them.
    const OverallMethods overallMethods(&bedSlope, &waterEnergySlope, &sedimentEnergySlope, &flowResistance,
                                        &bedloadVelocity);

    const EnergyslopeTau tau(false);
    const SetActiveWidthEqualFlowWidth width;
    const RegularRiverReachMethods regularReachMethods(&tau, &width);
    SternbergAbrasionWithoutFining abrasion(0.0001);
    // A reference into the network, not a copy: the reach methods below receive pointers to these
    // cells, which must therefore be the ones that are written out.
    RegularRiverSystemProperties& cells = network.riverSystem->regularRiverSystemProperties;
    std::vector<RiverReachMethods> reachMethods;
    // Gives every cell in the map its own reach methods, in the order of the map. They differ only
    // in the abrasion entry and in the cell they point to.
    for (const auto& [realCellID, userCellID] : cells.cellIDMap)
    {
        std::vector<AdditionalRiverReachMethodType*> additional;
        // The comparison uses the user's cell ID, not the key of the map. For example,
        // abradedReach 3 in the confluence seed attaches abrasion to the cell the user knows as 3,
        // and the other cells get an empty list.
        if (userCellID == seed.abradedReach)
        {
            additional.push_back(&abrasion);
        }
        reachMethods.emplace_back(&overallMethods, regularReachMethods, AdditionalRiverReachMethods(additional),
                                  cells.getReachPropertiesPointerCorrespondingToUserCellID(userCellID));
    }

    const LambEtAlCriticalTheta lamb(0.03, false);
    const ConstantThresholdForInitiationOfBedloadMotion constantThreshold(0.047, true);
    const PowerLawHidingFunction hiding(50.0, -0.8);
    const NoHiding noHiding;
    const ChengBedloadCapacity cheng(&lamb, &hiding, false);
    const ChengBedloadCapacity chengWithoutHiding(&constantThreshold, &noHiding, false);
    const WilcockCroweBedloadCapacity wilcockCrowe;
    // Wilcock-Crowe is tested first, then recirculation. Of the four seeds, the implicit-wave one
    // gets Wilcock-Crowe, the recirculated confluence gets Cheng with the Lamb threshold and
    // hiding, and the other two get Cheng with the constant threshold and no hiding.
    const CalcBedloadCapacity& capacity = seed.wilcockCrowe ? static_cast<const CalcBedloadCapacity&>(wilcockCrowe)
                                          : seed.recirculation ? static_cast<const CalcBedloadCapacity&>(cheng)
                                                               : chengWithoutHiding;
    BedloadFlowMethods bedload(0.5, true, 0.1, overallMethods, &capacity);
    SedimentFlowMethods sediment({&bedload}, false);
    UniformDischarge uniform(60.0, overallMethods);
    ImplicitKinematicWave implicitWave(60.0, true, overallMethods);
    ExplicitKinematicWave explicitWave(overallMethods);
    // Pointers to different flow classes have no common type of their own, so the casts to the
    // base pointer are what lets the nested choice compile.
    FlowTypeMethods* water = seed.routing == Routing::uniform        ? static_cast<FlowTypeMethods*>(&uniform)
                             : seed.routing == Routing::implicitWave ? static_cast<FlowTypeMethods*>(&implicitWave)
                                                                     : &explicitWave;
    RecirculateWater recirculatedWater(2.0, false);
    RecirculateSediment recirculatedSediment(2.0, false);
    // Stays empty without recirculation. Otherwise it holds one entry for water and then one for
    // sediment, the same order as the flow methods passed below; keep the two orders in step.
    std::vector<ChangeRateModifiersForSingleFlowMethod> modifiers;
    if (seed.recirculation)
    {
        modifiers.emplace_back(std::vector<ChangeRateModifiersType*>{&recirculatedWater});
        modifiers.emplace_back(std::vector<ChangeRateModifiersType*>{&recirculatedSediment});
    }
    const RegularRiverSystemMethods regularSystemMethods(reachMethods, FlowMethods({water, &sediment}),
                                                         ChangeRateModifiers(modifiers));
    const RiverSystemMethods riverSystemMethods(regularSystemMethods,
                                                AdditionalRiverSystemMethods(std::vector<AdditionalRiverSystemMethodType*>()),
                                                *network.riverSystem, overallMethods);

    // Written as the quiet program writes a snapshot, without report counters; no output: the
    // example set-up brings the output methods.
    network.overallParameters->timeStepReportSetting = TimeStepReportSettings::kavrinoQuiet;
    return Writer::createConstructionVariablesForCompleteModel(network.overallParameters.get(), &overallMethods,
                                                               network.riverSystem.get(), &riverSystemMethods, {});
}

// Returns false when the file cannot be opened or written. An existing file of that name is
// replaced, but a missing folder is not created.
bool writeSnapshot(const ConstructionVariables& model, const std::string& path)
{
    pugi::xml_document document;
    // The root element's name tells the reading side which reader to use, so it is derived from
    // the reader's enum value instead of being spelled out here. The temporary string lives until
    // the end of this statement, and pugixml copies the name.
    pugi::xml_node root = document.append_child(
        CombinerVariables::getExternalStringCorrespondingToInternalString(
            CombinerVariables::typeOfUserInputReadersToString(
                CombinerVariables::TypesOfUserInputReaders::VerbatimTranslationFromXMLToConstructionVariables))
            .c_str());
    // Few digits and no indentation: small seeds mutate faster.
    Writer::appendChildNodeCorrespondingToConstructionVariables(root, model, "kavrino", 3);
    return document.save_file(path.c_str(), "", pugi::format_raw);
}

} // namespace

// Writes the seeds one after another and stops at the first failure, leaving the files already
// written in place. The exit code is 0 when all are written, 1 when building or writing fails and
// 2 for a wrong argument count.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    // The three flags in each row are, in order, fixedPowerLaw, wilcockCrowe and recirculation,
    // followed by the abraded reach. The second row, with false, false, true, 3, thus means
    // variable power law, no Wilcock-Crowe, recirculation on, and abrasion in reach 3.
    const SeedModel seeds[] = {
        {"single-reach-uniform-cheng", &buildSingleReach, Routing::uniform, false, false, false, 0},
        {"confluence-uniform-cheng-recirculated", &NetworkFixtures::buildConfluenceNetwork, Routing::uniform, false,
         false, true, 3},
        {"chain-implicit-wave-wilcock-crowe", &NetworkFixtures::buildChainOfThreeReaches, Routing::implicitWave, true,
         true, false, 0},
        {"two-fractions-explicit-wave-cheng", &NetworkFixtures::buildChainOfThreeReachesWithTwoFractions,
         Routing::explicitWave, false, false, false, 2},
    };
    try
    {
        for (const SeedModel& seed : seeds)
        {
            const std::string path = folder + "/" + seed.name + ".xml";
            if (!writeSnapshot(modelRecord(seed), path))
            {
                std::cerr << "cannot write " << path << "\n";
                return 1;
            }
        }
    }
    catch (const std::string& message)
    {
        // Failures in the model code arrive as plain strings, not as std::exception objects, so
        // the text is printed directly.
        std::cerr << message << "\n";
        return 1;
    }
    return 0;
}

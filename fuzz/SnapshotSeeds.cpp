// Writes snapshot seeds for the XML fuzz targets: the whole-model records of the test networks, in
// the form the snapshot output writes them. Usage: kavrino_fuzz_snapshot_seeds FOLDER
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "foundation/CombinerVariables.h"
#include "output/OutputVerbatimTranslationOfConstructionVariablesToXML.h"
#include "support/NetworkFixtures.h"

using namespace Kavrino;

namespace
{

using Writer = OutputVerbatimTranslationOfConstructionVariablesToXML;

ConstructionVariables modelRecord(const NetworkFixtures::NetworkFixture& network)
{
    ConstructionVariables model;
    model.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::Kavrino;
    model.realisationType = "";
    model.labelledObjects["overallParameters"] = {network.overallParameters->createConstructionVariables()};
    model.labelledObjects["riverSystemProperties"] = {network.riverSystem->createConstructionVariables()};
    return model;
}

bool writeSnapshot(const ConstructionVariables& model, const std::string& path)
{
    pugi::xml_document document;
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

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    const std::vector<std::pair<std::string, NetworkFixtures::NetworkFixture (*)()>> networks{
        {"chain-of-three-reaches", &NetworkFixtures::buildChainOfThreeReaches},
        {"chain-with-two-fractions", &NetworkFixtures::buildChainOfThreeReachesWithTwoFractions},
        {"confluence", &NetworkFixtures::buildConfluenceNetwork},
    };
    try
    {
        for (const auto& [name, build] : networks)
        {
            if (!writeSnapshot(modelRecord(build()), folder + "/" + name + ".xml"))
            {
                std::cerr << "cannot write " << folder << "/" << name << ".xml\n";
                return 1;
            }
        }
    }
    catch (const std::string& message)
    {
        std::cerr << message << "\n";
        return 1;
    }
    return 0;
}

#include "support/SetUpInputs.h"

#include <cmath>
#include <limits>
#include <sstream>

#include <pugixml.hpp>

#include "construction/KavrinoBuilders.h"
#include "construction/KavrinoInterfaceRealisationBuilders.h"
#include "input/StandardInput.h"
#include "input/UserInputReader.h"

namespace Kavrino
{

namespace SetUpInputs
{

namespace
{

const ConstructionVariables& topLevelRecord(const ConstructionVariables& model, const std::string& key)
{
    const auto found = model.labelledObjects.find(key);
    if (found == model.labelledObjects.end())
    {
        throw "The variable " + key + " is needed for the construction of a Kavrino simulation set-up.";
    }
    return found->second.at(0);
}

// Default options and automatic encoding detection, as the program loads its set-up file.
void parse(pugi::xml_document& parsed, const std::string& document)
{
    const pugi::xml_parse_result result = parsed.load_buffer(document.data(), document.size());
    if (!result)
    {
        throw std::string("XML parse error: ") + result.description();
    }
}

} // namespace

void Model::build(const ConstructionVariables& model)
{
    overallParameters = KavrinoBuilders::overallParametersBuilder(topLevelRecord(model, "overallParameters"), pointers);
    pointers.overallParameters = overallParameters.get();
    riverSystemProperties =
        KavrinoBuilders::riverSystemPropertiesBuilder(topLevelRecord(model, "riverSystemProperties"), pointers);
    pointers.riverSystemProperties = riverSystemProperties.get();
    overallMethods = KavrinoBuilders::overallMethodsBuilder(topLevelRecord(model, "overallMethods"), pointers);
    pointers.overallMethods = overallMethods.get();
    riverSystemMethods = KavrinoBuilders::riverSystemMethodsBuilder(topLevelRecord(model, "riverSystemMethods"), pointers);
    pointers.riverSystemMethods = riverSystemMethods.get();
}

void Model::run(int maximumSteps)
{
    OverallParameters& parameters = *overallParameters;
    RegularRiverReachProperties& outlet =
        riverSystemProperties->regularRiverSystemProperties.cellProperties.back().regularRiverReachProperties;
    outlet.waterEnergyslope = outlet.bedslope;
    if (parameters.updateRegularPropertiesAfterInitialisation)
    {
        riverSystemMethods->updateRegularProperties();
    }
    if (parameters.updateAdditionalRiverReachPropertiesAfterInitialisation)
    {
        riverSystemMethods->updateAdditionalRiverReachProperties();
    }
    riverSystemMethods->throwExceptionIfWaterFlowIsNotHighestOrderFlowMethod();
    for (int step = 0; step < maximumSteps && parameters.finishSeconds > parameters.elapsedSeconds; ++step)
    {
        if (parameters.timeStepThresholdForTerminatingSimulation > parameters.currentTimeStepLengthInSeconds)
        {
            std::ostringstream message;
            message << "Time step of " << parameters.currentTimeStepLengthInSeconds << " seconds smaller than threshold of "
                    << parameters.timeStepThresholdForTerminatingSimulation << " seconds.";
            throw message.str();
        }
        riverSystemMethods->calculateAndModifyChangeRates();
        parameters.currentTimeStepLengthInSeconds = riverSystemMethods->calculateTimeStep() * parameters.timeStepFactor;
        riverSystemMethods->calculateAndHandDownChanges();
        riverSystemMethods->performAdditionalReachActions();
        riverSystemMethods->performAdditionalRiverSystemActions();
        riverSystemMethods->applyChanges();
        riverSystemMethods->updateRegularProperties();
        riverSystemMethods->updateAdditionalRiverReachProperties();
        parameters.elapsedSeconds += parameters.currentTimeStepLengthInSeconds;
    }
    if (std::isnan(parameters.elapsedSeconds) ||
        std::fabs(parameters.elapsedSeconds) > std::numeric_limits<double>::max())
    {
        throw std::string("Infinite or not defined time step.");
    }
}

ConstructionVariables readSetUp(const std::string& document, const std::string& folder)
{
    pugi::xml_document parsed;
    parse(parsed, document);
    const std::unique_ptr<UserInputReader> reader =
        KavrinoInterfaceRealisationBuilders::userInputReaderBuilder(parsed.first_child().name());
    return reader->convertUserInputXMLIntoConstructionVariables(parsed, folder);
}

ConstructionVariables readStandardSetUp(const std::string& document, const std::string& folder)
{
    pugi::xml_document parsed;
    parse(parsed, document);
    const pugi::xml_node root = parsed.first_child();
    const StandardInput reader;
    ConstructionVariables model;
    model.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::Kavrino;
    model.realisationType = "";
    const ConstructionVariables overallParameters = reader.createOverallParameters(root, folder);
    const ConstructionVariables overallMethods = reader.createOverallMethods(root);
    const auto [riverSystemProperties, information] =
        reader.createRiverSystemPropertiesAndRiverSystemInformation(root, folder, overallParameters, overallMethods);
    model.labelledObjects["riverSystemMethods"] = {reader.createRiverSystemMethods(root, folder, information)};
    model.labelledObjects["outputMethods"] = {reader.createOutputMethods(root, folder, information)};
    model.labelledObjects["overallParameters"] = {overallParameters};
    model.labelledObjects["overallMethods"] = {overallMethods};
    model.labelledObjects["riverSystemProperties"] = {riverSystemProperties};
    return model;
}

void runSetUp(const std::string& document, const std::string& folder, int maximumSteps)
{
    Model model;
    model.build(readSetUp(document, folder));
    model.run(maximumSteps);
}

} // namespace SetUpInputs

} // namespace Kavrino

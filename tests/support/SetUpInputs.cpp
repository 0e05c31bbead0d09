#include "support/SetUpInputs.h"

#include <cmath>
#include <exception>
#include <limits>
#include <sstream>
#include <vector>

#include <pugixml.hpp>

#include "construction/KavrinoBuilders.h"
#include "construction/KavrinoInterfaceRealisationBuilders.h"
#include "input/UserInputReader.h"
#include "support/TimeLoopSteps.h"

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

bool confineRecordOutputs(ConstructionVariables& record, const std::string& folder)
{
    const auto path = record.labelledStrings.find("path");
    if (path != record.labelledStrings.end())
    {
        path->second.assign(path->second.size(), folder);
    }
    const auto files = record.labelledStrings.find("outputFiles");
    if (files != record.labelledStrings.end())
    {
        for (const std::string& file : files->second)
        {
            if (file.find_first_of("/\\") != std::string::npos || file.find("..") != std::string::npos)
            {
                return false;
            }
        }
    }
    for (auto& [label, nested] : record.labelledObjects)
    {
        for (ConstructionVariables& child : nested)
        {
            if (!confineRecordOutputs(child, folder))
            {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool confineOutputs(ConstructionVariables& model, const std::string& folder)
{
    const auto outputs = model.labelledObjects.find("outputMethods");
    if (outputs == model.labelledObjects.end())
    {
        return true;
    }
    for (ConstructionVariables& record : outputs->second)
    {
        if (!confineRecordOutputs(record, folder))
        {
            return false;
        }
    }
    return true;
}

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
    outputMethods = KavrinoBuilders::outputMethodsBuilder(topLevelRecord(model, "outputMethods"), pointers);
    pointers.outputMethods = outputMethods.get();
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
    if (parameters.updateOutputMethodsAfterInitialisation)
    {
        outputMethods->update();
    }
    outputMethods->initialiseOutput();
    try
    {
        runTimeLoop(maximumSteps);
    }
    catch (...)
    {
        const std::exception_ptr failure = std::current_exception();
        try
        {
            outputMethods->forcedWriteOutputLine();
        }
        catch (...)
        {
        }
        try
        {
            outputMethods->finaliseOutput();
        }
        catch (...)
        {
        }
        std::rethrow_exception(failure);
    }
    outputMethods->finaliseOutput();
}

void Model::runTimeLoop(int maximumSteps)
{
    OverallParameters& parameters = *overallParameters;
    riverSystemMethods->throwExceptionIfWaterFlowIsNotHighestOrderFlowMethod();
    double elapsedSecondsBeforeLastStep = std::numeric_limits<double>::quiet_NaN();
    for (int step = 0; step < maximumSteps && parameters.finishSeconds > parameters.elapsedSeconds; ++step)
    {
        if (parameters.timeStepThresholdForTerminatingSimulation > parameters.currentTimeStepLengthInSeconds)
        {
            std::ostringstream message;
            message << "Time step of " << parameters.currentTimeStepLengthInSeconds << " seconds smaller than threshold of "
                    << parameters.timeStepThresholdForTerminatingSimulation << " seconds.";
            throw message.str();
        }
        if (parameters.elapsedSeconds <= elapsedSecondsBeforeLastStep)
        {
            throw std::string("Time step does not advance the elapsed time.");
        }
        elapsedSecondsBeforeLastStep = parameters.elapsedSeconds;
        stepAsTheTimeLoop(*riverSystemMethods, parameters);
        outputMethods->update();
        outputMethods->writeOutputLineIfScheduled();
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

void runSetUp(const std::string& document, const std::string& folder, int maximumSteps)
{
    ConstructionVariables record = readSetUp(document, folder);
    if (!confineOutputs(record, folder))
    {
        throw std::string("An output file name leads out of the output folder.");
    }
    Model model;
    model.build(record);
    model.run(maximumSteps);
}

} // namespace SetUpInputs

} // namespace Kavrino

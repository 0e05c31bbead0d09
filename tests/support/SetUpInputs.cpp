/*
 * Takes a set-up from text to a finished run: parse, read into a record, confine the outputs, then
 * build and run the core. Confinement has to come before the core is built, since it changes the
 * record the core is made from. Failures of parsing and confinement are thrown as std::string, so
 * a handler for std::exception alone does not catch them.
 */
#include "support/SetUpInputs.h"

#include <exception>
#include <memory>

#include <pugixml.hpp>

#include "program/KavrinoCore.h"
#include "input/UserInputReader.h"
#include "input/UserInputReaderFactory.h"

namespace Kavrino
{

namespace SetUpInputs
{

namespace
{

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
        // Keeps the number of entries: two paths become two copies of the folder, and an empty
        // list stays empty.
        path->second.assign(path->second.size(), folder);
    }
    const auto files = record.labelledStrings.find("outputFiles");
    if (files != record.labelledStrings.end())
    {
        for (const std::string& file : files->second)
        {
            // "result.txt" passes, while "sub/result.txt" and even "a..b" are refused.
            if (file.find_first_of("/\\") != std::string::npos || file.find("..") != std::string::npos)
            {
                return false;
            }
        }
    }
    // Nested records can carry paths and file names of their own, so the check descends into every
    // one.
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

// A model without "outputMethods" counts as confined. After false, some paths may already be
// replaced, so the record should be discarded.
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

void runModel(const ConstructionVariables& model, int maximumSteps, const TimeStepReportSetting& setting)
{
    KavrinoCore core(model, setting);
    const KavrinoCore::RunFailures failures = core.run(maximumSteps);
    if (failures.first)
    {
        // Rethrows the stored exception with its original type, so callers can still tell failures
        // apart.
        std::rethrow_exception(failures.first);
    }
}

ConstructionVariables readSetUp(const std::string& document, const std::string& folder)
{
    pugi::xml_document parsed;
    parse(parsed, document);
    // The root element's name selects the reader, which then receives the whole document.
    const std::unique_ptr<UserInputReader> reader =
        UserInputReaderFactory::userInputReaderBuilder(parsed.first_child().name());
    return reader->convertUserInputXMLIntoConstructionVariables(parsed, folder);
}

void runSetUp(const std::string& document, const std::string& folder, int maximumSteps,
              const TimeStepReportSetting& setting)
{
    ConstructionVariables record = readSetUp(document, folder);
    if (!confineOutputs(record, folder))
    {
        throw std::string("An output file name leads out of the output folder.");
    }
    runModel(record, maximumSteps, setting);
}

} // namespace SetUpInputs

} // namespace Kavrino

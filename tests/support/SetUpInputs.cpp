#include "support/SetUpInputs.h"

#include <pugixml.hpp>

#include "construction/KavrinoBuilders.h"
#include "input/VerbatimTranslationFromXMLToConstructionVariables.h"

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

void ModelConstruction::build(const ConstructionVariables& model)
{
    overallParameters = KavrinoBuilders::overallParametersBuilder(topLevelRecord(model, "overallParameters"), pointers);
    pointers.overallParameters = overallParameters.get();
    riverSystemProperties =
        KavrinoBuilders::riverSystemPropertiesBuilder(topLevelRecord(model, "riverSystemProperties"), pointers);
    pointers.riverSystemProperties = riverSystemProperties.get();
}

void buildFromSnapshot(const std::string& document, const std::string& folder)
{
    pugi::xml_document parsed;
    parse(parsed, document);
    const ConstructionVariables model =
        VerbatimTranslationFromXMLToConstructionVariables().convertUserInputXMLIntoConstructionVariables(parsed, folder);
    ModelConstruction().build(model);
}

} // namespace SetUpInputs

} // namespace Kavrino

/*
 * Builds the overall parameters and then the river system from one whole-model record. Each
 * object's address goes into the shared pointers record before the next builder is called with it,
 * so the order of the steps matters.
 */
#include "ModelConstruction.h"

#include <string>

#include "construction/KavrinoBuilders.h"

namespace Kavrino::FuzzHarness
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
    // Where a label holds several records, the first is used and the rest are ignored.
    return found->second.at(0);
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

} // namespace Kavrino::FuzzHarness

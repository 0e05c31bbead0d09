/*
 * Ties each output method's enumeration value to the function that describes its record, in one
 * table that callers reach through outputMethodTypes. Naming the concrete classes here keeps their
 * headers out of OutputMethodRegistry.h.
 */
#include "output/OutputMethodRegistry.h"

#include "output/OutputAccumulatedBedloadTransport.h"
#include "output/OutputMethodType.h"
#include "output/OutputRegularRiverReachProperties.h"
#include "output/OutputRegularRiverReachPropertiesForVisualInterpretation.h"
#include "output/OutputSimulationSetup.h"
#include "output/OutputVerbatimTranslationOfConstructionVariablesToXML.h"

namespace Kavrino
{

const OutputMethodRegistry::OutputMethodTypes& OutputMethodRegistry::outputMethodTypes()
{
    using Type = CombinerVariables::TypesOfOutputMethod;
    // Built on the first call and shared by every later one. A row holds the address of a
    // description function, not a finished description, so a new row needs only that static
    // function to be declared.
    static const OutputMethodTypes table(
        "outputMethodTypeBuilder", &CombinerVariables::stringToTypeOfOutputMethod, "Invalid Output Method Type",
        {{Type::OutputVerbatimTranslationOfConstructionVariablesToXML,
          &OutputVerbatimTranslationOfConstructionVariablesToXML::description},
         {Type::OutputRegularRiverReachProperties, &OutputRegularRiverReachProperties::description},
         {Type::OutputRegularRiverReachPropertiesForVisualInterpretation,
          &OutputRegularRiverReachPropertiesForVisualInterpretation::description},
         {Type::OutputAccumulatedBedloadTransport, &OutputAccumulatedBedloadTransport::description},
         {Type::OutputSimulationSetup, &OutputSimulationSetup::description}});
    return table;
}

} // namespace Kavrino

// The output method factory and the builder of the output container.

#include <string>
#include <vector>

#include "construction/DescribedFamilyBuild.h"
#include "construction/KavrinoBuilders.h"
#include "construction/KavrinoInterfaceRealisationBuilders.h"
#include "construction/RecordReader.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "foundation/OwningLists.h"
#include "output/OutputMethodRegistry.h"
#include "output/OutputMethodType.h"
#include "output/OutputMethods.h"

namespace Kavrino
{

// Builds one output method from its own record; outputMethodsBuilder below gathers several of them
// into the container.
std::unique_ptr<OutputMethodType> KavrinoInterfaceRealisationBuilders::outputMethodTypeBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(OutputMethodRegistry::outputMethodTypes(), record, pointers, children);
}

std::unique_ptr<OutputMethods> KavrinoBuilders::outputMethodsBuilder(const ConstructionVariables& record,
                                                                     const HighestOrderStructuresPointers& pointers)
{
    const RecordReader read(record);
    const std::string label = "constitutingOutputMethodTypes";
    // A missing label throws "The variable constitutingOutputMethodTypes is needed for the
    // construction of OutputMethods", while a label with an empty list passes and gives a
    // container built from no methods.
    const std::vector<ConstructionVariables>& records =
        read.requiredNestedRecords(label, MissingLabel::neededFor("OutputMethods"));
    std::vector<std::unique_ptr<OutputMethodType>> built;
    built.reserve(records.size());
    for (const ConstructionVariables& nestedRecord : records)
    {
        // Building in record order keeps the methods in that order. If one build throws, the
        // vector frees those already made.
        built.push_back(generalBuilder(nestedRecord, pointers).release<OutputMethodType>(label));
    }
    // The view only lends the objects, which are released on the next line, so the container must
    // keep copies and not these pointers.
    auto result = std::make_unique<OutputMethods>(viewOf(built));
    releaseFromLastToFirst(built);
    return result;
}

} // namespace Kavrino

/*
 * Keeps the ordered list of flow types and answers questions about it: the common time step,
 * look-ups by type or by general kind, lists of the types present, and the construction record.
 * Both filling constructors go through one static check-and-copy function, so a list with two flow
 * types of one general kind never comes into being. The look-ups depend on that, as they expect a
 * single match. List order carries meaning: isFirstWaterFlow looks at element 0, and the type
 * lists and the record repeat the order.
 */
#include "engine/FlowMethods.h"

#include <algorithm>

#include "foundation/OwningLists.h"

namespace Kavrino
{

namespace
{

const char* const flowMethodNotUsed = "In this simulation, this type of flow method is not used.";
const char* const generalFlowMethodNotUsed = "In this simulation, this type of general flow method is not used.";

} // namespace

FlowMethods::FlowMethods() {}

FlowMethods::FlowMethods(const std::vector<FlowTypeMethods*>& flowTypes)
    : constitutingFlowMethodsTypes(forConstructorsCheckAndCopySingleFlowMethodsTypes(flowTypes))
{
}

// A unique_ptr list cannot be copied as it stands, so viewOf presents the source's elements as the
// plain pointers the check takes. The source keeps its own flow types, and the new object gets
// clones.
FlowMethods::FlowMethods(const FlowMethods& other)
    : constitutingFlowMethodsTypes(forConstructorsCheckAndCopySingleFlowMethodsTypes(viewOf(other.constitutingFlowMethodsTypes)))
{
}

FlowMethods::~FlowMethods()
{
    // The standard does not fix the order in which a vector destroys its elements, so release from
    // last to first is asked for explicitly.
    releaseFromLastToFirst(constitutingFlowMethodsTypes);
}

FlowMethods::FlowTypeMethodsList FlowMethods::forConstructorsCheckAndCopySingleFlowMethodsTypes(
    const std::vector<FlowTypeMethods*>& flowTypes)
{
    // Duplicates are judged by general kind, not by flow type, so two different water routings
    // clash. The clone function is virtual, which keeps the concrete class of each flow type in
    // the copy.
    return checkForDuplicateCombinerVariablesAndCopy(flowTypes, &FlowTypeMethods::typeOfGeneralFlowMethods,
                                                     &FlowTypeMethods::createFlowTypeMethodsPointerCopy);
}

double FlowMethods::calculateTimeStep(const RiverSystemProperties& system) const
{
    // The engine never asks an empty list; it gets the same range error as isFirstWaterFlow.
    double minimum = constitutingFlowMethodsTypes.at(0)->calculateTimeStep(system);
    // Starting at the second element is valid because at(0) has already thrown for an empty list.
    // With a single flow type the loop does not run and its step is the result.
    for (FlowTypeMethodsConstIterator flowType = constitutingFlowMethodsTypes.begin() + 1;
         flowType != constitutingFlowMethodsTypes.end(); ++flowType)
    {
        // Steps of 4.0, NaN and 3.0 give 3.0, while NaN followed by 3.0 gives NaN, because every
        // comparison with NaN is false.
        const double candidate = (*flowType)->calculateTimeStep(system);
        // Strictly greater only: ties keep the earlier flow type, a later NaN never wins, and a
        // NaN minimum stays, so that the core's final check sees it.
        if (minimum > candidate)
            minimum = candidate;
    }
    return minimum;
}

int FlowMethods::getNumberOfFlowMethodsTypes() const
{
    return static_cast<int>(constitutingFlowMethodsTypes.size());
}

bool FlowMethods::isFirstWaterFlow() const
{
    // Only the position counts: a water flow further down the list gives false.
    return constitutingFlowMethodsTypes.at(0)->typeOfGeneralFlowMethods ==
           CombinerVariables::TypesOfGeneralFlowMethods::WaterFlowMethodsInGeneral;
}

// The enum passed in selects the overload: this one compares the exact flow type, the later pair
// the general kind. The iterator points at the owning unique_ptr, so the flow type is two
// dereferences away and stays owned by this object.
FlowMethods::FlowTypeMethodsIterator FlowMethods::getSingleFlowMethodsTypeIterator(CombinerVariables::TypesOfFlowMethods type)
{
    return findSingleCombinerVariable(
        constitutingFlowMethodsTypes.begin(), constitutingFlowMethodsTypes.end(),
        [type](const std::unique_ptr<FlowTypeMethods>& flowType) { return flowType->typeOfFlowMethods == type; },
        flowMethodNotUsed);
}

FlowMethods::FlowTypeMethodsConstIterator FlowMethods::getSingleFlowMethodsTypeConstIterator(
    CombinerVariables::TypesOfFlowMethods type) const
{
    return findSingleCombinerVariable(
        constitutingFlowMethodsTypes.cbegin(), constitutingFlowMethodsTypes.cend(),
        [type](const std::unique_ptr<FlowTypeMethods>& flowType) { return flowType->typeOfFlowMethods == type; },
        flowMethodNotUsed);
}

// At most one flow type per general kind is in the list, so the kind alone identifies it whatever
// its exact type.
FlowMethods::FlowTypeMethodsIterator FlowMethods::getSingleFlowMethodsTypeIterator(
    CombinerVariables::TypesOfGeneralFlowMethods kind)
{
    return findSingleCombinerVariable(
        constitutingFlowMethodsTypes.begin(), constitutingFlowMethodsTypes.end(),
        [kind](const std::unique_ptr<FlowTypeMethods>& flowType) { return flowType->typeOfGeneralFlowMethods == kind; },
        generalFlowMethodNotUsed);
}

FlowMethods::FlowTypeMethodsConstIterator FlowMethods::getSingleFlowMethodsTypeConstIterator(
    CombinerVariables::TypesOfGeneralFlowMethods kind) const
{
    return findSingleCombinerVariable(
        constitutingFlowMethodsTypes.cbegin(), constitutingFlowMethodsTypes.cend(),
        [kind](const std::unique_ptr<FlowTypeMethods>& flowType) { return flowType->typeOfGeneralFlowMethods == kind; },
        generalFlowMethodNotUsed);
}

FlowMethods::FlowTypeMethodsIterator FlowMethods::getBeginFlowMethodsTypeIterator()
{
    return constitutingFlowMethodsTypes.begin();
}

FlowMethods::FlowTypeMethodsIterator FlowMethods::getEndFlowMethodsTypeIterator()
{
    return constitutingFlowMethodsTypes.end();
}

FlowMethods::FlowTypeMethodsConstIterator FlowMethods::getBeginFlowMethodsTypeConstIterator() const
{
    return constitutingFlowMethodsTypes.cbegin();
}

FlowMethods::FlowTypeMethodsConstIterator FlowMethods::getEndFlowMethodsTypeConstIterator() const
{
    return constitutingFlowMethodsTypes.cend();
}

FlowTypeMethods* FlowMethods::createPointerCopyOfSingleFlowTypeMethods(CombinerVariables::TypesOfFlowMethods type) const
{
    // The iterator is dereferenced without a comparison with the end, so this relies on the
    // look-up not returning for a type that is absent.
    return (*getSingleFlowMethodsTypeConstIterator(type))->createFlowTypeMethodsPointerCopy();
}

std::vector<CombinerVariables::TypesOfFlowMethods> FlowMethods::getTypesOfFlowMethods() const
{
    std::vector<CombinerVariables::TypesOfFlowMethods> types;
    types.reserve(constitutingFlowMethodsTypes.size());
    for (const std::unique_ptr<FlowTypeMethods>& flowType : constitutingFlowMethodsTypes)
        types.push_back(flowType->typeOfFlowMethods);
    return types;
}

std::vector<CombinerVariables::TypesOfGeneralFlowMethods> FlowMethods::getTypesOfGeneralFlowMethods() const
{
    std::vector<CombinerVariables::TypesOfGeneralFlowMethods> kinds;
    kinds.reserve(constitutingFlowMethodsTypes.size());
    for (const std::unique_ptr<FlowTypeMethods>& flowType : constitutingFlowMethodsTypes)
        kinds.push_back(flowType->typeOfGeneralFlowMethods);
    return kinds;
}

// Entry i is the text of entry i in getTypesOfFlowMethods, since neither function reorders the
// list.
std::vector<std::string> FlowMethods::getTypesOfFlowMethodsAsString() const
{
    std::vector<std::string> texts;
    for (CombinerVariables::TypesOfFlowMethods type : getTypesOfFlowMethods())
        texts.push_back(CombinerVariables::typeOfFlowMethodsToString(type));
    return texts;
}

std::vector<std::string> FlowMethods::getTypesOfGeneralFlowMethodsAsString() const
{
    std::vector<std::string> texts;
    for (CombinerVariables::TypesOfGeneralFlowMethods kind : getTypesOfGeneralFlowMethods())
        texts.push_back(CombinerVariables::typeOfGeneralFlowMethodsToString(kind));
    return texts;
}

bool FlowMethods::matchingTypesOfFlowMethods(const FlowMethods& other) const
{
    // Sorting works on local copies, so both objects keep their order. Lists A, B and B, A match;
    // A against A, B does not, and two empty lists do. Only the exact types are compared, not the
    // settings of the flow types.
    std::vector<CombinerVariables::TypesOfFlowMethods> own = getTypesOfFlowMethods();
    std::vector<CombinerVariables::TypesOfFlowMethods> others = other.getTypesOfFlowMethods();
    std::sort(own.begin(), own.end());
    std::sort(others.begin(), others.end());
    return own == others;
}

ConstructionVariables FlowMethods::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::FlowMethods;
    std::vector<ConstructionVariables> records;
    records.reserve(constitutingFlowMethodsTypes.size());
    for (const std::unique_ptr<FlowTypeMethods>& flowType : constitutingFlowMethodsTypes)
        records.push_back(flowType->createConstructionVariables());
    // The records stand in list order, which has to survive because the order of flow types
    // matters. The label is set even when the list is empty.
    result.labelledObjects["constitutingFlowMethodsTypes"] = records;
    return result;
}

} // namespace Kavrino

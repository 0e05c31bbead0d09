#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

// What the reach and the river-system containers of additional properties report alike; their
// copying is that of every owning list (foundation/OwningLists.h).

// Every element's (type, values), in list order.
template <typename PropertyType>
auto typeSpecificGettersOfAdditionalPropertyTypes(const std::vector<std::unique_ptr<PropertyType>>& owned)
    -> std::vector<decltype(std::declval<const PropertyType&>().typeSpecificGetter())>
{
    std::vector<decltype(std::declval<const PropertyType&>().typeSpecificGetter())> result;
    result.reserve(owned.size());
    for (const auto& element : owned)
        result.push_back(element->typeSpecificGetter());
    return result;
}

// A container's record: no realisation type, the elements' records under the given label
// (written also when the list is empty).
template <typename PropertyType>
ConstructionVariables recordOfAdditionalPropertyTypes(CombinerVariables::TypesOfCombinersAndInterfaces containerType,
                                                      const std::string& label,
                                                      const std::vector<std::unique_ptr<PropertyType>>& owned)
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = containerType;
    result.realisationType = "";
    std::vector<ConstructionVariables> elementRecords;
    elementRecords.reserve(owned.size());
    for (const auto& element : owned)
        elementRecords.push_back(element->createConstructionVariables());
    result.labelledObjects[label] = elementRecords;
    return result;
}

} // namespace Kavrino

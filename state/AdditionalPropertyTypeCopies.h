#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

// What the reach and the river-system containers of additional properties share.

// Refuses two elements of one type value before anything is copied, then deep-copies every element in
// the given order. The caller keeps its own objects.
template <typename PropertyType, typename TypeValue>
std::vector<std::unique_ptr<PropertyType>> checkForDuplicateTypesAndCopyAdditionalPropertyTypes(
    const std::vector<PropertyType*>& givenPropertyTypes, const TypeValue PropertyType::*typeValueField)
{
    std::vector<TypeValue> typeValues;
    typeValues.reserve(givenPropertyTypes.size());
    for (const PropertyType* propertyType : givenPropertyTypes)
        typeValues.push_back(propertyType->*typeValueField);
    std::sort(typeValues.begin(), typeValues.end());
    if (std::adjacent_find(typeValues.begin(), typeValues.end()) != typeValues.end())
        throw std::string("Construction with duplicate combiner variables");

    std::vector<std::unique_ptr<PropertyType>> copies;
    copies.reserve(givenPropertyTypes.size());
    for (const PropertyType* propertyType : givenPropertyTypes)
        copies.emplace_back(propertyType->createAdditionalRiverPropertyAndMethodTypePointerCopy());
    return copies;
}

// The elements of an owning list, still owned by it.
template <typename PropertyType>
std::vector<PropertyType*> pointersToAdditionalPropertyTypes(const std::vector<std::unique_ptr<PropertyType>>& owned)
{
    std::vector<PropertyType*> pointers;
    pointers.reserve(owned.size());
    for (const auto& element : owned)
        pointers.push_back(element.get());
    return pointers;
}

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

#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Kavrino
{

// Shared by the reach and the river-system containers of additional properties: refuses two
// elements of one type value before anything is copied, then deep-copies every element in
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

} // namespace Kavrino

#include "engine/AdditionalRiverReachMethods.h"

#include <algorithm>
#include <string>

namespace Kavrino
{

std::vector<std::unique_ptr<AdditionalRiverReachMethodType>> AdditionalRiverReachMethods::forConstructorsCheckAndCopySingleAdditionalRiverReachMethodTypes(
    const std::vector<AdditionalRiverReachMethodType*>& additionalRiverReachMethodTypes)
{
    return checkAndCopy(std::vector<const AdditionalRiverReachMethodType*>(additionalRiverReachMethodTypes.begin(), additionalRiverReachMethodTypes.end()));
}

std::vector<std::unique_ptr<AdditionalRiverReachMethodType>> AdditionalRiverReachMethods::checkAndCopy(
    const std::vector<const AdditionalRiverReachMethodType*>& additionalRiverReachMethodTypes)
{
    std::vector<CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod> types;
    types.reserve(additionalRiverReachMethodTypes.size());
    for (const AdditionalRiverReachMethodType* element : additionalRiverReachMethodTypes)
    {
        types.push_back(element->typeOfAdditionalRiverReachPropertyAndMethod);
    }
    std::sort(types.begin(), types.end());
    if (std::adjacent_find(types.begin(), types.end()) != types.end())
    {
        throw std::string("Construction with duplicate combiner variables");
    }
    std::vector<std::unique_ptr<AdditionalRiverReachMethodType>> result;
    result.reserve(additionalRiverReachMethodTypes.size());
    for (const AdditionalRiverReachMethodType* element : additionalRiverReachMethodTypes)
    {
        result.emplace_back(element->createAdditionalRiverReachMethodTypeCopy());
    }
    return result;
}

namespace
{

std::vector<const AdditionalRiverReachMethodType*> elementPointers(const std::vector<std::unique_ptr<AdditionalRiverReachMethodType>>& elements)
{
    std::vector<const AdditionalRiverReachMethodType*> result;
    result.reserve(elements.size());
    for (const std::unique_ptr<AdditionalRiverReachMethodType>& element : elements)
    {
        result.push_back(element.get());
    }
    return result;
}

} // namespace

AdditionalRiverReachMethods::AdditionalRiverReachMethods() = default;

AdditionalRiverReachMethods::AdditionalRiverReachMethods(const std::vector<AdditionalRiverReachMethodType*>& additionalRiverReachMethodTypes) :
    constitutingAdditionalRiverReachMethodTypes(forConstructorsCheckAndCopySingleAdditionalRiverReachMethodTypes(additionalRiverReachMethodTypes))
{
}

AdditionalRiverReachMethods::AdditionalRiverReachMethods(const AdditionalRiverReachMethods& other) :
    constitutingAdditionalRiverReachMethodTypes(checkAndCopy(elementPointers(other.constitutingAdditionalRiverReachMethodTypes)))
{
}

AdditionalRiverReachMethods& AdditionalRiverReachMethods::operator=(const AdditionalRiverReachMethods& other)
{
    if (this != &other)
    {
        // Copies first, so that a failure leaves this list as it was.
        std::vector<std::unique_ptr<AdditionalRiverReachMethodType>> copies = checkAndCopy(elementPointers(other.constitutingAdditionalRiverReachMethodTypes));
        releaseElements();
        constitutingAdditionalRiverReachMethodTypes = std::move(copies);
    }
    return *this;
}

AdditionalRiverReachMethods::~AdditionalRiverReachMethods()
{
    releaseElements();
}

void AdditionalRiverReachMethods::releaseElements()
{
    while (!constitutingAdditionalRiverReachMethodTypes.empty())
    {
        constitutingAdditionalRiverReachMethodTypes.pop_back();
    }
}

void AdditionalRiverReachMethods::updateAdditionalRiverReachProperties(const RegularRiverReachProperties& regularRiverReachProperties,
                                                                       const GeometricalChannelBehaviour* geometricalChannelBehaviour,
                                                                       const RegularRiverReachMethods& regularRiverReachMethods)
{
    for (std::unique_ptr<AdditionalRiverReachMethodType>& element : constitutingAdditionalRiverReachMethodTypes)
    {
        element->updateAdditionalRiverReachProperty(regularRiverReachProperties, geometricalChannelBehaviour, regularRiverReachMethods);
    }
}

void AdditionalRiverReachMethods::performTypeSpecificActions(RiverReachProperties& riverReachProperties, const RegularRiverReachMethods& regularRiverReachMethods)
{
    for (std::unique_ptr<AdditionalRiverReachMethodType>& element : constitutingAdditionalRiverReachMethodTypes)
    {
        element->typeSpecificAction(riverReachProperties, regularRiverReachMethods);
    }
}

ConstructionVariables AdditionalRiverReachMethods::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverReachMethods;
    std::vector<ConstructionVariables>& elementRecords = result.labelledObjects["constitutingAdditionalRiverReachMethodTypes"];
    for (const std::unique_ptr<AdditionalRiverReachMethodType>& element : constitutingAdditionalRiverReachMethodTypes)
    {
        elementRecords.push_back(element->createConstructionVariables());
    }
    return result;
}

const std::vector<std::unique_ptr<AdditionalRiverReachMethodType>>& AdditionalRiverReachMethods::getConstitutingAdditionalRiverReachMethodTypes() const
{
    return constitutingAdditionalRiverReachMethodTypes;
}

} // namespace Kavrino

#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "state/AdditionalRiverReachPropertyType.h"

namespace Kavrino
{

// The optional properties of one cell; owns deep copies and finds them by type value.
class AdditionalRiverReachProperties
{
public:
    // Refuses two elements of one type, then copies every element in the given order.
    static std::vector<std::unique_ptr<AdditionalRiverReachPropertyType>>
    forConstructorsCheckAndCopySingleAdditionalRiverReachPropertyTypes(
        const std::vector<AdditionalRiverReachPropertyType*>& constitutingAdditionalRiverReachPropertyTypes);

    explicit AdditionalRiverReachProperties(
        const std::vector<AdditionalRiverReachPropertyType*>& constitutingAdditionalRiverReachPropertyTypes);
    AdditionalRiverReachProperties(const AdditionalRiverReachProperties& other);
    AdditionalRiverReachProperties(AdditionalRiverReachProperties&& other) noexcept;
    AdditionalRiverReachProperties& operator=(const AdditionalRiverReachProperties& other);
    AdditionalRiverReachProperties& operator=(AdditionalRiverReachProperties&& other) noexcept;
    virtual ~AdditionalRiverReachProperties();

    // Null when the cell has no property of that type.
    const AdditionalRiverReachPropertyType* getAdditionalPropertyConstPointer(
        CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod type) const;
    AdditionalRiverReachPropertyType* getAdditionalPropertyPointer(
        CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod type);

    std::vector<std::pair<CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod, std::vector<double>>>
    typeSpecificGetter() const;
    ConstructionVariables createConstructionVariables() const;

private:
    void indexConstitutingAdditionalRiverReachPropertyTypes();
    void swap(AdditionalRiverReachProperties& other) noexcept;

    // Non-owning index into the owned list, rebuilt from it and never copied.
    std::map<CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod, AdditionalRiverReachPropertyType*>
        additionalPropertyByType;
    std::vector<std::unique_ptr<AdditionalRiverReachPropertyType>> constitutingAdditionalRiverReachPropertyTypes;
};

} // namespace Kavrino

/*
 * Declares a container that gathers optional river system properties of differing concrete types
 * and presents them as one object that can be copied and moved. Callers pass raw pointers to the
 * abstract element type, and the container works on its own clones, so it needs only that type's
 * virtual interface. Reading goes through tagged value lists, and construction variables describe
 * the whole.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "state/AdditionalRiverSystemPropertyType.h"

namespace Kavrino
{

// The optional system-wide properties; owns deep copies of them.
class AdditionalRiverSystemProperties
{
public:
    // Refuses two elements of one type, then copies every element in the given order.
    static std::vector<std::unique_ptr<AdditionalRiverSystemPropertyType>>
    forConstructorsCheckAndCopySingleAdditionalRiverSystemPropertyTypes(
        const std::vector<AdditionalRiverSystemPropertyType*>& constitutingAdditionalRiverSystemPropertyTypes);

    explicit AdditionalRiverSystemProperties(
        const std::vector<AdditionalRiverSystemPropertyType*>& constitutingAdditionalRiverSystemPropertyTypes);
    AdditionalRiverSystemProperties(const AdditionalRiverSystemProperties& other);
    AdditionalRiverSystemProperties(AdditionalRiverSystemProperties&& other) noexcept;
    AdditionalRiverSystemProperties& operator=(const AdditionalRiverSystemProperties& other);
    AdditionalRiverSystemProperties& operator=(AdditionalRiverSystemProperties&& other) noexcept;
    virtual ~AdditionalRiverSystemProperties();

    std::vector<std::pair<CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod, std::vector<double>>>
    typeSpecificGetter() const;
    ConstructionVariables createConstructionVariables() const;

private:
    // A vector of unique_ptr has no memberwise copy, so copying the container takes written-out
    // copy operations that clone the elements.
    std::vector<std::unique_ptr<AdditionalRiverSystemPropertyType>> constitutingAdditionalRiverSystemPropertyTypes;
};

} // namespace Kavrino

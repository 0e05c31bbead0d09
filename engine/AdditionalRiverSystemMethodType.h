#pragma once

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

class AdditionalRiverSystemPropertyType;
class OverallParameters;
class RegularRiverSystemMethods;
class RegularRiverSystemProperties;
class RiverSystemProperties;

// An optional method acting on the whole river system. No realisation exists; the interface lets
// the (empty) list of such methods be held, copied and written.
class AdditionalRiverSystemMethodType
{
public:
    virtual ~AdditionalRiverSystemMethodType();

    // The caller owns the returned copy.
    virtual AdditionalRiverSystemMethodType* createAdditionalRiverSystemMethodTypeCopy() const = 0;
    virtual ConstructionVariables createConstructionVariables() const = 0;
    virtual void updateAdditionalRiverSystemProperty(const RegularRiverSystemProperties& regularRiverSystemProperties,
                                                     const OverallParameters& overallParameters,
                                                     const RegularRiverSystemMethods& regularRiverSystemMethods) = 0;
    virtual void typeSpecificAction(RiverSystemProperties& riverSystemProperties,
                                    const RegularRiverSystemMethods& regularRiverSystemMethods) = 0;

    // The property worked on, not owned; null when none is paired.
    const AdditionalRiverSystemPropertyType* const additionalRiverSystemPropertyType;
    // The key by which the list refuses duplicates.
    const CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod typeOfAdditionalRiverSystemPropertyAndMethod;

protected:
    // Takes its type value from the property it works on (not owned).
    explicit AdditionalRiverSystemMethodType(const AdditionalRiverSystemPropertyType* additionalRiverSystemPropertyType);
    // No paired property; the realisation names its own type value.
    explicit AdditionalRiverSystemMethodType(
        CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod typeOfAdditionalRiverSystemPropertyAndMethod);
    AdditionalRiverSystemMethodType(const AdditionalRiverSystemMethodType&) = default;
    AdditionalRiverSystemMethodType& operator=(const AdditionalRiverSystemMethodType&) = delete;
};

} // namespace Kavrino

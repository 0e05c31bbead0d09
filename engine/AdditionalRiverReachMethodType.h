#pragma once

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/RealisationDescription.h"

namespace Kavrino
{

class AdditionalRiverReachPropertyType;
class GeometricalChannelBehaviour;
class RegularRiverReachMethods;
class RegularRiverReachProperties;
class RiverReachProperties;

// An optional method acting on one cell once per time step. Its type value is the key by which
// a cell's list refuses duplicates.
class AdditionalRiverReachMethodType
{
public:
    virtual ~AdditionalRiverReachMethodType();

    virtual ConstructionVariables createConstructionVariables() const = 0;
    // The caller owns the returned copy; state kept between calls travels with it.
    virtual AdditionalRiverReachMethodType* createAdditionalRiverReachMethodTypeCopy() const = 0;
    virtual void updateAdditionalRiverReachProperty(const RegularRiverReachProperties& regularRiverReachProperties,
                                                    const GeometricalChannelBehaviour* geometricalChannelBehaviour,
                                                    const RegularRiverReachMethods& regularRiverReachMethods) = 0;
    virtual void typeSpecificAction(RiverReachProperties& riverReachProperties,
                                    const RegularRiverReachMethods& regularRiverReachMethods) = 0;

    // ScourChain is a text of the family without a method yet: its build reads nothing and says so.
    static const DescribedRealisation<AdditionalRiverReachMethodType>& scourChainDescription();

    // A paired property, not owned; null in every realisation.
    const AdditionalRiverReachPropertyType* const additionalRiverReachPropertyType;
    const CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod typeOfAdditionalRiverReachPropertyAndMethod;

protected:
    // No paired property; the realisation names its own type value.
    explicit AdditionalRiverReachMethodType(CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod typeOfAdditionalRiverReachPropertyAndMethod);
    // Takes its type value from the paired property (not owned).
    explicit AdditionalRiverReachMethodType(const AdditionalRiverReachPropertyType* additionalRiverReachPropertyType);
    AdditionalRiverReachMethodType(const AdditionalRiverReachMethodType&) = default;
    AdditionalRiverReachMethodType& operator=(const AdditionalRiverReachMethodType&) = delete;
};

} // namespace Kavrino

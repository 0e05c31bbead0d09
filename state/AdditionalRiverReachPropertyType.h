#pragma once

#include <utility>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/RealisationDescription.h"

namespace Kavrino
{

// An optional property of one cell, found in its container by its type value.
class AdditionalRiverReachPropertyType
{
public:
    const CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod typeOfAdditionalRiverReachPropertyAndMethod;

    virtual ~AdditionalRiverReachPropertyType();

    // The caller owns the returned copy.
    virtual AdditionalRiverReachPropertyType* createAdditionalRiverPropertyAndMethodTypePointerCopy() const = 0;
    virtual ConstructionVariables createConstructionVariables() const = 0;
    virtual std::pair<CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod, std::vector<double>>
    typeSpecificGetter() const = 0;

    // ScourChain names a property that has no realisation yet: it reads nothing and refuses to be built.
    static const DescribedRealisation<AdditionalRiverReachPropertyType>& scourChainDescription();

protected:
    explicit AdditionalRiverReachPropertyType(
        CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod typeOfAdditionalRiverReachPropertyAndMethod);
    AdditionalRiverReachPropertyType(const AdditionalRiverReachPropertyType&) = default;
    AdditionalRiverReachPropertyType& operator=(const AdditionalRiverReachPropertyType&) = delete;
};

} // namespace Kavrino

/*
 * Sets the interface through which a container can clone, describe and read a property without
 * knowing its concrete type; a type tag handed over at construction tells the realisations apart.
 */
#pragma once

#include <utility>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

// An optional property of the whole river system; no realisation exists yet.
class AdditionalRiverSystemPropertyType
{
public:
    // Const, so the tag keeps its construction value and memberwise assignment is ruled out.
    const CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod typeOfAdditionalRiverSystemPropertyAndMethod;

    virtual ~AdditionalRiverSystemPropertyType();

    // The caller owns the returned copy.
    virtual AdditionalRiverSystemPropertyType* createAdditionalRiverPropertyAndMethodTypePointerCopy() const = 0;
    virtual ConstructionVariables createConstructionVariables() const = 0;
    virtual std::pair<CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod, std::vector<double>>
    typeSpecificGetter() const = 0;

protected:
    explicit AdditionalRiverSystemPropertyType(
        CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod typeOfAdditionalRiverSystemPropertyAndMethod);
    // Protected, so that a realisation can use it for its own clone while outside code cannot
    // slice an object through the base.
    AdditionalRiverSystemPropertyType(const AdditionalRiverSystemPropertyType&) = default;
    AdditionalRiverSystemPropertyType& operator=(const AdditionalRiverSystemPropertyType&) = delete;
};

} // namespace Kavrino

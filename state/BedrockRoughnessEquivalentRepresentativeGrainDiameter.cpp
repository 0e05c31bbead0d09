#include "state/BedrockRoughnessEquivalentRepresentativeGrainDiameter.h"

namespace Kavrino
{

BedrockRoughnessEquivalentRepresentativeGrainDiameter::BedrockRoughnessEquivalentRepresentativeGrainDiameter(
    double equivalentGrainDiameter)
    : AdditionalRiverReachPropertyType(CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::
                                           BedrockRoughnessEquivalentRepresentativeGrainDiameter),
      equivalentGrainDiameter(equivalentGrainDiameter)
{
}

BedrockRoughnessEquivalentRepresentativeGrainDiameter::~BedrockRoughnessEquivalentRepresentativeGrainDiameter() =
    default;

AdditionalRiverReachPropertyType*
BedrockRoughnessEquivalentRepresentativeGrainDiameter::createAdditionalRiverPropertyAndMethodTypePointerCopy() const
{
    return new BedrockRoughnessEquivalentRepresentativeGrainDiameter(equivalentGrainDiameter);
}

ConstructionVariables BedrockRoughnessEquivalentRepresentativeGrainDiameter::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType =
        CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverReachPropertyType;
    result.realisationType =
        CombinerVariables::typeOfAdditionalRiverReachPropertyAndMethodToString(typeOfAdditionalRiverReachPropertyAndMethod);
    result.labelledDoubles["equivalentGrainDiameter"] = {equivalentGrainDiameter};
    return result;
}

std::pair<CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod, std::vector<double>>
BedrockRoughnessEquivalentRepresentativeGrainDiameter::typeSpecificGetter() const
{
    return {typeOfAdditionalRiverReachPropertyAndMethod, {equivalentGrainDiameter}};
}

} // namespace Kavrino

#include "engine/ChangeRateModifiersType.h"

namespace Kavrino
{

ChangeRateModifiersType::ChangeRateModifiersType(CombinerVariables::TypesOfChangeRateModifiers typeOfChangeRateModifiers,
                                                 CombinerVariables::TypesOfGeneralFlowMethods correspondingGeneralFlowMethod)
    : typeOfChangeRateModifiers(typeOfChangeRateModifiers), correspondingGeneralFlowMethod(correspondingGeneralFlowMethod)
{
}

ChangeRateModifiersType::~ChangeRateModifiersType() {}

ConstructionVariables ChangeRateModifiersType::createBasicConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::ChangeRateModifiersType;
    result.realisationType = CombinerVariables::typeOfChangeRateModifiersToString(typeOfChangeRateModifiers);
    return result;
}

} // namespace Kavrino

#include "engine/ChangeRateModifiersType.h"

namespace Kavrino
{

ChangeRateModifiersType::ChangeRateModifiersType(CombinerVariables::TypesOfChangeRateModifiers typeOfChangeRateModifiers,
                                                 CombinerVariables::TypesOfGeneralFlowMethods correspondingGeneralFlowMethod)
    : typeOfChangeRateModifiers(typeOfChangeRateModifiers), correspondingGeneralFlowMethod(correspondingGeneralFlowMethod)
{
}

ChangeRateModifiersType::~ChangeRateModifiersType() {}

} // namespace Kavrino

/*
 * Carries what modifiers of the change-rate step have in common: the two kinds fixed at
 * construction, the first entries of a construction record, and the descriptions of shared labels.
 * The general flow kind travels both ways through the CombinerVariables conversions:
 * generalFlowMethodOf turns the label's text into the kind, and correspondingGeneralFlowMethodText
 * turns the kind back into text.
 */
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

ParameterDescription ChangeRateModifiersType::correspondingGeneralFlowMethodParameter()
{
    // The check converts the text only for the error a wrong text raises and drops the kind;
    // generalFlowMethodOf converts it again for the value. Both must use the same label.
    return textParameter("correspondingGeneralFlowMethod", "")
        .checkedBy([](const std::string& text) { static_cast<void>(CombinerVariables::stringToTypeOfGeneralFlowMethods(text)); });
}

ParameterDescription ChangeRateModifiersType::ensureModificationAgainstOtherChangeRateModifiersParameter()
{
    return flagParameter("ensureModificationAgainstOtherChangeRateModifiers", "");
}

CombinerVariables::TypesOfGeneralFlowMethods ChangeRateModifiersType::generalFlowMethodOf(const ParameterValues& values)
{
    return CombinerVariables::stringToTypeOfGeneralFlowMethods(values.text("correspondingGeneralFlowMethod"));
}

std::string ChangeRateModifiersType::correspondingGeneralFlowMethodText() const
{
    return CombinerVariables::typeOfGeneralFlowMethodsToString(correspondingGeneralFlowMethod);
}

} // namespace Kavrino

#pragma once

#include <string>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/RealisationDescription.h"

namespace Kavrino
{

class RiverReachProperties;

// One modifier taking part in the change-rate step of one general flow kind. The hooks are not
// const: modifiers keep state from call to call.
class ChangeRateModifiersType
{
public:
    ChangeRateModifiersType(CombinerVariables::TypesOfChangeRateModifiers typeOfChangeRateModifiers,
                            CombinerVariables::TypesOfGeneralFlowMethods correspondingGeneralFlowMethod);
    virtual ~ChangeRateModifiersType();

    // The caller owns the returned copy.
    virtual ChangeRateModifiersType* createChangeRateModifiersTypePointerCopy() const = 0;
    virtual ConstructionVariables createConstructionVariables() const = 0;
    virtual void inputModification(RiverReachProperties& cell) = 0;
    virtual void modificationBeforeUpdates(RiverReachProperties& cell) = 0;
    virtual bool furtherModificationIterationNecessary(const RiverReachProperties& cell) const = 0;
    virtual void finalModification(RiverReachProperties& cell) = 0;

    // The labels most modifiers share. The general flow kind is parsed as soon as it is read, so a
    // wrong text is reported before the next label is looked up.
    static ParameterDescription correspondingGeneralFlowMethodParameter();
    static ParameterDescription ensureModificationAgainstOtherChangeRateModifiersParameter();
    static CombinerVariables::TypesOfGeneralFlowMethods generalFlowMethodOf(const ParameterValues& values);

    const CombinerVariables::TypesOfChangeRateModifiers typeOfChangeRateModifiers;
    const CombinerVariables::TypesOfGeneralFlowMethods correspondingGeneralFlowMethod;

protected:
    // The record's interface and realisation type; the realisation adds its own labels.
    ConstructionVariables createBasicConstructionVariables() const;
    std::string correspondingGeneralFlowMethodText() const;
    // Copies come through createChangeRateModifiersTypePointerCopy only.
    ChangeRateModifiersType(const ChangeRateModifiersType&) = default;
    ChangeRateModifiersType& operator=(const ChangeRateModifiersType&) = delete;
};

} // namespace Kavrino

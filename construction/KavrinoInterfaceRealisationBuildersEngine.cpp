// The factories of the engine's own strategies: the change-rate modifiers and the additional reach
// methods.

#include "construction/DescribedFamilyBuild.h"
#include "construction/KavrinoInterfaceRealisationBuilders.h"
#include "engine/AdditionalRiverReachMethodType.h"
#include "engine/ChangeRateModifiersType.h"
#include "engine/RealisationRegistry.h"

namespace Kavrino
{

// One call makes one modifier; changeRateModifiersForSingleFlowMethodBuilder gathers them into a
// set. The overall methods must be built first, as the time-series modifier binds to them.
std::unique_ptr<ChangeRateModifiersType> KavrinoInterfaceRealisationBuilders::changeRateModifiersTypeBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::changeRateModifierTypes(), record, pointers, children);
}

// Makes one additional method, which additionalRiverReachMethodsBuilder then receives in its list
// of children and lends to the container.
std::unique_ptr<AdditionalRiverReachMethodType> KavrinoInterfaceRealisationBuilders::additionalRiverReachMethodTypeBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::additionalReachMethodTypes(), record, pointers, children);
}

} // namespace Kavrino

// The factories of the hydraulics strategies: bed shear stress, slopes, flow resistance and the
// flow types of the flow list.

#include <memory>

#include "construction/DescribedFamilyBuild.h"
#include "construction/KavrinoInterfaceRealisationBuilders.h"
#include "engine/FlowTypeMethods.h"
#include "engine/RealisationRegistry.h"
#include "hydraulics/CalcGradient.h"
#include "hydraulics/CalcTau.h"
#include "hydraulics/FlowResistance.h"

namespace Kavrino
{

// The result is copied again through createCalcTauPointerCopy when the strategies are renewed in
// cell order, so a new realisation must return a full copy of itself there.
std::unique_ptr<CalcTau> KavrinoInterfaceRealisationBuilders::calcTauBuilder(const ConstructionVariables& record,
                                                                             const HighestOrderStructuresPointers& pointers,
                                                                             const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::taus(), record, pointers, children);
}

// Serves three labels of the overall methods: bed slope, water energy slope and sediment energy
// slope. The factory is not told which one it builds for, so the record alone decides.
std::unique_ptr<CalcGradient> KavrinoInterfaceRealisationBuilders::calcGradientBuilder(const ConstructionVariables& record,
                                                                                       const HighestOrderStructuresPointers& pointers,
                                                                                       const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::gradients(), record, pointers, children);
}

// Called while the overall methods are still being put together, so a realisation cannot rely on
// finding them in pointers.
std::unique_ptr<FlowResistance> KavrinoInterfaceRealisationBuilders::flowResistanceBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::flowResistances(), record, pointers, children);
}

// Here the overall methods must already exist, in contrast to the slopes and the flow resistance,
// which are parts of them.
std::unique_ptr<FlowTypeMethods> KavrinoInterfaceRealisationBuilders::flowTypeMethodsBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::flowTypes(), record, pointers, children);
}

} // namespace Kavrino

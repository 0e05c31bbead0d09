/*
 * Turns construction records into the strategies of the river's state, such as grain types,
 * channel geometries and sills, and into additional river-system methods. Each factory pairs its
 * interface with one family of the registry and leaves the rest to buildFromDescribedFamily, which
 * gets the record, the pointers and the children unchanged. The choice of realisation thus rests
 * on the family and the record, and no state is kept between calls. A wrong pairing of family and
 * interface is the main thing to watch for when adding a factory.
 */
#include "construction/KavrinoInterfaceRealisationBuilders.h"

#include "construction/DescribedFamilyBuild.h"
#include "engine/RealisationRegistry.h"
#include "engine/AdditionalRiverSystemMethodType.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "foundation/CombinerVariables.h"
#include "foundation/GrainType.h"
#include "state/AdditionalRiverReachPropertyType.h"
#include "state/AdditionalRiverSystemPropertyType.h"
#include "state/ChannelGeometry.h"
#include "state/GeometricalChannelBehaviour.h"
#include "state/SillProperties.h"
#include "state/StrataSorting.h"

namespace Kavrino
{

// GrainType must be a complete type here, because the unique_ptr needs its destructor. This is why
// the source includes the header of each interface it builds.
std::unique_ptr<GrainType> KavrinoInterfaceRealisationBuilders::grainTypeBuilder(const ConstructionVariables& record,
                                                                                 const HighestOrderStructuresPointers& pointers,
                                                                                 const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::grainTypes(), record, pointers, children);
}

std::unique_ptr<ChannelGeometry> KavrinoInterfaceRealisationBuilders::channelGeometryBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::channelGeometries(), record, pointers, children);
}

std::unique_ptr<SillProperties> KavrinoInterfaceRealisationBuilders::sillPropertiesBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::sills(), record, pointers, children);
}

std::unique_ptr<GeometricalChannelBehaviour> KavrinoInterfaceRealisationBuilders::geometricalChannelBehaviourBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::geometricalChannelBehaviours(), record, pointers, children);
}

// Can be called without passing through the dispatch table, so it must not assume that children
// are present.
std::unique_ptr<StrataSorting> KavrinoInterfaceRealisationBuilders::strataSortingBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::strataSortings(), record, pointers, children);
}

std::unique_ptr<AdditionalRiverReachPropertyType> KavrinoInterfaceRealisationBuilders::additionalRiverReachPropertyTypeBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::additionalRiverReachPropertyTypes(), record, pointers, children);
}

// Kept in the same form as its neighbours although its family is empty, so a first realisation
// would need no change in this function.
std::unique_ptr<AdditionalRiverSystemPropertyType> KavrinoInterfaceRealisationBuilders::additionalRiverSystemPropertyTypeBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::additionalRiverSystemPropertyTypes(), record, pointers, children);
}

// The results end up in the list that additionalRiverSystemMethodsBuilder reads, which is built
// after the regular river-system methods.
std::unique_ptr<AdditionalRiverSystemMethodType> KavrinoInterfaceRealisationBuilders::additionalRiverSystemMethodTypeBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::additionalRiverSystemMethodTypes(), record, pointers, children);
}

} // namespace Kavrino

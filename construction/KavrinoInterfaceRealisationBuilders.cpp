#include "construction/KavrinoInterfaceRealisationBuilders.h"

#include <vector>

#include "construction/DescribedFamilyBuild.h"
#include "engine/RealisationRegistry.h"
#include "construction/RealisationTable.h"
#include "construction/RecordReader.h"
#include "engine/AdditionalRiverSystemMethodType.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "foundation/CombinerVariables.h"
#include "foundation/GrainType.h"
#include "state/AdditionalRiverSystemPropertyType.h"
#include "state/BedrockRoughnessEquivalentRepresentativeGrainDiameter.h"
#include "state/ChannelGeometry.h"
#include "state/GeometricalChannelBehaviour.h"
#include "state/SillProperties.h"
#include "state/StrataSorting.h"

namespace Kavrino
{

namespace
{

using Pointers = HighestOrderStructuresPointers;

// Additional properties --------------------------------------------------------------------------

std::unique_ptr<AdditionalRiverReachPropertyType> bedrockRoughnessEquivalentRepresentativeGrainDiameter(
    const RecordReader& read, const Pointers&)
{
    const double equivalentGrainDiameter = read.required<double>(
        "equivalentGrainDiameter",
        MissingLabel::neededFor(
            "the AdditionalRiverReachPropertyType BedrockRoughnessEquivalentRepresentativeGrainDiameter."));
    return std::make_unique<BedrockRoughnessEquivalentRepresentativeGrainDiameter>(equivalentGrainDiameter);
}

std::unique_ptr<AdditionalRiverReachPropertyType> scourChain(const RecordReader&, const Pointers&)
{
    throw std::string("The build method for ScourChainProperties has not been implemented yet.");
}

// The family is shared with the additional reach methods, whose members have no row here.
const RealisationTable<AdditionalRiverReachPropertyType, CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod>&
additionalRiverReachPropertyTypes()
{
    using Type = CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod;
    static const RealisationTable<AdditionalRiverReachPropertyType, Type> table(
        "additionalRiverReachPropertyTypeBuilder", &CombinerVariables::stringToTypeOfAdditionalRiverReachPropertyAndMethod,
        "Invalid Additional River Reach Property and Method Type",
        {{Type::BedrockRoughnessEquivalentRepresentativeGrainDiameter, &bedrockRoughnessEquivalentRepresentativeGrainDiameter},
         {Type::ScourChain, &scourChain}});
    return table;
}

// The family has no member, so the parse refuses every text.
const RealisationTable<AdditionalRiverSystemPropertyType, CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod>&
additionalRiverSystemPropertyTypes()
{
    static const RealisationTable<AdditionalRiverSystemPropertyType,
                                  CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod>
        table("additionalRiverSystemPropertyTypeBuilder",
              &CombinerVariables::stringToTypeOfAdditionalRiverSystemPropertyAndMethod,
              "Invalid Additional River System Property and Method Type", {});
    return table;
}

const RealisationTable<AdditionalRiverSystemMethodType, CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod>&
additionalRiverSystemMethodTypes()
{
    static const RealisationTable<AdditionalRiverSystemMethodType,
                                  CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod>
        table("additionalRiverSystemMethodTypeBuilder",
              &CombinerVariables::stringToTypeOfAdditionalRiverSystemPropertyAndMethod,
              "Invalid Additional River System Property and Method Type", {});
    return table;
}

} // namespace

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

std::unique_ptr<StrataSorting> KavrinoInterfaceRealisationBuilders::strataSortingBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::strataSortings(), record, pointers, children);
}

std::unique_ptr<AdditionalRiverReachPropertyType> KavrinoInterfaceRealisationBuilders::additionalRiverReachPropertyTypeBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return additionalRiverReachPropertyTypes().build(record, pointers, children);
}

std::unique_ptr<AdditionalRiverSystemPropertyType> KavrinoInterfaceRealisationBuilders::additionalRiverSystemPropertyTypeBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return additionalRiverSystemPropertyTypes().build(record, pointers, children);
}

std::unique_ptr<AdditionalRiverSystemMethodType> KavrinoInterfaceRealisationBuilders::additionalRiverSystemMethodTypeBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return additionalRiverSystemMethodTypes().build(record, pointers, children);
}

} // namespace Kavrino

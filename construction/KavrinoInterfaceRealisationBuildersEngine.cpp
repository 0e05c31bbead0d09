// The factories of the engine's own strategies: the change-rate modifiers and the additional reach
// methods.

#include <string>
#include <vector>

#include "construction/DescribedFamilyBuild.h"
#include "construction/KavrinoInterfaceRealisationBuilders.h"
#include "construction/RealisationTable.h"
#include "construction/RecordReader.h"
#include "engine/AdditionalRiverReachMethodType.h"
#include "engine/ChangeRateModifiersType.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "engine/InstantaneousSedimentInputs.h"
#include "engine/PreventLocalGrainSizeDistributionChanges.h"
#include "engine/RealisationRegistry.h"
#include "engine/SternbergAbrasionIncludingFining.h"
#include "engine/SternbergAbrasionWithoutFining.h"
#include "foundation/CombinerVariables.h"
#include "foundation/Grains.h"

namespace Kavrino
{

namespace
{

using Pointers = HighestOrderStructuresPointers;

// Additional reach methods ------------------------------------------------------------------------

std::unique_ptr<AdditionalRiverReachMethodType> preventLocalGrainSizeDistributionChanges(const RecordReader&, const Pointers&)
{
    return std::make_unique<PreventLocalGrainSizeDistributionChanges>();
}

std::unique_ptr<AdditionalRiverReachMethodType> instantaneousSedimentInputs(const RecordReader& read, const Pointers&)
{
    const MissingLabel missing = MissingLabel::neededFor("the AdditionalRiverReachMethodType InstantaneousSedimentInputs.");
    const std::vector<double> elapsedSeconds = read.requiredList<double>("elapsedSeconds", missing);
    const std::vector<Grains*> builtInputs = read.requiredChildList<Grains>("sedimentInputs", missing);

    const std::vector<Grains> sedimentInputs = RecordReader::copiesOf(builtInputs);
    return std::make_unique<InstantaneousSedimentInputs>(elapsedSeconds, sedimentInputs);
}

template <typename Abrasion>
std::unique_ptr<AdditionalRiverReachMethodType> sternbergAbrasion(const RecordReader& read, const MissingLabel& missing)
{
    const double sternbergAbrasionCoefficient = read.required<double>("sternbergAbrasionCoefficient", missing);
    return std::make_unique<Abrasion>(sternbergAbrasionCoefficient);
}

std::unique_ptr<AdditionalRiverReachMethodType> sternbergAbrasionWithoutFining(const RecordReader& read, const Pointers&)
{
    return sternbergAbrasion<SternbergAbrasionWithoutFining>(
        read, MissingLabel::neededFor("the AdditionalRiverReachMethodType SternbergAbrasionWithoutFining."));
}

std::unique_ptr<AdditionalRiverReachMethodType> sternbergAbrasionIncludingFining(const RecordReader& read, const Pointers&)
{
    return sternbergAbrasion<SternbergAbrasionIncludingFining>(
        read, MissingLabel::neededFor("the AdditionalRiverReachMethodType SternbergAbrasionIncludingFining."));
}

std::unique_ptr<AdditionalRiverReachMethodType> scourChainMethods(const RecordReader&, const Pointers&)
{
    throw std::string("The build method for ScourChainMethods has not been implemented yet.");
}

// The family is shared with the additional reach properties, whose members have no row here.
const RealisationTable<AdditionalRiverReachMethodType, CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod>&
additionalRiverReachMethodTypes()
{
    using Type = CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod;
    static const RealisationTable<AdditionalRiverReachMethodType, Type> table(
        "additionalRiverReachMethodTypeBuilder", &CombinerVariables::stringToTypeOfAdditionalRiverReachPropertyAndMethod,
        "Invalid Additional River Reach Property and Method Type",
        {{Type::PreventLocalGrainSizeDistributionChanges, &preventLocalGrainSizeDistributionChanges},
         {Type::InstantaneousSedimentInputs, &instantaneousSedimentInputs},
         {Type::SternbergAbrasionWithoutFining, &sternbergAbrasionWithoutFining},
         {Type::SternbergAbrasionIncludingFining, &sternbergAbrasionIncludingFining},
         {Type::ScourChain, &scourChainMethods}});
    return table;
}

} // namespace

std::unique_ptr<ChangeRateModifiersType> KavrinoInterfaceRealisationBuilders::changeRateModifiersTypeBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::changeRateModifierTypes(), record, pointers, children);
}

std::unique_ptr<AdditionalRiverReachMethodType> KavrinoInterfaceRealisationBuilders::additionalRiverReachMethodTypeBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return additionalRiverReachMethodTypes().build(record, pointers, children);
}

} // namespace Kavrino

// The factories of the engine's own strategies: the change-rate modifiers and the additional reach
// methods.

#include <string>
#include <vector>

#include "construction/KavrinoInterfaceRealisationBuilders.h"
#include "construction/RealisationTable.h"
#include "construction/RecordReader.h"
#include "engine/AdditionalRiverReachMethodType.h"
#include "engine/AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins.h"
#include "engine/ChangeRateModifiersType.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "engine/InputPropertyTimeSeriesLinearlyInterpolated.h"
#include "engine/InstantaneousSedimentInputs.h"
#include "engine/PreventLocalGrainSizeDistributionChanges.h"
#include "engine/RecirculateSediment.h"
#include "engine/RecirculateWater.h"
#include "engine/SternbergAbrasionIncludingFining.h"
#include "engine/SternbergAbrasionWithoutFining.h"
#include "foundation/CombinerVariables.h"
#include "foundation/Grains.h"
#include "foundation/TimeSeries.h"

namespace Kavrino
{

namespace
{

using Pointers = HighestOrderStructuresPointers;
using GeneralFlowMethod = CombinerVariables::TypesOfGeneralFlowMethods;

// Change-rate modifiers ---------------------------------------------------------------------------

// A general flow kind is parsed as soon as it is read, so a wrong text is reported before the next label.
GeneralFlowMethod correspondingGeneralFlowMethod(const RecordReader& read, const MissingLabel& missing)
{
    return read.requiredParsed("correspondingGeneralFlowMethod", missing, &CombinerVariables::stringToTypeOfGeneralFlowMethods);
}

bool ensureModificationAgainstOtherChangeRateModifiers(const RecordReader& read, const MissingLabel& missing)
{
    return read.required<bool>("ensureModificationAgainstOtherChangeRateModifiers", missing);
}

// Its texts name it EnsureMinimumBedAndWaterSurfaceSlopeAtMargins, as they always have.
std::unique_ptr<ChangeRateModifiersType> adjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins(const RecordReader& read,
                                                                                                const Pointers&)
{
    const MissingLabel missing =
        MissingLabel::neededFor("the ChangeRateModifiersType EnsureMinimumBedAndWaterSurfaceSlopeAtMargins.");
    const double minimumBedSlope = read.required<double>("minimumBedSlope", missing);
    const double maximumBedSlope = read.required<double>("maximumBedSlope", missing);
    const double minimumWaterSurfaceSlope = read.required<double>("minimumWaterSurfaceSlope", missing);
    const double maximumWaterSurfaceSlope = read.required<double>("maximumWaterSurfaceSlope", missing);
    const bool ensureModification = ensureModificationAgainstOtherChangeRateModifiers(read, missing);
    const GeneralFlowMethod generalFlowMethod = correspondingGeneralFlowMethod(read, missing);
    return std::make_unique<AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins>(
        minimumBedSlope, maximumBedSlope, minimumWaterSurfaceSlope, maximumWaterSurfaceSlope, ensureModification,
        generalFlowMethod);
}

// Recirculation belongs to its own flow kind whatever the record says.
template <typename Recirculation>
std::unique_ptr<ChangeRateModifiersType> recirculation(const RecordReader& read, const MissingLabel& missing)
{
    const double inputDivisor = read.required<double>("inputDivisor", missing);
    const bool ensureModification = ensureModificationAgainstOtherChangeRateModifiers(read, missing);
    return std::make_unique<Recirculation>(inputDivisor, ensureModification);
}

std::unique_ptr<ChangeRateModifiersType> recirculateWater(const RecordReader& read, const Pointers&)
{
    return recirculation<RecirculateWater>(read, MissingLabel::neededFor("the ChangeRateModifiersType RecirculateWater."));
}

std::unique_ptr<ChangeRateModifiersType> recirculateSediment(const RecordReader& read, const Pointers&)
{
    return recirculation<RecirculateSediment>(read,
                                              MissingLabel::neededFor("the ChangeRateModifiersType RecirculateSediment."));
}

std::unique_ptr<ChangeRateModifiersType> inputPropertyTimeSeriesLinearlyInterpolated(const RecordReader& read,
                                                                                    const Pointers& pointers)
{
    const MissingLabel missing =
        MissingLabel::neededFor("the ChangeRateModifiersType InputPropertyTimeSeriesLinearlyInterpolated.");
    const GeneralFlowMethod generalFlowMethod = correspondingGeneralFlowMethod(read, missing);
    const std::vector<TimeSeries*> builtSeries = read.requiredChildList<TimeSeries>("timeSeriesInputs", missing);
    const bool ensureModification = ensureModificationAgainstOtherChangeRateModifiers(read, missing);
    const OverallMethods& overallMethods = pointers.builtOverallMethods("InputPropertyTimeSeriesLinearlyInterpolated");

    std::vector<TimeSeries> timeSeriesInputs = RecordReader::copiesOf(builtSeries);
    return std::make_unique<InputPropertyTimeSeriesLinearlyInterpolated>(generalFlowMethod, std::move(timeSeriesInputs),
                                                                         ensureModification, overallMethods);
}

const RealisationTable<ChangeRateModifiersType, CombinerVariables::TypesOfChangeRateModifiers>& changeRateModifiers()
{
    using Type = CombinerVariables::TypesOfChangeRateModifiers;
    static const RealisationTable<ChangeRateModifiersType, Type> table(
        "changeRateModifiersTypeBuilder", &CombinerVariables::stringToTypeOfChangeRateModifiers,
        "Invalid Change Rate Modifiers Type",
        {{Type::AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins, &adjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins},
         {Type::RecirculateWater, &recirculateWater},
         {Type::RecirculateSediment, &recirculateSediment},
         {Type::InputPropertyTimeSeriesLinearlyInterpolated, &inputPropertyTimeSeriesLinearlyInterpolated}});
    return table;
}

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
    return changeRateModifiers().build(record, pointers, children);
}

std::unique_ptr<AdditionalRiverReachMethodType> KavrinoInterfaceRealisationBuilders::additionalRiverReachMethodTypeBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return additionalRiverReachMethodTypes().build(record, pointers, children);
}

} // namespace Kavrino

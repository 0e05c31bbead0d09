#include "construction/KavrinoInterfaceRealisationBuilders.h"

#include <vector>

#include "construction/DescribedFamilyBuild.h"
#include "engine/RealisationRegistry.h"
#include "construction/RealisationTable.h"
#include "construction/RecordReader.h"
#include "engine/AdditionalRiverSystemMethodType.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "foundation/CombinerVariables.h"
#include "foundation/FishEggs.h"
#include "foundation/NormalGrains.h"
#include "foundation/TracerGrains.h"
#include "sediment/CalcThresholdForInitiationOfBedloadMotion.h"
#include "state/AdditionalRiverSystemPropertyType.h"
#include "state/BedrockRoughnessEquivalentRepresentativeGrainDiameter.h"
#include "state/ChannelGeometry.h"
#include "state/GeometricalChannelBehaviour.h"
#include "state/SillProperties.h"
#include "state/SingleLayerNoSorting.h"
#include "state/StratigraphyWithOLDConstantThresholdBasedUpdate.h"
#include "state/StratigraphyWithThresholdBasedUpdate.h"
#include "state/TwoLayerWithContinuousUpdate.h"
#include "state/TwoLayerWithShearStressBasedUpdate.h"

namespace Kavrino
{

namespace
{

using Pointers = HighestOrderStructuresPointers;

// Grain types ------------------------------------------------------------------------------------

std::vector<double> fractionalAbundance(const RecordReader& read)
{
    return read.requiredList<double>("fractionalAbundance", MissingLabel::neededFor("a GrainType"));
}

std::unique_ptr<GrainType> normalGrains(const RecordReader& read, const Pointers&)
{
    return std::make_unique<NormalGrains>(fractionalAbundance(read));
}

std::unique_ptr<GrainType> tracerGrains(const RecordReader& read, const Pointers&)
{
    return std::make_unique<TracerGrains>(fractionalAbundance(read));
}

std::unique_ptr<GrainType> fishEggs(const RecordReader& read, const Pointers&)
{
    const std::vector<double> fractions = fractionalAbundance(read);
    const int insertionLayer =
        read.required<int>("insertionLayer", MissingLabel::neededFor("the GrainType FishEggs"));
    return std::make_unique<FishEggs>(fractions, insertionLayer);
}

const RealisationTable<GrainType, CombinerVariables::TypesOfGrains>& grainTypes()
{
    using Type = CombinerVariables::TypesOfGrains;
    static const RealisationTable<GrainType, Type> table("grainTypeBuilder", &CombinerVariables::stringToTypeOfGrains,
                                                         "Invalid Grain Type",
                                                         {{Type::NormalGrains, &normalGrains},
                                                          {Type::TracerGrains, &tracerGrains},
                                                          {Type::FishEggs, &fishEggs}});
    return table;
}

// Strata sortings --------------------------------------------------------------------------------

// The percentile of sortings whose layer thickness or thresholds do not follow the bed material.
constexpr double fixedReferenceGrainSizePercentile = 84.0;
constexpr double fixedLayerThicknessFactor = 1.0;

std::unique_ptr<StrataSorting> stratigraphyWithThresholdBasedUpdate(const RecordReader& read, const Pointers&)
{
    const MissingLabel missing = MissingLabel::neededFor("the StrataSorting StratigraphyWithThresholdBasedUpdate.");
    const double incrementLayerThickness = read.required<double>("incrementLayerThickness", missing);
    const bool dynamicThresholds = read.required<bool>("dynamicThresholds", missing);
    const double referenceGrainSizePercentile = dynamicThresholds
                                                    ? read.required<double>("referenceGrainSizePercentile", missing)
                                                    : fixedReferenceGrainSizePercentile;
    const double lower = read.required<double>("valueOrFactorForLowerThresholdForActiveLayerThickness", missing);
    const double upper = read.required<double>("valueOrFactorForUpperThresholdForActiveLayerThickness", missing);
    const double minimumLower = read.required<double>("minimumLowerThresholdForActiveLayerThickness", missing);
    const double minimumDifference =
        read.required<double>("minimumDifferenceBetweenThresholdsForActiveLayerThickness", missing);
    return std::make_unique<StratigraphyWithThresholdBasedUpdate>(incrementLayerThickness, dynamicThresholds,
                                                                  referenceGrainSizePercentile, lower, upper,
                                                                  minimumLower, minimumDifference);
}

// Read first by every sorting but the threshold-based stratigraphy.
double layerThickness(const RecordReader& read)
{
    return read.required<double>("layerThickness", MissingLabel::neededFor("StrataSorting."));
}

std::unique_ptr<StrataSorting> singleLayerNoSorting(const RecordReader& read, const Pointers&)
{
    return std::make_unique<SingleLayerNoSorting>(layerThickness(read));
}

std::unique_ptr<StrataSorting> stratigraphyWithOLDConstantThresholdBasedUpdate(const RecordReader& read, const Pointers&)
{
    const double thickness = layerThickness(read);
    const MissingLabel missing =
        MissingLabel::neededFor("the StrataSorting StratigraphyWithOLDConstantThresholdBasedUpdate.");
    const double minimum = read.required<double>("minimumLayerThicknessPerUnitLayerThickness", missing);
    const double maximum = read.required<double>("maximumLayerThicknessPerUnitLayerThickness", missing);
    return std::make_unique<StratigraphyWithOLDConstantThresholdBasedUpdate>(thickness, minimum, maximum);
}

// The layer values both two-layer sortings read; factor and percentile only for a dynamic thickness.
struct TwoLayerValues
{
    double layerThickness;
    bool dynamicLayerThickness;
    double layerThicknessFactor;
    double referenceGrainSizePercentile;
};

TwoLayerValues twoLayerValues(const RecordReader& read)
{
    TwoLayerValues values{};
    values.layerThickness = layerThickness(read);
    const MissingLabel missing = MissingLabel::neededFor(
        "the StrataSorting TwoLayerWithContinuousUpdate or TwoLayerWithShearStressBasedUpdate.");
    values.dynamicLayerThickness = read.required<bool>("dynamicLayerThickness", missing);
    values.layerThicknessFactor = fixedLayerThicknessFactor;
    values.referenceGrainSizePercentile = fixedReferenceGrainSizePercentile;
    if (values.dynamicLayerThickness)
    {
        values.layerThicknessFactor = read.required<double>("layerThicknessFactor", missing);
        values.referenceGrainSizePercentile = read.required<double>("referenceGrainSizePercentile", missing);
    }
    return values;
}

std::unique_ptr<StrataSorting> twoLayerWithContinuousUpdate(const RecordReader& read, const Pointers&)
{
    const TwoLayerValues layer = twoLayerValues(read);
    return std::make_unique<TwoLayerWithContinuousUpdate>(layer.layerThickness, layer.dynamicLayerThickness,
                                                          layer.layerThicknessFactor,
                                                          layer.referenceGrainSizePercentile);
}

std::unique_ptr<StrataSorting> twoLayerWithShearStressBasedUpdate(const RecordReader& read, const Pointers&)
{
    const TwoLayerValues layer = twoLayerValues(read);
    const MissingLabel missing = MissingLabel::neededFor("the StrataSorting TwoLayerWithShearStressBasedUpdate.");
    const bool dynamicBreakUpConditions = read.required<bool>("dynamicBreakUpConditions", missing);
    const CalcThresholdForInitiationOfBedloadMotion* thresholdCalculationMethod =
        read.requiredChild<CalcThresholdForInitiationOfBedloadMotion>("thresholdCalculationMethod", missing);
    const bool usePredefinedBreakUpConditions = read.required<bool>("usePredefinedBreakUpConditions", missing);
    if (!usePredefinedBreakUpConditions)
    {
        return std::make_unique<TwoLayerWithShearStressBasedUpdate>(
            thresholdCalculationMethod, dynamicBreakUpConditions, false, layer.layerThickness,
            layer.dynamicLayerThickness, layer.layerThicknessFactor, layer.referenceGrainSizePercentile);
    }
    const double referenceMedianDiameter = read.required<double>("referenceMedianDiameter", missing);
    const double thetaCriticalForActiveLayer = read.required<double>("thetaCriticalForActiveLayer", missing);
    const double thetaCriticalForSublayer = read.required<double>("thetaCriticalForSublayer", missing);
    return std::make_unique<TwoLayerWithShearStressBasedUpdate>(
        thresholdCalculationMethod, dynamicBreakUpConditions, true, referenceMedianDiameter,
        thetaCriticalForActiveLayer, thetaCriticalForSublayer, layer.layerThickness, layer.dynamicLayerThickness,
        layer.layerThicknessFactor, layer.referenceGrainSizePercentile);
}

const RealisationTable<StrataSorting, CombinerVariables::TypesOfStrataSorting>& strataSortings()
{
    using Type = CombinerVariables::TypesOfStrataSorting;
    static const RealisationTable<StrataSorting, Type> table(
        "strataSortingBuilder", &CombinerVariables::stringToTypeOfStrataSorting, "Invalid Strata Sorting Type",
        {{Type::TwoLayerWithShearStressBasedUpdate, &twoLayerWithShearStressBasedUpdate},
         {Type::StratigraphyWithThresholdBasedUpdate, &stratigraphyWithThresholdBasedUpdate},
         {Type::StratigraphyWithOLDConstantThresholdBasedUpdate, &stratigraphyWithOLDConstantThresholdBasedUpdate},
         {Type::TwoLayerWithContinuousUpdate, &twoLayerWithContinuousUpdate},
         {Type::SingleLayerNoSorting, &singleLayerNoSorting}});
    return table;
}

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
    return grainTypes().build(record, pointers, children);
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
    return strataSortings().build(record, pointers, children);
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

// The factories of the sediment-transport strategies: the sediment flow kinds, the capacity
// formulas with their hiding functions and thresholds of motion, bedload velocity, the thickness of
// the moving layer and active width.

#include <string>
#include <vector>

#include "construction/KavrinoInterfaceRealisationBuilders.h"
#include "construction/DescribedFamily.h"
#include "construction/RealisationRegistry.h"
#include "construction/RealisationTable.h"
#include "construction/RecordReader.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "foundation/CombinerVariables.h"
#include "sediment/BedloadFlowMethods.h"
#include "sediment/CalcActiveWidth.h"
#include "sediment/CalcBedloadCapacity.h"
#include "sediment/CalcBedloadVelocity.h"
#include "sediment/CalcHidingFactors.h"
#include "sediment/CalcThresholdForInitiationOfBedloadMotion.h"
#include "sediment/ConstantThicknessOfMovingSedimentLayer.h"
#include "sediment/EstimateThicknessOfMovingSedimentLayer.h"
#include "sediment/JulienBounvilayRollingParticlesVelocity.h"
#include "sediment/MultipleDiameterOfCoarsestGrainMoved.h"
#include "sediment/MultipleReferenceGrainDiameter.h"
#include "sediment/SedimentFlowTypeMethods.h"
#include "sediment/SetActiveWidthEqualFlowWidth.h"
#include "sediment/SuspensionLoadFlowMethods.h"
#include "sediment/VelocityAsTransportRatePerUnitCrossSectionalArea.h"

namespace Kavrino
{

namespace
{

using Pointers = HighestOrderStructuresPointers;

// Sediment flow kinds -----------------------------------------------------------------------------

// The three values of every kind, in reading order.
struct SedimentFlowKindValues
{
    double maximumFractionOfActiveLayerToBeEroded;
    bool preventZeroOrNegativeBedSlopes;
    double maximumRelativeTwoCellBedSlopeChange;
};

SedimentFlowKindValues sedimentFlowKindValues(const RecordReader& read)
{
    const MissingLabel missing = MissingLabel::neededFor("SedimentFlowTypeMethods.");
    SedimentFlowKindValues values{};
    values.maximumFractionOfActiveLayerToBeEroded = read.required<double>("maximumFractionOfActiveLayerToBeEroded", missing);
    values.preventZeroOrNegativeBedSlopes = read.required<bool>("preventZeroOrNegativeBedSlopes", missing);
    values.maximumRelativeTwoCellBedSlopeChange = read.required<double>("maximumRelativeTwoCellBedSlopeChange", missing);
    return values;
}

std::unique_ptr<SedimentFlowTypeMethods> suspensionLoadFlowMethods(const RecordReader& read, const Pointers& pointers)
{
    const SedimentFlowKindValues values = sedimentFlowKindValues(read);
    return std::make_unique<SuspensionLoadFlowMethods>(
        values.maximumFractionOfActiveLayerToBeEroded, values.preventZeroOrNegativeBedSlopes,
        values.maximumRelativeTwoCellBedSlopeChange, pointers.builtOverallMethods("SuspensionLoadFlowMethods"));
}

std::unique_ptr<SedimentFlowTypeMethods> bedloadFlowMethods(const RecordReader& read, const Pointers& pointers)
{
    const SedimentFlowKindValues values = sedimentFlowKindValues(read);
    // The label is written with a capital L.
    const CalcBedloadCapacity* bedLoadCapacityCalculationMethod = read.requiredChild<CalcBedloadCapacity>(
        "bedLoadCapacityCalculationMethod", MissingLabel::neededFor("the SedimentFlowTypeMethods BedloadFlowMethods."));
    return std::make_unique<BedloadFlowMethods>(values.maximumFractionOfActiveLayerToBeEroded,
                                                values.preventZeroOrNegativeBedSlopes,
                                                values.maximumRelativeTwoCellBedSlopeChange,
                                                pointers.builtOverallMethods("BedloadFlowMethods"),
                                                bedLoadCapacityCalculationMethod);
}

const RealisationTable<SedimentFlowTypeMethods, CombinerVariables::TypesOfSedimentFlowMethods>& sedimentFlowKinds()
{
    using Type = CombinerVariables::TypesOfSedimentFlowMethods;
    static const RealisationTable<SedimentFlowTypeMethods, Type> table(
        "sedimentFlowTypeMethodsBuilder", &CombinerVariables::stringToTypeOfSedimentFlowMethods,
        "Invalid Sediment Flow Method Type",
        {{Type::SuspensionLoadFlowMethods, &suspensionLoadFlowMethods}, {Type::BedloadFlowMethods, &bedloadFlowMethods}});
    return table;
}

// Bedload velocity --------------------------------------------------------------------------------

std::unique_ptr<CalcBedloadVelocity> julienBounvilayRollingParticlesVelocity(const RecordReader& read, const Pointers&)
{
    const MissingLabel missing =
        MissingLabel::neededFor("the CalcBedloadVelocity JulienBounvilayRollingParticlesVelocity.");
    const double roughnessDiameterPercentile = read.required<double>("roughnessDiameterPercentile", missing);
    const double roughnessDiameterFactor = read.required<double>("roughnessDiameterFactor", missing);
    return std::make_unique<JulienBounvilayRollingParticlesVelocity>(roughnessDiameterPercentile, roughnessDiameterFactor);
}

// Starts without previous erosion rates.
std::unique_ptr<CalcBedloadVelocity> velocityAsTransportRatePerUnitCrossSectionalArea(const RecordReader& read,
                                                                                      const Pointers&)
{
    const EstimateThicknessOfMovingSedimentLayer* estimateThicknessOfMovingSedimentLayer =
        read.requiredChild<EstimateThicknessOfMovingSedimentLayer>(
            "estimateThicknessOfMovingSedimentLayer",
            MissingLabel::neededFor("the CalcBedloadVelocity VelocityAsTransportRatePerUnitCrossSectionalArea."));
    return std::make_unique<VelocityAsTransportRatePerUnitCrossSectionalArea>(estimateThicknessOfMovingSedimentLayer);
}

const RealisationTable<CalcBedloadVelocity, CombinerVariables::TypesOfBedloadVelocityCalculationMethod>& bedloadVelocities()
{
    using Type = CombinerVariables::TypesOfBedloadVelocityCalculationMethod;
    static const RealisationTable<CalcBedloadVelocity, Type> table(
        "calcBedloadVelocityBuilder", &CombinerVariables::stringToTypeOfBedloadVelocityCalculationMethod,
        "Invalid type of bedload velocity calculation method.",
        {{Type::JulienBounvilayRollingParticlesVelocity, &julienBounvilayRollingParticlesVelocity},
         {Type::VelocityAsTransportRatePerUnitCrossSectionalArea, &velocityAsTransportRatePerUnitCrossSectionalArea}});
    return table;
}

// Thickness of the moving layer -------------------------------------------------------------------

std::unique_ptr<EstimateThicknessOfMovingSedimentLayer> multipleDiameterOfCoarsestGrainMoved(const RecordReader& read,
                                                                                             const Pointers&)
{
    const MissingLabel missing =
        MissingLabel::neededFor("the EstimateThicknessOfMovingSedimentLayer MultipleDiameterOfCoarsestGrainMoved.");
    const double factor = read.required<double>("factor", missing);
    const double minimumTransportRateForFractionToBeConsideredMoving =
        read.required<double>("minimumTransportRateForFractionToBeConsideredMoving", missing);
    return std::make_unique<MultipleDiameterOfCoarsestGrainMoved>(factor, minimumTransportRateForFractionToBeConsideredMoving);
}

std::unique_ptr<EstimateThicknessOfMovingSedimentLayer> multipleReferenceGrainDiameter(const RecordReader& read,
                                                                                       const Pointers&)
{
    const MissingLabel missing =
        MissingLabel::neededFor("the EstimateThicknessOfMovingSedimentLayer MultipleReferenceGrainDiameter.");
    const double factor = read.required<double>("factor", missing);
    const double referenceDiameterPercentile = read.required<double>("referenceDiameterPercentile", missing);
    const double defaultThickness =
        read.required<double>("defaultThicknessForCasesWithNoAlluviumOrInputFromUpstream", missing);
    return std::make_unique<MultipleReferenceGrainDiameter>(factor, referenceDiameterPercentile, defaultThickness);
}

std::unique_ptr<EstimateThicknessOfMovingSedimentLayer> constantThicknessOfMovingSedimentLayer(const RecordReader& read,
                                                                                               const Pointers&)
{
    const double constantThickness = read.required<double>(
        "constantThickness",
        MissingLabel::neededFor("the EstimateThicknessOfMovingSedimentLayer ConstantThicknessOfMovingSedimentLayer."));
    return std::make_unique<ConstantThicknessOfMovingSedimentLayer>(constantThickness);
}

const RealisationTable<EstimateThicknessOfMovingSedimentLayer,
                       CombinerVariables::TypesOfEstimationMethodForThicknessOfMovingSedimentLayer>&
movingLayerThicknesses()
{
    using Type = CombinerVariables::TypesOfEstimationMethodForThicknessOfMovingSedimentLayer;
    static const RealisationTable<EstimateThicknessOfMovingSedimentLayer, Type> table(
        "estimateThicknessOfMovingSedimentLayerBuilder",
        &CombinerVariables::stringToTypeOfEstimationMethodForThicknessOfMovingSedimentLayer,
        "Invalid type of estimation method for thickness of moving sediment layer.",
        {{Type::MultipleDiameterOfCoarsestGrainMoved, &multipleDiameterOfCoarsestGrainMoved},
         {Type::MultipleReferenceGrainDiameter, &multipleReferenceGrainDiameter},
         {Type::ConstantThicknessOfMovingSedimentLayer, &constantThicknessOfMovingSedimentLayer}});
    return table;
}

// Active width ------------------------------------------------------------------------------------

std::unique_ptr<CalcActiveWidth> setActiveWidthEqualFlowWidth(const RecordReader&, const Pointers&)
{
    return std::make_unique<SetActiveWidthEqualFlowWidth>();
}

const RealisationTable<CalcActiveWidth, CombinerVariables::TypesOfActiveWidthCalculationMethod>& activeWidths()
{
    using Type = CombinerVariables::TypesOfActiveWidthCalculationMethod;
    static const RealisationTable<CalcActiveWidth, Type> table(
        "calcActiveWidthBuilder", &CombinerVariables::stringToTypeOfActiveWidthCalculationMethod,
        "Invalid type of active width calculation method.",
        {{Type::SetActiveWidthEqualFlowWidth, &setActiveWidthEqualFlowWidth}});
    return table;
}

} // namespace

std::unique_ptr<SedimentFlowTypeMethods> KavrinoInterfaceRealisationBuilders::sedimentFlowTypeMethodsBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return sedimentFlowKinds().build(record, pointers, children);
}

std::unique_ptr<CalcBedloadCapacity> KavrinoInterfaceRealisationBuilders::calcBedloadCapacityBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return RealisationRegistry::capacityFormulas().build(record, pointers, children);
}

std::unique_ptr<CalcHidingFactors> KavrinoInterfaceRealisationBuilders::calcHidingFactorsBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return RealisationRegistry::hidingFunctions().build(record, pointers, children);
}

std::unique_ptr<CalcThresholdForInitiationOfBedloadMotion>
KavrinoInterfaceRealisationBuilders::calcThresholdForInitiationOfBedloadMotionBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return RealisationRegistry::thresholds().build(record, pointers, children);
}

std::unique_ptr<CalcBedloadVelocity> KavrinoInterfaceRealisationBuilders::calcBedloadVelocityBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return bedloadVelocities().build(record, pointers, children);
}

std::unique_ptr<EstimateThicknessOfMovingSedimentLayer>
KavrinoInterfaceRealisationBuilders::estimateThicknessOfMovingSedimentLayerBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return movingLayerThicknesses().build(record, pointers, children);
}

std::unique_ptr<CalcActiveWidth> KavrinoInterfaceRealisationBuilders::calcActiveWidthBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return activeWidths().build(record, pointers, children);
}

} // namespace Kavrino

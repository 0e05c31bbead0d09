// The factories of the sediment-transport strategies: the sediment flow kinds, the capacity
// formulas with their hiding functions and thresholds of motion, bedload velocity, the thickness of
// the moving layer and active width.

#include <string>
#include <vector>

#include "construction/DescribedFamilyBuild.h"
#include "construction/KavrinoInterfaceRealisationBuilders.h"
#include "engine/RealisationRegistry.h"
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
#include "sediment/EstimateThicknessOfMovingSedimentLayer.h"
#include "sediment/SedimentFlowTypeMethods.h"
#include "sediment/SuspensionLoadFlowMethods.h"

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

} // namespace

std::unique_ptr<SedimentFlowTypeMethods> KavrinoInterfaceRealisationBuilders::sedimentFlowTypeMethodsBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return sedimentFlowKinds().build(record, pointers, children);
}

std::unique_ptr<CalcBedloadCapacity> KavrinoInterfaceRealisationBuilders::calcBedloadCapacityBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::capacityFormulas(), record, pointers, children);
}

std::unique_ptr<CalcHidingFactors> KavrinoInterfaceRealisationBuilders::calcHidingFactorsBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::hidingFunctions(), record, pointers, children);
}

std::unique_ptr<CalcThresholdForInitiationOfBedloadMotion>
KavrinoInterfaceRealisationBuilders::calcThresholdForInitiationOfBedloadMotionBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::thresholds(), record, pointers, children);
}

std::unique_ptr<CalcBedloadVelocity> KavrinoInterfaceRealisationBuilders::calcBedloadVelocityBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::bedloadVelocities(), record, pointers, children);
}

std::unique_ptr<EstimateThicknessOfMovingSedimentLayer>
KavrinoInterfaceRealisationBuilders::estimateThicknessOfMovingSedimentLayerBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::movingLayerThicknesses(), record, pointers, children);
}

std::unique_ptr<CalcActiveWidth> KavrinoInterfaceRealisationBuilders::calcActiveWidthBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::activeWidths(), record, pointers, children);
}

} // namespace Kavrino

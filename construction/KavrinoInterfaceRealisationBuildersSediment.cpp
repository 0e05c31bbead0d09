// The factories of the sediment-transport strategies: the sediment flow kinds, the capacity
// formulas with their hiding functions and thresholds of motion, bedload velocity, the thickness of
// the moving layer and active width.

#include <memory>

#include "construction/DescribedFamilyBuild.h"
#include "construction/KavrinoInterfaceRealisationBuilders.h"
#include "engine/RealisationRegistry.h"
#include "sediment/CalcActiveWidth.h"
#include "sediment/CalcBedloadCapacity.h"
#include "sediment/CalcBedloadVelocity.h"
#include "sediment/CalcHidingFactors.h"
#include "sediment/CalcThresholdForInitiationOfBedloadMotion.h"
#include "sediment/EstimateThicknessOfMovingSedimentLayer.h"
#include "sediment/SedimentFlowTypeMethods.h"

namespace Kavrino
{

// Only the family is chosen here, and the record, pointers and children pass through unchanged.
// Which flow kind is built therefore rests on the record and the family, not on a branch in this
// factory.
std::unique_ptr<SedimentFlowTypeMethods> KavrinoInterfaceRealisationBuilders::sedimentFlowTypeMethodsBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::sedimentFlowKinds(), record, pointers, children);
}

// The family named in each of these factories has to yield the interface of the declared return
// type, so the two are changed together. The caller owns the capacity object returned.
std::unique_ptr<CalcBedloadCapacity> KavrinoInterfaceRealisationBuilders::calcBedloadCapacityBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::capacityFormulas(), record, pointers, children);
}

// Hiding functions form a family of their own with a record of their own, so they are not rows
// among the capacity formulas.
std::unique_ptr<CalcHidingFactors> KavrinoInterfaceRealisationBuilders::calcHidingFactorsBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::hidingFunctions(), record, pointers, children);
}

// The threshold of motion is chosen apart from the capacity formula. The children are only lent by
// const reference, so their ownership stays with the caller.
std::unique_ptr<CalcThresholdForInitiationOfBedloadMotion>
KavrinoInterfaceRealisationBuilders::calcThresholdForInitiationOfBedloadMotionBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::thresholds(), record, pointers, children);
}

// Bedload velocity has its own family too, so its realisation can change without touching the
// capacity record.
std::unique_ptr<CalcBedloadVelocity> KavrinoInterfaceRealisationBuilders::calcBedloadVelocityBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::bedloadVelocities(), record, pointers, children);
}

// An exception from the shared build leaves this factory as it is, since nothing here catches or
// rewords it.
std::unique_ptr<EstimateThicknessOfMovingSedimentLayer>
KavrinoInterfaceRealisationBuilders::estimateThicknessOfMovingSedimentLayerBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::movingLayerThicknesses(), record, pointers, children);
}

// Nothing is kept between calls: each call asks the registry for the family again and passes the
// new object straight on.
std::unique_ptr<CalcActiveWidth> KavrinoInterfaceRealisationBuilders::calcActiveWidthBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::activeWidths(), record, pointers, children);
}

} // namespace Kavrino

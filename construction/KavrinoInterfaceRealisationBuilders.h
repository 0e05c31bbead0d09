#pragma once

#include <memory>
#include <string>

#include "construction/BuiltObject.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

class HighestOrderStructuresPointers;

// One factory per strategy interface: the record's realisation text picks the realisation, whose
// labels are read and which is created (see DescribedFamily and buildFromDescribedFamily). Reached
// through the dispatch table of KavrinoBuilders; a direct call with a record of another type is
// refused. Children are lent: every realisation copies what it keeps. The caller owns the result.
//
// A new interface: declare its factory here, define it with its family of RealisationRegistry (or of
// OutputMethodRegistry) in the source of its subsystem's factories, and add its row to the dispatch
// table of KavrinoBuilders. A new realisation: its class with its description, its enumeration
// member and its row in the registry.
class KavrinoInterfaceRealisationBuilders
{
public:
    KavrinoInterfaceRealisationBuilders() = delete;

    // State strategies; none reads a pointer.
    static std::unique_ptr<GrainType> grainTypeBuilder(const ConstructionVariables& record,
                                                       const HighestOrderStructuresPointers& pointers,
                                                       const BuiltChildren& children);
    static std::unique_ptr<ChannelGeometry> channelGeometryBuilder(const ConstructionVariables& record,
                                                                   const HighestOrderStructuresPointers& pointers,
                                                                   const BuiltChildren& children);
    static std::unique_ptr<SillProperties> sillPropertiesBuilder(const ConstructionVariables& record,
                                                                 const HighestOrderStructuresPointers& pointers,
                                                                 const BuiltChildren& children);
    static std::unique_ptr<GeometricalChannelBehaviour> geometricalChannelBehaviourBuilder(
        const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers,
        const BuiltChildren& children);
    // The standard set-up reader calls it directly, with no children, for StratigraphyWithThresholdBasedUpdate.
    static std::unique_ptr<StrataSorting> strataSortingBuilder(const ConstructionVariables& record,
                                                               const HighestOrderStructuresPointers& pointers,
                                                               const BuiltChildren& children);
    static std::unique_ptr<AdditionalRiverReachPropertyType> additionalRiverReachPropertyTypeBuilder(
        const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers,
        const BuiltChildren& children);
    // No realisation exists: every realisation text fails in the parse.
    static std::unique_ptr<AdditionalRiverSystemPropertyType> additionalRiverSystemPropertyTypeBuilder(
        const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers,
        const BuiltChildren& children);
    static std::unique_ptr<AdditionalRiverSystemMethodType> additionalRiverSystemMethodTypeBuilder(
        const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers,
        const BuiltChildren& children);

    // Hydraulics strategies. The water flow types bind to the overall methods of the pointers record.
    static std::unique_ptr<CalcTau> calcTauBuilder(const ConstructionVariables& record,
                                                   const HighestOrderStructuresPointers& pointers,
                                                   const BuiltChildren& children);
    static std::unique_ptr<CalcGradient> calcGradientBuilder(const ConstructionVariables& record,
                                                             const HighestOrderStructuresPointers& pointers,
                                                             const BuiltChildren& children);
    static std::unique_ptr<FlowResistance> flowResistanceBuilder(const ConstructionVariables& record,
                                                                 const HighestOrderStructuresPointers& pointers,
                                                                 const BuiltChildren& children);
    static std::unique_ptr<FlowTypeMethods> flowTypeMethodsBuilder(const ConstructionVariables& record,
                                                                   const HighestOrderStructuresPointers& pointers,
                                                                   const BuiltChildren& children);

    // Sediment strategies. The sediment flow kinds bind to the overall methods of the pointers record.
    static std::unique_ptr<SedimentFlowTypeMethods> sedimentFlowTypeMethodsBuilder(
        const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers,
        const BuiltChildren& children);
    static std::unique_ptr<CalcBedloadCapacity> calcBedloadCapacityBuilder(const ConstructionVariables& record,
                                                                           const HighestOrderStructuresPointers& pointers,
                                                                           const BuiltChildren& children);
    static std::unique_ptr<CalcHidingFactors> calcHidingFactorsBuilder(const ConstructionVariables& record,
                                                                       const HighestOrderStructuresPointers& pointers,
                                                                       const BuiltChildren& children);
    // Every stochastic threshold built re-seeds the generator, so each build restarts its draws.
    static std::unique_ptr<CalcThresholdForInitiationOfBedloadMotion> calcThresholdForInitiationOfBedloadMotionBuilder(
        const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers,
        const BuiltChildren& children);
    static std::unique_ptr<CalcBedloadVelocity> calcBedloadVelocityBuilder(const ConstructionVariables& record,
                                                                           const HighestOrderStructuresPointers& pointers,
                                                                           const BuiltChildren& children);
    static std::unique_ptr<EstimateThicknessOfMovingSedimentLayer> estimateThicknessOfMovingSedimentLayerBuilder(
        const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers,
        const BuiltChildren& children);
    static std::unique_ptr<CalcActiveWidth> calcActiveWidthBuilder(const ConstructionVariables& record,
                                                                   const HighestOrderStructuresPointers& pointers,
                                                                   const BuiltChildren& children);

    // Engine strategies. The time-series modifier binds to the overall methods of the pointers record.
    static std::unique_ptr<ChangeRateModifiersType> changeRateModifiersTypeBuilder(
        const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers,
        const BuiltChildren& children);
    static std::unique_ptr<AdditionalRiverReachMethodType> additionalRiverReachMethodTypeBuilder(
        const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers,
        const BuiltChildren& children);

    // The output methods, which bind to the other four top-level objects of the pointers record.
    // The six values every output method needs are read first, then those of the realisation.
    static std::unique_ptr<OutputMethodType> outputMethodTypeBuilder(const ConstructionVariables& record,
                                                                     const HighestOrderStructuresPointers& pointers,
                                                                     const BuiltChildren& children);
};

} // namespace Kavrino

/*
 * Holds one constant table per family of realisations and finds a description in them from an
 * interface and a text. Each accessor builds its table on its first call and hands out a reference
 * to that same object afterwards. A table joins a builder name, the function that parses a text
 * into the family's enumeration, a message for an invalid type, and rows that pair an enumeration
 * member with a description function. `find` turns the interface, known only at run time, into a
 * call on the matching table, whose type differs from family to family.
 */
#include "engine/RealisationRegistry.h"

#include "engine/AdditionalRiverReachMethodType.h"
#include "engine/AdditionalRiverSystemMethodType.h"
#include "engine/AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins.h"
#include "engine/DescribedFamily.h"
#include "engine/FlowTypeMethods.h"
#include "engine/InputPropertyTimeSeriesLinearlyInterpolated.h"
#include "engine/InstantaneousSedimentInputs.h"
#include "engine/PreventLocalGrainSizeDistributionChanges.h"
#include "engine/RecirculateSediment.h"
#include "engine/RecirculateWater.h"
#include "engine/SternbergAbrasionIncludingFining.h"
#include "engine/SternbergAbrasionWithoutFining.h"
#include "foundation/FishEggs.h"
#include "foundation/NormalGrains.h"
#include "foundation/TracerGrains.h"
#include "hydraulics/CalcGradient.h"
#include "hydraulics/CalcTau.h"
#include "hydraulics/DarcyWeisbachFlowResistance.h"
#include "hydraulics/EnergyslopeTau.h"
#include "hydraulics/EnergyslopeTauBasedOnFlowDepth.h"
#include "hydraulics/ExplicitKinematicWave.h"
#include "hydraulics/FixedPowerLawFlowResistance.h"
#include "hydraulics/FlowResistance.h"
#include "hydraulics/FlowVelocityTau.h"
#include "hydraulics/ImplicitKinematicWave.h"
#include "hydraulics/ReducedWaterEnergyslope.h"
#include "hydraulics/ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable.h"
#include "hydraulics/ReturnBedslope.h"
#include "hydraulics/ReturnWaterEnergyslope.h"
#include "hydraulics/SimpleDownstreamTwoCellGradient.h"
#include "hydraulics/SimpleDownstreamTwoCellGradientWithCenteredValues.h"
#include "hydraulics/SimpleThreeCellGradient.h"
#include "hydraulics/SimpleThreeCellGradientWithCenteredValues.h"
#include "hydraulics/SolveForWaterEnergyslopeBasedOnHydraulicHead.h"
#include "hydraulics/UniformDischarge.h"
#include "hydraulics/VariablePowerLawFlowResistance.h"

#include "sediment/BedloadFlowMethods.h"
#include "sediment/CalcBedloadCapacity.h"
#include "sediment/ChengBedloadCapacity.h"
#include "sediment/ConstantThicknessOfMovingSedimentLayer.h"
#include "sediment/ConstantThresholdForInitiationOfBedloadMotion.h"
#include "sediment/JulienBounvilayRollingParticlesVelocity.h"
#include "sediment/LambEtAlCriticalTheta.h"
#include "sediment/MultipleDiameterOfCoarsestGrainMoved.h"
#include "sediment/MultipleReferenceGrainDiameter.h"
#include "sediment/NoHiding.h"
#include "sediment/PowerLawHidingFunction.h"
#include "sediment/ReckingBedloadCapacityNonFractional.h"
#include "sediment/RickenmannBedloadCapacityBasedOnTheta.h"
#include "sediment/RickenmannBedloadCapacityBasedOnThetaNonFractional.h"
#include "sediment/RickenmannBedloadCapacityBasedOnq.h"
#include "sediment/RickenmannBedloadCapacityBasedOnqNonFractional.h"
#include "sediment/SchneiderEtAlBedloadCapacity.h"
#include "sediment/SedimentFlowMethods.h"
#include "sediment/SetActiveWidthEqualFlowWidth.h"
#include "sediment/StochasticThresholdForInitiationOfBedloadMotion.h"
#include "sediment/SuspensionLoadFlowMethods.h"
#include "sediment/VelocityAsTransportRatePerUnitCrossSectionalArea.h"
#include "sediment/WilcockCroweBedloadCapacity.h"
#include "sediment/WilcockCroweHidingFunction.h"
#include "state/AdditionalRiverReachPropertyType.h"
#include "state/AdditionalRiverSystemPropertyType.h"
#include "state/BedrockRoughnessEquivalentRepresentativeGrainDiameter.h"
#include "state/InfinitelyDeepRectangularChannel.h"
#include "state/InfinitelyDeepVShapedChannel.h"
#include "state/ParallelShiftOfBasicGeometry.h"
#include "state/PoleniSill.h"
#include "state/SingleLayerNoSorting.h"
#include "state/StratigraphyWithOLDConstantThresholdBasedUpdate.h"
#include "state/StratigraphyWithThresholdBasedUpdate.h"
#include "state/TwoLayerWithContinuousUpdate.h"
#include "state/TwoLayerWithShearStressBasedUpdate.h"

namespace Kavrino
{

// The other accessors follow the same pattern as this one. The table is local to the function, so
// it does not depend on the order in which globals of different source files are initialised, and
// the language guarantees a single construction even when several threads make the first call
// together. Callers get a reference that stays valid until the statics are destroyed at program
// exit.
const RealisationRegistry::Capacities& RealisationRegistry::capacityFormulas()
{
    using Type = CombinerVariables::TypesOfBedloadCapacityCalculationMethod;
    // A row names the description function by its address. Two functions swapped within this list
    // would still compile, since all of them are accepted here, and a text would then lead to the
    // description of another formula. The four Rickenmann rows need the most care: they differ
    // only in `Theta` or `q` and in the ending `NonFractional`.
    static const Capacities table(
        "calcBedloadCapacityBuilder", &CombinerVariables::parse<Type>,
        "Invalid type of bedload capacity calculation method.",
        {{Type::ChengBedloadCapacity, &ChengBedloadCapacity::description},
         {Type::RickenmannBedloadCapacityBasedOnTheta, &RickenmannBedloadCapacityBasedOnTheta::description},
         {Type::RickenmannBedloadCapacityBasedOnThetaNonFractional,
          &RickenmannBedloadCapacityBasedOnThetaNonFractional::description},
         {Type::RickenmannBedloadCapacityBasedOnq, &RickenmannBedloadCapacityBasedOnq::description},
         {Type::RickenmannBedloadCapacityBasedOnqNonFractional, &RickenmannBedloadCapacityBasedOnqNonFractional::description},
         {Type::WilcockCroweBedloadCapacity, &WilcockCroweBedloadCapacity::description},
         {Type::SchneiderEtAlBedloadCapacity, &SchneiderEtAlBedloadCapacity::description},
         {Type::ReckingBedloadCapacityNonFractional, &ReckingBedloadCapacityNonFractional::description}});
    return table;
}

// Hiding functions have a table of their own, separate from the capacity formulas, so a text for
// one of them is found only through the CalcHidingFactors interface. `NoHiding` is an ordinary row
// as well: choosing no hiding is a described realisation and not a missing entry.
const RealisationRegistry::HidingFunctions& RealisationRegistry::hidingFunctions()
{
    using Type = CombinerVariables::TypesOfHidingFactorsCalculationMethod;
    static const HidingFunctions table(
        "calcHidingFactorsBuilder", &CombinerVariables::parse<Type>, "Invalid type of hiding factors calculation method.",
        {{Type::PowerLawHidingFunction, &PowerLawHidingFunction::description},
         {Type::WilcockCroweHidingFunction, &WilcockCroweHidingFunction::description},
         {Type::NoHiding, &NoHiding::description}});
    return table;
}

// The enumeration behind `Type` is specific to this family, and the same alias selects the parse
// function and qualifies the members in the rows. Changing the alias alone would therefore break
// the rows at compile time instead of silently parsing texts of another family.
const RealisationRegistry::Thresholds& RealisationRegistry::thresholds()
{
    using Type = CombinerVariables::TypesOfCalculationMethodForBedloadMotionInitiationThreshold;
    static const Thresholds table(
        "calcThresholdForInitiationOfBedloadMotionBuilder", &CombinerVariables::parse<Type>,
        "Invalid type of calculation method for bedload motion initiation threshold.",
        {{Type::LambEtAlCriticalTheta, &LambEtAlCriticalTheta::description},
         {Type::ConstantThresholdForInitiationOfBedloadMotion, &ConstantThresholdForInitiationOfBedloadMotion::description},
         {Type::StochasticThresholdForInitiationOfBedloadMotion,
          &StochasticThresholdForInitiationOfBedloadMotion::description}});
    return table;
}

// Both rows belong to the bedload velocity interface. Their names share no common part with the
// family name, so this table is the place to see which classes can be chosen for it.
const RealisationRegistry::BedloadVelocities& RealisationRegistry::bedloadVelocities()
{
    using Type = CombinerVariables::TypesOfBedloadVelocityCalculationMethod;
    static const BedloadVelocities table(
        "calcBedloadVelocityBuilder", &CombinerVariables::parse<Type>, "Invalid type of bedload velocity calculation method.",
        {{Type::JulienBounvilayRollingParticlesVelocity, &JulienBounvilayRollingParticlesVelocity::description},
         {Type::VelocityAsTransportRatePerUnitCrossSectionalArea,
          &VelocityAsTransportRatePerUnitCrossSectionalArea::description}});
    return table;
}

// Two of the three names begin with `Multiple` and differ in the diameter they refer to, the
// coarsest grain moved or a reference grain. Member and function have to be changed together when
// a row is edited.
const RealisationRegistry::MovingLayerThicknesses& RealisationRegistry::movingLayerThicknesses()
{
    using Type = CombinerVariables::TypesOfEstimationMethodForThicknessOfMovingSedimentLayer;
    static const MovingLayerThicknesses table(
        "estimateThicknessOfMovingSedimentLayerBuilder", &CombinerVariables::parse<Type>,
        "Invalid type of estimation method for thickness of moving sediment layer.",
        {{Type::MultipleDiameterOfCoarsestGrainMoved, &MultipleDiameterOfCoarsestGrainMoved::description},
         {Type::MultipleReferenceGrainDiameter, &MultipleReferenceGrainDiameter::description},
         {Type::ConstantThicknessOfMovingSedimentLayer, &ConstantThicknessOfMovingSedimentLayer::description}});
    return table;
}

const RealisationRegistry::ActiveWidths& RealisationRegistry::activeWidths()
{
    using Type = CombinerVariables::TypesOfActiveWidthCalculationMethod;
    // The outer braces are the list and the inner ones its single row. A second realisation is
    // added as another inner pair, after its member has been added to the enumeration that the
    // parse function reads.
    static const ActiveWidths table("calcActiveWidthBuilder", &CombinerVariables::parse<Type>,
                                    "Invalid type of active width calculation method.",
                                    {{Type::SetActiveWidthEqualFlowWidth, &SetActiveWidthEqualFlowWidth::description}});
    return table;
}

// `EnergyslopeTau` is also the beginning of `EnergyslopeTauBasedOnFlowDepth`. The rows are keyed
// by enumeration member and not by text, so the shared beginning cannot make one row stand for the
// other.
const RealisationRegistry::Taus& RealisationRegistry::taus()
{
    using Type = CombinerVariables::TypesOfTauCalculationMethod;
    static const Taus table("calcTauBuilder", &CombinerVariables::parse<Type>, "Invalid type of tau calculation method.",
                            {{Type::EnergyslopeTauBasedOnFlowDepth, &EnergyslopeTauBasedOnFlowDepth::description},
                             {Type::EnergyslopeTau, &EnergyslopeTau::description},
                             {Type::FlowVelocityTau, &FlowVelocityTau::description}});
    return table;
}

// The rows cover gradients taken from two or three cells, each with a variant using centered
// values, and also realisations named for returning or reducing a slope. All of them sit behind
// the one CalcGradient interface, so a caller selects between them by text alone and needs no
// separate lookup for the slope variants.
const RealisationRegistry::Gradients& RealisationRegistry::gradients()
{
    using Type = CombinerVariables::TypesOfGradientCalculationMethod;
    static const Gradients table(
        "calcGradientBuilder", &CombinerVariables::parse<Type>, "Invalid Gradient Calculation Method Type",
        {{Type::SimpleDownstreamTwoCellGradient, &SimpleDownstreamTwoCellGradient::description},
         {Type::SimpleThreeCellGradient, &SimpleThreeCellGradient::description},
         {Type::SimpleDownstreamTwoCellGradientWithCenteredValues,
          &SimpleDownstreamTwoCellGradientWithCenteredValues::description},
         {Type::SimpleThreeCellGradientWithCenteredValues, &SimpleThreeCellGradientWithCenteredValues::description},
         {Type::ReducedWaterEnergyslope, &ReducedWaterEnergyslope::description},
         {Type::ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable,
          &ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable::description},
         {Type::ReturnBedslope, &ReturnBedslope::description},
         {Type::ReturnWaterEnergyslope, &ReturnWaterEnergyslope::description}});
    return table;
}

// `SolveForWaterEnergyslopeBasedOnHydraulicHead` is listed here and not among the gradients,
// although its name speaks of a slope. Looking it up through the CalcGradient interface would
// consult the wrong table.
const RealisationRegistry::FlowResistances& RealisationRegistry::flowResistances()
{
    using Type = CombinerVariables::TypesOfFlowResistance;
    static const FlowResistances table(
        "flowResistanceBuilder", &CombinerVariables::parse<Type>, "Invalid type of flow resistance",
        {{Type::VariablePowerLawFlowResistance, &VariablePowerLawFlowResistance::description},
         {Type::FixedPowerLawFlowResistance, &FixedPowerLawFlowResistance::description},
         {Type::DarcyWeisbachFlowResistance, &DarcyWeisbachFlowResistance::description},
         {Type::SolveForWaterEnergyslopeBasedOnHydraulicHead, &SolveForWaterEnergyslopeBasedOnHydraulicHead::description}});
    return table;
}

// Water and sediment flow share this table. `SedimentFlowMethods` is described here as one flow
// type, while the kinds of sediment flow are a family of their own in `sedimentFlowKinds`, reached
// through a different interface. A description of the kind therefore takes a second lookup.
const RealisationRegistry::FlowTypes& RealisationRegistry::flowTypes()
{
    using Type = CombinerVariables::TypesOfFlowMethods;
    static const FlowTypes table("flowTypeMethodsBuilder", &CombinerVariables::parse<Type>, "Invalid Flow Method Type",
                                 {{Type::ImplicitKinematicWave, &ImplicitKinematicWave::description},
                                  {Type::ExplicitKinematicWave, &ExplicitKinematicWave::description},
                                  {Type::UniformDischarge, &UniformDischarge::description},
                                  {Type::SedimentFlowMethods, &SedimentFlowMethods::description}});
    return table;
}

// Describes the kinds that `flowTypes` does not list: suspension load and bedload. The two tables
// use different enumerations, so a member of one cannot be written as a row of the other.
const RealisationRegistry::SedimentFlowKinds& RealisationRegistry::sedimentFlowKinds()
{
    using Type = CombinerVariables::TypesOfSedimentFlowMethods;
    static const SedimentFlowKinds table("sedimentFlowTypeMethodsBuilder", &CombinerVariables::parse<Type>,
                                         "Invalid Sediment Flow Method Type",
                                         {{Type::SuspensionLoadFlowMethods, &SuspensionLoadFlowMethods::description},
                                          {Type::BedloadFlowMethods, &BedloadFlowMethods::description}});
    return table;
}

// Only the shape of the channel is chosen here. How the geometry behaves is a separate family,
// held by `geometricalChannelBehaviours`, so a new shape needs a row in this table and none in
// that one.
const RealisationRegistry::ChannelGeometries& RealisationRegistry::channelGeometries()
{
    using Type = CombinerVariables::TypesOfChannelGeometry;
    static const ChannelGeometries table(
        "channelGeometryBuilder", &CombinerVariables::parse<Type>, "Invalid Channel Geometry Type",
        {{Type::InfinitelyDeepRectangularChannel, &InfinitelyDeepRectangularChannel::description},
         {Type::InfinitelyDeepVShapedChannel, &InfinitelyDeepVShapedChannel::description}});
    return table;
}

// Even with one realisation the family keeps the full table, so `find` can treat it like the
// larger ones and needs no special case.
const RealisationRegistry::Sills& RealisationRegistry::sills()
{
    using Type = CombinerVariables::TypesOfSillProperties;
    static const Sills table("sillPropertiesBuilder", &CombinerVariables::parse<Type>, "Invalid Sill Properties Type",
                             {{Type::PoleniSill, &PoleniSill::description}});
    return table;
}

// Like the sills, this family has a single row, and its interface, enumeration and message are
// separate from those of the channel geometries.
const RealisationRegistry::GeometricalChannelBehaviours& RealisationRegistry::geometricalChannelBehaviours()
{
    using Type = CombinerVariables::TypesOfGeometricalChannelBehaviour;
    static const GeometricalChannelBehaviours table(
        "geometricalChannelBehaviourBuilder", &CombinerVariables::parse<Type>, "Invalid Geometrical Channel Behaviour Type",
        {{Type::ParallelShiftOfBasicGeometry, &ParallelShiftOfBasicGeometry::description}});
    return table;
}

const RealisationRegistry::ChangeRateModifierTypes& RealisationRegistry::changeRateModifierTypes()
{
    using Type = CombinerVariables::TypesOfChangeRateModifiers;
    // Unlike most tables, this one passes a parse function named for its enumeration in place of
    // the `parse` template. A change made to the template alone need not reach the texts of this
    // family, so check both when the parsing rules change.
    static const ChangeRateModifierTypes table(
        "changeRateModifiersTypeBuilder", &CombinerVariables::stringToTypeOfChangeRateModifiers,
        "Invalid Change Rate Modifiers Type",
        {{Type::AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins,
          &AdjustDownstreamTwoCellBedAndWaterSurfaceSlopeAtMargins::description},
         {Type::RecirculateWater, &RecirculateWater::description},
         {Type::RecirculateSediment, &RecirculateSediment::description},
         {Type::InputPropertyTimeSeriesLinearlyInterpolated, &InputPropertyTimeSeriesLinearlyInterpolated::description}});
    return table;
}

// This table and `additionalRiverReachPropertyTypes` share one enumeration and one message but
// hold different rows. `BedrockRoughnessEquivalentRepresentativeGrainDiameter`, for example, is a
// member of that enumeration and has its row only in the property table. The parse functions
// differ too: a named function here, the template there.
const RealisationRegistry::AdditionalReachMethodTypes& RealisationRegistry::additionalReachMethodTypes()
{
    using Type = CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod;
    static const AdditionalReachMethodTypes table(
        "additionalRiverReachMethodTypeBuilder", &CombinerVariables::stringToTypeOfAdditionalRiverReachPropertyAndMethod,
        "Invalid Additional River Reach Property and Method Type",
        {{Type::PreventLocalGrainSizeDistributionChanges, &PreventLocalGrainSizeDistributionChanges::description},
         {Type::InstantaneousSedimentInputs, &InstantaneousSedimentInputs::description},
         {Type::SternbergAbrasionWithoutFining, &SternbergAbrasionWithoutFining::description},
         {Type::SternbergAbrasionIncludingFining, &SternbergAbrasionIncludingFining::description},
         {Type::ScourChain, &AdditionalRiverReachMethodType::scourChainDescription}});
    return table;
}

// Grain types are the rows whose classes come from the foundation headers. Fish eggs and tracer
// grains are described on equal terms with normal grains, through the same interface.
const RealisationRegistry::GrainTypes& RealisationRegistry::grainTypes()
{
    using Type = CombinerVariables::TypesOfGrains;
    static const GrainTypes table("grainTypeBuilder", &CombinerVariables::parse<Type>, "Invalid Grain Type",
                                  {{Type::NormalGrains, &NormalGrains::description},
                                   {Type::TracerGrains, &TracerGrains::description},
                                   {Type::FishEggs, &FishEggs::description}});
    return table;
}

// `ScourChain` is the one member with a row both here and in `additionalReachMethodTypes`. Each
// table takes the description from its own interface class, so the interface passed to `find`
// decides whether the property or the method is described. Neither row names a class of its own
// for it, and a change to one description does not alter the other.
const RealisationRegistry::AdditionalRiverReachPropertyTypes& RealisationRegistry::additionalRiverReachPropertyTypes()
{
    using Type = CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod;
    static const AdditionalRiverReachPropertyTypes table(
        "additionalRiverReachPropertyTypeBuilder", &CombinerVariables::parse<Type>,
        "Invalid Additional River Reach Property and Method Type",
        {{Type::BedrockRoughnessEquivalentRepresentativeGrainDiameter,
          &BedrockRoughnessEquivalentRepresentativeGrainDiameter::description},
         {Type::ScourChain, &AdditionalRiverReachPropertyType::scourChainDescription}});
    return table;
}

const RealisationRegistry::AdditionalRiverSystemPropertyTypes& RealisationRegistry::additionalRiverSystemPropertyTypes()
{
    // The empty list leaves the table without rows. The accessor still gives `find` a family to
    // ask, so a text for this interface goes through parsing and does not end in the null of the
    // default branch.
    static const AdditionalRiverSystemPropertyTypes table(
        "additionalRiverSystemPropertyTypeBuilder",
        &CombinerVariables::parse<CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod>,
        "Invalid Additional River System Property and Method Type", {});
    return table;
}

// Uses the same enumeration and message as the additional river system properties. Only the
// builder name and the interface type tell the two tables apart, so a member added to that
// enumeration becomes known to both, while its row belongs in the table whose interface it
// realises.
const RealisationRegistry::AdditionalRiverSystemMethodTypes& RealisationRegistry::additionalRiverSystemMethodTypes()
{
    static const AdditionalRiverSystemMethodTypes table(
        "additionalRiverSystemMethodTypeBuilder",
        &CombinerVariables::parse<CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod>,
        "Invalid Additional River System Property and Method Type", {});
    return table;
}

// `StratigraphyWithThresholdBasedUpdate` and `StratigraphyWithOLDConstantThresholdBasedUpdate` are
// separate realisations with separate descriptions. Neither replaces the other in this table, and
// a text selects exactly the one whose member it parses to.
const RealisationRegistry::StrataSortings& RealisationRegistry::strataSortings()
{
    using Type = CombinerVariables::TypesOfStrataSorting;
    static const StrataSortings table(
        "strataSortingBuilder", &CombinerVariables::parse<Type>, "Invalid Strata Sorting Type",
        {{Type::TwoLayerWithShearStressBasedUpdate, &TwoLayerWithShearStressBasedUpdate::description},
         {Type::StratigraphyWithThresholdBasedUpdate, &StratigraphyWithThresholdBasedUpdate::description},
         {Type::StratigraphyWithOLDConstantThresholdBasedUpdate,
          &StratigraphyWithOLDConstantThresholdBasedUpdate::description},
         {Type::TwoLayerWithContinuousUpdate, &TwoLayerWithContinuousUpdate::description},
         {Type::SingleLayerNoSorting, &SingleLayerNoSorting::description}});
    return table;
}

// The text is handed on unchanged, and only the table of the chosen interface is built and asked.
// With CalcTau and a text that parses to `EnergyslopeTau`, the switch calls `taus()`, and its
// second row leads to the description of `EnergyslopeTau`. The same text with CalcGradient would
// be parsed against the gradient enumeration instead, so interface and text have to belong
// together. The result points to a constant description, and callers have to test it for null
// before use.
const RealisationDescription* RealisationRegistry::find(CombinerVariables::TypesOfCombinersAndInterfaces interface,
                                                        const std::string& text)
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    // Each of the 21 tables has one case. A new family needs its accessor and a case here, since
    // an accessor alone does not make its descriptions reachable through this function.
    switch (interface)
    {
    case Interfaces::CalcBedloadCapacity:
        return capacityFormulas().find(text);
    case Interfaces::CalcHidingFactors:
        return hidingFunctions().find(text);
    case Interfaces::CalcThresholdForInitiationOfBedloadMotion:
        return thresholds().find(text);
    case Interfaces::CalcBedloadVelocity:
        return bedloadVelocities().find(text);
    case Interfaces::EstimateThicknessOfMovingSedimentLayer:
        return movingLayerThicknesses().find(text);
    case Interfaces::CalcActiveWidth:
        return activeWidths().find(text);
    case Interfaces::CalcTau:
        return taus().find(text);
    case Interfaces::CalcGradient:
        return gradients().find(text);
    case Interfaces::FlowResistance:
        return flowResistances().find(text);
    case Interfaces::FlowTypeMethods:
        return flowTypes().find(text);
    case Interfaces::SedimentFlowTypeMethods:
        return sedimentFlowKinds().find(text);
    case Interfaces::ChannelGeometry:
        return channelGeometries().find(text);
    case Interfaces::SillProperties:
        return sills().find(text);
    case Interfaces::GeometricalChannelBehaviour:
        return geometricalChannelBehaviours().find(text);
    case Interfaces::ChangeRateModifiersType:
        return changeRateModifierTypes().find(text);
    case Interfaces::AdditionalRiverReachMethodType:
        return additionalReachMethodTypes().find(text);
    case Interfaces::GrainType:
        return grainTypes().find(text);
    case Interfaces::AdditionalRiverReachPropertyType:
        return additionalRiverReachPropertyTypes().find(text);
    case Interfaces::AdditionalRiverSystemPropertyType:
        return additionalRiverSystemPropertyTypes().find(text);
    case Interfaces::AdditionalRiverSystemMethodType:
        return additionalRiverSystemMethodTypes().find(text);
    case Interfaces::StrataSorting:
        return strataSortings().find(text);
    // An interface without a case gives null before its text is looked at, so even a meaningless
    // text raises no error on this path. Because of this branch, the usual compiler warning about
    // an enumeration member missing from a switch does not appear when a new interface is added.
    default:
        return nullptr;
    }
}

} // namespace Kavrino

// The factories of the hydraulics strategies: bed shear stress, slopes, flow resistance and the
// flow types of the flow list.

#include <optional>
#include <string>
#include <vector>

#include "construction/DescribedFamily.h"
#include "construction/KavrinoInterfaceRealisationBuilders.h"
#include "construction/RealisationRegistry.h"
#include "construction/RealisationTable.h"
#include "construction/RecordReader.h"
#include "engine/FlowTypeMethods.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "foundation/CombinerVariables.h"
#include "hydraulics/CalcGradient.h"
#include "hydraulics/CalcTau.h"
#include "hydraulics/DarcyWeisbachFlowResistance.h"
#include "hydraulics/ExplicitKinematicWave.h"
#include "hydraulics/FixedPowerLawFlowResistance.h"
#include "hydraulics/FlowResistance.h"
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
#include "sediment/SedimentFlowMethods.h"
#include "sediment/SedimentFlowTypeMethods.h"

namespace Kavrino
{

namespace
{

using Pointers = HighestOrderStructuresPointers;
using ReachProperty = CombinerVariables::TypesOfRegularRiverReachProperties;

// Slopes ------------------------------------------------------------------------------------------

// A property text is parsed as soon as it is read, so a wrong text is reported before the next label.
ReachProperty reachProperty(const RecordReader& read, const std::string& label, const MissingLabel& missing)
{
    return read.requiredParsed(label, missing, &CombinerVariables::stringToTypeOfRegularRiverReachProperties);
}

std::unique_ptr<CalcGradient> simpleDownstreamTwoCellGradient(const RecordReader& read, const Pointers&)
{
    const ReachProperty propertyOfInterest = reachProperty(
        read, "propertyOfInterest", MissingLabel::neededFor("the CalcGradient SimpleDownstreamTwoCellGradient."));
    return std::make_unique<SimpleDownstreamTwoCellGradient>(propertyOfInterest);
}

std::unique_ptr<CalcGradient> simpleThreeCellGradient(const RecordReader& read, const Pointers&)
{
    const MissingLabel missing = MissingLabel::neededFor("the CalcGradient SimpleThreeCellGradient.");
    const ReachProperty propertyOfInterest = reachProperty(read, "propertyOfInterest", missing);
    const ReachProperty weightingProperty = reachProperty(read, "weightingProperty", missing);
    return std::make_unique<SimpleThreeCellGradient>(propertyOfInterest, weightingProperty);
}

std::unique_ptr<CalcGradient> simpleDownstreamTwoCellGradientWithCenteredValues(const RecordReader& read, const Pointers&)
{
    const ReachProperty propertyOfInterest =
        reachProperty(read, "propertyOfInterest",
                      MissingLabel::neededFor("the CalcGradient SimpleDownstreamTwoCellGradientWithCenteredValues."));
    return std::make_unique<SimpleDownstreamTwoCellGradientWithCenteredValues>(propertyOfInterest);
}

std::unique_ptr<CalcGradient> simpleThreeCellGradientWithCenteredValues(const RecordReader& read, const Pointers&)
{
    const MissingLabel missing = MissingLabel::neededFor("the CalcGradient SimpleThreeCellGradientWithCenteredValues.");
    const ReachProperty propertyOfInterest = reachProperty(read, "propertyOfInterest", missing);
    const ReachProperty weightingProperty = reachProperty(read, "weightingProperty", missing);
    return std::make_unique<SimpleThreeCellGradientWithCenteredValues>(propertyOfInterest, weightingProperty);
}

// The five values both reduced slopes read, in this order.
struct ReducedSlopeValues
{
    double stressPartitioningExponent;
    bool calculationBasedOnqInsteadOfh;
    double maximumFroudeNumber;
    bool ensureMinimumInputSlope;
    double minimumInputSlope;
};

ReducedSlopeValues reducedSlopeValues(const RecordReader& read, const MissingLabel& exponentMissing,
                                      const MissingLabel& missing)
{
    ReducedSlopeValues values{};
    values.stressPartitioningExponent = read.required<double>("stressPartitioningExponent", exponentMissing);
    values.calculationBasedOnqInsteadOfh = read.required<bool>("calculationBasedOnqInsteadOfh", missing);
    values.maximumFroudeNumber = read.required<double>("maximumFroudeNumber", missing);
    values.ensureMinimumInputSlope = read.required<bool>("ensureMinimumInputSlope", missing);
    values.minimumInputSlope = read.required<double>("minimumInputSlope", missing);
    return values;
}

std::unique_ptr<CalcGradient> reducedWaterEnergyslope(const RecordReader& read, const Pointers&)
{
    // The stored text misspells the exponent's label; the label read is spelt right.
    const ReducedSlopeValues values = reducedSlopeValues(
        read,
        MissingLabel::text(
            "The variable stressPartitioingExponent is needed for the construction of the CalcGradient ReducedWaterEnergyslope."),
        MissingLabel::neededFor("the CalcGradient ReducedWaterEnergyslope."));
    return std::make_unique<ReducedWaterEnergyslope>(values.stressPartitioningExponent,
                                                     values.calculationBasedOnqInsteadOfh, values.maximumFroudeNumber,
                                                     values.ensureMinimumInputSlope, values.minimumInputSlope);
}

std::unique_ptr<CalcGradient> reducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable(const RecordReader& read, const Pointers&)
{
    const MissingLabel missing =
        MissingLabel::neededFor("the CalcGradient ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable.");
    const CalcGradient* simpleWaterEnergyslopeCalculationMethod =
        read.requiredChild<CalcGradient>("simpleWaterEnergyslopeCalculationMethod", missing);
    const ReducedSlopeValues values = reducedSlopeValues(read, missing, missing);
    return std::make_unique<ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable>(
        simpleWaterEnergyslopeCalculationMethod, values.stressPartitioningExponent, values.calculationBasedOnqInsteadOfh,
        values.maximumFroudeNumber, values.ensureMinimumInputSlope, values.minimumInputSlope);
}

// Without a minimum the class's own default applies: the stored slope comes back unchanged.
template <typename ReturnedSlope>
std::unique_ptr<CalcGradient> returnedSlope(const RecordReader& read, const Pointers&)
{
    const std::optional<double> minimumSlope = read.optional<double>("minimumSlope");
    if (minimumSlope)
    {
        return std::make_unique<ReturnedSlope>(*minimumSlope);
    }
    return std::make_unique<ReturnedSlope>();
}

const RealisationTable<CalcGradient, CombinerVariables::TypesOfGradientCalculationMethod>& calcGradients()
{
    using Type = CombinerVariables::TypesOfGradientCalculationMethod;
    static const RealisationTable<CalcGradient, Type> table(
        "calcGradientBuilder", &CombinerVariables::stringToTypeOfGradientCalculationMethod,
        "Invalid Gradient Calculation Method Type",
        {{Type::SimpleDownstreamTwoCellGradient, &simpleDownstreamTwoCellGradient},
         {Type::SimpleThreeCellGradient, &simpleThreeCellGradient},
         {Type::SimpleDownstreamTwoCellGradientWithCenteredValues, &simpleDownstreamTwoCellGradientWithCenteredValues},
         {Type::SimpleThreeCellGradientWithCenteredValues, &simpleThreeCellGradientWithCenteredValues},
         {Type::ReducedWaterEnergyslope, &reducedWaterEnergyslope},
         {Type::ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable, &reducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable},
         {Type::ReturnBedslope, &returnedSlope<ReturnBedslope>},
         {Type::ReturnWaterEnergyslope, &returnedSlope<ReturnWaterEnergyslope>}});
    return table;
}

// Flow resistance ---------------------------------------------------------------------------------

// The seven values of every law, in reading order (the constructors take them in another).
struct FlowResistanceValues
{
    double startingValueForIteration;
    double accuracyForTerminatingIteration;
    int maximumNumberOfIterations;
    CombinerVariables::TypesOfNumericRootFinder typeOfNumericRootFinder;
    bool useApproximationsForHydraulicRadius;
    double maximumFroudeNumber;
    double minimumHydraulicSlope;
};

FlowResistanceValues flowResistanceValues(const RecordReader& read)
{
    const MissingLabel missing = MissingLabel::neededFor("FlowResistance.");
    FlowResistanceValues values{};
    values.startingValueForIteration = read.required<double>("startingValueForIteration", missing);
    values.accuracyForTerminatingIteration = read.required<double>("accuracyForTerminatingIteration", missing);
    values.maximumNumberOfIterations = read.required<int>("maximumNumberOfIterations", missing);
    values.typeOfNumericRootFinder =
        read.requiredParsed("typeOfNumericRootFinder", missing, &CombinerVariables::stringToTypeOfNumericRootFinder);
    values.useApproximationsForHydraulicRadius = read.optional<bool>("useApproximationsForHydraulicRadius", false);
    values.maximumFroudeNumber = read.required<double>("maximumFroudeNumber", missing);
    values.minimumHydraulicSlope = read.required<double>("minimumHydraulicSlope", missing);
    return values;
}

// The seven values in the constructor's order, then the law's own.
template <typename Law, typename... OwnValues>
std::unique_ptr<FlowResistance> createLaw(const FlowResistanceValues& values, OwnValues... ownValues)
{
    return std::make_unique<Law>(values.startingValueForIteration, values.accuracyForTerminatingIteration,
                                 values.maximumNumberOfIterations, values.useApproximationsForHydraulicRadius,
                                 values.maximumFroudeNumber, values.minimumHydraulicSlope, values.typeOfNumericRootFinder,
                                 ownValues...);
}

std::unique_ptr<FlowResistance> variablePowerLawFlowResistance(const RecordReader& read, const Pointers&)
{
    return createLaw<VariablePowerLawFlowResistance>(flowResistanceValues(read));
}

std::unique_ptr<FlowResistance> fixedPowerLawFlowResistance(const RecordReader& read, const Pointers&)
{
    const FlowResistanceValues values = flowResistanceValues(read);
    const MissingLabel missing = MissingLabel::neededFor("the FlowResistance FixedPowerLawFlowResistance.");
    const double factor = read.required<double>("factor", missing);
    const double grainsFactor = read.required<double>("grainsFactor", missing);
    const double grainsPercentile = read.required<double>("grainsPercentile", missing);
    const double exponent = read.required<double>("exponent", missing);
    return createLaw<FixedPowerLawFlowResistance>(values, factor, grainsFactor, grainsPercentile, exponent);
}

std::unique_ptr<FlowResistance> darcyWeisbachFlowResistance(const RecordReader& read, const Pointers&)
{
    const FlowResistanceValues values = flowResistanceValues(read);
    // The bedrock factor has always been reported in the words of the shared values.
    const double darcyWeisbachFrictionFactorForBedrock =
        read.required<double>("darcyWeisbachFrictionFactorForBedrock", MissingLabel::neededFor("FlowResistance."));
    const double darcyWeisbachFrictionFactorForGravelbed = read.required<double>(
        "darcyWeisbachFrictionFactorForGravelbed", MissingLabel::neededFor("the FlowResistance DarcyWeisbachFlowResistance."));
    return createLaw<DarcyWeisbachFlowResistance>(values, darcyWeisbachFrictionFactorForBedrock,
                                                  darcyWeisbachFrictionFactorForGravelbed);
}

std::unique_ptr<FlowResistance> solveForWaterEnergyslopeBasedOnHydraulicHead(const RecordReader& read, const Pointers&)
{
    const FlowResistanceValues values = flowResistanceValues(read);
    const MissingLabel missing = MissingLabel::neededFor("the FlowResistance SolveForWaterEnergyslopeBasedOnHydraulicHead.");
    const FlowResistance* uvivUvadResistanceRelation = read.requiredChild<FlowResistance>("uvivUvadResistanceRelation", missing);
    const double turbulenceLossFactor = read.required<double>("turbulenceLossFactor", missing);
    return createLaw<SolveForWaterEnergyslopeBasedOnHydraulicHead>(values, uvivUvadResistanceRelation, turbulenceLossFactor);
}

const RealisationTable<FlowResistance, CombinerVariables::TypesOfFlowResistance>& flowResistances()
{
    using Type = CombinerVariables::TypesOfFlowResistance;
    static const RealisationTable<FlowResistance, Type> table(
        "flowResistanceBuilder", &CombinerVariables::stringToTypeOfFlowResistance, "Invalid type of flow resistance",
        {{Type::VariablePowerLawFlowResistance, &variablePowerLawFlowResistance},
         {Type::FixedPowerLawFlowResistance, &fixedPowerLawFlowResistance},
         {Type::DarcyWeisbachFlowResistance, &darcyWeisbachFlowResistance},
         {Type::SolveForWaterEnergyslopeBasedOnHydraulicHead, &solveForWaterEnergyslopeBasedOnHydraulicHead}});
    return table;
}

// Flow types --------------------------------------------------------------------------------------

std::unique_ptr<FlowTypeMethods> implicitKinematicWave(const RecordReader& read, const Pointers& pointers)
{
    const double maximumTimeStep = read.required<double>(
        "maximumTimeStep", MissingLabel::neededFor("FlowTypeMethods ImplicitKinematicWave."));
    const bool checkForCourantFriedrichsLewy = read.optional<bool>("checkForCourantFriedrichsLewy", false);
    return std::make_unique<ImplicitKinematicWave>(maximumTimeStep, checkForCourantFriedrichsLewy,
                                                   pointers.builtOverallMethods("ImplicitKinematicWave"));
}

std::unique_ptr<FlowTypeMethods> explicitKinematicWave(const RecordReader&, const Pointers& pointers)
{
    return std::make_unique<ExplicitKinematicWave>(pointers.builtOverallMethods("ExplicitKinematicWave"));
}

std::unique_ptr<FlowTypeMethods> uniformDischarge(const RecordReader& read, const Pointers& pointers)
{
    const double maximumTimeStep = read.required<double>(
        "maximumTimeStep", MissingLabel::neededFor("FlowTypeMethods UniformDischarge."));
    return std::make_unique<UniformDischarge>(maximumTimeStep, pointers.builtOverallMethods("UniformDischarge"));
}

std::unique_ptr<FlowTypeMethods> sedimentFlowMethods(const RecordReader& read, const Pointers&)
{
    const std::vector<SedimentFlowTypeMethods*> constitutingSedimentFlowMethodsTypes =
        read.requiredChildList<SedimentFlowTypeMethods>(
            "constitutingSedimentFlowMethodsTypes",
            MissingLabel::neededFor("the FlowTypeMethods SedimentFlowMethods."));
    const bool updateErosionRatesInMarginCells = read.optional<bool>("updateErosionRatesInMarginCells", false);
    return std::make_unique<SedimentFlowMethods>(constitutingSedimentFlowMethodsTypes, updateErosionRatesInMarginCells);
}

const RealisationTable<FlowTypeMethods, CombinerVariables::TypesOfFlowMethods>& flowTypes()
{
    using Type = CombinerVariables::TypesOfFlowMethods;
    static const RealisationTable<FlowTypeMethods, Type> table(
        "flowTypeMethodsBuilder", &CombinerVariables::stringToTypeOfFlowMethods, "Invalid Flow Method Type",
        {{Type::ImplicitKinematicWave, &implicitKinematicWave},
         {Type::ExplicitKinematicWave, &explicitKinematicWave},
         {Type::UniformDischarge, &uniformDischarge},
         {Type::SedimentFlowMethods, &sedimentFlowMethods}});
    return table;
}

} // namespace

std::unique_ptr<CalcTau> KavrinoInterfaceRealisationBuilders::calcTauBuilder(const ConstructionVariables& record,
                                                                             const HighestOrderStructuresPointers& pointers,
                                                                             const BuiltChildren& children)
{
    return RealisationRegistry::taus().build(record, pointers, children);
}

std::unique_ptr<CalcGradient> KavrinoInterfaceRealisationBuilders::calcGradientBuilder(const ConstructionVariables& record,
                                                                                       const HighestOrderStructuresPointers& pointers,
                                                                                       const BuiltChildren& children)
{
    return calcGradients().build(record, pointers, children);
}

std::unique_ptr<FlowResistance> KavrinoInterfaceRealisationBuilders::flowResistanceBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return flowResistances().build(record, pointers, children);
}

std::unique_ptr<FlowTypeMethods> KavrinoInterfaceRealisationBuilders::flowTypeMethodsBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return flowTypes().build(record, pointers, children);
}

} // namespace Kavrino

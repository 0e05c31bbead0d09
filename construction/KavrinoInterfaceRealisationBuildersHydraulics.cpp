// The factories of the hydraulics strategies: bed shear stress, slopes, flow resistance and the
// flow types of the flow list.

#include <optional>
#include <string>
#include <vector>

#include "construction/DescribedFamilyBuild.h"
#include "construction/KavrinoInterfaceRealisationBuilders.h"
#include "engine/RealisationRegistry.h"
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

// Flow resistance ---------------------------------------------------------------------------------

// The seven values of every law, read in the record's order (the settings hold them in another).
FlowResistanceIterationSettings flowResistanceValues(const RecordReader& read)
{
    const MissingLabel missing = MissingLabel::neededFor("FlowResistance.");
    FlowResistanceIterationSettings values{};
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

// The seven values, then the law's own.
template <typename Law, typename... OwnValues>
std::unique_ptr<FlowResistance> createLaw(const FlowResistanceIterationSettings& values, OwnValues... ownValues)
{
    return std::make_unique<Law>(values, ownValues...);
}

std::unique_ptr<FlowResistance> variablePowerLawFlowResistance(const RecordReader& read, const Pointers&)
{
    return createLaw<VariablePowerLawFlowResistance>(flowResistanceValues(read));
}

std::unique_ptr<FlowResistance> fixedPowerLawFlowResistance(const RecordReader& read, const Pointers&)
{
    const FlowResistanceIterationSettings values = flowResistanceValues(read);
    const MissingLabel missing = MissingLabel::neededFor("the FlowResistance FixedPowerLawFlowResistance.");
    const double factor = read.required<double>("factor", missing);
    const double grainsFactor = read.required<double>("grainsFactor", missing);
    const double grainsPercentile = read.required<double>("grainsPercentile", missing);
    const double exponent = read.required<double>("exponent", missing);
    return createLaw<FixedPowerLawFlowResistance>(values, factor, grainsFactor, grainsPercentile, exponent);
}

std::unique_ptr<FlowResistance> darcyWeisbachFlowResistance(const RecordReader& read, const Pointers&)
{
    const FlowResistanceIterationSettings values = flowResistanceValues(read);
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
    const FlowResistanceIterationSettings values = flowResistanceValues(read);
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
    return buildFromDescribedFamily(RealisationRegistry::taus(), record, pointers, children);
}

std::unique_ptr<CalcGradient> KavrinoInterfaceRealisationBuilders::calcGradientBuilder(const ConstructionVariables& record,
                                                                                       const HighestOrderStructuresPointers& pointers,
                                                                                       const BuiltChildren& children)
{
    return buildFromDescribedFamily(RealisationRegistry::gradients(), record, pointers, children);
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

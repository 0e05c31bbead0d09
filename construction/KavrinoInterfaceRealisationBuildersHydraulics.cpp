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
#include "hydraulics/ExplicitKinematicWave.h"
#include "hydraulics/FlowResistance.h"
#include "hydraulics/ImplicitKinematicWave.h"
#include "hydraulics/UniformDischarge.h"
#include "sediment/SedimentFlowMethods.h"
#include "sediment/SedimentFlowTypeMethods.h"

namespace Kavrino
{

namespace
{

using Pointers = HighestOrderStructuresPointers;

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
    return buildFromDescribedFamily(RealisationRegistry::flowResistances(), record, pointers, children);
}

std::unique_ptr<FlowTypeMethods> KavrinoInterfaceRealisationBuilders::flowTypeMethodsBuilder(
    const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers, const BuiltChildren& children)
{
    return flowTypes().build(record, pointers, children);
}

} // namespace Kavrino

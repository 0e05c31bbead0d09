/*
 * Checks the report in which a simulation lists the methods and settings it runs with. First,
 * records made by real method objects go straight to the report's writer methods, and the text in
 * a string stream is compared, without any model. Tests of the dates and of the report's own
 * record follow. Then a model of three reaches is assembled and initialiseOutput writes the report
 * from it into a temporary folder, including the head lines, a continued run and failures
 * part-way. Much of the expected text is put together with at, which indents a nested part by one
 * more tab than the part that holds it.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/AdditionalRiverReachMethods.h"
#include "engine/FlowMethods.h"
#include "engine/OverallMethods.h"
#include "engine/RegularRiverReachMethods.h"
#include "engine/RiverReachMethods.h"
#include "engine/RiverSystemMethods.h"
#include "hydraulics/DarcyWeisbachFlowResistance.h"
#include "hydraulics/EnergyslopeTau.h"
#include "hydraulics/EnergyslopeTauBasedOnFlowDepth.h"
#include "hydraulics/FixedPowerLawFlowResistance.h"
#include "hydraulics/FlowVelocityTau.h"
#include "hydraulics/ReducedWaterEnergyslope.h"
#include "hydraulics/ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable.h"
#include "hydraulics/ReturnBedslope.h"
#include "hydraulics/ReturnWaterEnergyslope.h"
#include "hydraulics/SimpleDownstreamTwoCellGradient.h"
#include "hydraulics/SimpleDownstreamTwoCellGradientWithCenteredValues.h"
#include "hydraulics/SimpleThreeCellGradient.h"
#include "hydraulics/SimpleThreeCellGradientWithCenteredValues.h"
#include "hydraulics/SolveForWaterEnergyslopeBasedOnHydraulicHead.h"
#include "hydraulics/VariablePowerLawFlowResistance.h"
#include "output/OutputSimulationSetup.h"
#include "output/OutputTextFile.h"
#include "sediment/BedloadFlowMethods.h"
#include "sediment/ChengBedloadCapacity.h"
#include "sediment/ConstantThresholdForInitiationOfBedloadMotion.h"
#include "sediment/LambEtAlCriticalTheta.h"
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
#include "sediment/WilcockCroweBedloadCapacity.h"
#include "sediment/WilcockCroweHidingFunction.h"
#include "foundation/StringTools.h"
#include "state/SingleLayerNoSorting.h"
#include "state/StratigraphyWithOLDConstantThresholdBasedUpdate.h"
#include "state/StratigraphyWithThresholdBasedUpdate.h"
#include "state/TwoLayerWithContinuousUpdate.h"
#include "state/TwoLayerWithShearStressBasedUpdate.h"
#include "support/ConstructionRecords.h"
#include "support/EngineDoubles.h"
#include "support/NetworkFixtures.h"
#include "support/NetworkMethods.h"
#include "support/RecordComparison.h"
#include "support/RiverSystemDoubles.h"
#include "support/TemporaryFolderTest.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
using Property = CombinerVariables::TypesOfRegularRiverReachProperties;
using RootFinder = CombinerVariables::TypesOfNumericRootFinder;
using Use = OutputSimulationSetup::TypesOfUseForCalcGradient;

// Each line preceded by the depth's tabs and ended by a newline.
std::string at(int depth, const std::vector<std::string>& lines)
{
    // An empty list gives an empty text. For depth 2 and the single line a, the result is two
    // tabs, the a and a newline, which is how a part nested in another is expected to look.
    std::string text;
    for (const std::string& line : lines)
    {
        text += std::string(static_cast<std::size_t>(depth), '\t') + line + "\n";
    }
    return text;
}

// A report with the date 2020-Feb-7 and no model behind it, for the writers of a record.
OutputSimulationSetup reportWithoutModel(const OverallParameters* overallParameters)
{
    // The three null pointers stand where createReport passes the overall methods, the river
    // system and the river system methods. Such a report can serve the writers that are handed a
    // record, and give its own record, but it cannot write blocks that read the model.
    return OutputSimulationSetup({}, false, "", false, "", false, false, 2020, "Feb", 7, "out", {"report.txt"}, 3,
                                 overallParameters, nullptr, nullptr, nullptr);
}

// ---- The writers of a record, for every realisation there is -------------------------------------

using RecordWriter = void (OutputSimulationSetup::*)(std::ostream&, const ConstructionVariables&, int) const;
// Short names for the case lists below. They are pointers to member functions, so a test calls
// them on a report with the .* operator.
constexpr RecordWriter strataSortingWriter = &OutputSimulationSetup::addStrataSortingToFileStream;
// addCalcGradientToFileStream also has an overload that takes a type of use instead of a record.
// The declared type RecordWriter makes the compiler pick the record version; with auto the name
// would be ambiguous.
constexpr RecordWriter gradientWriter = &OutputSimulationSetup::addCalcGradientToFileStream;
constexpr RecordWriter flowResistanceWriter = &OutputSimulationSetup::addFlowResistanceToFileStream;
constexpr RecordWriter capacityWriter = &OutputSimulationSetup::addCalcBedloadCapacityToFileStream;
constexpr RecordWriter hidingWriter = &OutputSimulationSetup::addCalcHidingFactorsToFileStream;
constexpr RecordWriter thresholdWriter = &OutputSimulationSetup::addCalcThresholdForInitiationOfBedloadMotionToFileStream;
constexpr RecordWriter tauWriter = &OutputSimulationSetup::addCalcTauToFileStream;
constexpr RecordWriter activeWidthWriter = &OutputSimulationSetup::addCalcActiveWidthToFileStream;

// One record, the writer it is meant for and the exact block that the writer should produce.
struct BlockCase
{
    // Also becomes the last part of the test name, so it may hold letters, digits and underscores
    // and must be unique within its group.
    const char* name;
    RecordWriter writer;
    // The record of a real object, made when the case runs.
    std::function<ConstructionVariables()> record;
    // Written at depth 1 with three digits after the point.
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup when it shows a parameter. Without it a
// failure would print the raw bytes of the struct.
void PrintTo(const BlockCase& c, std::ostream* stream)
{
    *stream << c.name;
}

// One suite serves all kinds of writers. The instantiations below add their cases under the
// prefixes Gradient, FlowResistance, Capacity, TauAndActiveWidth and StrataSorting.
class SetupReportBlock : public ::testing::TestWithParam<BlockCase>
{
};

// The record comes from the method class and the lookup of its labels from the report. A label
// renamed on one side alone therefore makes a case fail.
TEST_P(SetupReportBlock, ListsTheRealisationAndItsValues)
{
    // Declared before the report, which receives a plain pointer to it and so must be destroyed
    // first.
    const std::unique_ptr<OverallParameters> parameters = NetworkFixtures::createOverallParameters();
    const OutputSimulationSetup report = reportWithoutModel(parameters.get());
    std::ostringstream stream;
    // The writers leave the number format to the stream, so it has to be set before the call.
    // Three digits turn 0.0001 into 1.000e-04, while integers such as an iteration count stay as
    // they are.
    setOutputNumberFormat(stream, 3);
    (report.*GetParam().writer)(stream, GetParam().record(), 1);
    EXPECT_EQ(stream.str(), GetParam().text);
}

// The lines after the realisation line of darcyWeisbach().
std::string darcyWeisbachLines(int depth)
{
    // The depth is a parameter because these lines are needed at depth 1 for the relation on its
    // own and at depth 2 inside the hydraulic head block.
    return at(depth, {"Starting value for iteration:\t5.000e-01", "Accuracy for terminating iteration:\t1.000e-03",
                      "Maximum number of iterations:\t50", "Type of numeric root finder:\tRiddersMethod",
                      "Use approximations for hydraulic radius:\tfalse", "Maximum Froude number:\t2.000e+00",
                      "Minimum hydraulic slope:\t-1.000e-02",
                      "Darcy-Weisbach friction factor for bedrock:\t2.000e-01",
                      "Darcy-Weisbach friction factor for gravelbed:\t1.000e-01"});
}

// The braces hold the values that the flow resistances have in common, in the order starting
// value, accuracy, iterations, approximations, maximum Froude number, minimum slope and root
// finder. The friction factors follow, 0.2 for bedrock before 0.1 for gravelbed.
DarcyWeisbachFlowResistance darcyWeisbach()
{
    return DarcyWeisbachFlowResistance({0.5, 0.001, 50, false, 2.0, -0.01, RootFinder::RiddersMethod}, 0.2, 0.1);
}

// Some lines depend on a switch: the minimum input slope is listed when ensuring it is on. The
// second reduced case passes 0.0001 with the switch off and expects no such line, so a value
// without effect is not reported.
INSTANTIATE_TEST_SUITE_P(
    Gradient, SetupReportBlock,
    ::testing::Values(
        BlockCase{"SimpleDownstreamTwoCell", gradientWriter,
                  [] { return SimpleDownstreamTwoCellGradient(Property::elevation).createConstructionVariables(); },
                  at(1, {"Realisation type:\tSimpleDownstreamTwoCellGradient", "Property of interest:\televation"})},
        BlockCase{"SimpleDownstreamTwoCellCentered", gradientWriter,
                  [] {
                      // Differs from the plain two-cell gradient in the realisation name; the set
                      // of lines is the same. The property differs too, so that the value cannot
                      // be a constant text.
                      return SimpleDownstreamTwoCellGradientWithCenteredValues(Property::waterLevel)
                          .createConstructionVariables();
                  },
                  at(1, {"Realisation type:\tSimpleDownstreamTwoCellGradientWithCenteredValues",
                         "Property of interest:\twaterLevel"})},
        BlockCase{"SimpleThreeCell", gradientWriter,
                  [] { return SimpleThreeCellGradient(Property::elevation, Property::length).createConstructionVariables(); },
                  at(1, {"Realisation type:\tSimpleThreeCellGradient", "Property of interest:\televation",
                         "Weighting property:\tlength"})},
        BlockCase{"SimpleThreeCellCentered", gradientWriter,
                  [] {
                      // The first property is the one of interest and the second the weight.
                      // Arguments mixed up on the way to the record would swap the values of the
                      // last two lines.
                      return SimpleThreeCellGradientWithCenteredValues(Property::hydraulicHead, Property::length)
                          .createConstructionVariables();
                  },
                  at(1, {"Realisation type:\tSimpleThreeCellGradientWithCenteredValues",
                         "Property of interest:\thydraulicHead", "Weighting property:\tlength"})},
        BlockCase{"ReducedWithMinimumInputSlope", gradientWriter,
                  [] { return ReducedWaterEnergyslope(1.5, true, 0.8, true, 0.0001).createConstructionVariables(); },
                  at(1, {"Realisation type:\tReducedWaterEnergyslope", "Stress partitioning exponent:\t1.500e+00",
                         "Calculation based on q instead of h:\ttrue", "Maximum Froude number:\t8.000e-01",
                         "Ensure minimum input slope:\ttrue", "Minimum input slopet:\t1.000e-04"})},
        BlockCase{"ReducedWithoutMinimumInputSlope", gradientWriter,
                  [] { return ReducedWaterEnergyslope(2.0, false, 1.0, false, 0.0001).createConstructionVariables(); },
                  at(1, {"Realisation type:\tReducedWaterEnergyslope", "Stress partitioning exponent:\t2.000e+00",
                         "Calculation based on q instead of h:\tfalse", "Maximum Froude number:\t1.000e+00",
                         "Ensure minimum input slope:\tfalse"})},
        BlockCase{"ReducedWithItsSimpleSlopeOneTabDeeper", gradientWriter,
                  [] {
                      // This gradient is gone once the lambda returns, while the record is read
                      // afterwards. The record must therefore hold the inner gradient's values and
                      // not refer back to the object.
                      const SimpleDownstreamTwoCellGradient simple(Property::waterLevel);
                      // The lines of the reduced slope come first, then a title, then the inner
                      // gradient one tab deeper, so that a reader can tell whose values they are.
                      return ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable(&simple, 1.5, false, 0.8, false, 0.0)
                          .createConstructionVariables();
                  },
                  at(1, {"Realisation type:\tReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable",
                         "Stress partitioning exponent:\t1.500e+00", "Calculation based on q instead of h:\tfalse",
                         "Maximum Froude number:\t8.000e-01", "Ensure minimum input slope:\tfalse",
                         "Simple water energy slope calculation method:"}) +
                      at(2, {"Realisation type:\tSimpleDownstreamTwoCellGradient", "Property of interest:\twaterLevel"})},
        BlockCase{"ReturnBedslope", gradientWriter, [] { return ReturnBedslope(0.0001).createConstructionVariables(); },
                  at(1, {"Realisation type:\tReturnBedslope", "Minimum slope:\t1.000e-04"})},
        BlockCase{"ReturnWaterEnergyslope", gradientWriter,
                  [] { return ReturnWaterEnergyslope(0.0002).createConstructionVariables(); },
                  at(1, {"Realisation type:\tReturnWaterEnergyslope", "Minimum slope:\t2.000e-04"})}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// The blocks share seven lines in a fixed order, and coefficients of a single formula follow them.
// Each case uses another root finder, which covers four of the names as well.
INSTANTIATE_TEST_SUITE_P(
    FlowResistance, SetupReportBlock,
    ::testing::Values(
        BlockCase{"VariablePowerLaw", flowResistanceWriter,
                  [] {
                      // This formula adds nothing to the shared values, so its block ends with the
                      // minimum hydraulic slope, here a plain zero written as 0.000e+00.
                      return VariablePowerLawFlowResistance({0.25, 0.0001, 1000, true, 5.0, 0.0, RootFinder::BisectionMethod})
                          .createConstructionVariables();
                  },
                  at(1, {"Realisation type:\tVariablePowerLawFlowResistance", "Starting value for iteration:\t2.500e-01",
                         "Accuracy for terminating iteration:\t1.000e-04", "Maximum number of iterations:\t1000",
                         "Type of numeric root finder:\tBisectionMethod",
                         "Use approximations for hydraulic radius:\ttrue", "Maximum Froude number:\t5.000e+00",
                         "Minimum hydraulic slope:\t0.000e+00"})},
        BlockCase{"FixedPowerLaw", flowResistanceWriter,
                  [] {
                      // The four numbers after the braces come out as factor 6.5, grains factor
                      // 3.5, percentile 84 and exponent 0.25. The negative minimum slope must keep
                      // its sign in the text.
                      return FixedPowerLawFlowResistance({0.5, 0.001, 50, false, 2.0, -0.01, RootFinder::BrentMethod}, 6.5,
                                                         3.5, 84.0, 0.25)
                          .createConstructionVariables();
                  },
                  at(1, {"Realisation type:\tFixedPowerLawFlowResistance", "Starting value for iteration:\t5.000e-01",
                         "Accuracy for terminating iteration:\t1.000e-03", "Maximum number of iterations:\t50",
                         "Type of numeric root finder:\tBrentMethod", "Use approximations for hydraulic radius:\tfalse",
                         "Maximum Froude number:\t2.000e+00", "Minimum hydraulic slope:\t-1.000e-02",
                         "Factor:\t6.500e+00", "Grains factor:\t3.500e+00", "Grains percentile:\t8.400e+01",
                         "Exponent:\t2.500e-01"})},
        BlockCase{"DarcyWeisbach", flowResistanceWriter, [] { return darcyWeisbach().createConstructionVariables(); },
                  at(1, {"Realisation type:\tDarcyWeisbachFlowResistance"}) + darcyWeisbachLines(1)},
        BlockCase{"HydraulicHeadWithItsRelationOneTabDeeper", flowResistanceWriter,
                  [] {
                      // Its values differ from those of the solver around it, for example a
                      // starting value of 0.5 against 0.75. Lines written from the wrong one of
                      // the two records would show.
                      const DarcyWeisbachFlowResistance relation = darcyWeisbach();
                      return SolveForWaterEnergyslopeBasedOnHydraulicHead({0.75, 0.01, 20, true, 3.0, 0.001,
                                                                           RootFinder::SecantMethod},
                                                                          &relation, 0.125)
                          .createConstructionVariables();
                  },
                  at(1, {"Realisation type:\tSolveForWaterEnergyslopeBasedOnHydraulicHead",
                         "Starting value for iteration:\t7.500e-01", "Accuracy for terminating iteration:\t1.000e-02",
                         "Maximum number of iterations:\t20", "Type of numeric root finder:\tSecantMethod",
                         "Use approximations for hydraulic radius:\ttrue", "Maximum Froude number:\t3.000e+00",
                         "Minimum hydraulic slope:\t1.000e-03", "Turbulence loss factor:\t1.250e-01",
                         "Used flow resistance relation:"}) +
                      at(2, {"Realisation type:\tDarcyWeisbachFlowResistance"}) + darcyWeisbachLines(2)}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// Serves the capacity cases and the bedload of the model further down; both are compared with the
// text of chengLines, so a change here needs the same change there.
std::unique_ptr<ChengBedloadCapacity> chengWithLambThresholdAndPowerLawHiding()
{
    // threshold and hiding end with this function, although the capacity is given their addresses.
    // The helper depends on ChengBedloadCapacity not needing those pointers after its
    // construction.
    const LambEtAlCriticalTheta threshold(0.03, true);
    const PowerLawHidingFunction hiding(50.0, -0.8);
    return std::make_unique<ChengBedloadCapacity>(&threshold, &hiding, false, 13.0);
}

// Its block at depth 1: the threshold and hiding parts at depth 2, their titles at depth 1.
std::string chengLines()
{
    // The threshold comes before the hiding function. The constructor's false and 13.0 become the
    // two lines after the realisation, and the values of the parts, such as 0.03 and -0.8, stand
    // one tab deeper.
    return at(1, {"Realisation type:\tChengBedloadCapacity", "thetaCritical based on constant Sred:\tfalse",
                  "Factor:\t1.300e+01", "Threshold calculation method for initiation of bedload motion:"}) +
           at(2, {"Realisation type:\tLambEtAlCriticalTheta", "Minimum critical dimensionless shear stress:\t3.000e-02",
                  "Correction for bedload weight at steep counter slopes:\ttrue"}) +
           at(1, {"Hiding factors calculation method:"}) +
           at(2, {"Realisation type:\tPowerLawHidingFunction", "Reference diameter percentile:\t5.000e+01",
                  "Exponent:\t-8.000e-01"});
}

// The capacity formulas, between them holding every hiding function and every threshold.
INSTANTIATE_TEST_SUITE_P(
    Capacity, SetupReportBlock,
    ::testing::Values(
        BlockCase{"ChengWithLambThresholdAndPowerLawHiding", capacityWriter,
                  [] { return chengWithLambThresholdAndPowerLawHiding()->createConstructionVariables(); },
                  chengLines()},
        BlockCase{"RickenmannThetaWithConstantThresholdAndWilcockCroweHiding", capacityWriter,
                  [] {
                      // Both parts are nested to the same depth, and the title of the hiding part
                      // steps back to depth 1 between them. A writer that let the depth grow from
                      // part to part would fail here.
                      const ConstantThresholdForInitiationOfBedloadMotion threshold(0.05, false);
                      // Has no values of its own, so its part of the block is the realisation line
                      // alone.
                      const WilcockCroweHidingFunction hiding;
                      return RickenmannBedloadCapacityBasedOnTheta(&threshold, &hiding, true, false, true)
                          .createConstructionVariables();
                  },
                  at(1, {"Realisation type:\tRickenmannBedloadCapacityBasedOnTheta",
                         "thetaCritical based on constant Sred:\ttrue", "Use 1.1 as exponent for Froude-number:\ttrue",
                         "Simplified equation:\tfalse", "Threshold calculation method for initiation of bedload motion:"}) +
                      at(2, {"Realisation type:\tConstantThresholdForInitiationOfBedloadMotion",
                             "Constant threshold:\t5.000e-02",
                             "Correction for bedload weight at steep counter slopes:\tfalse"}) +
                      at(1, {"Hiding factors calculation method:"}) +
                      at(2, {"Realisation type:\tWilcockCroweHidingFunction"})},
        BlockCase{"RickenmannThetaNonFractionalWithStochasticThreshold", capacityWriter,
                  [] {
                      // The last three lists are written on one line each, with blanks instead of
                      // a tab after the colon. The seed is an integer and stays 7 among the
                      // numbers in scientific form.
                      const StochasticThresholdForInitiationOfBedloadMotion threshold(
                          0.01, 0.05, 0.002, 7, 0.5, 0.25, 0.25, true, {2.0, 4.0}, {0.06, 0.07}, {0.003, 0.004});
                      // The non-fractional formula is given no hiding function, so no hiding title
                      // follows the threshold. It has a line about the armour layer instead.
                      return RickenmannBedloadCapacityBasedOnThetaNonFractional(&threshold, true, false, true, false)
                          .createConstructionVariables();
                  },
                  at(1, {"Realisation type:\tRickenmannBedloadCapacityBasedOnThetaNonFractional",
                         "thetaCritical based on constant Sred:\tfalse", "Use 1.1 as exponent for Froude-number:\tfalse",
                         "Simplified equation:\ttrue", "Take armour layer into account:\ttrue",
                         "Threshold calculation method for initiation of bedload motion:"}) +
                      at(2, {"Realisation type:\tStochasticThresholdForInitiationOfBedloadMotion",
                             "Minimum threshold value:\t1.000e-02", "Miu:\t5.000e-02", "Beta:\t2.000e-03", "Seed:\t7",
                             "Weight for current:\t5.000e-01", "Weight for previous:\t2.500e-01",
                             "Weight for prePrevious:\t2.500e-01",
                             "Correction for bedload weight at steep counter slopes:\ttrue",
                             "Widths for special values: 2.000e+00 4.000e+00",
                             "Miu special values: 6.000e-02 7.000e-02", "Beta special values: 3.000e-03 4.000e-03"})},
        BlockCase{"RickenmannQWithNoHiding", capacityWriter,
                  [] {
                      // Having no hiding is still a method with a record: the block names it under
                      // the usual title instead of leaving the title out.
                      const NoHiding hiding;
                      // No threshold is passed to this formula, so the hiding title follows
                      // directly after the line about steep slopes.
                      return RickenmannBedloadCapacityBasedOnq(true, &hiding).createConstructionVariables();
                  },
                  at(1, {"Realisation type:\tRickenmannBedloadCapacityBasedOnq",
                         "Correction for bedload weight at steep slopes:\ttrue", "Hiding factors calculation method:"}) +
                      at(2, {"Realisation type:\tNoHiding"})},
        BlockCase{"RickenmannQNonFractional", capacityWriter,
                  [] { return RickenmannBedloadCapacityBasedOnqNonFractional(false, true).createConstructionVariables(); },
                  at(1, {"Realisation type:\tRickenmannBedloadCapacityBasedOnqNonFractional",
                         "Correction for bedload weight at steep slopes:\tfalse",
                         "Take armour layer into account:\ttrue"})},
        BlockCase{"WilcockCroweWithConstantSandFraction", capacityWriter,
                  [] { return WilcockCroweBedloadCapacity(true, 0.25).createConstructionVariables(); },
                  at(1, {"Realisation type:\tWilcockCroweBedloadCapacity", "Use constant sand fraction:\ttrue",
                         "Constant sand fraction:\t2.500e-01"})},
        BlockCase{"WilcockCroweWithSandFractionOfTheBed", capacityWriter,
                  [] { return WilcockCroweBedloadCapacity().createConstructionVariables(); },
                  at(1, {"Realisation type:\tWilcockCroweBedloadCapacity", "Use constant sand fraction:\tfalse"})},
        BlockCase{"SchneiderEtAl", capacityWriter,
                  [] { return SchneiderEtAlBedloadCapacity(0.02, true).createConstructionVariables(); },
                  at(1, {"Realisation type:\tSchneiderEtAlBedloadCapacity",
                         "Minimum dimensionless reference shear stress for mean diameter:\t2.000e-02",
                         "Reference shear stress based on slope AND grainsize distribution:\ttrue"})},
        BlockCase{"Recking", capacityWriter,
                  [] { return ReckingBedloadCapacityNonFractional().createConstructionVariables(); },
                  at(1, {"Realisation type:\tReckingBedloadCapacityNonFractional"})}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// These methods hold one switch or nothing at all. The blocks of one line confirm that a method
// without values still gets its realisation line and no empty remainder.
INSTANTIATE_TEST_SUITE_P(
    TauAndActiveWidth, SetupReportBlock,
    ::testing::Values(
        BlockCase{"EnergyslopeTau", tauWriter, [] { return EnergyslopeTau(true).createConstructionVariables(); },
                  at(1, {"Realisation type:\tEnergyslopeTau", "Correction for bedload weight at steep slopes:\ttrue"})},
        BlockCase{"EnergyslopeTauBasedOnFlowDepth", tauWriter,
                  [] { return EnergyslopeTauBasedOnFlowDepth(false).createConstructionVariables(); },
                  at(1, {"Realisation type:\tEnergyslopeTauBasedOnFlowDepth",
                         "Correction for bedload weight at steep slopes:\tfalse"})},
        BlockCase{"FlowVelocityTau", tauWriter, [] { return FlowVelocityTau().createConstructionVariables(); },
                  at(1, {"Realisation type:\tFlowVelocityTau"})},
        BlockCase{"ActiveWidthEqualFlowWidth", activeWidthWriter,
                  [] { return SetActiveWidthEqualFlowWidth().createConstructionVariables(); },
                  at(1, {"Realisation type:\tSetActiveWidthEqualFlowWidth"})}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// For the two-layer sortings the thickness lines depend on the dynamic switch: a factor and a
// percentile when it is on, a fixed thickness when it is off. The cases pass values for both
// states, so a line chosen for the wrong state would show.
INSTANTIATE_TEST_SUITE_P(
    StrataSorting, SetupReportBlock,
    ::testing::Values(
        BlockCase{"TwoLayerShearStressDynamicThicknessPredefinedBreakUp", strataSortingWriter,
                  [] {
                      const LambEtAlCriticalTheta threshold(0.03, false);
                      // Predefined break-up is on, so the diameter 0.05 and the critical values
                      // 0.06 and 0.03 are listed. The fixed thickness 0.1 is passed as well but
                      // must not appear, because the thickness is dynamic.
                      return TwoLayerWithShearStressBasedUpdate(&threshold, false, true, 0.05, 0.06, 0.03, 0.1, true, 2.0,
                                                                84.0)
                          .createConstructionVariables();
                  },
                  at(1, {"Realisation type:\tTwoLayerWithShearStressBasedUpdate", "Dynamic layer thickness:\ttrue",
                         "Layer thickness factor:\t2.000e+00", "Reference grain size percentile:\t8.400e+01",
                         "Use predefined break up conditions:\ttrue", "Reference median diameter:\t5.000e-02",
                         "Theta critical for active layer:\t6.000e-02", "Theta critical for sublayer:\t3.000e-02",
                         "Threshold calculation method for initiation of bedload motion:"}) +
                      at(2, {"Realisation type:\tLambEtAlCriticalTheta",
                             "Minimum critical dimensionless shear stress:\t3.000e-02",
                             "Correction for bedload weight at steep counter slopes:\tfalse"})},
        BlockCase{"TwoLayerShearStressFixedThicknessDynamicBreakUp", strataSortingWriter,
                  [] {
                      const ConstantThresholdForInitiationOfBedloadMotion threshold(0.045, true);
                      // The reverse of the case above: the thickness 0.2 is listed, the factor 2.0
                      // and the percentile 84 are not. With predefined break-up off, one line
                      // about dynamic break-up takes the place of the three reference values.
                      return TwoLayerWithShearStressBasedUpdate(&threshold, true, false, 0.2, false, 2.0, 84.0)
                          .createConstructionVariables();
                  },
                  at(1, {"Realisation type:\tTwoLayerWithShearStressBasedUpdate", "Dynamic layer thickness:\tfalse",
                         "Layer thickness:\t2.000e-01", "Use predefined break up conditions:\tfalse",
                         "Dynamic break up conditions:\ttrue",
                         "Threshold calculation method for initiation of bedload motion:"}) +
                      at(2, {"Realisation type:\tConstantThresholdForInitiationOfBedloadMotion",
                             "Constant threshold:\t4.500e-02",
                             "Correction for bedload weight at steep counter slopes:\ttrue"})},
        BlockCase{"StratigraphyWithDynamicThresholds", strataSortingWriter,
                  [] {
                      // With dynamic thresholds on, 1.0 and 3.0 are listed as factors, next to the
                      // reference percentile 50.
                      return StratigraphyWithThresholdBasedUpdate(0.01, true, 50.0, 1.0, 3.0, 0.02, 0.05)
                          .createConstructionVariables();
                  },
                  at(1, {"Realisation type:\tStratigraphyWithThresholdBasedUpdate",
                         "Increment layer thickness:\t1.000e-02", "Dynamic thresholds:\ttrue",
                         "Reference grain size percentile:\t5.000e+01",
                         "Factor for lower threshold for active layer thickness:\t1.000e+00",
                         "Factor for upper threshold for active layer thickness:\t3.000e+00",
                         "Minimum lower threshold for active layer thickness:\t2.000e-02",
                         "Minimum difference between thresholds for active layer thickness:\t5.000e-02"})},
        BlockCase{"StratigraphyWithFixedThresholds", strataSortingWriter,
                  [] {
                      // The same two constructor arguments are thresholds now, 0.1 and 0.3, and
                      // get other titles. The percentile 50 is passed but left out of the text,
                      // while the two minimum lines stay in both cases.
                      return StratigraphyWithThresholdBasedUpdate(0.01, false, 50.0, 0.1, 0.3, 0.02, 0.05)
                          .createConstructionVariables();
                  },
                  at(1, {"Realisation type:\tStratigraphyWithThresholdBasedUpdate",
                         "Increment layer thickness:\t1.000e-02", "Dynamic thresholds:\tfalse",
                         "Lower threshold for active layer thickness:\t1.000e-01",
                         "Upper threshold for active layer thickness:\t3.000e-01",
                         "Minimum lower threshold for active layer thickness:\t2.000e-02",
                         "Minimum difference between thresholds for active layer thickness:\t5.000e-02"})},
        BlockCase{"StratigraphyWithOldConstantThresholds", strataSortingWriter,
                  [] { return StratigraphyWithOLDConstantThresholdBasedUpdate(0.2, 0.5, 2.0).createConstructionVariables(); },
                  at(1, {"Realisation type:\tStratigraphyWithOLDConstantThresholdBasedUpdate",
                         "Layer thickness:\t2.000e-01", "Minimum layer thickness per unit layer thickness:\t5.000e-01",
                         "Maximum layer thickness per unit layer thickness:\t2.000e+00"})},
        BlockCase{"TwoLayerContinuousHasTheThicknessLinesOnly", strataSortingWriter,
                  [] { return TwoLayerWithContinuousUpdate(0.1, true, 2.5, 90.0).createConstructionVariables(); },
                  at(1, {"Realisation type:\tTwoLayerWithContinuousUpdate", "Dynamic layer thickness:\ttrue",
                         "Layer thickness factor:\t2.500e+00", "Reference grain size percentile:\t9.000e+01"})},
        BlockCase{"SingleLayerNoSorting", strataSortingWriter,
                  [] { return SingleLayerNoSorting(0.3).createConstructionVariables(); },
                  at(1, {"Realisation type:\tSingleLayerNoSorting", "Layer thickness:\t3.000e-01"})}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// A writer call that has to be refused, with the exact text of the exception.
struct WriterFailureCase
{
    const char* name;
    // Calls whichever writer the case needs, with a record the case makes itself; the report and
    // the stream belong to the test.
    std::function<void(const OutputSimulationSetup&, std::ostream&)> write;
    const char* message;
};

// Lets a failure show the case by name, as for BlockCase.
void PrintTo(const WriterFailureCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class SetupReportWriterFailure : public ::testing::TestWithParam<WriterFailureCase>
{
};

TEST_P(SetupReportWriterFailure, NamesTheWriterOrTheValue)
{
    const std::unique_ptr<OverallParameters> parameters = NetworkFixtures::createOverallParameters();
    const OutputSimulationSetup report = reportWithoutModel(parameters.get());
    std::ostringstream stream;
    // Compares the message alone. What the stream holds by then is not checked, so a writer may
    // have written some lines before it throws.
    EXPECT_EQ(thrownText([&] { GetParam().write(report, stream); }), GetParam().message);
}

// A complete gradient record. One case passes it to the writer of another kind, and another takes
// away its minimumSlope.
ConstructionVariables gradientRecord()
{
    return ReturnBedslope(0.0001).createConstructionVariables();
}

// A complete record of the hiding kind, for the places where a threshold is expected.
ConstructionVariables hidingRecord()
{
    return NoHiding().createConstructionVariables();
}

// The mismatched cases show that a writer checks the kind of a record before it looks up values:
// the message names the writer, not a label that happens to be missing.
INSTANTIATE_TEST_SUITE_P(
    SetupReport, SetupReportWriterFailure,
    ::testing::Values(
        WriterFailureCase{"GradientWriterGivenAFlowResistance",
                          [](const OutputSimulationSetup& report, std::ostream& stream) {
                              report.addCalcGradientToFileStream(stream, darcyWeisbach().createConstructionVariables(), 1);
                          },
                          "Not matching type of interface. (OutputSimulationSetup::addCalcGradientToFileStream)"},
        WriterFailureCase{"FlowResistanceWriterGivenAGradient",
                          [](const OutputSimulationSetup& report, std::ostream& stream) {
                              report.addFlowResistanceToFileStream(stream, gradientRecord(), 1);
                          },
                          "Not matching type of interface. (OutputSimulationSetup::addFlowResistanceToFileStream)"},
        WriterFailureCase{"HidingWriterGivenAThreshold",
                          [](const OutputSimulationSetup& report, std::ostream& stream) {
                              report.addCalcHidingFactorsToFileStream(
                                  stream, LambEtAlCriticalTheta(0.03, true).createConstructionVariables(), 1);
                          },
                          "Not matching type of interface. (OutputSimulationSetup::addCalcHidingFactorsToFileStream)"},
        WriterFailureCase{"ThresholdWriterGivenAHidingFunction",
                          [](const OutputSimulationSetup& report, std::ostream& stream) {
                              report.addCalcThresholdForInitiationOfBedloadMotionToFileStream(stream, hidingRecord(), 1);
                          },
                          "Not matching type of interface. "
                          "(OutputSimulationSetup::addCalcThresholdForInitiationOfBedloadMotionToFileStream)"},
        WriterFailureCase{"CapacityWhoseThresholdIsAHidingFunction",
                          [](const OutputSimulationSetup& report, std::ostream& stream) {
                              const LambEtAlCriticalTheta threshold(0.03, true);
                              ConstructionVariables record = RickenmannBedloadCapacityBasedOnThetaNonFractional(
                                                                 &threshold, true, false, true, false)
                                                                 .createConstructionVariables();
                              // The outer record remains a proper capacity record and passes its
                              // own check. The failure arises one level down, so the message names
                              // the threshold writer although the capacity writer was called.
                              record.labelledObjects["thresholdCalculationMethod"] = {hidingRecord()};
                              report.addCalcBedloadCapacityToFileStream(stream, record, 1);
                          },
                          "Not matching type of interface. "
                          "(OutputSimulationSetup::addCalcThresholdForInitiationOfBedloadMotionToFileStream)"},
        WriterFailureCase{"UnknownUseOfAGradient",
                          [](const OutputSimulationSetup& report, std::ostream& stream) {
                              // This overload is given a use instead of a record, and the report
                              // has no model to take a gradient from. The value 3 matches no known
                              // use, so the message has to come before the model is read.
                              report.addCalcGradientToFileStream(stream, static_cast<Use>(3), 1);
                          },
                          "Unknown type of use for CalcGradient."},
        WriterFailureCase{"RecordLackingAValueOfTheTable",
                          [](const OutputSimulationSetup& report, std::ostream& stream) {
                              // The record is of the right kind but lacks a label that the report
                              // asks for. The message has to name both the label and the
                              // realisation, so that the class concerned can be found.
                              report.addCalcGradientToFileStream(stream, withoutLabel(gradientRecord(), "minimumSlope"), 1);
                          },
                          "The variable minimumSlope is missing in the record of ReturnBedslope for OutputSimulationSetup."}),
    [](const ::testing::TestParamInfo<WriterFailureCase>& info) { return std::string(info.param.name); });

// ---- Dates and times --------------------------------------------------------------------------------

TEST(SetupReportDates, TheCompilerDateTextAndTheStartTimeWithoutLeadingZeros)
{
    // A one-digit day is padded with a blank, as in the __DATE__ macro, hence the two spaces. The
    // parser must still return 5.
    const OutputSimulationSetup::CompilationDate padded = OutputSimulationSetup::compilationDateFromText("Mar  5 2021");
    EXPECT_EQ(padded.year, 2021);
    EXPECT_EQ(padded.month, "Mar");
    EXPECT_EQ(padded.day, 5);
    // Here a single blank stands before the day, so a parser that counts on two blanks fails.
    const OutputSimulationSetup::CompilationDate twoDigits = OutputSimulationSetup::compilationDateFromText("Dec 25 2030");
    EXPECT_EQ(twoDigits.year, 2030);
    EXPECT_EQ(twoDigits.month, "Dec");
    EXPECT_EQ(twoDigits.day, 25);

    // Zero-initialised, because the fields not set below would otherwise hold arbitrary values.
    std::tm morning{};
    // std::tm counts years from 1900 and months from 0, so 121 here and 2 below mean March 2021.
    morning.tm_year = 2021 - 1900;
    morning.tm_mon = 2;
    morning.tm_mday = 5;
    morning.tm_hour = 8;
    morning.tm_min = 9;
    // Day, hour and minute are written without padding, so nine minutes past eight reads 8:9.
    EXPECT_EQ(OutputSimulationSetup::startingTimeText(morning), "2021-Mar-5 8:9");
    std::tm lateNight{};
    lateNight.tm_year = 1999 - 1900;
    // December has the highest month index, 11, so a month table that is shifted by one or too
    // short fails here.
    lateNight.tm_mon = 11;
    lateNight.tm_mday = 31;
    lateNight.tm_hour = 23;
    lateNight.tm_min = 59;
    EXPECT_EQ(OutputSimulationSetup::startingTimeText(lateNight), "1999-Dec-31 23:59");
}

TEST(SetupReportDates, TheBuildDateIsADateAndACopyKeepsTheDateItWasGiven)
{
    const std::unique_ptr<OverallParameters> parameters = NetworkFixtures::createOverallParameters();
    // This constructor is given no date, so the report has to find the one of the build itself.
    // That date changes from build to build, so the checks below test a plausible range and not a
    // value.
    const OutputSimulationSetup built({}, false, "", false, "", false, true, "out", {"report.txt"}, 3, parameters.get(),
                                      nullptr, nullptr, nullptr);
    EXPECT_GE(built.compilationYear, 2024);
    // Has meaning as long as monthStringToInt throws for a text that is not a month abbreviation.
    EXPECT_NO_THROW(StringTools::monthStringToInt(built.compilationMonth));
    EXPECT_GE(built.compilationDay, 1);
    EXPECT_LE(built.compilationDay, 31);

    // Carries an explicit date far from the build date. A copy made by way of the constructor
    // without a date would show the build date instead, and the three checks at the end would
    // fail.
    const OutputSimulationSetup given = reportWithoutModel(parameters.get());
    // The function returns a bare pointer, and the unique_ptr takes over its ownership.
    const std::unique_ptr<OutputMethodType> copy(given.createOutputMethodTypePointerCopy());
    const ConstructionVariables record = copy->createConstructionVariables();
    EXPECT_EQ(record.labelledInts.at("compilationYear"), std::vector<int>{2020});
    EXPECT_EQ(record.labelledStrings.at("compilationMonth"), std::vector<std::string>{"Feb"});
    EXPECT_EQ(record.labelledInts.at("compilationDay"), std::vector<int>{7});
}

TEST(SetupReportRecord, HoldsTheFixedScheduleAndTheSettings)
{
    const std::unique_ptr<OverallParameters> parameters = NetworkFixtures::createOverallParameters();
    // CalcTau is requested twice to show that order and repeats are kept. The name is given
    // although its printing is off, and the record must hold it all the same. The path out\setup
    // comes back with forward slashes and one at its end.
    const OutputSimulationSetup report({Interfaces::CalcTau, Interfaces::FlowResistance, Interfaces::CalcTau}, true,
                                       "run-17", false, "Upper reach", true, false, 2020, "Feb", 7, "out\\setup",
                                       {"report.txt"}, 5, parameters.get(), nullptr, nullptr, nullptr);
    // An empty difference means that the records agree; otherwise the failure prints what differs.
    // The 444.4 s interval, the empty explicit times and the false for a line each step are not
    // passed above: the report sets them itself.
    EXPECT_EQ(recordDifference(report.createConstructionVariables(),
                               TestRecord(Interfaces::OutputMethodType, "OutputSimulationSetup")
                                   .strings("path", {"out/setup/"})
                                   .strings("outputFiles", {"report.txt"})
                                   .bools("writeLineEachTimeStep", {false})
                                   .doubles("outputInterval", {444.4})
                                   .doubles("explicitTimesForOutput", {})
                                   .ints("precisionForOutput", {5})
                                   .strings("setupPropertiesForOutput", {"CalcTau", "FlowResistance", "CalcTau"})
                                   .bools("printSimulationID", {true})
                                   .strings("simulationID", {"run-17"})
                                   .bools("printSimulationName", {false})
                                   .strings("simulationName", {"Upper reach"})
                                   .bools("printStartingTime", {true})
                                   .bools("printModelVersion", {false})
                                   .ints("compilationYear", {2020})
                                   .strings("compilationMonth", {"Feb"})
                                   .ints("compilationDay", {7})),
              "");
}

// ---- The report of a model ---------------------------------------------------------------------------

enum class SedimentFlow
{
    // No flow methods at all, so the search for a bedload capacity already ends at the sediment
    // flow.
    none,
    // Sediment flow exists but holds no bedload, so the same search gets one level further before
    // it fails.
    suspensionLoadOnly,
    // Suspension load and bedload with a Cheng formula.
    bedload
};

// The chain of three reaches with real strategies. The first cell, the margin in front of reach 1,
// has a sorting of its own, and reach 1 a shear stress of its own, so the report shows which it read.
class SetupReportOfAModel : public TemporaryFolderTest
{
protected:
    SetupReportOfAModel() : TemporaryFolderTest("kavrino_setup"), network(NetworkFixtures::buildChainOfThreeReaches()) {}

    // Prepares what the tests of the model have in common. A test then calls
    // buildRiverSystemMethods itself, because the flow it needs differs, and has to do so before
    // createReport.
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        network.cell(0).strataSorting = std::make_unique<SingleLayerNoSorting>(0.3);
        // Three different gradients, so that a report mixing up bed slope, water energy slope and
        // sediment energy slope would show it. The two that have a minimum slope differ in its
        // value, 0.0002 against 0.0001.
        const SimpleDownstreamTwoCellGradient bedSlope(Property::elevation);
        const ReturnWaterEnergyslope waterEnergySlope(0.0002);
        const ReturnBedslope sedimentEnergySlope(0.0001);
        const DarcyWeisbachFlowResistance flowResistance = darcyWeisbach();
        const FixedValueCalcBedloadVelocity bedloadVelocity(0.5);
        // The arguments are addresses of locals that end with SetUp, while overallMethods lives as
        // long as the test. The fixture depends on OverallMethods not needing those pointers
        // later.
        overallMethods = std::make_unique<OverallMethods>(&bedSlope, &waterEnergySlope, &sedimentEnergySlope,
                                                          &flowResistance, &bedloadVelocity);
    }

    // Reach methods given from the outlet up: the report must still take those of reach 1.
    void buildRiverSystemMethods(const FlowMethods& flowMethods)
    {
        // Reaches 3 and 2 get this method and reach 1 the flow velocity one. The report is
        // expected to show the latter, so a report that took the first entry of the list would be
        // noticed.
        const EnergyslopeTau energyslopeTau(true);
        const FlowVelocityTau flowVelocityTau;
        const SetActiveWidthEqualFlowWidth activeWidth;
        std::vector<RiverReachMethods> reachMethods;
        for (int realCellID : {3, 2, 1})
        {
            // The cast gives both branches a common type. Pointers to two different derived
            // classes have none, and the conditional expression would not compile.
            const CalcTau* tau = realCellID == 1 ? static_cast<const CalcTau*>(&flowVelocityTau) : &energyslopeTau;
            reachMethods.emplace_back(overallMethods.get(), RegularRiverReachMethods(tau, &activeWidth),
                                      AdditionalRiverReachMethods(std::vector<AdditionalRiverReachMethodType*>()),
                                      &network.cell(realCellID));
        }
        // Replaces the object of an earlier call. createReport passes a bare pointer to it, so a
        // report created before a second call must not be used after it.
        riverSystemMethods = NetworkMethods::riverSystemMethodsOf(network, reachMethods, flowMethods, *overallMethods);
    }

    // Chooses among three set-ups that let the bedload capacity block fail at two different levels
    // or succeed.
    void buildRiverSystemMethods(SedimentFlow sedimentFlow)
    {
        if (sedimentFlow == SedimentFlow::none)
        {
            // An empty FlowMethods selects the overload above, which does the assembling for all
            // three choices.
            buildRiverSystemMethods(FlowMethods());
            return;
        }
        // A logging double is enough here: what counts is that some kind of sediment flow other
        // than bedload is present. Its log is not read.
        LoggingSedimentFlowKind suspension(CombinerVariables::TypesOfSedimentFlowMethods::SuspensionLoadFlowMethods,
                                           "suspension", std::make_shared<CallLog>(), *overallMethods);
        std::vector<SedimentFlowTypeMethods*> kinds{&suspension};
        // Made in both remaining cases but added to the list for bedload alone. The Cheng formula
        // is a temporary that ends with this statement, so its pointer must not be needed
        // afterwards.
        BedloadFlowMethods bedload(0.5, true, 0.1, *overallMethods, chengWithLambThresholdAndPowerLawHiding().get());
        if (sedimentFlow == SedimentFlow::bedload)
        {
            kinds.push_back(&bedload);
        }
        SedimentFlowMethods sediment(kinds, false);
        // The objects are built from the inside outwards: the kinds, the sediment flow, the flow
        // methods and at last the river system methods, which alone remain when this function
        // returns.
        buildRiverSystemMethods(FlowMethods(std::vector<FlowTypeMethods*>{&sediment}));
    }

    // What the tests vary in a report; the other arguments, such as the ID text and the date, are
    // fixed in createReport. The defaults ask for no head line and no block.
    struct Settings
    {
        std::vector<Interfaces> entries{};
        bool printSimulationID = false;
        bool printSimulationName = false;
        bool printStartingTime = false;
        bool printModelVersion = false;
        std::vector<std::string> outputFiles{"report.txt"};
        // Empty stands for the test's own folder, which createReport fills in.
        std::string path = "";
    };

    // Dated 2020-Feb-7, its clock standing at 2021-Mar-5 8:09.
    std::unique_ptr<OutputSimulationSetup> createReport(const Settings& settings) const
    {
        // Passes bare pointers to what the fixture holds, so SetUp and buildRiverSystemMethods
        // must have run before. The ID and the name are given in any case, and the flags decide
        // whether they are printed.
        auto report = std::make_unique<OutputSimulationSetup>(
            settings.entries, settings.printSimulationID, "run-17", settings.printSimulationName, "Upper reach",
            settings.printStartingTime, settings.printModelVersion, 2020, "Feb", 7,
            settings.path.empty() ? folder.string() : settings.path, settings.outputFiles, 3,
            network.overallParameters.get(), overallMethods.get(), network.riverSystem.get(), riverSystemMethods.get());
        // Replaces the clock that the report reads when it writes. With the real time the start
        // line would differ from run to run and could not be compared.
        report->localTimeOfWriting = [] {
            std::tm fixed{};
            fixed.tm_year = 2021 - 1900;
            fixed.tm_mon = 2;
            fixed.tm_mday = 5;
            fixed.tm_hour = 8;
            fixed.tm_min = 9;
            return fixed;
        };
        return report;
    }

    std::string reportFile() const { return (folder / "report.txt").string(); }

    // Members are destroyed from the last to the first, so the river system methods and the
    // overall methods, which are built for this network, go before it does.
    NetworkFixtures::NetworkFixture network;
    std::unique_ptr<OverallMethods> overallMethods;
    std::unique_ptr<RiverSystemMethods> riverSystemMethods;
    const OutputMethodList none;
};

// Starts with an empty line, as the other blocks do, even when it is the first text in the file.
// EnergyslopeTau in its place would mean that the report had read reach 2 or 3.
const std::string tauBlockOfReachOne = "\nBed shear stress calculation method:\n" +
                                       at(1, {"Realisation type:\tFlowVelocityTau"});

// Seven entries lead to nine blocks: CalcGradient alone gives three, for the bed, the water energy
// and the sediment energy slope, and CalcTau is written both times it is listed.
TEST_F(SetupReportOfAModel, EveryBlockInListOrderFromTheLiveModel)
{
    buildRiverSystemMethods(SedimentFlow::bedload);
    Settings settings;
    settings.entries = {Interfaces::StrataSorting, Interfaces::CalcGradient,    Interfaces::FlowResistance,
                        Interfaces::CalcTau,       Interfaces::CalcActiveWidth, Interfaces::CalcBedloadCapacity,
                        Interfaces::CalcTau};
    const std::unique_ptr<OutputSimulationSetup> report = createReport(settings);
    // Asked at the moment of writing, not at construction.
    network.cell(0).strataSorting = std::make_unique<SingleLayerNoSorting>(0.25);
    report->initialiseOutput(none);

    // The thickness must be the 0.25 set after the report was created. The 0.3 from SetUp would
    // mean that the report had taken over the sorting at its construction.
    EXPECT_EQ(readFile("report.txt"),
              "\nStrata sorting method (at first reach):\n" +
                  at(1, {"Realisation type:\tSingleLayerNoSorting", "Layer thickness:\t2.500e-01"}) +
                  "\nBed slope calculation method:\n" +
                  at(1, {"Realisation type:\tSimpleDownstreamTwoCellGradient", "Property of interest:\televation"}) +
                  "\nWater energy slope calculation method:\n" +
                  at(1, {"Realisation type:\tReturnWaterEnergyslope", "Minimum slope:\t2.000e-04"}) +
                  "\nSediment energy slope calculation method:\n" +
                  at(1, {"Realisation type:\tReturnBedslope", "Minimum slope:\t1.000e-04"}) + "\nFlow resistance:\n" +
                  at(1, {"Realisation type:\tDarcyWeisbachFlowResistance"}) + darcyWeisbachLines(1) +
                  tauBlockOfReachOne + "\nActive width calculation method:\n" +
                  at(1, {"Realisation type:\tSetActiveWidthEqualFlowWidth"}) +
                  "\nBedload capacity calculation method:\n" +
                  chengLines() +
                  tauBlockOfReachOne);
}

// Four switches for the lines at the top of the report and the complete file they should lead to.
struct HeadCase
{
    const char* name;
    bool printSimulationID;
    bool printSimulationName;
    bool printStartingTime;
    // Brings two lines, the version and the compilation date.
    bool printModelVersion;
    const char* text;
};

// Shows the case by its name in a failure, as for BlockCase.
void PrintTo(const HeadCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class SetupReportHead : public SetupReportOfAModel, public ::testing::WithParamInterface<HeadCase>
{
};

TEST_P(SetupReportHead, WritesTheChosenLinesInOrderOverAnEarlierReport)
{
    // The head lines do not depend on the flow, so the simplest choice will do.
    buildRiverSystemMethods(SedimentFlow::none);
    // A run from 0 s replaces what the file held. In the case with all switches off the expected
    // text is empty, which shows that the old content goes even when nothing new is written.
    writeFile("report.txt", "an earlier report\n");
    Settings settings;
    settings.printSimulationID = GetParam().printSimulationID;
    settings.printSimulationName = GetParam().printSimulationName;
    settings.printStartingTime = GetParam().printStartingTime;
    settings.printModelVersion = GetParam().printModelVersion;
    createReport(settings)->initialiseOutput(none);
    EXPECT_EQ(readFile("report.txt"), GetParam().text);
}

// The lines keep the order ID, name, start, version and date, whichever of them are chosen. With
// no entries in the settings, no block follows them.
INSTANTIATE_TEST_SUITE_P(
    SetupReport, SetupReportHead,
    ::testing::Values(HeadCase{"NothingGivesAnEmptyFile", false, false, false, false, ""},
                      HeadCase{"EveryLine", true, true, true, true,
                               "Simulation-ID:\trun-17\n"
                               "Simulation name:\tUpper reach\n"
                               "Simulation started at:\t2021-Mar-5 8:9\n"
                               "Model version:\t1.00\n"
                               "Compilation date:\t2020-Feb-7\n"},
                      HeadCase{"NameAndStartOnly", false, true, true, false,
                               "Simulation name:\tUpper reach\n"
                               "Simulation started at:\t2021-Mar-5 8:9\n"}),
    [](const ::testing::TestParamInfo<HeadCase>& info) { return std::string(info.param.name); });

TEST_F(SetupReportOfAModel, WrittenOnceAndLeftAloneDuringAndAfterTheRun)
{
    buildRiverSystemMethods(SedimentFlow::none);
    Settings settings;
    settings.entries = {Interfaces::CalcTau};
    OutputMethodList list;
    // Here the report is itself in the list that its calls receive, unlike in the other tests,
    // which pass an empty one.
    list.push_back(createReport(settings));
    list.front()->initialiseOutput(list);
    const std::string written = readFile("report.txt");
    // ASSERT, because the checks that follow prove nothing if no report was written in the first
    // place.
    ASSERT_EQ(written, tauBlockOfReachOne);

    // Swapping the report for a marker makes any later write visible, even one that would repeat
    // the same text.
    writeFile("report.txt", "kept\n");
    // 444.4 s is the interval in the report's record, so a line would be due at that time and
    // later if the report followed the schedule. The steps must leave the file alone all the same.
    for (double elapsedSeconds : {100.0, 444.4, 1000.0, 5000.0})
    {
        network.overallParameters->elapsedSeconds = elapsedSeconds;
        list.front()->update(list);
        list.front()->writeOutputLineIfScheduled(list);
    }
    // A forced line and the end of the run bypass the schedule, so they are tried separately.
    list.front()->forcedWriteOutputLine(list);
    list.front()->finaliseOutput(list);
    EXPECT_EQ(readFile("report.txt"), "kept\n");
}

// A run that starts later than 0 s keeps the report of the run it continues, and writes a report
// of its own where there is none.
TEST_F(SetupReportOfAModel, AContinuedRunAppendsItsReportAfterASeparatingLine)
{
    buildRiverSystemMethods(SedimentFlow::none);
    Settings settings;
    settings.printSimulationID = true;
    settings.entries = {Interfaces::CalcTau};
    // A clock above 0 s marks a continued run. No report exists yet, so the first one has to come
    // without a separating line.
    network.overallParameters->elapsedSeconds = 1234.5;
    createReport(settings)->initialiseOutput(none);
    const std::string report = "Simulation-ID:\trun-17\n" + tauBlockOfReachOne;
    ASSERT_EQ(readFile("report.txt"), report);

    // A second report object finds the file left by the first, as a further run would. The old
    // text must stay in front of the new.
    createReport(settings)->initialiseOutput(none);
    // 1234.5 lies exactly halfway between 1.234e+03 and 1.235e+03. The expected text has the even
    // last digit, as rounding ties to even gives, so another start time is easier to follow if
    // this line is ever changed.
    EXPECT_EQ(readFile("report.txt"), report + "\n--- Continued run from elapsed seconds 1.234e+03 ---\n" + report);
}

// A set-up whose report fails, the message expected and what may be left on disk. Some of the
// failures come before the file is opened and others after part of it has been written.
struct ReportFailureCase
{
    const char* name;
    // Decides how far the search for a bedload capacity gets in the model.
    SedimentFlow sedimentFlow;
    std::vector<Interfaces> entries;
    // Exactly one name is accepted, so an empty list and one with two names are both cases here.
    std::vector<std::string> outputFiles;
    // Relative to the test's folder, or absolute.
    std::string path;
    // May contain the mark <folder>, because the path of the temporary folder is not known when
    // the cases are listed.
    std::string message;
    // Of the folder's report.txt afterwards; null where none may exist.
    const char* fileContent;
};

// Prints the name in place of the struct's bytes.
void PrintTo(const ReportFailureCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class SetupReportFailure : public SetupReportOfAModel, public ::testing::WithParamInterface<ReportFailureCase>
{
};

TEST_P(SetupReportFailure, EndsTheRunWithItsMessage)
{
    const ReportFailureCase& c = GetParam();
    buildRiverSystemMethods(c.sedimentFlow);
    Settings settings;
    // Puts a line ahead of the blocks, so that a report broken off later shows how much of it had
    // reached the file.
    settings.printSimulationID = true;
    settings.entries = c.entries;
    settings.outputFiles = c.outputFiles;
    // An empty path goes on to createReport, which takes the test folder for it. A path such as
    // /dev stays as it is, and missing becomes a subfolder that the test does not create.
    settings.path = c.path.empty() || c.path.front() == '/' ? c.path : (folder / c.path).string();
    // Created outside thrownText, so construction has to succeed even with a wrong number of file
    // names or a missing folder. Those have to be reported by initialiseOutput.
    const std::unique_ptr<OutputSimulationSetup> report = createReport(settings);

    std::string message = c.message;
    const std::string folderMark = "<folder>";
    // Tested first, because replace throws when it is given the position that stands for not
    // found. One occurrence is replaced, which is enough for the messages listed.
    if (message.find(folderMark) != std::string::npos)
    {
        message.replace(message.find(folderMark), folderMark.size(), folder.string());
    }
    EXPECT_EQ(thrownText([&] { report->initialiseOutput(none); }), message);
    // The null pointer tells a file that must not exist from one that exists and is empty, which
    // would be an empty text.
    if (c.fileContent == nullptr)
    {
        EXPECT_FALSE(std::filesystem::exists(reportFile()));
    }
    else
    {
        EXPECT_EQ(readFile("report.txt"), c.fileContent);
    }
}

// The messages that use it go on with the full path of the file and a newline.
const std::string cannotBeWritten = "Following output file cannot be opened for writing:\n";

// A wrong number of names is found before a file is opened, so none is left behind. An untreated
// entry or a missing bedload method is found while writing, and the text up to there stays: the
// head, the blocks before it, and for the capacity its title, which goes out before the model is
// asked. In the untreated case the last newline is the empty line that opens a block.
INSTANTIATE_TEST_SUITE_P(
    SetupReport, SetupReportFailure,
    ::testing::Values(
        ReportFailureCase{"NoFileName", SedimentFlow::none, {Interfaces::CalcTau}, {}, "",
                          "For OutputSimulationSetup exactly one (no more, no less) output file name is needed.", nullptr},
        ReportFailureCase{"TwoFileNames", SedimentFlow::none, {Interfaces::CalcTau}, {"report.txt", "second.txt"}, "",
                          "For OutputSimulationSetup exactly one (no more, no less) output file name is needed.", nullptr},
        ReportFailureCase{"MissingFolder", SedimentFlow::none, {Interfaces::CalcTau}, {"report.txt"}, "missing",
                          cannotBeWritten + "<folder>/missing/report.txt\n", nullptr},
        // Every byte is refused by a full device, which shows only when the file is closed.
        ReportFailureCase{"FullDevice", SedimentFlow::none, {Interfaces::CalcTau}, {"full"}, "/dev",
                          cannotBeWritten + "/dev/full\n", nullptr},
        ReportFailureCase{"UntreatedInterfaceAfterATreatedOne", SedimentFlow::none,
                          {Interfaces::CalcTau, Interfaces::OverallParameters}, {"report.txt"}, "",
                          "The selected interface OverallParameters is not treated in OutputSimulationSetup.",
                          "Simulation-ID:\trun-17\n"
                          "\nBed shear stress calculation method:\n"
                          "\tRealisation type:\tFlowVelocityTau\n"
                          "\n"},
        ReportFailureCase{"CapacityWithoutSedimentFlow", SedimentFlow::none, {Interfaces::CalcBedloadCapacity},
                          {"report.txt"}, "", "In this simulation, this type of flow method is not used.",
                          "Simulation-ID:\trun-17\n"
                          "\nBedload capacity calculation method:\n"},
        ReportFailureCase{"CapacityWithoutBedload", SedimentFlow::suspensionLoadOnly, {Interfaces::CalcBedloadCapacity},
                          {"report.txt"}, "", "In this simulation, this type of sediment flow methods is not used.",
                          "Simulation-ID:\trun-17\n"
                          "\nBedload capacity calculation method:\n"}),
    [](const ::testing::TestParamInfo<ReportFailureCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kavrino

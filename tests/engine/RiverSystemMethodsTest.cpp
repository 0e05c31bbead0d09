/*
 * Checks the order in which a whole river system runs its calculations during a time step.
 * SteppedNetwork builds a complete set of methods from doubles that share one log, and Expected
 * writes out the sequence this log should hold; the order tests run a step or a part of it and
 * compare the two lists. Options choose which slopes read other slopes, which flows have modifiers
 * and how many passes these ask for. Further tests cover failures, the order and records of the
 * parts, and the additional system methods. Building a set can log too, so the log is emptied
 * before the calls under test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/AdditionalRiverReachMethods.h"
#include "engine/AdditionalRiverSystemMethods.h"
#include "engine/ChangeRateModifiers.h"
#include "engine/ChangeRateModifiersForSingleFlowMethod.h"
#include "engine/FlowMethods.h"
#include "engine/OverallMethods.h"
#include "engine/RegularRiverReachMethods.h"
#include "engine/RegularRiverSystemMethods.h"
#include "engine/RiverReachMethods.h"
#include "engine/RiverSystemMethods.h"
#include "sediment/SedimentFlowMethods.h"
#include "support/EngineDoubles.h"
#include "support/FlowDoubles.h"
#include "support/NetworkFixtures.h"
#include "support/RiverSystemDoubles.h"
#include "support/ThrownText.h"
#include "support/TimeLoopSteps.h"

namespace Kavrino
{
namespace
{

using Kind = CombinerVariables::TypesOfGeneralFlowMethods;
using ModifierType = CombinerVariables::TypesOfChangeRateModifiers;

// The confluence network: cells 0 (margin of reach 1), 1 (reach 1), 2 (margin of reach 2), 3 (reach 2),
// 4 (reach 3, the confluence), 5 (reach 4, the outlet), 6 (downstream margin).
const std::vector<int> allCells{0, 1, 2, 3, 4, 5, 6};
// Cells with reach methods of their own, from upstream to downstream; the margins 0, 2 and 6 have
// none.
const std::vector<int> reachCells{1, 3, 4, 5};

// The user's numbering counts reaches only, while real cell numbers include the margins, so cell 3
// is reach 2. Labels in the log carry the user number, and the number at the end of an entry is
// the real one.
int userCellIDOf(int realCellID)
{
    switch (realCellID)
    {
    case 1: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    default: return -1;
    }
}

// The upstream margin cell a reach is fed by, or -1.
int marginFeeding(int realCellID)
{
    // Only the two headwater reaches have a margin above them. Reach 3 at cell 4 is fed by two
    // other reaches and gives -1, as does the outlet.
    return realCellID == 1 ? 0 : realCellID == 3 ? 2 : -1;
}

struct Flags
{
    // Each flag says that one slope is computed from another, so a new value of the slope that is
    // read forces the reading slope to be evaluated again.
    bool waterUsesBedslope = false;
    bool sedimentUsesBedslope = false;
    bool sedimentUsesWaterEnergyslope = false;
};

struct Options
{
    Flags flags;
    // Modifier sets to configure, by general kind.
    std::vector<Kind> treatedKinds;
    // By default no modifier asks for another pass, so a treated flow runs its loop once.
    RecordingChangeRateModifier::IterationRule iterationRule = RecordingChangeRateModifier::never();
    bool withSedimentFlow = true;
    bool waterFirst = true;
};

// A complete set of river-system methods on the confluence network, every strategy writing into one log.
struct SteppedNetwork
{
    // Log and network must exist before assemble runs, because the doubles take the log and the
    // reach methods take addresses of network cells.
    explicit SteppedNetwork(const Options& options = Options())
        : log(std::make_shared<CallLog>()), network(NetworkFixtures::buildConfluenceNetwork())
    {
        // The originals given to the constructors die inside assemble, so their destruction is not logged.
        assemble(options);
        log->clear();
    }

    // The sets have to copy the local doubles whose addresses they are given, as the locals are
    // gone on return. What must last is kept in members: the log, the network and overallMethods.
    void assemble(const Options& options)
    {
        // The three slopes differ in value, 0.01, 0.02 and 0.03, so a result stored in the wrong
        // field can be told apart.
        const LoggingCalcGradient bedSlope("BedSlope", log, 0.01);
        const LoggingCalcGradient waterSlope("WaterSlope", log, 0.02, options.flags.waterUsesBedslope);
        const LoggingCalcGradient sedimentSlope("SedimentSlope", log, 0.03, options.flags.sedimentUsesBedslope,
                                                options.flags.sedimentUsesWaterEnergyslope);
        const FixedValueFlowResistance flowResistance(0.1);
        const FixedValueCalcBedloadVelocity bedloadVelocity(0.5);
        overallMethods = std::make_unique<OverallMethods>(&bedSlope, &waterSlope, &sedimentSlope, &flowResistance, &bedloadVelocity);

        // Given out of cell order: the sweeps must follow the cells.
        std::vector<RiverReachMethods> reachMethods;
        for (int realCellID : {4, 1, 5, 3})
        {
            // Labels of its own for each reach let the log show whose methods ran on a margin:
            // "Tau1 calculateTau 0" means that reach 1 lent its method to cell 0.
            const std::string user = std::to_string(userCellIDOf(realCellID));
            const LoggingCalcTau tau("Tau" + user, log, 10.0);
            const LoggingCalcActiveWidth width("Width" + user, log, 3.0);
            LoggingAdditionalRiverReachMethod extra(CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod::PreventLocalGrainSizeDistributionChanges,
                                                    "Extra" + user, log);
            // The set keeps the plain addresses of overallMethods and of the cell, so both have to
            // stay in place for as long as methods is used.
            reachMethods.emplace_back(overallMethods.get(), RegularRiverReachMethods(&tau, &width),
                                      AdditionalRiverReachMethods({&extra}), &network.cell(realCellID));
        }

        // Water offers a time step of 30 and bedload one of 20; they differ so that the log shows
        // which one was used.
        RecordingWaterFlowType water(log, 30.0, CombinerVariables::TypesOfFlowMethods::ExplicitKinematicWave, "Water");
        LoggingSedimentFlowKind bedload(CombinerVariables::TypesOfSedimentFlowMethods::BedloadFlowMethods, "Bedload", log, *overallMethods, 20.0);
        SedimentFlowMethods sediment({&bedload}, true);
        std::vector<FlowTypeMethods*> flowTypes{&water};
        // The place in the list is the order of calculation. With waterFirst the sediment flow
        // goes to the end, otherwise to the front, an order that the check for water as the first
        // flow must refuse.
        if (options.withSedimentFlow)
            flowTypes.insert(options.waterFirst ? flowTypes.end() : flowTypes.begin(), &sediment);
        const FlowMethods flowMethods(flowTypes);

        std::vector<ChangeRateModifiersForSingleFlowMethod> sets;
        // Each treated kind gets a set of its own with a single modifier whose type fits the kind.
        // A kind left out of the list counts as untreated and takes the plain path for its change
        // rates.
        for (Kind kind : options.treatedKinds)
        {
            RecordingChangeRateModifier modifier(kind == Kind::WaterFlowMethodsInGeneral ? ModifierType::RecirculateWater : ModifierType::RecirculateSediment,
                                                 kind, log, options.iterationRule, "Modifier");
            sets.emplace_back(std::vector<ChangeRateModifiersType*>{&modifier});
        }

        const RegularRiverSystemMethods regular(reachMethods, flowMethods, ChangeRateModifiers(sets));
        const AdditionalRiverSystemMethods additional{std::vector<AdditionalRiverSystemMethodType*>()};
        methods = std::make_unique<RiverSystemMethods>(regular, additional, *network.riverSystem, *overallMethods);
    }

    // One step in the order of the time loop (time-step factor 1), the clock kept.
    void step() { stepAsTheTimeLoopWithoutTheClock(*methods, *network.overallParameters); }

    // Members are destroyed from the last to the first, so methods goes before the overall methods
    // and the cells it refers to.
    std::shared_ptr<CallLog> log;
    NetworkFixtures::NetworkFixture network;
    std::unique_ptr<OverallMethods> overallMethods;
    std::unique_ptr<RiverSystemMethods> methods;
};

// The expected log, written out from the order the sweeps must follow.
struct Expected
{
    // Most entries read "label operation cell", for instance "BedSlope calculate 3"; calls for the
    // whole system have no cell number.
    std::vector<std::string> entries;

    void add(const std::string& entry) { entries.push_back(entry); }
    void add(const std::string& label, const std::string& operation, int cell)
    {
        entries.push_back(label + " " + operation + " " + std::to_string(cell));
    }
    // Every flow type of the list, water first, on one cell.
    void allFlowTypes(const std::string& operation, int cell)
    {
        add("Water", operation, cell);
        add("Bedload", operation, cell);
    }
    std::string tau(int reachCell) const { return "Tau" + std::to_string(userCellIDOf(reachCell)); }
    std::string width(int reachCell) const { return "Width" + std::to_string(userCellIDOf(reachCell)); }

    // Slopes, shear stress and active width of every reach and of the margin cells before it.
    void preparationPass()
    {
        // A headwater's margin comes right before its reach and borrows that reach's shear stress
        // and width methods. For cell 3 the order is cell 2 with Tau2 and Width2, then cell 3 with
        // the same two. Six cells with five entries each make 30; the downstream margin takes no
        // part.
        for (int reach : reachCells)
        {
            const int margin = marginFeeding(reach);
            if (margin >= 0)
            {
                add("BedSlope", "calculate", margin);
                add("WaterSlope", "calculate", margin);
                add("SedimentSlope", "reducedAndUnreduced", margin);
                add(tau(reach), "calculateTau", margin);
                add(width(reach), "calculateActiveWidth", margin);
            }
            add("BedSlope", "calculate", reach);
            add("WaterSlope", "calculate", reach);
            add("SedimentSlope", "reducedAndUnreduced", reach);
            add(tau(reach), "calculateTau", reach);
            add(width(reach), "calculateActiveWidth", reach);
        }
    }

    // Lists the treated path: input hooks, a preparation, the passes, the final hooks and a second
    // preparation. One pass has 92 entries: 21 for the rates, 18 on the way up, 46 on the way down
    // and 7 questions. With 37 entries before and 37 after, one pass gives 166 and three give 350.
    // This holds when no slope reads another; set flags would add entries.
    void modifiedChangeRatesOfWater(int passes)
    {
        for (int cell : allCells)
            add("Modifier", "inputModification", cell);
        preparationPass();
        for (int pass = 0; pass < passes; ++pass)
        {
            // Rate, hand-down and hook are finished on one cell before the next cell starts. The
            // hand-down comes before the hook, so a modifier works on a cell whose rate has been
            // handed down already. Only the treated flow computes rates here.
            for (int cell : allCells)
            {
                add("Water", "calculateChangeRate", cell);
                add("Water", "handDownChangeRate", cell);
                add("Modifier", "modificationBeforeUpdates", cell);
            }
            // The first sweep runs against the flow, over cells 5, 4, 3, 2, 1, 0, with a margin
            // after the reach it feeds. Both flows refresh their other parameters, although only
            // the water's rates were computed above.
            for (auto reach = reachCells.rbegin(); reach != reachCells.rend(); ++reach)
            {
                add("BedSlope", "calculate", *reach);
                allFlowTypes("updateOtherParameters", *reach);
                const int margin = marginFeeding(*reach);
                if (margin >= 0)
                {
                    add("BedSlope", "calculate", margin);
                    allFlowTypes("updateOtherParameters", margin);
                }
            }
            // The second sweep runs with the flow, over cells 0 to 5, now with the margin ahead of
            // its reach. The energy slopes wait for this sweep, so the bed slopes of all six cells
            // are new by then.
            for (int reach : reachCells)
            {
                const int margin = marginFeeding(reach);
                if (margin >= 0)
                {
                    allFlowTypes("handDownOtherParameters", margin);
                    add("WaterSlope", "calculate", margin);
                    add("SedimentSlope", "reducedAndUnreduced", margin);
                    add(tau(reach), "calculateTau", margin);
                    add(width(reach), "calculateActiveWidth", margin);
                    add("Water", "updateChangeRateDependingParameters", margin);
                }
                allFlowTypes("handDownOtherParameters", reach);
                // Margins borrow the shear stress and width methods but not this one: the
                // additional property is updated for reaches alone.
                add("Extra" + std::to_string(userCellIDOf(reach)) + " updateAdditionalRiverReachProperty");
                add("WaterSlope", "calculate", reach);
                add("SedimentSlope", "reducedAndUnreduced", reach);
                add(tau(reach), "calculateTau", reach);
                add(width(reach), "calculateActiveWidth", reach);
                // The treated flow refreshes what its rates depend on only after the slopes, shear
                // stress and width of the cell are new.
                add("Water", "updateChangeRateDependingParameters", reach);
            }
            // Every cell is asked in each pass, the downstream margin included; an early yes does
            // not cut the questions short.
            for (int cell : allCells)
                add("Modifier", "furtherModificationIterationNecessary", cell);
        }
        for (int cell : allCells)
            add("Modifier", "finalModification", cell);
        // The final hooks may have changed the cells, so slopes, shear stress and width are
        // computed once more before the next flow begins.
        preparationPass();
    }

    void untreatedChangeRates(const std::string& label)
    {
        // An untreated flow needs no sweeps. Each cell, the downstream margin included, goes
        // through its three calls before the next one starts, which makes 21 entries per flow.
        for (int cell : allCells)
        {
            add(label, "calculateChangeRate", cell);
            add(label, "handDownChangeRate", cell);
            add(label, "updateChangeRateDependingParameters", cell);
        }
    }

    // Everything after the change rates.
    void restOfStep()
    {
        // Both flows are asked before any change is computed, since one common step applies to
        // both. This part has 85 entries, which with 21 for each untreated flow makes 127 for a
        // plain step.
        add("Water calculateTimeStep");
        add("Bedload calculateTimeStep");
        // The smaller step, the sediment's 20 s, reaches every cell.
        for (int cell : allCells)
        {
            add("Water", "calculateChange", cell);
            // The change call also logs its time step, giving entries such as "Water
            // calculateChange 0 20".
            entries.back() += " 20";
            add("Bedload", "calculateChange", cell);
            entries.back() += " 20";
        }
        // This is a separate loop: no change is handed down until the changes of all cells have
        // been computed.
        for (int cell : allCells)
            allFlowTypes("handDownChange", cell);
        // The additional actions run when the changes are known but none has been applied yet.
        for (int reach : reachCells)
            add("Extra" + std::to_string(userCellIDOf(reach)), "typeSpecificAction", reach);
        // Margins are left out: their changes are computed and handed down but not applied.
        for (int reach : reachCells)
            allFlowTypes("applyChange", reach);
        // Bed slopes are renewed once the changes are applied. The energy slopes follow only after
        // the other parameters have been updated up the network and handed down again.
        add("BedSlope calculateAll");
        for (auto cell = allCells.rbegin(); cell != allCells.rend(); ++cell)
            allFlowTypes("updateOtherParameters", *cell);
        for (int cell : allCells)
            allFlowTypes("handDownOtherParameters", cell);
        add("WaterSlope calculateAll");
        add("SedimentSlope reducedAndUnreducedAll");
        // Here shear stress is finished for all reaches before the first width, unlike the
        // change-rate sweeps, which do both cell by cell. Margins are skipped.
        for (int reach : reachCells)
            add(tau(reach), "calculateTau", reach);
        for (int reach : reachCells)
            add(width(reach), "calculateActiveWidth", reach);
        for (int reach : reachCells)
            add("Extra" + std::to_string(userCellIDOf(reach)) + " updateAdditionalRiverReachProperty");
    }
};

// Two lists that agree up to the end of the shorter one differ at that end: for {a, b} against {a}
// the report names entry 1, expected 'b', got '<end>'.
std::string mismatchReport(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    std::ostringstream report;
    const std::size_t common = std::min(expected.size(), actual.size());
    std::size_t first = 0;
    while (first < common && expected[first] == actual[first])
        ++first;
    report << "sizes " << expected.size() << " and " << actual.size() << "; first difference at entry " << first << ": expected '"
           << (first < expected.size() ? expected[first] : "<end>") << "', got '" << (first < actual.size() ? actual[first] : "<end>") << "'";
    return report.str();
}

// The water finishes its rates on all seven cells before the bedload begins, and no modifier hook
// may appear in the log.
TEST(RiverSystemMethodsStep, WithoutModifiersFollowsTheOrderOfTheTimeStep)
{
    SteppedNetwork stepped;
    stepped.step();

    Expected expected;
    expected.untreatedChangeRates("Water");
    expected.untreatedChangeRates("Bedload");
    expected.restOfStep();
    // What is streamed into an assertion is evaluated only when it fails, so the report costs
    // nothing in a passing run.
    EXPECT_EQ(expected.entries, stepped.log->entries) << mismatchReport(expected.entries, stepped.log->entries);
}

// Only the water is treated, so the log holds its 166 entries, then 21 for the bedload and 85 for
// the rest of the step, 272 in all.
TEST(RiverSystemMethodsStep, WithWaterModifiersRunsOnePassAndBorrowsTheFedReachMethodsForMargins)
{
    Options options;
    options.treatedKinds = {Kind::WaterFlowMethodsInGeneral};
    SteppedNetwork stepped(options);
    stepped.step();

    Expected expected;
    expected.modifiedChangeRatesOfWater(1);
    // The sediment flow, untreated, follows the whole procedure of the water flow.
    expected.untreatedChangeRates("Bedload");
    expected.restOfStep();
    EXPECT_EQ(expected.entries, stepped.log->entries) << mismatchReport(expected.entries, stepped.log->entries);
}

// The input hooks, the final hooks and both preparations still run just once; further passes
// repeat the middle part only. Calling the change-rate part alone keeps the rest of the step out
// of the log, which leaves 350 entries for the water and 21 for the bedload.
TEST(RiverSystemMethodsStep, ModifierAskingForAnotherPassGetsIt)
{
    Options options;
    options.treatedKinds = {Kind::WaterFlowMethodsInGeneral};
    options.iterationRule = RecordingChangeRateModifier::untilPasses(3);
    SteppedNetwork stepped(options);
    stepped.methods->calculateAndModifyChangeRates();

    Expected expected;
    expected.modifiedChangeRatesOfWater(3);
    expected.untreatedChangeRates("Bedload");
    EXPECT_EQ(expected.entries, stepped.log->entries) << mismatchReport(expected.entries, stepped.log->entries);
}

TEST(RiverSystemMethodsStep, TreatedSedimentFlowNeverSweepsTheDownstreamMargin)
{
    Options options;
    options.treatedKinds = {Kind::SedimentFlowMethodsInGeneral};
    SteppedNetwork stepped(options);
    stepped.methods->calculateAndModifyChangeRates();

    // Cell 6 turns up once in this selection, from the untreated water loop, so there are seven
    // entries for water and six for bedload. Water still runs first although only the second flow
    // is treated.
    const std::vector<std::string> depending = stepped.log->of("updateChangeRateDependingParameters");
    // Water untreated: every cell; sediment treated: margins of the headwaters and the reaches only.
    const std::vector<std::string> expected{
        "Water updateChangeRateDependingParameters 0",   "Water updateChangeRateDependingParameters 1",
        "Water updateChangeRateDependingParameters 2",   "Water updateChangeRateDependingParameters 3",
        "Water updateChangeRateDependingParameters 4",   "Water updateChangeRateDependingParameters 5",
        "Water updateChangeRateDependingParameters 6",   "Bedload updateChangeRateDependingParameters 0",
        "Bedload updateChangeRateDependingParameters 1", "Bedload updateChangeRateDependingParameters 2",
        "Bedload updateChangeRateDependingParameters 3", "Bedload updateChangeRateDependingParameters 4",
        "Bedload updateChangeRateDependingParameters 5"};
    EXPECT_EQ(expected, depending);
    // The downstream margin cell takes part in the per-cell loops only.
    std::vector<std::string> atOutletMargin;
    // The comparison covers the last two characters, blank included, so a longer number ending in
    // 6 would not match. The length is tested first because compare throws when the start position
    // lies beyond the end of the string.
    for (const std::string& entry : stepped.log->entries)
        if (entry.size() > 2 && entry.compare(entry.size() - 2, 2, " 6") == 0)
            atOutletMargin.push_back(entry);
    const std::vector<std::string> expectedAtOutletMargin{
        "Water calculateChangeRate 6",  "Water handDownChangeRate 6",          "Water updateChangeRateDependingParameters 6",
        "Modifier inputModification 6", "Bedload calculateChangeRate 6",       "Bedload handDownChangeRate 6",
        "Modifier modificationBeforeUpdates 6", "Modifier furtherModificationIterationNecessary 6", "Modifier finalModification 6"};
    EXPECT_EQ(expectedAtOutletMargin, atOutletMargin);
}

TEST(RiverSystemMethodsStep, ChangeRatesWriteBorrowedShearStressIntoMarginsButNotIntoTheOutletMargin)
{
    Options options;
    options.treatedKinds = {Kind::WaterFlowMethodsInGeneral};
    SteppedNetwork stepped(options);
    // The shear stress doubles return 10.0, so a cell still at -1.0 was not touched. Margins 0 and
    // 2 get their value by way of reaches 1 and 2; the downstream margin feeds no reach and so has
    // no method to borrow.
    for (int cell : allCells)
        stepped.network.cell(cell).regularRiverReachProperties.bedShearStress = -1.0;
    stepped.methods->calculateAndModifyChangeRates();

    for (int cell : {0, 1, 2, 3, 4, 5})
        EXPECT_EQ(10.0, stepped.network.cell(cell).regularRiverReachProperties.bedShearStress) << cell;
    EXPECT_EQ(-1.0, stepped.network.cell(6).regularRiverReachProperties.bedShearStress);
    EXPECT_EQ(3.0, stepped.network.cell(0).regularRiverReachProperties.activeWidth);
}

// The one-cell and the whole-system slope updates recompute the slopes that read the one just stored.
struct CascadeCase
{
    // Becomes the suffix of the test's name, so it must be unique and consist of letters, digits
    // or underscores.
    const char* name;
    Flags flags;
    std::vector<std::string> afterBedSlopeOfCell3;
    std::vector<std::string> afterBedSlopesOfSystem;
    std::vector<std::string> afterWaterEnergySlopesOfSystem;
};

// Holds no state; each case builds its own network from the flags in its parameter.
class SlopeCascade : public ::testing::TestWithParam<CascadeCase>
{
};

// Three entry points are tried with the same flags: the bed slope of one cell, all bed slopes and
// all water energy slopes. The log is emptied between them so that each list stands alone.
TEST_P(SlopeCascade, RecomputesDependentSlopesByTheFlags)
{
    Options options;
    options.flags = GetParam().flags;
    SteppedNetwork stepped(options);
    const RegularRiverSystemMethods& regular = stepped.methods->regularRiverSystemMethods;

    regular.updateBedSlope(stepped.network.cell(3), *stepped.overallMethods);
    EXPECT_EQ(GetParam().afterBedSlopeOfCell3, stepped.log->entries);

    stepped.log->clear();
    stepped.methods->updateBedSlopes();
    EXPECT_EQ(GetParam().afterBedSlopesOfSystem, stepped.log->entries);

    stepped.log->clear();
    // The bed slope is not renewed from here, so only the sediment slope can follow the water
    // slope.
    regular.updateWaterEnergySlopes(*stepped.network.riverSystem, *stepped.overallMethods);
    EXPECT_EQ(GetParam().afterWaterEnergySlopesOfSystem, stepped.log->entries);
}

// The flags stand in the order water reads bed, sediment reads bed, sediment reads water. With
// {true, false, true} a new bed slope renews the water slope, and that in turn the sediment slope;
// started at the water slope, the same case skips the first link. With all three set, one sediment
// evaluation comes through the water slope and one straight from the bed slope.
INSTANTIATE_TEST_SUITE_P(
    Flags, SlopeCascade,
    ::testing::Values(
        CascadeCase{"NoSlopeReadsAnother", {false, false, false},
                    {"BedSlope calculate 3"},
                    {"BedSlope calculateAll"},
                    {"WaterSlope calculateAll"}},
        CascadeCase{"WaterReadsBedslope", {true, false, false},
                    {"BedSlope calculate 3", "WaterSlope calculate 3"},
                    {"BedSlope calculateAll", "WaterSlope calculateAll"},
                    {"WaterSlope calculateAll"}},
        CascadeCase{"SedimentReadsBedslope", {false, true, false},
                    {"BedSlope calculate 3", "SedimentSlope reducedAndUnreduced 3"},
                    {"BedSlope calculateAll", "SedimentSlope reducedAndUnreducedAll"},
                    {"WaterSlope calculateAll"}},
        CascadeCase{"WaterReadsBedslopeSedimentReadsWaterslope", {true, false, true},
                    {"BedSlope calculate 3", "WaterSlope calculate 3", "SedimentSlope reducedAndUnreduced 3"},
                    {"BedSlope calculateAll", "WaterSlope calculateAll", "SedimentSlope reducedAndUnreducedAll"},
                    {"WaterSlope calculateAll", "SedimentSlope reducedAndUnreducedAll"}},
        // Both flags of the sediment slope: evaluated twice after a new bed slope.
        CascadeCase{"WaterReadsBedslopeSedimentReadsBoth", {true, true, true},
                    {"BedSlope calculate 3", "WaterSlope calculate 3", "SedimentSlope reducedAndUnreduced 3",
                     "SedimentSlope reducedAndUnreduced 3"},
                    {"BedSlope calculateAll", "WaterSlope calculateAll", "SedimentSlope reducedAndUnreducedAll",
                     "SedimentSlope reducedAndUnreducedAll"},
                    {"WaterSlope calculateAll", "SedimentSlope reducedAndUnreducedAll"}}),
    [](const ::testing::TestParamInfo<CascadeCase>& info) { return std::string(info.param.name); });

// The modified change-rate sweeps follow the same cascades per cell: before and after the passes every
// slope of the cell, within a pass the bed slope downstream to upstream and then the energy slopes.
struct SweepCascadeCase
{
    const char* name;
    Flags flags;
    std::vector<std::string> afterBedSlope;
    // Holds only the water slope and what it sets off; the sediment slope's own evaluation is
    // added by the test.
    std::vector<std::string> afterWaterEnergySlope;
};

class SweepSlopeCascade : public ::testing::TestWithParam<SweepCascadeCase>
{
};

// Cell 3 goes through its slopes three times: in the preparation, in the single pass and in the
// preparation after the final hooks. Each round logs the bed list, the water list and one direct
// sediment entry. Without flags that makes 3 x 3 = 9 entries; with all flags it is 3 x (4 + 2 + 1)
// = 21.
TEST_P(SweepSlopeCascade, ModifiedChangeRatesRecomputeDependentSlopesOfEveryCellByTheFlags)
{
    Options options;
    options.flags = GetParam().flags;
    options.treatedKinds = {Kind::WaterFlowMethodsInGeneral};
    SteppedNetwork stepped(options);
    stepped.methods->calculateAndModifyChangeRates();

    std::vector<std::string> slopesOfCell3;
    // Keeping cell 3 alone brings the bed slope logged on the way up next to the energy slopes
    // logged on the way down, though other cells lie between them in the full log.
    for (const std::string& entry : stepped.log->entries)
        if (entry.find("Slope") != std::string::npos && entry.size() > 2 && entry.compare(entry.size() - 2, 2, " 3") == 0)
            slopesOfCell3.push_back(entry);

    const std::vector<std::string>& bed = GetParam().afterBedSlope;
    const std::vector<std::string>& water = GetParam().afterWaterEnergySlope;
    const std::string sediment = "SedimentSlope reducedAndUnreduced 3";
    std::vector<std::string> expected;
    const auto append = [&expected](const std::vector<std::string>& calls) { expected.insert(expected.end(), calls.begin(), calls.end()); };
    const auto everySlope = [&] {
        append(bed);
        append(water);
        expected.push_back(sediment);
    };
    everySlope();
    // This is the pass itself: the bed list comes from the upward sweep, the other two parts from
    // the downward one.
    append(bed);
    append(water);
    expected.push_back(sediment);
    everySlope();
    EXPECT_EQ(expected, slopesOfCell3) << mismatchReport(expected, slopesOfCell3);
}

// In the middle case the sediment slope is evaluated twice per round, once behind the bed slope
// and once in its own turn after the water slope, which gives 3 x (2 + 1 + 1) = 12 entries.
INSTANTIATE_TEST_SUITE_P(
    Flags, SweepSlopeCascade,
    ::testing::Values(
        SweepCascadeCase{"NoSlopeReadsAnother", {false, false, false},
                         {"BedSlope calculate 3"},
                         {"WaterSlope calculate 3"}},
        SweepCascadeCase{"SedimentReadsBedslope", {false, true, false},
                         {"BedSlope calculate 3", "SedimentSlope reducedAndUnreduced 3"},
                         {"WaterSlope calculate 3"}},
        SweepCascadeCase{"WaterReadsBedslopeSedimentReadsBoth", {true, true, true},
                         {"BedSlope calculate 3", "WaterSlope calculate 3", "SedimentSlope reducedAndUnreduced 3",
                          "SedimentSlope reducedAndUnreduced 3"},
                         {"WaterSlope calculate 3", "SedimentSlope reducedAndUnreduced 3"}}),
    [](const ::testing::TestParamInfo<SweepCascadeCase>& info) { return std::string(info.param.name); });

// The first water evaluation follows the new bed slope. The second belongs to the energy slopes,
// which are renewed after the other parameters have been updated in between. The sediment slope
// reads neither of the two here and runs once.
TEST(RiverSystemMethodsRegularUpdate, WaterSlopeReadingTheBedSlopeIsEvaluatedTwice)
{
    Options options;
    options.flags.waterUsesBedslope = true;
    SteppedNetwork stepped(options);
    stepped.methods->updateRegularProperties();

    // The lambda runs on the spot, so the filtered list can be const.
    const std::vector<std::string> slopes = [&] {
        std::vector<std::string> result;
        for (const std::string& entry : stepped.log->entries)
            if (entry.find("Slope") != std::string::npos)
                result.push_back(entry);
        return result;
    }();
    const std::vector<std::string> expected{"BedSlope calculateAll", "WaterSlope calculateAll", "WaterSlope calculateAll",
                                            "SedimentSlope reducedAndUnreducedAll"};
    EXPECT_EQ(expected, slopes);
}

TEST(RiverSystemMethodsRegularUpdate, StoresSlopesInEveryCellIncludingMargins)
{
    SteppedNetwork stepped;
    stepped.methods->updateBedSlopes();
    stepped.methods->updateEnergySlopes();
    // The whole-system calls fill all seven cells, so margins get their slopes here without
    // borrowing from a reach.
    for (int cell : allCells)
    {
        const RegularRiverReachProperties& values = stepped.network.cell(cell).regularRiverReachProperties;
        EXPECT_EQ(0.01, values.bedslope) << cell;
        EXPECT_EQ(0.02, values.waterEnergyslope) << cell;
        EXPECT_EQ(0.03, values.sedimentEnergyslope) << cell;
        // One sediment call yields two values: 0.03 is stored as the reduced slope and 1.03 as the
        // unreduced one, so swapping them would be noticed.
        EXPECT_EQ(1.03, values.unreducedSedimentEnergyslope) << cell;
    }
}

TEST(RiverSystemMethodsFailures, WaterFlowMustStandFirst)
{
    SteppedNetwork waterFirst;
    EXPECT_NO_THROW(waterFirst.methods->throwExceptionIfWaterFlowIsNotHighestOrderFlowMethod());

    Options options;
    options.waterFirst = false;
    SteppedNetwork sedimentFirst(options);
    EXPECT_EQ(thrownText([&] { sedimentFirst.methods->throwExceptionIfWaterFlowIsNotHighestOrderFlowMethod(); }),
              "WaterFlow is not highest order FlowMethod!!");

    // An empty list has no first flow to look at, which ends in std::out_of_range and not in the
    // message above.
    const RegularRiverSystemMethods withoutFlowTypes({}, FlowMethods(), ChangeRateModifiers({}));
    EXPECT_THROW(withoutFlowTypes.throwExceptionIfWaterFlowIsNotHighestOrderFlowMethod(), std::out_of_range);
}

// The sediment flow is looked up before the first water cell is computed. Its absence therefore
// leaves the log empty, even though the water alone could have started.
TEST(RiverSystemMethodsFailures, WithoutSedimentFlowChangeRatesFailBeforeAnyCellIsTouched)
{
    Options options;
    options.withSedimentFlow = false;
    options.treatedKinds = {};
    SteppedNetwork stepped(options);
    const std::string notUsed = "In this simulation, this type of flow method is not used.";

    EXPECT_EQ(thrownText([&] { stepped.methods->calculateAndModifyChangeRates(); }), notUsed);
    EXPECT_TRUE(stepped.log->entries.empty());

    // The active width is computed with the sediment flow as an argument, so this update needs it
    // too and must fail before the first reach.
    EXPECT_EQ(thrownText([&] { stepped.methods->regularRiverSystemMethods.updateActiveWidths(); }), notUsed);
    EXPECT_TRUE(stepped.log->of("calculateActiveWidth").empty());
}

// The second flow carries the tag of a sediment flow but is not a SedimentFlowMethods object, so
// the tag alone must not be enough. With no reach methods in the set, the refusal has to come from
// the lookup itself.
TEST(RiverSystemMethodsFailures, SedimentFlowTagOnAnotherClassIsRefused)
{
    auto log = std::make_shared<CallLog>();
    RecordingWaterFlowType water(log, 1.0);
    RecordingSedimentFlowType impostor(log, 1.0);
    const RegularRiverSystemMethods regular({}, FlowMethods({&water, &impostor}), ChangeRateModifiers({}));
    EXPECT_EQ(thrownText([&] { regular.updateActiveWidths(); }), "Action on not matching types of flow methods");
}

// The water double throws in its hand-down at the first cell. The exception text must arrive
// unchanged, cell 1 is never begun and the bedload is never called, so the log ends with the call
// that failed.
TEST(RiverSystemMethodsFailures, SweepFailurePassesThroughAndLeavesTheSedimentFlowAlone)
{
    auto log = std::make_shared<CallLog>();
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    const FixedValueCalcGradient slope(0.01);
    const FixedValueFlowResistance flowResistance(0.1);
    const FixedValueCalcBedloadVelocity velocity(0.5);
    const OverallMethods overallMethods(&slope, &slope, &slope, &flowResistance, &velocity);
    RecordingWaterFlowType water(log, 1.0, CombinerVariables::TypesOfFlowMethods::ExplicitKinematicWave, "Water", "handDownChangeRate");
    LoggingSedimentFlowKind bedload(CombinerVariables::TypesOfSedimentFlowMethods::BedloadFlowMethods, "Bedload", log, overallMethods);
    SedimentFlowMethods sediment({&bedload}, false);
    RegularRiverSystemMethods regular({}, FlowMethods({&water, &sediment}), ChangeRateModifiers({}));
    // Drops whatever was logged while the sets were being built.
    log->clear();
    EXPECT_EQ(thrownText([&] { regular.calculateAndModifyChangeRates(*network.riverSystem, overallMethods); }),
              "Water fails in handDownChangeRate");
    const std::vector<std::string> expected{"Water calculateChangeRate 0", "Water handDownChangeRate 0"};
    EXPECT_EQ(expected, log->entries);
}

// The reach methods were handed over in the order 4, 1, 5, 3 and must come out as 1, 3, 4, 5, in a
// copy as well, because the sweeps depend on that order.
TEST(RiverSystemMethodsParts, ReachMethodsAreSweptInCellOrderAndCopiesKeepIt)
{
    SteppedNetwork stepped;
    const RegularRiverSystemMethods copy(stepped.methods->regularRiverSystemMethods);
    std::vector<int> order;
    for (const RiverReachMethods& reachMethods : copy.riverReachMethods)
        order.push_back(reachMethods.riverReachProperties->internalCellID);
    EXPECT_EQ(reachCells, order);
    // The count includes the margins: four reaches and three margin cells.
    EXPECT_EQ(7, stepped.methods->getNumberOfCells());
}

TEST(RiverSystemMethodsParts, RecordCarriesBothCellIDsOfEveryReachMethodSet)
{
    SteppedNetwork stepped;
    const ConstructionVariables record = stepped.methods->createConstructionVariables();
    EXPECT_EQ(CombinerVariables::TypesOfCombinersAndInterfaces::RiverSystemMethods, record.interfaceOrCombinerType);
    EXPECT_EQ("", record.realisationType);
    ASSERT_EQ(2u, record.labelledObjects.size());

    const ConstructionVariables& additional = record.labelledObjects.at("additionalRiverSystemMethods").at(0);
    EXPECT_EQ(CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverSystemMethods, additional.interfaceOrCombinerType);
    // The key has to be present even for an empty list; the at() below would throw without it.
    ASSERT_EQ(1u, additional.labelledObjects.count("constitutingAdditionalRiverSystemMethodTypes"));
    EXPECT_TRUE(additional.labelledObjects.at("constitutingAdditionalRiverSystemMethodTypes").empty());

    ASSERT_EQ(1u, record.labelledObjects.at("regularRiverSystemMethods").size());
    const ConstructionVariables& regular = record.labelledObjects.at("regularRiverSystemMethods").at(0);
    EXPECT_EQ(CombinerVariables::TypesOfCombinersAndInterfaces::RegularRiverSystemMethods, regular.interfaceOrCombinerType);
    EXPECT_EQ(1u, regular.labelledObjects.at("flowMethods").size());
    EXPECT_EQ(1u, regular.labelledObjects.at("changeRateModifiers").size());
    const std::vector<ConstructionVariables>& reaches = regular.labelledObjects.at("riverReachMethods");
    // Stops the test on a wrong size, because the loop uses the same index for reachCells.
    ASSERT_EQ(4u, reaches.size());
    for (std::size_t i = 0; i < reaches.size(); ++i)
    {
        // Real number and user number stand side by side: for i = 1 the record holds
        // internalCellID 3 and cellID 2.
        EXPECT_EQ(std::vector<int>{reachCells[i]}, reaches[i].labelledInts.at("internalCellID"));
        EXPECT_EQ(std::vector<int>{userCellIDOf(reachCells[i])}, reaches[i].labelledInts.at("cellID"));
    }
}

// The doubles are told apart by the number they are given, not by their name: First and Third
// share the number 1 and count as duplicates.
TEST(AdditionalRiverSystemMethodsTest, OwnsCopiesRefusesDuplicatesAndActsInListOrder)
{
    auto log = std::make_shared<CallLog>();
    LoggingAdditionalRiverSystemMethod first(1, "First", log);
    LoggingAdditionalRiverSystemMethod second(0, "Second", log);
    LoggingAdditionalRiverSystemMethod sameTypeAsFirst(1, "Third", log);

    EXPECT_EQ(thrownText([&] { AdditionalRiverSystemMethods duplicates({&first, &second, &sameTypeAsFirst}); }),
              "Construction with duplicate combiner variables");
    EXPECT_TRUE(log->entries.empty()) << "nothing may be copied before the check";

    SteppedNetwork stepped;
    // First has the number 1 and Second the number 0, so the order First, Second below is that of
    // the list and not of the numbers.
    AdditionalRiverSystemMethods methods({&first, &second});
    const AdditionalRiverSystemMethods copy(methods);
    // Two rounds of copies are expected: one for the set made from the originals and one for the
    // copy of that set.
    EXPECT_EQ((std::vector<std::string>{"First copy", "Second copy", "First copy", "Second copy"}), log->entries);
    log->clear();

    // The log of the additional methods is not emptied after this construction, so the facade's
    // own round of copies opens the list expected below. The stepped network writes to a different
    // log and does not mix in.
    RiverSystemMethods facade(stepped.methods->regularRiverSystemMethods, copy, *stepped.network.riverSystem, *stepped.overallMethods);
    stepped.log->clear();
    facade.performAdditionalRiverSystemActions();
    facade.updateAdditionalRiverSystemProperties();
    EXPECT_EQ((std::vector<std::string>{"First copy", "Second copy", "First typeSpecificAction", "Second typeSpecificAction",
                                        "First updateAdditionalRiverSystemProperty", "Second updateAdditionalRiverSystemProperty"}),
              log->entries);

    const ConstructionVariables record = copy.createConstructionVariables();
    const std::vector<ConstructionVariables>& elements = record.labelledObjects.at("constitutingAdditionalRiverSystemMethodTypes");
    ASSERT_EQ(2u, elements.size());
    EXPECT_EQ("First", elements[0].realisationType);
    EXPECT_EQ("Second", elements[1].realisationType);
}

} // namespace
} // namespace Kavrino

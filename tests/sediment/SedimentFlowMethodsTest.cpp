/*
 * Exercises a container that runs several kinds of sediment transport as one, with logging doubles
 * as the kinds. The doubles write their label, the operation and the cell number into a shared
 * log, from which the tests read which kind was asked and in what order. The change rate is summed
 * over the kinds and the time step is their minimum, whereas the other per-cell operations go to
 * the first kind alone. Construction refuses duplicate types and otherwise copies the kinds it is
 * given. A cell length that is not finite and positive stops the change rate before a kind runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/OverallMethods.h"
#include "foundation/Grains.h"
#include "sediment/SedimentFlowMethods.h"
#include "support/EngineDoubles.h"
#include "support/FlowDoubles.h"
#include "support/GrainMixtures.h"
#include "support/NetworkFixtures.h"
#include "support/RiverSystemDoubles.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using SedimentType = CombinerVariables::TypesOfSedimentFlowMethods;

// Surroundings for the logging kinds. Members are initialised in the order of their declaration,
// so slope, flowResistance and velocity have to stay above overallMethods, whose constructor
// receives their addresses.
struct Kinds
{
    Kinds()
        : log(std::make_shared<CallLog>()),
          slope(0.01),
          flowResistance(0.1),
          velocity(0.5),
          overallMethods(&slope, &slope, &slope, &flowResistance, &velocity),
          network(NetworkFixtures::buildChainOfThreeReaches())
    {
    }

    // The kinds made here share one log. The change rate of a kind is the active layer of the cell
    // times rateFactor, so the default of 0.0 contributes nothing; timeStep is the candidate it
    // offers to calculateTimeStep.
    std::unique_ptr<LoggingSedimentFlowKind> kind(SedimentType type, const std::string& label, double timeStep = 100.0, double rateFactor = 0.0)
    {
        return std::make_unique<LoggingSedimentFlowKind>(type, label, log, overallMethods, timeStep, rateFactor);
    }

    // Shared ownership lets the log outlive the kinds, so that even their destruction can be read
    // from it.
    std::shared_ptr<CallLog> log;
    FixedValueCalcGradient slope;
    FixedValueFlowResistance flowResistance;
    FixedValueCalcBedloadVelocity velocity;
    OverallMethods overallMethods;
    NetworkFixtures::NetworkFixture network;
};


TEST(SedimentFlowMethodsTest, TwoKindsOfOneTypeAreRefusedBeforeAnythingIsCopied)
{
    Kinds kinds;
    auto first = kinds.kind(SedimentType::BedloadFlowMethods, "First");
    auto second = kinds.kind(SedimentType::BedloadFlowMethods, "Second");
    // Drops earlier entries, so that the last check sees just what the refused construction did.
    kinds.log->clear();
    EXPECT_EQ("Construction with duplicate combiner variables",
              thrownText([&] { SedimentFlowMethods sediment({first.get(), second.get()}, false); }));
    // Copying a kind leaves an entry. An empty log therefore shows that the types were compared
    // before the first copy was made.
    EXPECT_TRUE(kinds.log->entries.empty());
}

TEST(SedimentFlowMethodsTest, KeepsTheGivenOrderAndTheFirstKindPerformsThePerCellOperations)
{
    Kinds kinds;
    auto bedload = kinds.kind(SedimentType::BedloadFlowMethods, "Bedload");
    auto suspension = kinds.kind(SedimentType::SuspensionLoadFlowMethods, "Suspension");
    // The container works on copies of the kinds; the two unique_ptr objects keep owning the
    // originals.
    const SedimentFlowMethods sediment({bedload.get(), suspension.get()}, true);

    // Pins the number behind the enumerator, which a comparison by name would not do if the
    // enumerators were reordered.
    EXPECT_EQ(3, static_cast<int>(sediment.typeOfFlowMethods));
    EXPECT_EQ(CombinerVariables::TypesOfGeneralFlowMethods::SedimentFlowMethodsInGeneral, sediment.typeOfGeneralFlowMethods);
    EXPECT_EQ("SedimentFlowMethods", sediment.getTypeOfFlowMethodsAsString());
    EXPECT_EQ((std::vector<std::string>{"BedloadFlowMethods", "SuspensionLoadFlowMethods"}), sediment.getTypesOfSedimentFlowMethodsAsString());
    EXPECT_EQ(2, sediment.getNumberOfSedimentFlowMethodsTypes());

    RiverReachProperties& cell = kinds.network.cell(2);
    kinds.log->clear();
    sediment.handDownChangeRate(cell);
    sediment.updateChangeRateDependingParameters(cell);
    sediment.calculateChange(cell, 4.0);
    sediment.handDownChange(cell);
    sediment.applyChange(cell);
    sediment.updateOtherParameters(cell);
    sediment.handDownOtherParameters(cell);
    // Seven calls give seven entries, all from the first kind; an operation passed to both kinds
    // would add a Suspension line. The 4 after calculateChange is the time step.
    const std::vector<std::string> expected{"Bedload handDownChangeRate 2",   "Bedload updateChangeRateDependingParameters 2",
                                            "Bedload calculateChange 2 4",    "Bedload handDownChange 2",
                                            "Bedload applyChange 2",          "Bedload updateOtherParameters 2",
                                            "Bedload handDownOtherParameters 2"};
    EXPECT_EQ(expected, kinds.log->entries);

    const ConstructionVariables record = sediment.createConstructionVariables();
    EXPECT_EQ(CombinerVariables::TypesOfCombinersAndInterfaces::FlowTypeMethods, record.interfaceOrCombinerType);
    EXPECT_EQ("SedimentFlowMethods", record.realisationType);
    EXPECT_EQ(std::vector<bool>{true}, record.labelledBools.at("updateErosionRatesInMarginCells"));
    // The kinds are recorded as nested records in the order of the container, so a container
    // rebuilt from them can have the same first kind.
    const std::vector<ConstructionVariables>& kindRecords = record.labelledObjects.at("constitutingSedimentFlowMethodsTypes");
    ASSERT_EQ(2u, kindRecords.size());
    EXPECT_EQ("BedloadFlowMethods", kindRecords[0].realisationType);
    EXPECT_EQ("SuspensionLoadFlowMethods", kindRecords[1].realisationType);
    EXPECT_TRUE(record.labelledDoubles.empty());
    EXPECT_TRUE(record.labelledInts.empty());
    EXPECT_TRUE(record.labelledStrings.empty());
}

TEST(SedimentFlowMethodsTest, ChangeRateIsTheSumOfTheKindsRates)
{
    Kinds kinds;
    auto bedload = kinds.kind(SedimentType::BedloadFlowMethods, "Bedload", 100.0, 1.0);
    auto suspension = kinds.kind(SedimentType::SuspensionLoadFlowMethods, "Suspension", 100.0, 2.0);
    const SedimentFlowMethods sediment({bedload.get(), suspension.get()}, false);

    RiverReachProperties& reach = kinds.network.cell(2);
    sediment.calculateChangeRate(reach);
    // Both kinds scale the same active layer, by 1.0 and by 2.0, which makes three times layer 0
    // in sum.
    const Grains expected = reach.regularRiverReachProperties.strataPerUnitBedSurface.at(0) * 3.0;
    const std::vector<double> actualFractions = reach.regularRiverReachProperties.erosionRate.getOverallFractionalAbundance();
    const std::vector<double> expectedFractions = expected.getOverallFractionalAbundance();
    // Ends the test on unequal sizes, since the loop would otherwise index past the shorter
    // vector.
    ASSERT_EQ(expectedFractions.size(), actualFractions.size());
    for (std::size_t i = 0; i < expectedFractions.size(); ++i)
        EXPECT_DOUBLE_EQ(expectedFractions[i], actualFractions[i]);
}

// The change rate is 0.0 plus the kinds' rates in kind order, whether one kind's rate becomes it in
// place or a sum is formed: -0.0 ends as 0.0, and active layers of other grain types, met one after
// the other, give sums of their own.
TEST(SedimentFlowMethodsTest, ChangeRateIsZeroPlusTheRatesForEveryLayoutOfTheActiveLayer)
{
    using Kind = CombinerVariables::TypesOfGrains;
    Kinds kinds;
    auto bedload = kinds.kind(SedimentType::BedloadFlowMethods, "Bedload", 100.0, 1.0);
    auto suspension = kinds.kind(SedimentType::SuspensionLoadFlowMethods, "Suspension", 100.0, 2.0);
    const SedimentFlowMethods oneKind({bedload.get()}, false);
    const SedimentFlowMethods twoKinds({bedload.get(), suspension.get()}, false);
    struct Layer
    {
        int realCellID;
        Grains activeLayer;
    };
    // Grain types go from normal to normal and tracer and back to normal, on a different cell each
    // time. The same container meets them one after the other, so a sum still laid out for the
    // previous cell would show in the grain types or the sizes.
    const std::vector<Layer> layers{
        {2, normalOnly({-0.0, 0.02, 0.0})},
        {3, normalAndTracer({-0.0, 0.01, 0.0}, {0.03, -0.0, 0.0})},
        {1, normalOnly({0.5, -0.0, 0.25})},
    };
    for (const SedimentFlowMethods* sediment : {&oneKind, &twoKinds})
    {
        // One kind gives x, two kinds give x + 2x. Doubling is exact in binary, so x + 2x and x *
        // 3.0 each round the same number once, which is why exact equality can be asked for below.
        const double factor = sediment == &oneKind ? 1.0 : 3.0;
        for (const Layer& layer : layers)
        {
            RiverReachProperties& cell = kinds.network.cell(layer.realCellID);
            cell.regularRiverReachProperties.strataPerUnitBedSurface.at(0) = layer.activeLayer;
            sediment->calculateChangeRate(cell);
            const Grains& rate = cell.regularRiverReachProperties.erosionRate;
            ASSERT_EQ(rate.getTypesOfGrains(), layer.activeLayer.getTypesOfGrains());
            for (Kind kind : layer.activeLayer.getTypesOfGrains())
            {
                const std::vector<double> given = fractionsOf(layer.activeLayer, kind);
                const std::vector<double> actual = fractionsOf(rate, kind);
                ASSERT_EQ(actual.size(), given.size());
                for (std::size_t i = 0; i < given.size(); ++i)
                {
                    EXPECT_EQ(actual[i], given[i] * factor) << layer.realCellID << " " << i;
                    // The comparison above cannot see the sign, as -0.0 == 0.0 is true. Adding
                    // -0.0 to 0.0 gives 0.0, whereas a rate taken over without that addition would
                    // keep its sign bit.
                    EXPECT_FALSE(std::signbit(actual[i])) << layer.realCellID << " " << i;
                }
            }
        }
    }
}

TEST(SedimentFlowMethodsTest, MarginCellsKeepTheirErosionRateUnlessTheFlagAsksOtherwise)
{
    Kinds kinds;
    auto bedload = kinds.kind(SedimentType::BedloadFlowMethods, "Bedload", 100.0, 1.0);
    const SedimentFlowMethods keeping({bedload.get()}, false);
    const SedimentFlowMethods computing({bedload.get()}, true);

    // The chain has reaches 1 to 3; cells 0 and 4 are its upstream and downstream margins.
    for (int margin : {0, 4})
    {
        RiverReachProperties& cell = kinds.network.cell(margin);
        // A mixture that differs from the active layer, so that a kept rate and a computed one can
        // be told apart.
        const Grains given = NetworkFixtures::createNormalMixture(7.0);
        cell.regularRiverReachProperties.erosionRate = given;
        kinds.log->clear();
        keeping.calculateChangeRate(cell);
        EXPECT_TRUE(kinds.log->entries.empty()) << margin;
        EXPECT_EQ(given.getOverallFractionalAbundance(), cell.regularRiverReachProperties.erosionRate.getOverallFractionalAbundance());

        computing.calculateChangeRate(cell);
        // The call before left the log empty, so exactly one entry is due without clearing it
        // again.
        EXPECT_EQ(std::vector<std::string>{"Bedload calculateChangeRate " + std::to_string(margin)}, kinds.log->entries);
        // With a rate factor of 1.0 the computed rate equals the active layer and has replaced the
        // mixture of scale 7.
        EXPECT_EQ(cell.regularRiverReachProperties.strataPerUnitBedSurface.at(0).getOverallFractionalAbundance(),
                  cell.regularRiverReachProperties.erosionRate.getOverallFractionalAbundance());
    }
}

struct TimeStepCase
{
    const char* name;
    double first;
    double second;
    // NaN here means that the result has to be NaN as well.
    double expected;
};

class SedimentTimeStep : public ::testing::TestWithParam<TimeStepCase>
{
};

// Comparisons with NaN are false, so a later candidate replaces the current one only if it is
// really smaller: 3.0 does not displace a leading NaN, and a NaN in second place does not displace
// 4.0. With a NaN among the candidates the result thus depends on the order of the kinds.
TEST_P(SedimentTimeStep, SmallestFirstOfEqualNaNNeverReplaces)
{
    Kinds kinds;
    auto bedload = kinds.kind(SedimentType::BedloadFlowMethods, "Bedload", GetParam().first);
    auto suspension = kinds.kind(SedimentType::SuspensionLoadFlowMethods, "Suspension", GetParam().second);
    const SedimentFlowMethods sediment({bedload.get(), suspension.get()}, false);
    const double result = sediment.calculateTimeStep(*kinds.network.riverSystem);
    // NaN is unequal to itself, so EXPECT_EQ would fail even on the right result.
    if (std::isnan(GetParam().expected))
        EXPECT_TRUE(std::isnan(result));
    else
        EXPECT_EQ(GetParam().expected, result);
}

INSTANTIATE_TEST_SUITE_P(Candidates, SedimentTimeStep,
                         ::testing::Values(TimeStepCase{"SecondSmaller", 12.0, 8.0, 8.0},
                                           TimeStepCase{"FirstSmaller", 8.0, 12.0, 8.0},
                                           TimeStepCase{"FirstNaNStays", std::nan(""), 3.0, std::nan("")},
                                           TimeStepCase{"SecondNaNIgnored", 4.0, std::nan(""), 4.0}),
                         [](const ::testing::TestParamInfo<TimeStepCase>& info) { return std::string(info.param.name); });

TEST(SedimentFlowMethodsTest, LookupAndCopiesOfSingleKinds)
{
    Kinds kinds;
    auto bedload = kinds.kind(SedimentType::BedloadFlowMethods, "Bedload");
    SedimentFlowMethods sediment({bedload.get()}, false);

    EXPECT_EQ("In this simulation, this type of sediment flow methods is not used.",
              thrownText([&] { sediment.getSingleSedimentFlowMethodsTypeIterator(SedimentType::SuspensionLoadFlowMethods); }));
    // The caller owns the returned copy; the delete frees it in case the call does not throw.
    EXPECT_EQ("In this simulation, this type of sediment flow methods is not used.",
              thrownText([&] { delete sediment.createPointerCopyOfSingleSedimentFlowTypeMethods(SedimentType::SuspensionLoadFlowMethods); }));

    std::unique_ptr<SedimentFlowTypeMethods> copy(sediment.createPointerCopyOfSingleSedimentFlowTypeMethods(SedimentType::BedloadFlowMethods));
    // Different addresses show that a new object is handed out and not the one held by the
    // container.
    EXPECT_NE(sediment.getSingleSedimentFlowMethodsTypeConstIterator(SedimentType::BedloadFlowMethods)->get(), copy.get());
    EXPECT_EQ(SedimentType::BedloadFlowMethods, copy->getTypeOfSedimentFlowMethods());
    // With a single kind in the container the lookup has to land on the first position.
    EXPECT_EQ(sediment.getBeginSedimentFlowMethodsTypeIterator(), sediment.getSingleSedimentFlowMethodsTypeIterator(SedimentType::BedloadFlowMethods));
}

TEST(SedimentFlowMethodsTest, CopiesAreDeepAndConstructionFromTheInterfaceChecksTheType)
{
    Kinds kinds;
    auto bedload = kinds.kind(SedimentType::BedloadFlowMethods, "Bedload");
    const SedimentFlowMethods sediment({bedload.get()}, true);

    // From here the log counts copies: one for the polymorphic copy and one for the construction
    // from the interface pointer.
    kinds.log->clear();
    std::unique_ptr<FlowTypeMethods> copy(sediment.createFlowTypeMethodsPointerCopy());
    const SedimentFlowMethods fromInterface(copy.get());
    // Has to be read before copy.reset(), which adds an entry of its own.
    EXPECT_EQ((std::vector<std::string>{"Bedload copy", "Bedload copy"}), kinds.log->entries);
    EXPECT_TRUE(fromInterface.updateErosionRatesInMarginCells);
    EXPECT_TRUE(fromInterface.matchingTypesOfSedimentFlowMethods(sediment));
    copy.reset();
    // Destroying the first copy destroys its own kind; fromInterface holds another one, made
    // separately.
    EXPECT_EQ("Bedload destroyed", kinds.log->entries.back());

    // A water flow type shares the interface but is no sediment flow, so the constructor has to
    // detect the actual type and refuse it.
    RecordingWaterFlowType water(kinds.log, 1.0);
    EXPECT_EQ("Action on not matching types of flow methods", thrownText([&] { SedimentFlowMethods wrong(&water); }));
}

TEST(SedimentFlowMethodsTest, MatchingRespectsTheOrder)
{
    Kinds kinds;
    auto bedload = kinds.kind(SedimentType::BedloadFlowMethods, "Bedload");
    auto suspension = kinds.kind(SedimentType::SuspensionLoadFlowMethods, "Suspension");
    const SedimentFlowMethods suspensionFirst({suspension.get(), bedload.get()}, false);
    const SedimentFlowMethods bedloadFirst({bedload.get(), suspension.get()}, false);
    const SedimentFlowMethods bedloadOnly({bedload.get()}, false);
    // Differs from bedloadOnly in the margin flag, and the two still match: the comparison looks
    // at the types of the kinds and not at the flag.
    const SedimentFlowMethods bedloadOnlyAgain({bedload.get()}, true);
    // The same two types in another order do not match; the order matters because the first kind
    // performs the per-cell operations.
    EXPECT_FALSE(suspensionFirst.matchingTypesOfSedimentFlowMethods(bedloadFirst));
    EXPECT_TRUE(bedloadOnly.matchingTypesOfSedimentFlowMethods(bedloadOnlyAgain));
}

TEST(SedimentFlowMethodsTest, WithoutKindsOnlyTheChangeRateWorks)
{
    Kinds kinds;
    const SedimentFlowMethods empty({}, false);
    RiverReachProperties& reach = kinds.network.cell(1);
    // Starts from a rate that is not zero, so the check below proves that an empty sum is written
    // and the old value is not just left standing.
    reach.regularRiverReachProperties.erosionRate = NetworkFixtures::createNormalMixture(1.0);
    empty.calculateChangeRate(reach);
    EXPECT_TRUE(reach.regularRiverReachProperties.erosionRate.areFractionsZero());
    // These operations need a first kind. Without one they end in std::out_of_range, while the sum
    // over no kinds is simply zero.
    EXPECT_THROW(empty.handDownChangeRate(reach), std::out_of_range);
    EXPECT_THROW(empty.applyChange(reach), std::out_of_range);

    // A default-constructed container has no kinds and leaves the rates of margin cells alone.
    const SedimentFlowMethods byDefault;
    EXPECT_EQ(0, byDefault.getNumberOfSedimentFlowMethodsTypes());
    EXPECT_FALSE(byDefault.updateErosionRatesInMarginCells);
}

struct LengthCase
{
    const char* name;
    int realCellID;
    double length;
    // The whole message, with the length as a stream prints it by default: 0, -100, inf or nan.
    std::string expected;
};

void PrintTo(const LengthCase& c, std::ostream* os)
{
    *os << c.name;
}

class CellLengthOfTheSedimentFlow : public ::testing::TestWithParam<LengthCase>
{
};

// Every value per unit bed surface divides by the length: the sediment flow refuses the cell when it
// first meets it in a step, before any kind computes anything, margin cells included.
TEST_P(CellLengthOfTheSedimentFlow, NotFiniteAndPositiveIsRefusedNamingTheCell)
{
    const LengthCase& c = GetParam();
    Kinds kinds;
    auto bedload = kinds.kind(SedimentType::BedloadFlowMethods, "Bedload", 100.0, 1.0);
    // With the flag false the rate of a margin cell is kept, yet its length is checked all the
    // same: the check comes before the margins are skipped.
    const SedimentFlowMethods sediment({bedload.get()}, false);
    RegularRiverReachProperties& values = kinds.network.cell(c.realCellID).regularRiverReachProperties;
    values.length = c.length;
    // A recognisable rate that has to survive the refusal unchanged.
    values.erosionRate = NetworkFixtures::createNormalMixture(7.0);
    kinds.log->clear();

    EXPECT_EQ(c.expected, thrownText([&] { sediment.calculateChangeRate(kinds.network.cell(c.realCellID)); }));
    // No entry means that the kind was not asked, so the refusal precedes the whole computation.
    EXPECT_TRUE(kinds.log->entries.empty());
    EXPECT_EQ(NetworkFixtures::createNormalMixture(7.0).getOverallFractionalAbundance(), values.erosionRate.getOverallFractionalAbundance());
}

// Infinity is positive and NaN fails every ordering comparison, so a plain test for length <= 0
// would let both through. The messages use the names of the cells: cell 0 appears as the upstream
// margin at reach 1, not by its number.
INSTANTIATE_TEST_SUITE_P(
    Lengths, CellLengthOfTheSedimentFlow,
    ::testing::Values(LengthCase{"Zero", 2, 0.0, "The cell length at reach 2 is 0, but sediment transport needs a finite and positive length."},
                      LengthCase{"Negative", 2, -100.0, "The cell length at reach 2 is -100, but sediment transport needs a finite and positive length."},
                      LengthCase{"Infinite", 3, std::numeric_limits<double>::infinity(),
                                 "The cell length at reach 3 is inf, but sediment transport needs a finite and positive length."},
                      LengthCase{"NotANumber", 1, std::numeric_limits<double>::quiet_NaN(),
                                 "The cell length at reach 1 is nan, but sediment transport needs a finite and positive length."},
                      LengthCase{"UpstreamMarginWhoseRateIsKept", 0, 0.0,
                                 "The cell length at upstream margin at reach 1 is 0, but sediment transport needs a finite and positive length."}),
    [](const ::testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kavrino

/*
 * Checks the value semantics of a river cell: which IDs it accepts, and what construction,
 * copying, moving, assignment and recording do to its fields. Two sources supply the cells.
 * CellParts builds a lone cell without links, and the network fixtures supply reaches already
 * linked to their neighbours. Throughout, values such as IDs, margin flags and the strategies
 * travel with a cell, while links to neighbours and the ID map belong to its place in a network
 * and do not. Ownership is tested by comparing strategy addresses: a copy must hold different
 * objects, a move must hand over the same ones.
 */
#include "state/RiverReachProperties.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "state/InfinitelyDeepRectangularChannel.h"
#include "state/ParallelShiftOfBasicGeometry.h"
#include "state/PoleniSill.h"
#include "state/SingleLayerNoSorting.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace
{

using namespace Kavrino;
using namespace Kavrino::NetworkFixtures;

// The tests compare the complete thrown text with these two strings, so a change of wording in the
// class has to be repeated here.
const std::string unordered = "Cell-IDs have to be ordered from upstream to downstream.";
const std::string reservedID = "One of the cellID's (large negative number) is not allowed.";
// A cell with this ID is refused even when its order is valid, as in smallestInt -> 0.
constexpr int smallestInt = std::numeric_limits<int>::min();


// The parts of a cell, kept by the test so that the constructors' clones can be told apart from them.
struct CellParts
{
    // Members are initialised in the order of declaration. This one has to stay above regular,
    // which takes overall.get() in its initialiser.
    std::unique_ptr<OverallParameters> overall = createOverallParameters();
    RegularRiverReachProperties regular{overall.get(), 5.0, 50.0, false, -9999.0, 1.0, 1.0, 0.3, 0.0, 3.0,
                                        {createNormalMixture(0.01)}, 0.01, 0.01, 0.01, 0.01, 0.0, 0.0,
                                        createZeroMixture(), createZeroMixture(), createZeroMixture(),
                                        createZeroMixture(), createZeroMixture(), createZeroMixture()};
    AdditionalRiverReachProperties additional{std::vector<AdditionalRiverReachPropertyType*>()};
    SingleLayerNoSorting sorting{0.2};
    InfinitelyDeepRectangularChannel channel{3.0};
    // Holds the address of channel, so channel has to be declared first.
    ParallelShiftOfBasicGeometry behaviour{&channel, false};
    PoleniSill sill{3.0};

    // The strategies are cloned, but the cell keeps the plain pointer from overall.get(). A
    // CellParts therefore has to outlive the use of that pointer by the cells made from it.
    RiverReachProperties cell(int cellID, int downstreamCellID)
    {
        return RiverReachProperties(cellID, downstreamCellID, regular, additional, &sorting, &behaviour, &sill,
                                    overall.get());
    }
    // Leaves the downstream ID to the constructor, which takes the next integer: cell 1004 drains
    // to 1005.
    RiverReachProperties cellWithImpliedDownstream(int cellID)
    {
        return RiverReachProperties(cellID, regular, additional, &sorting, &behaviour, &sill, overall.get());
    }
};

TEST(RiverReachPropertiesTest, ConstructorChecksOrderBeforeTheReservedID)
{
    CellParts parts;
    struct Case
    {
        int cellID;
        int downstreamCellID;
        std::string message;
    };
    // The downstream ID has to be strictly larger than the cell's own, so 1005 -> 1005 fails just
    // as 1006 -> 1005 does. Negative IDs are accepted as long as the order holds, as the last case
    // shows.
    const std::vector<Case> cases{{1005, 1005, unordered},
                                  {1006, 1005, unordered},
                                  {smallestInt, 0, reservedID},
                                  // Both checks fail: the order comes first.
                                  {smallestInt, smallestInt, unordered},
                                  {1005, 1006, nothingThrown},
                                  {-3, std::numeric_limits<int>::max(), nothingThrown}};
    for (const Case& c : cases)
    {
        // The cell is a temporary that is dropped at once; only the message matters. The IDs are
        // streamed so that a failure names its row.
        EXPECT_EQ(thrownText([&] { parts.cell(c.cellID, c.downstreamCellID); }), c.message)
            << c.cellID << " -> " << c.downstreamCellID;
    }
}

TEST(RiverReachPropertiesTest, ConstructorStoresIDsAndClonesTheStrategies)
{
    CellParts parts;
    const RiverReachProperties cell = parts.cell(1003, 1007);
    EXPECT_EQ(cell.internalCellID, 1003);
    EXPECT_EQ(cell.internalDownstreamCellID, 1007);
    EXPECT_FALSE(cell.upstreamMarginCell);
    EXPECT_FALSE(cell.downstreamMarginCell);
    EXPECT_EQ(cell.numberOfUpstreamCells, 0);
    EXPECT_TRUE(cell.internalUpstreamCellIDs.empty());
    EXPECT_TRUE(cell.upstreamCells.empty());
    EXPECT_EQ(cell.downstreamCell, nullptr);
    EXPECT_EQ(cell.cellIDMap, nullptr);
    EXPECT_EQ(cell.overallParameters, parts.overall.get());
    EXPECT_DOUBLE_EQ(cell.regularRiverReachProperties.elevation, 5.0);
    ASSERT_NE(cell.strataSorting, nullptr);
    // The casts turn the address of the test's own object into a base pointer, the type the cell
    // holds. A different address means that the cell has its own clone.
    EXPECT_NE(cell.strataSorting.get(), static_cast<StrataSorting*>(&parts.sorting));
    EXPECT_NE(cell.geometricalChannelBehaviour.get(), static_cast<GeometricalChannelBehaviour*>(&parts.behaviour));
    EXPECT_NE(cell.sillProperties.get(), static_cast<SillProperties*>(&parts.sill));
    // The clone carries the state of its original: 0.2 is the thickness given to
    // CellParts::sorting.
    EXPECT_DOUBLE_EQ(cell.strataSorting->layerThickness, 0.2);
}

TEST(RiverReachPropertiesTest, ConstructorWithoutDownstreamIDOnlyRefusesTheReservedID)
{
    CellParts parts;
    const RiverReachProperties cell = parts.cellWithImpliedDownstream(1004);
    EXPECT_EQ(cell.internalDownstreamCellID, 1005);
    // The implied downstream ID would be one larger than smallestInt, so the order rule has
    // nothing to object to and only the check for the reserved ID can refuse this cell.
    EXPECT_EQ(thrownText([&] { parts.cellWithImpliedDownstream(smallestInt); }), reservedID);
    // The largest int has no successor; the cell is still built.
    EXPECT_EQ(parts.cellWithImpliedDownstream(std::numeric_limits<int>::max()).internalDownstreamCellID,
              std::numeric_limits<int>::max());
}

TEST(RiverReachPropertiesTest, CopyChecksTheOrderRuleWithItsMarginExceptions)
{
    CellParts parts;
    // Starts from a valid pair because the constructor would refuse 6 -> 0. The fields are
    // overwritten afterwards, and the rule is not applied again until the cell is copied.
    RiverReachProperties downstreamMargin = parts.cell(1, 2);
    downstreamMargin.internalCellID = 6;
    downstreamMargin.internalDownstreamCellID = 0;
    downstreamMargin.internalUpstreamCellIDs = {5};
    downstreamMargin.numberOfUpstreamCells = 1;
    // With the flag set, a downstream ID of 0 below the cell's own 6 is accepted. Clearing the
    // flag makes the same copy throw, which shows that the flag alone grants the exception.
    downstreamMargin.downstreamMarginCell = true;
    EXPECT_EQ(thrownText([&] { RiverReachProperties copy(downstreamMargin); }), nothingThrown);
    downstreamMargin.downstreamMarginCell = false;
    EXPECT_EQ(thrownText([&] { RiverReachProperties copy(downstreamMargin); }), unordered);

    RiverReachProperties upstream = parts.cell(4, 5);
    // Upstream IDs have to be strictly smaller than the cell's own. Here 4 equals the cell's ID
    // and breaks the rule, although 1 satisfies it, so one bad entry is enough.
    upstream.internalUpstreamCellIDs = {1, 4};
    EXPECT_EQ(thrownText([&] { RiverReachProperties copy(upstream); }), unordered);
    upstream.upstreamMarginCell = true;
    EXPECT_EQ(thrownText([&] { RiverReachProperties copy(upstream); }), nothingThrown);
    // Without the margin exception the list has to pass by itself, and it does: 1 and 3 are both
    // below 4.
    upstream.upstreamMarginCell = false;
    upstream.internalUpstreamCellIDs = {1, 3};
    EXPECT_EQ(thrownText([&] { RiverReachProperties copy(upstream); }), nothingThrown);
}

TEST(RiverReachPropertiesTest, CopyOfALinkedCellHasNoLinksAndItsOwnStrategies)
{
    NetworkFixture fixture = buildConfluenceNetwork();
    const RiverReachProperties& confluence = fixture.reach(3);
    // Makes sure that the source really has links; otherwise the checks for an empty list in the
    // copy would prove nothing.
    ASSERT_EQ(confluence.upstreamCells.size(), 2u);

    const RiverReachProperties copy(confluence);
    EXPECT_EQ(copy.internalCellID, confluence.internalCellID);
    EXPECT_EQ(copy.internalDownstreamCellID, confluence.internalDownstreamCellID);
    EXPECT_EQ(copy.internalUpstreamCellIDs, confluence.internalUpstreamCellIDs);
    EXPECT_EQ(copy.numberOfUpstreamCells, 2);
    EXPECT_EQ(copy.overallParameters, confluence.overallParameters);
    EXPECT_TRUE(copy.upstreamCells.empty());
    EXPECT_EQ(copy.downstreamCell, nullptr);
    EXPECT_EQ(copy.cellIDMap, nullptr);
    EXPECT_NE(copy.strataSorting.get(), confluence.strataSorting.get());
    EXPECT_NE(copy.geometricalChannelBehaviour.get(), confluence.geometricalChannelBehaviour.get());
    EXPECT_NE(copy.sillProperties.get(), confluence.sillProperties.get());
}

TEST(RiverReachPropertiesTest, DestroyingACopyLeavesTheSourceStrategiesIntact)
{
    CellParts parts;
    RiverReachProperties source = parts.cell(1001, 1002);
    {
        // The copy is changed and then destroyed at the end of this block. If the two cells shared
        // a strategy, the source would afterwards show 7.0 or refer to a destroyed object.
        RiverReachProperties copy(source);
        copy.strataSorting->layerThickness = 7.0;
    }
    EXPECT_DOUBLE_EQ(source.strataSorting->layerThickness, 0.2);
    EXPECT_EQ(source.sillProperties->createConstructionVariables().realisationType, "PoleniSill");
    EXPECT_EQ(source.geometricalChannelBehaviour->createConstructionVariables().realisationType,
              "ParallelShiftOfBasicGeometry");
}

TEST(RiverReachPropertiesTest, MarginCopiesSetTheirFlags)
{
    CellParts parts;
    RiverReachProperties cell = parts.cell(1001, 1002);
    // Both flags start as true, so each factory has to clear the flag it does not stand for as
    // well as set its own. Starting from false would hide a factory that merely leaves the other
    // flag alone.
    cell.upstreamMarginCell = true;
    cell.downstreamMarginCell = true;
    struct Case
    {
        // An ordinary function pointer is enough here because the three factories are static
        // members.
        RiverReachProperties (*copy)(const RiverReachProperties&);
        bool upstream;
        bool downstream;
    };
    const std::vector<Case> cases{{&RiverReachProperties::createCopyAsUpstreamMarginCell, true, false},
                                  {&RiverReachProperties::createCopyAsDownstreamMarginCell, false, true},
                                  {&RiverReachProperties::createCopyAsNonMarginCell, false, false}};
    for (const Case& c : cases)
    {
        const RiverReachProperties copy = c.copy(cell);
        EXPECT_EQ(copy.upstreamMarginCell, c.upstream);
        EXPECT_EQ(copy.downstreamMarginCell, c.downstream);
        EXPECT_TRUE(copy.upstreamCells.empty());
        EXPECT_EQ(copy.cellIDMap, nullptr);
        EXPECT_EQ(copy.internalCellID, 1001);
    }
}

TEST(RiverReachPropertiesTest, AssignmentKeepsTheTargetLinksAndMakesNoOrderCheck)
{
    NetworkFixture fixture = buildConfluenceNetwork();
    RiverReachProperties& target = fixture.reach(2);
    // The links are noted before any assignment, so that they can be compared with what the target
    // holds afterwards.
    RiverReachProperties* const downstream = target.downstreamCell;
    const std::vector<RiverReachProperties*> upstream = target.upstreamCells;
    const std::map<int, int>* const map = target.cellIDMap;

    // Self-assignment has to leave the cell usable: reach(2), which has ID 3, keeps its ID and its
    // link.
    target = target;
    EXPECT_EQ(target.internalCellID, 3);
    EXPECT_EQ(target.downstreamCell, downstream);

    CellParts parts;
    RiverReachProperties source = parts.cell(1001, 1002);
    source.internalCellID = 9;
    source.internalDownstreamCellID = 2;  // breaks the order rule: assignment does not check
    source.regularRiverReachProperties.elevation = 42.0;
    target = source;
    EXPECT_EQ(target.internalCellID, 9);
    EXPECT_EQ(target.internalDownstreamCellID, 2);
    EXPECT_DOUBLE_EQ(target.regularRiverReachProperties.elevation, 42.0);
    // The pointer to the overall parameters counts as part of the value and follows the source,
    // unlike the links checked below.
    EXPECT_EQ(target.overallParameters, parts.overall.get());
    EXPECT_EQ(target.downstreamCell, downstream);
    EXPECT_EQ(target.upstreamCells, upstream);
    EXPECT_EQ(target.cellIDMap, map);
    EXPECT_NE(target.strataSorting.get(), source.strataSorting.get());
    EXPECT_DOUBLE_EQ(target.strataSorting->layerThickness, 0.2);
}

TEST(RiverReachPropertiesTest, VectorCopyKeepsOrderWithoutLinks)
{
    NetworkFixture fixture = buildChainOfThreeReaches();
    const std::vector<RiverReachProperties> copies =
        RiverReachProperties::createVectorCopy(fixture.network().cellProperties);
    // Three reaches give five cells, because a margin cell is added at each end. Their IDs run
    // from 0 to 4 and so equal their positions, which the loop uses to check the order.
    ASSERT_EQ(copies.size(), 5u);
    for (std::size_t i = 0; i < copies.size(); ++i)
    {
        EXPECT_EQ(copies[i].internalCellID, static_cast<int>(i));
        EXPECT_TRUE(copies[i].upstreamCells.empty());
        EXPECT_EQ(copies[i].downstreamCell, nullptr);
        EXPECT_EQ(copies[i].cellIDMap, nullptr);
    }
    // The margin flags survive the copy although the links do not.
    EXPECT_TRUE(copies.front().upstreamMarginCell);
    EXPECT_TRUE(copies.back().downstreamMarginCell);
}

TEST(RiverReachPropertiesTest, RecordHoldsIDsFlagsAndPartsButNoLinks)
{
    NetworkFixture fixture = buildConfluenceNetwork();
    const ConstructionVariables record = fixture.reach(3).createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::RiverReachProperties);
    EXPECT_EQ(record.realisationType, "");
    EXPECT_EQ(record.labelledInts.at("internalCellID"), std::vector<int>{4});
    EXPECT_EQ(record.labelledInts.at("internalDownstreamCellID"), std::vector<int>{5});
    EXPECT_EQ(record.labelledInts.at("numberOfUpstreamCells"), std::vector<int>{2});
    EXPECT_EQ(record.labelledInts.at("internalUpstreamCellIDs"), (std::vector<int>{1, 3}));
    // The size checks make an extra label fail as well, so a field newly added to the record has
    // to be added to this test too.
    EXPECT_EQ(record.labelledInts.size(), 4u);
    EXPECT_EQ(record.labelledBools.at("upstreamMarginCell"), std::vector<bool>{false});
    EXPECT_EQ(record.labelledBools.at("downstreamMarginCell"), std::vector<bool>{false});
    EXPECT_EQ(record.labelledBools.size(), 2u);
    EXPECT_TRUE(record.labelledDoubles.empty());
    EXPECT_TRUE(record.labelledStrings.empty());

    // Pairs each label with the realisation type expected in its record. The two property sets
    // have an empty type, while the strategies name their concrete class.
    const std::vector<std::pair<std::string, std::string>> parts{
        {"regularRiverReachProperties", ""},
        {"additionalRiverReachProperties", ""},
        {"strataSorting", "TwoLayerWithContinuousUpdate"},
        {"geometricalChannelBehaviour", "ParallelShiftOfBasicGeometry"},
        {"sillProperties", "PoleniSill"}};
    EXPECT_EQ(record.labelledObjects.size(), parts.size());
    for (const auto& part : parts)
    {
        // These two checks stop the test on failure, since the last line of the loop calls at()
        // and front(), which need an existing label and a list that is not empty.
        ASSERT_EQ(record.labelledObjects.count(part.first), 1u) << part.first;
        ASSERT_EQ(record.labelledObjects.at(part.first).size(), 1u) << part.first;
        EXPECT_EQ(record.labelledObjects.at(part.first).front().realisationType, part.second) << part.first;
    }
    EXPECT_DOUBLE_EQ(
        record.labelledObjects.at("regularRiverReachProperties").front().labelledDoubles.at("elevation").front(), 10.0);
}

} // namespace

TEST(RiverReachPropertiesTest, MoveTakesTheValuesAndStrategiesOverButNoLinks)
{
    NetworkFixture fixture = buildConfluenceNetwork();
    RiverReachProperties& confluence = fixture.reach(3);
    // Noted before the move, to show later that the new cell holds this very object and not a
    // clone.
    const StrataSorting* const sorting = confluence.strataSorting.get();
    const std::vector<int> upstreamIDs = confluence.internalUpstreamCellIDs;

    RiverReachProperties moved(std::move(confluence));
    EXPECT_EQ(moved.internalCellID, 4);
    EXPECT_EQ(moved.internalDownstreamCellID, 5);
    EXPECT_EQ(moved.internalUpstreamCellIDs, upstreamIDs);
    EXPECT_EQ(moved.numberOfUpstreamCells, 2);
    EXPECT_EQ(moved.strataSorting.get(), sorting);
    EXPECT_EQ(moved.regularRiverReachProperties.strataPerUnitBedSurface.size(), 2u);
    EXPECT_DOUBLE_EQ(moved.regularRiverReachProperties.elevation, 10.0);
    EXPECT_TRUE(moved.upstreamCells.empty());
    EXPECT_EQ(moved.downstreamCell, nullptr);
    EXPECT_EQ(moved.cellIDMap, nullptr);

    // The source stays in the network's vector: it takes a value again and keeps its links.
    RiverReachProperties* const downstream = confluence.downstreamCell;
    // Copy assignment clones the strategies of moved. The object behind sorting is still alive in
    // moved at this point, so a different address in confluence proves that there are two objects.
    confluence = moved;
    EXPECT_EQ(confluence.downstreamCell, downstream);
    EXPECT_NE(confluence.strataSorting.get(), sorting);
    EXPECT_EQ(confluence.regularRiverReachProperties.strataPerUnitBedSurface.size(), 2u);
}

TEST(RiverReachPropertiesTest, MoveChecksTheOrderRuleBeforeAnythingMoves)
{
    CellParts parts;
    RiverReachProperties source = parts.cell(1001, 1002);
    // Gives the cell its own ID as downstream ID, which breaks the strict order.
    source.internalDownstreamCellID = 1001;
    EXPECT_EQ(thrownText([&] { RiverReachProperties moved(std::move(source)); }), unordered);
    // The refused move must leave the source whole: it still has its sorting strategy and the
    // single mixture that CellParts put into its strata.
    EXPECT_NE(source.strataSorting, nullptr);
    EXPECT_EQ(source.regularRiverReachProperties.strataPerUnitBedSurface.size(), 1u);

    // The margin exception holds for moves as it does for copies. This successful move comes last
    // because it takes the source's contents away.
    source.downstreamMarginCell = true;
    EXPECT_EQ(thrownText([&] { RiverReachProperties moved(std::move(source)); }), nothingThrown);
}

TEST(RiverReachPropertiesTest, MoveAssignmentKeepsTheTargetLinksAndMovingOntoItselfChangesNothing)
{
    NetworkFixture fixture = buildConfluenceNetwork();
    RiverReachProperties& target = fixture.reach(2);
    RiverReachProperties* const downstream = target.downstreamCell;
    const std::vector<RiverReachProperties*> upstream = target.upstreamCells;
    const std::map<int, int>* const map = target.cellIDMap;

    // A second name for the same object, so that the next line moves the reach onto itself. The
    // strategy and both strata have to be there afterwards.
    RiverReachProperties& same = target;
    target = std::move(same);
    EXPECT_EQ(target.internalCellID, 3);
    EXPECT_NE(target.strataSorting, nullptr);
    EXPECT_EQ(target.regularRiverReachProperties.strataPerUnitBedSurface.size(), 2u);
    EXPECT_EQ(target.downstreamCell, downstream);

    CellParts parts;
    RiverReachProperties source = parts.cell(1001, 1002);
    source.internalCellID = 9;
    source.internalDownstreamCellID = 2;  // breaks the order rule: assignment does not check
    source.regularRiverReachProperties.elevation = 42.0;
    const StrataSorting* const sorting = source.strataSorting.get();
    target = std::move(source);
    EXPECT_EQ(target.internalCellID, 9);
    EXPECT_EQ(target.internalDownstreamCellID, 2);
    EXPECT_DOUBLE_EQ(target.regularRiverReachProperties.elevation, 42.0);
    // Move assignment takes over the source's strategy object itself, where copy assignment makes
    // a clone. The links of the target stay in place in both cases.
    EXPECT_EQ(target.strataSorting.get(), sorting);
    EXPECT_EQ(target.overallParameters, parts.overall.get());
    EXPECT_EQ(target.downstreamCell, downstream);
    EXPECT_EQ(target.upstreamCells, upstream);
    EXPECT_EQ(target.cellIDMap, map);
}

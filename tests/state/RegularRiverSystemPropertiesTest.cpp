/*
 * Checks how a river network is put together from single reach cells and how it stays consistent
 * afterwards. Construction sorts the cells by ID, puts an upstream margin cell before each
 * headwater and a downstream margin cell behind the outlet, renumbers the cells by position and
 * links them through pointers. The tests follow the network from there through copies, moves,
 * lookups by user ID, bulk parameter changes and the record from which it can be rebuilt. Three
 * numberings meet here: user IDs, record IDs, which are 1000 higher, and real IDs, which are
 * positions in the cell vector.
 */
#include "state/RegularRiverSystemProperties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/NetworkFixtures.h"
#include "support/RecordComparison.h"
#include "support/ThrownText.h"

namespace
{

using namespace Kavrino;
using namespace Kavrino::NetworkFixtures;
using Kind = CombinerVariables::TypesOfRegularRiverReachProperties;

// Both limits have a meaning in record IDs: the smallest int is the single upstream entry of a
// headwater, and the largest is the downstream ID of the outlet.
constexpr int smallestInt = std::numeric_limits<int>::min();
constexpr int largestInt = std::numeric_limits<int>::max();
constexpr int outlet = outletDownstreamUserCellID;
const std::string notMapped = "User cell ID not mapped to real cell ID.";


// Builds descriptions from pairs of a reach's user ID and its downstream user ID. The reaches
// share elevation 10 and length 100, so these networks are flat and suit tests of order and links.
std::vector<ReachDescription> simpleReaches(const std::vector<std::pair<int, int>>& links)
{
    std::vector<ReachDescription> result;
    for (const auto& link : links)
    {
        result.push_back({link.first, link.second, 10.0, 100.0});
    }
    return result;
}

// Every link of every cell points into the system's own vector and map, and matches the IDs.
void expectLinkedWithin(const RegularRiverSystemProperties& system)
{
    // Needs a system with at least one cell, because front() and back() are taken before the size
    // is looked at. The two addresses span the system's own cells.
    const RiverReachProperties* first = &system.cellProperties.front();
    const RiverReachProperties* last = &system.cellProperties.back();
    ASSERT_EQ(system.numberOfCells, static_cast<int>(system.cellProperties.size()));
    for (std::size_t i = 0; i < system.cellProperties.size(); ++i)
    {
        const RiverReachProperties& cell = system.cellProperties[i];
        EXPECT_EQ(cell.internalCellID, static_cast<int>(i));
        // The map is a member of the system, so its address differs between a system and its copy.
        // A cell still pointing at the map of another system is caught here.
        EXPECT_EQ(cell.cellIDMap, &system.cellIDMap);
        if (cell.downstreamMarginCell)
        {
            EXPECT_EQ(cell.downstreamCell, nullptr);
        }
        else
        {
            ASSERT_NE(cell.downstreamCell, nullptr);
            // A pointer left over from the vector of another system, or from storage given up when
            // a vector grew, falls outside this span.
            EXPECT_TRUE(cell.downstreamCell >= first && cell.downstreamCell <= last);
            EXPECT_EQ(cell.downstreamCell, &system.cellProperties[static_cast<std::size_t>(cell.internalDownstreamCellID)]);
            // Real IDs rise in flow direction: a downstream cell comes later in the vector and an
            // upstream cell earlier, as the check on inflows below confirms.
            EXPECT_GT(cell.internalDownstreamCellID, cell.internalCellID);
        }
        ASSERT_EQ(cell.upstreamCells.size(), cell.internalUpstreamCellIDs.size());
        EXPECT_EQ(cell.numberOfUpstreamCells, static_cast<int>(cell.upstreamCells.size()));
        for (std::size_t k = 0; k < cell.upstreamCells.size(); ++k)
        {
            // IDs and pointers are parallel lists: entry k of one must name the same cell as entry
            // k of the other.
            EXPECT_EQ(cell.upstreamCells[k],
                      &system.cellProperties[static_cast<std::size_t>(cell.internalUpstreamCellIDs[k])]);
            EXPECT_LT(cell.internalUpstreamCellIDs[k], cell.internalCellID);
        }
    }
}

// A network built from given cells by taking them over is the one copying them builds, cell by cell,
// and is linked within itself.
void expectSameNetworkAsCopied(const RegularRiverSystemProperties& takenOver, const RegularRiverSystemProperties& copied)
{
    // The system's record leaves out the margin cells, so it cannot show a difference in them. The
    // loop below therefore compares the vectors cell by cell, margins included.
    EXPECT_EQ(recordDifference(takenOver.createConstructionVariables(), copied.createConstructionVariables()), "");
    EXPECT_EQ(takenOver.cellIDMap, copied.cellIDMap);
    // The sizes must agree before the loop indexes both vectors with the same i.
    ASSERT_EQ(takenOver.numberOfCells, copied.numberOfCells);
    ASSERT_EQ(takenOver.cellProperties.size(), copied.cellProperties.size());
    for (std::size_t i = 0; i < copied.cellProperties.size(); ++i)
    {
        EXPECT_EQ(recordDifference(takenOver.cellProperties[i].createConstructionVariables(),
                                   copied.cellProperties[i].createConstructionVariables()),
                  "")
            << i;
    }
    expectLinkedWithin(takenOver);
}

TEST(RegularRiverSystemPropertiesTest, SingleReachGetsBothMarginsAtItsElevation)
{
    // The one reach is headwater and outlet at once, so it gets a margin on either side and lands
    // at position 1. There is no second reach to measure a slope against, hence the same elevation
    // 7.5 in all three cells.
    NetworkFixture fixture = buildNetwork({{1, outlet, 7.5, 50.0}});
    const RegularRiverSystemProperties& system = fixture.network();
    ASSERT_EQ(system.numberOfCells, 3);
    // The map leads from real ID to user ID. Margin cells have no user ID and therefore no entry,
    // so positions 0 and 2 do not appear.
    EXPECT_EQ(system.cellIDMap, (std::map<int, int>{{1, 1}}));
    EXPECT_TRUE(system.cellProperties[0].upstreamMarginCell);
    EXPECT_TRUE(system.cellProperties[2].downstreamMarginCell);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_DOUBLE_EQ(system.cellProperties[static_cast<std::size_t>(i)].regularRiverReachProperties.elevation, 7.5);
    }
    expectLinkedWithin(system);
}

TEST(RegularRiverSystemPropertiesTest, TwoHeadwatersIntoTheOutletGiveOrderMarginsMapAndLinks)
{
    // Given out of order on purpose: the system orders by ID.
    NetworkFixture fixture = buildNetwork(simpleReaches({{3, outlet}, {1, 3}, {2, 3}}));
    const RegularRiverSystemProperties& system = fixture.network();
    ASSERT_EQ(system.numberOfCells, 6);
    // Sorted by ID, the cells are: margin, reach 1, margin, reach 2, reach 3, downstream margin.
    // Each pair holds the upstream and the downstream margin flag.
    const std::vector<std::pair<bool, bool>> flags{{true, false}, {false, false}, {true, false},
                                                   {false, false}, {false, false}, {false, true}};
    // Reaches 1 and 2, at positions 1 and 3, both drain to position 4. The last entry, 0, belongs
    // to the downstream margin, which has no cell below it; its null pointer tells that, not the
    // number.
    const std::vector<int> downstreamIDs{1, 4, 3, 4, 5, 0};
    const std::vector<std::vector<int>> upstreamIDs{{}, {0}, {}, {2}, {1, 3}, {4}};
    for (std::size_t i = 0; i < flags.size(); ++i)
    {
        const RiverReachProperties& cell = system.cellProperties[i];
        EXPECT_EQ(cell.upstreamMarginCell, flags[i].first) << i;
        EXPECT_EQ(cell.downstreamMarginCell, flags[i].second) << i;
        EXPECT_EQ(cell.internalDownstreamCellID, downstreamIDs[i]) << i;
        EXPECT_EQ(cell.internalUpstreamCellIDs, upstreamIDs[i]) << i;
    }
    EXPECT_EQ(system.cellIDMap, (std::map<int, int>{{1, 1}, {3, 2}, {4, 3}}));
    expectLinkedWithin(system);
    EXPECT_EQ(system.cellProperties[4].upstreamCells,
              (std::vector<RiverReachProperties*>{&fixture.cell(1), &fixture.cell(3)}));
    // The given cells are left as they were.
    EXPECT_EQ(fixture.givenCells[0].internalCellID, 1003);
    EXPECT_EQ(fixture.givenCells[0].internalDownstreamCellID, largestInt);
    EXPECT_TRUE(fixture.givenCells[0].upstreamCells.empty());
}

TEST(RegularRiverSystemPropertiesTest, ConfluenceFixtureNetwork)
{
    NetworkFixture fixture = buildConfluenceNetwork();
    const RegularRiverSystemProperties& system = fixture.network();
    ASSERT_EQ(system.numberOfCells, 7);
    // Reaches 1 and 2 are headwaters whose margins take positions 0 and 2, which is why user IDs
    // 2, 3 and 4 lie one or two places higher than their own number.
    EXPECT_EQ(system.cellIDMap, (std::map<int, int>{{1, 1}, {3, 2}, {4, 3}, {5, 4}}));
    EXPECT_EQ(system.cellProperties[4].internalUpstreamCellIDs, (std::vector<int>{1, 3}));
    EXPECT_EQ(system.cellProperties[5].internalUpstreamCellIDs, (std::vector<int>{4}));
    EXPECT_EQ(system.cellProperties[6].upstreamCells, (std::vector<RiverReachProperties*>{&fixture.cell(5)}));
    expectLinkedWithin(system);
    // Upstream margins extrapolate their reach's slope towards its downstream cell, each over its own length.
    EXPECT_DOUBLE_EQ(system.cellProperties[0].regularRiverReachProperties.elevation, 14.0);
    EXPECT_DOUBLE_EQ(system.cellProperties[2].regularRiverReachProperties.elevation, 12.0);
    // 9 - 100 * ((10 - 9) / 120)
    EXPECT_DOUBLE_EQ(system.cellProperties[6].regularRiverReachProperties.elevation, 9.0 - 100.0 / 120.0);
}

TEST(RegularRiverSystemPropertiesTest, MarginElevationsWithAndWithoutOutletSill)
{
    struct Case
    {
        const char* name;
        bool sill;
        double sillTop;
        double downstreamMargin;
    };
    // Without a sill the bed falls by 2 over each 100, so the margin lies at 6 - 2 = 4. With a
    // sill top of 7 above the bed and equal lengths, the expected value comes to 6 + 7 - 8 = 5. A
    // top of 5 lies below the bed at 6 and changes nothing.
    const std::vector<Case> cases{{"no sill", false, 0.0, 4.0},
                                  {"sill top above the bed", true, 7.0, 5.0},
                                  {"sill top below the bed", true, 5.0, 4.0},
                                  // Without the sill flag the top edge is not looked at.
                                  {"top edge without sill", false, 7.0, 4.0}};
    for (const Case& c : cases)
    {
        std::vector<ReachDescription> reaches{{1, 2, 10.0, 100.0}, {2, 3, 8.0, 100.0}, {3, outlet, 6.0, 100.0}};
        // The sill belongs to the last reach, the outlet. The upstream margin must stay at 10 + 2
        // = 12 in all four cases.
        reaches.back().sillOccurence = c.sill;
        reaches.back().sillTopEdgeElevation = c.sillTop;
        NetworkFixture fixture = buildNetwork(reaches);
        const RegularRiverSystemProperties& system = fixture.network();
        const RegularRiverReachProperties& margin = system.cellProperties[4].regularRiverReachProperties;
        EXPECT_DOUBLE_EQ(system.cellProperties[0].regularRiverReachProperties.elevation, 12.0) << c.name;
        EXPECT_DOUBLE_EQ(margin.elevation, c.downstreamMargin) << c.name;
        // The margin starts as a copy of the outlet, so its sill has to be removed again: the flag
        // is cleared and the top edge reset to -9999.
        EXPECT_FALSE(margin.sillOccurence) << c.name;
        EXPECT_DOUBLE_EQ(margin.sillTopEdgeElevation, -9999.0) << c.name;
        // The outlet keeps its sill; the margin keeps everything else of its copy.
        EXPECT_EQ(system.cellProperties[3].regularRiverReachProperties.sillOccurence, c.sill) << c.name;
        EXPECT_DOUBLE_EQ(margin.discharge, system.cellProperties[3].regularRiverReachProperties.discharge);
        EXPECT_DOUBLE_EQ(margin.length, 100.0);
    }
}

TEST(RegularRiverSystemPropertiesTest, DownstreamMarginAveragesTheSlopesOfAllOutletInflows)
{
    std::vector<ReachDescription> reaches{{1, 3, 9.0, 50.0}, {2, 3, 12.0, 100.0}, {3, outlet, 8.0, 200.0}};
    NetworkFixture fixture = buildNetwork(reaches);
    // Inflows: reach 1 (9 m, 50 m) and reach 2 (12 m, 100 m); slopes 0.02 and 0.04 against 8 m.
    EXPECT_DOUBLE_EQ(fixture.cell(5).regularRiverReachProperties.elevation, 8.0 - 200.0 * 0.03);

    // An outlet that is also a headwater: its upstream margin takes its own elevation first,
    // and the downstream margin is then measured against a sill top above the bed.
    std::vector<ReachDescription> single{{1, outlet, 6.0, 100.0, 4.0, 2.0, true, 7.0}};
    // The inflow of this outlet is its own upstream margin at 6. If that margin had no elevation
    // yet, the downstream margin would be calculated from an unset value. With equal lengths the
    // result is 6 + 7 - 6 = 7.
    NetworkFixture one = buildNetwork(single);
    EXPECT_DOUBLE_EQ(one.cell(0).regularRiverReachProperties.elevation, 6.0);
    EXPECT_DOUBLE_EQ(one.cell(2).regularRiverReachProperties.elevation, 7.0);
}

TEST(RegularRiverSystemPropertiesTest, ConstructionErrors)
{
    // The cells are created with a pointer to these parameters, so the parameters have to stay
    // alive for the whole test.
    std::unique_ptr<OverallParameters> overall = createOverallParameters();
    const auto cellsOf = [&](const std::vector<ReachDescription>& reaches)
    {
        std::vector<RiverReachProperties> cells;
        for (const ReachDescription& reach : reaches)
        {
            cells.push_back(createReachCell(reach, overall.get()));
        }
        return cells;
    };
    // The cells arrive as a const reference, so this goes through the constructor that copies them
    // and the caller's list can be used again.
    const auto build = [](const std::vector<RiverReachProperties>& cells)
    { return thrownText([&] { RegularRiverSystemProperties system(cells); }); };

    EXPECT_EQ(build(cellsOf(simpleReaches({{4, 5}, {4, 6}, {5, outlet}}))),
              "River system construction with duplicate cell IDs.");
    std::vector<RiverReachProperties> reserved = cellsOf(simpleReaches({{1, 2}, {2, outlet}}));
    // The smallest int cannot serve as a cell ID, since records use it to say that a reach has no
    // upstream cell. It is refused with the message for duplicates although no ID occurs twice.
    reserved[0].internalCellID = smallestInt;
    EXPECT_EQ(build(reserved), "River system construction with duplicate cell IDs.");
    // Two outlets: the one with the smaller ID names a cell that does not exist.
    EXPECT_EQ(build(cellsOf(simpleReaches({{1, 9}, {2, outlet}}))), notMapped);
    EXPECT_EQ(build({}), "River system construction without any cell.");
    // The outlet's own downstream ID is replaced, whatever it names.
    EXPECT_EQ(build(cellsOf(simpleReaches({{1, 2}, {2, 77}}))), nothingThrown);
}

// A record ID this close to the smallest int has no user cell ID that fits an int.
TEST(RegularRiverSystemPropertiesTest, RecordIDsWithoutAUserCellIDAreRefused)
{
    std::unique_ptr<OverallParameters> overall = createOverallParameters();
    const auto build = [&](int headwaterRecordID)
    {
        // Both cells start as outlets. The second one is then made a headwater of the first by
        // giving it the raw record ID under test and 1001, the record ID of reach 1, as its
        // downstream cell.
        std::vector<RiverReachProperties> cells{createReachCell({1, outlet, 6.0, 100.0}, overall.get()),
                                                createReachCell({2, outlet, 8.0, 100.0}, overall.get())};
        cells[1].internalCellID = headwaterRecordID;
        cells[1].internalDownstreamCellID = 1001;
        return thrownText([&] { RegularRiverSystemProperties system(cells); });
    };
    // A user ID is the record ID minus 1000. From smallestInt + 1 to smallestInt + 999 that
    // subtraction would leave the range of int, so both ends of this span are tried.
    EXPECT_EQ(build(smallestInt + 1), "One of the cellID's (large negative number) is not allowed.");
    EXPECT_EQ(build(smallestInt + 999), "One of the cellID's (large negative number) is not allowed.");
    // The smallest int itself gets the message for duplicates, not the one for large negative
    // numbers.
    EXPECT_EQ(build(smallestInt), "River system construction with duplicate cell IDs.");

    std::vector<RiverReachProperties> cells{createReachCell({1, outlet, 6.0, 100.0}, overall.get()),
                                            createReachCell({2, outlet, 8.0, 100.0}, overall.get())};
    // This is the lowest record ID that works: minus 1000 it gives exactly the smallest int as
    // user ID.
    cells[1].internalCellID = smallestInt + 1000;
    cells[1].internalDownstreamCellID = 1001;
    const RegularRiverSystemProperties system(cells);
    // The headwater has the lower ID and is sorted first although it was given second. It stands
    // at position 1 behind its margin and reach 1 follows at position 2.
    EXPECT_EQ(system.cellIDMap, (std::map<int, int>{{1, smallestInt}, {2, 1}}));
    const ConstructionVariables record = system.createConstructionVariables();
    const std::vector<ConstructionVariables>& records = record.labelledObjects.at("cellProperties");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].labelledInts.at("cellID"), std::vector<int>{smallestInt + 1000});
    EXPECT_EQ(records[0].labelledInts.at("downstreamCellID"), std::vector<int>{1001});
    // The large negative ID has to survive the way back from real ID to record ID in the outlet's
    // upstream list too.
    EXPECT_EQ(records[1].labelledInts.at("upstreamCellIDs"), std::vector<int>{smallestInt + 1000});
}

// Beyond a thousand reaches real cell IDs overtake record IDs; no cell may be checked in mixed numbering.
TEST(RegularRiverSystemPropertiesTest, NetworksOfThousandsOfReaches)
{
    // Many headwaters join in one outlet here, which gives the most margin cells for a number of
    // reaches. The chain further down is the opposite case, with a single headwater.
    std::vector<ReachDescription> comb;
    const int headwaters = 2500;
    for (int id = 1; id <= headwaters; ++id)
    {
        comb.push_back({id, headwaters + 1, 10.0, 100.0});
    }
    comb.push_back({headwaters + 1, outlet, 9.0, 100.0});
    NetworkFixture combFixture = buildNetwork(comb);
    const RegularRiverSystemProperties& system = combFixture.network();
    // Each of the 2500 headwaters brings a margin, and the outlet and its margin add two more:
    // 5002 cells. The outlet stands at position 5000. Record IDs start at 1001, so many positions
    // equal the record ID of some other reach.
    ASSERT_EQ(system.numberOfCells, 2 * headwaters + 2);
    EXPECT_EQ(system.cellProperties[static_cast<std::size_t>(2 * headwaters)].numberOfUpstreamCells, headwaters);
    expectLinkedWithin(system);
    const RegularRiverSystemProperties copy(system);
    expectLinkedWithin(copy);

    std::vector<ReachDescription> chain;
    const int length = 3000;
    for (int id = 1; id <= length; ++id)
    {
        // The bed falls by 0.001 per reach, from 9.999 down to 7. The last reach drains to the
        // outlet marker instead of to a next ID.
        chain.push_back({id, id == length ? outlet : id + 1, 10.0 - 0.001 * id, 100.0});
    }
    NetworkFixture chainFixture = buildNetwork(chain);
    ASSERT_EQ(chainFixture.network().numberOfCells, length + 2);
    expectLinkedWithin(chainFixture.network());
}

TEST(RegularRiverSystemPropertiesTest, CopyIsIndependentAndLinkedWithinItself)
{
    NetworkFixture fixture = buildConfluenceNetwork();
    const RegularRiverSystemProperties& source = fixture.network();
    RegularRiverSystemProperties copy(source);
    // Pointers taken over as they are would still lead into the source's vector and map, so a copy
    // has to set its links anew.
    expectLinkedWithin(copy);
    EXPECT_EQ(copy.cellIDMap, source.cellIDMap);
    for (std::size_t i = 0; i < copy.cellProperties.size(); ++i)
    {
        EXPECT_NE(&copy.cellProperties[i], &source.cellProperties[i]);
        // A cell holds its strataSorting through an owning pointer. The copy must have an object
        // of its own, or changing one network would change the sorting of the other.
        EXPECT_NE(copy.cellProperties[i].strataSorting.get(), source.cellProperties[i].strataSorting.get());
    }
    // User ID 3 stands at position 4 in this network, because two margins and two reaches come
    // before it. The map entry changed next, key 4, belongs to the same reach.
    copy.getReachPropertiesPointerCorrespondingToUserCellID(3)->regularRiverReachProperties.elevation = 99.0;
    copy.cellIDMap[4] = 33;
    EXPECT_DOUBLE_EQ(fixture.reach(3).regularRiverReachProperties.elevation, 10.0);
    EXPECT_EQ(source.cellIDMap.at(4), 3);
    // The cell reads the map through its pointer, so a change made in the system is visible from
    // the cell at once.
    EXPECT_EQ(copy.cellProperties[4].cellIDMap->at(4), 33);

    // A moved system is linked to its own map; the links into the moved cells stay valid.
    RegularRiverSystemProperties moved(std::move(copy));
    expectLinkedWithin(moved);
    // Moving a vector hands over its storage, so the cells keep their addresses. The count is a
    // plain int that a move would leave standing, and it must be set to 0 to match the emptied
    // vector.
    EXPECT_EQ(copy.numberOfCells, 0);
    EXPECT_TRUE(copy.cellProperties.empty());
}

TEST(RegularRiverSystemPropertiesTest, LookupsByUserCellID)
{
    NetworkFixture fixture = buildNetwork(simpleReaches({{1, 3}, {2, 3}, {3, outlet}}));
    RegularRiverSystemProperties& system = fixture.network();
    // Reach 2 stands at position 3, behind the margin and cell of reach 1 and its own margin.
    EXPECT_EQ(system.getReachPropertiesPointerCorrespondingToUserCellID(2), &system.cellProperties[3]);
    const RegularRiverSystemProperties& constSystem = system;
    EXPECT_EQ(constSystem.getReachPropertiesConstPointerCorrespondingToUserCellID(3), &system.cellProperties[4]);
    EXPECT_EQ(thrownText([&] { system.getReachPropertiesPointerCorrespondingToUserCellID(7); }), notMapped);
    // 1001 is the record ID of reach 1. Lookups take user IDs alone, so it is refused like the
    // unknown 7.
    EXPECT_EQ(thrownText([&] { constSystem.getReachPropertiesConstPointerCorrespondingToUserCellID(1001); }), notMapped);
}

// User cell IDs with gaps, asked for in a copy and in a moved system: each answers with its own cells.
TEST(RegularRiverSystemPropertiesTest, LookupsByUserCellIDInCopiesAndMovedSystems)
{
    NetworkFixture fixture = buildNetwork(simpleReaches({{4, 20}, {9, 20}, {20, 31}, {31, outlet}}));
    const RegularRiverSystemProperties copy(fixture.network());
    RegularRiverSystemProperties source(fixture.network());
    const RegularRiverSystemProperties moved(std::move(source));
    for (const RegularRiverSystemProperties* system : {&copy, &moved})
    {
        // The headwaters 4 and 9 stand behind their margins at positions 1 and 3, followed by 20
        // at 4 and 31 at 5. Comparing with the addresses of the same system shows that the answer
        // does not come from the source.
        EXPECT_EQ(system->getReachPropertiesConstPointerCorrespondingToUserCellID(4), &system->cellProperties[1]);
        EXPECT_EQ(system->getReachPropertiesConstPointerCorrespondingToUserCellID(9), &system->cellProperties[3]);
        EXPECT_EQ(system->getReachPropertiesConstPointerCorrespondingToUserCellID(20), &system->cellProperties[4]);
        EXPECT_EQ(system->getReachPropertiesConstPointerCorrespondingToUserCellID(31), &system->cellProperties[5]);
        // The absent IDs lie below the first ID, in two of the gaps and above the last one, so a
        // search that returns the nearest entry would be noticed.
        for (int absent : {3, 5, 21, 32})
        {
            EXPECT_EQ(thrownText([&] { system->getReachPropertiesConstPointerCorrespondingToUserCellID(absent); }),
                      notMapped)
                << absent;
        }
    }
    // The moved-from system has no cells left and must refuse an ID that it knew before.
    EXPECT_EQ(thrownText([&] { source.getReachPropertiesPointerCorrespondingToUserCellID(4); }), notMapped);
}

TEST(RegularRiverSystemPropertiesTest, SetSingleRegularParameterChecksCountBeforeKind)
{
    NetworkFixture fixture = buildChainOfThreeReaches();
    RegularRiverSystemProperties& system = fixture.network();
    // Three reaches and two margins make five cells, and a value is needed for each of them,
    // margins included.
    const std::vector<double> values{1.0, 2.0, 3.0, 4.0, 5.0};
    const std::string countMessage = "Not matching number of values and cells.";
    const std::string kindMessage = "Parameter update has not been defined for this Regular River Parameter";
    EXPECT_EQ(thrownText([&] { system.setSingleRegularParameter(Kind::discharge, {1.0, 2.0, 3.0, 4.0}); }), countMessage);
    // Both the count and the kind are wrong here, and the message for the count must win.
    EXPECT_EQ(thrownText([&] { system.setSingleRegularParameter(Kind::sillTopEdgeElevation, {1.0}); }), countMessage);
    const std::vector<double> before = system.extractSingleRegularParameter(Kind::sillTopEdgeElevation);
    // These kinds are refused even with the right number of values. Two of them are derived, two
    // are not doubles at all and one is the sill flag. The sill top edge can be set on a single
    // reach, where it also decides the flag, but not through this bulk call.
    for (Kind kind : {Kind::sillTopEdgeElevation, Kind::sillOccurence, Kind::waterLevel, Kind::hydraulicHead,
                      Kind::strataPerUnitBedSurface, Kind::erosionRate})
    {
        EXPECT_EQ(thrownText([&] { system.setSingleRegularParameter(kind, values); }), kindMessage)
            << static_cast<int>(kind);
    }
    // A refused call must not have written the first few cells before it stopped.
    EXPECT_EQ(system.extractSingleRegularParameter(Kind::sillTopEdgeElevation), before);

    // These are the scalars that can be set directly on a reach, without the sill top edge. They
    // are written one after the other into the same system, and each is read back before the next.
    for (Kind kind : {Kind::elevation, Kind::length, Kind::discharge, Kind::flowVelocity, Kind::maximumWaterdepth,
                      Kind::bedShearStress, Kind::activeWidth, Kind::bedslope, Kind::waterEnergyslope,
                      Kind::sedimentEnergyslope, Kind::unreducedSedimentEnergyslope, Kind::waterVolumeChangeRate,
                      Kind::waterVolumeChange})
    {
        system.setSingleRegularParameter(kind, values);
        EXPECT_EQ(system.extractSingleRegularParameter(kind), values) << static_cast<int>(kind);
    }
    // The fifth value goes to position 4, the downstream margin: values follow the order of the
    // vector, not the user IDs.
    EXPECT_DOUBLE_EQ(system.cellProperties[4].regularRiverReachProperties.discharge, 5.0);
}

TEST(RegularRiverSystemPropertiesTest, ExtractAndSetRegularCellParameters)
{
    NetworkFixture fixture = buildChainOfThreeReaches();
    RegularRiverSystemProperties& system = fixture.network();
    // The values come in vector order with the margins at both ends, which continue the fall of 2
    // per reach. Water levels lie 0.5 higher throughout, in the margins too.
    EXPECT_EQ(system.extractSingleRegularParameter(Kind::elevation), (std::vector<double>{12.0, 10.0, 8.0, 6.0, 4.0}));
    EXPECT_EQ(system.extractSingleRegularParameter(Kind::waterLevel), (std::vector<double>{12.5, 10.5, 8.5, 6.5, 4.5}));
    EXPECT_EQ(thrownText([&] { system.extractSingleRegularParameter(Kind::erosionRate); }),
              "Trying to use a non-double RegularRiverReachProperty as double.");

    RegularRiverReachProperties regular = system.cellProperties[1].regularRiverReachProperties;
    regular.elevation = 55.0;
    // The properties of position 1 are written to position 3 as a whole, with only the elevation
    // changed beforehand.
    system.setRegularCellParameters(regular, 3);
    EXPECT_DOUBLE_EQ(system.cellProperties[3].regularRiverReachProperties.elevation, 55.0);
    EXPECT_DOUBLE_EQ(system.cellProperties[3].regularRiverReachProperties.length, 100.0);
    // The five cells have positions 0 to 4, so 5 and -1 are the nearest values outside on either
    // side.
    EXPECT_THROW(system.setRegularCellParameters(regular, 5), std::out_of_range);
    EXPECT_THROW(system.setRegularCellParameters(regular, -1), std::out_of_range);
}

// Uses at(), so a label that is absent from the record throws instead of giving an empty list.
std::vector<int> intsOf(const ConstructionVariables& record, const std::string& key)
{
    return record.labelledInts.at(key);
}

TEST(RegularRiverSystemPropertiesTest, RecordUsesTheCellIDSchemeAndRebuildsTheSameNetwork)
{
    NetworkFixture fixture = buildConfluenceNetwork();
    const RegularRiverSystemProperties& system = fixture.network();
    const ConstructionVariables record = system.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType,
              CombinerVariables::TypesOfCombinersAndInterfaces::RegularRiverSystemProperties);
    EXPECT_EQ(record.realisationType, "");
    EXPECT_EQ(record.labelledObjects.size(), 1u);
    EXPECT_TRUE(record.labelledInts.empty());
    const std::vector<ConstructionVariables>& cells = record.labelledObjects.at("cellProperties");
    // Seven cells shrink to four, because margins are left out of the record. They are created
    // again whenever a network is built, and storing them would double them.
    ASSERT_EQ(cells.size(), 4u);
    const std::vector<int> cellIDs{1001, 1002, 1003, 1004};
    const std::vector<int> downstreamIDs{1003, 1003, 1004, largestInt};
    // A headwater is written with the smallest int as its only upstream ID, although in the system
    // its margin lies upstream of it. The confluence lists both of its inflows.
    const std::vector<std::vector<int>> upstreamIDs{{smallestInt}, {smallestInt}, {1001, 1002}, {1003}};
    const std::vector<int> realIDs{1, 3, 4, 5};
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        EXPECT_EQ(intsOf(cells[i], "cellID"), std::vector<int>{cellIDs[i]}) << i;
        EXPECT_EQ(intsOf(cells[i], "downstreamCellID"), std::vector<int>{downstreamIDs[i]}) << i;
        EXPECT_EQ(intsOf(cells[i], "upstreamCellIDs"), upstreamIDs[i]) << i;
        // The cell's own record beside them keeps the real numbering.
        EXPECT_EQ(intsOf(cells[i], "internalCellID"), std::vector<int>{realIDs[i]}) << i;
        EXPECT_EQ(cells[i].labelledBools.at("upstreamMarginCell"), std::vector<bool>{false});
    }

    // Rebuild as the builder does: a cell from cellID, downstreamCellID and its parts.
    std::vector<RiverReachProperties> rebuiltCells;
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        // The list of real IDs skips the margins at positions 0 and 2, so entry i of the record
        // meets its own cell.
        const RiverReachProperties& source = system.cellProperties[static_cast<std::size_t>(realIDs[i])];
        // The numbering comes from the record and the other parts from the existing cells. The
        // get() calls hand over plain pointers while the system keeps its ownership, so it has to
        // stay alive during the rebuild.
        rebuiltCells.emplace_back(intsOf(cells[i], "cellID").front(), intsOf(cells[i], "downstreamCellID").front(),
                                  source.regularRiverReachProperties, source.additionalRiverReachProperties,
                                  source.strataSorting.get(), source.geometricalChannelBehaviour.get(),
                                  source.sillProperties.get(), source.overallParameters);
    }
    const RegularRiverSystemProperties rebuilt(rebuiltCells);
    EXPECT_EQ(rebuilt.cellIDMap, system.cellIDMap);
    EXPECT_EQ(rebuilt.numberOfCells, system.numberOfCells);
    // The extracted elevations include the margins, which the rebuilt network had to calculate
    // anew from its reaches.
    EXPECT_EQ(rebuilt.extractSingleRegularParameter(Kind::elevation), system.extractSingleRegularParameter(Kind::elevation));
    for (std::size_t i = 0; i < rebuilt.cellProperties.size(); ++i)
    {
        EXPECT_EQ(rebuilt.cellProperties[i].internalUpstreamCellIDs, system.cellProperties[i].internalUpstreamCellIDs);
        EXPECT_EQ(rebuilt.cellProperties[i].internalDownstreamCellID, system.cellProperties[i].internalDownstreamCellID);
        EXPECT_EQ(rebuilt.cellProperties[i].upstreamMarginCell, system.cellProperties[i].upstreamMarginCell);
    }
}

// Taking the given cells over must give the network that copying them gives, margins included:
// the outlet, which the downstream margin is copied from, among them.
TEST(RegularRiverSystemPropertiesTest, TakingTheGivenCellsOverBuildsTheSameNetwork)
{
    std::vector<NetworkFixture> fixtures;
    fixtures.push_back(buildConfluenceNetwork());
    // The outlet sill of 7 brings in the sill rule for the downstream margin, which the confluence
    // does not use.
    fixtures.push_back(buildChainOfThreeReachesWithOutletSill(7.0));
    for (NetworkFixture& fixture : fixtures)
    {
        const RegularRiverSystemProperties& copied = fixture.network();
        // The test works on a copy of the given cells, so the fixture keeps its own and only the
        // copy is used up by the move.
        std::vector<RiverReachProperties> given = fixture.givenCells;
        const RegularRiverSystemProperties takenOver(std::move(given));
        expectSameNetworkAsCopied(takenOver, copied);
        // The record comparison covers the reaches. Extraction also reads the margins, whose
        // elevation and sill top edge are set after they have been copied from a reach.
        for (const Kind kind : {Kind::elevation, Kind::length, Kind::sillTopEdgeElevation})
        {
            EXPECT_EQ(takenOver.extractSingleRegularParameter(kind), copied.extractSingleRegularParameter(kind));
        }
    }
}

// Given cells in the order of their IDs with room for the network behind them are arranged into the
// network within their own storage: the network is the one copying them gives, wherever the headwaters
// (each taking a margin cell in front) and the outlet fall relative to the end of the given cells.
struct InPlaceCase
{
    std::string name;
    std::vector<ReachDescription> reaches;
};

class TakingCellsOverInTheirStorage : public ::testing::TestWithParam<InPlaceCase>
{
};

std::vector<InPlaceCase> inPlaceCases()
{
    // The reach with ID n ends at position 2n - 1 and its margin at 2n - 2. Of the 41 given cells,
    // reach 21 is thus the first to land beyond the old end, at position 41.
    std::vector<ReachDescription> comb;
    for (int id = 1; id <= 40; ++id)
    {
        comb.push_back({id, 41, 10.0, 100.0});
    }
    comb.push_back({41, outlet, 9.0, 100.0});
    std::vector<ReachDescription> lateHeadwaters;
    // A chain from 1 to 26 and the headwaters 27 and 28 join at 29, which drains through 30.
    for (int id = 1; id <= 26; ++id)
    {
        // The chain falls from 39 at reach 1 to 14 at reach 26, which skips 27 and 28 and drains
        // directly into 29 at 12.
        lateHeadwaters.push_back({id, id == 26 ? 29 : id + 1, 40.0 - id, 100.0});
    }
    // Three headwaters and 30 reaches give 34 cells. Reach 28 lands at position 30, the first
    // place behind the given cells, and the outlet at 32. Most cells move by one place only, so
    // new places overlap old ones that still hold cells.
    lateHeadwaters.push_back({27, 29, 14.0, 100.0});
    lateHeadwaters.push_back({28, 29, 13.0, 100.0});
    lateHeadwaters.push_back({29, 30, 12.0, 100.0});
    lateHeadwaters.push_back({30, outlet, 11.0, 100.0});
    return {{"SingleReach", {{1, outlet, 6.0, 100.0}}},
            {"Confluence", simpleReaches({{1, 3}, {2, 3}, {3, 4}, {4, outlet}})},
            {"CombOfHeadwaters", comb},
            {"ChainWithLateHeadwaters", lateHeadwaters}};
}

TEST_P(TakingCellsOverInTheirStorage, BuildsTheNetworkCopyingGives)
{
    const NetworkFixture fixture = buildNetwork(GetParam().reaches);
    const RegularRiverSystemProperties& copied = fixture.network();
    std::vector<RiverReachProperties> given;
    // Room for the largest possible network: each reach may bring a margin, and one more cell
    // follows the outlet. A single reach needs exactly 2 * 1 + 1 = 3.
    given.reserve(2 * fixture.givenCells.size() + 1);
    // The cells are added one by one to the reserved vector, because copying the whole vector
    // would not carry over its spare capacity.
    for (const RiverReachProperties& cell : fixture.givenCells)
    {
        given.push_back(cell);
    }
    // The address is noted before the move. If the network had been built in a new vector, its
    // first cell would lie elsewhere and the check below would fail.
    const RiverReachProperties* const storage = given.data();
    const RegularRiverSystemProperties takenOver(std::move(given));
    EXPECT_EQ(&takenOver.cellProperties.front(), storage);
    expectSameNetworkAsCopied(takenOver, copied);
}

// The case name becomes part of the test name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Networks, TakingCellsOverInTheirStorage, ::testing::ValuesIn(inPlaceCases()),
                         [](const ::testing::TestParamInfo<InPlaceCase>& info) { return info.param.name; });

// With room in their storage, cells out of the order of their IDs are still built as copying them
// builds them, and cells whose IDs run upstream are refused with the same message before any moves.
TEST(RegularRiverSystemPropertiesTest, TakingCellsOverWithRoomKeepsTheChecksAndOrder)
{
    std::unique_ptr<OverallParameters> overall = createOverallParameters();
    const auto givenWithRoom = [&](const std::vector<ReachDescription>& reaches)
    {
        std::vector<RiverReachProperties> cells;
        cells.reserve(2 * reaches.size() + 1);
        for (const ReachDescription& reach : reaches)
        {
            cells.push_back(createReachCell(reach, overall.get()));
        }
        return cells;
    };
    // The IDs arrive as 3, 1, 4, 2. The cells cannot simply be shifted apart as in the sorted
    // cases, but must first be brought into order.
    const std::vector<ReachDescription> shuffled = simpleReaches({{3, 4}, {1, 3}, {4, outlet}, {2, 3}});
    // A const list can only be copied from, while the temporary passed two lines below is taken
    // over. Both lists have the same spare room, so the way of building is what differs.
    const std::vector<RiverReachProperties> toCopy = givenWithRoom(shuffled);
    const RegularRiverSystemProperties copied(toCopy);
    const RegularRiverSystemProperties takenOver(givenWithRoom(shuffled));
    expectSameNetworkAsCopied(takenOver, copied);

    const auto upstreamRunning = [&]
    {
        std::vector<RiverReachProperties> cells = givenWithRoom(simpleReaches({{1, 2}, {2, 3}, {3, outlet}}));
        // The second cell has record ID 1002, and its downstream ID is overwritten with the lower
        // number 1, so it would drain against the order of the IDs.
        cells[1].internalDownstreamCellID = 1;
        return cells;
    };
    const std::vector<RiverReachProperties> upstreamRunningToCopy = upstreamRunning();
    EXPECT_EQ(thrownText([&] { RegularRiverSystemProperties system(upstreamRunningToCopy); }),
              "Cell-IDs have to be ordered from upstream to downstream.");
    // The function is called again because the taking-over constructor uses its list up, and the
    // text must match the one from the copying constructor above.
    EXPECT_EQ(thrownText([&] { RegularRiverSystemProperties system(upstreamRunning()); }),
              "Cell-IDs have to be ordered from upstream to downstream.");
}

TEST(RegularRiverSystemPropertiesTest, EmptySystem)
{
    // An empty system exists by default construction only; building one from an empty list of
    // cells is refused, as the test of construction errors shows.
    const RegularRiverSystemProperties empty;
    EXPECT_EQ(empty.numberOfCells, 0);
    EXPECT_TRUE(empty.cellProperties.empty());
    EXPECT_TRUE(empty.cellIDMap.empty());
    // The label must be there with an empty list, since at() throws when it is absent.
    EXPECT_TRUE(empty.createConstructionVariables().labelledObjects.at("cellProperties").empty());
    // Copying has to cope with a vector that has no first cell to link.
    const RegularRiverSystemProperties copy(empty);
    EXPECT_EQ(copy.numberOfCells, 0);
}

} // namespace

/*
 * Checks that a river system owns its linked cell network. A fixture or a constructor builds a
 * system, and the tests then compare addresses, because a copied pointer into another system would
 * still show equal values. The cell links and the ID map pointer have to be set anew whenever the
 * cells land in a new object, while the overall parameters stay shared by address. The
 * construction record and the system without cells are checked as well.
 */
#include "state/RiverSystemProperties.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "support/NetworkFixtures.h"

namespace
{

using namespace Kavrino;
using namespace Kavrino::NetworkFixtures;

// Every link of every cell points into the given system's own vector and map.
void expectLinkedWithin(const RegularRiverSystemProperties& system)
{
    for (const RiverReachProperties& cell : system.cellProperties)
    {
        EXPECT_EQ(cell.cellIDMap, &system.cellIDMap);
        // A margin cell has no cell below it, so its internal downstream ID is not used as an
        // index here.
        if (!cell.downstreamMarginCell)
        {
            // The bounds-checked access turns a wrong internal ID into a test failure instead of a
            // read outside the vector.
            EXPECT_EQ(cell.downstreamCell, &system.cellProperties.at(static_cast<std::size_t>(cell.internalDownstreamCellID)));
        }
        for (std::size_t k = 0; k < cell.upstreamCells.size(); ++k)
        {
            EXPECT_EQ(cell.upstreamCells[k],
                      &system.cellProperties.at(static_cast<std::size_t>(cell.internalUpstreamCellIDs[k])));
        }
    }
}

TEST(RiverSystemPropertiesTest, MembersAreLinkedToTheirOwnCells)
{
    NetworkFixture fixture = buildConfluenceNetwork();
    const RiverSystemProperties& system = *fixture.riverSystem;
    EXPECT_EQ(system.overallParameters, fixture.overallParameters.get());
    EXPECT_EQ(system.regularRiverSystemProperties.numberOfCells, 7);
    expectLinkedWithin(system.regularRiverSystemProperties);
}

TEST(RiverSystemPropertiesTest, CopyIsIndependentOfItsSource)
{
    NetworkFixture fixture = buildChainOfThreeReaches();
    RiverSystemProperties copy(*fixture.riverSystem);
    expectLinkedWithin(copy.regularRiverSystemProperties);
    EXPECT_EQ(copy.overallParameters, fixture.overallParameters.get());
    // The write goes through the link of the copy, not straight to the cell. A link still pointing
    // into the source would put 9.0 into the source's reach 3, which has to keep its 2.0.
    copy.regularRiverSystemProperties.cellProperties[2].downstreamCell->regularRiverReachProperties.discharge = 9.0;
    EXPECT_DOUBLE_EQ(fixture.reach(3).regularRiverReachProperties.discharge, 2.0);
    EXPECT_DOUBLE_EQ(copy.regularRiverSystemProperties.getReachPropertiesPointerCorrespondingToUserCellID(3)
                         ->regularRiverReachProperties.discharge, 9.0);

    // Built from a named (not temporary) regular part: the member is linked, not the argument.
    const RegularRiverSystemProperties regular(fixture.givenCells);
    const RiverSystemProperties fromNamed(regular, AdditionalRiverSystemProperties(std::vector<AdditionalRiverSystemPropertyType*>()),
                                          *fixture.overallParameters);
    expectLinkedWithin(fromNamed.regularRiverSystemProperties);
    // Building the system from the named part must not redirect that part's own links either.
    expectLinkedWithin(regular);
}

TEST(RiverSystemPropertiesTest, RecordNestsBothParts)
{
    NetworkFixture fixture = buildConfluenceNetwork();
    const ConstructionVariables record = fixture.riverSystem->createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::RiverSystemProperties);
    EXPECT_EQ(record.realisationType, "");
    ASSERT_EQ(record.labelledObjects.size(), 2u);
    const auto& regular = record.labelledObjects.at("regularRiverSystemProperties");
    ASSERT_EQ(regular.size(), 1u);
    // Only 4 objects are recorded for the 7 cells of this network, so the size of this list is not
    // the cell count.
    EXPECT_EQ(regular.front().labelledObjects.at("cellProperties").size(), 4u);
    const auto& additional = record.labelledObjects.at("additionalRiverSystemProperties");
    ASSERT_EQ(additional.size(), 1u);
    EXPECT_EQ(additional.front().interfaceOrCombinerType,
              CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverSystemProperties);
}

TEST(RiverSystemPropertiesTest, EmptySystemFromOverallParametersAlone)
{
    const std::unique_ptr<OverallParameters> overall = createOverallParameters();
    // Without given cells the system must still be usable: zero cells, an empty map and an empty
    // list of additional properties, with the parameters referenced by address.
    const RiverSystemProperties system(*overall);
    EXPECT_EQ(system.overallParameters, overall.get());
    EXPECT_EQ(system.regularRiverSystemProperties.numberOfCells, 0);
    EXPECT_TRUE(system.regularRiverSystemProperties.cellProperties.empty());
    EXPECT_TRUE(system.regularRiverSystemProperties.cellIDMap.empty());
    EXPECT_TRUE(system.additionalRiverSystemProperties.typeSpecificGetter().empty());
}

} // namespace

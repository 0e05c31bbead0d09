/*
 * Checks how much of the bed counts as bare bedrock, and the lookup of the bedrock's
 * representative grain diameter. A helper puts strata of chosen thickness and a single-layer
 * sorting into reach 1 of a small network, and the tests pass that reach to the static functions
 * under test. They cover filled, partly filled and empty active layers, a cell without strata and
 * a missing diameter property.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "hydraulics/BedrockRoughnessContribution.h"
#include "state/BedrockRoughnessEquivalentRepresentativeGrainDiameter.h"
#include "state/SingleLayerNoSorting.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

class BedrockRoughnessContributionTest : public ::testing::Test
{
protected:
    // GoogleTest creates a new object for each test, so changes to the network do not reach the
    // next test.
    BedrockRoughnessContributionTest() : fixture(NetworkFixtures::buildChainOfThreeReaches()) {}

    // Reach 1 with a single-layer sorting of the given thickness and the given strata thicknesses (m).
    RiverReachProperties& reachWithStrata(const std::vector<double>& thicknesses, double layerThickness)
    {
        // The returned reference points into the fixture's own reach. A further call overwrites
        // the strata and the sorting of that same reach, so earlier references see the new values.
        RiverReachProperties& reach = fixture.reach(1);
        std::vector<Grains> strata;
        for (double thickness : thicknesses)
        {
            // The fixture mixture sums to 6.5 times its scale.
            strata.push_back(NetworkFixtures::createNormalMixture(thickness / 6.5));
        }
        reach.regularRiverReachProperties.strataPerUnitBedSurface = strata;
        reach.strataSorting = std::make_unique<SingleLayerNoSorting>(layerThickness);
        return reach;
    }

    NetworkFixtures::NetworkFixture fixture;
};

TEST_F(BedrockRoughnessContributionTest, ShareOfBareBedrock)
{
    struct Case
    {
        std::vector<double> strata;
        double expected;
    };
    // With a single stratum the share is 1 - thickness / layer thickness, kept from going below 0.
    // For the 0.1 m layer, 0.05 m gives 1 - 0.5 = 0.5, and 0.2 m would give -1 and is capped at 0.
    const std::vector<Case> cases{
        {{0.05, 0.5}, 0.0},  // covered by a second stratum
        {{0.05, 5e-8}, 0.5}, // second stratum almost empty: half-full active layer
        {{0.05}, 0.5},       // single stratum
        {{0.2}, 0.0},        // thicker than the layer: capped
        {{0.0}, 1.0},        // empty active layer
    };
    for (const Case& c : cases)
    {
        const RiverReachProperties& reach = reachWithStrata(c.strata, 0.1);
        // The tolerance is far below 5e-8 / 0.1 = 5e-7, so the nearly empty second stratum must be
        // left out of the share and not merely change it a little.
        EXPECT_NEAR(BedrockRoughnessContribution::getBedrockRoughnessContribution(reach), c.expected, 1e-12)
            << c.strata.size() << " strata, active " << c.strata.at(0);
    }
}

TEST_F(BedrockRoughnessContributionTest, CellWithoutStrataIsARangeError)
{
    // An empty strata list has to end in an exception and must not pass as an empty active layer,
    // which would give a share of 1.
    RiverReachProperties& reach = reachWithStrata({}, 0.1);
    EXPECT_THROW(BedrockRoughnessContribution::getBedrockRoughnessContribution(reach), std::out_of_range);
}

TEST_F(BedrockRoughnessContributionTest, BedrockDiameterNeedsItsProperty)
{
    // Missing whether or not the bed is covered.
    for (const std::vector<double>& strata : {std::vector<double>{0.05, 0.5}, std::vector<double>{0.05}})
    {
        const RiverReachProperties& reach = reachWithStrata(strata, 0.1);
        EXPECT_EQ(thrownText([&] { BedrockRoughnessContribution::getBedrockRoughnessEquivalentRepresentativeGrainDiameterValue(reach); }),
                  "The AdditionalRiverReachPropertyType BedrockRoughnessEquivalentRepresentativeGrainDiameter is needed for "
                  "the current simulation setup.");
    }
    RiverReachProperties& reach = reachWithStrata({0.05}, 0.1);
    // The property is handed over by address, so it is kept in a local variable that outlives the
    // lookup below.
    BedrockRoughnessEquivalentRepresentativeGrainDiameter diameter(0.35);
    reach.additionalRiverReachProperties = AdditionalRiverReachProperties({&diameter});
    EXPECT_EQ(BedrockRoughnessContribution::getBedrockRoughnessEquivalentRepresentativeGrainDiameterValue(reach), 0.35);
}

} // namespace
} // namespace Kavrino

#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "foundation/Grains.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverSystemProperties.h"
#include "state/RiverReachProperties.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino
{

// Small, complete river networks for tests: real cells with geometry, strata and sorting,
// built through the river system's own construction.
namespace NetworkFixtures
{

// Grain-size fractions of every fixture network (m).
const std::vector<double>& fractionalGrainDiameters();

// Downstream ID of a reach description that marks the outlet.
constexpr int outletDownstreamUserCellID = std::numeric_limits<int>::max();

struct ReachDescription
{
    int userCellID;
    // User cell ID of the downstream reach, or outletDownstreamUserCellID.
    int downstreamUserCellID;
    double elevation;
    double length;
    double channelWidth = 4.0;
    double discharge = 2.0;
    bool sillOccurence = false;
    double sillTopEdgeElevation = -9999.0;
};

// Owns the overall parameters, the cells as given to the construction (record cell IDs) and the system.
// Declared in this order so that the overall parameters outlive everything pointing at them.
struct NetworkFixture
{
    std::unique_ptr<OverallParameters> overallParameters;
    std::vector<RiverReachProperties> givenCells;
    std::unique_ptr<RiverSystemProperties> riverSystem;

    RegularRiverSystemProperties& network() { return riverSystem->regularRiverSystemProperties; }
    const RegularRiverSystemProperties& network() const { return riverSystem->regularRiverSystemProperties; }
    RiverReachProperties& cell(int realCellID) { return network().cellProperties.at(static_cast<std::size_t>(realCellID)); }
    RiverReachProperties& reach(int userCellID) { return *network().getReachPropertiesPointerCorrespondingToUserCellID(userCellID); }
};

std::unique_ptr<OverallParameters> createOverallParameters();
// Three fractions of normal grains, each the given volume times (2, 3, 1.5).
Grains createNormalMixture(double scale);
// A mixture of normal grains with three zero fractions.
Grains createZeroMixture();
// A cell as the builder makes it: record IDs (user cell ID + 1000), a rectangular channel shifted in
// parallel, two strata layers with a two-layer sorting, and a Poleni sill as wide as the channel.
RiverReachProperties createReachCell(const ReachDescription& description, OverallParameters* overallParameters);

NetworkFixture buildNetwork(const std::vector<ReachDescription>& reaches);

// 1 -> 2 -> 3, elevations 10, 8, 6 m, each 100 m long. Cells: margin, 1, 2, 3, downstream margin.
// The variant gives the outlet a sill with the given top edge elevation.
NetworkFixture buildChainOfThreeReaches();
NetworkFixture buildChainOfThreeReachesWithOutletSill(double outletSillTop);

// The chain of three reaches with two fractions (0.002 and 0.02 m) of normal and tracer grains:
// reach n holds in its active layer normal {0.01 n, 0.02 n} and tracer {0.001 n, 0.002 n}, in its
// sublayer ten times that; the margins copy their neighbours; every other mixture is zero.
NetworkFixture buildChainOfThreeReachesWithTwoFractions();

// Headwaters 1 (12 m, 100 m long) and 2 (11 m, 80 m long) join in 3 (10 m, 120 m long), which drains
// into the outlet 4 (9 m, 100 m long). Cells: margin, 1, margin, 2, 3, 4, downstream margin.
NetworkFixture buildConfluenceNetwork();

} // namespace NetworkFixtures

} // namespace Kavrino

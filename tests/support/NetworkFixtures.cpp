/*
 * Builds small river networks from short reach descriptions. A fixture is filled in a fixed order:
 * first the overall parameters, then one cell per description pointing at them, and last the river
 * system, which adds the margin cells itself. The named networks differ only in their
 * descriptions, except for the one with two fractions, which exchanges the mixtures of each cell
 * before the system is built.
 */
#include "support/NetworkFixtures.h"

#include "foundation/NormalGrains.h"
#include "foundation/TracerGrains.h"
#include "state/AdditionalRiverReachProperties.h"
#include "state/AdditionalRiverSystemProperties.h"
#include "state/InfinitelyDeepRectangularChannel.h"
#include "state/ParallelShiftOfBasicGeometry.h"
#include "state/PoleniSill.h"
#include "state/RegularRiverReachProperties.h"
#include "state/TwoLayerWithContinuousUpdate.h"

namespace Kavrino
{

namespace NetworkFixtures
{

namespace
{

// Keeps record IDs apart from the small user cell IDs of the fixtures, so that taking one for the
// other does not go unnoticed: reach 1 has record ID 1001.
constexpr int recordOffset = 1000;

int recordIDOf(int userCellID)
{
    // The outlet marker is the largest int already; adding the offset would overflow.
    return userCellID == outletDownstreamUserCellID ? userCellID : userCellID + recordOffset;
}

} // namespace

// The list is made at the first call and lives until the program ends, so the reference stays
// valid.
const std::vector<double>& fractionalGrainDiameters()
{
    static const std::vector<double> diameters{0.004, 0.016, 0.064};
    return diameters;
}

// The three diameters have to match the three fractions of createNormalMixture; a fixture with
// another number of fractions must change both.
std::unique_ptr<OverallParameters> createOverallParameters()
{
    return std::make_unique<OverallParameters>(1000.0, 2650.0, 0.35, 9.81, 40.0, fractionalGrainDiameters(),
                                               1.0, 0.0, 3600.0, 0.5, 1e-6, 1.0, false, false, false);
}

// The volumes add up to 6.5 times the scale. With a pore volume fraction of 0.35 that is a layer
// of 6.5 * scale / 0.65, so a scale of 0.01 gives 0.1 m and 0.1 gives 1 m.
Grains createNormalMixture(double scale)
{
    NormalGrains normal({2.0 * scale, 3.0 * scale, 1.5 * scale});
    return Grains({&normal});
}

Grains createZeroMixture()
{
    // A scale of zero keeps the three fractions, so the result has the same layout as the strata,
    // unlike a mixture without grains.
    return createNormalMixture(0.0);
}

RiverReachProperties createReachCell(const ReachDescription& description, OverallParameters* overallParameters)
{
    const Grains zero = createZeroMixture();
    // Active layer 0.1 m and a sublayer of 1 m, both at a pore volume fraction of 0.35.
    const std::vector<Grains> strata{createNormalMixture(0.01), createNormalMixture(0.1)};
    // The strata go from the top down, active layer first. The zero mixtures carry the same three
    // fractions as the strata.
    RegularRiverReachProperties regular(overallParameters, description.elevation, description.length,
                                        description.sillOccurence, description.sillTopEdgeElevation,
                                        description.discharge, 1.0, 0.5, 0.0, description.channelWidth, strata,
                                        0.02, 0.02, 0.02, 0.02, 0.0, 0.0, zero, zero, zero, zero, zero, zero);
    AdditionalRiverReachProperties additional{std::vector<AdditionalRiverReachPropertyType*>()};
    const TwoLayerWithContinuousUpdate sorting(0.1, false, 2.0, 84.0);
    const InfinitelyDeepRectangularChannel channel(description.channelWidth);
    const ParallelShiftOfBasicGeometry behaviour(&channel, false);
    const PoleniSill sill(description.channelWidth);
    return RiverReachProperties(recordIDOf(description.userCellID), recordIDOf(description.downstreamUserCellID),
                                regular, additional, &sorting, &behaviour, &sill, overallParameters);
}

namespace
{

// The system of the given cells, margins added by the system itself.
void buildRiverSystem(NetworkFixture& fixture)
{
    // The given cells stay in the fixture beside the system, so a test can compare them with what
    // the system made of them. Cell indices in the system count the margins: in a chain, index 0
    // is the upstream margin and index 1 the first reach.
    fixture.riverSystem = std::make_unique<RiverSystemProperties>(
        RegularRiverSystemProperties(fixture.givenCells),
        AdditionalRiverSystemProperties(std::vector<AdditionalRiverSystemPropertyType*>()),
        *fixture.overallParameters);
}

} // namespace

// The parameters come first because each cell receives a pointer to them. That pointer stays valid
// when the fixture is returned, since moving a unique_ptr leaves the object it owns in place.
NetworkFixture buildNetwork(const std::vector<ReachDescription>& reaches)
{
    NetworkFixture fixture;
    fixture.overallParameters = createOverallParameters();
    fixture.givenCells.reserve(reaches.size());
    for (const ReachDescription& description : reaches)
    {
        fixture.givenCells.push_back(createReachCell(description, fixture.overallParameters.get()));
    }
    buildRiverSystem(fixture);
    return fixture;
}

namespace
{

std::vector<ReachDescription> chainOfThreeReaches()
{
    // Members left out take their defaults: 4.0 for the channel width, 2.0 for the discharge and
    // no sill.
    return {{1, 2, 10.0, 100.0}, {2, 3, 8.0, 100.0}, {3, outletDownstreamUserCellID, 6.0, 100.0}};
}

} // namespace

NetworkFixture buildChainOfThreeReaches()
{
    return buildNetwork(chainOfThreeReaches());
}

NetworkFixture buildChainOfThreeReachesWithOutletSill(double outletSillTop)
{
    std::vector<ReachDescription> reaches = chainOfThreeReaches();
    // The flag and the elevation belong together; without a sill the elevation stays at its
    // default of -9999.
    reaches.back().sillOccurence = true;
    reaches.back().sillTopEdgeElevation = outletSillTop;
    return buildNetwork(reaches);
}

NetworkFixture buildChainOfThreeReachesWithTwoFractions()
{
    NetworkFixture fixture;
    fixture.overallParameters = createOverallParameters();
    // Replaces the three default diameters before any cell or the system is built on these
    // parameters.
    fixture.overallParameters->fractionalGrainDiameters = {0.002, 0.02};
    for (const ReachDescription& description : chainOfThreeReaches())
    {
        RiverReachProperties cell = createReachCell(description, fixture.overallParameters.get());
        // The volumes grow with the user cell ID, so each reach can be told from the others: reach
        // 2 has normal {0.02, 0.04} and tracer {0.002, 0.004} in its active layer.
        const double n = description.userCellID;
        const auto mixture = [](double normalA, double normalB, double tracerA, double tracerB) {
            NormalGrains normal({normalA, normalB});
            TracerGrains tracer({tracerA, tracerB});
            return Grains({&normal, &tracer});
        };
        RegularRiverReachProperties& regular = cell.regularRiverReachProperties;
        // createReachCell has filled in three normal fractions. The strata must be exchanged
        // before the system is built, because the margins are derived from these cells.
        regular.strataPerUnitBedSurface = {mixture(0.01 * n, 0.02 * n, 0.001 * n, 0.002 * n),
                                           mixture(0.1 * n, 0.2 * n, 0.01 * n, 0.02 * n)};
        const Grains zero = mixture(0.0, 0.0, 0.0, 0.0);
        // These six members still hold mixtures of three normal fractions; they need the same
        // grain types and number of fractions as the new strata.
        for (Grains* member : {&regular.erosionRate, &regular.depositionRate, &regular.erosion, &regular.deposition,
                               &regular.erosionPerUnitBedSurface, &regular.depositionPerUnitBedSurface})
        {
            *member = zero;
        }
        fixture.givenCells.push_back(std::move(cell));
    }
    buildRiverSystem(fixture);
    return fixture;
}

NetworkFixture buildConfluenceNetwork()
{
    // Reaches 1 and 2 name the same downstream reach, which makes the confluence. The differing
    // lengths and elevations keep the two branches distinguishable.
    return buildNetwork({{1, 3, 12.0, 100.0},
                         {2, 3, 11.0, 80.0},
                         {3, 4, 10.0, 120.0},
                         {4, outletDownstreamUserCellID, 9.0, 100.0}});
}

} // namespace NetworkFixtures

} // namespace Kavrino

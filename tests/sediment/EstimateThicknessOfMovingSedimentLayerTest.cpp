/*
 * Tests three ways to estimate how thick the moving sediment layer of a cell is: from the coarsest
 * grain that moves, from a reference diameter of the bed or the arriving sediment, and as a
 * constant. The tests write erosion rates, deposition rates or strata into reach 1 of a fixture
 * network and compare the estimate with a multiple of a grain diameter or a fixed value. The last
 * test checks through the common interface that each estimator and its copy write the same record.
 */
#include "sediment/EstimateThicknessOfMovingSedimentLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "sediment/ConstantThicknessOfMovingSedimentLayer.h"
#include "sediment/MultipleDiameterOfCoarsestGrainMoved.h"
#include "sediment/MultipleReferenceGrainDiameter.h"
#include "support/GrainMixtures.h"
#include "support/NetworkFixtures.h"

namespace Kavrino
{
namespace
{

// Fixture fractions 4, 16 and 64 mm.
class MovingLayerThicknessTest : public ::testing::Test
{
protected:
    MovingLayerThicknessTest() : fixture(NetworkFixtures::buildChainOfThreeReaches()) {}

    RiverReachProperties& cell() { return fixture.reach(1); }
    // Shortcut to the part of the cell the tests write to; it is a reference, so the estimators
    // see the changes.
    RegularRiverReachProperties& regular() { return cell().regularRiverReachProperties; }

    NetworkFixtures::NetworkFixture fixture;
};

// The thickness is the factor times the diameter of the coarsest fraction whose rate reaches the
// minimum. With rates 0.01 and 0.001 and a minimum of 0.001 that is 16 mm, so 3 * 0.016 = 0.048 m.
// In the tracer row neither 0.0006 would count alone, but their sum 0.0012 does.
TEST_F(MovingLayerThicknessTest, CoarsestFractionMovedSetsTheThickness)
{
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* name;
        Grains erosionRate;
        double expected;
    } cases[] = {
        {"rate equal to the minimum counts", normalOnly({0.01, 0.001, 0.0}), 3.0 * 0.016},
        {"coarsest fraction moving", normalOnly({0.0, 0.0, 0.002}), 3.0 * 0.064},
        {"rate not a number counts as below", normalOnly({0.01, 0.0, notANumber}), 3.0 * 0.004},
        {"nothing moves: the finest fraction", normalOnly({0.0005, 0.0, 0.0}), 3.0 * 0.004},
        {"no fractions at all: the finest fraction", Grains(), 3.0 * 0.004},
        // Rates are summed over grain types before the comparison.
        {"normal and tracer grains together", normalAndTracer({0.0, 0.0006, 0.0}, {0.0, 0.0006, 0.0}), 3.0 * 0.016},
    };
    // One estimator serves all rows, since only the cell's erosion rate differs between them.
    const MultipleDiameterOfCoarsestGrainMoved estimator(3.0, 0.001);
    for (const auto& c : cases)
    {
        regular().erosionRate = c.erosionRate;
        EXPECT_NEAR(estimator.estimate(cell()), c.expected, 1e-15) << c.name;
    }
}

// The active layer comes first, the deposition rate is used only if that layer is empty, and the
// default only if both are. The halfway point is sqrt(4 * 16) = 8 mm, so factor 2 gives 0.016 m. A
// factor of 0 gives 0, not the default.
TEST_F(MovingLayerThicknessTest, ReferenceDiameterOfTheBedOrOfTheArrivingSediment)
{
    // D50 of material all in 16 mm lies log-linearly halfway between 4 and 16 mm: 8 mm.
    const struct
    {
        const char* name;
        double factor;
        Grains activeLayer;
        Grains depositionRate;
        double expected;
    } cases[] = {
        {"active layer", 2.0, normalOnly({0.0, 0.1, 0.0}), normalOnly({1.0, 0.0, 0.0}), 2.0 * 0.008},
        {"empty active layer: arriving sediment", 2.0, normalOnly({0.0, 0.0, 0.0}), normalOnly({1.0, 0.0, 0.0}), 2.0 * 0.004},
        {"neither: the default", 2.0, normalOnly({0.0, 0.0, 0.0}), normalOnly({0.0, 0.0, 0.0}), 0.25},
        {"factor 0 on a normal bed", 0.0, normalOnly({0.0, 0.1, 0.0}), normalOnly({0.0, 0.0, 0.0}), 0.0},
    };
    for (const auto& c : cases)
    {
        const MultipleReferenceGrainDiameter estimator(c.factor, 50.0, 0.25);
        // The sublayer holds material in every row, yet the third row expects the default 0.25: an
        // empty active layer is not replaced by the layer beneath it.
        regular().strataPerUnitBedSurface = {c.activeLayer, normalOnly({0.3, 0.3, 0.3})};
        regular().depositionRate = c.depositionRate;
        EXPECT_NEAR(estimator.estimate(cell()), c.expected, 1e-15) << c.name;
    }
    // Having no strata at all differs from an active layer without material: it throws instead of
    // falling back to the default.
    regular().strataPerUnitBedSurface.clear();
    EXPECT_THROW(MultipleReferenceGrainDiameter(2.0, 50.0, 0.25).estimate(cell()), std::out_of_range);
}

TEST_F(MovingLayerThicknessTest, ConstantThicknessIgnoresTheCell)
{
    // Takes away what the other two estimators read, so the constant is shown to need neither
    // strata nor rates.
    regular().strataPerUnitBedSurface.clear();
    regular().erosionRate = Grains();
    EXPECT_EQ(ConstantThicknessOfMovingSedimentLayer(0.07).estimate(cell()), 0.07);
}

// Each row pairs an estimator with the type name and labelled numbers its record must hold; the
// estimators are declared before the table because it stores their addresses.
TEST_F(MovingLayerThicknessTest, RecordsAndCopies)
{
    const MultipleDiameterOfCoarsestGrainMoved coarsest(3.0, 0.001);
    const MultipleReferenceGrainDiameter reference(2.0, 84.0, 0.25);
    const ConstantThicknessOfMovingSedimentLayer constant(0.07);
    const struct
    {
        const EstimateThicknessOfMovingSedimentLayer* estimator;
        const char* realisation;
        std::map<std::string, std::vector<double>> doubles;
    } cases[] = {
        {&coarsest, "MultipleDiameterOfCoarsestGrainMoved", {{"factor", {3.0}}, {"minimumTransportRateForFractionToBeConsideredMoving", {0.001}}}},
        {&reference, "MultipleReferenceGrainDiameter",
         {{"factor", {2.0}}, {"referenceDiameterPercentile", {84.0}}, {"defaultThicknessForCasesWithNoAlluviumOrInputFromUpstream", {0.25}}}},
        {&constant, "ConstantThicknessOfMovingSedimentLayer", {{"constantThickness", {0.07}}}},
    };
    for (const auto& c : cases)
    {
        // Owns the copy until the end of the pass, so the pointer used by the inner loop stays
        // valid.
        const std::unique_ptr<EstimateThicknessOfMovingSedimentLayer> copy(
            c.estimator->createEstimateThicknessOfMovingSedimentLayerPointerCopy());
        // Source and copy go through the same checks. The cast gives both list elements one type,
        // without which the list's element type could not be deduced.
        for (const EstimateThicknessOfMovingSedimentLayer* writer : {c.estimator, static_cast<const EstimateThicknessOfMovingSedimentLayer*>(copy.get())})
        {
            const ConstructionVariables record = writer->createConstructionVariables();
            EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::EstimateThicknessOfMovingSedimentLayer);
            EXPECT_EQ(record.realisationType, c.realisation);
            EXPECT_EQ(record.labelledDoubles, c.doubles) << c.realisation;
            // Guards against extra entries: these estimators have only doubles to record.
            EXPECT_TRUE(record.labelledInts.empty() && record.labelledBools.empty() && record.labelledObjects.empty() &&
                        record.labelledStrings.empty());
        }
    }
}

} // namespace
} // namespace Kavrino

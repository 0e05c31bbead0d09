/*
 * Checks the behaviour that gradient calculations inherit from their base. A test double overrides
 * the slope of a single cell and counts its calls, which shows that the forms returning reduced
 * and unreduced slopes use it and repeat its value. A second test reads back the type and the
 * flags set at construction.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/EngineDoubles.h"
#include "support/NetworkFixtures.h"

namespace Kavrino
{
namespace
{

// The slope of each cell is half its position; counts the calls of the one-cell form.
class CountingGradient : public FixedValueCalcGradient
{
public:
    CountingGradient() : FixedValueCalcGradient(0.0) {}
    using FixedValueCalcGradient::calculate;
    // Overriding one overload hides the others of the same name, which is why the
    // using-declaration above is needed to keep them callable on this class.
    double calculate(const RiverReachProperties& cell) const override
    {
        ++calls;
        return 0.5 * cell.internalCellID;
    }
    // Mutable because calculate() is const and the tests hold the object as const.
    mutable int calls = 0;
};

TEST(CalcGradientTest, DefaultPairsRepeatThePlainSlope)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildConfluenceNetwork();
    const CountingGradient gradient;

    // Cell 3 gives 0.5 * 3 = 1.5 for both halves of the pair. The count of one shows that the
    // slope is calculated once and then repeated.
    const std::pair<double, double> single = gradient.calculateReducedAndUnreducedSedimentEnergyslope(fixture.cell(3));
    EXPECT_EQ(single, std::make_pair(1.5, 1.5));
    EXPECT_EQ(gradient.calls, 1);

    const std::pair<double, double> indexed = gradient.calculateReducedAndUnreducedSedimentEnergyslope(*fixture.riverSystem, 5);
    EXPECT_EQ(indexed, std::make_pair(2.5, 2.5));
    EXPECT_EQ(gradient.calls, 2);

    // The list form has to make one call for each of the seven cells, which brings the count from
    // 2 to 9.
    const auto all = gradient.calculateReducedAndUnreducedSedimentEnergyslope(*fixture.riverSystem);
    const std::vector<double> expected{0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0};
    EXPECT_EQ(all.first, expected);
    EXPECT_EQ(all.second, expected);
    EXPECT_EQ(gradient.calls, 2 + 7);
}

TEST(CalcGradientTest, TypeAndFlagsAreFixedAtConstruction)
{
    // The two flags differ so that swapped constructor arguments would be noticed.
    const FixedValueCalcGradient gradient(0.02, true, false);
    EXPECT_EQ(gradient.getTypeOfGradientCalculationMethod(), CombinerVariables::TypesOfGradientCalculationMethod::SimpleDownstreamTwoCellGradient);
    EXPECT_EQ(gradient.getTypeOfGradientCalculationMethodAsString(), "SimpleDownstreamTwoCellGradient");
    EXPECT_TRUE(gradient.usesBedslopeVariable);
    EXPECT_FALSE(gradient.usesWaterEnergyslopeVariable);
}

} // namespace
} // namespace Kavrino

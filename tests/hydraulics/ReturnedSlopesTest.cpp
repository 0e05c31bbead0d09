/*
 * Runs one set of checks against two gradient classes that answer with a slope stored in the cell,
 * raised to a lower bound where it falls short. A table row per class holds its factories, its
 * enum code and member pointers to the slope it reads and the slope it must ignore, so the test
 * bodies need not name either class. The first suite crosses these rows with a table of bounds;
 * the second takes the rows alone and covers whole networks, list overloads, flags, records and
 * copies. Tests that write slopes build their own network first, so no stored value carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "hydraulics/ReturnBedslope.h"
#include "hydraulics/ReturnWaterEnergyslope.h"
#include "support/GradientListForms.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

// Plays two parts: as a stored slope it must come back as NaN, as a bound it selects the
// constructor without arguments.
const double notANumber = std::numeric_limits<double>::quiet_NaN();
// The most negative finite double, so as a bound it leaves every finite slope as it is; min()
// would be the smallest positive normal value instead.
const double lowestDouble = std::numeric_limits<double>::lowest();

struct ReturnedSlopeClass
{
    std::string name;
    // Kept apart from create so that the default bound comes from the class itself and not from
    // this table.
    std::function<std::unique_ptr<CalcGradient>()> createWithDefault;
    std::function<std::unique_ptr<CalcGradient>(double minimumSlope)> create;
    CombinerVariables::TypesOfGradientCalculationMethod code;
    // The tests expect the flag for the water energy slope to be the exact opposite, so one bool
    // covers both.
    bool usesBedslopeVariable;
    // The slope the class returns; the other one is set to a value that must never come back.
    double RegularRiverReachProperties::*returnedSlope;
    double RegularRiverReachProperties::*otherSlope;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; without it a failing parameter is printed as raw bytes.
void PrintTo(const ReturnedSlopeClass& slopeClass, std::ostream* stream)
{
    *stream << slopeClass.name;
}

// T appears in no parameter and must be named at the call. Every call of a stored factory makes a
// new object that the caller owns.
template <typename T>
ReturnedSlopeClass slopeClass(std::string name, CombinerVariables::TypesOfGradientCalculationMethod code, bool usesBedslopeVariable,
                              double RegularRiverReachProperties::*returnedSlope, double RegularRiverReachProperties::*otherSlope)
{
    // The values follow the field order of the struct. Both member pointers have the same type, so
    // swapping them would still compile.
    return {name, [] { return std::make_unique<T>(); }, [](double minimumSlope) { return std::make_unique<T>(minimumSlope); },
            code, usesBedslopeVariable, returnedSlope, otherSlope};
}

std::vector<ReturnedSlopeClass> returnedSlopeClasses()
{
    using Code = CombinerVariables::TypesOfGradientCalculationMethod;
    return {slopeClass<ReturnBedslope>("ReturnBedslope", Code::ReturnBedslope, true, &RegularRiverReachProperties::bedslope,
                                       &RegularRiverReachProperties::waterEnergyslope),
            slopeClass<ReturnWaterEnergyslope>("ReturnWaterEnergyslope", Code::ReturnWaterEnergyslope, false,
                                               &RegularRiverReachProperties::waterEnergyslope, &RegularRiverReachProperties::bedslope)};
}

// A stored slope, a bound (NaN: the default bound) and what is returned.
struct BoundCase
{
    // Becomes part of the test name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    double storedSlope;
    double minimumSlope;
    double expected;
};

void PrintTo(const BoundCase& bound, std::ostream* stream)
{
    *stream << bound.name;
}

std::vector<BoundCase> boundCases()
{
    // With the bound 0.001 a slope of -0.01 becomes 0.001 while 0.05 stays. The NaN rows pin the
    // order of the comparison: std::max(NaN, 0.001) gives NaN, but std::max(0.001, NaN) gives
    // 0.001.
    return {
        {"DefaultKeepsCounterSlope", -0.01, notANumber, -0.01},
        {"DefaultKeepsZero", 0.0, notANumber, 0.0},
        {"DefaultKeepsNaN", notANumber, notANumber, notANumber},
        {"BoundRaisesCounterSlope", -0.01, 0.001, 0.001},
        {"BoundKeepsSteeperSlope", 0.05, 0.001, 0.05},
        {"BoundKeepsNaN", notANumber, 0.001, notANumber},
    };
}

void expectSameSlope(double expected, double actual)
{
    // NaN is unequal even to itself, so EXPECT_EQ would fail on it. Other values are compared
    // exactly, because a slope or a bound is handed back without arithmetic.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << actual;
    else
        EXPECT_EQ(expected, actual);
}

std::unique_ptr<CalcGradient> createFor(const ReturnedSlopeClass& slopeClass, double minimumSlope)
{
    return std::isnan(minimumSlope) ? slopeClass.createWithDefault() : slopeClass.create(minimumSlope);
}

class ReturnedSlopeBound : public ::testing::TestWithParam<std::tuple<ReturnedSlopeClass, BoundCase>>
{
};

TEST_P(ReturnedSlopeBound, StoredSlopeBoundedFromBelow)
{
    const ReturnedSlopeClass& slopeClass = std::get<0>(GetParam());
    const BoundCase& bound = std::get<1>(GetParam());
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    RegularRiverReachProperties& cell = network.cell(2).regularRiverReachProperties;
    // Member access binds tighter than .*, so this reads cell.*(slopeClass.returnedSlope).
    cell.*slopeClass.returnedSlope = bound.storedSlope;
    // 0.7 is no expected value of any case and lies above every bound, so reading the wrong slope
    // shows at once.
    cell.*slopeClass.otherSlope = 0.7;
    const std::unique_ptr<CalcGradient> slope = createFor(slopeClass, bound.minimumSlope);

    expectSameSlope(bound.expected, slope->calculate(network.cell(2)));
    // Asking by network and cell ID must give the same answer as asking with the cell itself.
    expectSameSlope(bound.expected, slope->calculate(*network.riverSystem, 2));
    // As sediment energy slope method the reduced and the unreduced slope are the same.
    const std::pair<double, double> pair = slope->calculateReducedAndUnreducedSedimentEnergyslope(network.cell(2));
    expectSameSlope(bound.expected, pair.first);
    expectSameSlope(bound.expected, pair.second);
}

INSTANTIATE_TEST_SUITE_P(ReturnedSlopes, ReturnedSlopeBound,
                         ::testing::Combine(::testing::ValuesIn(returnedSlopeClasses()), ::testing::ValuesIn(boundCases())),
                         [](const ::testing::TestParamInfo<std::tuple<ReturnedSlopeClass, BoundCase>>& info) {
                             // Gives names such as ReturnBedslope_DefaultKeepsZero; two classes
                             // times six cases make twelve tests.
                             return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

class ReturnedSlope : public ::testing::TestWithParam<ReturnedSlopeClass>
{
};

TEST_P(ReturnedSlope, EveryCellMarginsIncludedIsBounded)
{
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    // One value for each of the five cells: the three reaches and a margin at either end. With the
    // bound 0.005 the values -0.5, -0.02 and 0.0 are raised, while 0.01 and 0.03 stay.
    const std::vector<double> stored{-0.5, 0.01, -0.02, 0.03, 0.0};
    for (int cell = 0; cell < 5; ++cell)
    {
        network.cell(cell).regularRiverReachProperties.*GetParam().returnedSlope = stored[static_cast<std::size_t>(cell)];
        network.cell(cell).regularRiverReachProperties.*GetParam().otherSlope = 0.7;
    }
    const std::unique_ptr<CalcGradient> slope = GetParam().create(0.005);
    EXPECT_EQ((std::vector<double>{0.005, 0.01, 0.005, 0.03, 0.005}), slope->calculate(*network.riverSystem));
    // Valid IDs run from 0 to 4, so 5 is the first one past the end.
    EXPECT_THROW(slope->calculate(*network.riverSystem, 5), std::out_of_range);
}

TEST_P(ReturnedSlope, KeptListFormsGiveTheListForms)
{
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    const std::vector<double> stored{-0.5, 0.01, -0.02, 0.03, 0.0};
    for (int cell = 0; cell < 5; ++cell)
        network.cell(cell).regularRiverReachProperties.*GetParam().returnedSlope = stored[static_cast<std::size_t>(cell)];
    // The temporary unique_ptr lives until the end of the full expression, so the dereferenced
    // object outlasts the call.
    expectKeptListFormsAsListForms(*GetParam().create(0.005), *network.riverSystem);
}

TEST_P(ReturnedSlope, ListFormsAlwaysThrow)
{
    const std::unique_ptr<CalcGradient> slope = GetParam().createWithDefault();
    // The text holds the class name, so each class has to name itself and not a shared base.
    const std::string message = "Within " + GetParam().name + " the method is not defined for levels and lengths as input parameters";
    EXPECT_EQ(message, thrownText([&] { slope->calculate({1.0, 0.0}, {10.0, 10.0}, 0); }));
    EXPECT_EQ(message, thrownText([&] { slope->calculate({1.0, 0.0}, {10.0, 10.0}); }));
    // Even lists of different sizes: the arguments are never looked at.
    EXPECT_EQ(message, thrownText([&] { slope->calculate({1.0, 0.0}, {10.0}); }));
}

TEST_P(ReturnedSlope, FlagsRecordAndCopy)
{
    const std::unique_ptr<CalcGradient> slope = GetParam().createWithDefault();
    EXPECT_EQ(GetParam().code, slope->getTypeOfGradientCalculationMethod());
    EXPECT_EQ(GetParam().usesBedslopeVariable, slope->usesBedslopeVariable);
    EXPECT_EQ(!GetParam().usesBedslopeVariable, slope->usesWaterEnergyslopeVariable);

    const ConstructionVariables record = slope->createConstructionVariables();
    EXPECT_EQ(CombinerVariables::TypesOfCombinersAndInterfaces::CalcGradient, record.interfaceOrCombinerType);
    EXPECT_EQ(GetParam().name, record.realisationType);
    // Comparing the whole map also fails on an additional label, not just on a wrong bound.
    EXPECT_EQ((std::map<std::string, std::vector<double>>{{"minimumSlope", {lowestDouble}}}), record.labelledDoubles);
    EXPECT_TRUE(record.labelledStrings.empty() && record.labelledInts.empty() && record.labelledBools.empty() && record.labelledObjects.empty());

    // A bound other than the default is needed here: a copy that lost it would record the lowest
    // double instead of 0.001.
    const std::unique_ptr<CalcGradient> bounded = GetParam().create(0.001);
    // The copy arrives as a pointer that the caller must delete, hence the unique_ptr around it.
    const std::unique_ptr<CalcGradient> copy(bounded->createCalcGradientMethodPointerCopy());
    EXPECT_EQ((std::vector<double>{0.001}), copy->createConstructionVariables().labelledDoubles.at("minimumSlope"));
    EXPECT_EQ(GetParam().usesBedslopeVariable, copy->usesBedslopeVariable);
    EXPECT_EQ(!GetParam().usesBedslopeVariable, copy->usesWaterEnergyslopeVariable);
}

INSTANTIATE_TEST_SUITE_P(ReturnedSlopes, ReturnedSlope, ::testing::ValuesIn(returnedSlopeClasses()),
                         [](const ::testing::TestParamInfo<ReturnedSlopeClass>& info) { return info.param.name; });

} // namespace
} // namespace Kavrino

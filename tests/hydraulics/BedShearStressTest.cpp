/*
 * Checks three bed shear stress calculations against formulas written out in the tests. Two of
 * them use the sediment energy slope and run through a table of classes combined with a table of
 * slope cases; the third uses the flow velocity and a friction factor from a flow resistance law.
 * A test sets the input in one cell of a small river network, creates the calculation and compares
 * the result of calculate() with the expected stress. Further tests cover the error text for
 * negative slopes, construction records, copies and repeated use of one cell.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "hydraulics/EnergyslopeTau.h"
#include "hydraulics/EnergyslopeTauBasedOnFlowDepth.h"
#include "hydraulics/FlowVelocityTau.h"
#include "support/EngineDoubles.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

// The expected stresses are built from these constants and compared almost to the last digit, so
// the calculations have to use the same numbers; a gravity with more decimals would fail the
// tests.
constexpr double densityWater = 1000.0;
constexpr double gravity = 9.81;
// 40 degrees in radians, with acos(-1) as pi.
const double angleOfRepose = 40.0 * std::acos(-1.0) / 180.0;
// NaN is unequal even to itself, so the tests look for it with std::isnan and not by comparison.
const double notANumber = std::numeric_limits<double>::quiet_NaN();

// The two shear stresses from the sediment energy slope, each with the depth it multiplies with in the
// fixture's 4 m wide rectangular channel at 0.5 m depth.
struct SlopeBasedClass
{
    // Has to equal the realisation type in the construction record. It is also part of the test
    // names, which limits it to letters, digits and underscores.
    std::string name;
    // Gives a new calculation on each call; the argument switches the correction for steep slopes.
    std::function<std::unique_ptr<CalcTau>(bool correction)> create;
    // Mean flow depth or hydraulic radius of the active width, for an active width of 4 m and of 2 m.
    double depthForFullActiveWidth;
    double depthForNarrowActiveWidth;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// the type. Failures then show the name instead of the bytes of the object.
void PrintTo(const SlopeBasedClass& tauClass, std::ostream* stream)
{
    *stream << tauClass.name;
}

std::vector<SlopeBasedClass> slopeBasedClasses()
{
    return {
        {"EnergyslopeTauBasedOnFlowDepth", [](bool correction) { return std::make_unique<EnergyslopeTauBasedOnFlowDepth>(correction); }, 0.5, 0.5},
        // The full width takes the walls into the hydraulic radius, 0.5 * 4 / (4 + 2 * 0.5); a narrower one lies clear of them.
        {"EnergyslopeTau", [](bool correction) { return std::make_unique<EnergyslopeTau>(correction); }, 0.4, 0.5},
    };
}

struct SlopeCase
{
    std::string name;
    double sedimentEnergyslope;
    double bedslope;
    bool correction;
    bool narrowActiveWidth;
    // The slope the shear stress is expected to use.
    double expectedSlope;
};

void PrintTo(const SlopeCase& slopeCase, std::ostream* stream)
{
    *stream << slopeCase.name;
}

// The correction is expected only when the flag is set and the bed falls downstream. The other
// cases leave out one of these two conditions at a time and expect the slope unchanged, while zero
// and NaN slopes have to pass through as they are.
std::vector<SlopeCase> slopeCases()
{
    // The slope is raised by sin(repose) / sin(repose - bed angle). For a bed slope of 0.1 the bed
    // angle is about 5.7 degrees, so the factor is about 0.643 / 0.563 = 1.14 and the slope grows
    // from 0.02 to about 0.0228.
    const double corrected = 0.02 * std::sin(angleOfRepose) / std::sin(angleOfRepose - std::atan(0.1));
    return {
        {"PlainSlope", 0.02, 0.02, false, false, 0.02},
        {"ZeroSlopeGivesZero", 0.0, 0.02, false, false, 0.0},
        {"UndefinedSlopePasses", notANumber, 0.02, false, false, notANumber},
        {"NarrowActiveWidth", 0.02, 0.02, false, true, 0.02},
        {"CorrectedOnSteepBed", 0.02, 0.1, true, false, corrected},
        {"NotCorrectedWithoutFlag", 0.02, 0.1, false, false, 0.02},
        {"NotCorrectedOnFlatBed", 0.02, 0.0, true, false, 0.02},
        {"NotCorrectedOnCounterSlope", 0.02, -0.1, true, false, 0.02},
    };
}

class SlopeBasedTau : public ::testing::TestWithParam<std::tuple<SlopeBasedClass, SlopeCase>>
{
};

// The expected stress is density * gravity * depth * slope. PlainSlope gives 1000 * 9.81 * 0.5 *
// 0.02 = 98.1 with the flow depth and 78.48 with the hydraulic radius of 0.4 m.
TEST_P(SlopeBasedTau, DensityGravityDepthAndSlope)
{
    const SlopeBasedClass& tauClass = std::get<0>(GetParam());
    const SlopeCase& slopeCase = std::get<1>(GetParam());
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    RegularRiverReachProperties& cell = network.cell(2).regularRiverReachProperties;
    cell.sedimentEnergyslope = slopeCase.sedimentEnergyslope;
    cell.bedslope = slopeCase.bedslope;
    cell.activeWidth = slopeCase.narrowActiveWidth ? 2.0 : 4.0;
    const double depth = slopeCase.narrowActiveWidth ? tauClass.depthForNarrowActiveWidth : tauClass.depthForFullActiveWidth;

    // The null pointer stands in the place of the flow resistance law, which the slope-based
    // stresses must be able to do without.
    const double tau = tauClass.create(slopeCase.correction)->calculate(network.cell(2), nullptr);
    if (std::isnan(slopeCase.expectedSlope))
        EXPECT_TRUE(std::isnan(tau)) << tau;
    else
        EXPECT_DOUBLE_EQ(densityWater * gravity * depth * slopeCase.expectedSlope, tau);
}

// Two classes times eight cases give sixteen tests. GoogleTest requires unique names, so the class
// name and the case name are joined.
INSTANTIATE_TEST_SUITE_P(BedShearStress, SlopeBasedTau,
                         ::testing::Combine(::testing::ValuesIn(slopeBasedClasses()), ::testing::ValuesIn(slopeCases())),
                         [](const ::testing::TestParamInfo<std::tuple<SlopeBasedClass, SlopeCase>>& info) {
                             return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

class SlopeBasedTauClass : public ::testing::TestWithParam<SlopeBasedClass>
{
};

TEST_P(SlopeBasedTauClass, NegativeSlopeNamesTheCell)
{
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    // Chain cells: 0 the margin of reach 1, 2 reach 2, 4 the downstream margin.
    const std::map<int, std::string> places{{0, "upstream margin at reach 1"}, {2, "reach 2"}, {4, "downstream margin"}};
    for (const auto& place : places)
    {
        RiverReachProperties& cell = network.cell(place.first);
        // Even a value this close to zero has to be refused: no rounding tolerance is granted,
        // with or without the correction.
        cell.regularRiverReachProperties.sedimentEnergyslope = -1e-12;
        for (bool correction : {false, true})
            EXPECT_EQ("At " + place.second + " occurence of negative energyslope for sediment considerations.",
                      thrownText([&] { GetParam().create(correction)->calculate(cell, nullptr); }));
    }
}

TEST_P(SlopeBasedTauClass, RecordAndCopyKeepTheFlag)
{
    for (bool correction : {false, true})
    {
        const std::unique_ptr<CalcTau> tau = GetParam().create(correction);
        const std::unique_ptr<CalcTau> copy(tau->createCalcTauPointerCopy());
        // The copy has to give the same record as its source, so both go through the same checks
        // for both values of the flag.
        for (const ConstructionVariables& record : {tau->createConstructionVariables(), copy->createConstructionVariables()})
        {
            EXPECT_EQ(CombinerVariables::TypesOfCombinersAndInterfaces::CalcTau, record.interfaceOrCombinerType);
            EXPECT_EQ(GetParam().name, record.realisationType);
            EXPECT_EQ((std::map<std::string, std::vector<bool>>{{"correctionForBedloadWeightAtSteepSlopes", {correction}}}), record.labelledBools);
            // The flag has to be the sole labelled entry, so an added parameter of a class must be
            // added here too.
            EXPECT_TRUE(record.labelledDoubles.empty() && record.labelledInts.empty() && record.labelledStrings.empty() && record.labelledObjects.empty());
        }
    }
}

// The cell keeps the angle terms of its bed between calls: one cell taken through every case in turn,
// twice, must give what a cell new to each case gives.
TEST_P(SlopeBasedTauClass, OneCellFollowsEveryChangeOfItsBed)
{
    // This network lives through both rounds and carries over whatever its cell has kept, while a
    // fresh one is built for each case as the reference.
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    std::vector<SlopeCase> cases = slopeCases();
    // The bed slope of 0.2 comes back after other values, which would show kept terms that are not
    // renewed. The last field, the expected slope, is not read in this test and is just filled
    // with 0.0.
    for (double bedslope : {0.2, 0.1, 0.05, 0.2})
        cases.push_back({"CorrectedOnBedOf" + std::to_string(bedslope), 0.02, bedslope, true, false, 0.0});
    for (int round = 0; round < 2; ++round)
    {
        for (const SlopeCase& slopeCase : cases)
        {
            NetworkFixtures::NetworkFixture fresh = NetworkFixtures::buildChainOfThreeReaches();
            for (NetworkFixtures::NetworkFixture* each : {&network, &fresh})
            {
                RegularRiverReachProperties& cell = each->cell(2).regularRiverReachProperties;
                cell.sedimentEnergyslope = slopeCase.sedimentEnergyslope;
                cell.bedslope = slopeCase.bedslope;
                cell.activeWidth = slopeCase.narrowActiveWidth ? 2.0 : 4.0;
            }
            // The same object calculates for both cells, so a difference can only come from what
            // the cells hold.
            const std::unique_ptr<CalcTau> tau = GetParam().create(slopeCase.correction);
            const double expected = tau->calculate(fresh.cell(2), nullptr);
            const double actual = tau->calculate(network.cell(2), nullptr);
            // Both results come from the same arithmetic, so they have to be exactly equal and no
            // rounding is allowed for.
            if (std::isnan(expected))
                EXPECT_TRUE(std::isnan(actual)) << slopeCase.name;
            else
                EXPECT_EQ(expected, actual) << slopeCase.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BedShearStress, SlopeBasedTauClass, ::testing::ValuesIn(slopeBasedClasses()),
                         [](const ::testing::TestParamInfo<SlopeBasedClass>& info) { return info.param.name; });

// A friction factor proportional to the depth it is asked for: 0.08 at 0.5 m.
class DepthProportionalFlowResistance : public FixedValueFlowResistance
{
public:
    // 0.16 is the factor per metre of depth, so 0.25 m gives 0.04.
    DepthProportionalFlowResistance() : FixedValueFlowResistance(0.16) {}
    // Because the result changes with the depth, a stress calculated with a depth other than the
    // cell's maximum water depth would miss the expected value. A constant factor would hide that.
    double returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(double maximumFlowDepth, const RiverReachProperties&) const override
    {
        return frictionFactor * maximumFlowDepth;
    }
};

// Input of one cell and the stress expected from it. The sediment energy slope is also written to
// the bed slope; neither enters the expected value.
struct VelocityCase
{
    std::string name;
    double depth;
    double velocity;
    double sedimentEnergyslope;
    double expected;
};

void PrintTo(const VelocityCase& velocityCase, std::ostream* stream)
{
    *stream << velocityCase.name;
}

class FlowVelocityTauCase : public ::testing::TestWithParam<VelocityCase>
{
};

// Sets depth and velocity in the cell and lets the law supply the friction factor. The half metre
// case gives 0.08 * 1 / 8 * 0.5^-0.33 * 1000, about 12.6; the quarter metre case gives 0.04 * 4 /
// 8 * 0.25^-0.33 * 1000, about 31.6. Still water gives 0 although its slope is negative, which the
// slope-based stresses would refuse.
TEST_P(FlowVelocityTauCase, ManningFromTheLawsFrictionFactor)
{
    NetworkFixtures::NetworkFixture network = NetworkFixtures::buildChainOfThreeReaches();
    RegularRiverReachProperties& cell = network.cell(2).regularRiverReachProperties;
    cell.maximumWaterdepth = GetParam().depth;
    cell.flowVelocity = GetParam().velocity;
    cell.sedimentEnergyslope = GetParam().sedimentEnergyslope;
    cell.bedslope = GetParam().sedimentEnergyslope;
    const DepthProportionalFlowResistance law;
    EXPECT_DOUBLE_EQ(GetParam().expected, FlowVelocityTau().calculate(network.cell(2), &law));
}

// (n v)^2 g h^-0.33 rho with n^2 = f / (8 g), so (n v)^2 g = f v^2 / 8.
INSTANTIATE_TEST_SUITE_P(BedShearStress, FlowVelocityTauCase,
                         ::testing::Values(VelocityCase{"HalfMetreDeep", 0.5, 1.0, 0.02, 0.08 * 1.0 / 8 * std::pow(0.5, -0.33) * densityWater},
                                           VelocityCase{"QuarterMetreDeepAndFast", 0.25, 2.0, 0.02, 0.04 * 4.0 / 8 * std::pow(0.25, -0.33) * densityWater},
                                           VelocityCase{"StillWaterOnCounterSlope", 0.5, 0.0, -0.3, 0.0}),
                         [](const ::testing::TestParamInfo<VelocityCase>& info) { return info.param.name; });

// This stress has no parameters, so its record and that of its copy carry the type name and no
// labelled values.
TEST(FlowVelocityTauTest, RecordWithoutLabelsAndCopy)
{
    const FlowVelocityTau tau;
    const std::unique_ptr<CalcTau> copy(tau.createCalcTauPointerCopy());
    for (const ConstructionVariables& record : {tau.createConstructionVariables(), copy->createConstructionVariables()})
    {
        EXPECT_EQ(CombinerVariables::TypesOfCombinersAndInterfaces::CalcTau, record.interfaceOrCombinerType);
        EXPECT_EQ("FlowVelocityTau", record.realisationType);
        EXPECT_TRUE(record.labelledDoubles.empty() && record.labelledInts.empty() && record.labelledBools.empty() &&
                    record.labelledStrings.empty() && record.labelledObjects.empty());
    }
}

} // namespace
} // namespace Kavrino

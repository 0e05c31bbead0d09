/*
 * Checks two slope corrections for bedload against closed forms in the angle of repose and the bed
 * angle atan(bedslope). The energy slope is multiplied by sin(angle) / sin(angle - bed angle),
 * while the critical shear stress must come out the same for a slope and its counter slope. The
 * last test sends a sequence of queries through one memo, so the order of its table matters, and
 * compares both overloads with the formula.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hydraulics/CorrectionForBedloadWeightAtSteepSlopes.h"

namespace Kavrino
{
namespace
{

const double fortyDegrees = 40.0 * 3.141592653589793 / 180.0;

TEST(CorrectionForBedloadWeightAtSteepSlopesTest, SedimentEnergySlope)
{
    // Flat bed: factor 1.
    EXPECT_DOUBLE_EQ(CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedSedimentEnergySlope(0.03, fortyDegrees, 0.0), 0.03);
    const double corrected = CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedSedimentEnergySlope(1.0, fortyDegrees, 0.1);
    EXPECT_EQ(corrected, std::sin(fortyDegrees) / std::sin(fortyDegrees - std::atan(0.1)));
    // With atan(0.1) = 5.71 degrees this is sin(40) / sin(34.29) = 0.6428 / 0.5634.
    EXPECT_NEAR(corrected, 1.141, 5e-4);
    // As steep as the angle of repose or steeper, or not a number: unchanged.
    EXPECT_EQ(CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedSedimentEnergySlope(0.5, fortyDegrees, std::tan(fortyDegrees)), 0.5);
    EXPECT_EQ(CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedSedimentEnergySlope(0.5, fortyDegrees, 5.0), 0.5);
    EXPECT_EQ(CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedSedimentEnergySlope(0.5, fortyDegrees, std::nan("")), 0.5);
}

TEST(CorrectionForBedloadWeightAtSteepSlopesTest, CriticalShearStressIsSymmetricInTheSlope)
{
    EXPECT_DOUBLE_EQ(CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedDimensionlessCriticalShearStressAtSteepCounterSlopes(0.047, fortyDegrees, 0.0), 0.047);
    const double counter = CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedDimensionlessCriticalShearStressAtSteepCounterSlopes(1.0, fortyDegrees, -0.2);
    const double downhill = CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedDimensionlessCriticalShearStressAtSteepCounterSlopes(1.0, fortyDegrees, 0.2);
    EXPECT_EQ(counter, downhill);
    // With atan(0.2) = 11.31 degrees this is sin(51.31) / sin(40) = 0.7805 / 0.6428.
    EXPECT_NEAR(counter, 1.214, 5e-4);
}

// A cell keeps the angle terms of its bed: every change of bed slope or angle, and every other slope
// on the same bed, must still give the formula's value to the last bit.
TEST(CorrectionForBedloadWeightAtSteepSlopesTest, TermsKeptForABedFollowEveryChange)
{
    struct Query
    {
        double slope;
        double angle;
        double bedslope;
    };
    const double thirtyDegrees = 30.0 * 3.141592653589793 / 180.0;
    // Up to the last row at most one input changes at a time, so a stale term fails at the row
    // that caused it. Row three changes only the energy slope: a memo holding the finished product
    // would still answer 1.141 instead of 0.799. The final rows return to earlier beds after the
    // too steep, NaN and zero ones.
    const std::vector<Query> queries{{1.0, fortyDegrees, 0.1}, {1.0, fortyDegrees, 0.1}, {0.7, fortyDegrees, 0.1},
                                     {0.7, fortyDegrees, 0.12}, {0.7, thirtyDegrees, 0.12}, {0.7, thirtyDegrees, 5.0},
                                     {0.7, thirtyDegrees, std::nan("")}, {0.7, thirtyDegrees, 0.0}, {0.7, thirtyDegrees, -0.0},
                                     {0.7, thirtyDegrees, 0.12}, {1.0, fortyDegrees, 0.1}};
    RegularRiverReachProperties::SteepBedTermsMemo memo;
    for (const Query& q : queries)
    {
        const double bedAngle = std::atan(q.bedslope);
        // The comparison is also false for NaN, which sends that row to the uncorrected slope. The
        // product comes before the division because another grouping could alter the last bit.
        const double expected = q.angle - bedAngle > 0.0 ? q.slope * std::sin(q.angle) / std::sin(q.angle - bedAngle) : q.slope;
        EXPECT_EQ(CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedSedimentEnergySlope(q.slope, q.angle, q.bedslope, memo),
                  expected)
            << q.slope << " " << q.angle << " " << q.bedslope;
        EXPECT_EQ(CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedSedimentEnergySlope(q.slope, q.angle, q.bedslope), expected);
    }
}

} // namespace
} // namespace Kavrino

/*
 * Checks the threshold of the 10-second setting from both sides, comparing the captured output
 * with the full expected message, and then checks the report counter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hydraulics/TimeStepReport.h"
#include "support/NetworkFixtures.h"

namespace Kavrino
{
namespace
{

TEST(KavrinoT10Test, ReportsBelow10Seconds)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    // The setting that kavrino-t10's main passes into its core.
    fixture.overallParameters->timeStepReportSetting = TimeStepReportSettings::kavrinoT10;
    // The comparison is strict, so exactly 10.0 stays silent. NaN compares false with every number
    // and therefore gives no report either.
    for (double silent : {10.0, std::nan("")})
    {
        testing::internal::CaptureStdout();
        TimeStepReport::reportIfBelowThreshold(silent, fixture.reach(2), TimeStepReport::sedimentCourantFriedrichsLewy,
                                               *fixture.overallParameters);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << silent;
    }
    testing::internal::CaptureStdout();
    TimeStepReport::reportIfBelowThreshold(9.99, fixture.reach(2), TimeStepReport::sedimentCourantFriedrichsLewy,
                                           *fixture.overallParameters);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n" + std::string(63, '=') +
                  "\nTime step of 9.99 seconds at reach 2 due to SedimentFlowTypeMethods check for Courant-Friedrichs-Lewy.\n");
    // Three calls were made but only 9.99 was reported, so the two silent calls must not have been
    // counted.
    EXPECT_EQ(fixture.overallParameters->numberOfTimeStepOutputs, 1);
}

} // namespace
} // namespace Kavrino

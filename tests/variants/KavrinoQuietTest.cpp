/*
 * Checks that under the quiet setting even a tiny time step of 1e-9 prints nothing, leaves the
 * counter alone and puts no counters in the record.
 */
#include <gtest/gtest.h>

#include "hydraulics/TimeStepReport.h"
#include "support/NetworkFixtures.h"

namespace Kavrino
{
namespace
{

TEST(KavrinoQuietTest, NeverReportsNorCountsAndRecordsNoCounters)
{
    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    // The setting that kavrino-quiet's main passes into its core.
    fixture.overallParameters->timeStepReportSetting = TimeStepReportSettings::kavrinoQuiet;
    // An arbitrary starting value, so that a reset would show as well as an increment.
    fixture.overallParameters->numberOfTimeStepOutputs = 999;
    testing::internal::CaptureStdout();
    for (int i = 0; i < 5; ++i)
    {
        TimeStepReport::reportIfBelowThreshold(1e-9, fixture.reach(2), TimeStepReport::sedimentCourantFriedrichsLewy,
                                               *fixture.overallParameters);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(fixture.overallParameters->numberOfTimeStepOutputs, 999);

    const ConstructionVariables record = fixture.overallParameters->createConstructionVariables();
    EXPECT_EQ(record.labelledInts.count("numberOfTimeStepOutputs"), 0u);
    EXPECT_EQ(record.labelledInts.count("maximumNumberOfTimeStepOutputs"), 0u);
    // A field that has to be present shows that the counters are missing from a filled record, not
    // from an empty one.
    EXPECT_EQ(record.labelledDoubles.count("timeStepFactor"), 1u);
}

} // namespace
} // namespace Kavrino

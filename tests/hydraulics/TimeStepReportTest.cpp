/*
 * Checks the console report of a short time step: which candidates trigger it, how the number is
 * written and how a counter ends the run. The tests go through the fixture's report(), which
 * returns the printed and the thrown text of the same call. The counter lives in the fixture's
 * overall parameters, and GoogleTest builds a new fixture for each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "hydraulics/TimeStepReport.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

// Needs the parentheses: braces would make a string of two characters.
const std::string bar(63, '=');

class TimeStepReportTest : public ::testing::Test
{
protected:
    TimeStepReportTest() : fixture(NetworkFixtures::buildConfluenceNetwork()) {}

    // What one report of reach 3 prints, and the text it throws (or nothingThrown).
    std::pair<std::string, std::string> report(double candidate, const char* ending = TimeStepReport::sedimentCourantFriedrichsLewy)
    {
        // thrownText takes up the exception, so the capture is ended even when the report throws.
        testing::internal::CaptureStdout();
        const std::string thrown = thrownText(
            [&] { TimeStepReport::reportIfBelowThreshold(candidate, fixture.reach(3), ending, *fixture.overallParameters); });
        return {testing::internal::GetCapturedStdout(), thrown};
    }

    NetworkFixtures::NetworkFixture fixture;
};

TEST_F(TimeStepReportTest, ReportsOnlyCandidatesStrictlyBelowOneSecond)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // 1.0 itself stays silent, and NaN does too because every ordering comparison with it is
    // false.
    for (double silent : {1.0, 1.5, infinity, std::nan("")})
    {
        EXPECT_EQ(report(silent).first, "") << silent;
    }
    EXPECT_EQ(fixture.overallParameters->numberOfTimeStepOutputs, 0);

    EXPECT_EQ(report(0.999, TimeStepReport::implicitKinematicWaveCourantFriedrichsLewy).first,
              "\n" + bar + "\nTime step of 0.999 seconds at reach 3 due to ImplicitKinematicWave check for Courant-Friedrichs-Lewy.\n");
    EXPECT_EQ(fixture.overallParameters->numberOfTimeStepOutputs, 1);
}

TEST_F(TimeStepReportTest, CandidateIsWrittenWithSixSignificantDigits)
{
    struct Case
    {
        double candidate;
        const char* written;
    };
    // 0.9999996 is below one second and thus reported, yet six digits round it to 1.
    for (const Case& c : {Case{0.25, "0.25"}, Case{0.000123456789, "0.000123457"}, Case{0.000015, "1.5e-05"},
                          Case{0.9999996, "1"}, Case{-2.0, "-2"}})
    {
        EXPECT_EQ(report(c.candidate, TimeStepReport::sedimentNotCreatingNegativeSlopes).first,
                  "\n" + bar + "\nTime step of " + c.written +
                      " seconds at reach 3 due to SedimentFlowTypeMethods check for not creating negative slopes.\n");
    }
}

TEST_F(TimeStepReportTest, TheThousandthReportIsPrintedThenTheRunStops)
{
    // The first report raises the count to 999 and passes; the second reaches 1000, prints and
    // then throws.
    fixture.overallParameters->numberOfTimeStepOutputs = 998;
    EXPECT_EQ(report(0.5).second, nothingThrown);
    const std::pair<std::string, std::string> last = report(0.5);
    EXPECT_NE(last.first.find("Time step of 0.5 seconds at reach 3"), std::string::npos);
    EXPECT_EQ(last.second, "Number of time step length outputs reached its maximum of 1000.");
    EXPECT_EQ(fixture.overallParameters->numberOfTimeStepOutputs, 1000);
}

} // namespace
} // namespace Kavrino

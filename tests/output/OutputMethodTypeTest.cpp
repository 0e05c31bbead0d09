/*
 * Checks how an output method decides when a line is due, and how its constructor treats its
 * settings. A small subclass notes the simulated time whenever it is told to write, so a test
 * moves elapsedSeconds in the shared parameters, calls writeOutputLineIfScheduled and compares the
 * noted times. The schedule starts from the time found at construction, so the clock has to be set
 * before the object is made. Refused settings are recognised by the text they throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "output/OutputMethodType.h"
#include "state/OverallParameters.h"
#include "support/NetworkFixtures.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

// Counts its lines; everything else does nothing.
class LineCounter : public OutputMethodType
{
public:
    LineCounter(const OverallParameters* overallParameters, double interval, const std::vector<double>& explicitTimes,
                bool eachStep = false, std::string path = "out", int precision = 6)
        : OutputMethodType({std::move(path), {"file.txt"}, eachStep, interval, explicitTimes, precision},
                           overallParameters, nullptr, nullptr, nullptr)
    {
    }
    // The copy starts with an empty linesAt. The stored path already ends in a slash, and the
    // constructor leaves such a path as it is.
    OutputMethodType* createOutputMethodTypePointerCopy() const override
    {
        return new LineCounter(overallParameters, outputInterval, explicitTimesForOutput, writeLineEachTimeStep, path);
    }
    ConstructionVariables createConstructionVariables() const override
    {
        return createOutputMethodTypeBaseConstructionVariables(CombinerVariables::TypesOfOutputMethod::OutputAccumulatedBedloadTransport,
                                                             outputInterval);
    }
    void initialiseOutput(const OutputMethodList&) override {}
    void update(const OutputMethodList&) override {}
    // Notes the clock and not just a count, so a test can tell which step each line belongs to.
    void forcedWriteOutputLine(const OutputMethodList&) override { linesAt.push_back(overallParameters->elapsedSeconds); }
    void finaliseOutput(const OutputMethodList&) override {}

    std::vector<double> linesAt;
};

// One run: the schedule settings, the clock readings at the step ends in rising order, and the
// times at which a line must come out.
struct ScheduleCase
{
    const char* name;
    double interval;
    std::vector<double> explicitTimes;
    bool eachStep;
    std::vector<double> stepEnds;
    std::vector<double> expectedLines;
};

class ScheduleTest : public ::testing::TestWithParam<ScheduleCase>
{
};

TEST_P(ScheduleTest, LinesAtTheEndOfTheStepsThatReachADueTime)
{
    const ScheduleCase& c = GetParam();
    std::unique_ptr<OverallParameters> parameters = NetworkFixtures::createOverallParameters();
    // Comes before the counter is made, because the first interval is measured from the time found
    // at construction.
    parameters->elapsedSeconds = 0.0;
    LineCounter counter(parameters.get(), c.interval, c.explicitTimes, c.eachStep);
    const OutputMethodList none;
    for (double end : c.stepEnds)
    {
        // The clock moves first, since the call below compares the due times with the end of the
        // step just done.
        parameters->elapsedSeconds = end;
        counter.writeOutputLineIfScheduled(none);
    }
    EXPECT_EQ(counter.linesAt, c.expectedLines);
}

// In the first case the line at 3700 makes 7300 the next due time, so 7000 gives nothing and 7400
// gives a line. An explicit time moves the interval too: the line at 30 shifts the due time from
// 100 to 130, so 110 stays silent. An interval of 1e9 lies beyond the steps and leaves the
// explicit times to decide alone.
INSTANTIATE_TEST_SUITE_P(
    OutputMethodTypeTest, ScheduleTest,
    ::testing::Values(
        ScheduleCase{"NoCatchUpTheIntervalRestartsAtEachLine", 3600.0, {}, false, {3500, 3700, 7000, 7400}, {3700, 7400}},
        ScheduleCase{"ExactlyOneIntervalLaterIsDue", 100.0, {}, false, {50, 100, 150, 200}, {100, 200}},
        ScheduleCase{"ExplicitTimesAndDuplicatesGiveOneLineEach", 1e9, {100, 50, 50}, false, {40, 60, 90, 120}, {60, 120}},
        ScheduleCase{"OneStepPassingTwoExplicitTimesGivesOneLine", 1e9, {50, 100}, false, {40, 120, 130}, {120}},
        ScheduleCase{"AnExplicitTimeRestartsTheInterval", 100.0, {30}, false, {30, 110, 130}, {30, 130}},
        ScheduleCase{"AnExplicitTimeAtConstructionGivesNoLine", 1e9, {0}, false, {10, 20}, {}},
        ScheduleCase{"EveryStepWhenSoConfigured", 1e9, {5}, true, {1, 2, 3}, {1, 2, 3}}),
    [](const ::testing::TestParamInfo<ScheduleCase>& info) { return std::string(info.param.name); });

// NaN compares false with everything, so a check written as interval <= 0 would let it through,
// while !(interval > 0) catches it.
TEST(OutputMethodTypeTest, RefusesAnIntervalThatIsNotPositive)
{
    std::unique_ptr<OverallParameters> parameters = NetworkFixtures::createOverallParameters();
    for (double interval : {0.0, -5.0, std::nan("")})
    {
        EXPECT_EQ(thrownText([&] { LineCounter counter(parameters.get(), interval, {}); }), "Zero or negative output interval")
            << interval;
    }
}

// A number is formatted in a stack buffer as long as its precision: a precision of the largest int
// overflowed the stack at the first number written.
TEST(OutputMethodTypeTest, RefusesAPrecisionAboveAHundredDigits)
{
    // The limit works on the upper side: 100 is the last value accepted, 101 is refused, and -1
    // passes.
    std::unique_ptr<OverallParameters> parameters = NetworkFixtures::createOverallParameters();
    for (const auto& [precision, message] :
         std::vector<std::pair<int, std::string>>{{100, nothingThrown},
                                                  {101, "The precision for output cannot exceed 100 digits."},
                                                  {std::numeric_limits<int>::max(), "The precision for output cannot exceed 100 digits."},
                                                  {-1, nothingThrown}})
    {
        EXPECT_EQ(thrownText([&] { LineCounter counter(parameters.get(), 10.0, {}, false, "out", precision); }), message)
            << precision;
    }
}

// A time equal to the start is dropped as well as an earlier one: with a start at 100, {300, 100,
// 50, 200} leaves 200 and 300. The complete list is kept apart in rising order, while the
// remaining times are held in falling order, so the next one due is at the back.
TEST(OutputMethodTypeTest, ExplicitTimesBeforeConstructionAreDroppedFromTheSchedule)
{
    std::unique_ptr<OverallParameters> parameters = NetworkFixtures::createOverallParameters();
    parameters->elapsedSeconds = 100.0;
    const LineCounter counter(parameters.get(), 50.0, {300, 100, 50, 200});
    EXPECT_EQ(counter.elapsedSecondsAtLastOutput, 100.0);
    EXPECT_EQ(counter.explicitTimesForOutput, (std::vector<double>{50, 100, 200, 300}));
    EXPECT_EQ(counter.remainingExplicitTimesForOutput, (std::vector<double>{300, 200}));
}

TEST(OutputMethodTypeTest, PathAndRecord)
{
    std::unique_ptr<OverallParameters> parameters = NetworkFixtures::createOverallParameters();
    // Backslashes become forward slashes, and the stored path ends in exactly one slash however
    // many were given.
    for (const auto& [given, stored] : std::vector<std::pair<std::string, std::string>>{
             {"C:\\runs\\out", "C:/runs/out/"}, {"out//", "out/"}, {"out/", "out/"}})
    {
        EXPECT_EQ(LineCounter(parameters.get(), 10.0, {}, false, given).path, stored);
    }
    // The explicit times are given out of order to show that the record holds them sorted, as 3
    // and 7.
    const LineCounter counter(parameters.get(), 10.0, {7, 3}, false, "out");
    const ConstructionVariables record = counter.createConstructionVariables();
    EXPECT_EQ(record.interfaceOrCombinerType, CombinerVariables::TypesOfCombinersAndInterfaces::OutputMethodType);
    // This name follows from the enum value that LineCounter passes to the base, not from the
    // class of the object.
    EXPECT_EQ(record.realisationType, "OutputAccumulatedBedloadTransport");
    EXPECT_EQ(record.labelledStrings.at("path"), std::vector<std::string>{"out/"});
    EXPECT_EQ(record.labelledStrings.at("outputFiles"), std::vector<std::string>{"file.txt"});
    EXPECT_EQ(record.labelledBools.at("writeLineEachTimeStep"), std::vector<bool>{false});
    EXPECT_EQ(record.labelledDoubles.at("outputInterval"), std::vector<double>{10.0});
    EXPECT_EQ(record.labelledDoubles.at("explicitTimesForOutput"), (std::vector<double>{3, 7}));
    EXPECT_EQ(record.labelledInts.at("precisionForOutput"), std::vector<int>{6});
}

} // namespace
} // namespace Kavrino

/*
 * Exercises a modifier that imposes time series on the properties of river reaches, interpolating
 * linearly between the two entries around the current time. A test sets the clock with at(), calls
 * one phase of the modifier for a cell and reads the properties of that cell back. When discharge,
 * depth or velocity is imposed, the flow resistance law supplies the other two; a law of plain
 * proportions with a shared call log makes these follow-ups easy to compute and to count. The
 * modifier uses its series up as time advances, dropping passed entries and finally the series
 * itself, so what a call does depends on the calls before it.
 */
#include "engine/InputPropertyTimeSeriesLinearlyInterpolated.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/OverallMethods.h"
#include "hydraulics/FlowResistance.h"
#include "support/NetworkFixtures.h"

namespace Kavrino
{
namespace
{

using Property = CombinerVariables::TypesOfRegularRiverReachProperties;
using GeneralFlow = CombinerVariables::TypesOfGeneralFlowMethods;
using Modifier = InputPropertyTimeSeriesLinearlyInterpolated;

// One logged conversion: which quantity was given, its value, and the cell's internalCellID, which
// the tests compare with real cell IDs.
struct FlowResistanceCall
{
    std::string operation;
    double input;
    int realCellID;
};

// A law of simple proportions that logs which of the three conversions was asked, for which cell.
class ProportionalFlowResistance : public FlowResistance
{
public:
    // Inside std::move the name calls means the parameter, not the member of the same name, so the
    // caller's pointer is moved into the member. The numbers handed to the base class play no part
    // in the conversions below, which use nothing but their input.
    explicit ProportionalFlowResistance(std::shared_ptr<std::vector<FlowResistanceCall>> calls)
        : FlowResistance(
              {0.1, 1e-9, 50, false, 1.0, 0.0, CombinerVariables::TypesOfNumericRootFinder::BisectionMethod}),
          calls(std::move(calls))
    {
    }

    // The copy shares the call vector, so conversions made through a copied law are still seen by
    // the test that holds the original pointer.
    FlowResistance* createFlowResistancePointerCopy() const override { return new ProportionalFlowResistance(calls); }
    ConstructionVariables createConstructionVariables() const override { return ConstructionVariables(); }
    PowerLawRelation dischargeAsPowerLawFunctionOfWaterVolumeInReach(const RiverReachProperties&) const override
    {
        return PowerLawRelation(false);
    }
    // (depth, velocity) = (Q / 2, Q / 4)
    std::pair<double, double> calculateFlowDepthAndFlowVelocityUsingDischargeAsInput(double discharge,
                                                                                     const RiverReachProperties& cell) const override
    {
        calls->push_back({"discharge", discharge, cell.internalCellID});
        return {discharge / 2.0, discharge / 4.0};
    }
    // (discharge, velocity) = (4 h, 3 h)
    std::pair<double, double> calculateDischargeAndFlowVelocityUsingFlowDepthAsInput(double depth,
                                                                                     const RiverReachProperties& cell) const override
    {
        calls->push_back({"depth", depth, cell.internalCellID});
        return {4.0 * depth, 3.0 * depth};
    }
    // (discharge, depth) = (5 v, v / 5)
    std::pair<double, double> calculateDischargeAndFlowDepthUsingFlowVelocityAsInput(double velocity,
                                                                                     const RiverReachProperties& cell) const override
    {
        calls->push_back({"velocity", velocity, cell.internalCellID});
        return {5.0 * velocity, velocity / 5.0};
    }
    // The friction factors are constants that ignore depth, velocity and cell, which keeps the
    // three conversions the sole source of numbers in the expectations.
    double returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(double, const RiverReachProperties&) const override { return 0.1; }
    PowerLawRelation darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth(const RiverReachProperties&) const override
    {
        return PowerLawRelation(false);
    }
    double returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity(double, const RiverReachProperties&) const override { return 0.1; }
    InternalParameters getInternalParameters() const override
    {
        return {CombinerVariables::TypesOfFlowResistance::FixedPowerLawFlowResistance, {}};
    }
    void setInternalParameters(const InternalParameters&) override {}

private:
    std::shared_ptr<std::vector<FlowResistanceCall>> calls;
};

// Chain 1 -> 2 -> 3: real cells 0 (upstream margin), 1, 2, 3, 4 (downstream margin).
class InputSeriesTest : public ::testing::Test
{
protected:
    // The body runs after all members are initialised, so the law and the fixture hold the same
    // call vector from the start.
    InputSeriesTest()
    {
        overallMethods.flowResistance = std::make_unique<ProportionalFlowResistance>(calls);
    }

    // Turns plain (time, value) points into a series. The user cell ID together with the margin
    // flag is resolved against the network: in this chain cell 1 with margin becomes real cell 0,
    // cell 3 with margin becomes real cell 4, and without margin the two IDs agree.
    TimeSeries series(int userCellID, Property property, const std::vector<std::pair<double, double>>& points,
                      bool surplus = false, bool finalAdding = false, bool margin = false) const
    {
        std::vector<TimeSeriesEntry> entries;
        for (const std::pair<double, double>& point : points)
            entries.emplace_back(point.first, point.second);
        return TimeSeries(userCellID, margin, property, entries, surplus, finalAdding, fixture.network());
    }

    // The modifier's phases take no time argument, so this clock is what moves them along their
    // series. It has to be set before the phase is called.
    void at(double elapsedSeconds) { fixture.overallParameters->elapsedSeconds = elapsedSeconds; }
    // Returns a reference, so tests use it both to read a result and to plant a marker value that
    // shows whether a call wrote anything.
    RegularRiverReachProperties& values(int realCellID) { return fixture.cell(realCellID).regularRiverReachProperties; }

    // The real cell IDs and entry counts of the series the modifier still holds, in record order.
    static std::vector<std::pair<int, std::size_t>> heldSeries(const Modifier& modifier)
    {
        // Works on a copy of the modifier's list, so looking at the state does not use up entries.
        std::vector<std::pair<int, std::size_t>> held;
        for (const TimeSeries& remaining : modifier.createSingleTimeSeriesVectorCopy())
            held.emplace_back(remaining.realCellID, remaining.timeSeries.size());
        return held;
    }

    NetworkFixtures::NetworkFixture fixture = NetworkFixtures::buildChainOfThreeReaches();
    std::shared_ptr<std::vector<FlowResistanceCall>> calls = std::make_shared<std::vector<FlowResistanceCall>>();
    OverallMethods overallMethods;
};

using Held = std::vector<std::pair<int, std::size_t>>;

// Follows one series through its whole life: at its first entry, halfway between the two, and at
// its last entry, where it ends.
TEST_F(InputSeriesTest, DischargeIsInterpolatedAndDepthAndVelocityFollowUntilTheSeriesIsDropped)
{
    Modifier modifier(GeneralFlow::WaterFlowMethodsInGeneral, {series(1, Property::discharge, {{0.0, 1.0}, {100.0, 3.0}})},
                      false, overallMethods);
    at(0.0);
    modifier.inputModification(fixture.cell(1));
    EXPECT_DOUBLE_EQ(1.0, values(1).discharge);
    EXPECT_DOUBLE_EQ(0.5, values(1).maximumWaterdepth);
    EXPECT_DOUBLE_EQ(0.25, values(1).flowVelocity);

    at(50.0);
    modifier.inputModification(fixture.cell(1));
    // Halfway between (0, 1) and (100, 3): 1 + (3 - 1) * 50 / 100 = 2. The law then gives depth 2
    // / 2 = 1 and velocity 2 / 4 = 0.5.
    EXPECT_DOUBLE_EQ(2.0, values(1).discharge);
    EXPECT_DOUBLE_EQ(1.0, values(1).maximumWaterdepth);
    EXPECT_DOUBLE_EQ(0.5, values(1).flowVelocity);
    // Two calls of the modifier caused two conversions, so the law is asked once for each imposed
    // discharge.
    ASSERT_EQ(2u, calls->size());
    EXPECT_EQ("discharge", calls->at(1).operation);
    EXPECT_DOUBLE_EQ(2.0, calls->at(1).input);
    EXPECT_EQ(1, calls->at(1).realCellID);
    const ConstructionVariables midway = modifier.createConstructionVariables();
    ASSERT_EQ(1u, midway.labelledObjects.at("timeSeriesInputs").size());
    // The entry at 0 s has been passed but is still needed as the left end of the interval, so
    // both entries are kept.
    EXPECT_EQ(2u, midway.labelledObjects.at("timeSeriesInputs")[0].labelledObjects.at("timeSeries").size());

    // The last entry's value itself is never imposed: at its time the series is gone.
    values(1).discharge = 7.0;
    at(100.0);
    modifier.inputModification(fixture.cell(1));
    EXPECT_DOUBLE_EQ(7.0, values(1).discharge);
    // Without an imposed discharge there is no hydraulic follow-up either, so the count stays
    // where it was.
    EXPECT_EQ(2u, calls->size());
    EXPECT_TRUE(modifier.createConstructionVariables().labelledObjects.at("timeSeriesInputs").empty());
}

// The clock jumps from before the series past its end in one step. Neither the last value 3.0 nor
// a value extrapolated to 3.4 may appear; the marker 7.0 has to survive.
TEST_F(InputSeriesTest, StepOverTheLastEntryAppliesNothingAndDropsTheSeries)
{
    Modifier modifier(GeneralFlow::WaterFlowMethodsInGeneral, {series(1, Property::discharge, {{0.0, 1.0}, {100.0, 3.0}})},
                      false, overallMethods);
    values(1).discharge = 7.0;
    at(120.0);
    modifier.inputModification(fixture.cell(1));
    EXPECT_DOUBLE_EQ(7.0, values(1).discharge);
    EXPECT_TRUE(calls->empty());
    EXPECT_EQ(Held{}, heldSeries(modifier));
}

TEST_F(InputSeriesTest, InterpolatesBetweenTheBracketingEntriesAndConsumesPassedOnes)
{
    Modifier modifier(GeneralFlow::SedimentFlowMethodsInGeneral,
                      {series(2, Property::elevation, {{60.0, 1.0}, {100.0, 5.0}, {300.0, 25.0}, {400.0, 26.0}})}, false,
                      overallMethods);
    const double before = values(2).elevation;
    at(30.0);
    // Before the first entry there is no left neighbour to interpolate from, so the property keeps
    // its value and the series keeps all four entries.
    modifier.inputModification(fixture.cell(2));
    EXPECT_DOUBLE_EQ(before, values(2).elevation);
    EXPECT_EQ((Held{{2, 4}}), heldSeries(modifier));

    // Times at an entry, between entries and again at the next entry.
    const std::pair<double, double> expectations[] = {{60.0, 1.0}, {80.0, 3.0}, {100.0, 5.0}, {250.0, 20.0}, {300.0, 25.0}};
    // An entry goes once the following one is reached. At 80 s the entry at 60 s is still the left
    // neighbour, so four remain; at 100 s it goes, leaving three; at 250 s the value is 5 + 20 *
    // 150 / 200 = 20; at 300 s the entry at 100 s goes too, leaving two.
    const std::size_t expectedEntries[] = {4, 4, 3, 3, 2};
    for (std::size_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(expectations[i].first);
        at(expectations[i].first);
        modifier.inputModification(fixture.cell(2));
        EXPECT_NEAR(expectations[i].second, values(2).elevation, 1e-12);
        EXPECT_EQ((Held{{2, expectedEntries[i]}}), heldSeries(modifier));
    }
    // Neither hydraulic follow-up for another property.
    EXPECT_TRUE(calls->empty());

    // A comparison with NaN is false, so no interval contains this time and the marker -1 set
    // below stays in place.
    at(std::numeric_limits<double>::quiet_NaN());
    values(2).elevation = -1.0;
    modifier.inputModification(fixture.cell(2));
    EXPECT_DOUBLE_EQ(-1.0, values(2).elevation);
}

// The two entries at 10 s span an interval of zero length, and interpolating in it would divide by
// zero.
TEST_F(InputSeriesTest, EntriesAtEqualTimesNeverDivideByZero)
{
    Modifier modifier(GeneralFlow::SedimentFlowMethodsInGeneral,
                      {series(2, Property::elevation, {{0.0, 0.0}, {10.0, 4.0}, {10.0, 4.0}, {20.0, 8.0}})}, false,
                      overallMethods);
    at(10.0);
    modifier.inputModification(fixture.cell(2));
    EXPECT_DOUBLE_EQ(4.0, values(2).elevation);
    // At 10 s the entries at 0 s and the first one at 10 s are both passed in the same call. That
    // leaves the interval from 10 s to 20 s, whose length is not zero, and its left end gives 4.
    EXPECT_EQ((Held{{2, 2}}), heldSeries(modifier));
}

// The imposed property is kept as interpolated and the law writes the other two. At 5 s the
// velocity is 2, giving discharge 5 * 2 = 10 and depth 2 / 5 = 0.4; the depth on the second cell
// is 0.3, giving discharge 4 * 0.3 = 1.2 and velocity 3 * 0.3 = 0.9.
TEST_F(InputSeriesTest, VelocityAndDepthBringTheOtherTwoIntoLine)
{
    Modifier modifier(GeneralFlow::WaterFlowMethodsInGeneral,
                      {series(1, Property::flowVelocity, {{0.0, 1.0}, {10.0, 3.0}}),
                       series(2, Property::maximumWaterdepth, {{0.0, 0.2}, {10.0, 0.4}})},
                      false, overallMethods);
    at(5.0);
    modifier.inputModification(fixture.cell(1));
    modifier.inputModification(fixture.cell(2));
    EXPECT_DOUBLE_EQ(2.0, values(1).flowVelocity);
    EXPECT_DOUBLE_EQ(10.0, values(1).discharge);
    EXPECT_DOUBLE_EQ(0.4, values(1).maximumWaterdepth);
    EXPECT_DOUBLE_EQ(0.3, values(2).maximumWaterdepth);
    EXPECT_DOUBLE_EQ(1.2, values(2).discharge);
    EXPECT_DOUBLE_EQ(0.9, values(2).flowVelocity);
    // One conversion per cell, each starting from the imposed quantity; a further conversion from
    // a derived value would raise the count.
    ASSERT_EQ(2u, calls->size());
    EXPECT_EQ("velocity", calls->at(0).operation);
    EXPECT_EQ(1, calls->at(0).realCellID);
    EXPECT_EQ("depth", calls->at(1).operation);
    EXPECT_EQ(2, calls->at(1).realCellID);
}

// One combination of the two series flags with the modifier's switch, and the value expected after
// each phase. The flags surplus and finalAdding belong to the series, whereas ensure is passed to
// the modifier and applies to its whole list.
struct PhaseCase
{
    const char* name;
    bool surplus;
    bool finalAdding;
    bool ensure;
    // Value of the property after inputModification, modificationBeforeUpdates and finalModification.
    double afterInput;
    double afterBeforeUpdates;
    double afterFinal;
};

// An absolute series is set in the input phase and, with the switch on, set again in both later
// phases. An initial adding series is added in the input phase and not repeated, whatever the
// switch. A final adding series acts in the last phase, and there just with the switch on.
TEST_F(InputSeriesTest, EachPhaseAppliesItsSeries)
{
    // The series gives 2 at t = 50; the property starts at 10.
    const PhaseCase cases[] = {
        {"absolute without switch", false, false, false, 2.0, 10.0, 10.0},
        {"absolute with switch", false, false, true, 2.0, 2.0, 2.0},
        {"initial adding without switch", true, false, false, 12.0, 10.0, 10.0},
        {"initial adding with switch", true, false, true, 12.0, 10.0, 10.0},
        {"final adding without switch", true, true, false, 10.0, 10.0, 10.0},
        {"final adding with switch", true, true, true, 10.0, 10.0, 12.0},
    };
    for (const PhaseCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Modifier modifier(GeneralFlow::SedimentFlowMethodsInGeneral,
                          {series(3, Property::elevation, {{0.0, 1.0}, {100.0, 3.0}}, c.surplus, c.finalAdding)}, c.ensure,
                          overallMethods);
        at(50.0);
        values(3).elevation = 10.0;
        modifier.inputModification(fixture.cell(3));
        EXPECT_DOUBLE_EQ(c.afterInput, values(3).elevation);
        // Back to the starting value before each phase, so every expectation shows the effect of
        // one phase and not a sum. An adding phase reads 10 + 2 = 12, an absolute one 2, and an
        // idle one 10.
        values(3).elevation = 10.0;
        modifier.modificationBeforeUpdates(fixture.cell(3));
        EXPECT_DOUBLE_EQ(c.afterBeforeUpdates, values(3).elevation);
        values(3).elevation = 10.0;
        modifier.finalModification(fixture.cell(3));
        EXPECT_DOUBLE_EQ(c.afterFinal, values(3).elevation);
        // Holds for every row: whatever the series flags and the switch, the modifier asks for no
        // further iteration.
        EXPECT_FALSE(modifier.furtherModificationIterationNecessary(fixture.cell(3)));
    }
}

// The second absolute series overwrites the first, and the two adding ones then build on it: 2 +
// 0.5 + 0.25 = 2.75. Order matters because an absolute series behind the adding ones would wipe
// out their contribution.
TEST_F(InputSeriesTest, SeveralSeriesOnOneCellApplyInListOrder)
{
    Modifier modifier(GeneralFlow::SedimentFlowMethodsInGeneral,
                      {series(3, Property::elevation, {{0.0, 1.0}, {10.0, 1.0}}),
                       series(3, Property::elevation, {{0.0, 2.0}, {10.0, 2.0}}),
                       series(3, Property::elevation, {{0.0, 0.5}, {10.0, 0.5}}, true),
                       series(3, Property::elevation, {{0.0, 0.25}, {10.0, 0.25}}, true)},
                      false, overallMethods);
    at(5.0);
    modifier.inputModification(fixture.cell(3));
    EXPECT_DOUBLE_EQ(2.75, values(3).elevation);
}

// Two of the three series are finished from the start, since a single entry spans no interval. The
// test pins down how they leave the list and that the unfinished one is served meanwhile.
TEST_F(InputSeriesTest, AtMostOneFinishedSeriesIsRemovedPerCall)
{
    Modifier modifier(GeneralFlow::SedimentFlowMethodsInGeneral,
                      {series(1, Property::elevation, {{0.0, 1.0}}), series(1, Property::length, {{0.0, 2.0}}),
                       series(1, Property::activeWidth, {{0.0, 3.0}, {100.0, 3.0}})},
                      false, overallMethods);
    at(0.0);
    // Remembered because the finished length series holds 2.0, which would show here if it were
    // applied.
    const double length = values(1).length;
    modifier.inputModification(fixture.cell(1));
    // Single entries are never applied; the later of the two goes first.
    EXPECT_DOUBLE_EQ(length, values(1).length);
    // The running series is applied in the same call that removes its finished neighbour, so the
    // removal does not cost it a step.
    EXPECT_DOUBLE_EQ(3.0, values(1).activeWidth);
    std::vector<TimeSeries> remaining = modifier.createSingleTimeSeriesVectorCopy();
    ASSERT_EQ(2u, remaining.size());
    EXPECT_EQ(Property::elevation, remaining[0].property);
    EXPECT_EQ(Property::activeWidth, remaining[1].property);
    // Same time as before: the second finished series goes with the next call for the cell, not
    // with the passing of time.
    modifier.inputModification(fixture.cell(1));
    remaining = modifier.createSingleTimeSeriesVectorCopy();
    ASSERT_EQ(1u, remaining.size());
    EXPECT_EQ(Property::activeWidth, remaining[0].property);
}

// Removing a series shifts those behind it forward in the list. Whatever marks the progress in a
// series has to move along with it, or the length values after 10 s would come from the wrong
// interval.
TEST_F(InputSeriesTest, SeriesBehindARemovedOneKeepsFollowingItsOwnEntries)
{
    Modifier modifier(GeneralFlow::SedimentFlowMethodsInGeneral,
                      {series(2, Property::elevation, {{0.0, 1.0}, {10.0, 1.0}}),
                       series(2, Property::length, {{0.0, 100.0}, {20.0, 200.0}, {40.0, 400.0}})},
                      false, overallMethods);
    // The elevation series finishes at 10 s and goes; the length series takes its place in the list.
    const std::pair<double, double> lengthAt[] = {{5.0, 125.0}, {10.0, 150.0}, {15.0, 175.0}, {30.0, 300.0}, {35.0, 350.0}};
    for (const auto& [time, length] : lengthAt)
    {
        at(time);
        modifier.inputModification(fixture.cell(2));
        EXPECT_DOUBLE_EQ(length, values(2).length) << "at " << time << " s";
    }
    // Dropping a series does not restore an earlier value; the last one it imposed stays in the
    // cell.
    EXPECT_DOUBLE_EQ(1.0, values(2).elevation);
    // The entry at 0 s was passed at 20 s. The entries at 20 s and 40 s bracket the final time of
    // 35 s and remain.
    EXPECT_EQ((Held{{2, 2}}), heldSeries(modifier));
}

TEST_F(InputSeriesTest, MixtureSeriesAreInterpolatedAndAdded)
{
    // Builds the series directly because the series() helper of the fixture takes plain numbers,
    // while these entries hold grain mixtures.
    const auto mixtureSeries = [this](bool surplus) {
        const std::vector<TimeSeriesEntry> entries{TimeSeriesEntry(0.0, NetworkFixtures::createNormalMixture(1.0)),
                                                   TimeSeriesEntry(100.0, NetworkFixtures::createNormalMixture(3.0))};
        return TimeSeries(2, false, Property::depositionRate, entries, surplus, false, fixture.network());
    };
    Modifier absolute(GeneralFlow::SedimentFlowMethodsInGeneral, {mixtureSeries(false)}, false, overallMethods);
    at(25.0);
    values(2).depositionRate = NetworkFixtures::createNormalMixture(4.0);
    absolute.inputModification(fixture.cell(2));
    // A quarter of the way from scale 1 to scale 3 is 1.5. A mixture of scale 1 has an overall
    // volume of 6.5 and 2.0 in its first normal fraction, so 9.75 and 3.0 are expected, and the
    // previous mixture of scale 4 is replaced.
    EXPECT_NEAR(1.5 * 6.5, values(2).depositionRate.getOverallVolume(), 1e-12);
    EXPECT_NEAR(1.5 * 2.0, values(2).depositionRate.getSingleFraction(CombinerVariables::TypesOfGrains::NormalGrains, 0), 1e-12);

    Modifier added(GeneralFlow::SedimentFlowMethodsInGeneral, {mixtureSeries(true)}, false, overallMethods);
    // Puts the starting mixture back, as the absolute series has overwritten it. The adding series
    // then gives a scale of 4 + 1.5 = 5.5.
    values(2).depositionRate = NetworkFixtures::createNormalMixture(4.0);
    added.inputModification(fixture.cell(2));
    EXPECT_NEAR(5.5 * 6.5, values(2).depositionRate.getOverallVolume(), 1e-12);
}

// The series are handed over in mixed order. The modifier sorts them by real cell ID, which
// differs from the user cell ID for the margin cells, and the record has to lead back to the
// user's numbering.
TEST_F(InputSeriesTest, MarginCellsAndRecordAreOrderedByRealCellID)
{
    Modifier modifier(GeneralFlow::WaterFlowMethodsInGeneral,
                      {series(3, Property::elevation, {{0.0, 1.0}, {10.0, 1.0}}),
                       series(1, Property::discharge, {{0.0, 4.0}, {10.0, 4.0}}, false, false, true),
                       series(2, Property::elevation, {{0.0, 2.0}, {10.0, 2.0}}),
                       series(3, Property::length, {{0.0, 50.0}, {10.0, 50.0}, {20.0, 50.0}}),
                       series(3, Property::discharge, {{0.0, 1.0}, {10.0, 1.0}}, false, false, true)},
                      true, overallMethods);
    // Series of one cell keep the order in which they were given: on cell 3 the elevation series
    // with two entries stays in front of the length series with three. The sort has to be stable
    // for this, because the order decides which absolute value wins.
    EXPECT_EQ((Held{{0, 2}, {2, 2}, {3, 2}, {3, 3}, {4, 2}}), heldSeries(modifier));
    const ConstructionVariables record = modifier.createConstructionVariables();
    EXPECT_EQ(CombinerVariables::TypesOfCombinersAndInterfaces::ChangeRateModifiersType, record.interfaceOrCombinerType);
    EXPECT_EQ("InputPropertyTimeSeriesLinearlyInterpolated", record.realisationType);
    EXPECT_EQ(std::vector<std::string>{"WaterFlowMethodsInGeneral"}, record.labelledStrings.at("correspondingGeneralFlowMethod"));
    EXPECT_EQ(std::vector<bool>{true}, record.labelledBools.at("ensureModificationAgainstOtherChangeRateModifiers"));
    const std::vector<ConstructionVariables>& seriesRecords = record.labelledObjects.at("timeSeriesInputs");
    ASSERT_EQ(5u, seriesRecords.size());
    // The record stores user cell IDs, so the IDs alone are ambiguous: the first and the last
    // three look like ordinary cells until the margin flag marks real cells 0 and 4.
    const int expectedUserCellIDs[] = {1, 2, 3, 3, 3};
    const bool expectedMargins[] = {true, false, false, false, true};
    for (std::size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(std::vector<int>{expectedUserCellIDs[i]}, seriesRecords[i].labelledInts.at("userCellID"));
        EXPECT_EQ(std::vector<bool>{expectedMargins[i]}, seriesRecords[i].labelledBools.at("margin"));
    }

    at(0.0);
    values(0).discharge = 9.0;
    // User cell 1 does have a series, but a margin one that belongs to real cell 0. Calling the
    // modifier for real cell 1 must therefore not touch cell 0.
    modifier.inputModification(fixture.cell(1));
    // A cell without series is left alone.
    EXPECT_DOUBLE_EQ(9.0, values(0).discharge);
    modifier.inputModification(fixture.cell(0));
    EXPECT_DOUBLE_EQ(4.0, values(0).discharge);
    // The follow-up works for margin cells as well: depth 4 / 2 = 2.
    EXPECT_DOUBLE_EQ(2.0, values(0).maximumWaterdepth);
    // No input phase ran for this cell before. The switch is on and the series is absolute, so the
    // final phase imposes the value by itself.
    modifier.finalModification(fixture.cell(4));
    EXPECT_DOUBLE_EQ(1.0, values(4).discharge);
}

// A copy taken in the middle of a run has to go on from there instead of starting with the full
// series again.
TEST_F(InputSeriesTest, CopyHoldsTheSeriesAsConsumedSoFar)
{
    Modifier modifier(GeneralFlow::SedimentFlowMethodsInGeneral,
                      {series(2, Property::elevation, {{0.0, 0.0}, {10.0, 10.0}, {20.0, 30.0}})}, false, overallMethods);
    at(15.0);
    modifier.inputModification(fixture.cell(2));
    // At 15 s the interval from 10 s to 20 s applies: 10 + 20 * 5 / 10 = 20. The entry at 0 s is
    // used up by this call.
    EXPECT_DOUBLE_EQ(20.0, values(2).elevation);
    // The raw pointer returned here belongs to the caller, so it goes straight into a unique_ptr.
    std::unique_ptr<ChangeRateModifiersType> copy(modifier.createChangeRateModifiersTypePointerCopy());
    EXPECT_EQ(CombinerVariables::TypesOfChangeRateModifiers::InputPropertyTimeSeriesLinearlyInterpolated,
              copy->typeOfChangeRateModifiers);
    EXPECT_EQ(GeneralFlow::SedimentFlowMethodsInGeneral, copy->correspondingGeneralFlowMethod);
    const std::vector<ConstructionVariables> seriesRecords =
        copy->createConstructionVariables().labelledObjects.at("timeSeriesInputs");
    ASSERT_EQ(1u, seriesRecords.size());
    // The entries at 10 s and 20 s remain; three would mean that the copy had gone back to the
    // original input.
    EXPECT_EQ(2u, seriesRecords[0].labelledObjects.at("timeSeries").size());
    at(18.0);
    copy->inputModification(fixture.cell(2));
    // The copy interpolates in the interval it took over: 10 + 20 * 8 / 10 = 26.
    EXPECT_DOUBLE_EQ(26.0, values(2).elevation);
}

// Runs through 2000 entries with uneven steps, so that an error in passing entries, which a short
// series might hide, has many chances to show.
TEST_F(InputSeriesTest, ALongHydrographIsConsumedInOrder)
{
    // Discharge 0.05 t m3/s: entry k at 10 k s holds 0.5 k.
    const std::size_t entries = 2000;
    std::vector<std::pair<double, double>> points;
    for (std::size_t k = 0; k < entries; ++k)
        points.emplace_back(10.0 * static_cast<double>(k), 0.5 * static_cast<double>(k));
    Modifier modifier(GeneralFlow::WaterFlowMethodsInGeneral, {series(1, Property::discharge, points)}, false, overallMethods);

    // Steps shorter than the spacing, at an entry, and jumping over many entries.
    const double steps[] = {3.0, 7.0, 25.0, 130.0};
    double t = 0.0;
    // The last entry lies at 19990 s, and the loop stops with the first time that is not before
    // it, so a value is expected in every pass.
    for (std::size_t step = 0; t < 10.0 * (entries - 1); t += steps[step++ % 4])
    {
        SCOPED_TRACE(t);
        at(t);
        modifier.inputModification(fixture.cell(1));
        // ASSERT ends the test at the first deviation instead of reporting the hundreds of passes
        // that would follow from it.
        ASSERT_NEAR(0.05 * t, values(1).discharge, 1e-9);
        // The entry at or just behind t and all entries ahead are held.
        if (step % 25 == 0)
        {
            // At step 25 the time is 993 s: 99 entries are passed, the one at 990 s is the left
            // neighbour, and 2000 - 99 = 1901 are held. The check runs at every 25th step because
            // heldSeries copies the whole remaining series.
            ASSERT_EQ((Held{{1, entries - static_cast<std::size_t>(t / 10.0)}}), heldSeries(modifier));
        }
    }

    // The loop leaves t at 20000 s, beyond the last entry at 19990 s, so this call must drop the
    // series and leave the marker -1 as it is.
    at(t);
    values(1).discharge = -1.0;
    modifier.inputModification(fixture.cell(1));
    EXPECT_DOUBLE_EQ(-1.0, values(1).discharge);
    EXPECT_EQ(Held{}, heldSeries(modifier));
}

} // namespace
} // namespace Kavrino

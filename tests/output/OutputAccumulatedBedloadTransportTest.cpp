/*
 * Runs the output of accumulated bedload transport on a chain of three reaches with two grain
 * fractions, and reads back the files it writes. A test sets the erosion of a reach on the shared
 * network, moves the clock and calls update, which adds that erosion to the running totals; lines
 * then go to a file of overall volumes and, if asked for, one of single fractions. Totals start at
 * zero or at values given for a continued run. Time has to move on from the moment the output was
 * created before erosion is counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "output/OutputAccumulatedBedloadTransport.h"
#include "state/RegularRiverReachProperties.h"
#include "support/GrainMixtures.h"
#include "support/NetworkFixtures.h"
#include "support/TabDelimitedTables.h"
#include "support/TemporaryFolderTest.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Grain = CombinerVariables::TypesOfGrains;

// Defaults for the constructor arguments that the tests vary, so that a test names just the
// settings it is about.
struct TransportSettings
{
    // Left empty, it selects all reaches of the network, in the order 1, 2, 3.
    std::vector<int> reachIDs{};
    std::vector<std::string> outputFiles{"run"};
    bool writeLineEachTimeStep = true;
    // Digits after the decimal point in the files: 3 gives 1.000e+01 for ten seconds.
    int precision = 3;
    bool outputIncludingPoreVolume = false;
    bool outputDetailedFractional = true;
    // Empty means starting from zero. Otherwise it is one flat list, running through reaches, then
    // grain types, then fractions.
    std::vector<double> accumulatedTransportAtStart{};
};

// Each test gets a fresh network and a temporary folder. The network is a member while the outputs
// are local to the tests, so the objects behind the pointers handed over outlive the outputs.
class OutputAccumulatedBedloadTransportTest : public TemporaryFolderTest
{
protected:
    OutputAccumulatedBedloadTransportTest()
        : TemporaryFolderTest("kavrino_transport"), network(NetworkFixtures::buildChainOfThreeReachesWithTwoFractions())
    {
    }

    // The output reads the network through these pointers, which is why a clock or an erosion set
    // after creation still reaches it.
    std::unique_ptr<OutputAccumulatedBedloadTransport> create(const TransportSettings& settings,
                                                              const std::string& path) const
    {
        return std::make_unique<OutputAccumulatedBedloadTransport>(
            settings.reachIDs,
            OutputMethodSettings{path, settings.outputFiles, settings.writeLineEachTimeStep, 100.0, {}, settings.precision},
            settings.outputIncludingPoreVolume,
            network.overallParameters.get(), nullptr, network.riverSystem.get(), nullptr,
            settings.outputDetailedFractional, settings.accumulatedTransportAtStart);
    }
    std::unique_ptr<OutputAccumulatedBedloadTransport> create(const TransportSettings& settings = {}) const
    {
        return create(settings, folder.string());
    }

    // The erosion of one step at one reach: normal and tracer grains, two fractions each.
    void erode(int reach, const std::vector<double>& normal, const std::vector<double>& tracer)
    {
        // Replaces the erosion of the reach and does not add to it. The value stays until the next
        // call, so a step without a new call counts the same erosion again.
        network.reach(reach).regularRiverReachProperties.erosion = normalAndTracer(normal, tracer);
    }

    // Ends a step at the given time: the output is updated and writes its line when due.
    void endStepAt(OutputAccumulatedBedloadTransport& output, double elapsedSeconds)
    {
        // The clock comes first because both calls below depend on it: update counts erosion only
        // once time has moved on, and the line carries the time as its first column. Updating
        // before writing puts the erosion of this step into its own line.
        network.overallParameters->elapsedSeconds = elapsedSeconds;
        output.update(none);
        output.writeOutputLineIfScheduled(none);
    }

    NetworkFixtures::NetworkFixture network;
    const OutputMethodList none;
};

TEST_F(OutputAccumulatedBedloadTransportTest, RunningTotalsOfEveryReachOverallAndPerFraction)
{
    std::unique_ptr<OutputAccumulatedBedloadTransport> output = create();
    // Before the loop the cells still hold erosion that no step of this run has moved.
    erode(1, {5, 5}, {5, 5});
    // The clock has not moved since creation, so these 20 m³ must not show up in any total below.
    output->update(none);
    output->initialiseOutput(none);

    erode(1, {0.1, 0.2}, {0.01, 0.02});
    erode(2, {0.3, 0.0}, {0.0, 0.0});
    erode(3, {0.0, 0.0}, {0.0, 0.0});
    endStepAt(*output, 10.0);
    erode(1, {0.1, 0.1}, {0.0, 0.01});
    erode(2, {0.2, 0.5}, {0.03, 0.0});
    erode(3, {0.0, 0.0}, {0.0, 0.004});
    endStepAt(*output, 25.0);
    output->finaliseOutput(none);

    // Each value sums both grain types and both fractions. Reach 1 has 0.1 + 0.2 + 0.01 + 0.02 =
    // 0.33 after the first step and gains 0.21 in the second, giving 0.54; reach 2 goes from 0.3
    // to 1.03.
    EXPECT_EQ(readFile("run_ABT-OverallVolume.txt"),
              tabRow({"ElapsedSeconds", "AccumulatedBedloadTransportOverallVolume_Reach1",
                      "AccumulatedBedloadTransportOverallVolume_Reach2",
                      "AccumulatedBedloadTransportOverallVolume_Reach3"}) +
                  tabRow({"1.000e+01", "3.300e-01", "3.000e-01", "0.000e+00"}) +
                  tabRow({"2.500e+01", "5.400e-01", "1.030e+00", "4.000e-03"}));
    // Builds twelve column names after the time: three reaches by two grain types by two
    // diameters, the diameter changing fastest. The values in the rows follow the same order.
    std::vector<std::string> header{"ElapsedSeconds"};
    for (const char* reach : {"1", "2", "3"})
        for (const char* type : {"NormalGrains", "TracerGrains"})
            for (const char* diameter : {"0.002", "0.02"})
                header.push_back(std::string("AccumulatedBedloadTransport_Reach") + reach + "_" + type + "_Fraction" +
                                 diameter + "m");
    EXPECT_EQ(readFile("run_ABT-DetailedFractional.txt"),
              tabRow(header) +
                  tabRow({"1.000e+01", "1.000e-01", "2.000e-01", "1.000e-02", "2.000e-02", "3.000e-01", "0.000e+00",
                          "0.000e+00", "0.000e+00", "0.000e+00", "0.000e+00", "0.000e+00", "0.000e+00"}) +
                  tabRow({"2.500e+01", "2.000e-01", "3.000e-01", "1.000e-02", "3.000e-02", "5.000e-01", "5.000e-01",
                          "3.000e-02", "0.000e+00", "0.000e+00", "0.000e+00", "0.000e+00", "4.000e-03"}));
}

struct StartCase
{
    const char* name;
    double elapsedSecondsAtStart;
};

// The base fixture is already a gtest test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second test base.
class StartTest : public OutputAccumulatedBedloadTransportTest, public ::testing::WithParamInterface<StartCase>
{
};

TEST_P(StartTest, TheErosionHeldAtTheStartIsNotCounted)
{
    const double start = GetParam().elapsedSecondsAtStart;
    // Set before the output is created, because the time at creation decides which update is taken
    // as the start.
    network.overallParameters->elapsedSeconds = start;
    TransportSettings settings;
    settings.reachIDs = {2};
    std::unique_ptr<OutputAccumulatedBedloadTransport> output = create(settings);
    erode(2, {1.0, 1.0}, {1.0, 1.0});
    output->update(none);
    // The index counts within the list of requested reaches and is not the reach's ID: reach 2 is
    // the only one asked for and sits at 0.
    expectFractions(output->accumulatedTransport.at(0), Grain::NormalGrains, {0.0, 0.0});
    // From here the clock is 10 s past the start, so this erosion is counted in full and nothing
    // of the earlier 1.0 per fraction is mixed in.
    erode(2, {0.5, 0.25}, {0.0, 0.125});
    network.overallParameters->elapsedSeconds = start + 10.0;
    output->update(none);
    expectFractions(output->accumulatedTransport.at(0), Grain::NormalGrains, {0.5, 0.25});
    expectFractions(output->accumulatedTransport.at(0), Grain::TracerGrains, {0.0, 0.125});
}

// Start times of zero and of 3600 s must behave alike: what matters is the time at creation, not
// whether it is zero.
INSTANTIATE_TEST_SUITE_P(OutputAccumulatedBedloadTransportTest, StartTest,
                         ::testing::Values(StartCase{"PlaceholderErosionOfANewRun", 0.0},
                                           StartCase{"LastStepOfAContinuedRun", 3600.0}),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(OutputAccumulatedBedloadTransportTest, IncludingPoreVolumeDividesByTheSolidShare)
{
    TransportSettings settings;
    settings.reachIDs = {3};
    settings.outputIncludingPoreVolume = true;
    settings.outputDetailedFractional = false;
    std::unique_ptr<OutputAccumulatedBedloadTransport> output = create(settings);
    output->initialiseOutput(none);
    // Pore volume fraction 0.35: 0.13 m³ of solids and 0.26 m³ become 0.2 m³ and 0.4 m³.
    erode(3, {0.13, 0.26}, {0.0, 0.0});
    endStepAt(*output, 10.0);
    // The two converted volumes add up to 0.2 + 0.4 = 0.6.
    EXPECT_EQ(readFile("run_ABT-OverallVolume.txt"),
              tabRow({"ElapsedSeconds", "AccumulatedBedloadTransportOverallVolume_Reach3"}) +
                  tabRow({"1.000e+01", "6.000e-01"}));
    // With the detailed output switched off, its file is not even created.
    EXPECT_FALSE(std::filesystem::exists(folder / "run_ABT-DetailedFractional.txt"));
}

// Two reaches and two steps show that the conversion is applied to the erosion of one reach in one
// step, with nothing carried over to the next reach or applied twice to a total.
TEST_F(OutputAccumulatedBedloadTransportTest, IncludingPoreVolumeAddsEachReachsOwnErosionOfEachStep)
{
    TransportSettings settings;
    settings.reachIDs = {2, 3};
    settings.outputIncludingPoreVolume = true;
    std::unique_ptr<OutputAccumulatedBedloadTransport> output = create(settings);
    output->initialiseOutput(none);
    // Divided by the solid share 0.65: 0.13 -> 0.2, 0.26 -> 0.4, 0.065 -> 0.1.
    erode(2, {0.13, 0.0}, {0.0, 0.0});
    erode(3, {0.26, 0.0}, {0.0, 0.065});
    endStepAt(*output, 10.0);
    erode(2, {0.0, 0.065}, {0.0, 0.0});
    // The explicit zeros are needed because the erosion of the first step would otherwise still be
    // held and be counted again.
    erode(3, {0.0, 0.0}, {0.0, 0.0});
    endStepAt(*output, 20.0);

    const std::vector<std::vector<std::string>> overall = splitLines(folder / "run_ABT-OverallVolume.txt");
    // An assertion that stops the test, since the rows are indexed next: a header and two lines
    // are expected.
    ASSERT_EQ(overall.size(), 3u);
    EXPECT_EQ(overall[1], (std::vector<std::string>{"1.000e+01", "2.000e-01", "5.000e-01"}));
    // Reach 2 gains 0.1 and reaches 0.3. Reach 3 erodes nothing in this step and stays at 0.4 +
    // 0.1 = 0.5.
    EXPECT_EQ(overall[2], (std::vector<std::string>{"2.000e+01", "3.000e-01", "5.000e-01"}));
    // Per reach: normal grains, then tracer grains, two fractions each.
    const std::vector<std::vector<std::string>> detailed = splitLines(folder / "run_ABT-DetailedFractional.txt");
    ASSERT_EQ(detailed.size(), 3u);
    EXPECT_EQ(detailed[1], (std::vector<std::string>{"1.000e+01", "2.000e-01", "0.000e+00", "0.000e+00", "0.000e+00",
                                                     "4.000e-01", "0.000e+00", "0.000e+00", "1.000e-01"}));
    // Compared with the row before, only the second column of reach 2 changes, from 0 to 0.1.
    EXPECT_EQ(detailed[2], (std::vector<std::string>{"2.000e+01", "2.000e-01", "1.000e-01", "0.000e+00", "0.000e+00",
                                                     "4.000e-01", "0.000e+00", "0.000e+00", "1.000e-01"}));
}

struct FileNameCase
{
    const char* name;
    // May hold no name, one or two; the number of names decides how the two file names are formed.
    std::vector<std::string> outputFiles;
    const char* overallVolumeFile;
    const char* detailedFractionalFile;
};

class FileNameTest : public OutputAccumulatedBedloadTransportTest, public ::testing::WithParamInterface<FileNameCase>
{
};

TEST_P(FileNameTest, NamesFromNoneOneOrTwoGivenNames)
{
    TransportSettings settings;
    settings.outputFiles = GetParam().outputFiles;
    // Without its final slash the folder gets one.
    create(settings, folder.string())->initialiseOutput(none);
    // The column name has 14 characters, so 15 take in the tab behind it as well. Finding this
    // header under the expected name shows that the file was created there.
    EXPECT_EQ(readFile(GetParam().overallVolumeFile).substr(0, 15), "ElapsedSeconds\t");
    EXPECT_EQ(readFile(GetParam().detailedFractionalFile).substr(0, 15), "ElapsedSeconds\t");
}

// Without a name the files keep their plain ABT names; one name is put in front with an
// underscore. Two names are used as they are, the first for overall volumes and the second for
// fractions, and only .txt is appended.
INSTANTIATE_TEST_SUITE_P(
    OutputAccumulatedBedloadTransportTest, FileNameTest,
    ::testing::Values(FileNameCase{"NoName", {}, "ABT-OverallVolume.txt", "ABT-DetailedFractional.txt"},
                      FileNameCase{"OneNameIsAPrefix", {"flood"}, "flood_ABT-OverallVolume.txt",
                                   "flood_ABT-DetailedFractional.txt"},
                      FileNameCase{"TwoNamesAreTheFiles", {"volumes", "fractions"}, "volumes.txt", "fractions.txt"}),
    [](const ::testing::TestParamInfo<FileNameCase>& info) { return std::string(info.param.name); });

TEST_F(OutputAccumulatedBedloadTransportTest, RefusesThreeNamesAndUnknownReaches)
{
    TransportSettings settings;
    settings.outputFiles = {"a", "b", "c"};
    EXPECT_EQ(thrownText([&] { create(settings); }),
              "For OutputAccumulatedBedloadTransport at most two output file names are allowed.");
    // The list of names goes back to an accepted one, so that the unknown reach is the only reason
    // left for an exception.
    settings.outputFiles = {};
    settings.reachIDs = {4};
    EXPECT_EQ(thrownText([&] { create(settings); }), "User cell ID not mapped to real cell ID.");
}

TEST_F(OutputAccumulatedBedloadTransportTest, GrainTypesComeFromTheLastReachOfTheList)
{
    // Leaves reach 3 with normal grains only, while reaches 1 and 2 keep both types.
    network.reach(3).regularRiverReachProperties.strataPerUnitBedSurface = {normalOnly({0.03, 0.06})};
    TransportSettings settings;
    settings.reachIDs = {1, 3};
    std::unique_ptr<OutputAccumulatedBedloadTransport> output = create(settings);
    output->initialiseOutput(none);
    // Reach 3 stands last in the list, so its single grain type shapes the columns of reach 1 as
    // well, which therefore get no tracer grains.
    EXPECT_EQ(readFile("run_ABT-DetailedFractional.txt"),
              tabRow({"ElapsedSeconds", "AccumulatedBedloadTransport_Reach1_NormalGrains_Fraction0.002m",
                      "AccumulatedBedloadTransport_Reach1_NormalGrains_Fraction0.02m",
                      "AccumulatedBedloadTransport_Reach3_NormalGrains_Fraction0.002m",
                      "AccumulatedBedloadTransport_Reach3_NormalGrains_Fraction0.02m"}));
    // Reach 1 erodes tracer grains too, which its total cannot hold.
    network.overallParameters->elapsedSeconds = 10.0;
    // The clock stands past the start, so update does try to add the erosion of reach 1, with two
    // grain types, to a total that has one, and the mismatch throws.
    EXPECT_EQ(thrownText([&] { output->update(none); }), "Action on not matching number of grain types");
}

TEST_F(OutputAccumulatedBedloadTransportTest, RecordAndCopy)
{
    TransportSettings settings;
    settings.outputFiles = {"a", "b"};
    settings.outputIncludingPoreVolume = true;
    std::unique_ptr<OutputAccumulatedBedloadTransport> output = create(settings);
    erode(1, {1.0, 0.0}, {0.0, 0.0});
    network.overallParameters->elapsedSeconds = 10.0;
    output->update(none);
    // The call returns a plain pointer that the caller has to delete, so a unique_ptr takes it
    // over at once.
    const std::unique_ptr<OutputMethodType> copy(output->createOutputMethodTypePointerCopy());
    // The record is taken from the copy, so the checks below cover both that the settings were
    // copied and that they are written out.
    const ConstructionVariables record = copy->createConstructionVariables();
    EXPECT_EQ(record.realisationType, "OutputAccumulatedBedloadTransport");
    // No reaches were asked for, yet the record names all three: the empty list has been resolved
    // into actual IDs.
    EXPECT_EQ(record.labelledInts.at("reachIDsForOutput"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(record.labelledStrings.at("outputFiles"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(record.labelledBools.at("outputIncludingPoreVolume"), std::vector<bool>{true});
    EXPECT_EQ(record.labelledBools.at("outputDetailedFractional"), std::vector<bool>{true});
    // Sums the labels of four maps, not their values. A setting added to the record changes this
    // number and has to be reflected here.
    EXPECT_EQ(record.labelledBools.size() + record.labelledInts.size() + record.labelledDoubles.size() +
                  record.labelledStrings.size(),
              9u);
    // The original has counted 1.0 m³ at reach 1 by now. The copy starts from the original's
    // starting totals, which were zero, and not from its current ones.
    EXPECT_TRUE(static_cast<OutputAccumulatedBedloadTransport&>(*copy).accumulatedTransport.at(0).areFractionsZero());
}

// A continued run: the totals its record carries are its start, its files go on below the earlier
// run's lines before its start with the line of its start, and its record carries the totals on.
TEST_F(OutputAccumulatedBedloadTransportTest, AContinuedRunGoesOnFromTheTotalsItIsGiven)
{
    TransportSettings settings;
    settings.reachIDs = {2};
    settings.writeLineEachTimeStep = false;
    std::unique_ptr<OutputAccumulatedBedloadTransport> first = create(settings);
    first->initialiseOutput(none);
    // Set once and counted at both steps below, as no new erosion replaces it: each step adds 0.5
    // + 0.25 + 0.125 = 0.875.
    erode(2, {0.5, 0.25}, {0.0, 0.125});
    endStepAt(*first, 100.0);
    endStepAt(*first, 200.0);
    first->finaliseOutput(none);
    // Kept before the second run touches the file, for comparison with the file set aside later.
    const std::string firstRun = readFile("run_ABT-OverallVolume.txt");
    const ConstructionVariables record = first->createConstructionVariables();
    // Twice the erosion of one step, flattened as normal grains and then tracer grains with two
    // fractions each: 0.5 becomes 1.0, 0.25 becomes 0.5 and 0.125 becomes 0.25.
    EXPECT_EQ(record.labelledDoubles.at("accumulatedTransport"), (std::vector<double>{1.0, 0.5, 0.0, 0.25}));

    // Continued from the state at 100 s.
    network.overallParameters->elapsedSeconds = 100.0;
    // These are the totals after the first step alone, matching the clock set back to 100 s.
    settings.accumulatedTransportAtStart = {0.5, 0.25, 0.0, 0.125};
    std::unique_ptr<OutputAccumulatedBedloadTransport> continued = create(settings);
    // The network still holds the last erosion of the first run. At the starting time it must not
    // be added, since the given totals already contain that step.
    continued->update(none);
    continued->initialiseOutput(none);
    erode(2, {1.0, 0.0}, {0.0, 0.0});
    endStepAt(*continued, 150.0);
    continued->finaliseOutput(none);
    const std::string header = tabRow({"ElapsedSeconds", "AccumulatedBedloadTransportOverallVolume_Reach2"});
    // The first run's own lines at 100 s and 200 s are gone, as neither lies before the new start.
    // The line at 100 s comes from the given totals, 0.875, and the next one adds the 1.0 eroded
    // since.
    EXPECT_EQ(readFile("run_ABT-OverallVolume.txt"),
              header + tabRow({"1.000e+02", "8.750e-01"}) + tabRow({"1.500e+02", "1.875e+00"}));
    // The complete file of the first run is kept under a name carrying the start time of the new
    // one.
    EXPECT_EQ(readFile("run_ABT-OverallVolume_BeforeRunFrom100.000s.txt"), firstRun);
    const std::string detailed = readFile("run_ABT-DetailedFractional.txt");
    // The header is cut off, so that just the two lines of values are compared.
    EXPECT_EQ(detailed.substr(detailed.find('\n') + 1),
              tabRow({"1.000e+02", "5.000e-01", "2.500e-01", "0.000e+00", "1.250e-01"}) +
                  tabRow({"1.500e+02", "1.500e+00", "2.500e-01", "0.000e+00", "1.250e-01"}));
    // Only the first fraction of normal grains has grown, from 0.5 to 1.5; the record now holds
    // what a further run would be given as its start.
    EXPECT_EQ(continued->createConstructionVariables().labelledDoubles.at("accumulatedTransport"),
              (std::vector<double>{1.5, 0.25, 0.0, 0.125}));
    // A copy starts again from where its original started.
    const std::unique_ptr<OutputMethodType> copy(continued->createOutputMethodTypePointerCopy());
    // The copy has 0.5 for the first fraction, the value the continued run was given, and not the
    // 1.5 it has reached.
    expectFractions(static_cast<OutputAccumulatedBedloadTransport&>(*copy).accumulatedTransport.at(0),
                    Grain::NormalGrains, {0.5, 0.25});

    // One reach with two grain types and two fractions needs 1 × 2 × 2 = 4 values, so a list of
    // three is refused at creation.
    settings.accumulatedTransportAtStart = {0.5, 0.25, 0.0};
    EXPECT_EQ(thrownText([&] { create(settings); }),
              "For OutputAccumulatedBedloadTransport the accumulated transport holds 3 values where its reaches, "
              "grain types and fractions need 4.");
}

TEST_F(OutputAccumulatedBedloadTransportTest, AnUnwritablePerFractionFileStillLetsTheOverallLineThrough)
{
    std::unique_ptr<OutputAccumulatedBedloadTransport> output = create();
    output->initialiseOutput(none);
    // The header written by initialiseOutput has already created this file, and a symbolic link
    // cannot be made where a file exists.
    std::filesystem::remove(folder / "run_ABT-DetailedFractional.txt");
    // On Linux /dev/full is a device on which writing fails for lack of space, so this works
    // regardless of the rights of the user running the tests.
    std::filesystem::create_symlink("/dev/full", folder / "run_ABT-DetailedFractional.txt");
    network.overallParameters->elapsedSeconds = 10.0;
    // The forced call writes a line without asking whether one is due. The exception names the
    // file of fractions alone.
    EXPECT_EQ(thrownText([&] { output->forcedWriteOutputLine(none); }),
              "Following output file cannot be opened for writing:\n" +
                  (folder / "run_ABT-DetailedFractional.txt").string() + "\n");
    const std::string overall = readFile("run_ABT-OverallVolume.txt");
    // The overall line must be complete although the call ended in an exception. Its totals are
    // zero because update was not called.
    EXPECT_EQ(overall.substr(overall.find('\n') + 1), "1.000e+01\t0.000e+00\t0.000e+00\t0.000e+00\n");
}

} // namespace
} // namespace Kavrino

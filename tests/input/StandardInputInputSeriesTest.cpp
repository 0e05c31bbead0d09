/*
 * Checks how StandardInput turns tab-separated spreadsheets in a folder into construction records
 * for discharge series, sediment input series and instantaneous sediment inputs. A test writes its
 * spreadsheets through the fixture, calls a reader with the fixture's river network and compares
 * what comes back with records assembled key by key by the helper functions. Two parameterised
 * suites handle faulty input: they write a readable set-up, replace or remove part of it and
 * compare the text thrown with the expected message. Writing has to come before reading, because
 * the readers take their input from disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "input/StandardInput.h"
#include "support/ConstructionRecords.h"
#include "support/RecordComparison.h"
#include "support/StandardInputNetwork.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Type = CombinerVariables::TypesOfCombinersAndInterfaces;
using Files = std::vector<std::pair<std::string, std::string>>;

// These names are relative to the fixture's folder and serve as keys in a Files list, so a fault
// case that uses the same constant overwrites the file of the complete set-up instead of adding
// another.
const char* const sedimentInputsFile = "DischargeAndOtherInputs/SedimentInputs.txt";
const char* const instantaneousInputsFile = "DischargeAndOtherInputs/InstantaneousSedimentInputs.txt";
const char* const feedFile = "DischargeAndOtherInputs/Feed.txt";
const char* const bedFile = "GrainSizeDistributions/Bed.txt";

// There is no line break at the end, so a test can append either "\n" and its rows or first "\t"
// and the names of optional columns. The four columns here are the required ones: the fault cases
// further down leave out each in turn and expect a message about it.
const std::string sedimentInputsHeader =
    "BranchIDs\tKilometrageUpstreamDirected\tGrainSizeDistribution\tSedimentInputTimeSeries";
// Volume and time stand in the row itself, so this spreadsheet needs no second file, whereas a
// sediment input row names one in its last required column. All five columns are required.
const std::string instantaneousInputsHeader =
    "BranchIDs\tKilometrageUpstreamDirected\tGrainSizeDistribution\tInputVolumesInM3\tElapsedSeconds";

// Bed: amounts 1, 1, 2 and 4, so its composition is 0.125, 0.125, 0.25 and 0.5.
const std::string bed = fourFractionDistribution({1.0, 1.0, 2.0, 4.0});

// GoogleTest builds a new fixture object for each test, so the network and the helpers start
// afresh and one test cannot change what another sees through the members.
class InputSeries : public StandardInputFolderTest
{
protected:
    InputSeries() : StandardInputFolderTest("kavrino_input_series") {}

    // An empty content removes the file.
    void write(const Files& files)
    {
        // Entries are handled in the order of the list, so when a name occurs twice the later
        // entry decides what is on disk. The fault cases rely on this kind of replacement across
        // two calls.
        for (const auto& [name, content] : files)
        {
            if (content.empty())
            {
                // Removing a file that does not exist is no error for std::filesystem::remove,
                // which then just returns false. A case may therefore ask for the absence of a
                // file that no earlier call wrote.
                std::filesystem::remove(folder / name);
            }
            else
            {
                writeFile(name, content);
            }
        }
    }

    // Only the pore volume fraction varies between the tests; the other settings are fixed here.
    // With the default of 0.25, a rate that includes the pores is multiplied by 0.75 to get the
    // solids.
    std::vector<ConstructionVariables> sedimentSeries(double poreVolumeFraction = 0.25)
    {
        return StandardInput::createSedimentInputTimeSeriesFromSpreadsheets(base(), network, false, false, 0.0,
                                                                            poreVolumeFraction);
    }

    // The result is keyed by cell ID and a std::map iterates in ascending key order, so tests can
    // reach the lowest and highest cell through begin() and rbegin() whatever the order of the
    // rows.
    std::map<int, ConstructionVariables> instantaneousInputs(double poreVolumeFraction = 0.25)
    {
        return StandardInput::createMapFromCellIDToInstantaneousSedimentInputsFromSpreadsheet(
            base(), network, false, false, 0.0, poreVolumeFraction);
    }

    // "{base}" stands for the base folder.
    std::string withBase(std::string text) const
    {
        // Only the first marker is replaced, and the 6 is the length of "{base}", so both have to
        // change together. A text without the marker comes back as it is, which lets messages that
        // name no file pass through the same call. Nothing is put between base() and the rest, so
        // the separator has to come from base() itself.
        const std::string::size_type at = text.find("{base}");
        return at == std::string::npos ? text : text.replace(at, 6, base());
    }

    // Expected cell IDs follow from this network. As the tests below show, branch 1 at kilometre
    // 3.2 and 3.0 gives cells 1 and 2, branch 2 at 2.8 and 2.6 gives 3 and 4, and branch 3 at 1.5
    // and 0.5 gives 5 and 6. Changing the network changes the IDs in most expected records.
    RiverSystemInformation network = confluenceNetwork();
};

// A discharge is a plain number, so it is stored under doubleValue; sediment entries use
// grainsValue instead.
ConstructionVariables dischargeEntry(double elapsedSeconds, double discharge)
{
    return TestRecord(Type::TimeSeriesEntry).doubles("elapsedSeconds", {elapsedSeconds}).doubles("doubleValue", {discharge});
}

// A discharge series is expected with margin set to true and with absolute values, while a
// sediment series has margin false. The cell ID is that of the first cell of the branch.
ConstructionVariables dischargeSeries(int userCellID, std::vector<ConstructionVariables> entries)
{
    return TestRecord(Type::TimeSeries)
        .ints("userCellID", {userCellID})
        .bools("margin", {true})
        .bools("surplusInsteadOfAbsoluteValues", {false})
        .strings("property", {"discharge"})
        .objects("timeSeries", std::move(entries));
}

// The value is a complete grains record, and the fractions given are solid volumes per time for
// each grain size, already multiplied by the rate. They therefore add up to the solid rate and not
// to one.
ConstructionVariables sedimentEntry(double elapsedSeconds, const std::vector<double>& fractions)
{
    return TestRecord(Type::TimeSeriesEntry)
        .doubles("elapsedSeconds", {elapsedSeconds})
        .objects("grainsValue", {normalGrainsRecord(fractions)});
}

// The surplus flag is the opposite of the spreadsheet column
// ReplacingRegularDepositionRateInsteadOfAddingToIt: a cell with "True" there gives false here,
// and leaving the column out gives true. The key finalInsteadOfInitialAdding is expected to be
// true in either case.
ConstructionVariables sedimentSeriesRecord(int userCellID, bool surplus, std::vector<ConstructionVariables> entries)
{
    return TestRecord(Type::TimeSeries)
        .ints("userCellID", {userCellID})
        .bools("margin", {false})
        .bools("surplusInsteadOfAbsoluteValues", {surplus})
        .bools("finalInsteadOfInitialAdding", {true})
        .strings("property", {"depositionRate"})
        .objects("timeSeries", std::move(entries));
}

// ----- Discharge -----

TEST_F(InputSeries, DischargeSeriesOnePerSourceBranchEnteringAboveItsFirstCell)
{
    // No file for branch 3, into which the others flow; columns in any order, others ignored.
    write({{"DischargeAndOtherInputs/Branch1Discharge.txt", "ElapsedSeconds\tDischargeInM3PerS\n600\t2.5\n0\t1.5\n"},
           {"DischargeAndOtherInputs/Branch2Discharge.txt", "Note\tDischargeInM3PerS\tElapsedSeconds\nx\t4\t0\n"}});
    // This local variable hides the fixture's member of the same name. The path has backslashes
    // and no separator at its end, so the test also shows that the reader accepts a folder written
    // that way; the fault suite passes it with forward slashes and a final one.
    std::string folder = base() + "DischargeAndOtherInputs";
    std::replace(folder.begin(), folder.end(), '/', '\\');

    const std::vector<ConstructionVariables> series =
        StandardInput::createDischargeTimeSeriesFromSpreadsheets(folder, network);

    // This check has to be fatal, since the lines after it index both elements. The count of two
    // also shows that branch 3 neither gets a series nor causes a complaint about its absent file.
    ASSERT_EQ(series.size(), 2u);
    // Rows keep the file's order; the series sorts them when it is built.
    EXPECT_EQ(recordDifference(series[0], dischargeSeries(1, {dischargeEntry(600, 2.5), dischargeEntry(0, 1.5)})), "");
    // Branch 2 starts at cell 3. Its file has the time in the last column and an extra Note column
    // with text in it, so columns are found by their heading and the cells of an unknown column
    // are not parsed as numbers.
    EXPECT_EQ(recordDifference(series[1], dischargeSeries(3, {dischargeEntry(0, 4)})), "");
}

struct DischargeFault
{
    // The name becomes part of the generated test name, so it has to be unique within the suite
    // and may hold only letters, digits and underscores.
    const char* name;
    std::string branch2; // empty: no file
    std::string message;
};

// GoogleTest finds this function by argument-dependent lookup when it prints a parameter. Without
// it the output would show the raw bytes of the struct, so it has to stay in the namespace of the
// type.
void PrintTo(const DischargeFault& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

// InputSeries already derives from a test fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second ::testing::Test base.
class DischargeFaults : public InputSeries, public ::testing::WithParamInterface<DischargeFault>
{
};

// The reader is expected to throw at the fault, and the whole text is compared, including line
// breaks and the path of the file.
TEST_P(DischargeFaults, StopTheReadingWithTheirMessage)
{
    // Branch 1 gets a correct file, so the message can only be about branch 2. This also means the
    // reader has to go on past the first branch to find the fault.
    write({{"DischargeAndOtherInputs/Branch1Discharge.txt", "ElapsedSeconds\tDischargeInM3PerS\n0\t1\n"},
           {"DischargeAndOtherInputs/Branch2Discharge.txt", GetParam().branch2}});
    EXPECT_EQ(thrownText([&] {
                  StandardInput::createDischargeTimeSeriesFromSpreadsheets(base() + "DischargeAndOtherInputs/", network);
              }),
              withBase(GetParam().message));
}

// This is the common tail of the messages. It starts with a line break because the file name
// stands on a line of its own, and it is defined before noDischargeTimes because strings at
// namespace scope in one source file are initialised from top to bottom.
const std::string branch2Discharge = "\n{base}DischargeAndOtherInputs/Branch2Discharge.txt\n";
const std::string noDischargeTimes =
    "The column ElapsedSeconds is needed within discharge spreadsheets for StandardInput input reader." +
    branch2Discharge;

INSTANTIATE_TEST_SUITE_P(
    Spreadsheets, DischargeFaults,
    ::testing::Values(
        DischargeFault{"SourceBranchWithoutFile", "",
                       "Following file cannot be found:\n{base}DischargeAndOtherInputs/Branch2Discharge.txt\n"},
        DischargeFault{"NoElapsedSeconds", "DischargeInM3PerS\n1\n", noDischargeTimes},
        DischargeFault{"NoDischargeInM3PerS", "ElapsedSeconds\n0\n",
                       "The column DischargeInM3PerS is needed within discharge spreadsheets for StandardInput input "
                       "reader." + branch2Discharge},
        DischargeFault{"TimesMissedBeforeDischarges", "Q\n1\n", noDischargeTimes},
        DischargeFault{"DischargeWithDecimalComma", "ElapsedSeconds\tDischargeInM3PerS\n0\t1\n\n60\t2,5\n",
                       "The cell \"2,5\" in column DischargeInM3PerS, line 4, is not a number, in the following file:" +
                           branch2Discharge},
        DischargeFault{"TimeInWords", "ElapsedSeconds\tDischargeInM3PerS\nten\t1\n",
                       "The cell \"ten\" in column ElapsedSeconds, line 2, is not a number, in the following file:" +
                           branch2Discharge},
        DischargeFault{"NegativeDischarge", "ElapsedSeconds\tDischargeInM3PerS\n0\t1\n60\t-4.0\n",
                       "The cell \"-4.0\" in column DischargeInM3PerS, line 3, needs to be zero or more, in the "
                       "following file:" +
                           branch2Discharge}),
    [](const ::testing::TestParamInfo<DischargeFault>& info) { return std::string(info.param.name); });

// ----- Sediment input series -----

TEST_F(InputSeries, SedimentInputIsTheNormalisedCompositionTimesTheSolidRateAtItsCell)
{
    // The row joins the three files: "Bed" and "Feed" are names without folder or extension, which
    // the reader looks up among the grain size distributions and the discharge and other inputs
    // respectively.
    write({{bedFile, bed},
           {sedimentInputsFile, sedimentInputsHeader + "\n3\t1.5\tBed\tFeed\n"},
           {feedFile, "ElapsedSeconds\tSedimentInputInM3PerS\n3600\t0.5\n0\t2\n"}});

    const std::vector<ConstructionVariables> series = sedimentSeries(0.25);

    // Rates include the pores unless told otherwise: 0.5 and 2 m^3/s hold 0.375 and 1.5 m^3/s of solids.
    ASSERT_EQ(series.size(), 1u);
    // The first entry is 0.5 * 0.75 = 0.375, split as 0.375 * 0.125 = 0.046875 for the two finest
    // shares, then 0.09375 and 0.1875. These amounts are exactly representable in binary, so no
    // rounding enters the comparison. The entries stay in the order of the file, with 3600 before
    // 0.
    EXPECT_EQ(recordDifference(series[0], sedimentSeriesRecord(5, true,
                                                               {sedimentEntry(3600, {0.046875, 0.046875, 0.09375, 0.1875}),
                                                                sedimentEntry(0, {0.1875, 0.1875, 0.375, 0.75})})),
              "");
}

TEST_F(InputSeries, SedimentInputRowsChooseReplacingAndPoresEach)
{
    // Both rows use the same distribution and the same rate, so any difference between the two
    // records comes from the two optional columns. The cells mix "True", "false", "FALSE" and
    // "TRUE" to show that letter case does not matter.
    write({{bedFile, bed},
           {sedimentInputsFile, sedimentInputsHeader +
                                    "\tReplacingRegularDepositionRateInsteadOfAddingToIt\tInputIncludingPoreVolume\n"
                                    "1\t3.0\tBed\tFeed\tTrue\tfalse\n"
                                    "2\t2.8\tBed\tFeed\tFALSE\tTRUE\n"},
           {feedFile, "ElapsedSeconds\tSedimentInputInM3PerS\n0\t2\n"}});

    const std::vector<ConstructionVariables> series = sedimentSeries(0.25);

    ASSERT_EQ(series.size(), 2u);
    // The rate of 2 is taken without pores and is not reduced, which gives 2 * 0.125 = 0.25 for
    // the first fraction. Replacing is "True", so surplus is false.
    EXPECT_EQ(recordDifference(series[0], sedimentSeriesRecord(2, false, {sedimentEntry(0, {0.25, 0.25, 0.5, 1.0})})), "");
    // Here the pores are included, so 2 * 0.75 = 1.5 is distributed and the first fraction is 1.5
    // * 0.125 = 0.1875. Replacing is "FALSE", so surplus is true.
    EXPECT_EQ(recordDifference(series[1], sedimentSeriesRecord(3, true, {sedimentEntry(0, {0.1875, 0.1875, 0.375, 0.75})})),
              "");
}

// Every step uses at(), so a missing key or an empty list throws and the test fails there, instead
// of a default entry being created.
std::vector<double> fractionsOf(const ConstructionVariables& grains)
{
    return grains.labelledObjects.at("constitutingGrainTypes").at(0).labelledDoubles.at("fractionalAbundance");
}

TEST_F(InputSeries, CompositionSumsToOneBeforeItIsScaled)
{
    // 2, 3 and 5 become 0.2, 0.3 and 0.5; a rate of 1 m^3/s with 30 % pores holds 0.7 m^3/s of solids.
    write({{"GrainSizeDistributions/Fine.txt", fourFractionDistribution({2.0, 3.0, 5.0, 0.0})},
           {sedimentInputsFile, sedimentInputsHeader + "\n3\t0.5\tFine\tFeed\n"},
           {feedFile, "ElapsedSeconds\tSedimentInputInM3PerS\n0\t1\n"}});

    const std::vector<double> fractions =
        fractionsOf(sedimentSeries(0.3).at(0).labelledObjects.at("timeSeries").at(0).labelledObjects.at("grainsValue").at(0));

    // The products are left as expressions because 0.2, 0.3 and 0.7 have no exact binary form. The
    // reader may also scale in another order, which can change the last bit, hence the tolerance
    // of 1e-15 in place of an exact comparison. The zero amount has to stay in its place as a
    // fourth fraction.
    const std::vector<double> expected = {0.2 * 0.7, 0.3 * 0.7, 0.5 * 0.7, 0.0};
    ASSERT_EQ(fractions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(fractions[i], expected[i], 1e-15) << "fraction " << i;
    }
}

// Both spreadsheets are optional: the test writes neither, and the readers are expected to return
// empty containers and not to throw. A discharge file of a source branch is different, as its
// absence is a fault.
TEST_F(InputSeries, WithoutTheirSpreadsheetsThereAreNoSedimentInputs)
{
    EXPECT_TRUE(sedimentSeries().empty());
    EXPECT_TRUE(instantaneousInputs().empty());
}

// ----- Instantaneous sediment inputs -----

ConstructionVariables instantaneousRecord(std::vector<double> times, std::vector<ConstructionVariables> inputs)
{
    // The two lists run in parallel: the time at an index belongs to the grains at the same index,
    // so both need the same length and the same order.
    return TestRecord(Type::AdditionalRiverReachMethodType, "InstantaneousSedimentInputs")
        .doubles("elapsedSeconds", std::move(times))
        .objects("sedimentInputs", std::move(inputs));
}

// The rows for cell 4 come both before and after the one for cell 1, so the test covers the
// grouping by cell as well as the order within a group.
TEST_F(InputSeries, InstantaneousInputsPerReachInAscendingOrderWithRowsAsWritten)
{
    // Volumes include the pores (25 %): 8, 4, 16 and 4 m^3 hold 6, 3, 12 and 3 m^3 of solids.
    write({{bedFile, bed},
           {instantaneousInputsFile, instantaneousInputsHeader + "\n"
                                                                 "2\t2.6\tBed\t8\t500\n"
                                                                 "1\t3.2\tBed\t4\t50\n"
                                                                 "2\t2.6\tBed\t16\t100\n"
                                                                 "2\t2.6\tBed\t4\t500\n"}});

    const std::map<int, ConstructionVariables> inputs = instantaneousInputs(0.25);

    ASSERT_EQ(inputs.size(), 2u);
    ASSERT_EQ(inputs.begin()->first, 1);
    EXPECT_EQ(recordDifference(inputs.begin()->second,
                               instantaneousRecord({50}, {normalGrainsRecord({0.375, 0.375, 0.75, 1.5})})),
              "");
    // With exactly two entries, which was checked above, the last key is the other cell.
    ASSERT_EQ(inputs.rbegin()->first, 4);
    // The times stay as 500, 100, 500: they are neither sorted nor are the two inputs at 500
    // seconds merged. The second one holds 16 * 0.75 = 12 of solids, so its first fraction is 12 *
    // 0.125 = 1.5.
    EXPECT_EQ(recordDifference(inputs.rbegin()->second,
                               instantaneousRecord({500, 100, 500}, {normalGrainsRecord({0.75, 0.75, 1.5, 3.0}),
                                                                     normalGrainsRecord({1.5, 1.5, 3.0, 6.0}),
                                                                     normalGrainsRecord({0.375, 0.375, 0.75, 1.5})})),
              "");
}

TEST_F(InputSeries, InstantaneousVolumesWithoutPoresAreTakenAsTheyStand)
{
    // Both rows have the same place, volume and time and differ only in the pore column. They give
    // 8 * 0.125 = 1.0 and 6 * 0.125 = 0.75 for the first fraction, and remain two separate inputs
    // of one reach.
    write({{bedFile, bed},
           {instantaneousInputsFile,
            instantaneousInputsHeader + "\tInputIncludingPoreVolume\n3\t1.5\tBed\t8\t0\tfalse\n3\t1.5\tBed\t8\t0\ttrue\n"}});

    EXPECT_EQ(recordDifference(instantaneousInputs(0.25).at(5),
                               instantaneousRecord({0, 0}, {normalGrainsRecord({1.0, 1.0, 2.0, 4.0}),
                                                            normalGrainsRecord({0.75, 0.75, 1.5, 3.0})})),
              "");
}

// ----- Faults of both sediment input spreadsheets -----

enum class Reading
{
    SedimentInputs,
    InstantaneousInputs
};

// One struct serves both readers, so that faults common to the two spreadsheets go through the
// same test body; the reading member selects which reader is called.
struct SedimentFault
{
    const char* name;
    Reading reading;
    Files files; // on top of a complete set-up; an empty content removes the file
    std::string message;
};

void PrintTo(const SedimentFault& testCase, std::ostream* stream)
{
    *stream << testCase.name;
}

class SedimentInputFaults : public InputSeries, public ::testing::WithParamInterface<SedimentFault>
{
};

TEST_P(SedimentInputFaults, StopTheReadingWithTheirMessage)
{
    // This set-up can be read by either reader. Each case then changes only what it needs to, so
    // the expected message follows from that change and not from an absent companion file.
    write({{bedFile, bed},
           {sedimentInputsFile, sedimentInputsHeader + "\n3\t1.5\tBed\tFeed\n"},
           {feedFile, "ElapsedSeconds\tSedimentInputInM3PerS\n0\t2\n"},
           {instantaneousInputsFile, instantaneousInputsHeader + "\n3\t1.5\tBed\t8\t500\n"}});
    // This has to come after the complete set-up, because the later write is the one that stays on
    // disk.
    write(GetParam().files);
    EXPECT_EQ(thrownText([&] {
                  if (GetParam().reading == Reading::SedimentInputs)
                  {
                      sedimentSeries();
                  }
                  else
                  {
                      instantaneousInputs();
                  }
              }),
              withBase(GetParam().message));
}

// This message names neither file nor row, so unlike the other texts it holds no marker to be
// replaced. Three cases share it.
const std::string unknownPlace =
    "A location (branchID and kilometrage) used in SedimentInputs has not been defined in the longitudinal profile yet.";
const std::string noGrains =
    "The following grain size distribution spreadsheet does not contain any grains:\n{base}GrainSizeDistributions/Empty.txt\n";
// Like the tail for branch 2, these start with a line break and are appended directly to the
// sentence that names the fault.
const std::string inSedimentInputs = "\n{base}DischargeAndOtherInputs/SedimentInputs.txt\n";
const std::string inInstantaneousInputs = "\n{base}DischargeAndOtherInputs/InstantaneousSedimentInputs.txt\n";
const std::string inFeed = "\n{base}DischargeAndOtherInputs/Feed.txt\n";
const std::string sedimentBranchIDs =
    "The column BranchIDs is needed in the SedimentInputs spreadsheet for StandardInput input reader." + inSedimentInputs;
const std::string instantaneousBranchIDs =
    "The column BranchIDs is needed in the InstantaneousSedimentInputs spreadsheet for StandardInput input reader." +
    inInstantaneousInputs;

// This builds a case from the content of the main spreadsheet, and the additional files are
// optional because many faults lie in that spreadsheet alone.
SedimentFault sediment(const char* name, const std::string& inputs, std::string message, Files more = {})
{
    // The main spreadsheet goes to the front, so the additional files are written after it. The
    // list was taken by value, so it can be extended here and then moved into the case.
    more.emplace(more.begin(), sedimentInputsFile, inputs);
    return SedimentFault{name, Reading::SedimentInputs, std::move(more), std::move(message)};
}

// This is the counterpart for the other reader, with its own main spreadsheet; the additional
// files work in the same way.
SedimentFault instantaneous(const char* name, const std::string& inputs, std::string message, Files more = {})
{
    more.emplace(more.begin(), instantaneousInputsFile, inputs);
    return SedimentFault{name, Reading::InstantaneousInputs, std::move(more), std::move(message)};
}

// Several cases hold two faults to fix which is reported first. For sediment inputs the order is:
// BranchIDs column, cells read as bool, place, distribution, then series file. So branch 9 with
// "yes" gives the bool message, and an unknown place wins over a missing distribution. A
// kilometrage of "1.50" is not found although 1.5 exists, so places are matched by their text and
// not by value. Distributions need the same number of grain sizes and identical diameters; amounts
// that are all zero cannot be normalised and are refused.
INSTANTIATE_TEST_SUITE_P(
    Spreadsheets, SedimentInputFaults,
    ::testing::Values(
        sediment("SedimentNoBranchIDs", "KilometrageUpstreamDirected\tGrainSizeDistribution\tSedimentInputTimeSeries\n1.5\tBed\tFeed\n",
                 sedimentBranchIDs),
        sediment("SedimentNoKilometrage", "BranchIDs\tGrainSizeDistribution\tSedimentInputTimeSeries\n3\tBed\tFeed\n",
                 "The column KilometrageUpstreamDirected is needed for the SedimentInputs spreadsheets within "
                 "StandardInput input reader." + inSedimentInputs),
        sediment("SedimentNoGrainSizeDistribution",
                 "BranchIDs\tKilometrageUpstreamDirected\tSedimentInputTimeSeries\n3\t1.5\tFeed\n",
                 "The column GrainSizeDistribution is needed for the SedimentInputs spreadsheets within StandardInput "
                 "input reader." + inSedimentInputs),
        sediment("SedimentNoSedimentInputTimeSeries",
                 "BranchIDs\tKilometrageUpstreamDirected\tGrainSizeDistribution\n3\t1.5\tBed\n",
                 "The column SedimentInputTimeSeries is needed for the SedimentInputs spreadsheets within StandardInput "
                 "input reader." + inSedimentInputs),
        sediment("SedimentBranchIDsMissedFirst", "KilometrageUpstreamDirected\n1.5\n", sedimentBranchIDs),
        sediment("SedimentBoolCellsReadBeforeAnyRow",
                 sedimentInputsHeader + "\tInputIncludingPoreVolume\n9\t1.5\tBed\tFeed\tyes\n",
                 "String \"yes\" not recognisable as bool."),
        sediment("SedimentKilometrageWrittenOtherwise", sedimentInputsHeader + "\n3\t1.50\tBed\tFeed\n", unknownPlace),
        sediment("SedimentUnknownBranch", sedimentInputsHeader + "\n4\t1.5\tBed\tFeed\n", unknownPlace),
        sediment("SedimentPlaceBeforeDistribution", sedimentInputsHeader + "\n4\t1.5\tMissing\tFeed\n", unknownPlace),
        sediment("SedimentDistributionOfThreeFractions", sedimentInputsHeader + "\n3\t1.5\tShort\tFeed\n",
                 "The number of treated grain sizes needs to be the same in all corresponding spreadsheets.",
                 {{"GrainSizeDistributions/Short.txt", fourFractionDistribution({1.0, 1.0, 1.0})}}),
        sediment("SedimentDistributionOfOtherDiameters", sedimentInputsHeader + "\n3\t1.5\tOther\tFeed\n",
                 "The treated grain sizes need to be exactly the same in all corresponding spreadsheets.",
                 {{"GrainSizeDistributions/Other.txt", "GrainDiameterInCM\tNormalGrains\n0.25\t1\n0.5\t1\n1\t1\n3\t1\n"}}),
        sediment("SedimentDistributionWithoutGrains", sedimentInputsHeader + "\n3\t1.5\tEmpty\tFeed\n", noGrains,
                 {{"GrainSizeDistributions/Empty.txt", fourFractionDistribution({0.0, 0.0, 0.0, 0.0})}}),
        sediment("SedimentDistributionOfNegativeAmounts", sedimentInputsHeader + "\n3\t1.5\tNegative\tFeed\n",
                 "The cell \"-2\" in column NormalGrains, line 5, needs to be zero or more, in the following file:\n"
                 "{base}GrainSizeDistributions/Negative.txt\n",
                 {{"GrainSizeDistributions/Negative.txt", fourFractionDistribution({1.0, 0.0, 0.0, -2.0})}}),
        sediment("SedimentDistributionBeforeSeries", sedimentInputsHeader + "\n3\t1.5\tEmpty\tMissing\n", noGrains,
                 {{"GrainSizeDistributions/Empty.txt", fourFractionDistribution({0.0, 0.0, 0.0, 0.0})}}),
        sediment("SedimentSeriesFileMissing", sedimentInputsHeader + "\n3\t1.5\tBed\tMissing\n",
                 "Following file cannot be found:\n{base}DischargeAndOtherInputs/Missing.txt\n"),
        sediment("SeriesNoElapsedSeconds", sedimentInputsHeader + "\n3\t1.5\tBed\tFeed\n",
                 "The column ElapsedSeconds is needed within sediment input weighting factor time series spreadsheets "
                 "for StandardInput input reader." + inFeed,
                 {{feedFile, "SedimentInputInM3PerS\n2\n"}}),
        sediment("SeriesNoSedimentInputInM3PerS", sedimentInputsHeader + "\n3\t1.5\tBed\tFeed\n",
                 "The column SedimentInputInM3PerS is needed within sediment input weighting factor time series "
                 "spreadsheets for StandardInput input reader." + inFeed,
                 {{feedFile, "ElapsedSeconds\n0\n"}}),
        sediment("SeriesNegativeRate", sedimentInputsHeader + "\n3\t1.5\tBed\tFeed\n",
                 "The cell \"-0.1\" in column SedimentInputInM3PerS, line 3, needs to be zero or more, in the following "
                 "file:" + inFeed,
                 {{feedFile, "ElapsedSeconds\tSedimentInputInM3PerS\n0\t1\n60\t-0.1\n"}}),
        instantaneous("InstantaneousNoBranchIDs",
                      "KilometrageUpstreamDirected\tGrainSizeDistribution\tInputVolumesInM3\tElapsedSeconds\n1.5\tBed\t8\t0\n",
                      instantaneousBranchIDs),
        instantaneous("InstantaneousNoKilometrage", "BranchIDs\tGrainSizeDistribution\tInputVolumesInM3\tElapsedSeconds\n3\tBed\t8\t0\n",
                      "The column KilometrageUpstreamDirected is needed for the InstantaneousSedimentInputs spreadsheet "
                      "within StandardInput input reader." + inInstantaneousInputs),
        instantaneous("InstantaneousNoGrainSizeDistribution",
                      "BranchIDs\tKilometrageUpstreamDirected\tInputVolumesInM3\tElapsedSeconds\n3\t1.5\t8\t0\n",
                      "The column GrainSizeDistribution is needed for the InstantaneousSedimentInputs spreadsheet within "
                      "StandardInput input reader." + inInstantaneousInputs),
        instantaneous("InstantaneousNoInputVolumesInM3",
                      "BranchIDs\tKilometrageUpstreamDirected\tGrainSizeDistribution\tElapsedSeconds\n3\t1.5\tBed\t0\n",
                      "The column InputVolumesInM3 is needed in the InstantaneousSedimentInputs spreadsheet for "
                      "StandardInput input reader." + inInstantaneousInputs),
        instantaneous("InstantaneousNoElapsedSeconds",
                      "BranchIDs\tKilometrageUpstreamDirected\tGrainSizeDistribution\tInputVolumesInM3\n3\t1.5\tBed\t8\n",
                      "The column ElapsedSeconds is needed in the InstantaneousSedimentInputs spreadsheet for "
                      "StandardInput input reader." + inInstantaneousInputs),
        instantaneous("InstantaneousBranchIDsMissedFirst", "InputVolumesInM3\n8\n", instantaneousBranchIDs),
        instantaneous("InstantaneousUnknownPlace", instantaneousInputsHeader + "\n3\t1.50\tBed\t8\t0\n",
                      "A location (branchID and kilometrage) used in InstantaneousSedimentInputs has not been defined in "
                      "the longitudinal profile yet."),
        instantaneous("InstantaneousDistributionWithoutGrains", instantaneousInputsHeader + "\n3\t1.5\tEmpty\t8\t0\n",
                      noGrains, {{"GrainSizeDistributions/Empty.txt", fourFractionDistribution({0.0, 0.0, 0.0, 0.0})}}),
        instantaneous("InstantaneousNegativeVolume", instantaneousInputsHeader + "\n3\t1.5\tBed\t-8\t0\n",
                      "The cell \"-8\" in column InputVolumesInM3, line 2, needs to be zero or more, in the following "
                      "file:" + inInstantaneousInputs),
        instantaneous("InstantaneousVolumeWithUnit", instantaneousInputsHeader + "\n3\t1.5\tBed\t8 m3\t0\n",
                      "The cell \"8 m3\" in column InputVolumesInM3, line 2, is not a number, in the following file:" +
                          inInstantaneousInputs)),
    [](const ::testing::TestParamInfo<SedimentFault>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kavrino

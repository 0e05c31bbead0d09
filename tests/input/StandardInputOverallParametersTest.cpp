/*
 * Runs StandardInput::createOverallParameters on small set-ups written to a temporary folder and
 * checks the record it returns or the text it throws. A test takes the default SetUpOnDisk, alters
 * its file texts or XML children, and passes it to read, which writes the files, parses the XML
 * and calls the reader. The files form a chain: the topology gives the first branch, that branch's
 * profile gives the distribution, and the branch's discharge series gives times that the XML
 * leaves out. Parameterised suites cover diameters, times, the choice of branch and faults, and
 * the fault cases also pin down which of two faults is reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "input/StandardInput.h"
#include "support/RecordComparison.h"
#include "support/TemporaryFolderTest.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

// The paths depend on the cell texts in SetUpOnDisk: "Branch1" comes from the ID 1 in the topology
// and "Bed" from the first profile row. Changing either text without its path makes the reader
// look for a file that is not written.
const char* const topologyFile = "LongitudinalProfile/BranchTopology.txt";
const char* const profileFile = "LongitudinalProfile/Branch1Profile.txt";
const char* const distributionFile = "GrainSizeDistributions/Bed.txt";
const char* const dischargeFile = "DischargeAndOtherInputs/Branch1Discharge.txt";

// A set-up of one branch "1" whose first profile row names the distribution "Bed" (upper
// boundaries 0.5, 1 and 2 cm); its discharge series starts at 300 s (second row) and ends at
// 7200 s (third row).
struct SetUpOnDisk
{
    // Keys are paths relative to the base folder, values are whole file texts, so a case removes a
    // file by erasing its key. The times are out of order on purpose: taking the first and last
    // rows would give 600 and 450 instead of 300 and 7200. The second profile row names "Other",
    // which has no file, so a reader that followed that row too would stop on a missing file.
    std::map<std::string, std::string> files = {
        {topologyFile, "BranchIDs\tDownstreamBranchID\n1\t0\n"},
        {profileFile, "Kilometrage\tStrataGrainSizeDistribution\n0\tBed\n1\tOther\n"},
        {distributionFile, "GrainDiameterInCM\tNormalGrains\n0.5\t1\n1\t1\n2\t1\n"},
        {dischargeFile, "ElapsedSeconds\tDischarge\n600\t1\n300\t1\n7200\t1\n450\t1\n"}};
    // The lower boundary is the one setting without which the default set-up fails, so it is the
    // one given here. Cases that replace this text have to bring it back unless its absence is
    // what they test.
    std::string rootChildren = "<overallParameters>"
                               "<lowerDiameterBoundaryForFinestFractionInCM>0.25</lowerDiameterBoundaryForFinestFractionInCM>"
                               "</overallParameters>";
};

// The children go in unescaped, so they have to be well-formed XML already.
std::string overallParameters(const std::string& children)
{
    return "<overallParameters>" + children + "</overallParameters>";
}

// In metres this is 0.0025, the lower end of the finest fraction in the expected diameters below.
const std::string quarterCentimetre =
    "<lowerDiameterBoundaryForFinestFractionInCM>0.25</lowerDiameterBoundaryForFinestFractionInCM>";

// Shared fixture of the suites here. It relies on its base for folder and writeFile and adds the
// subfolders that the set-up paths use.
class OverallParametersSection : public TemporaryFolderTest
{
protected:
    OverallParametersSection() : TemporaryFolderTest("kavrino_overall_parameters") {}

    void SetUp() override
    {
        // This override replaces the base version, and the test framework calls SetUp only once,
        // so the base has to be called by hand.
        TemporaryFolderTest::SetUp();
        for (const char* subfolder : {"LongitudinalProfile", "GrainSizeDistributions", "DischargeAndOtherInputs"})
        {
            std::filesystem::create_directories(folder / subfolder);
        }
    }

    // Read with the folder as the core hands it over: no trailing slash.
    ConstructionVariables read(const SetUpOnDisk& setUp, const std::string& folderSuffix = "")
    {
        // Files are only written, never removed. A file erased from setUp is therefore missing on
        // disk only if no earlier read in the same test has written it.
        for (const auto& file : setUp.files)
        {
            writeFile(file.first, file.second);
        }
        pugi::xml_document document;
        // The root name matters beyond parsing: the element messages built by elementFault begin
        // their path with it.
        const std::string text = "<KAVRINO_StandardInput>" + setUp.rootChildren + "</KAVRINO_StandardInput>";
        // An ASSERT macro cannot be used here because it returns without a value and this function
        // returns a record. With pugixml's default options a text of blanks only is dropped, so
        // such an element arrives empty, while blanks around other text are kept and left to the
        // reader.
        EXPECT_TRUE(document.load_string(text.c_str())) << text;
        // The element is only a handle into document, which ends with this call, so the reader has
        // to finish with it before returning.
        return StandardInput().createOverallParameters(document.document_element(), folder.string() + folderSuffix);
    }

    std::vector<double> diameters(const SetUpOnDisk& setUp)
    {
        // Using at makes a missing label throw and fail the test, where the index operator would
        // quietly supply an empty list.
        return read(setUp).labelledDoubles.at("fractionalGrainDiameters");
    }
};

void expectDiameters(const std::vector<double>& actual, const std::vector<double>& expected)
{
    // A differing size leaves this function before the loop can index past the shorter list. It
    // does not stop the calling test, which goes on with its next statement.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        // Tolerates a few units in the last place, because square roots and the conversion from
        // centimetres to metres may round differently from the written constants.
        EXPECT_DOUBLE_EQ(actual[i], expected[i]) << "fraction " << i;
    }
}

TEST_F(OverallParametersSection, AbsentElementsGiveTheirDefaultsAndTheDischargeSeriesGivesTheTimes)
{
    ConstructionVariables record = read(SetUpOnDisk());
    // The boundaries 0.25, 0.5, 1 and 2 cm give three fractions, each with the geometric mean of
    // its two ends in metres. The finest is sqrt(0.0025 * 0.005), about 0.003536.
    expectDiameters(record.labelledDoubles.at("fractionalGrainDiameters"),
                    {0.003535533905932738, 0.007071067811865476, 0.014142135623730952});
    // The diameters have been checked with a tolerance just above, so they are taken out and the
    // expected record does not list them.
    record.labelledDoubles.erase("fractionalGrainDiameters");

    ConstructionVariables expected;
    expected.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::OverallParameters;
    // The values are defaults except the two times, which are the smallest and largest
    // ElapsedSeconds of the discharge file.
    expected.labelledDoubles = {{"densityWater", {1000.0}},
                                {"densitySediment", {2650.0}},
                                {"poreVolumeFraction", {0.3}},
                                {"gravityAcceleration", {9.80665}},
                                {"angleOfReposeInDegree", {36.0}},
                                {"currentTimeStepLengthInSeconds", {0.4}},
                                {"elapsedSeconds", {300.0}},
                                {"finishSeconds", {7200.0}},
                                {"courantFriedrichsLewyNumber", {0.9}},
                                {"timeStepThresholdForTerminatingSimulation", {1e-10}},
                                {"timeStepFactor", {1.0}}};
    expected.labelledBools = {{"updateRegularPropertiesAfterInitialisation", {true}},
                              {"updateAdditionalRiverReachPropertiesAfterInitialisation", {true}},
                              {"updateOutputMethodsAfterInitialisation", {true}}};
    // An empty text stands for no difference, so on failure the test output shows what differs.
    EXPECT_EQ(recordDifference(record, expected), "");
}

TEST_F(OverallParametersSection, GivenElementsAreStored)
{
    SetUpOnDisk setUp;
    // Each given value differs from its default, so an element that was ignored would show up. "2
    // 700" has to be read as 2700 with its inner blank dropped, and the three spellings of false
    // show that case does not matter. Both times are left out and still come from the discharge
    // file.
    setUp.rootChildren = overallParameters(
        quarterCentimetre + "<densityWater>999</densityWater><densitySediment>2 700</densitySediment>"
                            "<poreVolumeFraction>0.25</poreVolumeFraction><gravityAcceleration>9.81</gravityAcceleration>"
                            "<angleOfReposeInDegree>40</angleOfReposeInDegree>"
                            "<currentTimeStepLengthInSeconds>2</currentTimeStepLengthInSeconds>"
                            "<courantFriedrichsLewyNumber>0.5</courantFriedrichsLewyNumber>"
                            "<timeStepThresholdForTerminatingSimulation>1e-6</timeStepThresholdForTerminatingSimulation>"
                            "<timeStepFactor>0.8</timeStepFactor>"
                            "<updateRegularPropertiesAfterInitialisation>false</updateRegularPropertiesAfterInitialisation>"
                            "<updateAdditionalRiverReachPropertiesAfterInitialisation>False"
                            "</updateAdditionalRiverReachPropertiesAfterInitialisation>"
                            "<updateOutputMethodsAfterInitialisation>FALSE</updateOutputMethodsAfterInitialisation>");
    ConstructionVariables record = read(setUp);
    // Only the lower boundary is set for the diameters here, and its effect is checked by other
    // tests, so they are left out of the comparison.
    record.labelledDoubles.erase("fractionalGrainDiameters");
    ConstructionVariables expected;
    expected.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::OverallParameters;
    expected.labelledDoubles = {{"densityWater", {999.0}},
                                {"densitySediment", {2700.0}},
                                {"poreVolumeFraction", {0.25}},
                                {"gravityAcceleration", {9.81}},
                                {"angleOfReposeInDegree", {40.0}},
                                {"currentTimeStepLengthInSeconds", {2.0}},
                                {"elapsedSeconds", {300.0}},
                                {"finishSeconds", {7200.0}},
                                {"courantFriedrichsLewyNumber", {0.5}},
                                {"timeStepThresholdForTerminatingSimulation", {1e-6}},
                                {"timeStepFactor", {0.8}}};
    expected.labelledBools = {{"updateRegularPropertiesAfterInitialisation", {false}},
                              {"updateAdditionalRiverReachPropertiesAfterInitialisation", {false}},
                              {"updateOutputMethodsAfterInitialisation", {false}}};
    EXPECT_EQ(recordDifference(record, expected), "");
}

TEST_F(OverallParametersSection, BaseFolderMayEndInSlashes)
{
    // The value 7200 stands only in the discharge file, the last one in the chain, so getting it
    // shows that the paths built from the folder with two slashes still lead to the files.
    EXPECT_EQ(read(SetUpOnDisk(), "//").labelledDoubles.at("finishSeconds"), std::vector<double>{7200.0});
}

struct DiameterCase
{
    // Becomes part of the test name, so it may hold only letters and digits or underscores and has
    // to be unique within its suite.
    const char* name;
    // Replaces all children of overallParameters, including the default lower boundary.
    std::string settings;
    std::string distribution;
    // In metres, although the distribution and the boundary are given in centimetres.
    std::vector<double> expected;
};

// TEST_P needs a fixture that carries its parameter type, so each kind of case has its own class
// derived from the shared one.
class OverallParametersDiameters : public OverallParametersSection,
                                   public ::testing::WithParamInterface<DiameterCase>
{
};

TEST_P(OverallParametersDiameters, FollowTheBoundarySettings)
{
    SetUpOnDisk setUp;
    setUp.rootChildren = overallParameters(GetParam().settings);
    // Overwrites the text of Bed.txt and keeps its path, so the profile still leads to it.
    setUp.files[distributionFile] = GetParam().distribution;
    expectDiameters(diameters(setUp), GetParam().expected);
}

// Holds the diameter column alone, so these cases also show that the reader can do without
// NormalGrains here.
const std::string threeFractions = "GrainDiameterInCM\n0.5\n1\n2\n";

// Upper boundaries are the default reading, with geometric means unless the flag asks for
// arithmetic ones: (0.0025 + 0.005) / 2 is 0.00375. Mean diameters are only converted, 0.5 cm to
// 0.005. A single fraction of 1 cm gives sqrt(0.01 * 0.0025), which is 0.005. An empty lower
// boundary is accepted, unlike an absent one, and counts as 2 to the power of -50 cm, about
// 8.88e-18 m. Blanks within a cell are dropped, so " 0 .5 " is 0.5.
INSTANTIATE_TEST_SUITE_P(
    Settings, OverallParametersDiameters,
    ::testing::Values(
        DiameterCase{"GeometricMeansOfUpperBoundaries", quarterCentimetre, threeFractions,
                     {0.003535533905932738, 0.007071067811865476, 0.014142135623730952}},
        DiameterCase{"ArithmeticMeansOfUpperBoundaries",
                     quarterCentimetre +
                         "<useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters> true "
                         "</useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters>",
                     threeFractions, {0.00375, 0.0075, 0.015}},
        DiameterCase{"UpperBoundariesSaidSoExplicitly",
                     quarterCentimetre + "<inputUpperBoundaryInsteadOfMeanGrainDiameter>True"
                                         "</inputUpperBoundaryInsteadOfMeanGrainDiameter>",
                     threeFractions, {0.003535533905932738, 0.007071067811865476, 0.014142135623730952}},
        // Neither the mean flag nor the lower boundary is read then, so neither can fail.
        DiameterCase{"MeanDiametersAsTheyStand",
                     "<inputUpperBoundaryInsteadOfMeanGrainDiameter>false</inputUpperBoundaryInsteadOfMeanGrainDiameter>"
                     "<useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters>maybe"
                     "</useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters>",
                     threeFractions, {0.005, 0.01, 0.02}},
        DiameterCase{"SingleFractionMeansWithTheLowerBoundary", quarterCentimetre, "GrainDiameterInCM\n1\n",
                     {std::sqrt(0.01 * 0.0025)}},
        DiameterCase{"EmptyLowerBoundaryIsTwoToTheMinus50Centimetres",
                     "<lowerDiameterBoundaryForFinestFractionInCM/>", "GrainDiameterInCM\n1\n",
                     {std::sqrt(0.01 * 8.881784197001253e-18)}},
        DiameterCase{"CellsWithBlanks", quarterCentimetre, "GrainDiameterInCM\n 0 .5 \n1\n2\n",
                     {0.003535533905932738, 0.007071067811865476, 0.014142135623730952}}),
    [](const ::testing::TestParamInfo<DiameterCase>& info) { return std::string(info.param.name); });

struct TimeCase
{
    const char* name;
    std::string times;
    // False takes the discharge file away, so the case passes only if the reader never needs it.
    bool dischargeFileWritten;
    double elapsedSeconds;
    double finishSeconds;
};

class OverallParametersTimes : public OverallParametersSection, public ::testing::WithParamInterface<TimeCase>
{
};

TEST_P(OverallParametersTimes, ComeFromTheElementsOrTheFirstBranchDischarge)
{
    SetUpOnDisk setUp;
    // The lower boundary comes along because without it the reading would stop before any time is
    // checked.
    setUp.rootChildren = overallParameters(quarterCentimetre + GetParam().times);
    if (!GetParam().dischargeFileWritten)
    {
        setUp.files.erase(dischargeFile);
    }
    const ConstructionVariables record = read(setUp);
    EXPECT_EQ(record.labelledDoubles.at("elapsedSeconds"), std::vector<double>{GetParam().elapsedSeconds});
    EXPECT_EQ(record.labelledDoubles.at("finishSeconds"), std::vector<double>{GetParam().finishSeconds});
}

// Each time falls back to the discharge file by itself: with only the finish given as 500 the
// start is still 300, and with only the start given as 100 the finish is still 7200. A finish
// equal to the start is accepted. An element holding just a blank counts as absent, so the start
// is 300 again.
INSTANTIATE_TEST_SUITE_P(
    Elements, OverallParametersTimes,
    ::testing::Values(
        TimeCase{"BothGivenNeedNoDischargeFile", "<elapsedSeconds>10</elapsedSeconds><finishSeconds>2 000</finishSeconds>",
                 false, 10.0, 2000.0},
        TimeCase{"EndEqualToTheStart", "<elapsedSeconds>5</elapsedSeconds><finishSeconds>5</finishSeconds>", false, 5.0,
                 5.0},
        TimeCase{"OnlyFinishGiven", "<finishSeconds>500</finishSeconds>", true, 300.0, 500.0},
        TimeCase{"OnlyElapsedGiven", "<elapsedSeconds>100</elapsedSeconds>", true, 100.0, 7200.0},
        TimeCase{"EmptyElapsedCountsAsAbsent", "<elapsedSeconds> </elapsedSeconds><finishSeconds>999</finishSeconds>", true,
                 300.0, 999.0}),
    [](const ::testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.name); });

struct FirstBranchCase
{
    const char* name;
    // The data rows below the BranchIDs header, each ended by a line break.
    std::string branchIDs;
    std::string firstBranch;
};

class OverallParametersFirstBranch : public OverallParametersSection,
                                     public ::testing::WithParamInterface<FirstBranchCase>
{
};

// Only the first branch's files exist, so any other choice fails on a missing file.
TEST_P(OverallParametersFirstBranch, IsTheSmallestIDTextUsedAsItStands)
{
    const std::string& branch = GetParam().firstBranch;
    SetUpOnDisk setUp;
    // The DownstreamBranchID column is left out, which the reader accepts here.
    setUp.files[topologyFile] = "BranchIDs\n" + GetParam().branchIDs;
    // The texts are copied because the entries are erased next. Erasing has to come before the new
    // entries are added: for branch "1" the old and new paths are the same, and the other order
    // would delete the files just set.
    const std::string profile = setUp.files.at(profileFile);
    const std::string discharge = setUp.files.at(dischargeFile);
    setUp.files.erase(profileFile);
    setUp.files.erase(dischargeFile);
    setUp.files["LongitudinalProfile/Branch" + branch + "Profile.txt"] = profile;
    setUp.files["DischargeAndOtherInputs/Branch" + branch + "Discharge.txt"] = discharge;
    ConstructionVariables record;
    // Catching the exception lets a wrong choice show its message, which names the file looked
    // for, instead of just ending the test.
    EXPECT_EQ(thrownText([&] { record = read(setUp); }), nothingThrown);
    // If the read threw, record is still empty. The index operator then gives an empty list and a
    // plain mismatch, where at would throw a second, less telling error.
    EXPECT_EQ(record.labelledDoubles["finishSeconds"], std::vector<double>{7200.0});
}

// As text "10" sorts before "2" because its first character is smaller, though 2 is the smaller
// number. "01" has to keep its zero, since the files are named Branch01. "1" sorts before "12"
// because a text comes before its own extensions.
INSTANTIATE_TEST_SUITE_P(
    BranchIDs, OverallParametersFirstBranch,
    ::testing::Values(FirstBranchCase{"ComparedAsTextNotAsNumber", "2\n10\n3\n", "10"},
                      FirstBranchCase{"LeadingZeroKeptInFileNames", "7\n01\n", "01"},
                      FirstBranchCase{"ShorterTextBeforeItsExtension", "12\n1\n", "1"}),
    [](const ::testing::TestParamInfo<FirstBranchCase>& info) { return std::string(info.param.name); });

struct FaultCase
{
    const char* name;
    // Gets the default set-up and spoils it in place, so a case states only what differs from a
    // set-up that can be read.
    std::function<void(SetUpOnDisk&)> change;
    // "{folder}" stands for the base folder with its trailing slash.
    std::string message;
};

class OverallParametersFaults : public OverallParametersSection, public ::testing::WithParamInterface<FaultCase>
{
};

TEST_P(OverallParametersFaults, StopTheReadingWithTheirMessage)
{
    SetUpOnDisk setUp;
    GetParam().change(setUp);
    std::string message = GetParam().message;
    const std::string placeholder = "{folder}";
    // Only the first placeholder is replaced, so a message may hold at most one. Messages that
    // name no file have none and stay as they are.
    const std::string::size_type at = message.find(placeholder);
    if (at != std::string::npos)
    {
        // The reader gets the folder without a trailing slash, so this also checks that it puts
        // exactly one between folder and path.
        message.replace(at, placeholder.size(), folder.string() + "/");
    }
    // The whole text has to match, line breaks included. If nothing is thrown, the comparison
    // fails as well.
    EXPECT_EQ(thrownText([&] { read(setUp); }), message);
}

// Ends in the placeholder so that a case can append the relative path and the closing line break.
const std::string noFile = "Following file cannot be found:\n{folder}";
const std::string noRow =
    "The following file does not contain any row with the minimum number of entries defined by the header line:\n"
    "{folder}";
const std::string noLowerBoundary =
    "The node lowerDiameterBoundaryForFinestFractionInCM is needed for the OverallParameters in StandardInput.";
const std::string noElapsedSecondsColumn =
    "The column ElapsedSeconds is needed for the Discharge spreadsheets within StandardInput input reader.\n"
    "{folder}DischargeAndOtherInputs/Branch1Discharge.txt\n";
// Read without a set-up file, the element messages name none.
std::string elementFault(const std::string& element, const std::string& text, const std::string& problem)
{
    // The text is expected just as it stands in the XML, so "5 s" keeps its blank in the message.
    return "The element KAVRINO_StandardInput/overallParameters/" + element + " holds \"" + text + "\", " + problem +
           ", in the following file:\n\n";
}

INSTANTIATE_TEST_SUITE_P(
    SetUps, OverallParametersFaults,
    ::testing::Values(
        FaultCase{"MissingBranchTopology", [](SetUpOnDisk& s) { s.files.erase(topologyFile); },
                  noFile + "LongitudinalProfile/BranchTopology.txt\n"},
        FaultCase{"BranchTopologyWithoutDataRow", [](SetUpOnDisk& s) { s.files[topologyFile] = "BranchIDs\n"; },
                  noRow + "LongitudinalProfile/BranchTopology.txt\n"},
        FaultCase{"NoBranchIDsColumn", [](SetUpOnDisk& s) { s.files[topologyFile] = "IDs\n1\n"; },
                  "The column BranchIDs is needed in the BranchTopology spreadsheet for StandardInput input reader.\n"
                  "{folder}LongitudinalProfile/BranchTopology.txt\n"},
        FaultCase{"MissingProfileOfFirstBranch", [](SetUpOnDisk& s) { s.files.erase(profileFile); },
                  noFile + "LongitudinalProfile/Branch1Profile.txt\n"},
        FaultCase{"NoStrataGrainSizeDistributionColumn",
                  [](SetUpOnDisk& s) { s.files[profileFile] = "Kilometrage\tGrainSizes\n0\tBed\n"; },
                  "The column StrataGrainSizeDistribution is needed for the LongitudinalProfile spreadsheets within "
                  "StandardInput input reader.\n{folder}LongitudinalProfile/Branch1Profile.txt\n"},
        FaultCase{"MissingDistribution", [](SetUpOnDisk& s) { s.files.erase(distributionFile); },
                  noFile + "GrainSizeDistributions/Bed.txt\n"},
        FaultCase{"NoGrainDiameterInCMColumn",
                  [](SetUpOnDisk& s) { s.files[distributionFile] = "DiameterInCM\n1\n"; },
                  "The column GrainDiameterInCM is needed for the grain size distribution spreadsheets within "
                  "StandardInput input reader.\n{folder}GrainSizeDistributions/Bed.txt\n"},
        FaultCase{"NoOverallParametersElement", [](SetUpOnDisk& s) { s.rootChildren = "<other/>"; },
                  "The node overallParameters is needed for the StandardInput input reader."},
        FaultCase{"SpreadsheetFaultWinsOverMissingOverallParameters",
                  [](SetUpOnDisk& s) {
                      // With no children there is no overallParameters element either, yet the
                      // missing distribution is what gets reported.
                      s.rootChildren = "";
                      s.files.erase(distributionFile);
                  },
                  noFile + "GrainSizeDistributions/Bed.txt\n"},
        FaultCase{"NoLowerBoundary", [](SetUpOnDisk& s) { s.rootChildren = overallParameters(""); },
                  noLowerBoundary},
        FaultCase{"NoLowerBoundaryForUpperBoundariesSaidSo",
                  [](SetUpOnDisk& s) {
                      // Asks explicitly for what is already the default, so the lower boundary is
                      // needed just as when the flag is absent.
                      s.rootChildren = overallParameters(
                          "<inputUpperBoundaryInsteadOfMeanGrainDiameter>TRUE</inputUpperBoundaryInsteadOfMeanGrainDiameter>");
                  },
                  noLowerBoundary},
        FaultCase{"UnreadableUpperBoundaryFlagWinsOverMissingLowerBoundary",
                  [](SetUpOnDisk& s) {
                      // The flag decides whether a lower boundary is needed at all, so it has to
                      // be understood first. The digit 1 does not count as true.
                      s.rootChildren = overallParameters(
                          "<inputUpperBoundaryInsteadOfMeanGrainDiameter>1</inputUpperBoundaryInsteadOfMeanGrainDiameter>");
                  },
                  "String \"1\" not recognisable as bool."},
        FaultCase{"UnreadableMeanFlag",
                  [](SetUpOnDisk& s) {
                      // The lower boundary is given here so that the flag is the only fault.
                      s.rootChildren = overallParameters(
                          quarterCentimetre + "<useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters>yes"
                                              "</useArithmeticMeanInsteadOfGeometricMeanForFractionGrainDiameters>");
                  },
                  "String \"yes\" not recognisable as bool."},
        FaultCase{"MissingLowerBoundaryWinsOverUnreadableUpdateSwitch",
                  [](SetUpOnDisk& s) {
                      // "no" is unreadable as a bool too, but the missing boundary is reached
                      // first.
                      s.rootChildren = overallParameters(
                          "<updateRegularPropertiesAfterInitialisation>no</updateRegularPropertiesAfterInitialisation>");
                  },
                  noLowerBoundary},
        FaultCase{"UnreadableUpdateSwitch",
                  [](SetUpOnDisk& s) {
                      // An empty switch is a fault and does not fall back to true, unlike an empty
                      // time element, which counts as absent.
                      s.rootChildren = overallParameters(quarterCentimetre + "<updateOutputMethodsAfterInitialisation/>");
                  },
                  "String \"\" not recognisable as bool."},
        FaultCase{"MissingDischargeWhenOneTimeIsAbsent",
                  [](SetUpOnDisk& s) {
                      // The finish is given, but the start is not, and that alone makes the
                      // discharge file necessary.
                      s.rootChildren = overallParameters(quarterCentimetre + "<finishSeconds>50</finishSeconds>");
                      s.files.erase(dischargeFile);
                  },
                  noFile + "DischargeAndOtherInputs/Branch1Discharge.txt\n"},
        FaultCase{"EmptyTimeElementNeedsTheDischargeFile",
                  [](SetUpOnDisk& s) {
                      // The empty element is treated like an absent one, so the reader goes to the
                      // discharge file and fails there.
                      s.rootChildren = overallParameters(quarterCentimetre +
                                                         "<elapsedSeconds/><finishSeconds>50</finishSeconds>");
                      s.files.erase(dischargeFile);
                  },
                  noFile + "DischargeAndOtherInputs/Branch1Discharge.txt\n"},
        FaultCase{"NoElapsedSecondsColumn",
                  [](SetUpOnDisk& s) { s.files[dischargeFile] = "Seconds\tDischarge\n0\t1\n"; },
                  noElapsedSecondsColumn},
        FaultCase{"DischargeFaultWinsOverUnreadableUpdateSwitch",
                  [](SetUpOnDisk& s) {
                      // Neither time is given, so the series is needed and its missing column is
                      // met before the switch holding "0".
                      s.files[dischargeFile] = "Seconds\tDischarge\n0\t1\n";
                      s.rootChildren = overallParameters(quarterCentimetre + "<updateOutputMethodsAfterInitialisation>"
                                                                             "0</updateOutputMethodsAfterInitialisation>");
                  },
                  noElapsedSecondsColumn},
        FaultCase{"TimeTextWithoutNumber",
                  [](SetUpOnDisk& s) {
                      // Both times are given, so the discharge file plays no part. The text must
                      // raise a fault and not be taken as zero or as absent.
                      s.rootChildren = overallParameters(
                          quarterCentimetre + "<elapsedSeconds>abc</elapsedSeconds><finishSeconds>5</finishSeconds>");
                  },
                  elementFault("elapsedSeconds", "abc", "which is not a number")},
        FaultCase{"TimeWithUnit",
                  [](SetUpOnDisk& s) {
                      // Blanks inside numbers are dropped elsewhere, but the letter remains, so
                      // the text is refused as a whole and not read as 5.
                      s.rootChildren = overallParameters(
                          quarterCentimetre + "<elapsedSeconds>0</elapsedSeconds><finishSeconds>5 s</finishSeconds>");
                  },
                  elementFault("finishSeconds", "5 s", "which is not a number")},
        FaultCase{"DiameterWithUnit",
                  [](SetUpOnDisk& s) { s.files[distributionFile] = "GrainDiameterInCM\n0.5 cm\n1\n"; },
                  "The cell \"0.5 cm\" in column GrainDiameterInCM, line 2, is not a number, in the following "
                  "file:\n{folder}GrainSizeDistributions/Bed.txt\n"},
        FaultCase{"FinishBeforeTheFirstDischargeTime",
                  [](SetUpOnDisk& s) { s.rootChildren = overallParameters(quarterCentimetre + "<finishSeconds>50</finishSeconds>"); },
                  elementFault("finishSeconds", "50", "which is earlier than the start")},
        FaultCase{"StartAfterTheLastDischargeTime",
                  [](SetUpOnDisk& s) {
                      // 8000 lies after the last discharge time, 7200. The message blames the
                      // start because that is the element given; in the case above, where 50 lies
                      // before 300, it blames the finish.
                      s.rootChildren = overallParameters(quarterCentimetre + "<elapsedSeconds>8000</elapsedSeconds>");
                  },
                  elementFault("elapsedSeconds", "8000", "which is later than the end")},
        FaultCase{"WaterWithoutDensity",
                  [](SetUpOnDisk& s) { s.rootChildren = overallParameters(quarterCentimetre + "<densityWater>0</densityWater>"); },
                  elementFault("densityWater", "0", "which needs to be more than zero")},
        FaultCase{"PoreVolumeFractionOfOne",
                  [](SetUpOnDisk& s) {
                      // The upper limit is excluded, so exactly 1 fails, while the lower limit 0
                      // is allowed according to the message.
                      s.rootChildren = overallParameters(quarterCentimetre + "<poreVolumeFraction>1</poreVolumeFraction>");
                  },
                  elementFault("poreVolumeFraction", "1", "which needs to be at least 0 and less than 1")},
        FaultCase{"NegativePoreVolumeFraction",
                  [](SetUpOnDisk& s) {
                      // A value just below the lower limit, so together with the case before both
                      // ends of the range are covered.
                      s.rootChildren = overallParameters(quarterCentimetre + "<poreVolumeFraction>-0.1</poreVolumeFraction>");
                  },
                  elementFault("poreVolumeFraction", "-0.1", "which needs to be at least 0 and less than 1")},
        FaultCase{"NegativeTimeStepFactor",
                  [](SetUpOnDisk& s) {
                      // Covers the negative side of the "more than zero" rule; the water density
                      // case covers zero itself.
                      s.rootChildren = overallParameters(quarterCentimetre + "<timeStepFactor>-1</timeStepFactor>");
                  },
                  elementFault("timeStepFactor", "-1", "which needs to be more than zero")}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kavrino

/*
 * Checks the output method that saves a whole model as an XML snapshot from which a run can be
 * continued. The first tests take it apart without a model: the text of a record, the form of
 * doubles, the file name, the constructor's refusals and the method's own record. The SnapshotRun
 * tests then build a small river network, put the method into a list, move the model time and look
 * at the files that appear, often reading them back into records. The last ones make saves fail
 * and check that earlier snapshots survive and which leftovers remain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/FlowMethods.h"
#include "engine/OverallMethods.h"
#include "engine/RiverSystemMethods.h"
#include "input/VerbatimTranslationFromXMLToConstructionVariables.h"
#include "output/OutputVerbatimTranslationOfConstructionVariablesToXML.h"
#include "support/EngineDoubles.h"
#include "support/NetworkFixtures.h"
#include "support/NetworkMethods.h"
#include "support/RecordComparison.h"
#include "support/TemporaryFolderTest.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Snapshot = OutputVerbatimTranslationOfConstructionVariablesToXML;
using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;

// The document as it is saved, with a record element appended to the root.
std::string writtenDocument(const ConstructionVariables& record, int precision)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("root");
    // Goes through the same static function that the tests of whole files use for their reference,
    // so a change of layout shows up here without a model.
    Snapshot::appendChildNodeCorrespondingToConstructionVariables(root, record, "kavrino", precision);
    std::ostringstream text;
    // Saving the document puts the XML declaration in front, which is why the expected text starts
    // with a line that no record supplies.
    document.save(text, "\t", pugi::format_indent, pugi::encoding_auto);
    return text.str();
}

TEST(SnapshotFormat, ASmallTreeHasAllSevenMembersInOrderLabelsInByteOrderAndEscapedTexts)
{
    // Apart from its type this record stays empty, which shows that the five empty maps are still
    // written, each as a self-closed element.
    ConstructionVariables nested;
    nested.interfaceOrCombinerType = Interfaces::Grains;
    ConstructionVariables record;
    record.interfaceOrCombinerType = Interfaces::OutputMethodType;
    record.realisationType = "";
    // Labels are added out of order on purpose. In byte order capitals precede small letters, so
    // the file has Z, a, b.
    record.labelledDoubles["b"] = {9.80665, -0.5};
    record.labelledDoubles["a"] = {std::nan(""), 0.0};
    // A label with no values must not vanish: it is written as a self-closed element and so stays
    // distinct from a missing label.
    record.labelledDoubles["Z"] = {};
    record.labelledInts["n"] = {3, -12};
    record.labelledBools["f"] = {true, false};
    record.labelledObjects["child"] = {nested, nested};
    // Covers the markup characters, a control character that becomes a numeric reference, and an
    // empty string. The empty string keeps its own item with separate opening and closing tags, so
    // a vector holding one empty text differs from an empty vector.
    record.labelledStrings["s"] = {"x&<>\x01", ""};
    record.labelledStrings["ab"] = {"first"};

    EXPECT_EQ(writtenDocument(record, 4),
              "<?xml version=\"1.0\"?>\n"
              "<root>\n"
              "\t<kavrino>\n"
              "\t\t<interfaceOrCombinerType>OutputMethodType</interfaceOrCombinerType>\n"
              "\t\t<realisationType></realisationType>\n"
              "\t\t<labelledDoubles>\n"
              "\t\t\t<Z />\n"
              "\t\t\t<a>\n"
              "\t\t\t\t<DoubleVectorItem>NaN</DoubleVectorItem>\n"
              "\t\t\t\t<DoubleVectorItem>0.0000e+00</DoubleVectorItem>\n"
              "\t\t\t</a>\n"
              "\t\t\t<b>\n"
              "\t\t\t\t<DoubleVectorItem>9.8066e+00</DoubleVectorItem>\n"
              "\t\t\t\t<DoubleVectorItem>-5.0000e-01</DoubleVectorItem>\n"
              "\t\t\t</b>\n"
              "\t\t</labelledDoubles>\n"
              "\t\t<labelledInts>\n"
              "\t\t\t<n>\n"
              "\t\t\t\t<IntVectorItem>3</IntVectorItem>\n"
              "\t\t\t\t<IntVectorItem>-12</IntVectorItem>\n"
              "\t\t\t</n>\n"
              "\t\t</labelledInts>\n"
              "\t\t<labelledBools>\n"
              "\t\t\t<f>\n"
              "\t\t\t\t<BoolVectorItem>true</BoolVectorItem>\n"
              "\t\t\t\t<BoolVectorItem>false</BoolVectorItem>\n"
              "\t\t\t</f>\n"
              "\t\t</labelledBools>\n"
              "\t\t<labelledObjects>\n"
              "\t\t\t<child>\n"
              "\t\t\t\t<ObjectVectorItem>\n"
              "\t\t\t\t\t<interfaceOrCombinerType>Grains</interfaceOrCombinerType>\n"
              "\t\t\t\t\t<realisationType></realisationType>\n"
              "\t\t\t\t\t<labelledDoubles />\n"
              "\t\t\t\t\t<labelledInts />\n"
              "\t\t\t\t\t<labelledBools />\n"
              "\t\t\t\t\t<labelledObjects />\n"
              "\t\t\t\t\t<labelledStrings />\n"
              "\t\t\t\t</ObjectVectorItem>\n"
              "\t\t\t\t<ObjectVectorItem>\n"
              "\t\t\t\t\t<interfaceOrCombinerType>Grains</interfaceOrCombinerType>\n"
              "\t\t\t\t\t<realisationType></realisationType>\n"
              "\t\t\t\t\t<labelledDoubles />\n"
              "\t\t\t\t\t<labelledInts />\n"
              "\t\t\t\t\t<labelledBools />\n"
              "\t\t\t\t\t<labelledObjects />\n"
              "\t\t\t\t\t<labelledStrings />\n"
              "\t\t\t\t</ObjectVectorItem>\n"
              "\t\t\t</child>\n"
              "\t\t</labelledObjects>\n"
              "\t\t<labelledStrings>\n"
              "\t\t\t<ab>\n"
              "\t\t\t\t<StringVectorItem>first</StringVectorItem>\n"
              "\t\t\t</ab>\n"
              "\t\t\t<s>\n"
              "\t\t\t\t<StringVectorItem>x&amp;&lt;&gt;&#01;</StringVectorItem>\n"
              "\t\t\t\t<StringVectorItem></StringVectorItem>\n"
              "\t\t\t</s>\n"
              "\t\t</labelledStrings>\n"
              "\t</kavrino>\n"
              "</root>\n");
}

struct DoubleTextCase
{
    const char* name;
    double value;
    // Number of digits after the point, not of significant digits: precision 4 writes five
    // significant digits.
    int precision;
    const char* text;
};

class SnapshotDoubleText : public ::testing::TestWithParam<DoubleTextCase>
{
};

TEST_P(SnapshotDoubleText, IsScientificWithThePrecisionAfterThePoint)
{
    ConstructionVariables record;
    record.labelledDoubles["x"] = {GetParam().value};
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("root");
    Snapshot::appendChildNodeCorrespondingToConstructionVariables(root, record, "kavrino", GetParam().precision);
    // A missing element yields an empty text in pugixml instead of a crash, so a wrong path
    // through the tree fails as a plain mismatch.
    EXPECT_STREQ(root.child("kavrino").child("labelledDoubles").child("x").child("DoubleVectorItem").child_value(),
                 GetParam().text);
}

constexpr double infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Snapshot, SnapshotDoubleText,
    ::testing::Values(DoubleTextCase{"RoundedToNearest", 9.80665, 4, "9.8066e+00"},
                      DoubleTextCase{"Negative", -0.5, 4, "-5.0000e-01"},
                      DoubleTextCase{"Zero", 0.0, 4, "0.0000e+00"},
                      DoubleTextCase{"SixteenDigitsShowTheBinaryValue", 0.3, 16, "2.9999999999999999e-01"},
                      DoubleTextCase{"TwoExponentDigitsAtLeast", 1.0e-5, 2, "1.00e-05"},
                      DoubleTextCase{"ThreeExponentDigitsWhenNeeded", 1.5e-300, 1, "1.5e-300"},
                      DoubleTextCase{"NoPointAtPrecisionZero", 0.3, 0, "3e-01"},
                      DoubleTextCase{"NaN", std::nan(""), 4, "NaN"},
                      DoubleTextCase{"InfinityIsTheLargestFiniteValue", infinity, 4, "1.7977e+308"},
                      DoubleTextCase{"NegativeInfinityKeepsItsSign", -infinity, 4, "-1.7977e+308"}),
    [](const ::testing::TestParamInfo<DoubleTextCase>& info) { return std::string(info.param.name); });

struct FileNameCase
{
    const char* name;
    // When true, the name is used without a number, whatever fileID and the digit count say.
    bool overwriteFiles;
    int fileID;
    // A minimum width, not a limit: 12345 with four digits is written whole.
    int numberOfFileIDDigits;
    const char* path;
    const char* outputFile;
    const char* fileName;
};

class SnapshotFileName : public ::testing::TestWithParam<FileNameCase>
{
};

TEST_P(SnapshotFileName, FollowsFromPathNameAndRunningNumber)
{
    const FileNameCase& c = GetParam();
    const std::unique_ptr<OverallParameters> parameters = NetworkFixtures::createOverallParameters();
    // The braces hold, in order, path, file names, the flag for a line at each time step, output
    // interval, explicit output times and precision. The last three pointers may be null here
    // because working out the name needs no model.
    const Snapshot snapshot(c.overwriteFiles, c.fileID, c.numberOfFileIDDigits, {c.path, {c.outputFile}, false, 100.0, {}, 4},
                            parameters.get(), nullptr, nullptr, nullptr);
    EXPECT_EQ(snapshot.fileName, c.fileName);
}

// With numbering, the last four characters of path and name together are cut off before number and
// ending are added. So "out/ab" shrinks to "ou" and becomes ou0000.xml, and a text shorter than
// four characters leaves just the number. Padding puts zeros in front of the whole number, sign
// included, so -7 at width 4 gives 00-7. Backslashes turn into slashes, and a missing final slash
// is added to the path.
INSTANTIATE_TEST_SUITE_P(
    Snapshot, SnapshotFileName,
    ::testing::Values(
        FileNameCase{"OverwritingKeepsTheName", true, 12, 4, "out/", "BackupOutput.xml", "out/BackupOutput.xml"},
        FileNameCase{"NumberPaddedWithZeros", false, 0, 4, "out/", "BackupOutput.xml", "out/BackupOutput0000.xml"},
        FileNameCase{"TwoDigitNumber", false, 12, 4, "out/", "BackupOutput.xml", "out/BackupOutput0012.xml"},
        FileNameCase{"LongerNumberUsedWhole", false, 12345, 4, "out/", "BackupOutput.xml", "out/BackupOutput12345.xml"},
        FileNameCase{"NoDigitsNoPadding", false, 7, 0, "out/", "BackupOutput.xml", "out/BackupOutput7.xml"},
        FileNameCase{"NegativeNumberPadded", false, -7, 4, "out/", "BackupOutput.xml", "out/BackupOutput00-7.xml"},
        FileNameCase{"AnyEndingBecomesXml", false, 0, 4, "out/", "Backup.txt", "out/Backup0000.xml"},
        FileNameCase{"ShortNameEatsIntoTheFolder", false, 0, 4, "out/", "ab", "ou0000.xml"},
        FileNameCase{"TooShortWholeLeavesTheNumber", false, 3, 2, "", "a", "03.xml"},
        FileNameCase{"BackslashesAndNoFinalSlash", true, 0, 4, "C:\\runs\\a\\Output", "BackupOutput.xml",
                     "C:/runs/a/Output/BackupOutput.xml"}),
    [](const ::testing::TestParamInfo<FileNameCase>& info) { return std::string(info.param.name); });

TEST(SnapshotConstruction, NeedsExactlyOneFileNameAndSaysSoOnStandardError)
{
    const std::unique_ptr<OverallParameters> parameters = NetworkFixtures::createOverallParameters();
    const std::string message =
        "For OutputVerbatimTranslationOfConstructionVariablesToXML exactly one (no more, no less) output file name is needed.";
    // No name and two names are the nearest counts on either side of the one that is accepted.
    for (const std::vector<std::string>& files : {std::vector<std::string>{}, std::vector<std::string>{"a.xml", "b.xml"}})
    {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(thrownText([&] {
                      Snapshot(true, 0, 4, {"out", files, false, 100.0, {}, 4}, parameters.get(), nullptr, nullptr, nullptr);
                  }),
                  message);
        // The message goes to standard error with a newline as well as into the exception. Reading
        // the captured text also ends the capture, so each pass has to start its own.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), message + "\n");
    }
    // The interval must be greater than zero; zero itself is refused with a different message.
    EXPECT_EQ(thrownText([&] {
                  Snapshot(true, 0, 4, {"out", {"a.xml"}, false, 0.0, {}, 4}, parameters.get(), nullptr, nullptr, nullptr);
              }),
              "Zero or negative output interval");
}

// The running number is padded in a stack buffer as wide as the digits asked for: the largest int
// overflowed the stack.
TEST(SnapshotConstruction, RefusesMoreThanAHundredFileIDDigits)
{
    const std::unique_ptr<OverallParameters> parameters = NetworkFixtures::createOverallParameters();
    const std::string message =
        "For OutputVerbatimTranslationOfConstructionVariablesToXML the number of file ID digits cannot exceed 100.";
    // 100 is the largest width accepted and 101 the first one refused, so a shift of the limit by
    // one in either direction fails here.
    for (const auto& [digits, expected] : std::vector<std::pair<int, std::string>>{
             {100, nothingThrown}, {101, message}, {std::numeric_limits<int>::max(), message}})
    {
        EXPECT_EQ(thrownText([&] {
                      Snapshot(false, 0, digits, {"out", {"a.xml"}, false, 100.0, {}, 4}, parameters.get(), nullptr,
                               nullptr, nullptr);
                  }),
                  expected)
            << digits;
    }
}

TEST(SnapshotRecord, HoldsTheCommonKeysAndItsOwnAndACopyContinuesTheNumbering)
{
    const std::unique_ptr<OverallParameters> parameters = NetworkFixtures::createOverallParameters();
    // Some settings are given in a form that the constructor tidies: the backslash in the path,
    // and the explicit times in falling order. The expected record below has "out/" and the times
    // sorted as 300, 900.
    const Snapshot snapshot(false, 5, 3, {"out\\", {"Backup.xml"}, true, 600.0, {900.0, 300.0}, 7}, parameters.get(),
                            nullptr, nullptr, nullptr);
    ConstructionVariables expected;
    expected.interfaceOrCombinerType = Interfaces::OutputMethodType;
    expected.realisationType = "OutputVerbatimTranslationOfConstructionVariablesToXML";
    expected.labelledDoubles["outputInterval"] = {600.0};
    expected.labelledDoubles["explicitTimesForOutput"] = {300.0, 900.0};
    expected.labelledInts["precisionForOutput"] = {7};
    expected.labelledInts["fileID"] = {5};
    expected.labelledInts["numberOfFileIDDigits"] = {3};
    expected.labelledBools["writeLineEachTimeStep"] = {true};
    expected.labelledBools["overwriteFiles"] = {false};
    expected.labelledStrings["path"] = {"out/"};
    expected.labelledStrings["outputFiles"] = {"Backup.xml"};
    // An empty difference means that the records are equal; otherwise the text helps to find the
    // deviation.
    EXPECT_EQ(recordDifference(snapshot.createConstructionVariables(), expected), "");

    // The function returns a raw pointer that the caller has to delete, hence the unique_ptr
    // around it.
    const std::unique_ptr<OutputMethodType> copy(snapshot.createOutputMethodTypePointerCopy());
    EXPECT_EQ(recordDifference(copy->createConstructionVariables(), expected), "");
    // The copy keeps number 5 and three digits, giving 005. If copying advanced or reset the
    // number, a continued run would skip or overwrite snapshots.
    EXPECT_EQ(static_cast<const Snapshot&>(*copy).fileName, "out/Backup005.xml");
}

// A whole model: the chain of three reaches with fixed-value strategies, and the container's list
// holding the snapshot method beside another output method.
class SnapshotRun : public TemporaryFolderTest
{
protected:
    SnapshotRun() : TemporaryFolderTest("kavrino_snapshots"), network(NetworkFixtures::buildChainOfThreeReaches()) {}

    void SetUp() override
    {
        // The base class comes first, before anything specific to the model is set up.
        TemporaryFolderTest::SetUp();
        const FixedValueCalcGradient slope(0.02);
        const FixedValueFlowResistance flowResistance(0.1);
        const FixedValueCalcBedloadVelocity bedloadVelocity(0.5);
        overallMethods = std::make_unique<OverallMethods>(&slope, &slope, &slope, &flowResistance, &bedloadVelocity);
        const FixedValueCalcTau tau(10.0);
        const FixedValueCalcActiveWidth width(3.0);
        // Needs the finished overallMethods, since both the reach methods and the river system
        // methods are built from it. This fixes the order of the steps in this function.
        riverSystemMethods = NetworkMethods::riverSystemMethodsOf(
            network, NetworkMethods::reachMethodsOf(network, {1, 2, 3}, *overallMethods, tau, width), FlowMethods(),
            *overallMethods);
        // Starting at zero makes 100 s the first scheduled time after the start, given the
        // interval of 100 s set in addSnapshot.
        network.overallParameters->elapsedSeconds = 0.0;
        // An odd value that only survives the round trip with all its digits.
        network.overallParameters->gravityAcceleration = 9.80665;
    }

    // Adds the snapshot method to the list, writing into `outputFolder` (the test's folder by default).
    Snapshot& addSnapshot(bool overwriteFiles, int fileID = 0, int precision = 16, std::string outputFolder = "")
    {
        // The method gets plain pointers and owns none of the model, so it sees later changes such
        // as a new elapsed time. Four file ID digits and an interval of 100 s are the same in
        // every test; precision 16 is the default so that doubles come back exactly.
        list.push_back(std::make_unique<Snapshot>(
            overwriteFiles, fileID, 4,
            OutputMethodSettings{outputFolder.empty() ? folder.string() : outputFolder, {"BackupOutput.xml"}, false,
                                 100.0, {}, precision},
            network.overallParameters.get(), overallMethods.get(), network.riverSystem.get(), riverSystemMethods.get()));
        return static_cast<Snapshot&>(*list.back());
    }

    // Takes the absolute model time, not an increment. A snapshot has to be in the list
    // beforehand, because the first entry is the one asked to write.
    void stepTo(double elapsedSeconds)
    {
        network.overallParameters->elapsedSeconds = elapsedSeconds;
        // The method receives the complete list, itself included, because a snapshot also records
        // the output methods of the model.
        list.front()->writeOutputLineIfScheduled(list);
    }

    // Lists whatever lies in the folder, directories and temporary files included, so comparing
    // with an exact list also proves that nothing was left behind.
    std::vector<std::string> filesInFolder() const
    {
        std::vector<std::string> names;
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    ConstructionVariables readBack(const std::string& name) const
    {
        pugi::xml_document document;
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
        // After a failed load the conversion still runs, on an empty document.
        EXPECT_TRUE(document.load_file((folder / name).c_str()));
        return VerbatimTranslationFromXMLToConstructionVariables().convertUserInputXMLIntoConstructionVariables(
            document, folder.string());
    }

    static double elapsedSecondsIn(const ConstructionVariables& model)
    {
        // Using at() turns a missing label or an empty vector into an exception that fails the
        // test, where operator[] could not be used on a const map.
        return model.labelledObjects.at("overallParameters").at(0).labelledDoubles.at("elapsedSeconds").at(0);
    }

    static int fileIDIn(const ConstructionVariables& model)
    {
        // Reads the number that the first output method of the list stored about itself, which in
        // these tests is the snapshot method.
        return model.labelledObjects.at("outputMethods")
            .at(0)
            .labelledObjects.at("constitutingOutputMethodTypes")
            .at(0)
            .labelledInts.at("fileID")
            .at(0);
    }

    std::string targetPath(const std::string& name) const { return (folder / name).string(); }

    NetworkFixtures::NetworkFixture network;
    std::unique_ptr<OverallMethods> overallMethods;
    std::unique_ptr<RiverSystemMethods> riverSystemMethods;
    // Declared last and so destroyed first: its methods hold pointers to the model objects above,
    // which must outlive them.
    OutputMethodList list;
};

// File 0000 appears at initialisation at 0 s, 50 s is not due, and 100 s gives 0001. The forced
// and the final call must not write here, otherwise a file 0002 would appear.
TEST_F(SnapshotRun, NumberedSnapshotsStartAtInitialisationAndCarryTheirOwnNumber)
{
    addSnapshot(false);
    list.front()->initialiseOutput(list);
    stepTo(50.0);
    stepTo(100.0);
    list.front()->forcedWriteOutputLine(list);
    list.front()->finaliseOutput(list);
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"BackupOutput0000.xml", "BackupOutput0001.xml"}));
    // Each file stores the number in its own name, so a run continued from it knows where the
    // numbering stands.
    EXPECT_EQ(fileIDIn(readBack("BackupOutput0000.xml")), 0);
    EXPECT_EQ(fileIDIn(readBack("BackupOutput0001.xml")), 1);
    EXPECT_EQ(elapsedSecondsIn(readBack("BackupOutput0001.xml")), 100.0);
}

// Counting on past the largest int was undefined behaviour; the last number is refused instead.
TEST_F(SnapshotRun, NumberingStopsWithAMessageBeforeTheLargestInt)
{
    // The highest number still allowed, 2147483646, is used up at initialisation, so the very next
    // save has to be refused.
    addSnapshot(false, std::numeric_limits<int>::max() - 1);
    list.front()->initialiseOutput(list);
    EXPECT_EQ(thrownText([&] { stepTo(100.0); }),
              "For OutputVerbatimTranslationOfConstructionVariablesToXML the file ID cannot exceed 2147483646.");
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"BackupOutput2147483646.xml"});
}

TEST_F(SnapshotRun, ARunContinuedFromANumberedSnapshotRewritesItsNumberFirst)
{
    // The first file written has the starting number itself, 0005, and not the one after it; the
    // save at 100 s then moves on to 0006.
    addSnapshot(false, 5);
    list.front()->initialiseOutput(list);
    stepTo(100.0);
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"BackupOutput0005.xml", "BackupOutput0006.xml"}));
}

TEST_F(SnapshotRun, OverwritingSnapshotsOnlyOnScheduleIntoOneFile)
{
    addSnapshot(true);
    list.front()->initialiseOutput(list);
    // Unlike numbered output, overwriting output leaves no file at initialisation, so an existing
    // snapshot is not replaced by the starting state.
    EXPECT_TRUE(filesInFolder().empty());
    stepTo(100.0);
    stepTo(150.0);
    stepTo(200.0);
    list.front()->forcedWriteOutputLine(list);
    list.front()->finaliseOutput(list);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"BackupOutput.xml"});
    // The save at 200 s has replaced the one from 100 s under the same name.
    EXPECT_EQ(elapsedSecondsIn(readBack("BackupOutput.xml")), 200.0);
}

TEST_F(SnapshotRun, TheFileBeginsWithTheRootOfTheSnapshotReaderAndTheFiveParts)
{
    addSnapshot(true);
    stepTo(100.0);
    // Binary mode keeps line ends as they are on disk, so the comparison below is exact to the
    // byte.
    std::ifstream file(targetPath("BackupOutput.xml"), std::ios::binary);
    // The extra parentheses around the first iterator stop the line from being parsed as a
    // function declaration.
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Compares the part up to the first item of the first list; what follows depends on the model
    // and is left to the other tests.
    EXPECT_EQ(content.substr(0, content.find("\t\t\t\t<ObjectVectorItem>")),
              "<?xml version=\"1.0\"?>\n"
              "<KAVRINO_VerbatimTranslationFromXMLToConstructionVariables>\n"
              "\t<kavrino>\n"
              "\t\t<interfaceOrCombinerType>Kavrino</interfaceOrCombinerType>\n"
              "\t\t<realisationType></realisationType>\n"
              "\t\t<labelledDoubles />\n"
              "\t\t<labelledInts />\n"
              "\t\t<labelledBools />\n"
              "\t\t<labelledObjects>\n"
              "\t\t\t<outputMethods>\n");
    // The five parts in byte order of their labels.
    std::size_t position = 0;
    for (const char* part : {"\t\t\t<outputMethods>\n", "\t\t\t<overallMethods>\n", "\t\t\t<overallParameters>\n",
                             "\t\t\t<riverSystemMethods>\n", "\t\t\t<riverSystemProperties>\n"})
    {
        // Each search starts where the previous part was found, so a part that comes too early is
        // missed and the order is tested along with the presence.
        const std::size_t found = content.find(part, position);
        ASSERT_NE(found, std::string::npos) << part;
        position = found;
    }
    const std::string end = "\t\t</labelledObjects>\n"
                            "\t\t<labelledStrings />\n"
                            "\t</kavrino>\n"
                            "</KAVRINO_VerbatimTranslationFromXMLToConstructionVariables>\n";
    // Sizes are unsigned: for a file shorter than the expected end, the subtraction below would
    // wrap around and substr would throw.
    ASSERT_GE(content.size(), end.size());
    EXPECT_EQ(content.substr(content.size() - end.size()), end);
}

TEST_F(SnapshotRun, AModelReadBackAtPrecisionSixteenIsTheModelThatWasWritten)
{
    addSnapshot(true);
    stepTo(100.0);
    // The comparison record is built after the save, from the same objects. Overwriting mode suits
    // this, because numbered output moves its fileID on from save to save.
    const ConstructionVariables written = Snapshot::createConstructionVariablesForCompleteModel(
        network.overallParameters.get(), overallMethods.get(), network.riverSystem.get(), riverSystemMethods.get(), list);
    EXPECT_EQ(recordDifference(readBack("BackupOutput.xml"), written), "");
}

TEST_F(SnapshotRun, TheFileHoldsTheBytesOfTheLibrarysOwnSaveOfTheDocument)
{
    addSnapshot(true);
    stepTo(100.0);
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("KAVRINO_VerbatimTranslationFromXMLToConstructionVariables");
    Snapshot::appendChildNodeCorrespondingToConstructionVariables(
        root,
        Snapshot::createConstructionVariablesForCompleteModel(network.overallParameters.get(), overallMethods.get(),
                                                              network.riverSystem.get(), riverSystemMethods.get(), list),
        "kavrino", 16);
    // The same record saved by pugixml itself serves as the reference, so any deviation in
    // indentation, escaping or encoding shows up, even one that a reader would ignore.
    ASSERT_TRUE(document.save_file(targetPath("reference.xml").c_str(), "\t", pugi::format_indent, pugi::encoding_auto));
    EXPECT_EQ(readFile("BackupOutput.xml"), readFile("reference.xml"));
}

TEST_F(SnapshotRun, AtLowerPrecisionDoublesComeBackRounded)
{
    addSnapshot(true, 0, 4);
    stepTo(100.0);
    // 9.80665 is written as 9.8066e+00, and reading that text gives the same double as the literal
    // 9.8066, so exact equality is right here.
    EXPECT_EQ(readBack("BackupOutput.xml")
                  .labelledObjects.at("overallParameters")
                  .at(0)
                  .labelledDoubles.at("gravityAcceleration")
                  .at(0),
              9.8066);
}

TEST_F(SnapshotRun, AMissingFolderFailsAtInitialisationWithTheFileName)
{
    for (bool overwriteFiles : {true, false})
    {
        // Emptying the list makes the new snapshot the first entry again, which is the one
        // initialised below.
        list.clear();
        addSnapshot(overwriteFiles, 0, 16, (folder / "missing").string());
        const std::string file = targetPath(overwriteFiles ? "missing/BackupOutput.xml" : "missing/BackupOutput0000.xml");
        // Both modes must fail this early. Overwriting mode writes no snapshot at initialisation,
        // yet it has to notice then, and not at the first scheduled save, that the target cannot
        // be written.
        EXPECT_EQ(thrownText([&] { list.front()->initialiseOutput(list); }),
                  "Following output file cannot be opened for writing:\n" + file + "\n");
    }
    EXPECT_TRUE(filesInFolder().empty());
}

// A directory where the temporary file of a save would go makes that save fail; the file inside
// keeps the directory from being removed along with the failed temporary file.
void blockTemporaryFileOf(const std::string& target)
{
    // A save goes to the target's name with .tmp added before it replaces the target, so a
    // directory of that name keeps the temporary file from being opened.
    std::filesystem::create_directory(target + ".tmp");
    std::ofstream(target + ".tmp/keep") << "x";
}

TEST_F(SnapshotRun, AFailedLaterSaveFailsAndLeavesTheEarlierSnapshotWhole)
{
    addSnapshot(true);
    stepTo(100.0);
    blockTemporaryFileOf(targetPath("BackupOutput.xml"));
    // The message names the final file and not the temporary one, although the temporary one
    // caused the failure.
    EXPECT_EQ(thrownText([&] { stepTo(200.0); }),
              "Following output file cannot be opened for writing:\n" + targetPath("BackupOutput.xml") + "\n");
    EXPECT_EQ(elapsedSecondsIn(readBack("BackupOutput.xml")), 100.0);
}

TEST_F(SnapshotRun, ASaveOntoAFullDiskFailsAndLeavesTheEarlierSnapshotWhole)
{
    addSnapshot(true);
    stepTo(100.0);
    const std::string target = targetPath("BackupOutput.xml");
    // Kept as raw text so that the old snapshot can be compared byte for byte and not just by its
    // elapsed time.
    const std::string earlier = readFile("BackupOutput.xml");
    // Every byte written to the temporary file meets a full device.
    std::filesystem::create_symlink("/dev/full", target + ".tmp");
    EXPECT_EQ(thrownText([&] { stepTo(200.0); }), "Following output file cannot be opened for writing:\n" + target + "\n");
    // Had the save been taken as complete, the temporary name, here a link to the device, would
    // have been renamed onto the target.
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    EXPECT_EQ(readFile("BackupOutput.xml"), earlier);
    EXPECT_EQ(elapsedSecondsIn(readBack("BackupOutput.xml")), 100.0);
    // The link under the temporary name must be gone too, so that the folder holds the earlier
    // snapshot and nothing else.
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"BackupOutput.xml"});
}

TEST_F(SnapshotRun, AFailedNumberedSaveStillUsesUpItsNumber)
{
    addSnapshot(false);
    list.front()->initialiseOutput(list);
    // Blocks number 1 alone; number 0 has been written at initialisation, and number 2 has a
    // temporary name of its own.
    blockTemporaryFileOf(targetPath("BackupOutput0001.xml"));
    EXPECT_EQ(thrownText([&] { stepTo(100.0); }),
              "Following output file cannot be opened for writing:\n" + targetPath("BackupOutput0001.xml") + "\n");
    stepTo(200.0);
    // The save at 200 s uses 0002 and does not try 0001 again. The gap in the numbers remains, and
    // the stored fileID still agrees with the file name.
    EXPECT_EQ(fileIDIn(readBack("BackupOutput0002.xml")), 2);
    EXPECT_FALSE(std::filesystem::exists(targetPath("BackupOutput0001.xml")));
}

TEST_F(SnapshotRun, ATargetThatCannotBeReplacedLeavesNoTemporaryFileBehind)
{
    addSnapshot(true);
    // A directory that is not empty cannot be replaced by renaming a file onto it. The temporary
    // file is therefore written in full, and the save fails at its last step.
    std::filesystem::create_directory(targetPath("BackupOutput.xml"));
    std::ofstream(targetPath("BackupOutput.xml/keep")) << "x";
    EXPECT_EQ(thrownText([&] { stepTo(100.0); }),
              "Following output file cannot be opened for writing:\n" + targetPath("BackupOutput.xml") + "\n");
    // The single entry is the directory itself, so the finished temporary file was removed after
    // the failed replacement.
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"BackupOutput.xml"});
}

} // namespace
} // namespace Kavrino

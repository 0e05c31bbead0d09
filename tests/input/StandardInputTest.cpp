// The whole reading of a standard set-up: the root, the base folder, the five sections in their
// order, and a simulation built from the record.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "construction/KavrinoBuilders.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "engine/InitialFlowState.h"
#include "program/KavrinoCore.h"
#include "engine/OverallMethods.h"
#include "engine/RiverSystemMethods.h"
#include "input/RiverSystemRecords.h"
#include "input/StandardInput.h"
#include "output/OutputMethods.h"
#include "state/OverallParameters.h"
#include "state/RiverSystemProperties.h"
#include "support/ConstructionRecords.h"
#include "support/RecordComparison.h"
#include "support/StandardInputNetwork.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

using Type = CombinerVariables::TypesOfCombinersAndInterfaces;

// Both texts are initialised above the case tables on purpose: namespace-scope objects of one file
// are set up in the order of their definitions, and messageCases joins these strings into its rows
// while it is itself being set up. Moved below that table, they would be used before they exist.
const std::string overallParameters = confluenceOverallParameters();
const std::string riverSystemMethods = confluenceRiverSystemMethods();

// Gives each test the confluence network's files in a folder of the fixture's own, and reads a
// set-up text against them. The parameterised fixtures further down derive from it, so that every
// case starts from freshly written files.
class StandardSetUp : public StandardInputFolderTest
{
protected:
    StandardSetUp() : StandardInputFolderTest("kavrino_standard_setup") {}

    void SetUp() override
    {
        // The override replaces the base fixture's SetUp, so that one has to be called by hand,
        // and before the set-up is written.
        StandardInputFolderTest::SetUp();
        writeConfluenceSetUp();
    }

    // The set-up file's folder as the core hands it over: no trailing slash.
    std::string setUpFolder() const { return folder.string(); }

    // Wraps the given children in a root element, parses the text and hands the document to the
    // reader together with the folder. The record comes back by value and outlives the document,
    // which ends with this call. Only the tests of the root's name need the last argument.
    static ConstructionVariables read(const std::string& rootChildren, const std::string& folderHandedIn,
                                      const std::string& rootName = "KAVRINO_StandardInput")
    {
        const std::string text = "<" + rootName + ">" + rootChildren + "</" + rootName + ">";
        pugi::xml_document document;
        // EXPECT and not ASSERT, because the fatal form returns without a value and so compiles in
        // void functions only. A text that fails to parse is therefore printed, and the reading
        // still goes on.
        EXPECT_TRUE(document.load_string(text.c_str())) << text;
        return StandardInput().convertUserInputXMLIntoConstructionVariables(document, folderHandedIn);
    }
};

// The result is a reference into the record handed in, so that record must be a named object that
// lives on; with a temporary it would dangle. A missing label or an empty list makes at() throw,
// which fails the test instead of reading past the end. Calls can be nested to go down several
// levels.
const ConstructionVariables& section(const ConstructionVariables& record, const std::string& name)
{
    return record.labelledObjects.at(name).at(0);
}

// Also a reference into the record, two levels down: the output methods lie in a list within the
// one outputMethods section.
const std::vector<ConstructionVariables>& outputMethodsOf(const ConstructionVariables& record)
{
    return section(record, "outputMethods").labelledObjects.at("constitutingOutputMethodTypes");
}

TEST_F(StandardSetUp, RecordFilesTheFiveSectionsOfTheNetwork)
{
    // A single reading serves all checks of this test: first the shape of the top record, then the
    // values of single sections, then the file with the numbering, last the outputs.
    const ConstructionVariables record = read(overallParameters + riverSystemMethods, setUpFolder());

    EXPECT_EQ(record.interfaceOrCombinerType, Type::Kavrino);
    EXPECT_EQ(record.realisationType, "");
    // The top record carries no values of its own. Everything hangs in labelledObjects, so a value
    // that strayed to this level would show here.
    EXPECT_TRUE(record.labelledDoubles.empty());
    EXPECT_TRUE(record.labelledInts.empty());
    EXPECT_TRUE(record.labelledBools.empty());
    EXPECT_TRUE(record.labelledStrings.empty());
    const std::map<std::string, Type> sections = {{"overallParameters", Type::OverallParameters},
                                                  {"overallMethods", Type::OverallMethods},
                                                  {"riverSystemProperties", Type::RiverSystemProperties},
                                                  {"riverSystemMethods", Type::RiverSystemMethods},
                                                  {"outputMethods", Type::OutputMethods}};
    // Equal sizes, together with each expected name being found below, leave no room for a further
    // section. Both are fatal checks, since section() would throw on a missing name.
    ASSERT_EQ(record.labelledObjects.size(), sections.size());
    for (const auto& expected : sections)
    {
        ASSERT_EQ(record.labelledObjects.count(expected.first), 1u) << expected.first;
        ASSERT_EQ(record.labelledObjects.at(expected.first).size(), 1u) << expected.first;
        EXPECT_EQ(section(record, expected.first).interfaceOrCombinerType, expected.second) << expected.first;
    }

    // The time span and the fractions come from the spreadsheets of branch 1.
    const ConstructionVariables& parameters = section(record, "overallParameters");
    // Single values are stored as lists of one entry, hence the comparison with a vector. The
    // grain diameters use the same map with a longer list.
    EXPECT_EQ(parameters.labelledDoubles.at("elapsedSeconds"), std::vector<double>({0.0}));
    EXPECT_EQ(parameters.labelledDoubles.at("finishSeconds"), std::vector<double>({3600.0}));
    EXPECT_EQ(parameters.labelledDoubles.at("fractionalGrainDiameters"), confluenceNetwork().fractionalGrainDiameters);

    // The network step's numbering reaches the methods: one set per reach, in any order.
    std::vector<int> reachIDs;
    for (const ConstructionVariables& reach : section(section(record, "riverSystemMethods"), "regularRiverSystemMethods")
                                                  .labelledObjects.at("riverReachMethods"))
    {
        reachIDs.push_back(reach.labelledInts.at("cellID").at(0));
    }
    std::sort(reachIDs.begin(), reachIDs.end());
    EXPECT_EQ(reachIDs, std::vector<int>({1, 2, 3, 4, 5, 6}));
    // IDs run from 1 through the branches in turn, two reaches to a branch, with the kilometrage
    // falling inside each branch: reach 3 is the first of branch 2, at 2.8. No simulation has run
    // at this point, so the file does not depend on one.
    EXPECT_EQ(readFile("Output/ReachIDExplanations.txt"),
              "ReachID\tBranchID\tKilometrage\n1\t1\t3.2\n2\t1\t3.0\n3\t2\t2.8\n4\t2\t2.6\n5\t3\t1.5\n6\t3\t0.5\n");

    // Without an outputMethods element: the standard outputs and the set-up report, all below Output/.
    ASSERT_EQ(outputMethodsOf(record).size(), 7u);
    for (const ConstructionVariables& output : outputMethodsOf(record))
    {
        EXPECT_EQ(output.labelledStrings.at("path"), std::vector<std::string>({base() + "Output/"}));
    }
}

TEST_F(StandardSetUp, RepeatedSectionsCountOnce)
{
    const ConstructionVariables once = read(overallParameters + riverSystemMethods, setUpFolder());
    // The second overallParameters holds a finish time that differs from the 3600 s of the first
    // reading, and the second riverSystemMethods is empty. If a later element won or were merged
    // in, the 7 would turn up in the doubles compared below.
    const std::string second =
        "<overallParameters><finishSeconds>7</finishSeconds></overallParameters><riverSystemMethods/>";
    const ConstructionVariables twice = read(overallParameters + riverSystemMethods + second, setUpFolder());
    EXPECT_EQ(section(twice, "overallParameters").labelledDoubles, section(once, "overallParameters").labelledDoubles);
    EXPECT_EQ(section(twice, "overallMethods").labelledObjects.size(),
              section(once, "overallMethods").labelledObjects.size());
}

// ----- Base folder -----

struct BaseFolderCase
{
    // Used twice: as the ending of the test's name, for which googletest wants unique names of
    // letters and digits, and in the test body to pick out the relative case. Renaming that row
    // means changing the comparison there too.
    std::string name;
    // From the folder holding the spreadsheets: the "path" element (none when empty) and the
    // folder that the core hands over.
    std::function<std::string(const std::string&)> pathElement;
    // Both members are functions and not texts because the fixture's folder is known only once a
    // test runs, long after the table has been set up.
    std::function<std::string(const std::string&)> folderHandedIn;
};

// Takes its argument by value and changes that copy, so the caller's path keeps its slashes.
std::string withBackslashes(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// Handed in as the set-up folder in the rows where the path element has to win. If the element
// were ignored, the spreadsheets would be looked for under this folder and the reading would fail.
const std::string elsewhere = "/nonexistent/kavrino/setups";

// The first and the last row expect the folder handed in to be used, the three between them the
// path element.
const BaseFolderCase baseFolderCases[] = {
    {"NoPathTakesTheSetUpFolder", [](const std::string&) { return std::string(); },
     [](const std::string& spreadsheets) { return spreadsheets; }},
    {"PathReplacesTheSetUpFolder", [](const std::string& spreadsheets) { return "<path>" + spreadsheets + "</path>"; },
     [](const std::string&) { return elsewhere; }},
    // Blanks go, also inside; backslashes turn; two trailing separators become one.
    {"PathLosesWhitespaceAndEndsInOneSlash",
     [](const std::string& spreadsheets) {
         // With the folder /var/x the element holds a blank, a tab, \var, a blank, \x, two
         // backslashes, a blank and a line end. Without the whitespace that is \var\x\\, turned it
         // is /var/x//, and with one separator at the end /var/x/. The blank is put in after four
         // characters, so the folder's path must be at least that long, or substr throws.
         const std::string turned = withBackslashes(spreadsheets);
         return "<path> \t" + turned.substr(0, 4) + " " + turned.substr(4) + "\\\\ \n</path>";
     },
     [](const std::string&) { return elsewhere; }},
    {"RelativePathIsTakenFromTheWorkingDirectory",
     [](const std::string& spreadsheets) {
         // The relative path is worked out when the test runs, against the working directory of
         // that moment, and the reader has to resolve it against the same one.
         return "<path>" + std::filesystem::relative(spreadsheets).string() + "</path>";
     },
     [](const std::string&) { return elsewhere; }},
    // An empty path would make the file-system root the base folder.
    {"EmptyPathCountsAsAbsent", [](const std::string&) { return std::string("<path> </path>"); },
     [](const std::string& spreadsheets) { return spreadsheets; }},
};

// The parameter comes in through WithParamInterface because StandardSetUp is already a googletest
// fixture. TestWithParam would bring in a second Test base class.
class BaseFolder : public StandardSetUp, public ::testing::WithParamInterface<BaseFolderCase>
{
};

TEST_P(BaseFolder, SpreadsheetsAndOutputsLieBelowIt)
{
    const BaseFolderCase& baseFolderCase = GetParam();
    const std::string pathElement = baseFolderCase.pathElement(setUpFolder());
    const ConstructionVariables record =
        read(pathElement + overallParameters + riverSystemMethods, baseFolderCase.folderHandedIn(setUpFolder()));
    // For all rows but the relative one, the expected outputs lie below the fixture's own folder,
    // by whichever way the reader arrived at it.
    std::string expected = base();
    if (baseFolderCase.name == "RelativePathIsTakenFromTheWorkingDirectory")
    {
        // A relative path is kept relative in the record and only gets its closing slash; it is
        // not turned into an absolute one.
        expected = std::filesystem::relative(setUpFolder()).string() + "/";
    }
    for (const ConstructionVariables& output : outputMethodsOf(record))
    {
        EXPECT_EQ(output.labelledStrings.at("path"), std::vector<std::string>({expected + "Output/"}));
    }
    // readFile looks in the fixture's folder. Finding text there shows that the reading wrote to
    // the real place, also in the rows whose handed-in folder was the nonexistent one.
    EXPECT_FALSE(readFile("Output/ReachIDExplanations.txt").empty());
}

// The generator puts the case's name in place of a running number, as in
// StandardSetUp/BaseFolder.SpreadsheetsAndOutputsLieBelowIt/NoPathTakesTheSetUpFolder, so a single
// row can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(StandardSetUp, BaseFolder, ::testing::ValuesIn(baseFolderCases),
                         [](const ::testing::TestParamInfo<BaseFolderCase>& info) { return info.param.name; });

// ----- Messages -----

struct MessageCase
{
    // The ending of the test's name, so it must be unique in the table and consist of letters and
    // digits.
    std::string name;
    // The root's first eight characters are skipped and the rest names the reader:
    // KAVRINO_Standard leaves Standard, which is the text that the message for an unknown reader
    // quotes.
    std::string rootName;
    std::string rootChildren;
    // Spreadsheets from an empty folder instead of the set-up's.
    bool withoutSpreadsheets;
    // Either nothingThrown, for a reading that succeeds, or the whole text of the failure. The
    // text may hold the placeholder <empty>, which the test fills in.
    std::string message;
};

// Shared by several rows, and defined above the table for the same reason as the section texts at
// the top.
const std::string noOverallParameters = "The node overallParameters is needed for the StandardInput input reader.";
const std::string noRiverSystemMethods = "The node riverSystemMethods is needed for the StandardInput input reader.";

// Taken together the rows fix which failure is met first: an absent overallParameters is reported
// ahead of an absent riverSystemMethods, and missing spreadsheets ahead of both. The two wrong
// roots have different messages, one for a known reader that is not this one and one for a name
// that is not known at all.
const MessageCase messageCases[] = {
    {"AnyEightCharactersMayStandBeforeTheReaderName", "XXXXXXXXStandardInput", overallParameters + riverSystemMethods,
     false, nothingThrown},
    {"RootNamingTheSnapshotReader", "KAVRINO_VerbatimTranslationFromXMLToConstructionVariables",
     overallParameters + riverSystemMethods, false, "Not matching type of user input reader requested."},
    {"RootNamingNoReader", "KAVRINO_Standard", overallParameters + riverSystemMethods, false,
     "String \"Standard\" not mapped to type of user input readers."},
    {"NoOverallParameters", "KAVRINO_StandardInput", riverSystemMethods, false, noOverallParameters},
    {"NoRiverSystemMethods", "KAVRINO_StandardInput", overallParameters, false, noRiverSystemMethods},
    {"NeitherSectionReportsTheOverallParametersFirst", "KAVRINO_StandardInput", "", false, noOverallParameters},
    // The overall parameters read the first branch's spreadsheets before they look for their element.
    {"MissingSpreadsheetsComeBeforeAMissingSection", "KAVRINO_StandardInput", "", true,
     "Following file cannot be found:\n<empty>/LongitudinalProfile/BranchTopology.txt\n"},
};

class TopLevelMessages : public StandardSetUp, public ::testing::WithParamInterface<MessageCase>
{
};

// Each row is read once, and the complete text is compared, so a second failure added to the first
// would show as well.
TEST_P(TopLevelMessages, FirstFailureEndsTheReading)
{
    const MessageCase& messageCase = GetParam();
    const std::string empty = (folder / "empty").string();
    // The folder exists but holds nothing, so what is missing is the spreadsheet and not the
    // folder itself. It is made for every row, though only one reads from it.
    std::filesystem::create_directories(empty);
    // A copy, since the case is const and belongs to the table.
    std::string expected = messageCase.message;
    const std::string placeholder = "<empty>";
    if (expected.find(placeholder) != std::string::npos)
    {
        // One replacement is enough, as the placeholder stands once in the message.
        expected.replace(expected.find(placeholder), placeholder.size(), empty);
    }
    EXPECT_EQ(thrownText([&] {
                  read(messageCase.rootChildren, messageCase.withoutSpreadsheets ? empty : setUpFolder(),
                       messageCase.rootName);
              }),
              expected);
}

INSTANTIATE_TEST_SUITE_P(StandardSetUp, TopLevelMessages, ::testing::ValuesIn(messageCases),
                         [](const ::testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

// ----- A simulation from the record -----

TEST_F(StandardSetUp, RecordBuildsASimulationThatRuns)
{
    // One table of the discharges, written at the start and at the end.
    const ConstructionVariables record =
        read(overallParameters + riverSystemMethods +
                 "<outputMethods><createStandardOutputs>false</createStandardOutputs>"
                 "<notOutputSimulationSetup>true</notOutputSimulationSetup><regularOutput1>"
                 "<regularRiverReachPropertiesForOutput><discharge/></regularRiverReachPropertiesForOutput>"
                 "</regularOutput1></outputMethods>",
             setUpFolder());

    // The builders in the core's order, each reading the objects built before it.
    HighestOrderStructuresPointers pointers;
    // The unique_ptrs own the built objects, while pointers only notes their addresses for the
    // next builder. Each address has to be entered before the following call, or that builder
    // finds nothing there.
    std::unique_ptr<OverallParameters> parameters =
        KavrinoBuilders::overallParametersBuilder(section(record, "overallParameters"), pointers);
    pointers.overallParameters = parameters.get();
    std::unique_ptr<RiverSystemProperties> riverSystem =
        KavrinoBuilders::riverSystemPropertiesBuilder(section(record, "riverSystemProperties"), pointers);
    pointers.riverSystemProperties = riverSystem.get();
    std::unique_ptr<OverallMethods> methods = KavrinoBuilders::overallMethodsBuilder(section(record, "overallMethods"), pointers);
    pointers.overallMethods = methods.get();
    std::unique_ptr<RiverSystemMethods> riverSystemMethods =
        KavrinoBuilders::riverSystemMethodsBuilder(section(record, "riverSystemMethods"), pointers);
    pointers.riverSystemMethods = riverSystemMethods.get();
    std::unique_ptr<OutputMethods> outputs = KavrinoBuilders::outputMethodsBuilder(section(record, "outputMethods"), pointers);
    // With the standard outputs and the set-up report switched off, regularOutput1 alone is left
    // of what would otherwise be seven outputs. Fatal, because the file read below is the work of
    // this output.
    ASSERT_EQ(outputs->constitutingOutputMethodTypes.size(), 1u);

    // The core takes over all five objects. The unique_ptrs are empty afterwards, and the
    // addresses in pointers belong to objects that the core owns, so neither may be used from here
    // on.
    EXPECT_EQ(KavrinoCore::runBuiltSimulation(std::make_unique<KavrinoCore>(std::move(parameters), std::move(riverSystem),
                                                                             std::move(methods), std::move(riverSystemMethods),
                                                                             std::move(outputs))),
              0);
    // Each source branch carries its 1 m3/s; below the confluence both together.
    const std::string discharges = readFile("Output/discharge.txt");
    // One column per reach in the order of the IDs. Reaches 1 to 4 lie on branches 1 and 2 and
    // reaches 5 and 6 on branch 3, which is why the last two values of a row are the doubled ones.
    const std::string header = "ElapsedSeconds\tdischarge_Reach1\tdischarge_Reach2\tdischarge_Reach3\tdischarge_Reach4\t"
                               "discharge_Reach5\tdischarge_Reach6\n";
    const std::string values = "\t1.0000e+00\t1.0000e+00\t1.0000e+00\t1.0000e+00\t2.0000e+00\t2.0000e+00\n";
    // If the file is too short, substr(0, n) returns what there is, so the comparison fails with
    // both texts shown and does not throw.
    EXPECT_EQ(discharges.substr(0, header.size()), header);
    // The line end in front ties the time to the start of a row; without it the digits could match
    // in the middle of another value. The first data row has one too, from the end of the header.
    EXPECT_NE(discharges.find("\n0.0000e+00" + values), std::string::npos) << discharges;
    EXPECT_NE(discharges.find("\n3.6000e+03" + values), std::string::npos) << discharges;
}

// What the reader gives for the river system cell by cell, kept.
struct KeptRiverSystemRecords : RiverSystemRecords
{
    // Copies are kept, as the arguments are references and the test looks at them only after the
    // reading is over.
    void begin(const ConstructionVariables& parameters, const ConstructionVariables& methods,
               std::size_t numberOfCells) override
    {
        overallParameters = parameters;
        overallMethods = methods;
        announcedCells = numberOfCells;
    }
    // Cells are stored in the order of their arrival, which later becomes the order of
    // cellProperties in the rebuilt record.
    void addCell(ConstructionVariables cell) override { cells.push_back(std::move(cell)); }
    void end(ConstructionVariables additionalRecord, const InitialFlowState::PlaceOfReach& placeOfReach) override
    {
        additional = std::move(additionalRecord);
        // The places are the reader's while it reads.
        placesOfReaches3And7 = {placeOfReach(3), placeOfReach(7)};
        // Counted and not just flagged, so that a second call would be noticed.
        ++ends;
    }

    ConstructionVariables overallParameters;
    ConstructionVariables overallMethods;
    std::size_t announcedCells = 0;
    std::vector<ConstructionVariables> cells;
    ConstructionVariables additional;
    // Asked for one reach of the network and for one beyond its six, to see what the function
    // answers in both cases.
    std::vector<std::string> placesOfReaches3And7;
    int ends = 0;
};

// The core reads a set-up file with the river system given cell by cell, each cell's record to be
// built at once, and works out the initial flow state on what it built; the model must be the one
// that the whole record builds, also after some steps.
TEST_F(StandardSetUp, ASetUpFileBuildsTheModelThatItsWholeRecordBuilds)
{
    const std::string children = overallParameters + riverSystemMethods +
                                 "<outputMethods><createStandardOutputs>false</createStandardOutputs>"
                                 "<notOutputSimulationSetup>true</notOutputSimulationSetup></outputMethods>";
    // The same children are read twice, here into one whole record and below cell by cell. The
    // first result is the measure for everything that follows.
    const ConstructionVariables record = read(children, setUpFolder());
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(standardSetUp(children).c_str()));
    KeptRiverSystemRecords kept;
    const ConstructionVariables model = StandardInput().readSetUp(document, setUpFolder(), "", kept);
    EXPECT_EQ(model.labelledObjects.count("riverSystemProperties"), 0u);
    // recordDifference gives an empty text for equal records, and otherwise a text that the failed
    // check prints. The river system is left out of the comparison because it went to kept.
    EXPECT_EQ(recordDifference(model, withoutLabel(record, "riverSystemProperties")), "");
    // Fatal, since the additional record and the places are filled in by end() alone.
    ASSERT_EQ(kept.ends, 1);
    EXPECT_EQ(recordDifference(kept.overallParameters, section(record, "overallParameters")), "");
    EXPECT_EQ(recordDifference(kept.overallMethods, section(record, "overallMethods")), "");
    EXPECT_EQ(kept.announcedCells, 6u);
    ASSERT_EQ(kept.cells.size(), 6u);
    // Reach 3 is the first of branch 2, as in the file with the numbering. There is no reach 7,
    // and its place is an empty text, not a failure.
    EXPECT_EQ(kept.placesOfReaches3And7, (std::vector<std::string>{"branch 2 and kilometrage 2.8", ""}));

    // Built and worked out, the records are the river system of the whole record.
    HighestOrderStructuresPointers pointers;
    const std::unique_ptr<OverallParameters> parameters =
        KavrinoBuilders::overallParametersBuilder(kept.overallParameters, pointers);
    pointers.overallParameters = parameters.get();
    // Unlike in the test above, the overall methods are built before there is a river system:
    // begin() hands over both records ahead of the first cell.
    const std::unique_ptr<OverallMethods> methods = KavrinoBuilders::overallMethodsBuilder(kept.overallMethods, pointers);
    // The parts are put back into the nesting that the builder expects: one regular record with
    // all cells in a list, and beside it the additional one, both below RiverSystemProperties.
    ConstructionVariables regular;
    regular.interfaceOrCombinerType = Type::RegularRiverSystemProperties;
    regular.labelledObjects["cellProperties"] = kept.cells;
    ConstructionVariables riverSystemRecord;
    riverSystemRecord.interfaceOrCombinerType = Type::RiverSystemProperties;
    riverSystemRecord.labelledObjects["regularRiverSystemProperties"] = {regular};
    riverSystemRecord.labelledObjects["additionalRiverSystemProperties"] = {kept.additional};
    const std::unique_ptr<RiverSystemProperties> riverSystem =
        KavrinoBuilders::riverSystemPropertiesBuilder(riverSystemRecord, pointers);
    // Has to run before the comparison, as the cells arrive without the initial flow state that
    // the whole record already contains. The last argument gives an empty place for every reach.
    InitialFlowState::workOut(*riverSystem, *methods, [](int) { return std::string(); });
    EXPECT_EQ(recordDifference(riverSystem->createConstructionVariables(), section(record, "riverSystemProperties")), "");

    // Written into the fixture's folder, next to the spreadsheets, so that the core finds them
    // from the file's own place.
    const std::string path = writeFile("StandardInput.xml", standardSetUp(children));
    KavrinoCore fromFile(path.c_str(), TimeStepReportSettings::kavrino);
    KavrinoCore fromRecord(record, TimeStepReportSettings::kavrino);
    // Compared once before any step and once after three. The first shows that the start is the
    // same, the second that nothing outside the records makes the two runs drift apart.
    EXPECT_EQ(recordDifference(fromFile.createConstructionVariables(), fromRecord.createConstructionVariables()), "");
    EXPECT_FALSE(fromFile.run(3).first);
    EXPECT_FALSE(fromRecord.run(3).first);
    // Makes sure that the steps were really done; otherwise the last comparison would only repeat
    // the first.
    EXPECT_EQ(fromFile.completedTimeSteps(), 3);
    EXPECT_EQ(fromRecord.completedTimeSteps(), 3);
    EXPECT_EQ(recordDifference(fromFile.createConstructionVariables(), fromRecord.createConstructionVariables()), "");
}

// Under uniform discharge a flow resistance starts each cell's first depth solve from the depth of
// the cell below it and later ones from the cell's own: the initial flow state is worked out with
// overall methods of its own, so that a run from the set-up file is the run of its whole record.
TEST_F(StandardSetUp, UnderUniformDischargeASetUpFileRunsAsItsWholeRecord)
{
    // The flow resistance and the discharge routing are named explicitly, since the test depends
    // on this pairing.
    const std::string children =
        overallParameters +
        "<riverSystemMethods><waterFlowRouting><realisationType>UniformDischarge</realisationType>"
        "</waterFlowRouting><flowResistance><realisationType>FixedPowerLawFlowResistance</realisationType>"
        "</flowResistance><sedimentEnergySlopeCalculationMethod><realisationType>ReturnBedslope</realisationType>"
        "</sedimentEnergySlopeCalculationMethod><bedloadTransportEquations><realisationType>"
        "RickenmannBedloadCapacityBasedOnTheta</realisationType></bedloadTransportEquations></riverSystemMethods>"
        "<outputMethods><createStandardOutputs>false</createStandardOutputs>"
        "<notOutputSimulationSetup>true</notOutputSimulationSetup></outputMethods>";
    const ConstructionVariables record = read(children, setUpFolder());
    const std::string path = writeFile("StandardInput.xml", standardSetUp(children));
    KavrinoCore fromFile(path.c_str(), TimeStepReportSettings::kavrino);
    KavrinoCore fromRecord(record, TimeStepReportSettings::kavrino);
    EXPECT_FALSE(fromFile.run(3).first);
    EXPECT_FALSE(fromRecord.run(3).first);
    // A depth solve that started from a different guess would leave other values in the cells
    // after three steps, and those would show here.
    EXPECT_EQ(recordDifference(fromFile.createConstructionVariables(), fromRecord.createConstructionVariables()), "");
}

// The reach methods are built as the reader makes their records: a failure of their building waits
// for where building the whole record meets it, after everything else the reader reads.
struct ReachMethodsFailureCase
{
    const char* name;
    // The end of the set-up text, from the opening outputMethods tag to the closing one.
    std::string outputMethods;
    std::string message;
};

// The element is left open on purpose: each row closes it, and the second puts a faulty output in
// before doing so.
const std::string withoutOutputs = "<outputMethods><createStandardOutputs>false</createStandardOutputs>"
                                   "<notOutputSimulationSetup>true</notOutputSimulationSetup>";

// The abrasion coefficient is wrong in both rows. In the second, the outputs fail too, and their
// message is the one expected, although the river system methods stand earlier in the text.
const ReachMethodsFailureCase reachMethodsFailureCases[] = {
    {"IsReportedWhereTheRecordIsBuilt", withoutOutputs + "</outputMethods>",
     "The sternbergAbrasionCoefficient cannot have a negativeValue."},
    {"ComesAfterAFailureOfReadingTheOutputs", withoutOutputs + "<regularOutput1></regularOutput1></outputMethods>",
     "The node regularRiverReachPropertiesForOutput is needed for the outputMethods in StandardInput."},
};

class ReachMethodsFailure : public StandardSetUp, public ::testing::WithParamInterface<ReachMethodsFailureCase>
{
};

// The same faulty set-up goes through both ways of making a core, and both must end in the same
// message.
TEST_P(ReachMethodsFailure, PassesOnAsFromTheWholeRecord)
{
    const std::string children =
        overallParameters +
        "<riverSystemMethods><sedimentEnergySlopeCalculationMethod><realisationType>ReturnBedslope</realisationType>"
        "</sedimentEnergySlopeCalculationMethod><bedloadTransportEquations><realisationType>"
        "RickenmannBedloadCapacityBasedOnTheta</realisationType></bedloadTransportEquations><additionalMethods>"
        "<SternbergAbrasionWithoutFining><sternbergAbrasionCoefficient>-1</sternbergAbrasionCoefficient>"
        "</SternbergAbrasionWithoutFining></additionalMethods></riverSystemMethods>" +
        GetParam().outputMethods;
    const std::string path = writeFile("StandardInput.xml", standardSetUp(children));
    EXPECT_EQ(thrownText([&] { KavrinoCore fromFile(path.c_str(), TimeStepReportSettings::kavrino); }), GetParam().message);
    // Reading and building stand in one lambda because the failure comes from different places: in
    // the first row from building the record, in the second already from read().
    EXPECT_EQ(thrownText([&] { KavrinoCore fromRecord(read(children, setUpFolder()), TimeStepReportSettings::kavrino); }),
              GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(StandardSetUp, ReachMethodsFailure, ::testing::ValuesIn(reachMethodsFailureCases),
                         [](const ::testing::TestParamInfo<ReachMethodsFailureCase>& info) { return info.param.name; });

} // namespace
} // namespace Kavrino

// The documentation in docs/ names every text a user can write: every realisation and enumeration
// text, every element of the set-ups the project holds, every spreadsheet column, and every name the
// standard reader looks up. A name counts as documented when it stands in backticks on some page.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "support/TemporaryFolderTest.h"

namespace Kavrino
{
namespace
{

// Two parent steps lead from the test data folder to the project root: <root>/tests/data gives
// <root>/tests, then <root>. A trailing separator in the macro would use up one of these steps,
// and every path below would then start one level too low.
const std::filesystem::path sourceFolder = std::filesystem::path(KAVRINO_TEST_DATA_DIR).parent_path().parent_path();

// Every page of docs/, one after the other.
const std::string& documentation()
{
    // Built on the first call and kept for the rest of the run, so looking up hundreds of names
    // reads the pages once. The order in which the iterator visits the files is unspecified, which
    // does not matter because the text is only searched for presence.
    static const std::string pages = [] {
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceFolder / "docs"))
        {
            if (entry.is_regular_file() && entry.path().extension() == ".md")
            {
                all += wholeFile(entry.path());
            }
        }
        return all;
    }();
    return pages;
}

// Both backticks belong to the search text, so a name is matched whole and case-sensitively:
// `GrainSize` in a page does not document Grain, nor does Grain in plain prose. The result comes
// out sorted because the set is.
std::vector<std::string> undocumented(const std::set<std::string>& names)
{
    std::vector<std::string> missing;
    for (const std::string& name : names)
    {
        if (documentation().find("`" + name + "`") == std::string::npos)
        {
            missing.push_back(name);
        }
    }
    return missing;
}

// Puts a space before each name, so {"A", "B"} gives " A B" and an empty list gives "", the value
// the test compares with.
std::string listed(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
    {
        text += " " + name;
    }
    return text;
}

// Takes the function that returns the table instead of the table itself, so the table is first
// asked for when the test case runs and not while the parameter list is being built. Only the keys
// are used; the map type is deduced from the function's return type.
template <typename Map>
std::function<std::set<std::string>()> textsOf(const Map& (*table)())
{
    return [table] {
        std::set<std::string> texts;
        for (const auto& entry : table())
        {
            texts.insert(entry.first);
        }
        return texts;
    };
}

// One row of the parameter table: a label for the test's name and a function that collects the
// names to look up. Collecting is deferred, so files are read inside the running test.
struct NamesCase
{
    // Becomes the suffix of the test name, so it must be unique among the rows and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    std::function<std::set<std::string>()> names;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of NamesCase. Without it, a failing case would be printed as the raw bytes of the struct.
void PrintTo(const NamesCase& namesCase, std::ostream* stream)
{
    *stream << namesCase.name;
}

class DocumentationTest : public testing::TestWithParam<NamesCase>
{
};

TEST_P(DocumentationTest, NamesEveryText)
{
    const std::set<std::string> names = GetParam().names();
    // An empty set would make the next check succeed without comparing a single name, for instance
    // when a scan matches no file.
    ASSERT_FALSE(names.empty());
    // Comparing the joined text with "" instead of testing for emptiness puts the missing names
    // themselves into the failure message.
    EXPECT_EQ(listed(undocumented(names)), "") << "missing from docs/";
}

// The element names of an XML file, the root included.
std::set<std::string> elementsOf(const std::filesystem::path& file)
{
    std::set<std::string> names;
    const std::string content = wholeFile(file);
    // A letter or underscore must follow the bracket directly, so closing tags, the XML
    // declaration and comment openers do not match, while <Width unit="m"> gives Width. This is a
    // plain text scan: a tag inside an XML comment counts as well.
    const std::regex element("<([A-Za-z_][A-Za-z0-9_]*)");
    // The iterator points into content, which therefore has to be a named string that outlives the
    // loop.
    for (std::sregex_iterator match(content.begin(), content.end(), element); match != std::sregex_iterator(); ++match)
    {
        names.insert((*match)[1]);
    }
    return names;
}

// The standard set-ups the project holds: the example, the fuzzing set-up and the one written from docs/.
const std::vector<std::filesystem::path>& standardSetUpFolders()
{
    static const std::vector<std::filesystem::path> folders{sourceFolder / "examples", sourceFolder / "fuzz" / "standard-setup",
                                                            sourceFolder / "tests" / "data" / "docs-setup"};
    return folders;
}

// Unites the elements of the three set-ups; the paths are written out because the example's main
// file has another name than the two setup.xml files.
std::set<std::string> setUpElements()
{
    std::set<std::string> names;
    for (const std::filesystem::path& file : {sourceFolder / "examples" / "StandardInput.xml",
                                              sourceFolder / "fuzz" / "standard-setup" / "setup.xml",
                                              sourceFolder / "tests" / "data" / "docs-setup" / "setup.xml"})
    {
        // Kept in a variable so that begin and end belong to the same set; two calls of elementsOf
        // would give iterators into different temporaries.
        const std::set<std::string> ofFile = elementsOf(file);
        names.insert(ofFile.begin(), ofFile.end());
    }
    return names;
}

// The headers of every spreadsheet of those set-ups.
std::set<std::string> spreadsheetColumns()
{
    std::set<std::string> names;
    // The spreadsheet folders only: an Output/ beside a set-up (the example command writes one into
    // examples/) holds tables, not set-up spreadsheets.
    for (const std::filesystem::path& setUpFolder : standardSetUpFolders())
    for (const char* spreadsheets : {"LongitudinalProfile", "GrainSizeDistributions", "DischargeAndOtherInputs"})
    {
        const std::filesystem::path folder = setUpFolder / spreadsheets;
        // A set-up need not have all three folders, and the recursive iterator would throw on one
        // that does not exist.
        if (!std::filesystem::is_directory(folder))
        {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        {
            if (!entry.is_regular_file() || entry.path().extension() != ".txt")
            {
                continue;
            }
            // Only the first line is read, as the column headers stand there. Binary mode leaves a
            // carriage return in place on every platform, to be removed below. An empty file gives
            // an empty header, and the column loop then does not run.
            std::istringstream header([&] {
                std::string line;
                std::ifstream stream(entry.path(), std::ios::binary);
                std::getline(stream, line);
                return line;
            }());
            // Splits at tabs only, so a header containing spaces stays one name. "A\tB\r" gives
            // "A" and "B\r", the latter becoming "B" after the strip.
            for (std::string column; std::getline(header, column, '\t');)
            {
                // The emptiness test has to come first, because back() on an empty string is
                // undefined.
                if (!column.empty() && column.back() == '\r')
                {
                    column.pop_back();
                }
                names.insert(column);
            }
        }
    }
    return names;
}

// Every single-word name the standard reader's sources quote, less the labels of the records it writes
// and words of its messages, which are no texts of a set-up.
std::set<std::string> namesTheReaderQuotes()
{
    // Entries are compared as whole names, so "Profile" here does not exclude a longer name that
    // contains it. A newly quoted word in the reader's sources fails the test until it is either
    // documented or added to this list.
    static const std::set<std::string> notInASetUp{
        // Parts of file names, documented as Branch<N>Profile.txt and Branch<N>Discharge.txt.
        "Branch", "Profile", "Discharge",
        // Words of messages ("... is needed for the TauCalculationMethod in StandardInput.").
        "ActiveWidthCalculationMethod", "TauCalculationMethod", "WaterFlowMethods",
        // Labels of the construction records the reader writes.
        "additionalRiverReachMethods", "additionalRiverReachProperties", "additionalRiverSystemMethods",
        "additionalRiverSystemProperties", "alluviumChannel", "bedLoadCapacityCalculationMethod", "cellProperties",
        "changeRateModifiers", "channelWidth", "constitutingAdditionalRiverReachMethodTypes",
        "constitutingAdditionalRiverReachPropertyTypes", "constitutingAdditionalRiverSystemMethodTypes",
        "constitutingAdditionalRiverSystemPropertyTypes", "constitutingChangeRateModifiersForSingleFlowMethods",
        "constitutingChangeRateModifiersTypes", "constitutingFlowMethodsTypes", "constitutingGrainTypes",
        "constitutingOutputMethodTypes", "constitutingSedimentFlowMethodsTypes", "correspondingGeneralFlowMethod",
        "doubleValue", "downstreamCellID", "downstreamMarginCell", "ensureModificationAgainstOtherChangeRateModifiers",
        "equivalentGrainDiameter", "finalInsteadOfInitialAdding", "flowMethods", "fractionalAbundance",
        "fractionalGrainDiameters", "geometricalChannelBehaviour", "grainsValue", "horizontalBarLength", "margin",
        "outputFiles", "overfallWidth", "poleniFactor", "printSimulationID", "printSimulationName", "property",
        "referenceCellUserCellID", "regularRiverReachMethods", "regularRiverReachProperties", "regularRiverSystemMethods",
        "regularRiverSystemProperties", "riverReachMethods", "sedimentInputs", "sillProperties", "standardOutput",
        "strataGrainSizeDistribution", "surfaceLayerGrainSizeDistribution", "surplusInsteadOfAbsoluteValues",
        "timeSeries", "timeSeriesInputs", "upstreamMarginCell", "useSecondaryOutputInterval", "userCellID"};
    std::set<std::string> names;
    // Matches only when letters and digits fill the whole space between two quotes, which leaves
    // out messages with spaces and file names with a dot: "Branch" matches, "Profile.txt" does
    // not. The sources are scanned as text, so a quoted word in a code comment counts too.
    const std::regex quoted("\"([A-Za-z][A-Za-z0-9]*)\"");
    for (const auto& entry : std::filesystem::directory_iterator(sourceFolder / "input"))
    {
        const std::string file = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: just the .cpp files whose names begin with StandardInput are scanned, and
        // subfolders are not entered.
        if (file.rfind("StandardInput", 0) != 0 || entry.path().extension() != ".cpp")
        {
            continue;
        }
        const std::string content = wholeFile(entry.path());
        for (std::sregex_iterator match(content.begin(), content.end(), quoted); match != std::sregex_iterator(); ++match)
        {
            if (notInASetUp.count((*match)[1]) == 0)
            {
                names.insert((*match)[1]);
            }
        }
    }
    return names;
}

// With the prefix left empty, the tests are called DocumentationTest.NamesEveryText/Grains and so
// on. A table added to CombinerVariables is checked only once it has a row here. The last three
// rows pass their scanning functions directly, as these already have the signature that textsOf
// produces for the tables.
INSTANTIATE_TEST_SUITE_P(
    , DocumentationTest,
    testing::Values(
        NamesCase{"UserInputReaders", textsOf(&CombinerVariables::mapForTypesOfUserInputReaders)},
        NamesCase{"CombinersAndInterfaces", textsOf(&CombinerVariables::mapForTypesOfCombinersAndInterfaces)},
        NamesCase{"NumericRootFinders", textsOf(&CombinerVariables::mapForTypesOfNumericRootFinder)},
        NamesCase{"Grains", textsOf(&CombinerVariables::mapForTypesOfGrains)},
        NamesCase{"RegularRiverReachProperties", textsOf(&CombinerVariables::mapForTypesOfRegularRiverReachProperties)},
        NamesCase{"AdditionalRiverReachPropertiesAndMethods",
                  textsOf(&CombinerVariables::mapForTypesOfAdditionalRiverReachPropertyAndMethod)},
        NamesCase{"ChangeRates", textsOf(&CombinerVariables::mapForTypesOfChangeRates)},
        NamesCase{"GeneralFlowMethods", textsOf(&CombinerVariables::mapForTypesOfGeneralFlowMethods)},
        NamesCase{"FlowMethods", textsOf(&CombinerVariables::mapForTypesOfFlowMethods)},
        NamesCase{"SedimentFlowMethods", textsOf(&CombinerVariables::mapForTypesOfSedimentFlowMethods)},
        NamesCase{"Gradients", textsOf(&CombinerVariables::mapForTypesOfGradientCalculationMethod)},
        NamesCase{"ChangeRateModifiers", textsOf(&CombinerVariables::mapForTypesOfChangeRateModifiers)},
        NamesCase{"OutputMethods", textsOf(&CombinerVariables::mapForTypesOfOutputMethod)},
        NamesCase{"ChannelGeometries", textsOf(&CombinerVariables::mapForTypesOfChannelGeometry)},
        NamesCase{"GeometricalChannelBehaviours", textsOf(&CombinerVariables::mapForTypesOfGeometricalChannelBehaviour)},
        NamesCase{"StrataSortings", textsOf(&CombinerVariables::mapForTypesOfStrataSorting)},
        NamesCase{"SillProperties", textsOf(&CombinerVariables::mapForTypesOfSillProperties)},
        NamesCase{"FlowResistances", textsOf(&CombinerVariables::mapForTypesOfFlowResistance)},
        NamesCase{"BedloadCapacities", textsOf(&CombinerVariables::mapForTypesOfBedloadCapacityCalculationMethod)},
        NamesCase{"TauCalculations", textsOf(&CombinerVariables::mapForTypesOfTauCalculationMethod)},
        NamesCase{"BedloadVelocities", textsOf(&CombinerVariables::mapForTypesOfBedloadVelocityCalculationMethod)},
        NamesCase{"MovingLayerThicknesses",
                  textsOf(&CombinerVariables::mapForTypesOfEstimationMethodForThicknessOfMovingSedimentLayer)},
        NamesCase{"ActiveWidths", textsOf(&CombinerVariables::mapForTypesOfActiveWidthCalculationMethod)},
        NamesCase{"Thresholds",
                  textsOf(&CombinerVariables::mapForTypesOfCalculationMethodForBedloadMotionInitiationThreshold)},
        NamesCase{"HidingFunctions", textsOf(&CombinerVariables::mapForTypesOfHidingFactorsCalculationMethod)},
        NamesCase{"RecordMembers", textsOf(&ConstructionVariables::mapForConstructionVariableTypes)},
        NamesCase{"SetUpElements", &setUpElements},
        NamesCase{"SpreadsheetColumns", &spreadsheetColumns},
        NamesCase{"NamesTheReaderQuotes", &namesTheReaderQuotes}),
    [](const testing::TestParamInfo<NamesCase>& info) { return std::string(info.param.name); });

// The one enumeration without members has nothing to document; it must stay so, or join the table.
TEST(DocumentationOfEnumerations, TheRiverSystemPropertyEnumerationHasNoTexts)
{
    // An empty table could not be a row above, since NamesEveryText asserts that each case yields
    // at least one name.
    EXPECT_TRUE(CombinerVariables::mapForTypesOfAdditionalRiverSystemPropertyAndMethod().empty());
}

} // namespace
} // namespace Kavrino

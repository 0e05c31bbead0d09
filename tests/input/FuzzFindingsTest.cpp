/*
 * Replays stored XML documents through the whole set-up and compares the text of what it throws
 * with the expected message. Each case reads its document from the test data, runs it with a
 * temporary folder for the output, and counts as passed without an error only if nothingThrown is
 * expected.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/SetUpInputs.h"
#include "support/TemporaryFolderTest.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

// Inputs on which the fuzz targets once found a fault (tests/data/fuzz/<target>/), taken the
// program's way with their outputs in a folder of the test: each must end with its message or run
// through.
struct FindingCase
{
    const char* name;
    const char* file;
    const char* message;
};

std::string contentOf(const std::string& file)
{
    // Binary mode hands over the bytes as stored, without newline translation.
    std::ifstream stream(std::string(KAVRINO_TEST_DATA_DIR) + "/fuzz/" + file, std::ios::binary);
    // A missing file is reported by name, but the test goes on with an empty document.
    EXPECT_TRUE(stream.is_open()) << file;
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second GoogleTest
// base class.
class SnapshotFindings : public TemporaryFolderTest, public ::testing::WithParamInterface<FindingCase>
{
protected:
    SnapshotFindings() : TemporaryFolderTest("kavrino_fuzz_findings") {}
};

TEST_P(SnapshotFindings, EndWithTheirMessage)
{
    const std::string document = contentOf(GetParam().file);
    EXPECT_EQ(thrownTextOrRangeError(
                  [&] { SetUpInputs::runSetUp(document, folder.string(), 3, TimeStepReportSettings::kavrino); }),
              GetParam().message);
}

// The inputs sit at or just past a limit: 101 levels against 100, and a file ID of 2147483647
// against 2147483646, which leaves room to add one without overflow.
INSTANTIATE_TEST_SUITE_P(
    Fuzz, SnapshotFindings,
    ::testing::Values(
        FindingCase{"RecordsNestedTooDeep", "snapshot/records-nested-101-deep.xml",
                    "The XML input nests construction variables deeper than 100 levels."},
        FindingCase{"OutputPrecisionOfTheLargestInt", "snapshot/snapshot-output-precision-of-the-largest-int.xml",
                    "The precision for output cannot exceed 100 digits."},
        FindingCase{"FileIDDigitsOfTheLargestInt", "snapshot/snapshot-output-digits-of-the-largest-int.xml",
                    "For OutputVerbatimTranslationOfConstructionVariablesToXML the number of file ID digits cannot "
                    "exceed 100."},
        FindingCase{"SnapshotsNumberedFromTheLargestInt", "snapshot/snapshot-output-numbered-from-the-largest-int.xml",
                    "For OutputVerbatimTranslationOfConstructionVariablesToXML the file ID cannot exceed 2147483646."},
        FindingCase{"SnapshotOutputAtItsBoundsRuns", "snapshot/snapshot-output-within-every-bound.xml",
                    nothingThrown}),
    [](const ::testing::TestParamInfo<FindingCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kavrino

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/SetUpInputs.h"
#include "support/ThrownText.h"

namespace Kavrino
{
namespace
{

// Inputs on which the fuzz targets once found a fault (tests/data/fuzz/<target>/), taken the
// program's way: each must end with its message or run through.
struct FindingCase
{
    const char* name;
    const char* file;
    const char* message;
};

std::string contentOf(const std::string& file)
{
    std::ifstream stream(std::string(KAVRINO_TEST_DATA_DIR) + "/fuzz/" + file, std::ios::binary);
    EXPECT_TRUE(stream.is_open()) << file;
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

class SnapshotFindings : public ::testing::TestWithParam<FindingCase>
{
};

TEST_P(SnapshotFindings, EndWithTheirMessage)
{
    const std::string document = contentOf(GetParam().file);
    EXPECT_EQ(thrownTextOrRangeError([&] { SetUpInputs::runSetUp(document, "/unused", 3); }),
              GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Fuzz, SnapshotFindings,
    ::testing::Values(FindingCase{"RecordsNestedTooDeep", "snapshot/records-nested-101-deep.xml",
                                  "The XML input nests construction variables deeper than 100 levels."}),
    [](const ::testing::TestParamInfo<FindingCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Kavrino

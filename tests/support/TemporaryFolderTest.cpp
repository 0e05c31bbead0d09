/*
 * Gives each test its own folder below the system's temporary directory. SetUp derives the path
 * and clears it, the file helpers work relative to it, and TearDown deletes it.
 */
#include "support/TemporaryFolderTest.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <unistd.h>

namespace Kavrino
{

std::string wholeFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

TemporaryFolderTest::TemporaryFolderTest(std::string prefix) : prefix(std::move(prefix))
{
}

void TemporaryFolderTest::SetUp()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A parameterised test is named "Test/Case": one folder, not a folder in a folder that would stay behind.
    std::string name = info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    // The process ID keeps test processes that run at the same time apart.
    folder = std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
}

void TemporaryFolderTest::TearDown()
{
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of TearDown.
    std::filesystem::remove_all(folder, ignored);
}

std::string TemporaryFolderTest::writeFile(const std::string& name, const std::string& content) const
{
    const std::filesystem::path path = folder / name;
    // The temporary stream closes at the end of this statement, so the content can be read once
    // the path is returned. Subfolders in the name must already exist.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
}

std::string TemporaryFolderTest::readFile(const std::string& name) const
{
    return wholeFile(folder / name);
}

} // namespace Kavrino

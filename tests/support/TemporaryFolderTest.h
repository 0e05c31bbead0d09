#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace Kavrino
{

// The whole content of a file, byte for byte; empty when the file is missing.
std::string wholeFile(const std::filesystem::path& file);

// A fixture with a fresh folder per test, named after the prefix, the process and the test,
// and removed again afterwards.
class TemporaryFolderTest : public ::testing::Test
{
protected:
    explicit TemporaryFolderTest(std::string prefix);

    void SetUp() override;
    void TearDown() override;

    // Written in binary mode so that line ends reach the reader byte for byte.
    std::string writeFile(const std::string& name, const std::string& content) const;
    // The whole content, byte for byte; empty when the file is missing.
    std::string readFile(const std::string& name) const;

    std::filesystem::path folder;

private:
    std::string prefix;
};

} // namespace Kavrino

#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Kavrino
{

// The tab-delimited tables the outputs write, as a test expects or reads them.

// The cells joined by tabs, ended by a newline.
std::string tabRow(const std::vector<std::string>& cells);

// The table's lines in file order, each split at its tabs.
std::vector<std::vector<std::string>> splitLines(const std::filesystem::path& table);

// The rows below the header line, each by column name (numbers read in the classic locale).
std::vector<std::map<std::string, double>> rowsOf(const std::filesystem::path& table);

} // namespace Kavrino

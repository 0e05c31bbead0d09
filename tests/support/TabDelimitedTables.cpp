/*
 * Writes and reads tab-delimited text for comparisons in tests. splitLines keeps cells as text,
 * while rowsOf takes the first line as column names and reads the rest as numbers. A file that
 * cannot be opened gives an empty result in both.
 */
#include "support/TabDelimitedTables.h"

#include <cstddef>
#include <fstream>
#include <locale>
#include <sstream>

namespace Kavrino
{

std::string tabRow(const std::vector<std::string>& cells)
{
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        row += (i == 0 ? "" : "\t") + cells[i];
    }
    return row + "\n";
}

std::vector<std::vector<std::string>> splitLines(const std::filesystem::path& table)
{
    std::ifstream in(table);
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);)
    {
        std::vector<std::string> cells;
        std::istringstream split(line);
        // An empty cell between tabs is kept, but one after a final tab is not: "a\t" gives one
        // cell. An empty line gives a row without cells.
        for (std::string cell; std::getline(split, cell, '\t');)
        {
            cells.push_back(cell);
        }
        lines.push_back(cells);
    }
    return lines;
}

std::vector<std::map<std::string, double>> rowsOf(const std::filesystem::path& table)
{
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> header;
    std::istringstream names(line);
    for (std::string name; std::getline(names, name, '\t');)
    {
        header.push_back(name);
    }
    std::vector<std::map<std::string, double>> rows;
    while (std::getline(in, line))
    {
        std::istringstream cells(line);
        cells.imbue(std::locale::classic());
        std::map<std::string, double> row;
        for (const std::string& name : header)
        {
            // Extraction skips tabs as white space, so cells must be filled and numeric. After a
            // failed read, the remaining columns of that row are 0.
            cells >> row[name];
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace Kavrino

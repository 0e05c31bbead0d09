/*
 * Gives fuzz targets a bounded, contained way to run inputs. buildAndRun first checks the model's
 * size, then empties the output folder, confines the model's output names to it and runs a few
 * steps. Whatever the run throws passes to the caller, where acceptMessages sorts accepted
 * outcomes from findings. The file helpers share one scratch folder, made on first use and deleted
 * at exit. Failures of the harness itself abort instead of throwing, where they are checked here,
 * so they cannot pass for an accepted message.
 */
#include "FuzzHarness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include <system_error>

#include <pugixml.hpp>

#include "support/SetUpInputs.h"

namespace Kavrino::FuzzHarness
{

namespace
{

std::string makeScratchFolder()
{
    // mkdtemp overwrites the six X characters in place with a unique ending, so the string must be
    // modifiable and is itself the result.
    std::string pattern = (std::filesystem::temp_directory_path() / "kavrino-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
    {
        std::abort();
    }
    return pattern;
}

void removeScratchFolder()
{
    // The overload with an error code reports a failed removal without throwing; an exception
    // leaving an exit handler would end the process through std::terminate.
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder(), ignored);
}

constexpr int maximumSteps = 3;
constexpr int maximumRecords = 400;
constexpr std::size_t maximumValuesPerLabel = 64;
constexpr int maximumCount = 1000;

// Counts the records into `records` and stops as soon as a bound is exceeded.
bool recordsWithinBounds(const ConstructionVariables& record, int& records)
{
    // The counter is shared by the whole recursion, so it bounds the tree in total, not each
    // level: the 400th record still passes and the 401st stops the walk.
    if (++records > maximumRecords)
    {
        return false;
    }
    for (const auto& [label, values] : record.labelledDoubles)
    {
        if (values.size() > maximumValuesPerLabel)
        {
            return false;
        }
    }
    for (const auto& [label, values] : record.labelledInts)
    {
        if (values.size() > maximumValuesPerLabel)
        {
            return false;
        }
        // A root finder told to iterate a billion times merely takes long, a bar of a billion
        // characters merely fills the disk.
        if (label.find("Iterations") == std::string::npos && label != "horizontalBarLength")
        {
            continue;
        }
        for (const int value : values)
        {
            // Exactly 1000 passes and 1001 fails; negative values pass.
            if (value > maximumCount)
            {
                return false;
            }
        }
    }
    for (const auto& [label, nested] : record.labelledObjects)
    {
        for (const ConstructionVariables& child : nested)
        {
            if (!recordsWithinBounds(child, records))
            {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool withinBounds(const ConstructionVariables& model)
{
    int records = 0;
    return recordsWithinBounds(model, records);
}

void showMessage(const std::string& message)
{
    // The environment is read once, at the first message, so later changes to the variable have no
    // effect.
    static const bool shown = std::getenv("KAVRINO_FUZZ_SHOW_MESSAGES") != nullptr;
    if (shown)
    {
        std::cerr << "message: " << message << "\n";
    }
}

const std::string& scratchFolder()
{
    static const std::string folder = makeScratchFolder();
    // Registered once the folder's text exists, so it is removed before the text is destroyed.
    static const bool removedAtExit = std::atexit(removeScratchFolder) == 0;
    (void)removedAtExit;
    return folder;
}

std::string writeScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = scratchFolder() + "/" + name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so the test after it also catches a write that fails only at
    // that point.
    file.close();
    if (!file)
    {
        // Not a finding of the code under test: the harness cannot lay out the input.
        std::cerr << "The fuzz harness cannot write " << path << " (is the disk full?)\n";
        std::abort();
    }
    return path;
}

std::string writeScratchFile(const std::string& name, const std::string& content)
{
    return writeScratchFile(name, reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
}

void buildAndRun(ConstructionVariables model)
{
    if (!withinBounds(model))
    {
        showMessage("skipped: beyond the bounds of a short run");
        return;
    }
    static const std::filesystem::path outputFolder = std::filesystem::path(scratchFolder()) / "output";
    // Files of the previous input must be gone before the next run, or its result could depend on
    // them.
    std::filesystem::remove_all(outputFolder);
    std::filesystem::create_directories(outputFolder);
    // Must come before the run, which writes to the file names in the model.
    if (!SetUpInputs::confineOutputs(model, outputFolder.string()))
    {
        showMessage("skipped: an output file name leads out of the output folder");
        return;
    }
    // The quiet program's setting: no time-step lines between the fuzzer's own.
    SetUpInputs::runModel(model, maximumSteps, TimeStepReportSettings::kavrinoQuiet);
}

std::string copyFolderToScratch(const std::string& source, const std::string& name)
{
    const std::filesystem::path copy = std::filesystem::path(scratchFolder()) / name;
    // An earlier copy of that name is removed first, so no file that an input left behind survives
    // into the new one.
    std::filesystem::remove_all(copy);
    std::filesystem::copy(source, copy, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(copy / "Output");
    return copy.string();
}

std::string contentOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
    {
        std::abort();
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool namesItsOwnBaseFolder(const std::string& document)
{
    pugi::xml_document parsed;
    // By default pugixml drops the declaration and comments, so the first child is the root
    // element. Only a "path" directly below it counts. A document that does not parse gives false
    // and is therefore not skipped on this ground.
    return parsed.load_buffer(document.data(), document.size()) && parsed.first_child().child("path");
}

} // namespace Kavrino::FuzzHarness

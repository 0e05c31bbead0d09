#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "foundation/ConstructionVariables.h"

namespace Kavrino::FuzzHarness
{

// With KAVRINO_FUZZ_SHOW_MESSAGES set, every accepted message is printed on standard error (to
// see how far the seeds get).
void showMessage(const std::string& message);

// Runs one input through `action`. Ending with a message text or a range error is an accepted
// outcome, as the program reports both clearly; any other exception leaves the target, and the
// fuzzer reports it as a finding.
template <typename Action>
void acceptMessages(Action action)
{
    try
    {
        action();
    }
    catch (const std::string& message)
    {
        showMessage(message);
    }
    catch (const std::out_of_range& error)
    {
        showMessage(std::string("Out of Range error: ") + error.what());
    }
}

// Whether a model is small enough to run a few steps in milliseconds: few records (so few cells),
// few values per label (so few grain fractions), bounded iterations and bar lengths. Larger inputs are not findings, merely slow; a target
// skips them.
bool withinBounds(const ConstructionVariables& model);

// Builds the model of one input and runs it for a few steps, its outputs confined to a folder of
// their own that is emptied before every input. Models beyond the bounds and output file names
// leading elsewhere are skipped.
void buildAndRun(ConstructionVariables model);

// A folder of this process only, made on first use and removed when the process ends: the one place
// where a target writes.
const std::string& scratchFolder();
// Writes the bytes to a file of that name in the scratch folder (binary) and returns its path.
std::string writeScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);
std::string writeScratchFile(const std::string& name, const std::string& content);
// Copies the folder with everything below it into the scratch folder under `name`, adds an empty
// "Output" folder (where the standard set-up writes) and returns the copy's path.
std::string copyFolderToScratch(const std::string& source, const std::string& name);
// The whole content of a file; aborts when it cannot be read (a fault of the harness).
std::string contentOf(const std::string& path);
// Whether the root of a standard set-up names a base folder of its own ("path"): the fuzz targets
// skip such inputs, as the reader would read and write wherever it points.
bool namesItsOwnBaseFolder(const std::string& document);

} // namespace Kavrino::FuzzHarness

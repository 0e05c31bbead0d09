#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Kavrino
{

// A built program run as a user runs it, in a process of its own: its arguments, the text on its
// standard input and its working folder; what it wrote on its two outputs and its exit status
// (-1 when it did not exit normally), and the most memory it held at once.
struct ProgramRun
{
    int exitStatus;
    std::string standardOutput;
    std::string standardError;
    // Peak resident set size of the process, in kilobytes.
    long peakResidentKilobytes;
};

// What the program's process may use. A file-size limit acts as a full disk that root cannot pass
// either: a write beyond it fails (the signal it raises is ignored).
struct ProgramLimits
{
    // Bytes; 0: no limit.
    std::uintmax_t fileSizeLimit = 0;
};

// Copies the standard example (StandardInput.xml and its three spreadsheet folders) from the
// examples folder into `folder`, with an empty Output folder beside them.
void copyStandardExample(const std::filesystem::path& examples, const std::filesystem::path& folder);

ProgramRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::string& standardInput, const std::filesystem::path& workingFolder,
                      const ProgramLimits& limits = {});

} // namespace Kavrino

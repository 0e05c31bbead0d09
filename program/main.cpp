/*
 * Starts the program: it answers a help or version request itself and hands anything else to
 * KavrinoCore::runProgram, whose result becomes the exit status. The report setting is fixed at
 * compile time by a macro, so programs with different settings can share this source, and the same
 * constant feeds both the version text and the simulation. Only the first argument is tested for
 * options, and an option returns before the progress line is allowed or a simulation starts.
 */
#include <iostream>
#include <locale>
#include <sstream>
#include <string>

#include "program/KavrinoCore.h"
#include "engine/ProgressLine.h"
#include "foundation/TimeStepReportSetting.h"

namespace
{

// This program's report setting: variants/Variants.cmake names one of TimeStepReportSettings for each program.
constexpr Kavrino::TimeStepReportSetting timeStepReportSetting =
    Kavrino::TimeStepReportSettings::KAVRINO_TIME_STEP_REPORT_SETTING;

// The name the program was started by, without its folder (one of the four programs).
std::string programName(const char* invocation)
{
    // A null invocation counts as empty, because a std::string must not be built from a null
    // pointer. "bin/kavrino" gives "kavrino", a name without a slash stays whole, and "bin/"
    // leaves nothing and falls back to "kavrino".
    const std::string name = invocation != nullptr ? invocation : "";
    const std::string::size_type slash = name.find_last_of('/');
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    return base.empty() ? "kavrino" : base;
}

void printUsage(const std::string& name)
{
    std::cout << Kavrino::KavrinoCore::programTitle << "\n"
                 "\n"
                 "Usage: "
              << name << " SETUP.xml   runs the simulation of one set-up file\n       " << name
              << "             asks for the set-up path on the console\n       " << name
              << " --help      prints this text (also -h)\n       " << name
              << " --version   prints the version and the time-step report setting\n"
                 "\n"
                 "A set-up is a standard set-up (root element KAVRINO_StandardInput, spreadsheets in fixed folders\n"
                 "next to it) or a snapshot in the verbatim form. The run prints \"Finished successfully...\" and\n"
                 "ends with status 0, or prints the error on standard error and ends with status 1.\n"
                 "\n"
                 "Documentation: " KAVRINO_DOCS_DIR "/README.md\n";
}

void printVersion(const std::string& name)
{
    std::ostringstream threshold;
    // The classic locale keeps the decimal sign a point whatever the global locale is, so 0.5
    // prints as 0.5.
    threshold.imbue(std::locale::classic());
    threshold << timeStepReportSetting.timeStepReportThresholdInSeconds;
    std::cout << name << " (Kavrino) " KAVRINO_VERSION "\n"
              << (timeStepReportSetting.timeStepReportsEnabled
                      ? "Time-step report: candidate time steps shorter than " + threshold.str() + " s\n"
                      : std::string("Time-step report: none\n"));
}

} // namespace

int main(int argc, char* argv[])
{
    // Only these exact arguments are options; anything else is a set-up path, as it always was.
    if (argc > 1)
    {
        const std::string argument = argv[1];
        if (argument == "--help" || argument == "-h")
        {
            printUsage(programName(argv[0]));
            return 0;
        }
        if (argument == "--version")
        {
            printVersion(programName(argv[0]));
            return 0;
        }
    }
    // Must come before runProgram, which does not return until the run has ended.
    Kavrino::ProgressLine::allowInThisProcess();
    return Kavrino::KavrinoCore::runProgram(argc, argv, timeStepReportSetting);
}

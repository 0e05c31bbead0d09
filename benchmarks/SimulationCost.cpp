// The cost of whole simulations (reading the set-up, building the model, the time loop) on the
// standard set-ups that benchmarks/generate_cost_setups.py writes, in the setting of the quiet
// program. Reports the time per cell and time step (the steps counted by the run itself), the ratio
// of that cost between successive network sizes of one shape and fraction count, and the peak
// resident memory of one run, measured in a fresh process so that earlier cases do not count.
//
//   kavrino_cost_benchmark FOLDER [--once] [Google Benchmark options]
//     FOLDER   one folder per case, named <topology>-N<cells>-F<fractions>, holding StandardInput.xml
//     --once   a single run per case: the check that the harness still works, not a measurement
//   kavrino_cost_benchmark --run-once SETUP    one simulation, no report (the memory measurement)
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "engine/KavrinoCore.h"

extern char** environ;

namespace
{

struct CostCase
{
    std::string topology;
    long long cells = 0;
    int fractions = 0;
    std::string setup;
    // Filled by the run.
    long long timeSteps = 0;
    long peakResidentKilobytes = -1;
    double secondsPerRun = 0.0;
    bool failed = false;

    std::string name() const
    {
        return topology + "/N" + std::to_string(cells) + "/F" + std::to_string(fractions);
    }
    double nanosecondsPerCellStep() const
    {
        return secondsPerRun * 1e9 / (static_cast<double>(cells) * static_cast<double>(timeSteps));
    }
};

// The number of time steps of the run.
long long runSimulation(const std::string& setup)
{
    long long timeSteps = 0;
    Kavrino::KavrinoCore::runSimulation(setup.c_str(), timeSteps);
    return timeSteps;
}

// A message text of the system has been printed on standard error by the core already.
std::string failureText()
{
    try
    {
        throw;
    }
    catch (const std::string& message)
    {
        return message;
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    catch (...)
    {
        return "unknown failure";
    }
}

// The peak resident memory (kB) of one run in a child process; -1 when the child fails. The child's
// figure includes the resident memory of this process at the moment of the spawn (the kernel counts the
// memory the child leaves at its exec), so it is taken before this process has run any simulation.
long peakResidentKilobytesOfOneRun(const std::string& setup)
{
    std::string self = "/proc/self/exe";
    std::string mode = "--run-once";
    std::string path = setup;
    char* arguments[] = {self.data(), mode.data(), path.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, arguments, environ) != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

void runCase(benchmark::State& state, CostCase* costCase)
{
    try
    {
        for (auto _ : state)
            costCase->timeSteps = runSimulation(costCase->setup);
    }
    catch (...)
    {
        costCase->failed = true;
        state.SkipWithError(failureText().c_str());
        return;
    }
    const double cellSteps = static_cast<double>(costCase->cells) * static_cast<double>(costCase->timeSteps);
    state.counters["steps"] = static_cast<double>(costCase->timeSteps);
    state.counters["time_per_cell_step"] =
        benchmark::Counter(cellSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["peak_RSS_MiB"] = static_cast<double>(costCase->peakResidentKilobytes) / 1024.0;
}

// Keeps the mean real time of every case's iterations for the summary.
class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    explicit CollectingReporter(std::vector<CostCase>& cases) : cases(cases) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            for (CostCase& costCase : cases)
                if (run.run_name.function_name == costCase.name())
                    costCase.secondsPerRun = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::vector<CostCase>& cases;
};

std::vector<CostCase> findCases(const std::string& folder)
{
    static const std::regex caseName("(chain|tree)-N([0-9]+)-F([0-9]+)");
    std::vector<CostCase> cases;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        std::smatch parts;
        const std::string name = entry.path().filename().string();
        const std::filesystem::path setup = entry.path() / "StandardInput.xml";
        if (!entry.is_directory() || !std::regex_match(name, parts, caseName) || !std::filesystem::exists(setup))
            continue;
        CostCase costCase;
        costCase.topology = parts[1];
        costCase.cells = std::stoll(parts[2]);
        costCase.fractions = std::stoi(parts[3]);
        costCase.setup = setup.string();
        cases.push_back(costCase);
    }
    std::sort(cases.begin(), cases.end(), [](const CostCase& a, const CostCase& b) {
        return std::tie(a.topology, a.fractions, a.cells) < std::tie(b.topology, b.fractions, b.cells);
    });
    return cases;
}

void printSummary(const std::vector<CostCase>& cases)
{
    std::printf("\nCost per cell and time step (quiet program; whole runs: reading, building, time loop)\n");
    std::printf("%-8s %3s %7s %8s %10s %13s %10s %15s %13s\n", "topology", "F", "N", "steps", "s/run",
                "ns/cell-step", "ratio to", "ns/cell-step/F", "peak RSS MiB");
    std::printf("%-8s %3s %7s %8s %10s %13s %10s %15s %13s\n", "", "", "", "", "", "", "smaller N", "", "");
    const CostCase* previous = nullptr;
    for (const CostCase& costCase : cases)
    {
        if (costCase.failed || costCase.timeSteps <= 0 || costCase.secondsPerRun <= 0.0)
        {
            previous = nullptr;
            continue;
        }
        const bool sameSeries = previous != nullptr && previous->topology == costCase.topology &&
                                previous->fractions == costCase.fractions;
        char ratio[32] = "";
        if (sameSeries)
            std::snprintf(ratio, sizeof ratio, "%.2f",
                          costCase.nanosecondsPerCellStep() / previous->nanosecondsPerCellStep());
        char memory[32] = "failed";
        if (costCase.peakResidentKilobytes >= 0)
            std::snprintf(memory, sizeof memory, "%.1f", static_cast<double>(costCase.peakResidentKilobytes) / 1024.0);
        std::printf("%-8s %3d %7lld %8lld %10.4f %13.1f %10s %15.1f %13s\n", costCase.topology.c_str(),
                    costCase.fractions, costCase.cells, costCase.timeSteps, costCase.secondsPerRun,
                    costCase.nanosecondsPerCellStep(), ratio, costCase.nanosecondsPerCellStep() / costCase.fractions,
                    memory);
        previous = &costCase;
    }
}

// The value of --benchmark_filter, empty without one.
std::string benchmarkFilter(int argc, char** argv)
{
    const std::string option = "--benchmark_filter=";
    std::string filter;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind(option, 0) == 0)
            filter = std::string(argv[i]).substr(option.size());
    return filter;
}

// Whether the filter (a regular expression; a leading '-' negates it) lets the case run. Only those
// cases are registered, so that memory is measured for the cases that run, not for all of them.
bool passesFilter(const std::string& name, const std::string& filter)
{
    if (filter.empty() || filter == "all")
        return true;
    const bool negated = filter.front() == '-';
    const bool found = std::regex_search(name, std::regex(negated ? filter.substr(1) : filter));
    return found != negated;
}

int runOnce(const char* setup)
{
    try
    {
        runSimulation(setup);
        return 0;
    }
    catch (...)
    {
        std::cerr << failureText() << '\n';
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--run-once")
        return runOnce(argv[2]);
    const std::string filter = benchmarkFilter(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::string folder;
    bool once = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--once")
            once = true;
        else if (folder.empty() && argument.rfind("--", 0) != 0)
            folder = argument;
        else
        {
            std::cerr << "Unknown argument " << argument << ".\n";
            return 2;
        }
    }
    if (folder.empty() || !std::filesystem::is_directory(folder))
    {
        std::cerr << "usage: kavrino_cost_benchmark FOLDER [--once] [benchmark options]\n"
                     "FOLDER holds the set-ups of benchmarks/generate_cost_setups.py.\n";
        return 2;
    }
    std::vector<CostCase> cases = findCases(folder);
    cases.erase(std::remove_if(cases.begin(), cases.end(),
                               [&](const CostCase& c) { return !passesFilter(c.name(), filter); }),
                cases.end());
    if (cases.empty())
    {
        std::cerr << "No set-ups named <topology>-N<cells>-F<fractions> (that pass the filter) in " << folder << ".\n";
        return 2;
    }
    for (CostCase& costCase : cases)
    {
        benchmark::internal::Benchmark* registered =
            benchmark::RegisterBenchmark(costCase.name().c_str(), runCase, &costCase);
        registered->Unit(benchmark::kMillisecond)->UseRealTime();
        if (once)
            registered->Iterations(1);
    }
    for (CostCase& costCase : cases)
        costCase.peakResidentKilobytes = peakResidentKilobytesOfOneRun(costCase.setup);
    CollectingReporter reporter(cases);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printSummary(cases);
    const bool anyFailed = std::any_of(cases.begin(), cases.end(), [](const CostCase& c) { return c.failed; });
    return anyFailed ? 1 : 0;
}

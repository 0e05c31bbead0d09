// The cost of whole simulations on the standard set-ups that benchmarks/generate_cost_setups.py writes,
// in the setting of the quiet program. Each iteration reads the set-up and builds the model, runs the
// time loop and destroys the model; the summary gives, as medians over all iterations (repetitions
// included) and in processor time (the benchmark's own table is in real time):
//   - the time to read the set-up and build the model per cell, and its heap allocations per cell;
//   - the time of the time loop per cell and time step (the steps counted by the run itself) and its
//     ratio between successive network sizes of one shape and fraction count; the time of the whole
//     run per cell and step, too;
//   - the loop's heap allocations per cell and step after the first step: those of a run that ends
//     after one step taken from those of the whole run, over the remaining steps;
//   - the peak resident memory of one run, measured in a fresh process so that earlier cases do not
//     count, in all and per cell.
//
//   kavrino_cost_benchmark FOLDER [--once] [Google Benchmark options]
//     FOLDER   one folder per case, named <topology>-N<cells>-F<fractions>, holding StandardInput.xml
//     --once   a single run per case: the check that the harness still works, not a measurement
//   kavrino_cost_benchmark --run-once SETUP    one simulation, no report (the memory measurement)
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "benchmarks/CountingAllocator.h"
#include "program/KavrinoCore.h"

extern char** environ;

namespace
{

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

struct CostCase
{
    std::string topology;
    long long cells = 0;
    int fractions = 0;
    std::string setup;
    // Filled by the runs; the times one entry per iteration.
    std::vector<double> buildSeconds;
    std::vector<double> loopSeconds;
    std::vector<double> runSeconds;
    long long timeSteps = 0;
    std::size_t buildAllocations = 0;
    std::size_t loopAllocations = 0;
    // The loop's allocations in a run that ends after its first step.
    std::size_t firstStepLoopAllocations = 0;
    bool firstStepMeasured = false;
    long peakResidentKilobytes = -1;
    bool failed = false;

    std::string name() const
    {
        return topology + "/N" + std::to_string(cells) + "/F" + std::to_string(fractions);
    }
    double cellSteps() const { return static_cast<double>(cells) * static_cast<double>(timeSteps); }
    double microsecondsPerCellStep() const { return median(loopSeconds) * 1e6 / cellSteps(); }
    // Negative when there is no later step to count.
    double allocationsPerCellStepAfterFirstStep() const
    {
        if (!firstStepMeasured || timeSteps < 2)
            return -1.0;
        return (static_cast<double>(loopAllocations) - static_cast<double>(firstStepLoopAllocations)) /
               (static_cast<double>(cells) * static_cast<double>(timeSteps - 1));
    }
};

// The processor time of this process (s): on a shared machine the wall-clock time also counts the
// waits for a core, and the simulation runs on one thread.
double processorSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + 1e-9 * static_cast<double>(time.tv_nsec);
}

// One run through the core's own entry; the number of its time steps.
long long runSimulation(const std::string& setup)
{
    long long timeSteps = 0;
    Kavrino::KavrinoCore::runSimulation(setup.c_str(), Kavrino::TimeStepReportSettings::kavrinoQuiet, timeSteps);
    return timeSteps;
}

struct MeasuredRun
{
    double buildSeconds = 0.0;
    // The run of the built core: initial updates, time loop, finalisation.
    double loopSeconds = 0.0;
    std::size_t buildAllocations = 0;
    std::size_t loopAllocations = 0;
    long long timeSteps = 0;
};

// Builds the model and runs at most that many steps; the run's first failure passes on.
MeasuredRun measuredRun(const std::string& setup,
                        long long maximumNumberOfTimeSteps = std::numeric_limits<long long>::max())
{
    MeasuredRun measured;
    const double start = processorSeconds();
    const std::size_t allocationsAtStart = CountingAllocator::allocations();
    auto core = std::make_unique<Kavrino::KavrinoCore>(setup.c_str(), Kavrino::TimeStepReportSettings::kavrinoQuiet);
    const double built = processorSeconds();
    const std::size_t allocationsWhenBuilt = CountingAllocator::allocations();
    const Kavrino::KavrinoCore::RunFailures failures = core->run(maximumNumberOfTimeSteps);
    const double ran = processorSeconds();
    measured.loopAllocations = CountingAllocator::allocations() - allocationsWhenBuilt;
    measured.buildAllocations = allocationsWhenBuilt - allocationsAtStart;
    measured.buildSeconds = built - start;
    measured.loopSeconds = ran - built;
    measured.timeSteps = core->completedTimeSteps();
    core.reset();
    if (failures.first)
        std::rethrow_exception(failures.first);
    return measured;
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
        {
            const double start = processorSeconds();
            const MeasuredRun measured = measuredRun(costCase->setup);
            costCase->runSeconds.push_back(processorSeconds() - start);
            costCase->buildSeconds.push_back(measured.buildSeconds);
            costCase->loopSeconds.push_back(measured.loopSeconds);
            costCase->buildAllocations = measured.buildAllocations;
            costCase->loopAllocations = measured.loopAllocations;
            costCase->timeSteps = measured.timeSteps;
        }
    }
    catch (...)
    {
        costCase->failed = true;
        state.SkipWithError(failureText().c_str());
        return;
    }
    const double cells = static_cast<double>(costCase->cells);
    state.counters["steps"] = static_cast<double>(costCase->timeSteps);
    state.counters["build_us_per_cell"] = median(costCase->buildSeconds) * 1e6 / cells;
    if (costCase->timeSteps > 0)
        state.counters["loop_us_per_cell_step"] = costCase->microsecondsPerCellStep();
    state.counters["peak_KiB_per_cell"] = static_cast<double>(costCase->peakResidentKilobytes) / cells;
}

// A failure leaves the case without the figure; the benchmark run reports it.
void measureFirstStepAllocations(CostCase& costCase)
{
    try
    {
        // The first run in the process also makes what is made once per process (tables built on first
        // use), which the full runs measured later no longer make: the second run counts only its own.
        measuredRun(costCase.setup, 1);
        costCase.firstStepLoopAllocations = measuredRun(costCase.setup, 1).loopAllocations;
        costCase.firstStepMeasured = true;
    }
    catch (...)
    {
    }
}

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
    std::printf("\nCost of whole runs (quiet program; medians of all iterations; processor time)\n");
    std::printf("%-8s %3s %7s %6s %9s %11s %12s %9s %11s %12s %9s %9s\n", "topology", "F", "N", "steps", "build",
                "build", "loop", "ratio to", "loop", "whole run", "peak RSS", "peak RSS");
    std::printf("%-8s %3s %7s %6s %9s %11s %12s %9s %11s %12s %9s %9s\n", "", "", "", "", "us/cell", "allocs/cell",
                "us/cell-step", "smaller N", "allocs per", "us/cell-step", "MiB", "KiB/cell");
    std::printf("%-8s %3s %7s %6s %9s %11s %12s %9s %11s %12s %9s %9s\n", "", "", "", "", "", "", "", "",
                "cell-step *", "", "", "");
    const CostCase* previous = nullptr;
    for (const CostCase& costCase : cases)
    {
        if (costCase.failed || costCase.timeSteps <= 0 || costCase.loopSeconds.empty())
        {
            previous = nullptr;
            continue;
        }
        const bool sameSeries = previous != nullptr && previous->topology == costCase.topology &&
                                previous->fractions == costCase.fractions;
        char ratio[32] = "";
        if (sameSeries)
            std::snprintf(ratio, sizeof ratio, "%.2f",
                          costCase.microsecondsPerCellStep() / previous->microsecondsPerCellStep());
        char allocations[32] = "-";
        if (costCase.allocationsPerCellStepAfterFirstStep() >= 0.0)
            std::snprintf(allocations, sizeof allocations, "%.2f", costCase.allocationsPerCellStepAfterFirstStep());
        char memory[32] = "failed";
        char memoryPerCell[32] = "failed";
        const double cells = static_cast<double>(costCase.cells);
        if (costCase.peakResidentKilobytes >= 0)
        {
            std::snprintf(memory, sizeof memory, "%.1f", static_cast<double>(costCase.peakResidentKilobytes) / 1024.0);
            std::snprintf(memoryPerCell, sizeof memoryPerCell, "%.2f",
                          static_cast<double>(costCase.peakResidentKilobytes) / cells);
        }
        std::printf("%-8s %3d %7lld %6lld %9.1f %11.1f %12.3f %9s %11s %12.3f %9s %9s\n", costCase.topology.c_str(),
                    costCase.fractions, costCase.cells, costCase.timeSteps, median(costCase.buildSeconds) * 1e6 / cells,
                    static_cast<double>(costCase.buildAllocations) / cells, costCase.microsecondsPerCellStep(), ratio,
                    allocations, median(costCase.runSeconds) * 1e6 / costCase.cellSteps(), memory, memoryPerCell);
        previous = &costCase;
    }
    std::printf("* heap allocations of the time loop per cell and time step, after the first step\n");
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
    for (CostCase& costCase : cases)
        measureFirstStepAllocations(costCase);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary(cases);
    const bool anyFailed = std::any_of(cases.begin(), cases.end(), [](const CostCase& c) { return c.failed; });
    return anyFailed ? 1 : 0;
}

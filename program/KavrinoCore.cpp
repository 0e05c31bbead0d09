#include "program/KavrinoCore.h"

#include <cmath>
#include <cstddef>
#include <exception>
#include <functional>
#include <iostream>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "construction/KavrinoBuilders.h"
#include "construction/RecordReader.h"
#include "engine/HighestOrderStructuresPointers.h"
#include "engine/InitialFlowState.h"
#include "engine/OverallMethods.h"
#include "engine/ProgressLine.h"
#include "engine/RiverSystemMethods.h"
#include "foundation/CellIDConversions.h"
#include "foundation/StringTools.h"
#include "input/RiverSystemRecords.h"
#include "input/UserInputReader.h"
#include "input/UserInputReaderFactory.h"
#include "output/OutputMethods.h"
#include "output/OutputVerbatimTranslationOfConstructionVariablesToXML.h"
#include "state/OverallParameters.h"
#include "state/RiverReachProperties.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino
{

namespace
{

// Element [0] of a top-level record of the whole-model record; an empty list is a range error.
const ConstructionVariables& topLevelRecord(const ConstructionVariables& model, const std::string& key)
{
    return RecordReader(model).requiredNestedRecord(key, MissingLabel::neededFor("a Kavrino simulation set-up."));
}

// The same as the caller holds the model: an rvalue to consume where the model is consumed.
const ConstructionVariables& topLevelRecordOf(const ConstructionVariables& model, const std::string& key)
{
    return topLevelRecord(model, key);
}

ConstructionVariables&& topLevelRecordOf(ConstructionVariables& model, const std::string& key)
{
    const RecordReader read(model);
    return std::move(read.requiredNestedRecordOf(model, key, MissingLabel::neededFor("a Kavrino simulation set-up.")));
}

// The failure that `action` ends with; null when it returns.
template <typename Action>
std::exception_ptr failureOf(Action action)
{
    try
    {
        action();
    }
    catch (...)
    {
        return std::current_exception();
    }
    return nullptr;
}

// The message text a failure carries, if it is one of the system's own.
std::optional<std::string> messageTextOf(const std::exception_ptr& failure)
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const std::string& message)
    {
        return message;
    }
    catch (...)
    {
        return std::nullopt;
    }
}

void printMessageText(const std::string& message)
{
    std::cerr << message << "\n";
}

// The cell that the too-small-step message names: the first cell with the smallest bed slope, a
// margin cell named by the reach it borders.
struct CellToName
{
    int userCellID = 0;
    bool margin = false;
};

CellToName cellWithSmallestBedslope(const RiverSystemProperties& riverSystemProperties)
{
    const RegularRiverSystemProperties& network = riverSystemProperties.regularRiverSystemProperties;
    CellToName chosen;
    double smallestBedslope = std::numeric_limits<double>::max();
    for (const RiverReachProperties& cell : network.cellProperties)
    {
        const double bedslope = cell.regularRiverReachProperties.bedslope;
        // Strictly smaller: the first of equal minima wins, and a NaN never does.
        if (!(bedslope < smallestBedslope))
        {
            continue;
        }
        smallestBedslope = bedslope;
        if (cell.upstreamMarginCell)
        {
            chosen = {CellIDConversions::getUserCellIDcorrespondingToRealCellID(cell.internalDownstreamCellID,
                                                                                network.cellIDMap),
                      true};
        }
        else if (cell.downstreamMarginCell)
        {
            chosen = {CellIDConversions::getUserCellIDcorrespondingToRealCellID(cell.internalUpstreamCellIDs.at(0),
                                                                                network.cellIDMap),
                      true};
        }
        else
        {
            chosen = {CellIDConversions::getUserCellIDcorrespondingToRealCellID(cell.internalCellID, network.cellIDMap),
                      false};
        }
    }
    return chosen;
}

std::ostringstream messageStream()
{
    std::ostringstream message;
    message.imbue(std::locale::classic());
    return message;
}

// The set-up file as read by the reader that its root element names; a river system made cell by
// cell goes to `riverSystem`.
ConstructionVariables readSetUpFile(const char* path, RiverSystemRecords& riverSystem)
{
    const std::string fullPath = StringTools::getFullPath(path);
    if (!StringTools::fileExists(fullPath))
    {
        throw "The specified input file\n\"" + fullPath + "\"\ncannot be found.";
    }
    const std::string folder = StringTools::extractPathToFolderAndEnsureForwardSlashes(fullPath);
    pugi::xml_document document;
    // The path as given: a relative one resolves against the same working directory as above.
    const pugi::xml_parse_result result = document.load_file(path);
    if (!result)
    {
        throw std::string("XML parse error: ") + result.description();
    }
    const std::unique_ptr<UserInputReader> reader =
        UserInputReaderFactory::userInputReaderBuilder(document.first_child().name());
    return reader->readSetUp(document, folder, fullPath, riverSystem);
}

} // namespace

// Program entry ----------------------------------------------------------------------------------

int KavrinoCore::runProgram(int argc, const char* const* argv, const TimeStepReportSetting& setting)
{
    return runProgram(argc, argv, [&setting](const char* path) { return runSimulation(path, setting); });
}

int KavrinoCore::runProgram(int argc, const char* const* argv, const std::function<int(const char* path)>& simulation)
{
    std::cout << programTitle << '\n';
    std::string path;
    if (argc > 1)
    {
        path = argv[1];
    }
    else
    {
        std::cout << "Please enter an input file including its path:\n";
        std::getline(std::cin, path);
        // A line from a CRLF file or console ends in a carriage return that names no file.
        StringTools::removeSingleCertainCharacterFromEnd(path, '\r');
    }
    std::cout << "\nProcessing...\n\n";

    try
    {
        const int status = simulation(path.c_str());
        std::cout << "Finished successfully...\n";
        return status;
    }
    catch (const std::out_of_range& error)
    {
        std::cerr << "Out of Range error: " << error.what() << "\n";
    }
    catch (const std::exception& error)
    {
        std::cerr << "Exception: " << error.what() << "\n";
    }
    catch (...)
    {
        // Message texts have been printed where they left the simulation.
    }
    std::cerr << "\n\nThis is an error exit.\n";
    return 1;
}

// Runs --------------------------------------------------------------------------------------------

int KavrinoCore::runSimulation(const char* path, const TimeStepReportSetting& setting)
{
    long long numberOfTimeSteps = 0;
    return runSimulation(path, setting, numberOfTimeSteps);
}

int KavrinoCore::runSimulation(const char* path, const TimeStepReportSetting& setting, long long& numberOfTimeSteps)
{
    std::unique_ptr<KavrinoCore> core;
    try
    {
        core = std::make_unique<KavrinoCore>(path, setting);
    }
    catch (const std::string& message)
    {
        printMessageText(message);
        throw;
    }
    return runBuiltSimulation(std::move(core), numberOfTimeSteps);
}

int KavrinoCore::runBuiltSimulation(std::unique_ptr<KavrinoCore> core)
{
    long long numberOfTimeSteps = 0;
    return runBuiltSimulation(std::move(core), numberOfTimeSteps);
}

int KavrinoCore::runBuiltSimulation(std::unique_ptr<KavrinoCore> core, long long& numberOfTimeSteps)
{
    const RunFailures failures = core->run();
    numberOfTimeSteps = core->numberOfCompletedTimeSteps;
    core.reset();
    if (!failures.first)
    {
        return 0;
    }

    const std::optional<std::string> message = messageTextOf(failures.first);
    if (message)
    {
        printMessageText(*message);
    }
    // The first failure is the one to report. An output that failed once usually fails again in
    // the clean-up with the same text, which is not repeated; another text is worth knowing.
    if (failures.cleanUp)
    {
        const std::optional<std::string> cleanUpMessage = messageTextOf(failures.cleanUp);
        if (cleanUpMessage && cleanUpMessage != message)
        {
            printMessageText(*cleanUpMessage);
        }
    }
    std::rethrow_exception(failures.first);
}

// Construction -----------------------------------------------------------------------------------

// The river system of a reader that makes it cell by cell, built as its records come: each cell at
// once, its record released. The building's failures wait for end, where building the record of the
// whole network would meet them, after the reader has read the network; the first in building order
// passes on: the overall parameters, the overall methods, the cells in record order, the network, its
// additional properties. The initial flow state is worked out on the network then, before the reader
// goes on with the river-system methods.
class KavrinoCore::RiverSystemBuiltCellByCell : public RiverSystemRecords
{
public:
    RiverSystemBuiltCellByCell(KavrinoCore& core, const TimeStepReportSetting& setting) : core(core), setting(setting) {}

    void begin(const ConstructionVariables& overallParametersRecord, const ConstructionVariables& methodsRecord,
               std::size_t numberOfCells) override
    {
        overallMethodsRecord = &methodsRecord;
        // Room for the network the cells become (at most a margin cell in front of each and one behind
        // all), which is then built in this storage rather than in a second vector beside it: a
        // reallocation would copy the cells built so far, and room never written to costs address space
        // only.
        cells.reserve(2 * numberOfCells + 1);
        riverReachMethods.reserve(numberOfCells);
        overallParametersFailure = failureOf(
            [&] { core.overallParameters = KavrinoBuilders::overallParametersBuilder(overallParametersRecord, pointers, setting); });
        pointers.overallParameters = core.overallParameters.get();
    }

    void addCell(ConstructionVariables cell) override
    {
        if (overallParametersFailure || cellFailure)
        {
            return;
        }
        cellFailure = failureOf(
            [&]
            {
                cells.push_back(std::move(
                    *KavrinoBuilders::generalBuilder(std::move(cell), pointers).release<RiverReachProperties>("cellProperties")));
            });
    }

    void end(ConstructionVariables additional, const InitialFlowState::PlaceOfReach& placeOfReach) override
    {
        if (overallParametersFailure)
        {
            std::rethrow_exception(overallParametersFailure);
        }
        // The step's own: a flow resistance keeps the cells it has solved, and the simulation's first
        // solve of a cell is to start from the depth of the cell below it. The river system binds to
        // the overall parameters alone.
        const std::unique_ptr<OverallMethods> stepMethods =
            KavrinoBuilders::overallMethodsBuilder(*overallMethodsRecord, pointers);
        if (cellFailure)
        {
            std::rethrow_exception(cellFailure);
        }
        {
            RegularRiverSystemProperties regular(std::move(cells));
            cells = std::vector<RiverReachProperties>();
            const std::unique_ptr<AdditionalRiverSystemProperties> built =
                KavrinoBuilders::generalBuilder(std::move(additional), pointers)
                    .release<AdditionalRiverSystemProperties>("additionalRiverSystemProperties");
            core.riverSystemProperties =
                std::make_unique<RiverSystemProperties>(std::move(regular), std::move(*built), *core.overallParameters);
        }
        core.workOutInitialFlowState(*stepMethods, placeOfReach);
        // The simulation's own, for the reach methods to bind to as they come; a failure waits for
        // where the overall methods are built from the model record.
        pointers.riverSystemProperties = core.riverSystemProperties.get();
        overallMethodsFailure = failureOf(
            [&] { core.overallMethods = KavrinoBuilders::overallMethodsBuilder(*overallMethodsRecord, pointers); });
        pointers.overallMethods = core.overallMethods.get();
        ended = true;
    }

    bool takeRiverReachMethods(ConstructionVariables& record) override
    {
        // Without the overall methods the records stay in the list, never to be built.
        if (!ended || overallMethodsFailure)
        {
            return false;
        }
        if (!reachFailure)
        {
            reachFailure = failureOf([&] { riverReachMethods.push_back(KavrinoBuilders::generalBuilder(std::move(record), pointers)); });
        }
        return true;
    }

    // Whether the core holds the overall parameters and the river system (and the overall methods
    // unless their failure waits).
    bool built() const { return ended; }

    // Where the overall methods would be built: their failure, if any.
    void rethrowOverallMethodsFailure() const
    {
        if (overallMethodsFailure)
        {
            std::rethrow_exception(overallMethodsFailure);
        }
    }

    std::vector<BuiltObject> builtRiverReachMethods() { return std::move(riverReachMethods); }
    const std::exception_ptr& riverReachMethodsFailure() const { return reachFailure; }

private:
    KavrinoCore& core;
    const TimeStepReportSetting& setting;
    HighestOrderStructuresPointers pointers;
    const ConstructionVariables* overallMethodsRecord = nullptr;
    std::exception_ptr overallParametersFailure;
    std::vector<RiverReachProperties> cells;
    std::exception_ptr cellFailure;
    std::exception_ptr overallMethodsFailure;
    std::vector<BuiltObject> riverReachMethods;
    std::exception_ptr reachFailure;
    bool ended = false;
};

KavrinoCore::KavrinoCore(const char* path, const TimeStepReportSetting& setting)
{
    RiverSystemBuiltCellByCell riverSystem(*this, setting);
    ConstructionVariables model = readSetUpFile(path, riverSystem);
    build(model, setting, riverSystem.built() ? &riverSystem : nullptr);
}

KavrinoCore::KavrinoCore(const ConstructionVariables& model, const TimeStepReportSetting& setting)
{
    build(model, setting, nullptr);
}

template <typename Record>
void KavrinoCore::build(Record& model, const TimeStepReportSetting& setting, RiverSystemBuiltCellByCell* riverSystem)
{
    const bool riverSystemBuilt = riverSystem != nullptr;
    // Each builder sees exactly the objects built before it. The network's cells and their methods
    // are what is large: theirs are the records that are consumed.
    HighestOrderStructuresPointers pointers;
    if (!riverSystemBuilt)
    {
        overallParameters = KavrinoBuilders::overallParametersBuilder(topLevelRecord(model, "overallParameters"), pointers, setting);
    }
    pointers.overallParameters = overallParameters.get();
    if (!riverSystemBuilt)
    {
        riverSystemProperties =
            KavrinoBuilders::riverSystemPropertiesBuilder(topLevelRecordOf(model, "riverSystemProperties"), pointers);
    }
    pointers.riverSystemProperties = riverSystemProperties.get();
    if (!riverSystemBuilt)
    {
        overallMethods = KavrinoBuilders::overallMethodsBuilder(topLevelRecord(model, "overallMethods"), pointers);
    }
    else
    {
        riverSystem->rethrowOverallMethodsFailure();
    }
    pointers.overallMethods = overallMethods.get();
    if constexpr (!std::is_const_v<Record>)
    {
        if (riverSystemBuilt)
        {
            riverSystemMethods = KavrinoBuilders::riverSystemMethodsBuilder(
                topLevelRecordOf(model, "riverSystemMethods"), pointers, riverSystem->builtRiverReachMethods(),
                riverSystem->riverReachMethodsFailure());
        }
    }
    if (!riverSystemMethods)
    {
        riverSystemMethods =
            KavrinoBuilders::riverSystemMethodsBuilder(topLevelRecordOf(model, "riverSystemMethods"), pointers);
    }
    pointers.riverSystemMethods = riverSystemMethods.get();
    outputMethods = KavrinoBuilders::outputMethodsBuilder(topLevelRecord(model, "outputMethods"), pointers);
    pointers.outputMethods = outputMethods.get();
}

void KavrinoCore::workOutInitialFlowState(const OverallMethods& methods, const InitialFlowState::PlaceOfReach& placeOfReach)
{
    InitialFlowState::workOut(*riverSystemProperties, methods, placeOfReach);
    // The margin cells were copied from the reaches they border when the network was made: they are
    // made anew from the worked-out reaches, as the network of the worked-out record has them.
    HighestOrderStructuresPointers pointers;
    pointers.overallParameters = overallParameters.get();
    riverSystemProperties = KavrinoBuilders::riverSystemPropertiesRebuiltFrom(std::move(riverSystemProperties), pointers);
}

KavrinoCore::KavrinoCore(std::unique_ptr<OverallParameters> overallParameters,
                         std::unique_ptr<RiverSystemProperties> riverSystemProperties,
                         std::unique_ptr<OverallMethods> overallMethods,
                         std::unique_ptr<RiverSystemMethods> riverSystemMethods,
                         std::unique_ptr<OutputMethods> outputMethods)
    : overallParameters(std::move(overallParameters)),
      overallMethods(std::move(overallMethods)),
      riverSystemProperties(std::move(riverSystemProperties)),
      riverSystemMethods(std::move(riverSystemMethods)),
      outputMethods(std::move(outputMethods))
{
}

KavrinoCore::~KavrinoCore()
{
    // The reverse order of building, which is not the reverse order of the members.
    outputMethods.reset();
    riverSystemMethods.reset();
    overallMethods.reset();
    riverSystemProperties.reset();
    overallParameters.reset();
}

// Time loop --------------------------------------------------------------------------------------

void KavrinoCore::initialise()
{
    RiverReachProperties& downstreamMargin = riverSystemProperties->regularRiverSystemProperties.cellProperties.back();
    downstreamMargin.regularRiverReachProperties.waterEnergyslope = downstreamMargin.regularRiverReachProperties.bedslope;
    if (overallParameters->updateRegularPropertiesAfterInitialisation)
    {
        riverSystemMethods->updateRegularProperties();
    }
    if (overallParameters->updateAdditionalRiverReachPropertiesAfterInitialisation)
    {
        riverSystemMethods->updateAdditionalRiverReachProperties();
    }
    if (overallParameters->updateOutputMethodsAfterInitialisation)
    {
        outputMethods->update();
    }
    outputMethods->initialiseOutput();
}

KavrinoCore::RunFailures KavrinoCore::run(long long maximumNumberOfTimeSteps)
{
    if (const std::exception_ptr failure = failureOf([&] { initialise(); }))
    {
        return {failure, nullptr};
    }
    if (const std::exception_ptr failure = failureOf([&] { runProtectedRegion(maximumNumberOfTimeSteps); }))
    {
        return {failure, cleanUpOutputAfterFailure()};
    }
    return {failureOf([&] { outputMethods->finaliseOutput(); }), nullptr};
}

void KavrinoCore::runProtectedRegion(long long maximumNumberOfTimeSteps)
{
    riverSystemMethods->throwExceptionIfWaterFlowIsNotHighestOrderFlowMethod();
    // Shown by the programs on a terminal only; cleared when the region ends, before any later text.
    ProgressLine progressLine(overallParameters->finishSeconds);
    // A comparison with NaN is false and ends the loop.
    while (numberOfCompletedTimeSteps < maximumNumberOfTimeSteps &&
           overallParameters->finishSeconds > overallParameters->elapsedSeconds)
    {
        performTimeStep();
        progressLine.update(overallParameters->elapsedSeconds, numberOfCompletedTimeSteps);
    }
    checkForInfiniteOrNaNTimeSteps();
}

void KavrinoCore::performTimeStep()
{
    // Sees the step just completed (in the first step the set-up's step length).
    checkForTooSmallTimeSteps();
    performRiverSystemStep(*riverSystemMethods, *overallParameters);
    elapsedSecondsBeforeLastStep = overallParameters->elapsedSeconds;
    overallParameters->elapsedSeconds += overallParameters->currentTimeStepLengthInSeconds;
    outputMethods->update();
    outputMethods->writeOutputLineIfScheduled();
    ++numberOfCompletedTimeSteps;
}

void KavrinoCore::performRiverSystemStep(RiverSystemMethods& riverSystemMethods, OverallParameters& overallParameters)
{
    riverSystemMethods.calculateAndModifyChangeRates();
    overallParameters.currentTimeStepLengthInSeconds =
        riverSystemMethods.calculateTimeStep() * overallParameters.timeStepFactor;
    riverSystemMethods.calculateAndHandDownChanges();
    riverSystemMethods.performAdditionalReachActions();
    riverSystemMethods.performAdditionalRiverSystemActions();
    riverSystemMethods.applyChanges();
    riverSystemMethods.updateRegularProperties();
    riverSystemMethods.updateAdditionalRiverReachProperties();
}

std::exception_ptr KavrinoCore::cleanUpOutputAfterFailure() const
{
    const std::exception_ptr forcedLineFailure = failureOf([&] { outputMethods->forcedWriteOutputLine(); });
    // The finalisation completes every file that can still be written, whatever the forced line did.
    const std::exception_ptr finalisationFailure = failureOf([&] { outputMethods->finaliseOutput(); });
    return forcedLineFailure ? forcedLineFailure : finalisationFailure;
}

void KavrinoCore::checkForTooSmallTimeSteps() const
{
    const double stepLength = overallParameters->currentTimeStepLengthInSeconds;
    const double threshold = overallParameters->timeStepThresholdForTerminatingSimulation;
    if (threshold > stepLength)
    {
        const CellToName cell = cellWithSmallestBedslope(*riverSystemProperties);
        std::ostringstream message = messageStream();
        message << "Time step of " << stepLength << " seconds smaller than threshold of " << threshold
                << " seconds. Potentially zero bed slope in " << (cell.margin ? "margin at " : "") << "cell "
                << cell.userCellID << ".";
        throw message.str();
    }
    // With a threshold of 0 or below, a step that leaves the elapsed time where it was would be
    // repeated for ever.
    if (overallParameters->elapsedSeconds <= elapsedSecondsBeforeLastStep)
    {
        std::ostringstream message = messageStream();
        message << "Time step of " << stepLength << " seconds does not advance the elapsed time of "
                << overallParameters->elapsedSeconds << " seconds.";
        throw message.str();
    }
}

void KavrinoCore::checkForInfiniteOrNaNTimeSteps() const
{
    const double elapsedSeconds = overallParameters->elapsedSeconds;
    if (std::isnan(elapsedSeconds) || std::fabs(elapsedSeconds) > std::numeric_limits<double>::max())
    {
        throw std::string("Infinite or not defined time step.");
    }
}

ConstructionVariables KavrinoCore::createConstructionVariables() const
{
    // The record a snapshot holds, from which a run can be continued.
    return OutputVerbatimTranslationOfConstructionVariablesToXML::createConstructionVariablesForCompleteModel(
        overallParameters.get(), overallMethods.get(), riverSystemProperties.get(), riverSystemMethods.get(),
        outputMethods->constitutingOutputMethodTypes);
}

} // namespace Kavrino

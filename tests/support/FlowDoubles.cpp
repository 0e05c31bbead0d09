/*
 * Implements test doubles for flow types and change-rate modifiers whose hooks, copies and
 * destruction become text entries in one shared CallLog, so that a test can check which steps ran,
 * on which cells and in what order. The hooks leave the cells unchanged. They append their entry
 * first and only then throw if the operation is the one chosen to fail. The log's filters take the
 * same entries apart again at the blanks, so writing and reading depend on one format. Copies
 * write to the same log, while a modifier's pass counts are duplicated and run on separately in
 * each copy.
 */
#include "support/FlowDoubles.h"

#include <locale>
#include <sstream>
#include <utility>

#include "state/RiverReachProperties.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino
{

namespace
{

// An entry's operation is its second word.
std::string operationOf(const std::string& entry)
{
    // Extraction splits at blanks: "ExplicitKinematicWave calculateChange 3 2.5" gives
    // "calculateChange". An entry of one word gives an empty string, and a label holding a blank
    // would make its own second word the operation.
    std::istringstream words(entry);
    std::string label, operation;
    words >> label >> operation;
    return operation;
}

std::string labelOf(const std::string& entry)
{
    // Without a blank, find returns npos and substr hands back the whole entry.
    return entry.substr(0, entry.find(' '));
}

} // namespace

std::string CallLog::cellEntry(const std::string& label, const std::string& operation, const RiverReachProperties& cell)
{
    std::ostringstream entry;
    // Under a global locale with digit grouping, cell 1234 could otherwise be written "1,234" and
    // no longer match the text a test expects.
    entry.imbue(std::locale::classic());
    entry << label << ' ' << operation << ' ' << cell.internalCellID;
    return entry.str();
}

std::string CallLog::cellEntry(const std::string& label, const std::string& operation, const RiverReachProperties& cell,
                               double timeStep)
{
    std::ostringstream entry;
    entry.imbue(std::locale::classic());
    // The step is written with the stream's default six significant digits, so 2.5 stays "2.5" but
    // 0.12345678 becomes "0.123457". Expected entries must be rounded in the same way.
    entry << cellEntry(label, operation, cell) << ' ' << timeStep;
    return entry.str();
}

std::vector<std::string> CallLog::of(const std::string& operation) const
{
    std::vector<std::string> result;
    // Compares the whole word, so asking for "calculateChange" does not return the
    // "calculateChangeRate" entries.
    for (const std::string& entry : entries)
        if (operationOf(entry) == operation)
            result.push_back(entry);
    return result;
}

std::vector<std::string> CallLog::by(const std::string& label) const
{
    std::vector<std::string> result;
    for (const std::string& entry : entries)
        if (labelOf(entry) == label)
            result.push_back(entry);
    return result;
}

// In the initialisers label means the parameter, which hides the member of the same name. An empty
// one falls back to the type's text, so that entries still begin with a label. The log must not be
// null, because the hooks and the destructor write to it without a check.
RecordingFlowType::RecordingFlowType(CombinerVariables::TypesOfFlowMethods type,
                                     CombinerVariables::TypesOfGeneralFlowMethods kind, std::shared_ptr<CallLog> log,
                                     double admissibleTimeStep, std::string label, std::string failingOperation)
    : FlowTypeMethods(type, kind),
      label(label.empty() ? CombinerVariables::typeOfFlowMethodsToString(type) : std::move(label)),
      admissibleTimeStep(admissibleTimeStep),
      failingOperation(std::move(failingOperation)),
      log(std::move(log))
{
}

RecordingFlowType::~RecordingFlowType()
{
    // Recorded directly and not through logCall, which may throw; an exception leaving a
    // destructor would end the program. Each copy adds its own entry under the same label.
    log->record(label + " destroyed");
}

FlowTypeMethods* RecordingFlowType::createFlowTypeMethodsPointerCopy() const
{
    // Logged before the copy is made, so a failure requested for this operation throws while
    // nothing has been allocated. copyOfFlavour then lets the derived class choose the concrete
    // type, and the receiver has to delete the result.
    logCall(label + " createFlowTypeMethodsPointerCopy");
    return copyOfFlavour();
}

ConstructionVariables RecordingFlowType::createConstructionVariables() const
{
    // Building a record is not logged, so it leaves the call sequence a test compares undisturbed.
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::FlowTypeMethods;
    result.realisationType = CombinerVariables::typeOfFlowMethodsToString(typeOfFlowMethods);
    result.labelledDoubles["timeStep"] = {admissibleTimeStep};
    result.labelledStrings["label"] = {label};
    return result;
}

void RecordingFlowType::calculateChangeRate(RiverReachProperties& cell) const
{
    logCall("calculateChangeRate", cell);
}

void RecordingFlowType::handDownChangeRate(RiverReachProperties& cell) const
{
    logCall("handDownChangeRate", cell);
}

void RecordingFlowType::updateChangeRateDependingParameters(RiverReachProperties& cell) const
{
    logCall("updateChangeRateDependingParameters", cell);
}

double RecordingFlowType::calculateTimeStep(const RiverSystemProperties&) const
{
    // No cell is involved, so the entry has just two words. The system is ignored, and the
    // constructor's value comes back on every call that does not fail.
    logCall(label + " calculateTimeStep");
    return admissibleTimeStep;
}

void RecordingFlowType::calculateChange(RiverReachProperties& cell, double timeStep) const
{
    // Builds the entry itself because the cell overload of logCall has no place for the step.
    logCall(CallLog::cellEntry(label, "calculateChange", cell, timeStep));
}

void RecordingFlowType::handDownChange(RiverReachProperties& cell) const
{
    logCall("handDownChange", cell);
}

void RecordingFlowType::applyChange(RiverReachProperties& cell) const
{
    logCall("applyChange", cell);
}

void RecordingFlowType::updateOtherParameters(RiverReachProperties& cell) const
{
    logCall("updateOtherParameters", cell);
}

void RecordingFlowType::handDownOtherParameters(RiverReachProperties& cell) const
{
    logCall("handDownOtherParameters", cell);
}

void RecordingFlowType::logCall(const std::string& operation, const RiverReachProperties& cell) const
{
    logCall(CallLog::cellEntry(label, operation, cell));
}

void RecordingFlowType::logCall(const std::string& entry) const
{
    // Recording comes before the check, so the failing call is still visible as the last entry at
    // the time of the throw.
    log->record(entry);
    const std::string operation = operationOf(entry);
    // The emptiness test keeps an entry without a second word from matching when no failure was
    // asked for. What is thrown is a std::string, which a handler for std::exception does not
    // catch.
    if (!failingOperation.empty() && operation == failingOperation)
        throw std::string(label + " fails in " + operation);
}

// The general kind is fixed to water while the type is passed on unchecked, so the caller has to
// choose a water type.
RecordingWaterFlowType::RecordingWaterFlowType(std::shared_ptr<CallLog> log, double admissibleTimeStep,
                                               CombinerVariables::TypesOfFlowMethods type, std::string label,
                                               std::string failingOperation)
    : RecordingFlowType(type, CombinerVariables::TypesOfGeneralFlowMethods::WaterFlowMethodsInGeneral, std::move(log),
                        admissibleTimeStep, std::move(label), std::move(failingOperation))
{
}

RecordingFlowType* RecordingWaterFlowType::copyOfFlavour() const
{
    return new RecordingWaterFlowType(*this);
}

RecordingSedimentFlowType::RecordingSedimentFlowType(std::shared_ptr<CallLog> log, double admissibleTimeStep,
                                                     std::string label, std::string failingOperation)
    : RecordingFlowType(CombinerVariables::TypesOfFlowMethods::SedimentFlowMethods,
                        CombinerVariables::TypesOfGeneralFlowMethods::SedimentFlowMethodsInGeneral, std::move(log),
                        admissibleTimeStep, std::move(label), std::move(failingOperation))
{
}

RecordingFlowType* RecordingSedimentFlowType::copyOfFlavour() const
{
    return new RecordingSedimentFlowType(*this);
}

RecordingChangeRateModifier::IterationRule RecordingChangeRateModifier::never()
{
    return [](const RiverReachProperties&, int) { return false; };
}

RecordingChangeRateModifier::IterationRule RecordingChangeRateModifier::always()
{
    // A loop that ends only on this answer would run forever, so the code under test needs a limit
    // of its own.
    return [](const RiverReachProperties&, int) { return true; };
}

RecordingChangeRateModifier::IterationRule RecordingChangeRateModifier::untilPasses(int passes)
{
    // With passes = 2 the counts 0 and 1 answer true and 2 answers false; zero or less answers
    // false at once. The number is captured by value, so the rule may outlive this call.
    return [passes](const RiverReachProperties&, int passesAtCell) { return passesAtCell < passes; };
}

// An empty iterationRule is accepted here but throws std::bad_function_call once it is asked.
RecordingChangeRateModifier::RecordingChangeRateModifier(CombinerVariables::TypesOfChangeRateModifiers type,
                                                         CombinerVariables::TypesOfGeneralFlowMethods kind,
                                                         std::shared_ptr<CallLog> log, IterationRule iterationRule,
                                                         std::string label, std::string failingOperation)
    : ChangeRateModifiersType(type, kind),
      label(label.empty() ? CombinerVariables::typeOfChangeRateModifiersToString(type) : std::move(label)),
      failingOperation(std::move(failingOperation)),
      log(std::move(log)),
      iterationRule(std::move(iterationRule))
{
}

RecordingChangeRateModifier::~RecordingChangeRateModifier()
{
    log->record(label + " destroyed");
}

ChangeRateModifiersType* RecordingChangeRateModifier::createChangeRateModifiersTypePointerCopy() const
{
    log->record(label + " createChangeRateModifiersTypePointerCopy");
    // The copy takes over the counts reached so far, so a rule such as untilPasses continues in it
    // and does not start again.
    return new RecordingChangeRateModifier(*this);
}

ConstructionVariables RecordingChangeRateModifier::createConstructionVariables() const
{
    ConstructionVariables result = createBasicConstructionVariables();
    result.labelledBools["ensureModificationAgainstOtherChangeRateModifiers"] = {false};
    result.labelledStrings["label"] = {label};
    return result;
}

void RecordingChangeRateModifier::inputModification(RiverReachProperties& cell)
{
    logCall("inputModification", cell);
}

void RecordingChangeRateModifier::modificationBeforeUpdates(RiverReachProperties& cell)
{
    logCall("modificationBeforeUpdates", cell);
    // Counted after logging, so a pass that fails by request does not count. The first access
    // inserts 0, which becomes 1.
    ++passesPerCell[cell.internalCellID];
}

bool RecordingChangeRateModifier::furtherModificationIterationNecessary(const RiverReachProperties& cell) const
{
    logCall("furtherModificationIterationNecessary", cell);
    // Asking does not change the count, and passes on one cell have no influence on the answer for
    // another.
    return iterationRule(cell, passesAt(cell.internalCellID));
}

void RecordingChangeRateModifier::finalModification(RiverReachProperties& cell)
{
    logCall("finalModification", cell);
}

int RecordingChangeRateModifier::passesAt(int internalCellID) const
{
    // Uses find because operator[] would insert an entry and is not available on a const map; a
    // cell not yet visited counts as 0.
    const std::map<int, int>::const_iterator found = passesPerCell.find(internalCellID);
    return found == passesPerCell.end() ? 0 : found->second;
}

void RecordingChangeRateModifier::logCall(const std::string& operation, const RiverReachProperties& cell) const
{
    log->record(CallLog::cellEntry(label, operation, cell));
    if (!failingOperation.empty() && operation == failingOperation)
        throw std::string(label + " fails in " + operation);
}

} // namespace Kavrino

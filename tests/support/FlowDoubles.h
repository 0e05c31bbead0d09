#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ChangeRateModifiersType.h"
#include "engine/FlowTypeMethods.h"
#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

class RiverReachProperties;
class RiverSystemProperties;

// One log shared by every double of a test (and by all their copies); labels hold no blanks. Entries read
// "<label> <operation>" followed by the cell's internalCellID where a cell is involved, e.g.
// "ExplicitKinematicWave calculateChange 3 2.5" or "RecirculateWater inputModification 0".
struct CallLog
{
    std::vector<std::string> entries;

    void record(const std::string& entry) { entries.push_back(entry); }
    // The entries of one operation, in call order.
    std::vector<std::string> of(const std::string& operation) const;
    // The entries whose label is the given one.
    std::vector<std::string> by(const std::string& label) const;
    void clear() { entries.clear(); }

    // "<label> <operation> <internalCellID>", numbers written in the classic locale.
    static std::string cellEntry(const std::string& label, const std::string& operation, const RiverReachProperties& cell);
    // The same followed by the step, so that the operation stays the entry's second word.
    static std::string cellEntry(const std::string& label, const std::string& operation, const RiverReachProperties& cell,
                                 double timeStep);
};

// Base of the two flavours below: realises the whole flow-type contract, logging every call,
// including its copies ("createFlowTypeMethodsPointerCopy") and its destruction ("destroyed").
// The operation named as failing throws "<label> fails in <operation>" after logging it.
class RecordingFlowType : public FlowTypeMethods
{
public:
    ~RecordingFlowType() override;

    FlowTypeMethods* createFlowTypeMethodsPointerCopy() const override;
    // interfaceOrCombinerType FlowTypeMethods, realisationType the type text, the double
    // "timeStep" and the string "label".
    ConstructionVariables createConstructionVariables() const override;
    void calculateChangeRate(RiverReachProperties& cell) const override;
    void handDownChangeRate(RiverReachProperties& cell) const override;
    void updateChangeRateDependingParameters(RiverReachProperties& cell) const override;
    double calculateTimeStep(const RiverSystemProperties& system) const override;
    void calculateChange(RiverReachProperties& cell, double timeStep) const override;
    void handDownChange(RiverReachProperties& cell) const override;
    void applyChange(RiverReachProperties& cell) const override;
    void updateOtherParameters(RiverReachProperties& cell) const override;
    void handDownOtherParameters(RiverReachProperties& cell) const override;

    const std::string label;
    const double admissibleTimeStep;
    const std::string failingOperation;

protected:
    RecordingFlowType(CombinerVariables::TypesOfFlowMethods type, CombinerVariables::TypesOfGeneralFlowMethods kind,
                      std::shared_ptr<CallLog> log, double admissibleTimeStep, std::string label,
                      std::string failingOperation);
    RecordingFlowType(const RecordingFlowType& other) = default;

private:
    virtual RecordingFlowType* copyOfFlavour() const = 0;
    void logCall(const std::string& operation, const RiverReachProperties& cell) const;
    void logCall(const std::string& entry) const;

    std::shared_ptr<CallLog> log;
};

// A water flow of any of the three water types (ExplicitKinematicWave by default).
class RecordingWaterFlowType : public RecordingFlowType
{
public:
    // An empty label stands for the type's text.
    RecordingWaterFlowType(std::shared_ptr<CallLog> log, double admissibleTimeStep,
                           CombinerVariables::TypesOfFlowMethods type = CombinerVariables::TypesOfFlowMethods::ExplicitKinematicWave,
                           std::string label = "", std::string failingOperation = "");

private:
    RecordingFlowType* copyOfFlavour() const override;
};

// A flow of type SedimentFlowMethods.
class RecordingSedimentFlowType : public RecordingFlowType
{
public:
    RecordingSedimentFlowType(std::shared_ptr<CallLog> log, double admissibleTimeStep, std::string label = "",
                              std::string failingOperation = "");

private:
    RecordingFlowType* copyOfFlavour() const override;
};

// A change-rate modifier of any type and general kind. Logs every hook, its copies and its
// destruction like the flow types. furtherModificationIterationNecessary answers through a rule
// given the cell and how often modificationBeforeUpdates has run on that cell so far (a count
// kept per internalCellID and carried by the copies).
class RecordingChangeRateModifier : public ChangeRateModifiersType
{
public:
    using IterationRule = std::function<bool(const RiverReachProperties& cell, int passesAtCell)>;

    static IterationRule never();
    static IterationRule always();
    // Asks for further passes until the cell has seen the given number of them.
    static IterationRule untilPasses(int passes);

    RecordingChangeRateModifier(CombinerVariables::TypesOfChangeRateModifiers type,
                                CombinerVariables::TypesOfGeneralFlowMethods kind, std::shared_ptr<CallLog> log,
                                IterationRule iterationRule = never(), std::string label = "",
                                std::string failingOperation = "");
    ~RecordingChangeRateModifier() override;

    ChangeRateModifiersType* createChangeRateModifiersTypePointerCopy() const override;
    // interfaceOrCombinerType ChangeRateModifiersType, realisationType the type text, the bool
    // "ensureModificationAgainstOtherChangeRateModifiers" (false) and the string "label".
    ConstructionVariables createConstructionVariables() const override;
    void inputModification(RiverReachProperties& cell) override;
    void modificationBeforeUpdates(RiverReachProperties& cell) override;
    bool furtherModificationIterationNecessary(const RiverReachProperties& cell) const override;
    void finalModification(RiverReachProperties& cell) override;

    int passesAt(int internalCellID) const;

    const std::string label;
    const std::string failingOperation;

private:
    RecordingChangeRateModifier(const RecordingChangeRateModifier& other) = default;
    void logCall(const std::string& operation, const RiverReachProperties& cell) const;

    std::shared_ptr<CallLog> log;
    IterationRule iterationRule;
    std::map<int, int> passesPerCell;
};

} // namespace Kavrino

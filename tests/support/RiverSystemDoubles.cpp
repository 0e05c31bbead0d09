/*
 * Doubles that return fixed values and append entries to a shared CallLog, so that the order of
 * calls across several objects can be read from one place. Each object holds the log by shared_ptr
 * and hands that pointer to its copies, so a call on a clone lands in the same log as one on the
 * original. Operations on one cell build their entry with CallLog::cellEntry, the others write
 * plain text that starts with the label. The only write to model state is the erosion rate set by
 * the sediment flow kind. Logging dereferences the pointer unchecked, so the log must not be null.
 */
#include "support/RiverSystemDoubles.h"


#include "foundation/Grains.h"
#include "state/RiverReachProperties.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino
{

namespace
{

// Common shape of the construction records in these doubles: type, realisation and the label as a
// one-element list under "label". Fields not set here keep their defaults, so an expected record
// written by hand needs just these three.
ConstructionVariables recordOf(CombinerVariables::TypesOfCombinersAndInterfaces interfaceType, const std::string& realisation,
                               const std::string& label)
{
    ConstructionVariables record;
    record.interfaceOrCombinerType = interfaceType;
    record.realisationType = realisation;
    record.labelledStrings["label"] = {label};
    return record;
}

// Gives whole-system results one element per cell; a system without cells therefore yields empty
// vectors.
std::size_t numberOfCells(const RiverSystemProperties& system)
{
    return system.regularRiverSystemProperties.cellProperties.size();
}

} // namespace

// The base always gets the same calculation method, whatever the label; only the two flags vary.
// They are kept in the base, and the copy method reads them back from there.
LoggingCalcGradient::LoggingCalcGradient(std::string label, std::shared_ptr<CallLog> log, double value, bool usesBedslopeVariable,
                                         bool usesWaterEnergyslopeVariable)
    : CalcGradient(CombinerVariables::TypesOfGradientCalculationMethod::ReturnWaterEnergyslope, usesBedslopeVariable,
                   usesWaterEnergyslopeVariable),
      label(std::move(label)),
      value(value),
      log(std::move(log))
{
}

// Passes the flags explicitly, because the constructor defaults them to false and a copy without
// them would differ from its original. The new object is not kept here, so the caller must take
// ownership.
CalcGradient* LoggingCalcGradient::createCalcGradientMethodPointerCopy() const
{
    return new LoggingCalcGradient(label, log, value, usesBedslopeVariable, usesWaterEnergyslopeVariable);
}

ConstructionVariables LoggingCalcGradient::createConstructionVariables() const
{
    return recordOf(CombinerVariables::TypesOfCombinersAndInterfaces::CalcGradient, "LoggingCalcGradient", label);
}

double LoggingCalcGradient::calculate(const RiverReachProperties& riverReachProperties) const
{
    log->record(CallLog::cellEntry(label, "calculate", riverReachProperties));
    return value;
}

double LoggingCalcGradient::calculate(const RiverSystemProperties& riverSystemProperties, int cellIndex) const
{
    // The cast turns a negative index into a huge one, so at() throws std::out_of_range for it
    // just as for an index past the end, before anything is logged. A valid index logs the same
    // entry as the single-cell overload.
    return calculate(riverSystemProperties.regularRiverSystemProperties.cellProperties.at(static_cast<std::size_t>(cellIndex)));
}

// Writes one entry for the whole system rather than one per cell, so a log shows which overload
// was used.
std::vector<double> LoggingCalcGradient::calculate(const RiverSystemProperties& riverSystemProperties) const
{
    log->record(label + " calculateAll");
    return std::vector<double>(numberOfCells(riverSystemProperties), value);
}

// The two overloads on plain vectors leave no entry, since they receive no cell or system to name.
double LoggingCalcGradient::calculate(const std::vector<double>&, const std::vector<double>&, int) const
{
    return value;
}

// The result is as long as the first vector; the second is not looked at, so differing lengths go
// unnoticed.
std::vector<double> LoggingCalcGradient::calculate(const std::vector<double>& values, const std::vector<double>&) const
{
    return std::vector<double>(values.size(), value);
}

// The reduced slope comes first in the pair. With a value of 0.25 the result is {0.25, 1.25}, so a
// test can tell which of the two was used.
std::pair<double, double> LoggingCalcGradient::calculateReducedAndUnreducedSedimentEnergyslope(const RiverReachProperties& riverReachProperties) const
{
    log->record(CallLog::cellEntry(label, "reducedAndUnreduced", riverReachProperties));
    return {value, value + 1.0};
}

// Two vectors of equal length, reduced first: three cells and a value of 0.25 give three times
// 0.25 and three times 1.25.
std::pair<std::vector<double>, std::vector<double>> LoggingCalcGradient::calculateReducedAndUnreducedSedimentEnergyslope(
    const RiverSystemProperties& riverSystemProperties) const
{
    log->record(label + " reducedAndUnreducedAll");
    const std::size_t cells = numberOfCells(riverSystemProperties);
    return {std::vector<double>(cells, value), std::vector<double>(cells, value + 1.0)};
}

// In the initialisers the names in parentheses mean the parameters, which are moved from. Code
// added to the body would see those emptied parameters, not the members, unless it wrote this->.
LoggingCalcTau::LoggingCalcTau(std::string label, std::shared_ptr<CallLog> log, double value)
    : label(std::move(label)), value(value), log(std::move(log))
{
}

CalcTau* LoggingCalcTau::createCalcTauPointerCopy() const
{
    return new LoggingCalcTau(label, log, value);
}

ConstructionVariables LoggingCalcTau::createConstructionVariables() const
{
    return recordOf(CombinerVariables::TypesOfCombinersAndInterfaces::CalcTau, "LoggingCalcTau", label);
}

// The flow resistance is ignored, so a null pointer is accepted here.
double LoggingCalcTau::calculate(const RiverReachProperties& riverReachProperties, const FlowResistance*) const
{
    log->record(CallLog::cellEntry(label, "calculateTau", riverReachProperties));
    return value;
}

LoggingCalcActiveWidth::LoggingCalcActiveWidth(std::string label, std::shared_ptr<CallLog> log, double value)
    : label(std::move(label)), value(value), log(std::move(log))
{
}

CalcActiveWidth* LoggingCalcActiveWidth::createCalcActiveWidthPointerCopy() const
{
    return new LoggingCalcActiveWidth(label, log, value);
}

ConstructionVariables LoggingCalcActiveWidth::createConstructionVariables() const
{
    return recordOf(CombinerVariables::TypesOfCombinersAndInterfaces::CalcActiveWidth, "LoggingCalcActiveWidth", label);
}

// Neither of the two method collections influences the result or the entry.
double LoggingCalcActiveWidth::calculateActiveWidth(const RiverReachProperties& riverReachProperties, const SedimentFlowMethods&,
                                                    const OverallMethods&) const
{
    log->record(CallLog::cellEntry(label, "calculateActiveWidth", riverReachProperties));
    return value;
}

LoggingAdditionalRiverReachMethod::LoggingAdditionalRiverReachMethod(CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod type,
                                                                     std::string label, std::shared_ptr<CallLog> log)
    : AdditionalRiverReachMethodType(type), label(std::move(label)), log(std::move(log))
{
}

ConstructionVariables LoggingAdditionalRiverReachMethod::createConstructionVariables() const
{
    // The realisation is the text of the type, not the class name, so records of two doubles with
    // different types differ there as well as in the label.
    return recordOf(CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverReachMethodType,
                    CombinerVariables::typeOfAdditionalRiverReachPropertyAndMethodToString(typeOfAdditionalRiverReachPropertyAndMethod), label);
}

AdditionalRiverReachMethodType* LoggingAdditionalRiverReachMethod::createAdditionalRiverReachMethodTypeCopy() const
{
    return new LoggingAdditionalRiverReachMethod(typeOfAdditionalRiverReachPropertyAndMethod, label, log);
}

// No cell is passed in, so the entry has no cell id, unlike that of typeSpecificAction.
void LoggingAdditionalRiverReachMethod::updateAdditionalRiverReachProperty(const RegularRiverReachProperties&, const GeometricalChannelBehaviour*,
                                                                           const RegularRiverReachMethods&)
{
    log->record(label + " updateAdditionalRiverReachProperty");
}

void LoggingAdditionalRiverReachMethod::typeSpecificAction(RiverReachProperties& riverReachProperties, const RegularRiverReachMethods&)
{
    log->record(CallLog::cellEntry(label, "typeSpecificAction", riverReachProperties));
}

// The type arrives as an int and is cast unchecked; the copy method casts it back to int, so the
// value survives the round trip.
LoggingAdditionalRiverSystemMethod::LoggingAdditionalRiverSystemMethod(int typeValue, std::string label, std::shared_ptr<CallLog> log)
    : AdditionalRiverSystemMethodType(static_cast<CombinerVariables::TypesOfAdditionalRiverSystemPropertyAndMethod>(typeValue)),
      label(std::move(label)),
      log(std::move(log))
{
}

// Copying is itself logged, so tests that compare the whole log must expect a "copy" entry for
// each clone made.
AdditionalRiverSystemMethodType* LoggingAdditionalRiverSystemMethod::createAdditionalRiverSystemMethodTypeCopy() const
{
    log->record(label + " copy");
    return new LoggingAdditionalRiverSystemMethod(static_cast<int>(typeOfAdditionalRiverSystemPropertyAndMethod), label, log);
}

ConstructionVariables LoggingAdditionalRiverSystemMethod::createConstructionVariables() const
{
    // The label serves as realisation too, so two of these methods with different labels differ in
    // both places.
    return recordOf(CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverSystemMethodType, label, label);
}

void LoggingAdditionalRiverSystemMethod::updateAdditionalRiverSystemProperty(const RegularRiverSystemProperties&, const OverallParameters&,
                                                                             const RegularRiverSystemMethods&)
{
    log->record(label + " updateAdditionalRiverSystemProperty");
}

void LoggingAdditionalRiverSystemMethod::typeSpecificAction(RiverSystemProperties&, const RegularRiverSystemMethods&)
{
    log->record(label + " typeSpecificAction");
}

LoggingSedimentFlowKind::LoggingSedimentFlowKind(CombinerVariables::TypesOfSedimentFlowMethods type, std::string label,
                                                 std::shared_ptr<CallLog> log, const OverallMethods& overallMethods,
                                                 double admissibleTimeStep, double rateFactor)
    : SedimentFlowTypeMethods(0.5, false, 0.1, overallMethods),
      label(std::move(label)),
      admissibleTimeStep(admissibleTimeStep),
      rateFactor(rateFactor),
      log(std::move(log))
{
    // A member of the base cannot be named in this class's initialiser list, so the type is
    // assigned once the base is built.
    typeOfSedimentFlowMethods = type;
}

// Runs for copies as well: an original and one clone leave two "destroyed" entries with the same
// label. The log outlives the object's last entry because the member still holds it here.
LoggingSedimentFlowKind::~LoggingSedimentFlowKind()
{
    log->record(label + " destroyed");
}

SedimentFlowTypeMethods* LoggingSedimentFlowKind::createSedimentFlowTypeMethodsPointerCopy() const
{
    log->record(label + " copy");
    // The private copy constructor also copies the base part, which the public constructor would
    // have to rebuild from an OverallMethods that is not at hand here.
    return new LoggingSedimentFlowKind(*this);
}

ConstructionVariables LoggingSedimentFlowKind::createConstructionVariables() const
{
    return recordOf(CombinerVariables::TypesOfCombinersAndInterfaces::SedimentFlowTypeMethods,
                    CombinerVariables::typeOfSedimentFlowMethodsToString(typeOfSedimentFlowMethods), label);
}

void LoggingSedimentFlowKind::calculateChangeRate(RiverReachProperties& cell) const
{
    logCall("calculateChangeRate", cell);
    // With a first stratum of 0.2 and a rate factor of 0.5 the erosion rate becomes 0.1; the
    // default factor of 0 gives 0. An empty strata vector makes at() throw, after the call has
    // already been logged.
    cell.regularRiverReachProperties.erosionRate = cell.regularRiverReachProperties.strataPerUnitBedSurface.at(0) * rateFactor;
}

void LoggingSedimentFlowKind::handDownChangeRate(RiverReachProperties& cell) const
{
    logCall("handDownChangeRate", cell);
}

void LoggingSedimentFlowKind::updateChangeRateDependingParameters(RiverReachProperties& cell) const
{
    logCall("updateChangeRateDependingParameters", cell);
}

// The system is ignored, so the step stays the same however the cells change; it is 100.0 unless
// the constructor was given another.
double LoggingSedimentFlowKind::calculateTimeStep(const RiverSystemProperties&) const
{
    log->record(label + " calculateTimeStep");
    return admissibleTimeStep;
}

void LoggingSedimentFlowKind::calculateChange(RiverReachProperties& cell, double timeStep) const
{
    // The time step goes into the entry, so a test can check which step each cell received. The
    // cell itself stays unchanged.
    log->record(CallLog::cellEntry(label, "calculateChange", cell, timeStep));
}

void LoggingSedimentFlowKind::handDownChange(RiverReachProperties& cell) const
{
    logCall("handDownChange", cell);
}

void LoggingSedimentFlowKind::applyChange(RiverReachProperties& cell) const
{
    logCall("applyChange", cell);
}

void LoggingSedimentFlowKind::updateOtherParameters(RiverReachProperties& cell) const
{
    logCall("updateOtherParameters", cell);
}

void LoggingSedimentFlowKind::handDownOtherParameters(RiverReachProperties& cell) const
{
    logCall("handDownOtherParameters", cell);
}

// Shared by the operations that have a cell and no further value to record.
void LoggingSedimentFlowKind::logCall(const std::string& operation, const RiverReachProperties& cell) const
{
    log->record(CallLog::cellEntry(label, operation, cell));
}

} // namespace Kavrino

#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/AdditionalRiverReachMethodType.h"
#include "engine/AdditionalRiverSystemMethodType.h"
#include "hydraulics/CalcGradient.h"
#include "hydraulics/CalcTau.h"
#include "sediment/CalcActiveWidth.h"
#include "sediment/SedimentFlowTypeMethods.h"
#include "support/FlowDoubles.h"

namespace Kavrino
{

// Doubles of the strategies the river-system sweeps call, writing into the CallLog of the flow
// doubles, so that one log holds the whole order of a step. Entries read "<label> <operation>"
// followed by the internalCellID where a cell is involved.

// One slope value everywhere. Logs "<label> calculate <id>" and "<label> reducedAndUnreduced <id>"
// for one cell, "<label> calculateAll" and "<label> reducedAndUnreducedAll" for the whole system.
// The unreduced slope is the value plus 1.
class LoggingCalcGradient : public CalcGradient
{
public:
    LoggingCalcGradient(std::string label, std::shared_ptr<CallLog> log, double value,
                        bool usesBedslopeVariable = false, bool usesWaterEnergyslopeVariable = false);

    CalcGradient* createCalcGradientMethodPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    double calculate(const RiverReachProperties& riverReachProperties) const override;
    double calculate(const RiverSystemProperties& riverSystemProperties, int cellIndex) const override;
    std::vector<double> calculate(const RiverSystemProperties& riverSystemProperties) const override;
    double calculate(const std::vector<double>& values, const std::vector<double>& lengths, int index) const override;
    std::vector<double> calculate(const std::vector<double>& values, const std::vector<double>& lengths) const override;
    std::pair<double, double> calculateReducedAndUnreducedSedimentEnergyslope(const RiverReachProperties& riverReachProperties) const override;
    std::pair<std::vector<double>, std::vector<double>> calculateReducedAndUnreducedSedimentEnergyslope(
        const RiverSystemProperties& riverSystemProperties) const override;

    const std::string label;
    const double value;

private:
    std::shared_ptr<CallLog> log;
};

// Logs "<label> calculateTau <id>" and returns its value.
class LoggingCalcTau : public CalcTau
{
public:
    LoggingCalcTau(std::string label, std::shared_ptr<CallLog> log, double value);

    CalcTau* createCalcTauPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    double calculate(const RiverReachProperties& riverReachProperties, const FlowResistance* flowResistance) const override;

    const std::string label;
    const double value;

private:
    std::shared_ptr<CallLog> log;
};

// Logs "<label> calculateActiveWidth <id>" and returns its value; remembers the sediment flow it saw.
class LoggingCalcActiveWidth : public CalcActiveWidth
{
public:
    LoggingCalcActiveWidth(std::string label, std::shared_ptr<CallLog> log, double value);

    CalcActiveWidth* createCalcActiveWidthPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    double calculateActiveWidth(const RiverReachProperties& riverReachProperties,
                                const SedimentFlowMethods& sedimentFlowMethods,
                                const OverallMethods& overallMethods) const override;

    const std::string label;
    const double value;

private:
    std::shared_ptr<CallLog> log;
};

// Logs "<label> updateAdditionalRiverReachProperty" and "<label> typeSpecificAction <id>".
class LoggingAdditionalRiverReachMethod : public AdditionalRiverReachMethodType
{
public:
    LoggingAdditionalRiverReachMethod(CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod type, std::string label,
                                      std::shared_ptr<CallLog> log);

    ConstructionVariables createConstructionVariables() const override;
    AdditionalRiverReachMethodType* createAdditionalRiverReachMethodTypeCopy() const override;
    void updateAdditionalRiverReachProperty(const RegularRiverReachProperties& regularRiverReachProperties,
                                            const GeometricalChannelBehaviour* geometricalChannelBehaviour,
                                            const RegularRiverReachMethods& regularRiverReachMethods) override;
    void typeSpecificAction(RiverReachProperties& riverReachProperties, const RegularRiverReachMethods& regularRiverReachMethods) override;

    const std::string label;

private:
    std::shared_ptr<CallLog> log;
};

// A system-wide method (the system has none of its own) of a chosen type value; logs
// "<label> updateAdditionalRiverSystemProperty" and "<label> typeSpecificAction".
class LoggingAdditionalRiverSystemMethod : public AdditionalRiverSystemMethodType
{
public:
    LoggingAdditionalRiverSystemMethod(int typeValue, std::string label, std::shared_ptr<CallLog> log);

    AdditionalRiverSystemMethodType* createAdditionalRiverSystemMethodTypeCopy() const override;
    // realisationType the label.
    ConstructionVariables createConstructionVariables() const override;
    void updateAdditionalRiverSystemProperty(const RegularRiverSystemProperties& regularRiverSystemProperties,
                                             const OverallParameters& overallParameters,
                                             const RegularRiverSystemMethods& regularRiverSystemMethods) override;
    void typeSpecificAction(RiverSystemProperties& riverSystemProperties, const RegularRiverSystemMethods& regularRiverSystemMethods) override;

    const std::string label;

private:
    std::shared_ptr<CallLog> log;
};

// A sediment flow kind that logs every operation "<label> <operation> <id>", its copies
// ("<label> copy") and its destruction ("<label> destroyed"). Its change rate sets the cell's
// erosionRate to the active layer times the rate factor; its time step is fixed.
class LoggingSedimentFlowKind : public SedimentFlowTypeMethods
{
public:
    LoggingSedimentFlowKind(CombinerVariables::TypesOfSedimentFlowMethods type, std::string label, std::shared_ptr<CallLog> log,
                            const OverallMethods& overallMethods, double admissibleTimeStep = 100.0, double rateFactor = 0.0);
    ~LoggingSedimentFlowKind() override;

    SedimentFlowTypeMethods* createSedimentFlowTypeMethodsPointerCopy() const override;
    // realisationType the type text, labelledStrings "label".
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
    const double rateFactor;

private:
    LoggingSedimentFlowKind(const LoggingSedimentFlowKind& other) = default;
    void logCall(const std::string& operation, const RiverReachProperties& cell) const;

    std::shared_ptr<CallLog> log;
};

} // namespace Kavrino

#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/AdditionalRiverReachMethodType.h"
#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "hydraulics/CalcGradient.h"
#include "hydraulics/CalcTau.h"
#include "hydraulics/FlowResistance.h"
#include "sediment/CalcActiveWidth.h"
#include "sediment/CalcBedloadVelocity.h"

namespace Kavrino
{

// Test doubles of the strategy interfaces the engine holds. Each writes a record of its
// interface type with realisationType "<class name>" and its parameters, so that copies and
// records can be told apart.

// The same slope in every cell and at every list position.
class FixedValueCalcGradient : public CalcGradient
{
public:
    explicit FixedValueCalcGradient(double value, bool usesBedslopeVariable = false, bool usesWaterEnergyslopeVariable = false);

    CalcGradient* createCalcGradientMethodPointerCopy() const override;
    // labelledDoubles "value", labelledBools "usesBedslopeVariable", "usesWaterEnergyslopeVariable".
    ConstructionVariables createConstructionVariables() const override;
    double calculate(const RiverReachProperties& riverReachProperties) const override;
    double calculate(const RiverSystemProperties& riverSystemProperties, int cellIndex) const override;
    std::vector<double> calculate(const RiverSystemProperties& riverSystemProperties) const override;
    double calculate(const std::vector<double>& values, const std::vector<double>& lengths, int index) const override;
    std::vector<double> calculate(const std::vector<double>& values, const std::vector<double>& lengths) const override;

    const double value;
};

// Returns its value and remembers the law it was given.
class FixedValueCalcTau : public CalcTau
{
public:
    explicit FixedValueCalcTau(double value);

    CalcTau* createCalcTauPointerCopy() const override;
    // labelledDoubles "value".
    ConstructionVariables createConstructionVariables() const override;
    double calculate(const RiverReachProperties& riverReachProperties, const FlowResistance* flowResistance) const override;

    const double value;
    mutable const FlowResistance* lastFlowResistance = nullptr;
    mutable int numberOfCalls = 0;
};

// Returns its value and remembers what it was given.
class FixedValueCalcActiveWidth : public CalcActiveWidth
{
public:
    explicit FixedValueCalcActiveWidth(double value);

    CalcActiveWidth* createCalcActiveWidthPointerCopy() const override;
    // labelledDoubles "value".
    ConstructionVariables createConstructionVariables() const override;
    double calculateActiveWidth(const RiverReachProperties& riverReachProperties,
                                const SedimentFlowMethods& sedimentFlowMethods,
                                const OverallMethods& overallMethods) const override;

    const double value;
    mutable const SedimentFlowMethods* lastSedimentFlowMethods = nullptr;
    mutable const OverallMethods* lastOverallMethods = nullptr;
};

class FixedValueCalcBedloadVelocity : public CalcBedloadVelocity
{
public:
    explicit FixedValueCalcBedloadVelocity(double value);

    CalcBedloadVelocity* createCalcBedloadVelocityPointerCopy() const override;
    // labelledDoubles "value".
    ConstructionVariables createConstructionVariables() const override;
    double calculate(const RiverReachProperties& riverReachProperties) const override;

    const double value;
};

// A Darcy-Weisbach law with one fixed friction factor for every depth and velocity; depth
// solving, discharge and velocity come from the interface's own bodies. By default the Froude
// cap (maximum Froude number 100) and the minimum hydraulic slope (-1e6) do not interfere.
class FixedValueFlowResistance : public FlowResistance
{
public:
    explicit FixedValueFlowResistance(double frictionFactor,
                                      double maximumFroudeNumber = 100.0,
                                      double minimumHydraulicSlope = -1.0e6,
                                      CombinerVariables::TypesOfNumericRootFinder typeOfNumericRootFinder = CombinerVariables::TypesOfNumericRootFinder::RiddersMethod);

    FlowResistance* createFlowResistancePointerCopy() const override;
    // The shared labels with realisationType "DarcyWeisbachFlowResistance" and labelledDoubles "frictionFactor".
    ConstructionVariables createConstructionVariables() const override;
    PowerLawRelation dischargeAsPowerLawFunctionOfWaterVolumeInReach(const RiverReachProperties& riverReachProperties) const override;
    double returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(double maximumFlowDepth, const RiverReachProperties& riverReachProperties) const override;
    PowerLawRelation darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth(const RiverReachProperties& riverReachProperties) const override;
    double returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity(double flowVelocity, const RiverReachProperties& riverReachProperties) const override;
    InternalParameters getInternalParameters() const override;
    void setInternalParameters(const InternalParameters& internalParameters) override;

    std::set<int> getIteratedCellIDs() const { return iteratedCellIDs.toSet(); }

    double frictionFactor;

private:
    FixedValueFlowResistance(const FixedValueFlowResistance& toCopy, int);
};

// Appends to a log shared with its copies: "<label> update" on each property update and
// "<label> action <internalCellID> <number of actions so far, copies included>" on each action.
// With a failure text the action throws it after logging.
class RecordingAdditionalRiverReachMethodType : public AdditionalRiverReachMethodType
{
public:
    RecordingAdditionalRiverReachMethodType(CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod type,
                                            const std::string& label,
                                            std::vector<std::string>* log,
                                            const std::string& failureText = std::string());

    // realisationType the type's text, labelledStrings "label".
    ConstructionVariables createConstructionVariables() const override;
    AdditionalRiverReachMethodType* createAdditionalRiverReachMethodTypeCopy() const override;
    void updateAdditionalRiverReachProperty(const RegularRiverReachProperties& regularRiverReachProperties,
                                            const GeometricalChannelBehaviour* geometricalChannelBehaviour,
                                            const RegularRiverReachMethods& regularRiverReachMethods) override;
    void typeSpecificAction(RiverReachProperties& riverReachProperties, const RegularRiverReachMethods& regularRiverReachMethods) override;

    const std::string label;
    std::vector<std::string>* const log; // not owned
    const std::string failureText;
    int numberOfActions = 0;
    const RegularRiverReachProperties* lastRegularRiverReachProperties = nullptr;
    const GeometricalChannelBehaviour* lastGeometricalChannelBehaviour = nullptr;
    const RegularRiverReachMethods* lastRegularRiverReachMethods = nullptr;
};

} // namespace Kavrino

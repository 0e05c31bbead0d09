/*
 * Supplies engine strategies that return preset values instead of computing them, so tests can
 * control what the engine receives. The fixed-value classes ignore the river state when giving
 * their result, and some also keep the arguments of the last call for a test to inspect. The
 * recording method type writes each call to a log owned by the test and can fail on demand. Copies
 * come back as raw pointers from new, so the caller has to take ownership.
 */
#include "support/EngineDoubles.h"

#include <sstream>

#include "state/RegularRiverSystemProperties.h"
#include "state/RiverReachProperties.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino
{

namespace
{

// The value is stored as a list with one element, as the labelled maps hold vectors even for
// scalars.
ConstructionVariables recordWithValue(CombinerVariables::TypesOfCombinersAndInterfaces type, const std::string& realisationType, double value)
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = type;
    result.realisationType = realisationType;
    result.labelledDoubles["value"] = std::vector<double>(1, value);
    return result;
}

} // namespace

// The base class needs one of the known gradient types, so this double shares
// SimpleDownstreamTwoCellGradient with it. Only the realisation text in its record tells the
// double by name.
FixedValueCalcGradient::FixedValueCalcGradient(double value, bool usesBedslopeVariable, bool usesWaterEnergyslopeVariable) :
    CalcGradient(CombinerVariables::TypesOfGradientCalculationMethod::SimpleDownstreamTwoCellGradient, usesBedslopeVariable, usesWaterEnergyslopeVariable),
    value(value)
{
}

// Hands over both flags along with the value, so a copy declares the same use of bed slope and
// water energy slope as its source.
CalcGradient* FixedValueCalcGradient::createCalcGradientMethodPointerCopy() const
{
    return new FixedValueCalcGradient(value, usesBedslopeVariable, usesWaterEnergyslopeVariable);
}

ConstructionVariables FixedValueCalcGradient::createConstructionVariables() const
{
    ConstructionVariables result = recordWithValue(CombinerVariables::TypesOfCombinersAndInterfaces::CalcGradient, "FixedValueCalcGradient", value);
    result.labelledBools["usesBedslopeVariable"] = std::vector<bool>(1, usesBedslopeVariable);
    result.labelledBools["usesWaterEnergyslopeVariable"] = std::vector<bool>(1, usesWaterEnergyslopeVariable);
    return result;
}

double FixedValueCalcGradient::calculate(const RiverReachProperties&) const
{
    return value;
}

// The value does not depend on the cell, yet the index is still checked: at() throws when it is
// too large, and a negative index turns into a huge size_t and throws as well.
double FixedValueCalcGradient::calculate(const RiverSystemProperties& riverSystemProperties, int cellIndex) const
{
    return calculate(riverSystemProperties.regularRiverSystemProperties.cellProperties.at(static_cast<std::size_t>(cellIndex)));
}

// Gives one entry per cell in cell order, and an empty vector for a system without cells.
std::vector<double> FixedValueCalcGradient::calculate(const RiverSystemProperties& riverSystemProperties) const
{
    std::vector<double> result;
    for (const RiverReachProperties& cell : riverSystemProperties.regularRiverSystemProperties.cellProperties)
    {
        result.push_back(calculate(cell));
    }
    return result;
}

// Unlike the overload for a river system, this one does not look at the index, so an index outside
// the vectors goes unnoticed.
double FixedValueCalcGradient::calculate(const std::vector<double>&, const std::vector<double>&, int) const
{
    return value;
}

// The length comes from the first vector alone. Three entries and a value of 0.02 give {0.02,
// 0.02, 0.02}, whatever the size of the second.
std::vector<double> FixedValueCalcGradient::calculate(const std::vector<double>& values, const std::vector<double>&) const
{
    return std::vector<double>(values.size(), value);
}

FixedValueCalcTau::FixedValueCalcTau(double value) : value(value)
{
}

// Builds the copy from the value only, so the call count and the last flow resistance stay with
// the original. A test that inspects them must hold the very object that was called.
CalcTau* FixedValueCalcTau::createCalcTauPointerCopy() const
{
    return new FixedValueCalcTau(value);
}

ConstructionVariables FixedValueCalcTau::createConstructionVariables() const
{
    return recordWithValue(CombinerVariables::TypesOfCombinersAndInterfaces::CalcTau, "FixedValueCalcTau", value);
}

double FixedValueCalcTau::calculate(const RiverReachProperties&, const FlowResistance* flowResistance) const
{
    // Keeps the bare pointer, which may be null and is valid only as long as the caller's object.
    // Being a const method, it can write these fields only because they are mutable.
    lastFlowResistance = flowResistance;
    ++numberOfCalls;
    return value;
}

FixedValueCalcActiveWidth::FixedValueCalcActiveWidth(double value) : value(value)
{
}

CalcActiveWidth* FixedValueCalcActiveWidth::createCalcActiveWidthPointerCopy() const
{
    return new FixedValueCalcActiveWidth(value);
}

ConstructionVariables FixedValueCalcActiveWidth::createConstructionVariables() const
{
    return recordWithValue(CombinerVariables::TypesOfCombinersAndInterfaces::CalcActiveWidth, "FixedValueCalcActiveWidth", value);
}

double FixedValueCalcActiveWidth::calculateActiveWidth(const RiverReachProperties&, const SedimentFlowMethods& sedimentFlowMethods, const OverallMethods& overallMethods) const
{
    // Stores addresses of the arguments, not copies, so a test can check that exactly its own
    // objects were passed. They must still exist if they are to be read through these pointers.
    lastSedimentFlowMethods = &sedimentFlowMethods;
    lastOverallMethods = &overallMethods;
    return value;
}

FixedValueCalcBedloadVelocity::FixedValueCalcBedloadVelocity(double value) : value(value)
{
}

CalcBedloadVelocity* FixedValueCalcBedloadVelocity::createCalcBedloadVelocityPointerCopy() const
{
    return new FixedValueCalcBedloadVelocity(value);
}

ConstructionVariables FixedValueCalcBedloadVelocity::createConstructionVariables() const
{
    return recordWithValue(CombinerVariables::TypesOfCombinersAndInterfaces::CalcBedloadVelocity, "FixedValueCalcBedloadVelocity", value);
}

double FixedValueCalcBedloadVelocity::calculate(const RiverReachProperties&) const
{
    return value;
}

FixedValueFlowResistance::FixedValueFlowResistance(double frictionFactor,
                                                   double maximumFroudeNumber,
                                                   double minimumHydraulicSlope,
                                                   CombinerVariables::TypesOfNumericRootFinder typeOfNumericRootFinder) :
    FlowResistance({0.5, 1.0e-9, 100, false, maximumFroudeNumber, minimumHydraulicSlope, typeOfNumericRootFinder}),
    frictionFactor(frictionFactor)
{
}

// The unnamed int carries no information and only sets this constructor apart from the copy
// constructor. The base is rebuilt from its settings and its set of iterated cell IDs, so a copy
// keeps both along with the friction factor.
FixedValueFlowResistance::FixedValueFlowResistance(const FixedValueFlowResistance& toCopy, int) :
    FlowResistance(toCopy.iterationSettings(), toCopy.iteratedCellIDs.toSet()),
    frictionFactor(toCopy.frictionFactor)
{
}

FlowResistance* FixedValueFlowResistance::createFlowResistancePointerCopy() const
{
    return new FixedValueFlowResistance(*this, 0);
}

ConstructionVariables FixedValueFlowResistance::createConstructionVariables() const
{
    // The base class writes the shared part under the Darcy-Weisbach type, then the friction
    // factor is added. Unlike the other fixed-value doubles, this one does not put its own class
    // name in the record.
    ConstructionVariables result = createFlowResistanceBaseConstructionVariables(CombinerVariables::TypesOfFlowResistance::DarcyWeisbachFlowResistance);
    result.labelledDoubles["frictionFactor"] = std::vector<double>(1, frictionFactor);
    return result;
}

PowerLawRelation FixedValueFlowResistance::dischargeAsPowerLawFunctionOfWaterVolumeInReach(const RiverReachProperties&) const
{
    return PowerLawRelation(false);
}

double FixedValueFlowResistance::returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowDepth(double, const RiverReachProperties&) const
{
    return frictionFactor;
}

PowerLawRelation FixedValueFlowResistance::darcyWeisbachFrictionFactorFAsPowerLawFunctionOfFlowDepth(const RiverReachProperties&) const
{
    return PowerLawRelation(0.0, frictionFactor, 0.0);
}

double FixedValueFlowResistance::returnCurrentDarcyWeisbachFrictionFactorFBasedOnFlowVelocity(double, const RiverReachProperties&) const
{
    return frictionFactor;
}

// Returns the friction factor in the form that setInternalParameters reads back, so a saved state
// can be restored later.
FlowResistance::InternalParameters FixedValueFlowResistance::getInternalParameters() const
{
    return InternalParameters(CombinerVariables::TypesOfFlowResistance::DarcyWeisbachFlowResistance, std::vector<double>(1, frictionFactor));
}

void FixedValueFlowResistance::setInternalParameters(const InternalParameters& internalParameters)
{
    // Only the first number is used and the type in the pair is not compared. An empty list makes
    // at() throw and leaves the friction factor unchanged.
    frictionFactor = internalParameters.second.at(0);
}

// The log belongs to the caller. It must not be null and must outlive this object and its copies,
// as both logging methods write through it unchecked.
RecordingAdditionalRiverReachMethodType::RecordingAdditionalRiverReachMethodType(CombinerVariables::TypesOfAdditionalRiverReachPropertyAndMethod type,
                                                                                 const std::string& label,
                                                                                 std::vector<std::string>* log,
                                                                                 const std::string& failureText) :
    AdditionalRiverReachMethodType(type),
    label(label),
    log(log),
    failureText(failureText)
{
}

// Only the type and the label enter the record. The log pointer and the failure text do not, so
// they cannot be recovered from it.
ConstructionVariables RecordingAdditionalRiverReachMethodType::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::AdditionalRiverReachMethodType;
    result.realisationType = CombinerVariables::typeOfAdditionalRiverReachPropertyAndMethodToString(typeOfAdditionalRiverReachPropertyAndMethod);
    result.labelledStrings["label"] = std::vector<std::string>(1, label);
    return result;
}

// Goes through the copy constructor because the log must come along: original and copy then write
// to the same list, and their entries appear in the order of the calls.
AdditionalRiverReachMethodType* RecordingAdditionalRiverReachMethodType::createAdditionalRiverReachMethodTypeCopy() const
{
    return new RecordingAdditionalRiverReachMethodType(*this);
}

void RecordingAdditionalRiverReachMethodType::updateAdditionalRiverReachProperty(const RegularRiverReachProperties& regularRiverReachProperties,
                                                                                 const GeometricalChannelBehaviour* geometricalChannelBehaviour,
                                                                                 const RegularRiverReachMethods& regularRiverReachMethods)
{
    // Remembers the addresses it was given so a test can compare identities. The pointer to the
    // methods is also overwritten by typeSpecificAction, so it reflects whichever of the two ran
    // last.
    lastRegularRiverReachProperties = &regularRiverReachProperties;
    lastGeometricalChannelBehaviour = geometricalChannelBehaviour;
    lastRegularRiverReachMethods = &regularRiverReachMethods;
    log->push_back(label + " update");
}

void RecordingAdditionalRiverReachMethodType::typeSpecificAction(RiverReachProperties& riverReachProperties, const RegularRiverReachMethods& regularRiverReachMethods)
{
    lastRegularRiverReachMethods = &regularRiverReachMethods;
    ++numberOfActions;
    std::ostringstream entry;
    // With label "a", cell 2 and the third action of this object, the entry reads "a action 2 3".
    entry << label << " action " << riverReachProperties.internalCellID << " " << numberOfActions;
    log->push_back(entry.str());
    // The entry is logged before the throw, so a failing action still shows up in the log and in
    // the count. What is thrown is a std::string, which a handler for std::exception does not
    // catch. An empty text means the action succeeds.
    if (!failureText.empty())
    {
        throw failureText;
    }
}

} // namespace Kavrino

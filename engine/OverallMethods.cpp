/*
 * Owns the five calculation strategies of a simulation and writes them into a record. The filling
 * constructor copies what it is given, the destructor releases the copies, and
 * createConstructionVariables asks each strategy for its own record and files it under the
 * member's name. That last step dereferences all five pointers, so it needs an object built with
 * strategies.
 */
#include "engine/OverallMethods.h"

#include <vector>

#include "hydraulics/CalcGradient.h"
#include "hydraulics/FlowResistance.h"
#include "sediment/CalcBedloadVelocity.h"

namespace Kavrino
{

OverallMethods::OverallMethods() = default;

// Inside the parentheses a name means the parameter, outside them the member. Each argument is
// dereferenced for its own copy operation, and the unique_ptr takes over the returned object.
OverallMethods::OverallMethods(const CalcGradient* bedSlopeCalculationMethod,
                               const CalcGradient* waterEnergySlopeCalculationMethod,
                               const CalcGradient* sedimentEnergySlopeCalculationMethod,
                               const FlowResistance* flowResistance,
                               const CalcBedloadVelocity* bedloadVelocityCalculationMethod) :
    bedSlopeCalculationMethod(bedSlopeCalculationMethod->createCalcGradientMethodPointerCopy()),
    waterEnergySlopeCalculationMethod(waterEnergySlopeCalculationMethod->createCalcGradientMethodPointerCopy()),
    sedimentEnergySlopeCalculationMethod(sedimentEnergySlopeCalculationMethod->createCalcGradientMethodPointerCopy()),
    flowResistance(flowResistance->createFlowResistancePointerCopy()),
    bedloadVelocityCalculationMethod(bedloadVelocityCalculationMethod->createCalcBedloadVelocityPointerCopy())
{
}

// Defined where the strategy headers are included: the class header merely declares these types,
// and deleting through unique_ptr needs them complete.
OverallMethods::~OverallMethods()
{
    // Member order, not the reverse order of destruction.
    bedSlopeCalculationMethod.reset();
    waterEnergySlopeCalculationMethod.reset();
    sedimentEnergySlopeCalculationMethod.reset();
    flowResistance.reset();
    bedloadVelocityCalculationMethod.reset();
}

ConstructionVariables OverallMethods::createConstructionVariables() const
{
    ConstructionVariables result;
    result.interfaceOrCombinerType = CombinerVariables::TypesOfCombinersAndInterfaces::OverallMethods;
    // Labelled objects are lists, so a single strategy is stored as a list of one.
    result.labelledObjects["bedSlopeCalculationMethod"] = std::vector<ConstructionVariables>(1, bedSlopeCalculationMethod->createConstructionVariables());
    result.labelledObjects["waterEnergySlopeCalculationMethod"] = std::vector<ConstructionVariables>(1, waterEnergySlopeCalculationMethod->createConstructionVariables());
    result.labelledObjects["sedimentEnergySlopeCalculationMethod"] = std::vector<ConstructionVariables>(1, sedimentEnergySlopeCalculationMethod->createConstructionVariables());
    result.labelledObjects["flowResistance"] = std::vector<ConstructionVariables>(1, flowResistance->createConstructionVariables());
    result.labelledObjects["bedloadVelocityCalculationMethod"] = std::vector<ConstructionVariables>(1, bedloadVelocityCalculationMethod->createConstructionVariables());
    return result;
}

} // namespace Kavrino

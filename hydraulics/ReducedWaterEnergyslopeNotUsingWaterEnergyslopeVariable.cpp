/*
 * Computes the slope that drives bedload from a slope method held inside the object, not from the
 * water energy slope stored in the cell. Each calculation here runs in two steps: the owned method
 * gives the simple slope, then the inherited convertSimpleToReducedSlope reduces it with the
 * values kept in the base. The one-cell, whole-system and storage-reusing forms differ in where
 * the slopes come from and are put, not in these steps. Copies, records and the factory carry the
 * owned method along with the five values.
 */
#include "hydraulics/ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable.h"

#include <memory>

#include "state/RegularRiverSystemProperties.h"
#include "state/RiverReachProperties.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino
{

namespace
{

// The cast turns a negative index into a huge position, so at() throws std::out_of_range for it
// just as for an index past the last cell.
const RiverReachProperties& cellAt(const RiverSystemProperties& riverSystemProperties, int cellIndex)
{
    return riverSystemProperties.regularRiverSystemProperties.cellProperties.at(static_cast<std::size_t>(cellIndex));
}

} // namespace

// The base is built first, so its checks of the values throw before the method is copied. In the
// last initialiser the name before the arrow is the parameter, not the member that it hides. The
// false leaves the flag for the stored water energy slope unset.
ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable::ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable(
    const CalcGradient* simpleWaterEnergyslopeCalculationMethod, double stressPartitioningExponent,
    bool calculationBasedOnqInsteadOfh, double maximumFroudeNumber, bool ensureMinimumInputSlope, double minimumInputSlope) :
    ReducedWaterEnergyslope(CombinerVariables::TypesOfGradientCalculationMethod::ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable,
                            false, stressPartitioningExponent, calculationBasedOnqInsteadOfh, maximumFroudeNumber,
                            ensureMinimumInputSlope, minimumInputSlope),
    simpleWaterEnergyslopeCalculationMethod(simpleWaterEnergyslopeCalculationMethod->createCalcGradientMethodPointerCopy())
{
}

ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable::~ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable() = default;

// Gives the caller a new object to own. The constructor clones the method again, so the two
// objects do not share one, and the base draws a new identity, so a conversion that a cell
// remembers for one object is not taken for the other's.
CalcGradient* ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable::createCalcGradientMethodPointerCopy() const
{
    return new ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable(simpleWaterEnergyslopeCalculationMethod.get(),
                                                                       stressPartitioningExponent, calculationBasedOnqInsteadOfh,
                                                                       maximumFroudeNumber, ensureMinimumInputSlope,
                                                                       minimumInputSlope);
}

namespace
{

// The simple slope it reduces is read before the five values.
std::vector<ParameterDescription> withSimpleSlope(std::vector<ParameterDescription> reducedSlopeParameters)
{
    std::vector<ParameterDescription> parameters{strategyParameter(
        "simpleWaterEnergyslopeCalculationMethod", CombinerVariables::TypesOfCombinersAndInterfaces::CalcGradient,
        "Simple water energy slope calculation method:")};
    for (ParameterDescription& parameter : reducedSlopeParameters)
    {
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

} // namespace

// The owned method goes in as its own nested record, ahead of the five numbers and flags.
ConstructionVariables ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({simpleWaterEnergyslopeCalculationMethod->createConstructionVariables(),
                                             stressPartitioningExponent, calculationBasedOnqInsteadOfh,
                                             maximumFroudeNumber, ensureMinimumInputSlope, minimumInputSlope});
}

const DescribedRealisation<CalcGradient>& ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfGradientCalculationMethod;
    // Built once, on the first call, and shared by later ones. The owned method is read first but
    // reported last, so a new parameter has to be added to both orders, to the factory below and
    // to createConstructionVariables.
    static const DescribedRealisation<CalcGradient> described{
        describedRealisation(Interfaces::CalcGradient, Type::ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable,
                             withSimpleSlope(reducedSlopeParameters(std::string())))
            .reportedAs({"stressPartitioningExponent", "calculationBasedOnqInsteadOfh", "maximumFroudeNumber",
                         "ensureMinimumInputSlope", "minimumInputSlope", "simpleWaterEnergyslopeCalculationMethod"}),
        [](const ParameterValues& values) -> std::unique_ptr<CalcGradient>
        {
            return std::make_unique<ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable>(
                values.strategy<CalcGradient>("simpleWaterEnergyslopeCalculationMethod"),
                values.number("stressPartitioningExponent"), values.flag("calculationBasedOnqInsteadOfh"),
                values.number("maximumFroudeNumber"), values.flag("ensureMinimumInputSlope"),
                values.number("minimumInputSlope"));
        }};
    return described;
}

double ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable::calculate(const RiverReachProperties& riverReachProperties) const
{
    return convertSimpleToReducedSlope(simpleWaterEnergyslopeCalculationMethod->calculate(riverReachProperties), riverReachProperties);
}

double ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable::calculate(const RiverSystemProperties& riverSystemProperties,
                                                                           int cellIndex) const
{
    // The cell is looked up before the owned method runs, so a bad index fails here with
    // std::out_of_range, whereas the pair form for one cell lets the owned method fail first.
    const RiverReachProperties& cell = cellAt(riverSystemProperties, cellIndex);
    const double unreduced = simpleWaterEnergyslopeCalculationMethod->calculate(riverSystemProperties, cellIndex);
    return convertSimpleToReducedSlope(unreduced, cell);
}

std::vector<double> ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable::calculate(const RiverSystemProperties& riverSystemProperties) const
{
    return convertSimpleToReducedSlope(simpleWaterEnergyslopeCalculationMethod->calculate(riverSystemProperties), riverSystemProperties);
}

std::pair<double, double> ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable::calculateReducedAndUnreducedSedimentEnergyslope(
    const RiverReachProperties& riverReachProperties) const
{
    const double unreduced = simpleWaterEnergyslopeCalculationMethod->calculate(riverReachProperties);
    // The second value is the owned method's slope just as it was returned: a simple slope of
    // 0.004 that reduces to 0.001 gives the pair (0.001, 0.004).
    return std::make_pair(convertSimpleToReducedSlope(unreduced, riverReachProperties), unreduced);
}

std::pair<double, double> ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable::calculateReducedAndUnreducedSedimentEnergyslope(
    const RiverSystemProperties& riverSystemProperties, int cellIndex) const
{
    // The owned method answers first, so that its own failures come before the range check here.
    const double unreduced = simpleWaterEnergyslopeCalculationMethod->calculate(riverSystemProperties, cellIndex);
    const RiverReachProperties& cell = cellAt(riverSystemProperties, cellIndex);
    return std::make_pair(convertSimpleToReducedSlope(unreduced, cell), unreduced);
}

std::pair<std::vector<double>, std::vector<double>>
ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable::calculateReducedAndUnreducedSedimentEnergyslope(
    const RiverSystemProperties& riverSystemProperties) const
{
    std::vector<double> unreduced = simpleWaterEnergyslopeCalculationMethod->calculate(riverSystemProperties);
    std::vector<double> reduced = convertSimpleToReducedSlope(unreduced, riverSystemProperties);
    // The reduction has to be finished by now, since it reads the list that is moved out here.
    // Both lists are handed over without copying their elements.
    return std::make_pair(std::move(reduced), std::move(unreduced));
}

void ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable::calculateInto(const RiverSystemProperties& riverSystemProperties,
                                                                            std::vector<double>& slopes) const
{
    simpleWaterEnergyslopeCalculationMethod->calculateInto(riverSystemProperties, slopes);
    // The vector is input and output at once, which this conversion permits, so no second list is
    // needed. Until the call returns, slopes can still hold unreduced values, and an exception can
    // leave them there.
    convertSimpleToReducedSlope(slopes, riverSystemProperties, stressPartitioningExponent, maximumFroudeNumber,
                                calculationBasedOnqInsteadOfh, slopes);
}

void ReducedWaterEnergyslopeNotUsingWaterEnergyslopeVariable::calculateReducedAndUnreducedSedimentEnergyslopeInto(
    const RiverSystemProperties& riverSystemProperties, std::vector<double>& reduced, std::vector<double>& unreduced) const
{
    simpleWaterEnergyslopeCalculationMethod->calculateInto(riverSystemProperties, unreduced);
    // The caller must pass two different vectors, because reduced slopes written into the same one
    // would overwrite the simple slopes that are also asked for.
    convertSimpleToReducedSlope(unreduced, riverSystemProperties, stressPartitioningExponent, maximumFroudeNumber,
                                calculationBasedOnqInsteadOfh, reduced);
}

} // namespace Kavrino

/*
 * Hands out the bed slope already stored in each cell, raised to a lower bound where it falls
 * below it; nothing is derived from levels. The one-cell forms meet in the reach form, while the
 * whole-system forms pass the choice of bedslope and the bound to shared cell steps. The bound is
 * fixed at construction and goes into copies and records.
 */
#include "hydraulics/ReturnBedslope.h"

#include <limits>
#include <memory>
#include <string>

#include "hydraulics/CalcGradientCellSteps.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

namespace
{

const char listFormMessage[] = "Within ReturnBedslope the method is not defined for levels and lengths as input parameters";

} // namespace

// lowest() is the most negative finite double. min() would be the smallest positive normal one and
// would lift zero and negative slopes.
ReturnBedslope::ReturnBedslope() : ReturnBedslope(std::numeric_limits<double>::lowest())
{
}

// The first flag marks a dependence on the stored bed slope, the second one on the stored water
// energy slope. A bed slope must therefore be in the cell before this method is asked.
ReturnBedslope::ReturnBedslope(double minimumSlope) :
    CalcGradient(CombinerVariables::TypesOfGradientCalculationMethod::ReturnBedslope, true, false),
    minimumSlope(minimumSlope)
{
}

ReturnBedslope::~ReturnBedslope() = default;

CalcGradient* ReturnBedslope::createCalcGradientMethodPointerCopy() const
{
    return new ReturnBedslope(minimumSlope);
}

ConstructionVariables ReturnBedslope::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({minimumSlope});
}

const DescribedRealisation<CalcGradient>& ReturnBedslope::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfGradientCalculationMethod;
    static const DescribedRealisation<CalcGradient> described{
        describedRealisation(Interfaces::CalcGradient, Type::ReturnBedslope, {minimumSlopeParameter()}),
        [](const ParameterValues& values) -> std::unique_ptr<CalcGradient>
        {
            return std::make_unique<ReturnBedslope>(values.number("minimumSlope"));
        }};
    return described;
}

double ReturnBedslope::calculate(const RiverReachProperties& riverReachProperties) const
{
    // With a bound of 0.001, a stored slope of 0.0004 gives 0.001, while 0.02 passes unchanged.
    return CalcGradientCellSteps::boundedFromBelow(riverReachProperties.regularRiverReachProperties.bedslope, minimumSlope);
}

double ReturnBedslope::calculate(const RiverSystemProperties& riverSystemProperties, int cellIndex) const
{
    return calculate(CalcGradientCellSteps::cellAt(riverSystemProperties, cellIndex));
}

std::vector<double> ReturnBedslope::calculate(const RiverSystemProperties& riverSystemProperties) const
{
    return CalcGradientCellSteps::storedSlopesBoundedFromBelow(riverSystemProperties,
                                                               CombinerVariables::TypesOfRegularRiverReachProperties::bedslope, minimumSlope);
}

void ReturnBedslope::calculateInto(const RiverSystemProperties& riverSystemProperties, std::vector<double>& slopes) const
{
    CalcGradientCellSteps::storedSlopesBoundedFromBelow(riverSystemProperties, CombinerVariables::TypesOfRegularRiverReachProperties::bedslope,
                                                        minimumSlope, slopes);
}

void ReturnBedslope::calculateReducedAndUnreducedSedimentEnergyslopeInto(const RiverSystemProperties& riverSystemProperties,
                                                             std::vector<double>& reduced, std::vector<double>& unreduced) const
{
    // No stress partitioning takes place, so both lists get the same bounded slopes.
    CalcGradientCellSteps::sameSlopesAsReducedAndUnreduced(*this, riverSystemProperties, reduced, unreduced);
}

double ReturnBedslope::calculate(const std::vector<double>&, const std::vector<double>&, int) const
{
    // Thrown as a std::string, which a handler for std::exception does not catch.
    throw std::string(listFormMessage);
}

std::vector<double> ReturnBedslope::calculate(const std::vector<double>&, const std::vector<double>&) const
{
    throw std::string(listFormMessage);
}

} // namespace Kavrino

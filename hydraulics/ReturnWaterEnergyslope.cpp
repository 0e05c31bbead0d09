/*
 * Reads back the water energy slope that the cells already hold, bounded from below, so that a
 * stored slope can serve where a slope method is expected. It computes no slope itself, so its
 * answers are as current as the last value stored. One-cell calls end in the reach form, and
 * whole-system calls go to shared cell steps told to read waterEnergyslope.
 */
#include "hydraulics/ReturnWaterEnergyslope.h"

#include <limits>
#include <memory>
#include <string>

#include "hydraulics/CalcGradientCellSteps.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

namespace
{

const char listFormMessage[] = "Within ReturnWaterEnergyslope the method is not defined for levels and lengths as input parameters";

} // namespace

ReturnWaterEnergyslope::ReturnWaterEnergyslope() : ReturnWaterEnergyslope(std::numeric_limits<double>::lowest())
{
}

// The flags are false for the stored bed slope and true for the stored water energy slope. Using
// this method to produce that same water energy slope would only return what is already stored,
// bounded.
ReturnWaterEnergyslope::ReturnWaterEnergyslope(double minimumSlope) :
    CalcGradient(CombinerVariables::TypesOfGradientCalculationMethod::ReturnWaterEnergyslope, false, true),
    minimumSlope(minimumSlope)
{
}

ReturnWaterEnergyslope::~ReturnWaterEnergyslope() = default;

// The caller owns the new object. The bound is its only state of its own, so passing it on is
// enough for a full copy.
CalcGradient* ReturnWaterEnergyslope::createCalcGradientMethodPointerCopy() const
{
    return new ReturnWaterEnergyslope(minimumSlope);
}

ConstructionVariables ReturnWaterEnergyslope::createConstructionVariables() const
{
    // One value per parameter, in reading order.
    return description().description.record({minimumSlope});
}

const DescribedRealisation<CalcGradient>& ReturnWaterEnergyslope::description()
{
    using Interfaces = CombinerVariables::TypesOfCombinersAndInterfaces;
    using Type = CombinerVariables::TypesOfGradientCalculationMethod;
    // Built on the first call and kept. The key the factory reads must stay the name of the single
    // parameter, and createConstructionVariables records that same value, so a rebuilt object has
    // the same bound.
    static const DescribedRealisation<CalcGradient> described{
        describedRealisation(Interfaces::CalcGradient, Type::ReturnWaterEnergyslope, {minimumSlopeParameter()}),
        [](const ParameterValues& values) -> std::unique_ptr<CalcGradient>
        {
            return std::make_unique<ReturnWaterEnergyslope>(values.number("minimumSlope"));
        }};
    return described;
}

double ReturnWaterEnergyslope::calculate(const RiverReachProperties& riverReachProperties) const
{
    // With a bound of 0, a stored slope of -0.0003 gives 0, while 0.0012 is returned as it is.
    return CalcGradientCellSteps::boundedFromBelow(riverReachProperties.regularRiverReachProperties.waterEnergyslope, minimumSlope);
}

double ReturnWaterEnergyslope::calculate(const RiverSystemProperties& riverSystemProperties, int cellIndex) const
{
    return calculate(CalcGradientCellSteps::cellAt(riverSystemProperties, cellIndex));
}

std::vector<double> ReturnWaterEnergyslope::calculate(const RiverSystemProperties& riverSystemProperties) const
{
    return CalcGradientCellSteps::storedSlopesBoundedFromBelow(riverSystemProperties,
                                                               CombinerVariables::TypesOfRegularRiverReachProperties::waterEnergyslope, minimumSlope);
}

void ReturnWaterEnergyslope::calculateInto(const RiverSystemProperties& riverSystemProperties, std::vector<double>& slopes) const
{
    CalcGradientCellSteps::storedSlopesBoundedFromBelow(riverSystemProperties, CombinerVariables::TypesOfRegularRiverReachProperties::waterEnergyslope,
                                                        minimumSlope, slopes);
}

void ReturnWaterEnergyslope::calculateReducedAndUnreducedSedimentEnergyslopeInto(const RiverSystemProperties& riverSystemProperties,
                                                             std::vector<double>& reduced, std::vector<double>& unreduced) const
{
    // Nothing is split off for grain resistance here: the reduced slope equals the unreduced one.
    CalcGradientCellSteps::sameSlopesAsReducedAndUnreduced(*this, riverSystemProperties, reduced, unreduced);
}

double ReturnWaterEnergyslope::calculate(const std::vector<double>&, const std::vector<double>&, int) const
{
    throw std::string(listFormMessage);
}

std::vector<double> ReturnWaterEnergyslope::calculate(const std::vector<double>&, const std::vector<double>&) const
{
    throw std::string(listFormMessage);
}

} // namespace Kavrino

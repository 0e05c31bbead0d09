#pragma once

#include "foundation/ConstructionVariables.h"
#include "foundation/RealisationDescription.h"

namespace Kavrino
{

class RiverReachProperties;

// Mean velocity of the moving bedload of a cell, one method for the whole network.
class CalcBedloadVelocity
{
public:
    virtual ~CalcBedloadVelocity();

    // The caller owns the returned copy.
    virtual CalcBedloadVelocity* createCalcBedloadVelocityPointerCopy() const = 0;
    virtual ConstructionVariables createConstructionVariables() const = 0;
    // The bedload velocity in m/s.
    virtual double calculate(const RiverReachProperties& riverReachProperties) const = 0;

protected:
    CalcBedloadVelocity() = default;
    CalcBedloadVelocity(const CalcBedloadVelocity&) = default;
    CalcBedloadVelocity& operator=(const CalcBedloadVelocity&) = default;
};

} // namespace Kavrino

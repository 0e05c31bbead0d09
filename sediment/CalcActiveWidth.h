#pragma once

#include "foundation/ConstructionVariables.h"
#include "foundation/RealisationDescription.h"

namespace Kavrino
{

class OverallMethods;
class RiverReachProperties;
class SedimentFlowMethods;

// Active (sediment-exchanging) width strategy of one cell.
class CalcActiveWidth
{
public:
    virtual ~CalcActiveWidth();

    // The caller owns the returned copy.
    virtual CalcActiveWidth* createCalcActiveWidthPointerCopy() const = 0;
    virtual ConstructionVariables createConstructionVariables() const = 0;
    // The active width of the cell in m; the sediment flow and overall methods are offered for use.
    virtual double calculateActiveWidth(const RiverReachProperties& riverReachProperties,
                                        const SedimentFlowMethods& sedimentFlowMethods,
                                        const OverallMethods& overallMethods) const = 0;

protected:
    CalcActiveWidth() = default;
    CalcActiveWidth(const CalcActiveWidth&) = default;
    CalcActiveWidth& operator=(const CalcActiveWidth&) = default;
};

} // namespace Kavrino

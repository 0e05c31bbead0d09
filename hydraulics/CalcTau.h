#pragma once

#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/RealisationDescription.h"

namespace Kavrino
{

class FlowResistance;
class RiverReachProperties;

// Bed shear stress strategy of one cell.
class CalcTau
{
public:
    virtual ~CalcTau();

    // The caller owns the returned copy.
    virtual CalcTau* createCalcTauPointerCopy() const = 0;
    virtual ConstructionVariables createConstructionVariables() const = 0;
    // The bed shear stress of the cell in Pa; changes nothing.
    virtual double calculate(const RiverReachProperties& riverReachProperties, const FlowResistance* flowResistance) const = 0;

protected:
    CalcTau() = default;
    CalcTau(const CalcTau&) = default;
    CalcTau& operator=(const CalcTau&) = default;

    // The description of a shear stress; missing labels name "the tau calculation method <method>.".
    static RealisationDescription tauDescription(CombinerVariables::TypesOfTauCalculationMethod method,
                                                 std::vector<ParameterDescription> parameters);
};

} // namespace Kavrino

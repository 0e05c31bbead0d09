#pragma once

#include "hydraulics/CalcTau.h"

namespace Kavrino
{

// Bed shear stress rho g h S from the sediment energy slope S and the mean flow depth h over the
// active width, optionally corrected for the weight of the bedload on steep beds.
class EnergyslopeTauBasedOnFlowDepth : public CalcTau
{
public:
    explicit EnergyslopeTauBasedOnFlowDepth(bool correctionForBedloadWeightAtSteepSlopes);
    ~EnergyslopeTauBasedOnFlowDepth() override;

    CalcTau* createCalcTauPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcTau>& description();
    // The law is not used. Throws for a negative sediment energy slope, naming the cell.
    double calculate(const RiverReachProperties& riverReachProperties, const FlowResistance* flowResistance) const override;

    const bool correctionForBedloadWeightAtSteepSlopes;
};

} // namespace Kavrino

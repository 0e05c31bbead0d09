#pragma once

#include "sediment/CalcHidingFactors.h"

namespace Kavrino
{

// Every fraction keeps the critical value of the mixture: all factors 1.
class NoHiding : public CalcHidingFactors
{
public:
    NoHiding();
    ~NoHiding() override;

    CalcHidingFactors* createCalcHidingFactorsMethodPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcHidingFactors>& description();
    // Reads neither the abundances nor the reach.
    std::vector<double> calculateFractionalHidingFactors(const std::vector<double>& fractionalGrainDiameters,
                                                         const std::vector<double>& fractionalAbundances,
                                                         const RiverReachProperties& riverReachProperties) const override;
    void calculateFractionalHidingFactorsInto(const std::vector<double>& fractionalGrainDiameters,
                                              const std::vector<double>& fractionalAbundances,
                                              const RiverReachProperties& riverReachProperties,
                                              std::vector<double>& factors) const override;
};

} // namespace Kavrino

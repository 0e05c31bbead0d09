#pragma once

#include "sediment/CalcHidingFactors.h"

namespace Kavrino
{

// The hiding function of the Wilcock-Crowe transport function on the mixture's median:
// factor_i = r_i^(0.67 / (1 + exp(1.5 - r_i)) - 1) with r_i = D_i / D_ref.
class WilcockCroweHidingFunction : public CalcHidingFactors
{
public:
    WilcockCroweHidingFunction();
    ~WilcockCroweHidingFunction() override;

    CalcHidingFactors* createCalcHidingFactorsMethodPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcHidingFactors>& description();
    std::vector<double> calculateFractionalHidingFactors(const std::vector<double>& fractionalGrainDiameters,
                                                         const std::vector<double>& fractionalAbundances,
                                                         const RiverReachProperties& riverReachProperties) const override;
    void calculateFractionalHidingFactorsInto(const std::vector<double>& fractionalGrainDiameters,
                                              const std::vector<double>& fractionalAbundances,
                                              const RiverReachProperties& riverReachProperties,
                                              std::vector<double>& factors) const override;
};

} // namespace Kavrino

#pragma once

#include "sediment/CalcHidingFactors.h"

namespace Kavrino
{

// factor_i = (D_i / D_ref)^exponent, D_ref a chosen percentile of the mixture.
class PowerLawHidingFunction : public CalcHidingFactors
{
public:
    // Throws for an exponent outside [-2.5, 0.0]; the percentile (in per cent) is not checked.
    PowerLawHidingFunction(double referenceDiameterPercentile, double exponent);
    ~PowerLawHidingFunction() override;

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

    const double referenceDiameterPercentile;
    // -1.0 makes every fraction equally mobile, 0.0 means no hiding.
    const double exponent;
};

} // namespace Kavrino

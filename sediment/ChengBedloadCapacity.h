#pragma once

#include <memory>
#include <vector>

#include "sediment/CalcBedloadCapacity.h"
#include "sediment/CalcHidingFactors.h"
#include "sediment/CalcThresholdForInitiationOfBedloadMotion.h"

namespace Kavrino
{

// Cheng's fractional formula: q*_i = factor theta_i^1.5 exp(-thetaC_i / theta_i^1.5), made
// dimensional with sqrt((s - 1) g D_i^3), weighted by the fraction's share of the composition and
// multiplied by the active width. No threshold test: every fraction present moves when tau > 0.
class ChengBedloadCapacity : public CalcBedloadCapacity
{
public:
    // Keeps copies of both (non-null) methods; the caller keeps its objects.
    ChengBedloadCapacity(const CalcThresholdForInitiationOfBedloadMotion* thresholdCalculationMethod,
                         const CalcHidingFactors* hidingFactorsCalculationMethod, bool thetaCriticalBasedOnConstantSred,
                         double factor);
    // With the factor 13.0.
    ChengBedloadCapacity(const CalcThresholdForInitiationOfBedloadMotion* thresholdCalculationMethod,
                         const CalcHidingFactors* hidingFactorsCalculationMethod, bool thetaCriticalBasedOnConstantSred);
    ~ChengBedloadCapacity() override;

    CalcBedloadCapacity* createCalcBedloadCapacityMethodPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcBedloadCapacity>& description();
    Grains calculate(const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods) const override;

private:
    std::unique_ptr<CalcThresholdForInitiationOfBedloadMotion> thresholdCalculationMethod;
    std::unique_ptr<CalcHidingFactors> hidingFactorsCalculationMethod;
    bool thetaCriticalBasedOnConstantSred;
    double factor;
    // The abundances and critical-values lists of the last evaluation.
    mutable std::vector<double> spareAbundances;
    mutable std::vector<double> spareCriticalThetas;
};

} // namespace Kavrino

#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "sediment/CalcBedloadCapacity.h"
#include "sediment/CalcHidingFactors.h"
#include "state/InputKeyedMemo.h"

namespace Kavrino
{

// Rickenmann's discharge-based law per fraction: q_b,i = 3.1 / (s - 1)^1.5 (D90/D30)^0.2 (q - q_c,i) S^1.5
// with q_c,i = 0.065 (s - 1)^1.67 g^0.5 D_i^1.5 S_b^-1.12 h_i, weighted by the fraction's share of the
// composition and multiplied by the active width. The critical discharge takes the bed slope S_b, the
// transport term the (optionally corrected) sediment energy slope S. Only fractions with q > q_c,i move.
class RickenmannBedloadCapacityBasedOnq : public CalcBedloadCapacity
{
public:
    // Keeps a copy of the (non-null) hiding method; the caller keeps its object.
    RickenmannBedloadCapacityBasedOnq(bool correctionForBedloadWeightAtSteepSlopes, const CalcHidingFactors* hidingFactorsCalculationMethod);
    ~RickenmannBedloadCapacityBasedOnq() override;

    CalcBedloadCapacity* createCalcBedloadCapacityMethodPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcBedloadCapacity>& description();
    Grains calculate(const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods) const override;

private:
    std::pair<double, double> powersOfSubmergedSpecificGravity(double submergedSpecificGravity) const;

    bool correctionForBedloadWeightAtSteepSlopes;
    std::unique_ptr<CalcHidingFactors> hidingFactorsCalculationMethod;
    // (s^1.67, s^-1.5) of the submerged specific gravity s, which the densities fix for a run.
    mutable InputKeyedMemo<1, std::pair<double, double>, 1> specificGravityPowers;
    // The abundances and hiding-factor lists of the last evaluation.
    mutable std::vector<double> spareAbundances;
    mutable std::vector<double> spareHidingFactors;
};

} // namespace Kavrino

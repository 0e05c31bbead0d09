#pragma once

#include <memory>
#include <vector>

#include "sediment/CalcBedloadCapacity.h"
#include "sediment/CalcHidingFactors.h"
#include "sediment/CalcThresholdForInitiationOfBedloadMotion.h"

namespace Kavrino
{

class OverallParameters;

// Rickenmann's law per fraction: Phi_i = a theta_i^0.5 (theta_i - thetaC_i) Fr^b, with
// a = 3.1 (D90/D30)^0.2 / sqrt(s - 1) or 2.5 (simplified), b = 1.1 or 1, and thetaC_i the slope-adjusted
// critical value times the fraction's hiding factor. Made dimensional with sqrt((s - 1) g D_i^3),
// weighted by the fraction's share of the composition and multiplied by the active width. Only
// fractions with theta_i > thetaC_i move.
class RickenmannBedloadCapacityBasedOnTheta : public CalcBedloadCapacity
{
public:
    // Keeps copies of both (non-null) methods; the caller keeps its objects.
    RickenmannBedloadCapacityBasedOnTheta(const CalcThresholdForInitiationOfBedloadMotion* thresholdCalculationMethod,
                                          const CalcHidingFactors* hidingFactorsCalculationMethod,
                                          bool useOnePointOneAsExponentForFroudeNumber, bool simplifiedEquation,
                                          bool thetaCriticalBasedOnConstantSred);
    ~RickenmannBedloadCapacityBasedOnTheta() override;

    CalcBedloadCapacity* createCalcBedloadCapacityMethodPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcBedloadCapacity>& description();
    Grains calculate(const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods) const override;

private:
    std::unique_ptr<CalcThresholdForInitiationOfBedloadMotion> thresholdCalculationMethod;
    std::unique_ptr<CalcHidingFactors> hidingFactorsCalculationMethod;
    bool useOnePointOneAsExponentForFroudeNumber;
    bool simplifiedEquation;
    bool thetaCriticalBasedOnConstantSred;
    // Per fraction, for the diameters, densities and gravity last used (those of the run): D_i^1.5,
    // and (rho_s - rho_w) g D_i, the divisor of the fraction's dimensionless shear stress; with them
    // sqrt(g) and the coefficient of the simplified equation.
    struct FractionTerms
    {
        std::vector<double> diameters;
        double densitySediment = 0.0;
        double densityWater = 0.0;
        double gravityAcceleration = 0.0;
        std::vector<double> diametersToThePowerOfOnePointFive;
        std::vector<double> shearStressDivisors;
        double squareRootOfGravityAcceleration = 0.0;
        double simplifiedCoefficient = 0.0;
    };
    mutable FractionTerms fractionTerms;
    // The terms of these overall parameters, worked out afresh where any of their inputs differs.
    const FractionTerms& fractionTermsOf(const OverallParameters& overallParameters) const;
    void refreshFractionTerms(const OverallParameters& overallParameters) const;
    // The abundances and hiding factors of an evaluation, kept for the next: nothing evaluates a
    // capacity within the formula, which therefore fills them in place.
    mutable std::vector<double> abundances;
    mutable std::vector<double> hidingFactors;
};

} // namespace Kavrino

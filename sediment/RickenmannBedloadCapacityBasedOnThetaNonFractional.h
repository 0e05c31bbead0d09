#pragma once

#include <memory>

#include "sediment/CalcBedloadCapacity.h"
#include "sediment/CalcThresholdForInitiationOfBedloadMotion.h"

namespace Kavrino
{

// Rickenmann's law once per reach on the arithmetic mean diameter Dm of the composition, without
// hiding; the critical value optionally raised by (D90 / Dm)^(2/3) for an armoured bed. The total
// rate is split in proportion to the composition, first by its volume, then by the total.
class RickenmannBedloadCapacityBasedOnThetaNonFractional : public CalcBedloadCapacity
{
public:
    // Keeps a copy of the (non-null) threshold method. The armour flag comes first here, although
    // the record writes it third.
    RickenmannBedloadCapacityBasedOnThetaNonFractional(const CalcThresholdForInitiationOfBedloadMotion* thresholdCalculationMethod,
                                                       bool takeArmourLayerIntoAccount, bool useOnePointOneAsExponentForFroudeNumber,
                                                       bool simplifiedEquation, bool thetaCriticalBasedOnConstantSred);
    ~RickenmannBedloadCapacityBasedOnThetaNonFractional() override;

    CalcBedloadCapacity* createCalcBedloadCapacityMethodPointerCopy() const override;
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<CalcBedloadCapacity>& description();
    // Refuses a negative total (only a negative active width, Froude number or coefficient gives one)
    // with "Creating negative fractional abundances".
    Grains calculate(const RiverReachProperties& riverReachProperties, const OverallMethods& overallMethods) const override;

private:
    std::unique_ptr<CalcThresholdForInitiationOfBedloadMotion> thresholdCalculationMethod;
    bool takeArmourLayerIntoAccount;
    bool useOnePointOneAsExponentForFroudeNumber;
    bool simplifiedEquation;
    bool thetaCriticalBasedOnConstantSred;
};

} // namespace Kavrino

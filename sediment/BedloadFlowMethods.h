#pragma once

#include <memory>

#include "foundation/ConstructionVariables.h"
#include "sediment/CalcBedloadCapacity.h"
#include "sediment/SedimentFlowTypeMethods.h"

namespace Kavrino
{

// The bedload kind: the erosion rate of a cell is its bedload transport capacity, by the kind's
// own capacity method. Everything else is the common code of the sediment flow kind.
class BedloadFlowMethods : public SedimentFlowTypeMethods
{
public:
    // Keeps its own copy of the (non-null) capacity method; the caller keeps its object.
    BedloadFlowMethods(double maximumFractionOfActiveLayerToBeEroded,
                       bool preventZeroOrNegativeBedSlopes,
                       double maximumRelativeTwoCellBedSlopeChange,
                       const OverallMethods& overallMethods,
                       const CalcBedloadCapacity* bedLoadCapacityCalculationMethod);
    BedloadFlowMethods& operator=(const BedloadFlowMethods&) = delete;

    // The caller owns the returned copy, which holds a copy of the capacity method of its own.
    SedimentFlowTypeMethods* createSedimentFlowTypeMethodsPointerCopy() const override;
    ~BedloadFlowMethods() override;
    // The three values and, under "bedLoadCapacityCalculationMethod", the capacity method's record.
    ConstructionVariables createConstructionVariables() const override;
    // Its text, parameters and factory.
    static const DescribedRealisation<SedimentFlowTypeMethods>& description();
    // erosionRate := the capacity of the cell, replacing the old value with its grain types.
    void calculateChangeRate(RiverReachProperties& cell) const override;

    // Owned; readable from outside (the set-up report copies it with createCalcBedloadCapacityMethodPointerCopy).
    const std::unique_ptr<const CalcBedloadCapacity> bedLoadCapacityCalculationMethod;
};

} // namespace Kavrino

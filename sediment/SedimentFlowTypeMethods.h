#pragma once

#include <string>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/Grains.h"
#include "foundation/RealisationDescription.h"

namespace Kavrino
{

class OverallMethods;
class RiverReachProperties;
class RiverSystemProperties;

// One kind of sediment transport (bedload, suspension load). A kind supplies its copy, its record
// and the erosion rate of a cell; everything else a time step does to the sediment of a cell is
// common code here. It works on the cell's totals, so the first kind of the sediment flow
// performs these operations for all kinds. Holds configuration only, nothing of a cell.
class SedimentFlowTypeMethods
{
public:
    SedimentFlowTypeMethods(double maximumFractionOfActiveLayerToBeEroded,
                            bool preventZeroOrNegativeBedSlopes,
                            double maximumRelativeTwoCellBedSlopeChange,
                            const OverallMethods& overallMethods);

    // Declared in the order of the flow-type contract; that order is the order of the virtual slots.
    // The caller owns the returned copy.
    virtual SedimentFlowTypeMethods* createSedimentFlowTypeMethodsPointerCopy() const = 0;
    virtual ~SedimentFlowTypeMethods();
    virtual ConstructionVariables createConstructionVariables() const = 0;
    // Writes this kind's erosion rate into the cell's erosionRate.
    virtual void calculateChangeRate(RiverReachProperties& cell) const = 0;
    // Deposition rate := sum of the erosion rates of the upstream cells.
    virtual void handDownChangeRate(RiverReachProperties& cell) const;
    virtual void updateChangeRateDependingParameters(RiverReachProperties& cell) const;
    // The longest step in seconds that every regular cell admits by three criteria: Courant number
    // of the bedload velocity, share of the active layer eroded, shrinking of the bed slope towards
    // the downstream cell (when switched on). Candidates below the report threshold are reported.
    virtual double calculateTimeStep(const RiverSystemProperties& system) const;
    virtual void calculateChange(RiverReachProperties& cell, double timeStep) const;
    // Per-unit-bed-surface values and supply limiting; a shortfall is taken off the downstream deposition.
    virtual void handDownChange(RiverReachProperties& cell) const;
    virtual void applyChange(RiverReachProperties& cell) const;
    virtual void updateOtherParameters(RiverReachProperties& cell) const;
    virtual void handDownOtherParameters(RiverReachProperties& cell) const;
    virtual std::string getTypeOfSedimentFlowMethodsAsString() const;
    virtual CombinerVariables::TypesOfSedimentFlowMethods getTypeOfSedimentFlowMethods() const;

    // Set by the kind's constructor.
    CombinerVariables::TypesOfSedimentFlowMethods typeOfSedimentFlowMethods;
    const double maximumFractionOfActiveLayerToBeEroded;
    const bool preventZeroOrNegativeBedSlopes;
    const double maximumRelativeTwoCellBedSlopeChange;
    // Belongs to the core and outlives every kind.
    const OverallMethods& overallMethods;

    // Every per-unit-bed-surface value divides by the cell length: a length that is not finite and
    // positive is refused with a message naming the cell, before any such value is formed.
    static void throwExceptionIfLengthIsNotFiniteAndPositive(const RiverReachProperties& cell);

protected:
    // The description of a kind: the three values every kind shares, whose missing labels name
    // "SedimentFlowTypeMethods.", then its own parameters, whose missing labels name
    // "the SedimentFlowTypeMethods <kind>.".
    static RealisationDescription kindDescription(CombinerVariables::TypesOfSedimentFlowMethods kind,
                                                  std::vector<ParameterDescription> ownParameters);
    // The record values of the three shared values in their reading order, then the kind's own.
    std::vector<RecordedValue> recordedWith(std::vector<RecordedValue> ownValues) const;

    // Copies come through createSedimentFlowTypeMethodsPointerCopy only.
    SedimentFlowTypeMethods(const SedimentFlowTypeMethods&) = default;
    SedimentFlowTypeMethods& operator=(const SedimentFlowTypeMethods&) = delete;

private:
    // Reused from cell to cell so that handing down changes and the time-step criteria allocate
    // nothing; they carry no state from one call to the next.
    mutable Grains::Scratch shortfall;
    mutable Grains::Scratch removed;
    mutable Grains::Scratch spare;
    mutable Grains::Scratch eroded;
};

} // namespace Kavrino

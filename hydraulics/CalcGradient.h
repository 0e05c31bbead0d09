#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/RealisationDescription.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

class RiverReachProperties;
class RiverSystemProperties;

// A slope method (positive downhill). Immutable after construction, so one object serves
// every cell; it holds no pointer to cells and receives them with every call.
class CalcGradient
{
public:
    virtual ~CalcGradient();

    // The caller owns the returned copy.
    virtual CalcGradient* createCalcGradientMethodPointerCopy() const = 0;
    virtual ConstructionVariables createConstructionVariables() const = 0;
    virtual double calculate(const RiverReachProperties& riverReachProperties) const = 0;
    virtual double calculate(const RiverSystemProperties& riverSystemProperties, int cellIndex) const = 0;
    // One slope per cell of the cell vector, margin cells included, in vector order.
    virtual std::vector<double> calculate(const RiverSystemProperties& riverSystemProperties) const = 0;
    // Plain lists: one value and one cell length per cell, in downstream order.
    virtual double calculate(const std::vector<double>& values, const std::vector<double>& lengths, int index) const = 0;
    virtual std::vector<double> calculate(const std::vector<double>& values, const std::vector<double>& lengths) const = 0;
    // (reduced, unreduced). Unless a realisation reduces the slope, both are the plain slope.
    virtual std::pair<double, double> calculateReducedAndUnreducedSedimentEnergyslope(const RiverReachProperties& riverReachProperties) const;
    virtual std::pair<double, double> calculateReducedAndUnreducedSedimentEnergyslope(const RiverSystemProperties& riverSystemProperties, int cellIndex) const;
    virtual std::pair<std::vector<double>, std::vector<double>> calculateReducedAndUnreducedSedimentEnergyslope(const RiverSystemProperties& riverSystemProperties) const;
    // The two list forms above written into lists that keep their storage from call to call, so that a
    // whole-network update allocates nothing once its lists have grown. By default the list forms'
    // results are moved in; a realisation answers here without forming lists of its own.
    virtual void calculateInto(const RiverSystemProperties& riverSystemProperties, std::vector<double>& slopes) const;
    virtual void calculateReducedAndUnreducedSedimentEnergyslopeInto(const RiverSystemProperties& riverSystemProperties,
                                                                     std::vector<double>& reduced, std::vector<double>& unreduced) const;

    CombinerVariables::TypesOfGradientCalculationMethod getTypeOfGradientCalculationMethod() const;
    std::string getTypeOfGradientCalculationMethodAsString() const;

    const CombinerVariables::TypesOfGradientCalculationMethod typeOfGradientCalculationMethod;
    // Whoever stores a bed slope (water energy slope) must recompute the slopes of a method
    // that has this flag set, because its result is read from the stored value.
    const bool usesBedslopeVariable;
    const bool usesWaterEnergyslopeVariable;

protected:
    CalcGradient(CombinerVariables::TypesOfGradientCalculationMethod typeOfGradientCalculationMethod,
                 bool usesBedslopeVariable,
                 bool usesWaterEnergyslopeVariable);
    CalcGradient(const CalcGradient&) = default;
    CalcGradient& operator=(const CalcGradient&) = delete;

    // The reach-property texts of the simple gradients, each checked as soon as it is read.
    static ParameterDescription propertyOfInterestParameter();
    static ParameterDescription weightingPropertyParameter();
    // The lower bound of the returned slopes; without one the stored slope comes back unchanged.
    static ParameterDescription minimumSlopeParameter();
};

} // namespace Kavrino

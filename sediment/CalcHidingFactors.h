#pragma once

#include <vector>

#include "foundation/ConstructionVariables.h"
#include "foundation/RealisationDescription.h"

namespace Kavrino
{

class RiverReachProperties;

// One factor per grain-size fraction for the critical values of the fractional capacity formulas:
// fine grains hide between coarse ones, coarse grains stick out into the flow. Stateless.
class CalcHidingFactors
{
public:
    virtual ~CalcHidingFactors();

    // The caller owns the returned copy.
    virtual CalcHidingFactors* createCalcHidingFactorsMethodPointerCopy() const = 0;
    virtual ConstructionVariables createConstructionVariables() const = 0;
    // The diameters (m) in fraction order and the mixture's abundances in the same order (any
    // positive scale); returns as many factors as there are diameters.
    virtual std::vector<double> calculateFractionalHidingFactors(const std::vector<double>& fractionalGrainDiameters,
                                                                 const std::vector<double>& fractionalAbundances,
                                                                 const RiverReachProperties& riverReachProperties) const = 0;
    // The same factors written into the given list, which keeps its storage between evaluations.
    virtual void calculateFractionalHidingFactorsInto(const std::vector<double>& fractionalGrainDiameters,
                                                      const std::vector<double>& fractionalAbundances,
                                                      const RiverReachProperties& riverReachProperties,
                                                      std::vector<double>& factors) const = 0;

protected:
    CalcHidingFactors() = default;
    CalcHidingFactors(const CalcHidingFactors&) = default;
    CalcHidingFactors& operator=(const CalcHidingFactors&) = default;

    // The mixture's diameter at the percentile (in per cent), moved towards the first diameter as
    // far as the reach's bed acts as bedrock. May refresh the layer thickness of the reach's sorting.
    static double calculateReferenceDiameter(const std::vector<double>& fractionalGrainDiameters,
                                             const std::vector<double>& fractionalAbundances, double percentile,
                                             const RiverReachProperties& riverReachProperties);
    // The description of a hiding function; missing labels name "the CalcHidingFactors <function>.".
    static RealisationDescription hidingDescription(CombinerVariables::TypesOfHidingFactorsCalculationMethod function,
                                                    std::vector<ParameterDescription> parameters);
};

} // namespace Kavrino

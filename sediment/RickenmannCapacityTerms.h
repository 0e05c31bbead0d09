#pragma once

#include <vector>

namespace Kavrino
{

class OverallParameters;
class RegularRiverReachProperties;
class RiverReachProperties;

// Terms that the Rickenmann capacities share: the Froude factor and the leading coefficient of the
// two formulas based on the dimensionless shear stress, and the unit discharge and the transport
// slope of the two based on the unit discharge.
class RickenmannCapacityTerms
{
public:
    RickenmannCapacityTerms() = delete;

    // Fr^1.1 with the flag, Fr without; Fr on the mean flow depth of the reach's alluvium channel.
    static double froudeFactor(const RiverReachProperties& riverReachProperties, bool useOnePointOneAsExponentForFroudeNumber);
    // 2.5 sqrt(s - 1) for the simplified equation, otherwise 3.1 (D90 / D30)^0.2 of the composition of
    // the given overall fractional abundances: the published coefficient times the sqrt(s - 1) of the
    // scale sqrt((s - 1) g D^3).
    static double coefficientBasedOnTheta(bool simplifiedEquation, const std::vector<double>& fractionalAbundances,
                                          const OverallParameters& overallParameters);
    // Q / (A / h_mean): the discharge per unit width of the flow over the active width.
    static double unitDischarge(const RiverReachProperties& riverReachProperties);
    // The sediment energy slope, corrected for the bedload weight on a downhill bed with the flag.
    static double transportSlope(const RegularRiverReachProperties& regularRiverReachProperties,
                                 bool correctionForBedloadWeightAtSteepSlopes);
};

} // namespace Kavrino

/*
 * Computes the factors of the Rickenmann formulas directly from the present state of the reach and
 * the overall parameters. Nothing is stored between calls, so a result is valid only for the water
 * depth, discharge and slopes it was computed from.
 */
#include "sediment/RickenmannCapacityTerms.h"

#include <cmath>
#include <vector>

#include "foundation/BasicCalculations.h"
#include "foundation/Grains.h"
#include "hydraulics/CorrectionForBedloadWeightAtSteepSlopes.h"
#include "state/ChannelGeometry.h"
#include "state/GeometricalChannelBehaviour.h"
#include "state/OverallParameters.h"
#include "state/RegularRiverReachProperties.h"
#include "state/RiverReachProperties.h"

namespace Kavrino
{

double RickenmannCapacityTerms::froudeFactor(const RiverReachProperties& riverReachProperties, bool useOnePointOneAsExponentForFroudeNumber)
{
    const double froudeNumber = BasicCalculations::calculateFroude(riverReachProperties);
    // The exponent lowers Froude numbers below 1 (0.8 becomes 0.78), raises those above 1 and
    // leaves 1 unchanged.
    return useOnePointOneAsExponentForFroudeNumber ? std::pow(froudeNumber, 1.1) : froudeNumber;
}

double RickenmannCapacityTerms::coefficientBasedOnTheta(bool simplifiedEquation, const std::vector<double>& fractionalAbundances,
                                                        const OverallParameters& overallParameters)
{
    // This branch does not look at the abundances. With s = 1.65 it gives 2.5 * 1.285 = 3.21,
    // while the full form below gives 4.09 for D90/D30 = 4.
    if (simplifiedEquation)
    {
        return 2.5 * std::sqrt(overallParameters.densitySediment / overallParameters.densityWater - 1.0);
    }
    const std::vector<double>& diameters = overallParameters.fractionalGrainDiameters;
    const double d90 = Grains::getPercentileGrainDiameter(diameters, fractionalAbundances, 90.0);
    const double d30 = Grains::getPercentileGrainDiameter(diameters, fractionalAbundances, 30.0);
    return 3.1 * std::pow(d90 / d30, 0.2);
}

double RickenmannCapacityTerms::unitDischarge(const RiverReachProperties& riverReachProperties)
{
    const RegularRiverReachProperties& regular = riverReachProperties.regularRiverReachProperties;
    const ChannelGeometry& channel = *riverReachProperties.geometricalChannelBehaviour->alluviumChannel;
    const double crossSectionalArea = channel.convertMaximumFlowDepthIntoCrossSectionalArea(regular.maximumWaterdepth);
    const double meanFlowDepth = channel.getMeanFlowDepthForActiveWidth(regular.maximumWaterdepth, regular.activeWidth);
    // Area over mean depth is the width that carries the flow; both must come from the same
    // maximum depth. An area of 12 and a mean depth of 1.5 give a width of 8, so a discharge of 20
    // becomes 2.5 per unit width.
    return regular.discharge / (crossSectionalArea / meanFlowDepth);
}

double RickenmannCapacityTerms::transportSlope(const RegularRiverReachProperties& regularRiverReachProperties,
                                               bool correctionForBedloadWeightAtSteepSlopes)
{
    const double slope = regularRiverReachProperties.sedimentEnergyslope;
    // On a flat or rising bed the flag has no effect and the energy slope is returned as it is.
    if (correctionForBedloadWeightAtSteepSlopes && regularRiverReachProperties.bedslope > 0.0)
    {
        return CorrectionForBedloadWeightAtSteepSlopes::calculateCorrectedSedimentEnergySlope(
            slope, regularRiverReachProperties.overallParameters->angleOfReposeInRadians, regularRiverReachProperties.bedslope);
    }
    return slope;
}

} // namespace Kavrino

#include "foundation/BasicCalculations.h"

#include <cmath>

namespace Kavrino
{

double BasicCalculations::calculateFroude(double first, double flowVelocity, double third)
{
    return flowVelocity / std::sqrt(first * third);
}

double BasicCalculations::calculateFlowVelocityForGivenFroudeAndMeanFlowDepth(double froudeNumber, double second, double third)
{
    return froudeNumber * std::sqrt(second * third);
}

double BasicCalculations::hydraulicHeadBernoulliEquation(double elevation, double flowDepth, double flowVelocity, double gravityAcceleration)
{
    return (elevation + flowDepth) + flowVelocity * (0.5 * flowVelocity) / gravityAcceleration;
}

double BasicCalculations::hydraulicHeadBernoulliEquationKineticComponent(double flowVelocity, double gravityAcceleration)
{
    return flowVelocity * (0.5 * flowVelocity) / gravityAcceleration;
}

double BasicCalculations::calculateFlowVelocityForGivenHydraulicHeadAndWaterLevel(double hydraulicHead, double elevation, double flowDepth, double gravityAcceleration)
{
    const double kineticHead = hydraulicHead - flowDepth - elevation;
    // Written as a positive test so that NaN fails too.
    if (!(kineticHead > 0.0))
    {
        throw std::string("Occurence of negative kinetic hydraulic head. (BasicCalculations::calculateFlowVelocityForGivenHydraulicHeadAndWaterLevel)");
    }
    return std::sqrt(2.0 * gravityAcceleration * kineticHead);
}

}

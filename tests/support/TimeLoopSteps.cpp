/*
 * Advances a river system by one step through KavrinoCore, with or without moving the clock.
 */
#include "support/TimeLoopSteps.h"

#include "program/KavrinoCore.h"
#include "state/OverallParameters.h"

namespace Kavrino
{

void stepAsTheTimeLoopWithoutTheClock(RiverSystemMethods& riverSystemMethods, OverallParameters& overallParameters)
{
    KavrinoCore::performRiverSystemStep(riverSystemMethods, overallParameters);
}

void stepAsTheTimeLoop(RiverSystemMethods& riverSystemMethods, OverallParameters& overallParameters)
{
    stepAsTheTimeLoopWithoutTheClock(riverSystemMethods, overallParameters);
    // Comes after the step, so the step itself still sees the time at its start.
    overallParameters.elapsedSeconds += overallParameters.currentTimeStepLengthInSeconds;
}

} // namespace Kavrino

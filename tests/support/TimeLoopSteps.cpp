#include "support/TimeLoopSteps.h"

#include "engine/RiverSystemMethods.h"
#include "state/OverallParameters.h"

namespace Kavrino
{

void stepAsTheTimeLoopWithoutTheClock(RiverSystemMethods& riverSystemMethods, OverallParameters& overallParameters)
{
    riverSystemMethods.calculateAndModifyChangeRates();
    overallParameters.currentTimeStepLengthInSeconds = riverSystemMethods.calculateTimeStep() * overallParameters.timeStepFactor;
    riverSystemMethods.calculateAndHandDownChanges();
    riverSystemMethods.performAdditionalReachActions();
    riverSystemMethods.performAdditionalRiverSystemActions();
    riverSystemMethods.applyChanges();
    riverSystemMethods.updateRegularProperties();
    riverSystemMethods.updateAdditionalRiverReachProperties();
}

void stepAsTheTimeLoop(RiverSystemMethods& riverSystemMethods, OverallParameters& overallParameters)
{
    stepAsTheTimeLoopWithoutTheClock(riverSystemMethods, overallParameters);
    overallParameters.elapsedSeconds += overallParameters.currentTimeStepLengthInSeconds;
}

} // namespace Kavrino

#include "support/ReachTableSettings.h"

namespace Kavrino
{

std::unique_ptr<OutputRegularRiverReachProperties> ReachTableSettings::createTable(
    const NetworkFixtures::NetworkFixture& network, const std::string& path) const
{
    return std::make_unique<OutputRegularRiverReachProperties>(
        properties, reachIDs, outputTimeStepLength, outputInitialValues, printUpstreamMargins, printDownstreamMargin,
        path, outputFiles, writeLineEachTimeStep, outputInterval, explicitTimes, precision, useSecondaryOutputInterval,
        referenceCellUserCellID, referenceProperty, thresholdToBeExceeded, secondaryOutputInterval,
        network.overallParameters.get(), nullptr, network.riverSystem.get(), nullptr);
}

std::unique_ptr<OutputRegularRiverReachPropertiesForVisualInterpretation> ReachTableSettings::createVisualTable(
    const NetworkFixtures::NetworkFixture& network, const std::string& path) const
{
    return std::make_unique<OutputRegularRiverReachPropertiesForVisualInterpretation>(
        properties, reachIDs, outputTimeStepLength, horizontalBarLength, outputInitialValues, printUpstreamMargins,
        printDownstreamMargin, path, outputFiles, writeLineEachTimeStep, outputInterval, explicitTimes, precision,
        useSecondaryOutputInterval, referenceCellUserCellID, referenceProperty, thresholdToBeExceeded,
        secondaryOutputInterval, network.overallParameters.get(), nullptr, network.riverSystem.get(), nullptr);
}

} // namespace Kavrino

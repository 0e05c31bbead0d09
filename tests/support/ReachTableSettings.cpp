/*
 * Creates the two kinds of reach-property table for a fixture network from one set of settings.
 * Both creators pass on a copy of the output settings with the path filled in, the shared table
 * settings and the network's own objects.
 */
#include "support/ReachTableSettings.h"

namespace Kavrino
{

namespace
{

// Takes the settings by value, so the stored ones keep their path and one set of settings can
// create several tables.
OutputMethodSettings writingInto(OutputMethodSettings settings, const std::string& path)
{
    settings.path = path;
    return settings;
}

} // namespace

std::unique_ptr<OutputRegularRiverReachProperties> ReachTableSettings::createTable(
    const NetworkFixtures::NetworkFixture& network, const std::string& path) const
{
    // The table gets plain pointers to the network's parameters and river system, so the network
    // has to outlive its use.
    return std::make_unique<OutputRegularRiverReachProperties>(writingInto(output, path), table,
                                                               network.overallParameters.get(), nullptr,
                                                               network.riverSystem.get(), nullptr);
}

std::unique_ptr<OutputRegularRiverReachPropertiesForVisualInterpretation> ReachTableSettings::createVisualTable(
    const NetworkFixtures::NetworkFixture& network, const std::string& path) const
{
    return std::make_unique<OutputRegularRiverReachPropertiesForVisualInterpretation>(
        writingInto(output, path), table, horizontalBarLength, network.overallParameters.get(), nullptr,
        network.riverSystem.get(), nullptr);
}

} // namespace Kavrino

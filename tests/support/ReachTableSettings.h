#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "output/OutputRegularRiverReachProperties.h"
#include "output/OutputRegularRiverReachPropertiesForVisualInterpretation.h"
#include "support/NetworkFixtures.h"

namespace Kavrino
{

// The settings of both reach-property tables, with plain defaults, so that a test names only what
// it is about: elevation of every reach, one file "table.txt", interval 100 s, precision 2.
struct ReachTableSettings
{
    using Property = CombinerVariables::TypesOfRegularRiverReachProperties;

    std::vector<Property> properties{Property::elevation};
    std::vector<int> reachIDs{};
    bool outputTimeStepLength = false;
    int horizontalBarLength = 10;
    bool outputInitialValues = false;
    bool printUpstreamMargins = false;
    bool printDownstreamMargin = false;
    std::vector<std::string> outputFiles{"table.txt"};
    bool writeLineEachTimeStep = false;
    double outputInterval = 100.0;
    std::vector<double> explicitTimes{};
    int precision = 2;
    bool useSecondaryOutputInterval = false;
    int referenceCellUserCellID = 0;
    Property referenceProperty = Property::discharge;
    double thresholdToBeExceeded = 0.0;
    double secondaryOutputInterval = 1.0;

    std::unique_ptr<OutputRegularRiverReachProperties> createTable(const NetworkFixtures::NetworkFixture& network,
                                                                   const std::string& path) const;
    std::unique_ptr<OutputRegularRiverReachPropertiesForVisualInterpretation> createVisualTable(
        const NetworkFixtures::NetworkFixture& network, const std::string& path) const;
};

} // namespace Kavrino

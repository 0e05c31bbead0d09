#pragma once

#include <memory>
#include <string>

#include "foundation/CombinerVariables.h"
#include "output/OutputRegularRiverReachProperties.h"
#include "output/OutputRegularRiverReachPropertiesForVisualInterpretation.h"
#include "support/NetworkFixtures.h"

namespace Kavrino
{

// The settings of both reach-property tables, with plain defaults, so that a test names only what
// it is about: elevation of every reach, one file "table.txt", interval 100 s, precision 2. The
// path is the one a table is created with.
struct ReachTableSettings
{
    using Property = CombinerVariables::TypesOfRegularRiverReachProperties;

    OutputMethodSettings output{"", {"table.txt"}, false, 100.0, {}, 2};
    ReachPropertyTableSettings table{{Property::elevation}, {}, false, false, false, false, false, 0,
                                     Property::discharge, 0.0, 1.0};
    int horizontalBarLength = 10;

    std::unique_ptr<OutputRegularRiverReachProperties> createTable(const NetworkFixtures::NetworkFixture& network,
                                                                   const std::string& path) const;
    std::unique_ptr<OutputRegularRiverReachPropertiesForVisualInterpretation> createVisualTable(
        const NetworkFixtures::NetworkFixture& network, const std::string& path) const;
};

} // namespace Kavrino

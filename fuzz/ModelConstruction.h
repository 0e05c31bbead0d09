#pragma once

#include <memory>

#include "engine/HighestOrderStructuresPointers.h"
#include "foundation/ConstructionVariables.h"
#include "state/OverallParameters.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino::FuzzHarness
{

// The top-level objects of one input, built from its whole-model record by the top-level builders
// in the program's order, each linked in the pointers record as soon as it exists. Members are
// declared in build order, so they are destroyed in reverse.
class ModelConstruction
{
public:
    // Fails with the program's messages; what was built before a failure stays owned here.
    void build(const ConstructionVariables& model);

    HighestOrderStructuresPointers pointers;
    std::unique_ptr<OverallParameters> overallParameters;
    std::unique_ptr<RiverSystemProperties> riverSystemProperties;
};

} // namespace Kavrino::FuzzHarness

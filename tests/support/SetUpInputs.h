#pragma once

#include <memory>
#include <string>

#include "engine/HighestOrderStructuresPointers.h"
#include "foundation/ConstructionVariables.h"
#include "state/OverallParameters.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino
{

// Set-up inputs taken the program's way, for the fuzz targets and for the tests that keep their
// findings: the same parse, reader and top-level builders, failing with the same messages. Needs
// no test framework, so the fuzz targets compile it as well.
namespace SetUpInputs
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

// A snapshot document (the bytes of the file): parsed with the program's options ("XML parse
// error: " and pugixml's description when it is not well-formed), read by the snapshot reader and
// built. `folder` is the set-up folder handed to the reader.
void buildFromSnapshot(const std::string& document, const std::string& folder);

} // namespace SetUpInputs

} // namespace Kavrino

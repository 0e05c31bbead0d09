#pragma once

#include <memory>
#include <string>

#include "engine/HighestOrderStructuresPointers.h"
#include "engine/OverallMethods.h"
#include "engine/RiverSystemMethods.h"
#include "output/OutputMethods.h"
#include "foundation/ConstructionVariables.h"
#include "state/OverallParameters.h"
#include "state/RiverSystemProperties.h"

namespace Kavrino
{

// Set-up inputs taken the program's way, for the fuzz targets and for the tests that keep their
// findings: the same parse, reader, top-level builders and time loop, failing with the same
// messages. Needs no test framework, so the fuzz targets compile it as well.
namespace SetUpInputs
{

// The top-level objects of one input, built from its whole-model record by the top-level builders
// in the program's order, each linked in the pointers record as soon as it exists. Members are
// declared in build order, so they are destroyed in reverse.
class Model
{
public:
    // Fails with the program's messages; what was built before a failure stays owned here.
    void build(const ConstructionVariables& model);
    // The core's run, cut short after `maximumSteps` time steps: the initialisation, the time loop
    // with its checks and, after a failure in the loop, the forced output line and the output's
    // finalisation before the first failure passes on; then the finalisation.
    void run(int maximumSteps);

    HighestOrderStructuresPointers pointers;
    std::unique_ptr<OverallParameters> overallParameters;
    std::unique_ptr<RiverSystemProperties> riverSystemProperties;
    std::unique_ptr<OverallMethods> overallMethods;
    std::unique_ptr<RiverSystemMethods> riverSystemMethods;
    std::unique_ptr<OutputMethods> outputMethods;

private:
    void runTimeLoop(int maximumSteps);
};

// Points every output of the whole-model record into `folder` (its "path" texts replaced). False
// when an output file name could still lead elsewhere (a slash, a backslash or ".."): such a
// record is not run.
bool confineOutputs(ConstructionVariables& model, const std::string& folder);

// A set-up document (the bytes of the file) parsed with the program's options ("XML parse error: "
// and pugixml's description when it is not well-formed) and read by the reader that its root
// element names (a snapshot or a standard set-up). `folder` is the set-up folder handed to the
// reader: forward slashes, no trailing slash.
ConstructionVariables readSetUp(const std::string& document, const std::string& folder);

// Read, built and run for at most `maximumSteps` steps, every output written into `folder`.
void runSetUp(const std::string& document, const std::string& folder, int maximumSteps);

} // namespace SetUpInputs

} // namespace Kavrino

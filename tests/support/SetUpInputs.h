#pragma once

#include <string>

#include "foundation/ConstructionVariables.h"
#include "foundation/TimeStepReportSetting.h"

namespace Kavrino
{

// Set-up inputs taken the program's way, for the fuzz targets and for the tests that keep their
// findings: the same parse, reader and core, failing with the same messages. Needs no test
// framework, so the fuzz targets compile it as well.
namespace SetUpInputs
{

// The core built from the whole-model record in the report setting of a program and run for at
// most `maximumSteps` time steps; its first failure passes on (that of the output's clean-up after
// it is dropped).
void runModel(const ConstructionVariables& model, int maximumSteps, const TimeStepReportSetting& setting);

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
void runSetUp(const std::string& document, const std::string& folder, int maximumSteps,
              const TimeStepReportSetting& setting);

} // namespace SetUpInputs

} // namespace Kavrino

// A snapshot of an earlier run (or any XML set-up): parsed as the program parses set-up files, read
// by the reader its root names into the whole-model record, built into the top-level objects in the
// program's order and run for a few time steps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHarness.h"
#include "support/SetUpInputs.h"

using namespace Kavrino;

namespace
{

constexpr int maximumSteps = 3;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string document(reinterpret_cast<const char*>(data), size);
    FuzzHarness::acceptMessages([&] {
        const ConstructionVariables model = SetUpInputs::readSetUp(document, FuzzHarness::scratchFolder());
        if (!FuzzHarness::withinBounds(model))
        {
            FuzzHarness::showMessage("skipped: beyond the bounds of a short run");
            return;
        }
        SetUpInputs::Model built;
        built.build(model);
        built.run(maximumSteps);
    });
    return 0;
}

// A snapshot of an earlier run (or any XML set-up): parsed as the program parses set-up files, read
// by the reader its root names into the whole-model record, built into the top-level objects in the
// program's order and run for a few time steps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHarness.h"
#include "support/SetUpInputs.h"

using namespace Kavrino;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string document(reinterpret_cast<const char*>(data), size);
    // The root may name the standard reader as well.
    if (FuzzHarness::namesItsOwnBaseFolder(document))
    {
        return 0;
    }
    FuzzHarness::acceptMessages([&] {
        FuzzHarness::buildAndRun(SetUpInputs::readSetUp(document, FuzzHarness::scratchFolder()));
    });
    return 0;
}

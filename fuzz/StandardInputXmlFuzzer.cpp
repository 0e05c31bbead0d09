// A standard set-up written by hand: the XML fuzzed, the spreadsheets of a fixed confluence network
// below it. Read by the standard reader, built and run for a few time steps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHarness.h"
#include "support/SetUpInputs.h"

using namespace Kavrino;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy, so that what the reader writes below its base folder stays in the scratch folder.
    static const std::string baseFolder =
        FuzzHarness::copyFolderToScratch(KAVRINO_FUZZ_STANDARD_SETUP_DIR, "standard-setup");
    const std::string document(reinterpret_cast<const char*>(data), size);
    if (FuzzHarness::namesItsOwnBaseFolder(document))
    {
        return 0;
    }
    FuzzHarness::acceptMessages([&] {
        FuzzHarness::buildAndRun(SetUpInputs::readSetUp(document, baseFolder));
    });
    return 0;
}

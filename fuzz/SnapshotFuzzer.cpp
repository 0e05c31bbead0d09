// A snapshot of an earlier run (or any XML given to the snapshot reader): parsed as the program
// parses set-up files, read into the whole-model record and built into the top-level objects in
// the program's order.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHarness.h"
#include "support/SetUpInputs.h"

using namespace Kavrino;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string document(reinterpret_cast<const char*>(data), size);
    FuzzHarness::acceptMessages([&] { SetUpInputs::buildFromSnapshot(document, FuzzHarness::scratchFolder()); });
    return 0;
}

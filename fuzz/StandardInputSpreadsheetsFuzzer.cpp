// The spreadsheets of a standard set-up, exported from other tools: fuzzed against the fixed XML of
// the confluence network. One input holds the spreadsheets in the order of `sheets`, each ended by
// a form feed; a spreadsheet the input does not reach is missing. Read by the standard reader,
// built and run for a few time steps.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzHarness.h"
#include "support/SetUpInputs.h"

using namespace Kavrino;

namespace
{

constexpr const char* sheets[] = {
    "LongitudinalProfile/BranchTopology.txt",       "LongitudinalProfile/Branch1Profile.txt",
    "LongitudinalProfile/Branch2Profile.txt",       "LongitudinalProfile/Branch3Profile.txt",
    "DischargeAndOtherInputs/Branch1Discharge.txt", "DischargeAndOtherInputs/Branch2Discharge.txt",
    "GrainSizeDistributions/Strata.txt",            "GrainSizeDistributions/Surface.txt",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string setUp = FuzzHarness::contentOf(std::string(KAVRINO_FUZZ_STANDARD_SETUP_DIR) + "/setup.xml");
    static const std::string baseFolder =
        FuzzHarness::copyFolderToScratch(KAVRINO_FUZZ_STANDARD_SETUP_DIR, "standard-spreadsheets");
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string::size_type start = 0;
    for (const char* sheet : sheets)
    {
        const std::string path = baseFolder + "/" + sheet;
        if (start > input.size())
        {
            std::filesystem::remove(path);
            continue;
        }
        std::string::size_type end = input.find('\f', start);
        if (end == std::string::npos)
        {
            end = input.size();
        }
        FuzzHarness::writeScratchFile(path.substr(FuzzHarness::scratchFolder().size() + 1),
                                      input.substr(start, end - start));
        start = end + 1;
    }
    FuzzHarness::acceptMessages([&] {
        FuzzHarness::buildAndRun(SetUpInputs::readSetUp(setUp, baseFolder));
    });
    return 0;
}

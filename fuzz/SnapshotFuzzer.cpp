// A snapshot of an earlier run (or any XML given to the snapshot reader): parsed as the program
// parses set-up files, read into the whole-model record and built into the top-level objects in
// the program's order.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "FuzzHarness.h"
#include "ModelConstruction.h"
#include "input/VerbatimTranslationFromXMLToConstructionVariables.h"

using namespace Kavrino;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pugi::xml_document document;
    // The program's own parse: default options, automatic encoding; a parse error is its message.
    if (!document.load_buffer(data, size))
    {
        return 0;
    }
    FuzzHarness::acceptMessages([&] {
        const ConstructionVariables model =
            VerbatimTranslationFromXMLToConstructionVariables().convertUserInputXMLIntoConstructionVariables(
                document, FuzzHarness::scratchFolder());
        FuzzHarness::ModelConstruction().build(model);
    });
    return 0;
}

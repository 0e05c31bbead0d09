// A spreadsheet file as users export it from other tools: the tab-delimited reader, then the value
// lists and string tools that the set-up readers apply to its cells and to element texts.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FuzzHarness.h"
#include "foundation/StringTools.h"
#include "input/ElementValueReading.h"
#include "input/StandardInput.h"

using namespace Kavrino;

namespace
{

// Every text tool on one text, as the readers apply them to cells and element values.
void textTools(const std::string& text)
{
    std::string trimmed = text;
    StringTools::trimString(trimmed);
    StringTools::trimStringCopyKeepingInternalBlanks(text);
    std::string deduplicated = text;
    StringTools::removeAdjacentDuplicatesOfCertainCharacter(deduplicated, '\t');
    StringTools::splitString(text, '\t');
    std::string path = text;
    StringTools::ensureForwardSlashes(path);
    StringTools::makeStringEndWithOneSlash(path);
    StringTools::extractPathToFolderAndEnsureForwardSlashes(text);
    // The number rule of cells and elements, and the snapshot reader's leading-number rule.
    double doubleValue = 0.0;
    int intValue = 0;
    StringTools::textToDouble(text, doubleValue);
    StringTools::textToInt(text, intValue);
    ElementValueReading::leadingNumbersFromTexts<double>(std::vector<std::string>(1, text));
    FuzzHarness::acceptMessages([&] { StringTools::stringToBool(trimmed); });
    FuzzHarness::acceptMessages([&] { StringTools::monthStringToInt(trimmed); });
}

void columnTools(const std::vector<std::string>& column)
{
    FuzzHarness::acceptMessages([&] { StringTools::stringVectorToDoubleVector(column); });
    FuzzHarness::acceptMessages([&] { StringTools::stringVectorToIntVector(column); });
    ElementValueReading::leadingNumbersFromTexts<int>(column);
    FuzzHarness::acceptMessages([&] { StringTools::stringVectorToBoolVector(column); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string content(reinterpret_cast<const char*>(data), size);
    const std::string path = FuzzHarness::writeScratchFile("spreadsheet.txt", data, size);

    // The first line of the file stands for an element text.
    textTools(content.substr(0, content.find('\n')));
    FuzzHarness::acceptMessages([&] {
        for (const auto& [header, column] : StringTools::readTabDelimitedSpreadsheet(path).columns)
        {
            textTools(header);
            columnTools(column);
        }
    });
    // The grain-size distribution reader, with both readings of the diameters.
    using GrainKinds = CombinerVariables::TypesOfGrains;
    FuzzHarness::acceptMessages([&] {
        StandardInput::createFractionalGrainDiametersAndGrainsConstructionVariablesFromSpreadsheet(
            path, true, false, 0.0005, {GrainKinds::NormalGrains, GrainKinds::TracerGrains});
    });
    FuzzHarness::acceptMessages([&] {
        StandardInput::createFractionalGrainDiametersAndGrainsConstructionVariablesFromSpreadsheet(
            path, false, true, 0.0, {GrainKinds::NormalGrains});
    });
    return 0;
}

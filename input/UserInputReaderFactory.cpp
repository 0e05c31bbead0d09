/*
 * Turns the name of an XML root element into a newly made set-up reader. The name is mapped to an
 * enum value, which is looked up in a constant table; the matching row's function makes the
 * reader, and the caller receives its ownership. A further reader needs both an enum value that
 * the mapping knows and a row in the table.
 */
#include "input/UserInputReaderFactory.h"

#include <vector>

#include "foundation/CombinerVariables.h"
#include "input/StandardInput.h"
#include "input/VerbatimTranslationFromXMLToConstructionVariables.h"

namespace Kavrino
{

namespace
{

struct ReaderRow
{
    CombinerVariables::TypesOfUserInputReaders reader;
    std::unique_ptr<UserInputReader> (*create)();
};

// One row per reader, e.g. {TypesOfUserInputReaders::StandardInput, &createReader<StandardInput>}.
template <typename Reader>
std::unique_ptr<UserInputReader> createReader()
{
    return std::make_unique<Reader>();
}

const std::vector<ReaderRow>& userInputReaders()
{
    using Reader = CombinerVariables::TypesOfUserInputReaders;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<ReaderRow> rows = {
        {Reader::VerbatimTranslationFromXMLToConstructionVariables,
         &createReader<VerbatimTranslationFromXMLToConstructionVariables>},
        {Reader::StandardInput, &createReader<StandardInput>}};
    return rows;
}

} // namespace

std::unique_ptr<UserInputReader> UserInputReaderFactory::userInputReaderBuilder(std::string rootElementName)
{
    const CombinerVariables::TypesOfUserInputReaders reader = CombinerVariables::stringToTypeOfUserInputReaders(
        CombinerVariables::getInternalStringCorrespondingToExternalString(std::move(rootElementName)));
    for (const ReaderRow& row : userInputReaders())
    {
        if (row.reader == reader)
        {
            return row.create();
        }
    }
    // Reached when the mapping accepts the name but no row carries its enum value.
    throw std::string("Invalid User Input Reader Type");
}

} // namespace Kavrino

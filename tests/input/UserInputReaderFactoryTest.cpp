/*
 * Checks how the name of an XML root element selects a reader: the factory drops the first eight
 * characters and looks up the rest. The reader that comes back is recognised by the
 * realisationType of the record it makes of itself, and a remainder with no mapping ends in an
 * exception that quotes it.
 */
#include "input/UserInputReaderFactory.h"

#include <gtest/gtest.h>

#include "foundation/ConstructionVariables.h"
#include "support/ThrownText.h"

namespace
{

using namespace Kavrino;

// The first eight characters stand for "KAVRINO_" but are not compared with it.
TEST(UserInputReaderFactory, TheRootElementNamesTheReaderAfterItsPrefix)
{
    const struct
    {
        const char* rootElementName;
        const char* reader;
    } cases[] = {{"KAVRINO_StandardInput", "StandardInput"},
                 {"SOMEONE_StandardInput", "StandardInput"},
                 {"KAVRINO_VerbatimTranslationFromXMLToConstructionVariables", "VerbatimTranslationFromXMLToConstructionVariables"}};
    for (const auto& readerCase : cases)
    {
        // Asking the built reader for its own record shows which reader was chosen, without the
        // test naming a concrete class.
        EXPECT_EQ(UserInputReaderFactory::userInputReaderBuilder(readerCase.rootElementName)
                      ->createConstructionVariables()
                      .realisationType,
                  readerCase.reader)
            << readerCase.rootElementName;
    }
}

TEST(UserInputReaderFactory, RefusesARootElementNamingNoReader)
{
    // Only the part after the prefix is quoted in the message.
    EXPECT_EQ(thrownText([] { UserInputReaderFactory::userInputReaderBuilder("KAVRINO_SpreadsheetInput"); }),
              "String \"SpreadsheetInput\" not mapped to type of user input readers.");
    // Eight characters or fewer leave nothing to name a reader.
    EXPECT_EQ(thrownText([] { UserInputReaderFactory::userInputReaderBuilder("KAVRINO_"); }),
              "String \"\" not mapped to type of user input readers.");
}

} // namespace

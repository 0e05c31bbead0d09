/*
 * Checks, through a minimal subclass, what the base class makes of a document when its conversion
 * is not overridden.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "input/UserInputReader.h"

namespace Kavrino
{
namespace
{

class MinimalReader : public UserInputReader
{
public:
    // Supplies the one override the test class has, so the conversion called below is the
    // inherited one.
    ConstructionVariables createConstructionVariables() const override { return ConstructionVariables(); }
};

TEST(UserInputReaderTest, TheInterfaceConvertsAnyDocumentIntoAnEmptyRecord)
{
    pugi::xml_document document;
    document.load_string("<KAVRINO_Anything><a>1</a></KAVRINO_Anything>");
    const MinimalReader reader;
    const ConstructionVariables record = reader.convertUserInputXMLIntoConstructionVariables(document, "/tmp");
    // Neither the root's name nor its child a leaves a trace in the record.
    EXPECT_EQ(record.realisationType, "");
    EXPECT_TRUE(record.labelledDoubles.empty() && record.labelledInts.empty() && record.labelledBools.empty() &&
                record.labelledObjects.empty() && record.labelledStrings.empty());
}

} // namespace
} // namespace Kavrino

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "construction/BuiltObject.h"
#include "construction/RecordReader.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

class HighestOrderStructuresPointers;

// The factory of one strategy interface: one row per realisation, each a function that reads the
// realisation's labels and creates it. A build checks the record's type first ("Application of not
// matching interface builder. (<factory>)"), parses the realisation text with the family's parse
// operation (whose message reports a text outside the family), and runs the row of that value.
// A member of the family without a row throws the factory's invalid-type text before any label is
// read; where labels shared by all realisations are to be read first, give such a member a row that
// reads them and then throws that text.
template <typename Interface, typename Family>
class RealisationTable
{
public:
    using Construct = std::unique_ptr<Interface> (*)(const RecordReader& read, const HighestOrderStructuresPointers& pointers);
    struct Row
    {
        Family realisation;
        Construct construct;
    };

    RealisationTable(const char* factoryName, Family (*parse)(const std::string&), const char* invalidTypeText,
                     std::vector<Row> rows)
        : factoryName(factoryName), parse(parse), invalidTypeText(invalidTypeText), rows(std::move(rows))
    {
    }

    // The caller owns the result.
    std::unique_ptr<Interface> build(const ConstructionVariables& record, const HighestOrderStructuresPointers& pointers,
                                     const BuiltChildren& children) const
    {
        if (record.interfaceOrCombinerType != BuiltAs<Interface>::type)
        {
            throw std::string("Application of not matching interface builder. (") + factoryName + ")";
        }
        const Family realisation = parse(record.realisationType);
        for (const Row& row : rows)
        {
            if (row.realisation == realisation)
            {
                return row.construct(RecordReader(record, children), pointers);
            }
        }
        throw std::string(invalidTypeText);
    }

private:
    const char* factoryName;
    Family (*parse)(const std::string&);
    const char* invalidTypeText;
    std::vector<Row> rows;
};

} // namespace Kavrino

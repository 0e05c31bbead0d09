#pragma once

#include <memory>
#include <string>
#include <vector>

#include "construction/BuiltObject.h"
#include "construction/RecordReader.h"
#include "foundation/ConstructionVariables.h"
#include "foundation/RealisationDescription.h"

namespace Kavrino
{

class HighestOrderStructuresPointers;

// The values of a described realisation read from its record, in the description's reading order.
// A parameter that depends on a flag is read only when that flag is true and otherwise takes its
// record default.
ParameterValues readDescribedParameters(const RealisationDescription& description, const RecordReader& read);

// The factory of one strategy interface whose realisations are described: one row per realisation.
// A build checks the record's type ("Application of not matching interface builder. (<factory>)"),
// parses the realisation text with the family's parse operation (whose message reports a text outside
// the family), reads the labels the description lists and runs the realisation's factory. A member of
// the family without a row throws the factory's invalid-type text before any label is read.
template <typename Interface, typename Family>
class DescribedFamily
{
public:
    using Described = const DescribedRealisation<Interface>& (*)();
    struct Row
    {
        Family realisation;
        Described described;
    };

    DescribedFamily(const char* factoryName, Family (*parse)(const std::string&), const char* invalidTypeText,
                    std::vector<Row> rows)
        : factoryName(factoryName), parse(parse), invalidTypeText(invalidTypeText), rows(std::move(rows))
    {
    }

    // The caller owns the result.
    std::unique_ptr<Interface> build(const ConstructionVariables& record, const HighestOrderStructuresPointers&,
                                     const BuiltChildren& children) const
    {
        if (record.interfaceOrCombinerType != BuiltAs<Interface>::type)
        {
            throw std::string("Application of not matching interface builder. (") + factoryName + ")";
        }
        const DescribedRealisation<Interface>* described = find(parse(record.realisationType));
        if (described == nullptr)
        {
            throw std::string(invalidTypeText);
        }
        return described->create(readDescribedParameters(described->description, RecordReader(record, children)));
    }

    // The description of the realisation the text names; the parse's message for a text outside the
    // family; null for a member without a row.
    const RealisationDescription* find(const std::string& text) const
    {
        const DescribedRealisation<Interface>* described = find(parse(text));
        return described == nullptr ? nullptr : &described->description;
    }

private:
    const DescribedRealisation<Interface>* find(Family realisation) const
    {
        for (const Row& row : rows)
        {
            if (row.realisation == realisation)
            {
                return &row.described();
            }
        }
        return nullptr;
    }

    const char* factoryName;
    Family (*parse)(const std::string&);
    const char* invalidTypeText;
    std::vector<Row> rows;
};

} // namespace Kavrino

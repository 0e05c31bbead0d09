#pragma once

#include <string>
#include <vector>

#include "foundation/RealisationDescription.h"

namespace Kavrino
{

// The described realisations of one strategy interface: one row per realisation, with the names
// its factory reports (see buildFromDescribedFamily). A member of the family without a row has no
// description.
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

    // The description of the realisation the text names; the parse's message for a text outside the
    // family; null for a member without a row.
    const RealisationDescription* find(const std::string& text) const
    {
        const DescribedRealisation<Interface>* described = describedOf(parse(text));
        return described == nullptr ? nullptr : &described->description;
    }

    // The realisation with its factory; null for a member without a row.
    const DescribedRealisation<Interface>* describedOf(Family realisation) const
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

    const char* const factoryName;
    Family (*const parse)(const std::string&);
    const char* const invalidTypeText;

private:
    std::vector<Row> rows;
};

} // namespace Kavrino

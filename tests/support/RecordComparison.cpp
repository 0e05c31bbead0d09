#include "support/RecordComparison.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace Kavrino
{

namespace
{

template <typename Value>
::testing::AssertionResult equalMaps(const char* field, const std::map<std::string, std::vector<Value>>& expected,
                                     const std::map<std::string, std::vector<Value>>& actual)
{
    if (expected == actual)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << field << " differ";
}

} // namespace

::testing::AssertionResult equalRecords(const ConstructionVariables& expected, const ConstructionVariables& actual)
{
    if (expected.interfaceOrCombinerType != actual.interfaceOrCombinerType)
    {
        return ::testing::AssertionFailure() << "interface types differ";
    }
    if (expected.realisationType != actual.realisationType)
    {
        return ::testing::AssertionFailure() << "realisation types differ: \"" << expected.realisationType << "\" and \""
                                             << actual.realisationType << "\"";
    }
    for (const ::testing::AssertionResult& result :
         {equalMaps("labelledDoubles", expected.labelledDoubles, actual.labelledDoubles),
          equalMaps("labelledInts", expected.labelledInts, actual.labelledInts),
          equalMaps("labelledBools", expected.labelledBools, actual.labelledBools),
          equalMaps("labelledStrings", expected.labelledStrings, actual.labelledStrings)})
    {
        if (!result)
        {
            return ::testing::AssertionFailure() << expected.realisationType << ": " << result.message();
        }
    }
    if (expected.labelledObjects.size() != actual.labelledObjects.size())
    {
        return ::testing::AssertionFailure() << expected.realisationType << ": labelledObjects differ";
    }
    for (const auto& [label, records] : expected.labelledObjects)
    {
        const auto found = actual.labelledObjects.find(label);
        if (found == actual.labelledObjects.end() || found->second.size() != records.size())
        {
            return ::testing::AssertionFailure() << expected.realisationType << ": labelledObjects \"" << label << "\" differ";
        }
        for (std::size_t i = 0; i < records.size(); ++i)
        {
            ::testing::AssertionResult nested = equalRecords(records[i], found->second[i]);
            if (!nested)
            {
                return ::testing::AssertionFailure() << label << " " << i << ": " << nested.message();
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace Kavrino

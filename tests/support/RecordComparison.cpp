/*
 * Compares two trees of construction records and describes the first difference found, or returns
 * an empty string when there is none. Each record is compared by its types, then its labelled
 * values, then its nested records, into which the comparison descends. The path to the current
 * record is passed down and starts each message, so a difference deep in the tree can be located.
 */
#include "support/RecordComparison.h"

#include <cmath>
#include <limits>
#include <locale>
#include <map>
#include <sstream>
#include <vector>

namespace Kavrino
{

namespace
{

// Serves ints, bools and strings; for doubles the overload below is preferred, as a non-template
// function wins over an equally good template.
template <typename Value>
bool same(const Value& a, const Value& b)
{
    return a == b;
}

// Two NaN values count as the same, which == alone would deny; 0 and -0 are the same here too.
bool same(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

template <typename Value>
std::string listText(const std::vector<Value>& values)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    // With 17 significant digits two different doubles never print alike: 0.3 and 0.1 + 0.2 appear
    // as 0.29999999999999999 and 0.30000000000000004. The classic locale keeps the decimal point
    // whatever the global locale is.
    text.precision(std::numeric_limits<double>::max_digits10);
    text << "{";
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        text << (i == 0 ? "" : ", ") << values[i];
    }
    text << "}";
    return text.str();
}

template <typename Value>
std::string labelledDifference(const std::string& path, const char* field,
                               const std::map<std::string, std::vector<Value>>& actual,
                               const std::map<std::string, std::vector<Value>>& expected)
{
    // Labels are checked in both directions: this loop finds those missing from actual, the next
    // one those that only actual has. The maps are sorted, so the first label in order is
    // reported.
    for (const auto& entry : expected)
    {
        if (actual.count(entry.first) == 0)
        {
            return path + field + " \"" + entry.first + "\": missing";
        }
    }
    for (const auto& entry : actual)
    {
        const auto found = expected.find(entry.first);
        if (found == expected.end())
        {
            return path + field + " \"" + entry.first + "\": not expected";
        }
        bool equal = entry.second.size() == found->second.size();
        // The test of equal comes first, so lists of different length are never indexed and the
        // loop stops at the first differing value.
        for (std::size_t i = 0; equal && i < entry.second.size(); ++i)
        {
            // An element of std::vector<bool> may be a proxy object; the cast gives both arguments
            // the plain value type, so that the matching overload is chosen.
            equal = same(static_cast<Value>(entry.second[i]), static_cast<Value>(found->second[i]));
        }
        if (!equal)
        {
            return path + field + " \"" + entry.first + "\": " + listText(entry.second) + " instead of " +
                   listText(found->second);
        }
    }
    return "";
}

std::string difference(const std::string& path, const ConstructionVariables& actual,
                       const ConstructionVariables& expected)
{
    if (actual.interfaceOrCombinerType != expected.interfaceOrCombinerType)
    {
        return path + "interfaceOrCombinerType: " +
               CombinerVariables::typeOfCombinersAndInterfacesToString(actual.interfaceOrCombinerType) +
               " instead of " + CombinerVariables::typeOfCombinersAndInterfacesToString(expected.interfaceOrCombinerType);
    }
    if (actual.realisationType != expected.realisationType)
    {
        return path + "realisationType: \"" + actual.realisationType + "\" instead of \"" + expected.realisationType +
               "\"";
    }
    // All four comparisons are made before the loop starts; the loop then returns the first one
    // that found something, in the order listed.
    for (const std::string& found :
         {labelledDifference(path, "labelledDoubles", actual.labelledDoubles, expected.labelledDoubles),
          labelledDifference(path, "labelledInts", actual.labelledInts, expected.labelledInts),
          labelledDifference(path, "labelledBools", actual.labelledBools, expected.labelledBools),
          labelledDifference(path, "labelledStrings", actual.labelledStrings, expected.labelledStrings)})
    {
        if (!found.empty())
        {
            return found;
        }
    }
    for (const auto& entry : expected.labelledObjects)
    {
        if (actual.labelledObjects.count(entry.first) == 0)
        {
            return path + "labelledObjects \"" + entry.first + "\": missing";
        }
    }
    for (const auto& entry : actual.labelledObjects)
    {
        const auto found = expected.labelledObjects.find(entry.first);
        if (found == expected.labelledObjects.end())
        {
            return path + "labelledObjects \"" + entry.first + "\": not expected";
        }
        // The counts must agree before the records are compared in pairs, as the loop below uses
        // one index for both lists.
        if (entry.second.size() != found->second.size())
        {
            return path + "labelledObjects \"" + entry.first + "\": " + std::to_string(entry.second.size()) +
                   " records instead of " + std::to_string(found->second.size());
        }
        for (std::size_t i = 0; i < entry.second.size(); ++i)
        {
            // The path grows by label and index: from the top record, the first one under
            // "overallParameters" gets the prefix "overallParameters[0].". The descent ends at
            // records without labelled objects.
            const std::string nested =
                difference(path + entry.first + "[" + std::to_string(i) + "].", entry.second[i], found->second[i]);
            if (!nested.empty())
            {
                return nested;
            }
        }
    }
    return "";
}

} // namespace

std::string recordDifference(const ConstructionVariables& actual, const ConstructionVariables& expected)
{
    return difference("", actual, expected);
}

} // namespace Kavrino

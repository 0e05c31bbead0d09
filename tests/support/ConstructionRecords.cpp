/*
 * Builds construction records by hand, spoils them in a controlled way and checks how a
 * realisation reacts. A check takes the complete record of a RealisationCase, removes or empties
 * labels in a copy, runs buildAndWrite on it and compares the resulting text with the expected
 * one. The rebuild check instead compares records, as full text and value by value. The shared
 * overall methods at the end serve realisations that need such pointers while they are built.
 */
#include "support/ConstructionRecords.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <locale>
#include <sstream>
#include <utility>

#include "engine/HighestOrderStructuresPointers.h"
#include "engine/OverallMethods.h"
#include "support/EngineDoubles.h"
#include "support/ThrownText.h"

namespace Kavrino
{

namespace
{

// Only values from 0 up to TimeSeries go to the name lookup. Others become a number, so -1 reads
// "type -1" and a record with an odd type can still be described.
std::string typeText(CombinerVariables::TypesOfCombinersAndInterfaces type)
{
    const int value = static_cast<int>(type);
    return value >= 0 && value <= static_cast<int>(CombinerVariables::TypesOfCombinersAndInterfaces::TimeSeries)
               ? CombinerVariables::typeOfCombinersAndInterfacesToString(type)
               : "type " + std::to_string(value);
}

// The map yields its labels sorted, so the order in which a record was filled does not show in the
// text. An empty list still prints its label and colon, which keeps it distinct from an absent
// label.
template <typename Value>
void describeValues(std::ostream& stream, const char* kind, const std::map<std::string, std::vector<Value>>& values,
                    const std::string& indent)
{
    for (const auto& [label, list] : values)
    {
        stream << indent << kind << ' ' << label << ':';
        for (const Value& value : list)
        {
            stream << ' ' << value;
        }
        stream << '\n';
    }
}

// Calls itself for nested records, each level indented four spaces deeper than the one above: two
// for the labels and two more for the records below them.
void describeInto(std::ostream& stream, const ConstructionVariables& record, const std::string& indent)
{
    stream << indent << typeText(record.interfaceOrCombinerType) << " \"" << record.realisationType << "\"\n";
    const std::string inner = indent + "  ";
    describeValues(stream, "doubles", record.labelledDoubles, inner);
    describeValues(stream, "ints", record.labelledInts, inner);
    describeValues(stream, "bools", record.labelledBools, inner);
    describeValues(stream, "strings", record.labelledStrings, inner);
    for (const auto& [label, records] : record.labelledObjects)
    {
        // The count is written even when it is 0, so an empty object list differs in the text from
        // a missing one.
        stream << inner << "objects " << label << ": " << records.size() << '\n';
        for (const ConstructionVariables& nested : records)
        {
            describeInto(stream, nested, inner + "  ");
        }
    }
}

// Values are compared through this text. Seventeen digits keep different doubles apart, and the
// classic locale keeps the user's number format out. Each value is followed by a space, which also
// separates the list from the next word in a difference message.
template <typename Value>
std::string describeList(const std::vector<Value>& values)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream.precision(17);
    for (const Value& value : values)
    {
        stream << value << ' ';
    }
    return stream.str();
}

// Looks only at labels found in both maps, since a written record may add labels or leave some
// out. With path "cells[0]." and label "a", the values 1 and 2 give "cells[0].a: given 1 written 2
// ".
template <typename Value>
void compareShared(const std::map<std::string, std::vector<Value>>& given,
                   const std::map<std::string, std::vector<Value>>& written, const std::string& path,
                   std::vector<std::string>& differences)
{
    for (const auto& [label, values] : given)
    {
        const auto found = written.find(label);
        if (found != written.end() && describeList(values) != describeList(found->second))
        {
            differences.push_back(path + label + ": given " + describeList(values) + "written " + describeList(found->second));
        }
    }
}

void compareRecords(const ConstructionVariables& given, const ConstructionVariables& written, const std::string& path,
                    std::vector<std::string>& differences)
{
    if (given.interfaceOrCombinerType != written.interfaceOrCombinerType || given.realisationType != written.realisationType)
    {
        differences.push_back(path + "given " + typeText(given.interfaceOrCombinerType) + " \"" + given.realisationType +
                              "\", written " + typeText(written.interfaceOrCombinerType) + " \"" + written.realisationType + "\"");
        // Records of different type or realisation have no labels that can be matched sensibly, so
        // one difference stands for the whole record.
        return;
    }
    compareShared(given.labelledDoubles, written.labelledDoubles, path, differences);
    compareShared(given.labelledInts, written.labelledInts, path, differences);
    compareShared(given.labelledBools, written.labelledBools, path, differences);
    compareShared(given.labelledStrings, written.labelledStrings, path, differences);
    for (const auto& [label, records] : given.labelledObjects)
    {
        const auto found = written.labelledObjects.find(label);
        if (found == written.labelledObjects.end())
        {
            continue;
        }
        if (records.size() != found->second.size())
        {
            differences.push_back(path + label + ": given " + std::to_string(records.size()) + " records, written " +
                                  std::to_string(found->second.size()));
            // With unequal counts the records cannot be paired by index, and going on could read
            // past the end of the written list.
            continue;
        }
        for (std::size_t i = 0; i < records.size(); ++i)
        {
            // The path grows with each level, so a difference deep inside reads like
            // "cells[0].grains[1].value: ...".
            compareRecords(records[i], found->second[i], path + label + "[" + std::to_string(i) + "].", differences);
        }
    }
}

// The written record is dropped here, since only the thrown text counts. A build that succeeds
// yields nothingThrown, which lets callers compare success and failure in the same way.
std::string outcomeOf(const RealisationCase& realisationCase, const ConstructionVariables& record)
{
    return thrownTextOrRangeError([&] { realisationCase.buildAndWrite(record); });
}

// These are the function names that libstdc++ puts in the error of at(). Its vector<bool> is a
// separate specialisation with its own text, so the map holding the label decides which one is
// expected.
std::string rangeErrorFor(const ConstructionVariables& record, const std::string& label)
{
    const bool flag = record.labelledBools.count(label) != 0;
    return std::string("Out of Range error: ") + (flag ? "vector<bool>::_M_range_check" : "vector::_M_range_check");
}

} // namespace

TestRecord::TestRecord(CombinerVariables::TypesOfCombinersAndInterfaces type, std::string realisationType)
{
    record.interfaceOrCombinerType = type;
    record.realisationType = std::move(realisationType);
}

// Each of these setters assigns, so a second call with the same label replaces the first list
// instead of extending it. The returned reference allows chaining.
TestRecord& TestRecord::doubles(const std::string& label, std::vector<double> values)
{
    record.labelledDoubles[label] = std::move(values);
    return *this;
}

TestRecord& TestRecord::ints(const std::string& label, std::vector<int> values)
{
    record.labelledInts[label] = std::move(values);
    return *this;
}

TestRecord& TestRecord::bools(const std::string& label, std::vector<bool> values)
{
    record.labelledBools[label] = std::move(values);
    return *this;
}

TestRecord& TestRecord::strings(const std::string& label, std::vector<std::string> values)
{
    record.labelledStrings[label] = std::move(values);
    return *this;
}

TestRecord& TestRecord::objects(const std::string& label, std::vector<ConstructionVariables> records)
{
    record.labelledObjects[label] = std::move(records);
    return *this;
}

std::string describeRecord(const ConstructionVariables& record)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream.precision(17);
    // Bools read true or false here, whereas describeList leaves them as 1 or 0. The two texts are
    // not interchangeable.
    stream << std::boolalpha;
    describeInto(stream, record, "");
    return stream.str();
}

// Works on its own copy, so the caller's record stays complete for the next check. Erasing from a
// map without the label does nothing, and nested records keep theirs.
ConstructionVariables withoutLabel(ConstructionVariables record, const std::string& label)
{
    record.labelledDoubles.erase(label);
    record.labelledInts.erase(label);
    record.labelledBools.erase(label);
    record.labelledStrings.erase(label);
    record.labelledObjects.erase(label);
    return record;
}

ConstructionVariables withEmptyLabel(ConstructionVariables record, const std::string& label)
{
    const auto empty = [&label](auto& values)
    {
        // Uses find instead of operator[], which would add the label to the maps that lack it.
        const auto found = values.find(label);
        if (found != values.end())
        {
            found->second.clear();
        }
    };
    empty(record.labelledDoubles);
    empty(record.labelledInts);
    empty(record.labelledBools);
    empty(record.labelledStrings);
    empty(record.labelledObjects);
    return record;
}

// The empty path marks the outermost record, so its labels appear without a prefix.
std::vector<std::string> valuesNotCarriedOver(const ConstructionVariables& given, const ConstructionVariables& written)
{
    std::vector<std::string> differences;
    compareRecords(given, written, "", differences);
    return differences;
}

std::vector<RequiredLabel> neededFor(const std::string& constructionOf, const std::vector<std::string>& labels)
{
    std::vector<RequiredLabel> result;
    for (const std::string& label : labels)
    {
        // whenEmpty keeps its empty default, which makes expectEmptyLabelsReported fall back to
        // the range error.
        result.push_back({label, "The variable " + label + " is needed for the construction of " + constructionOf});
    }
    return result;
}

// GoogleTest finds this overload by argument-dependent lookup and prints the case name for a
// parameter instead of its raw bytes.
void PrintTo(const RealisationCase& realisationCase, std::ostream* stream)
{
    *stream << realisationCase.name;
}

std::string realisationCaseName(const RealisationCase& realisationCase)
{
    return realisationCase.name;
}

void expectEachMissingLabelReported(const RealisationCase& realisationCase)
{
    // The complete record must build first, otherwise a later failure could not be put down to the
    // removed label. On failure the assertion leaves this function before the loop.
    ASSERT_EQ(outcomeOf(realisationCase, realisationCase.record), nothingThrown);
    for (const RequiredLabel& required : realisationCase.requiredLabels)
    {
        EXPECT_EQ(outcomeOf(realisationCase, withoutLabel(realisationCase.record, required.label)), required.whenMissing)
            << "without " << required.label;
    }
}

// Visits each pair once with the earlier label first; three labels give the pairs 0-1, 0-2 and
// 1-2. The result depends on requiredLabels being in reading order, and a case with fewer than two
// labels checks nothing.
void expectFirstOfTwoMissingLabelsReported(const RealisationCase& realisationCase)
{
    const std::vector<RequiredLabel>& labels = realisationCase.requiredLabels;
    for (std::size_t first = 0; first < labels.size(); ++first)
    {
        for (std::size_t second = first + 1; second < labels.size(); ++second)
        {
            const ConstructionVariables record =
                withoutLabel(withoutLabel(realisationCase.record, labels[first].label), labels[second].label);
            EXPECT_EQ(outcomeOf(realisationCase, record), labels[first].whenMissing)
                << "without " << labels[first].label << " and " << labels[second].label;
        }
    }
}

void expectEmptyLabelsReported(const RealisationCase& realisationCase)
{
    for (const RequiredLabel& required : realisationCase.requiredLabels)
    {
        const std::string expected =
            required.whenEmpty.empty() ? rangeErrorFor(realisationCase.record, required.label) : required.whenEmpty;
        EXPECT_EQ(outcomeOf(realisationCase, withEmptyLabel(realisationCase.record, required.label)), expected)
            << "with " << required.label << " empty";
    }
}

void expectRecordRebuilt(const RealisationCase& realisationCase)
{
    const ConstructionVariables written = realisationCase.buildAndWrite(realisationCase.record);
    // Compares the second writing with the first, not with the given record, because writing may
    // add labels that the given one lacks. This shows that a written record is stable; the next
    // line ties it to the given values.
    EXPECT_EQ(describeRecord(realisationCase.buildAndWrite(written)), describeRecord(written));
    EXPECT_EQ(valuesNotCarriedOver(realisationCase.record, written), std::vector<std::string>());
}

void PrintTo(const RefusedRecordCase& refusedRecordCase, std::ostream* stream)
{
    *stream << refusedRecordCase.name;
}

// The objects are static because the returned pointers refer to them for the rest of the program.
// The strategies are declared before overallMethods and therefore outlive it at exit.
// overallMethods is not const, so a change made through the pointer is seen by every later user.
const HighestOrderStructuresPointers& withOverallMethods()
{
    static const FixedValueCalcGradient slope(0.01);
    static const FixedValueFlowResistance flowResistance(0.1);
    static const FixedValueCalcBedloadVelocity bedloadVelocity(0.5);
    static OverallMethods overallMethods(&slope, &slope, &slope, &flowResistance, &bedloadVelocity);
    static const HighestOrderStructuresPointers pointers = []
    {
        HighestOrderStructuresPointers result;
        result.overallMethods = &overallMethods;
        return result;
    }();
    return pointers;
}

} // namespace Kavrino

#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "construction/BuiltObject.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

// The text thrown when a required label is missing. Most read "The variable <label> is needed for
// the construction of <what>", where what is being built is named with or without an article and
// with or without a final full stop; each builder gives its own words exactly.
class MissingLabel
{
public:
    // "The variable " + label + " is needed for the construction of " + constructionOf.
    static MissingLabel neededFor(std::string constructionOf);
    // A text of another form, thrown as it stands.
    static MissingLabel text(std::string wholeText);

    std::string textFor(const std::string& label) const;

private:
    MissingLabel(bool composed, std::string words) : composed(composed), words(std::move(words)) {}

    bool composed;
    std::string words;
};

// Reads the labels of one record for its builder: values from the record's own maps, nested objects
// from the children built from its nested records. Each read looks one label up; a missing required
// label throws its MissingLabel text, and a label present with an empty list where element [0] is
// needed throws std::out_of_range with the text "vector::_M_range_check" ("vector<bool>::_M_range_check"
// for flags). Only element [0] of a scalar is read. Callers read into locals in the order the labels
// are to be looked up, since that order decides which missing label is reported.
class RecordReader
{
public:
    // `children` must outlive the reader.
    RecordReader(const ConstructionVariables& record, const BuiltChildren& children);
    // A record whose nested records are not built (the top-level builders build theirs themselves).
    explicit RecordReader(const ConstructionVariables& record);

    // Value is double, int, bool or std::string.
    template <typename Value>
    Value required(const std::string& label, const MissingLabel& missing) const
    {
        return firstOf(requiredValues<Value>(label, missing));
    }
    // No value when the label is missing; a present, empty label is still the range error.
    template <typename Value>
    std::optional<Value> optional(const std::string& label) const
    {
        const std::vector<Value>* values = findValues<Value>(label);
        if (values == nullptr)
        {
            return std::nullopt;
        }
        return firstOf(*values);
    }
    template <typename Value>
    Value optional(const std::string& label, Value whenMissing) const
    {
        std::optional<Value> value = optional<Value>(label);
        return value ? *value : whenMissing;
    }
    // The whole list, possibly empty.
    template <typename Value>
    std::vector<Value> requiredList(const std::string& label, const MissingLabel& missing) const
    {
        return requiredValues<Value>(label, missing);
    }
    // The whole list; empty also when the label is missing.
    template <typename Value>
    std::vector<Value> optionalList(const std::string& label) const
    {
        const std::vector<Value>* values = findValues<Value>(label);
        return values == nullptr ? std::vector<Value>() : *values;
    }

    // A text parsed at once with the enumeration's parse operation, whose message reports a text
    // outside the family before the next label is looked up.
    template <typename Enumeration>
    Enumeration requiredParsed(const std::string& label, const MissingLabel& missing,
                               Enumeration (*parse)(const std::string&)) const
    {
        return parse(required<std::string>(label, missing));
    }
    template <typename Enumeration>
    std::vector<Enumeration> requiredParsedList(const std::string& label, const MissingLabel& missing,
                                                Enumeration (*parse)(const std::string&)) const
    {
        std::vector<Enumeration> result;
        for (const std::string& text : requiredValues<std::string>(label, missing))
        {
            result.push_back(parse(text));
        }
        return result;
    }

    // Element [0] of the objects built under the label, as the interface the label stands for.
    // Lent: the object is deleted when the record's builder has returned.
    template <typename Interface>
    Interface* requiredChild(const std::string& label, const MissingLabel& missing) const
    {
        const std::vector<BuiltObject>& built = requiredChildren(label, missing);
        if (built.empty())
        {
            throw std::out_of_range(rangeErrorOfVector);
        }
        return built.front().checkedAs<Interface>(label);
    }
    // requiredChild for an interface known by its record type only (see BuiltObject::checkedObjectOf).
    void* requiredChildOf(const std::string& label, const MissingLabel& missing,
                          CombinerVariables::TypesOfCombinersAndInterfaces expected) const;
    // requiredChildList for an interface known by its record type only.
    std::vector<void*> requiredChildListOf(const std::string& label, const MissingLabel& missing,
                                           CombinerVariables::TypesOfCombinersAndInterfaces expected) const;
    // All objects built under the label, in the order of their records, possibly none. Lent.
    template <typename Interface>
    std::vector<Interface*> requiredChildList(const std::string& label, const MissingLabel& missing) const
    {
        std::vector<Interface*> result;
        for (const BuiltObject& child : requiredChildren(label, missing))
        {
            result.push_back(child.checkedAs<Interface>(label));
        }
        return result;
    }

    // Copies of lent children, in their order: for objects that keep them by value.
    template <typename Child>
    static std::vector<Child> copiesOf(const std::vector<Child*>& children)
    {
        std::vector<Child> copies;
        copies.reserve(children.size());
        for (const Child* child : children)
        {
            copies.push_back(*child);
        }
        return copies;
    }

    // The lent children moved out, in their order, for objects that keep them by value: the children
    // are deleted as soon as the builder that reads them returns, so nothing reads them afterwards.
    template <typename Child>
    static std::vector<Child> movedOutOf(const std::vector<Child*>& children)
    {
        std::vector<Child> moved;
        moved.reserve(children.size());
        for (Child* child : children)
        {
            moved.push_back(std::move(*child));
        }
        return moved;
    }

    // Element [0] of the nested records under the label, for builders that build them themselves.
    const ConstructionVariables& requiredNestedRecord(const std::string& label, const MissingLabel& missing) const;
    // The same as the caller holds `record`, the record this reader reads: mutable where the caller
    // consumes it (Record is ConstructionVariables), read-only where Record is const.
    template <typename Record>
    Record& requiredNestedRecordOf(Record& record, const std::string& label, const MissingLabel& missing) const
    {
        static_cast<void>(record);
        return const_cast<Record&>(requiredNestedRecord(label, missing));
    }
    const std::vector<ConstructionVariables>& requiredNestedRecords(const std::string& label,
                                                                    const MissingLabel& missing) const;

    // The texts of std::out_of_range for an element [0] that does not exist, as the record's readers
    // have always reported it.
    static constexpr char rangeErrorOfVector[] = "vector::_M_range_check";
    static constexpr char rangeErrorOfFlags[] = "vector<bool>::_M_range_check";

private:
    template <typename Value>
    const std::map<std::string, std::vector<Value>>& valuesOfKind() const;

    template <typename Value>
    const std::vector<Value>* findValues(const std::string& label) const
    {
        const std::map<std::string, std::vector<Value>>& values = valuesOfKind<Value>();
        const auto entry = values.find(label);
        return entry == values.end() ? nullptr : &entry->second;
    }
    template <typename Value>
    const std::vector<Value>& requiredValues(const std::string& label, const MissingLabel& missing) const
    {
        const std::vector<Value>* values = findValues<Value>(label);
        if (values == nullptr)
        {
            throw missing.textFor(label);
        }
        return *values;
    }
    template <typename Value>
    static Value firstOf(const std::vector<Value>& values)
    {
        if (values.empty())
        {
            throw std::out_of_range(std::is_same_v<Value, bool> ? rangeErrorOfFlags : rangeErrorOfVector);
        }
        return values.front();
    }

    const std::vector<BuiltObject>& requiredChildren(const std::string& label, const MissingLabel& missing) const;

    const ConstructionVariables& constructionVariables;
    const BuiltChildren& children;
};

template <>
inline const std::map<std::string, std::vector<double>>& RecordReader::valuesOfKind<double>() const
{
    return constructionVariables.labelledDoubles;
}
template <>
inline const std::map<std::string, std::vector<int>>& RecordReader::valuesOfKind<int>() const
{
    return constructionVariables.labelledInts;
}
template <>
inline const std::map<std::string, std::vector<bool>>& RecordReader::valuesOfKind<bool>() const
{
    return constructionVariables.labelledBools;
}
template <>
inline const std::map<std::string, std::vector<std::string>>& RecordReader::valuesOfKind<std::string>() const
{
    return constructionVariables.labelledStrings;
}

} // namespace Kavrino

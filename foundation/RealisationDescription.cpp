/*
 * Describes the parameters of a realisation once and uses that description to order them and to
 * write records. A parameter starts in one of the factory functions and is refined by chained
 * calls; the finished parameters go into a RealisationDescription, whose declared order is the one
 * record() expects. Values read elsewhere are collected in ParameterValues under their labels and
 * fetched again by kind. Disagreements between a description and its users are mostly thrown as
 * std::string, while a getter of the wrong kind fails in std::get.
 */
#include "foundation/RealisationDescription.h"

#include <map>
#include <utility>

namespace Kavrino
{

namespace
{

// Sets only what every kind has; the strategy factories add their interface afterwards.
ParameterDescription parameterOf(std::string label, ParameterKind kind, std::string caption)
{
    ParameterDescription parameter;
    parameter.label = std::move(label);
    parameter.kind = kind;
    parameter.caption = std::move(caption);
    return parameter;
}

// A description and its users disagree: a fault of the program, not of a set-up.
[[noreturn]] void throwNotDescribed(const std::string& what)
{
    throw std::string("Realisation description: ") + what;
}

// The match is exact and nothing is converted: an int given for a parameter described as a number
// throws. The result refers into the given value, so callers can move out of it.
template <typename Value>
Value& valueOfKind(const std::string& label, RecordedValue& value)
{
    Value* held = std::get_if<Value>(&value);
    if (held == nullptr)
    {
        throwNotDescribed("the value of " + label + " is not of its described kind.");
    }
    return *held;
}

// A record holds lists only, so a single value becomes a list of one: 0.5 is stored as a list
// holding just 0.5. The round brackets matter, since braces around 1 and an int 7 would give the
// two elements 1 and 7.
template <typename Value>
void store(std::map<std::string, std::vector<Value>>& entries, const std::string& label, RecordedValue& value)
{
    entries[label] = std::vector<Value>(1, std::move(valueOfKind<Value>(label, value)));
}

// An empty list still makes an entry, unlike a value that is left out.
template <typename Value>
void storeList(std::map<std::string, std::vector<Value>>& entries, const std::string& label, RecordedValue& value)
{
    entries[label] = std::move(valueOfKind<std::vector<Value>>(label, value));
}

} // namespace

// Like the other refining calls, this works on a temporary and returns a reference to that same
// object. The chain must therefore end in a copy or move within the same expression; a reference
// kept beyond it would dangle. The default given here is also what allows record() to accept a
// left-out value.
ParameterDescription&& ParameterDescription::optional(ParameterValue whenMissing) &&
{
    recordDefault = std::move(whenMissing);
    return std::move(*this);
}

// Shares its default with optional(), so the later of the two calls decides it. Despite that
// default, record() insists on a value, because a parameter tied to a flag may not be left out
// there.
ParameterDescription&& ParameterDescription::onlyWhenFlag(std::string flagLabel, ParameterValue otherwise) &&
{
    onlyWhen = std::move(flagLabel);
    recordDefault = std::move(otherwise);
    return std::move(*this);
}

ParameterDescription&& ParameterDescription::missing(std::string words) &&
{
    missingWords = std::move(words);
    return std::move(*this);
}

ParameterDescription&& ParameterDescription::reportedOnlyWhen(std::string flagLabel) &&
{
    reportOnlyWhen = std::move(flagLabel);
    return std::move(*this);
}

ParameterDescription&& ParameterDescription::reportedOnlyUnless(std::string flagLabel) &&
{
    reportOnlyUnless = std::move(flagLabel);
    return std::move(*this);
}

ParameterDescription&& ParameterDescription::captionedUnless(std::string flagLabel, std::string otherCaption) &&
{
    captionFlag = std::move(flagLabel);
    captionWhenFlagIsFalse = std::move(otherCaption);
    return std::move(*this);
}

// Such a parameter is skipped in the report and set-up orders and may not be named in them, yet it
// keeps its position in the values given to record().
ParameterDescription&& ParameterDescription::onlyWritten() &&
{
    writtenOnly = true;
    return std::move(*this);
}

// A plain function pointer, so a lambda passed here cannot capture anything.
ParameterDescription&& ParameterDescription::checkedBy(void (*check)(const std::string& text)) &&
{
    textCheck = check;
    return std::move(*this);
}

// Kept apart from the record's default: setting this one does not let record() leave the value
// out.
ParameterDescription&& ParameterDescription::inSetUp(ParameterValue whenOmitted) &&
{
    setUpDefault = std::move(whenOmitted);
    return std::move(*this);
}

ParameterDescription flagParameter(std::string label, std::string caption)
{
    return parameterOf(std::move(label), ParameterKind::Flag, std::move(caption));
}

ParameterDescription countParameter(std::string label, std::string caption)
{
    return parameterOf(std::move(label), ParameterKind::Count, std::move(caption));
}

ParameterDescription numberParameter(std::string label, std::string caption)
{
    return parameterOf(std::move(label), ParameterKind::Number, std::move(caption));
}

ParameterDescription textParameter(std::string label, std::string caption)
{
    return parameterOf(std::move(label), ParameterKind::Text, std::move(caption));
}

ParameterDescription numberListParameter(std::string label, std::string caption)
{
    return parameterOf(std::move(label), ParameterKind::NumberList, std::move(caption));
}

ParameterDescription countListParameter(std::string label, std::string caption)
{
    return parameterOf(std::move(label), ParameterKind::CountList, std::move(caption));
}

ParameterDescription textListParameter(std::string label, std::string caption)
{
    return parameterOf(std::move(label), ParameterKind::TextList, std::move(caption));
}

ParameterDescription strategyParameter(std::string label, CombinerVariables::TypesOfCombinersAndInterfaces strategy,
                                       std::string caption)
{
    ParameterDescription parameter = parameterOf(std::move(label), ParameterKind::Strategy, std::move(caption));
    parameter.strategyInterface = strategy;
    return parameter;
}

ParameterDescription strategyListParameter(std::string label, CombinerVariables::TypesOfCombinersAndInterfaces strategy,
                                           std::string caption)
{
    ParameterDescription parameter = parameterOf(std::move(label), ParameterKind::StrategyList, std::move(caption));
    parameter.strategyInterface = strategy;
    return parameter;
}

namespace
{

// The entry under the label, added where there is none.
template <typename Value>
Value& entryOf(std::vector<std::pair<std::string, Value>>& entries, const std::string& label)
{
    // A linear search that keeps labels unique: setting a label a second time replaces its value
    // instead of adding another entry.
    for (auto& entry : entries)
    {
        if (entry.first == label)
        {
            return entry.second;
        }
    }
    // Appending may move the entries, so the returned reference is good only until the next new
    // label; the setters assign through it at once.
    entries.emplace_back(label, Value());
    return entries.back().second;
}

// The result refers to the stored entry and lasts until the entries change. A label that was not
// set throws instead of yielding a default.
template <typename Value>
const Value& readEntryOf(const std::vector<std::pair<std::string, Value>>& entries, std::string_view label)
{
    for (const auto& entry : entries)
    {
        if (entry.first == label)
        {
            return entry.second;
        }
    }
    throwNotDescribed(std::string(label) + " was not read.");
}

} // namespace

void ParameterValues::set(const std::string& label, ParameterValue value)
{
    entryOf(values, label) = std::move(value);
}

// The type is lost in void*, so the reader must cast back to the very pointer type that was
// stored; a cast to a different base class would be undefined behaviour.
void ParameterValues::setStrategy(const std::string& label, void* strategy)
{
    entryOf(strategies, label) = strategy;
}

void ParameterValues::setStrategyList(const std::string& label, std::vector<void*> strategyList)
{
    entryOf(strategyLists, label) = std::move(strategyList);
}

const ParameterValue& ParameterValues::value(std::string_view label) const
{
    return readEntryOf(values, label);
}

// An unknown label throws a std::string from the look-up, but a known label holding another kind
// throws std::bad_variant_access; the typed getters below behave alike. None converts, so number()
// fails on a stored int.
bool ParameterValues::flag(std::string_view label) const
{
    return std::get<bool>(value(label));
}

int ParameterValues::count(std::string_view label) const
{
    return std::get<int>(value(label));
}

double ParameterValues::number(std::string_view label) const
{
    return std::get<double>(value(label));
}

const std::string& ParameterValues::text(std::string_view label) const
{
    return std::get<std::string>(value(label));
}

const std::vector<double>& ParameterValues::numbers(std::string_view label) const
{
    return std::get<std::vector<double>>(value(label));
}

const std::vector<int>& ParameterValues::counts(std::string_view label) const
{
    return std::get<std::vector<int>>(value(label));
}

const std::vector<std::string>& ParameterValues::texts(std::string_view label) const
{
    return std::get<std::vector<std::string>>(value(label));
}

const HighestOrderStructuresPointers& ParameterValues::built() const
{
    // Values can be collected without the structures; only a factory that asks for them fails.
    if (builtPointers == nullptr)
    {
        throw std::string("The values of a realisation were read without the model's structures.");
    }
    return *builtPointers;
}

void* ParameterValues::strategyObject(std::string_view label) const
{
    return readEntryOf(strategies, label);
}

const std::vector<void*>& ParameterValues::strategyObjects(std::string_view label) const
{
    return readEntryOf(strategyLists, label);
}

RealisationDescription::RealisationDescription(CombinerVariables::TypesOfCombinersAndInterfaces interface,
                                               std::string text, std::string missingWords,
                                               std::vector<ParameterDescription> parameters)
    : interfaceType(interface), realisationText(std::move(text)), missingWords(std::move(missingWords)),
      parameterList(std::move(parameters))
{
}

RealisationDescription&& RealisationDescription::reportedAs(std::vector<std::string> labels) &&
{
    reportOrder = std::move(labels);
    // Called for its checks alone, the result being dropped, so a wrong order fails while the
    // description is being built and not at the first report.
    inOrder(reportOrder);
    return std::move(*this);
}

RealisationDescription&& RealisationDescription::setUpAs(std::vector<std::string> labels) &&
{
    setUpOrder = std::move(labels);
    inOrder(setUpOrder);
    return std::move(*this);
}

RealisationDescription&& RealisationDescription::movingOneMixture() &&
{
    oneMixture = true;
    return std::move(*this);
}

// Three checks together make the labels a rearrangement of the parameters that are not only
// written: equal count, no label twice, each label known. With a, b and an only-written c, the
// order b, a passes; a alone fails the count, a, a fails as listed twice, and a, c fails because c
// is not found. The pointers refer into the parameter list and must not outlive it.
std::vector<const ParameterDescription*> RealisationDescription::inOrder(const std::vector<std::string>& labels) const
{
    std::size_t ordered = 0;
    for (const ParameterDescription& parameter : parameterList)
    {
        ordered += parameter.writtenOnly ? 0 : 1;
    }
    if (labels.size() != ordered)
    {
        throwNotDescribed("an order of " + realisationText + " does not list every parameter.");
    }
    std::vector<const ParameterDescription*> result;
    for (const std::string& label : labels)
    {
        for (const ParameterDescription* listed : result)
        {
            if (listed->label == label)
            {
                throwNotDescribed("an order of " + realisationText + " lists " + label + " twice.");
            }
        }
        const ParameterDescription* found = nullptr;
        for (const ParameterDescription& parameter : parameterList)
        {
            if (parameter.label == label && !parameter.writtenOnly)
            {
                found = &parameter;
            }
        }
        if (found == nullptr)
        {
            throwNotDescribed(label + " is no parameter of " + realisationText + ".");
        }
        result.push_back(found);
    }
    return result;
}

// An empty order stands for the declared one.
std::vector<const ParameterDescription*> RealisationDescription::parametersInReportOrder() const
{
    if (!reportOrder.empty())
    {
        return inOrder(reportOrder);
    }
    std::vector<const ParameterDescription*> ordered;
    for (const ParameterDescription& parameter : parameterList)
    {
        if (!parameter.writtenOnly)
        {
            ordered.push_back(&parameter);
        }
    }
    return ordered;
}

std::vector<const ParameterDescription*> RealisationDescription::parametersInSetUpOrder() const
{
    // Falls back in two steps: the set-up order, then the report order, then the order of
    // declaration.
    return setUpOrder.empty() ? parametersInReportOrder() : inOrder(setUpOrder);
}

const std::string& RealisationDescription::missingWordsOf(const ParameterDescription& parameter) const
{
    // A parameter's own words win over those of the whole realisation.
    return parameter.missingWords.empty() ? missingWords : parameter.missingWords;
}

// Values are matched by position in declaration order, never in report or set-up order, and
// only-written parameters count too. Two neighbouring numbers given in the wrong order would pass
// unnoticed, since only count and kind are checked.
ConstructionVariables RealisationDescription::record(std::vector<RecordedValue> values) const
{
    // This also keeps the indexing of the parameter list below within its bounds.
    if (values.size() != parameterList.size())
    {
        throwNotDescribed("the record of " + realisationText + " does not give every parameter.");
    }
    ConstructionVariables result;
    result.interfaceOrCombinerType = interfaceType;
    result.realisationType = realisationText;
    for (std::size_t position = 0; position < values.size(); ++position)
    {
        const ParameterDescription& parameter = parameterList[position];
        RecordedValue& value = values[position];
        if (std::holds_alternative<LeftOut>(value))
        {
            // Only a label the reader does without may be missing from the record.
            if (!parameter.recordDefault || !parameter.onlyWhen.empty())
            {
                throwNotDescribed("the record of " + realisationText + " leaves out " + parameter.label +
                                  ", which its reader needs.");
            }
            // The label gets no entry at all, not even an empty list.
            continue;
        }
        // The kind selects both the map and the type the value must hold, which is deduced from
        // that map. There is no default branch: a kind added to the enumeration needs its own
        // case, or its value would be dropped silently.
        switch (parameter.kind)
        {
        case ParameterKind::Flag:
            store(result.labelledBools, parameter.label, value);
            break;
        case ParameterKind::Count:
            store(result.labelledInts, parameter.label, value);
            break;
        case ParameterKind::Number:
            store(result.labelledDoubles, parameter.label, value);
            break;
        case ParameterKind::Text:
            store(result.labelledStrings, parameter.label, value);
            break;
        case ParameterKind::NumberList:
            storeList(result.labelledDoubles, parameter.label, value);
            break;
        case ParameterKind::CountList:
            storeList(result.labelledInts, parameter.label, value);
            break;
        case ParameterKind::TextList:
            storeList(result.labelledStrings, parameter.label, value);
            break;
        // Strategies are stored as objects under their label, one or several, in the same map.
        case ParameterKind::Strategy:
            store(result.labelledObjects, parameter.label, value);
            break;
        case ParameterKind::StrategyList:
            storeList(result.labelledObjects, parameter.label, value);
            break;
        }
    }
    return result;
}

} // namespace Kavrino

#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/CombinerVariables.h"
#include "foundation/ConstructionVariables.h"

namespace Kavrino
{

class HighestOrderStructuresPointers;

// What one parameter's record entry holds: element [0] of a flag, an int, a double or a text, a
// whole list of doubles, ints or texts, element [0] of the nested records of a strategy, or all
// nested records of a strategy list (possibly none).
enum class ParameterKind
{
    Flag,
    Count,
    Number,
    Text,
    NumberList,
    CountList,
    TextList,
    Strategy,
    StrategyList
};

// A value of a flag, count, number, text or list: a default, or a value the standard reader takes.
using ParameterValue =
    std::variant<bool, int, double, std::string, std::vector<double>, std::vector<int>, std::vector<std::string>>;

// One parameter of a realisation as its record, the set-up report and the standard set-up reader
// know it. Made with one of the kind functions below and completed by the chained settings.
struct ParameterDescription
{
    std::string label;
    ParameterKind kind = ParameterKind::Number;
    // The interface of a nested strategy or of each one of a strategy list.
    CombinerVariables::TypesOfCombinersAndInterfaces strategyInterface =
        CombinerVariables::TypesOfCombinersAndInterfaces::Kavrino;
    // The report line's caption; for a strategy the title above its nested lines.
    std::string caption;
    // From a record: without a default the label is required; with one, the value of a missing label.
    std::optional<ParameterValue> recordDefault;
    // Read and reported only when this flag of the same realisation is true; the value is otherwise
    // the record default.
    std::string onlyWhen;
    // What is built, as the missing-label text of this label words it; empty: the realisation's words.
    std::string missingWords;
    // A missing-label text of another form, thrown as it stands; empty: the words above.
    std::string missingText;
    // Reported only when this flag of the same realisation is true (it is read in any case).
    std::string reportOnlyWhen;
    // Reported only when this flag of the same realisation is false (it is read in any case).
    std::string reportOnlyUnless;
    // The caption instead when this flag of the same realisation is false.
    std::string captionFlag;
    std::string captionWhenFlagIsFalse;
    // Written to the record only: neither read from it nor reported nor taken from a set-up.
    bool writtenOnly = false;
    // Throws the parse message of a text outside the family it names, as soon as the text is read
    // (for a list of texts, at the first such text).
    void (*textCheck)(const std::string& text) = nullptr;
    // The standard reader's value when the set-up omits the element. Without one the element is
    // required there (a strategy has its own reader and is always given).
    std::optional<ParameterValue> setUpDefault;

    ParameterDescription&& optional(ParameterValue whenMissing) &&;
    ParameterDescription&& onlyWhenFlag(std::string flagLabel, ParameterValue otherwise) &&;
    ParameterDescription&& missing(std::string words) &&;
    ParameterDescription&& reportedOnlyWhen(std::string flagLabel) &&;
    ParameterDescription&& reportedOnlyUnless(std::string flagLabel) &&;
    ParameterDescription&& captionedUnless(std::string flagLabel, std::string otherCaption) &&;
    ParameterDescription&& onlyWritten() &&;
    ParameterDescription&& checkedBy(void (*check)(const std::string& text)) &&;
    ParameterDescription&& inSetUp(ParameterValue whenOmitted) &&;
};

// A text check (ParameterDescription::checkedBy) for the texts of an enumeration: a text outside it
// throws the enumeration's parse message.
template <typename Family>
void checkTextOf(const std::string& text)
{
    CombinerVariables::parse<Family>(text);
}

ParameterDescription flagParameter(std::string label, std::string caption);
ParameterDescription countParameter(std::string label, std::string caption);
ParameterDescription numberParameter(std::string label, std::string caption);
ParameterDescription textParameter(std::string label, std::string caption);
ParameterDescription numberListParameter(std::string label, std::string caption);
ParameterDescription countListParameter(std::string label, std::string caption);
ParameterDescription textListParameter(std::string label, std::string caption);
ParameterDescription strategyParameter(std::string label, CombinerVariables::TypesOfCombinersAndInterfaces strategy,
                                       std::string caption);
ParameterDescription strategyListParameter(std::string label, CombinerVariables::TypesOfCombinersAndInterfaces strategy,
                                           std::string caption);

// The value of an optional parameter that a record leaves out: a reader takes its record default.
struct LeftOut
{
};

// A value of a realisation's record: a flag, count, number, text, list, the record of a strategy, the
// records of a strategy list, or nothing for an optional parameter.
using RecordedValue =
    std::variant<bool, int, double, std::string, std::vector<double>, std::vector<int>, std::vector<std::string>,
                 ConstructionVariables, std::vector<ConstructionVariables>, LeftOut>;

// The values read for one realisation, under their labels, for its factory. Strategies are lent:
// they are deleted once the factory has returned, so a realisation copies what it keeps.
class ParameterValues
{
public:
    // Room for the values of a realisation of this many parameters: building a model reads many.
    explicit ParameterValues(std::size_t parameters = 0) { values.reserve(parameters); }

    void set(const std::string& label, ParameterValue value);
    void setStrategy(const std::string& label, void* strategy);
    void setStrategyList(const std::string& label, std::vector<void*> strategyList);

    bool flag(std::string_view label) const;
    int count(std::string_view label) const;
    double number(std::string_view label) const;
    const std::string& text(std::string_view label) const;
    const std::vector<double>& numbers(std::string_view label) const;
    const std::vector<int>& counts(std::string_view label) const;
    const std::vector<std::string>& texts(std::string_view label) const;
    // The model's highest-order structures as far as they are built, for a realisation that links to them.
    void setBuilt(const HighestOrderStructuresPointers& pointers) { builtPointers = &pointers; }
    const HighestOrderStructuresPointers& built() const;
    // The strategy read under the label; its reader has checked that it is of the described interface.
    template <typename Strategy>
    Strategy* strategy(std::string_view label) const
    {
        return static_cast<Strategy*>(strategyObject(label));
    }
    // The strategies read under the label, in the order of their records; lent as a strategy is.
    template <typename Strategy>
    std::vector<Strategy*> strategyList(std::string_view label) const
    {
        std::vector<Strategy*> list;
        for (void* strategy : strategyObjects(label))
        {
            list.push_back(static_cast<Strategy*>(strategy));
        }
        return list;
    }
    // Copies of them, for a realisation that keeps them by value.
    template <typename Strategy>
    std::vector<Strategy> strategyListCopies(std::string_view label) const
    {
        std::vector<Strategy> copies;
        for (const Strategy* strategy : strategyList<Strategy>(label))
        {
            copies.push_back(*strategy);
        }
        return copies;
    }

private:
    const ParameterValue& value(std::string_view label) const;
    void* strategyObject(std::string_view label) const;
    const std::vector<void*>& strategyObjects(std::string_view label) const;

    // A handful of labels per realisation: lists searched in turn cost less than maps.
    std::vector<std::pair<std::string, ParameterValue>> values;
    std::vector<std::pair<std::string, void*>> strategies;
    std::vector<std::pair<std::string, std::vector<void*>>> strategyLists;
    const HighestOrderStructuresPointers* builtPointers = nullptr;
};

// One selectable realisation of a strategy interface: the text that names it, its parameters in the
// order a record is read, and the orders in which the report and the standard reader take them.
class RealisationDescription
{
public:
    RealisationDescription(CombinerVariables::TypesOfCombinersAndInterfaces interface, std::string text,
                           std::string missingWords, std::vector<ParameterDescription> parameters);

    // The report's order of the parameters, by label, where it is not the reading order; the
    // parameters written only are not listed.
    RealisationDescription&& reportedAs(std::vector<std::string> labels) &&;
    // The standard reader's order, by label, where it is not the report's.
    RealisationDescription&& setUpAs(std::vector<std::string> labels) &&;
    // A non-fractional capacity formula moves one mixture: the bed must keep its composition.
    RealisationDescription&& movingOneMixture() &&;

    CombinerVariables::TypesOfCombinersAndInterfaces interface() const { return interfaceType; }
    const std::string& text() const { return realisationText; }
    bool movesOneMixture() const { return oneMixture; }
    // In the order a record is read; a parameter written only stands where the record writer gives it.
    const std::vector<ParameterDescription>& parameters() const { return parameterList; }
    // Both without the parameters written only.
    std::vector<const ParameterDescription*> parametersInReportOrder() const;
    std::vector<const ParameterDescription*> parametersInSetUpOrder() const;
    // The words ending the missing-label text of the parameter.
    const std::string& missingWordsOf(const ParameterDescription& parameter) const;

    // The record of the realisation with these values, one per parameter in reading order; LeftOut
    // leaves the label of an optional parameter out.
    ConstructionVariables record(std::vector<RecordedValue> values) const;

private:
    std::vector<const ParameterDescription*> inOrder(const std::vector<std::string>& labels) const;

    CombinerVariables::TypesOfCombinersAndInterfaces interfaceType;
    std::string realisationText;
    std::string missingWords;
    std::vector<ParameterDescription> parameterList;
    std::vector<std::string> reportOrder;
    std::vector<std::string> setUpOrder;
    bool oneMixture = false;
};

// The description of a realisation whose missing-label texts name what is built as
// "the <interface> <realisation>.".
template <typename Family>
RealisationDescription describedRealisation(CombinerVariables::TypesOfCombinersAndInterfaces interface, Family realisation,
                                            std::vector<ParameterDescription> parameters)
{
    const std::string text = CombinerVariables::textOf(realisation);
    return RealisationDescription(interface, text, "the " + CombinerVariables::textOf(interface) + " " + text + ".",
                                  std::move(parameters));
}

// A description together with the factory of its realisation of Interface.
template <typename Interface>
struct DescribedRealisation
{
    RealisationDescription description;
    std::unique_ptr<Interface> (*create)(const ParameterValues& values);
};

} // namespace Kavrino

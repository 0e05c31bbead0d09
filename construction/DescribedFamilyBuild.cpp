/*
 * Turns a record into the parameter values of a described realisation, steered by the description.
 * One pass over the parameters decides for each whether it is skipped, takes its default or is
 * read, and whether a missing label is an error. The kind then selects the reading call. Because
 * conditions are looked up among the values already set, a flag must be described before the
 * parameters that depend on it.
 */
#include "construction/DescribedFamilyBuild.h"

namespace Kavrino
{

namespace
{

template <typename Value>
Value readValue(const RecordReader& read, const ParameterDescription& parameter, const MissingLabel& missing,
                bool required)
{
    if (required)
    {
        return read.required<Value>(parameter.label, missing);
    }
    // Reached only where a record default exists. The default must hold exactly the type read: an
    // int default for a double parameter makes std::get throw.
    return read.optional<Value>(parameter.label, std::get<Value>(*parameter.recordDefault));
}

// The whole list; a missing optional one is empty.
template <typename Value>
std::vector<Value> readList(const RecordReader& read, const ParameterDescription& parameter, const MissingLabel& missing,
                            bool required)
{
    // The content of a list's record default is not used here; its presence only makes the list
    // optional.
    return required ? read.requiredList<Value>(parameter.label, missing) : read.optionalList<Value>(parameter.label);
}

} // namespace

ParameterValues readDescribedParameters(const RealisationDescription& description, const RecordReader& read)
{
    // Sized by all parameters, including those skipped below.
    ParameterValues values(description.parameters().size());
    for (const ParameterDescription& parameter : description.parameters())
    {
        if (parameter.writtenOnly)
        {
            continue;
        }
        if (!parameter.onlyWhen.empty() && !values.flag(parameter.onlyWhen))
        {
            // A parameter with a condition therefore needs a record default, even though that
            // default no longer excuses a missing label once the flag is true.
            values.set(parameter.label, *parameter.recordDefault);
            continue;
        }
        // Where a flag decides, the parameter is needed once it is read.
        const bool required = !parameter.onlyWhen.empty() || !parameter.recordDefault;
        // The description's own text wins; otherwise the message is composed from the words for
        // what needs the parameter.
        const MissingLabel missing = parameter.missingText.empty()
                                         ? MissingLabel::neededFor(description.missingWordsOf(parameter))
                                         : MissingLabel::text(parameter.missingText);
        switch (parameter.kind)
        {
        case ParameterKind::Flag:
            values.set(parameter.label, readValue<bool>(read, parameter, missing, required));
            break;
        case ParameterKind::Count:
            values.set(parameter.label, readValue<int>(read, parameter, missing, required));
            break;
        case ParameterKind::Number:
            values.set(parameter.label, readValue<double>(read, parameter, missing, required));
            break;
        case ParameterKind::Text:
        {
            std::string text = readValue<std::string>(read, parameter, missing, required);
            // Checked before it is stored, so a text the check throws on never reaches the
            // factory.
            if (parameter.textCheck != nullptr)
            {
                parameter.textCheck(text);
            }
            values.set(parameter.label, std::move(text));
            break;
        }
        case ParameterKind::NumberList:
            values.set(parameter.label, readList<double>(read, parameter, missing, required));
            break;
        case ParameterKind::CountList:
            values.set(parameter.label, readList<int>(read, parameter, missing, required));
            break;
        case ParameterKind::TextList:
        {
            std::vector<std::string> texts = readList<std::string>(read, parameter, missing, required);
            if (parameter.textCheck != nullptr)
            {
                for (const std::string& text : texts)
                {
                    parameter.textCheck(text);
                }
            }
            values.set(parameter.label, std::move(texts));
            break;
        }
        // Strategies are read as required whatever the default says. The objects stay owned by the
        // record's children.
        case ParameterKind::Strategy:
            values.setStrategy(parameter.label,
                               read.requiredChildOf(parameter.label, missing, parameter.strategyInterface));
            break;
        case ParameterKind::StrategyList:
            values.setStrategyList(parameter.label,
                                   read.requiredChildListOf(parameter.label, missing, parameter.strategyInterface));
            break;
        }
    }
    return values;
}

} // namespace Kavrino

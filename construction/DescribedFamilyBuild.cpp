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
    return read.optional<Value>(parameter.label, std::get<Value>(*parameter.recordDefault));
}

} // namespace

ParameterValues readDescribedParameters(const RealisationDescription& description, const RecordReader& read)
{
    ParameterValues values;
    for (const ParameterDescription& parameter : description.parameters())
    {
        if (parameter.writtenOnly)
        {
            continue;
        }
        if (!parameter.onlyWhen.empty() && !values.flag(parameter.onlyWhen))
        {
            values.set(parameter.label, *parameter.recordDefault);
            continue;
        }
        // Where a flag decides, the parameter is needed once it is read.
        const bool required = !parameter.onlyWhen.empty() || !parameter.recordDefault;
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
            if (parameter.textCheck != nullptr)
            {
                parameter.textCheck(text);
            }
            values.set(parameter.label, std::move(text));
            break;
        }
        case ParameterKind::NumberList:
            values.set(parameter.label, required ? read.requiredList<double>(parameter.label, missing)
                                                 : read.optionalList<double>(parameter.label));
            break;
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

#include "input/ElementValueReading.h"

#include <type_traits>
#include <utility>

#include "foundation/StringTools.h"

namespace Kavrino
{

std::string ElementValueReading::trimmedText(pugi::xml_node element)
{
    std::string text = element.child_value();
    StringTools::trimString(text);
    return text;
}

template <typename Number>
std::vector<Number> ElementValueReading::numbersFromTexts(std::vector<std::string> texts)
{
    // The same rule as for spreadsheet cells.
    if constexpr (std::is_same_v<Number, double>)
    {
        return StringTools::stringVectorToDoubleVector(std::move(texts));
    }
    else
    {
        return StringTools::stringVectorToIntVector(std::move(texts));
    }
}

template <typename Number>
Number ElementValueReading::numberFromText(const std::string& text)
{
    return numbersFromTexts<Number>(std::vector<std::string>(1, text)).front();
}

template std::vector<double> ElementValueReading::numbersFromTexts<double>(std::vector<std::string>);
template std::vector<int> ElementValueReading::numbersFromTexts<int>(std::vector<std::string>);
template double ElementValueReading::numberFromText<double>(const std::string&);
template int ElementValueReading::numberFromText<int>(const std::string&);

} // namespace Kavrino

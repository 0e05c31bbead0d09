#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

namespace Kavrino
{

// The text and number rules shared by the set-up readers: a text loses every whitespace
// character, also inside it, and a number is read by stream extraction in the classic locale from
// the start of the text. Reading a number never fails: no complete number gives 0, a value beyond
// the range of the type the largest value of that sign. Instantiated for double and int.
class ElementValueReading
{
public:
    ElementValueReading() = delete;

    // The value of the element's first text or CDATA child, every whitespace character removed.
    static std::string trimmedText(pugi::xml_node element);

    template <typename Number>
    static Number numberFromText(const std::string& text);
    // One number per text, in order, all through one stream.
    template <typename Number>
    static std::vector<Number> numbersFromTexts(std::vector<std::string> texts);
};

} // namespace Kavrino

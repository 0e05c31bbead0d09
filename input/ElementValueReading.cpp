/*
 * Reads texts and numbers from set-up elements and keeps track of which elements were read. A
 * Reading puts itself into a thread-local pointer when it is constructed, so that markConsulted
 * and the messages find it without its being passed around; its destructor hands the pointer back
 * to the reading it interrupted. At the end unconsultedElements compares the document with the
 * marks, so the reading has to exist while elements are read, and the document has to outlive it.
 */
#include "input/ElementValueReading.h"

#include <locale>
#include <sstream>
#include <type_traits>
#include <utility>

#include "foundation/StringTools.h"

namespace Kavrino
{

namespace
{

// Single-threaded reading; a thread of its own would have its own reading.
thread_local ElementValueReading::Reading* currentReading = nullptr;

// Whatever is not double takes the integer branch, so a further number type needs a branch of its
// own here.
template <typename Number>
bool textToNumber(const std::string& text, Number& value)
{
    if constexpr (std::is_same_v<Number, double>)
    {
        return StringTools::textToDouble(text, value);
    }
    else
    {
        return StringTools::textToInt(text, value);
    }
}

} // namespace

ElementValueReading::Reading::Reading(std::string setUpFile) : setUpFile(std::move(setUpFile)), outer(currentReading)
{
    // Readings nest like a stack: one ending out of order would restore a pointer to a reading
    // that may be gone.
    currentReading = this;
}

ElementValueReading::Reading::~Reading()
{
    currentReading = outer;
}

std::vector<pugi::xml_node> ElementValueReading::Reading::unconsultedElements(pugi::xml_node root) const
{
    std::vector<pugi::xml_node> unconsulted;
    // Depth first, children in document order.
    std::vector<pugi::xml_node> pending;
    // Pushed from last to first, so that the first child lies on top and is taken out first.
    for (pugi::xml_node child = root.last_child(); child; child = child.previous_sibling())
    {
        pending.push_back(child);
    }
    while (!pending.empty())
    {
        const pugi::xml_node node = pending.back();
        pending.pop_back();
        if (node.type() != pugi::node_element)
        {
            continue;
        }
        if (consulted.count(node.internal_object()) == 0)
        {
            unconsulted.push_back(node);
            continue;
        }
        for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling())
        {
            pending.push_back(child);
        }
    }
    return unconsulted;
}

void ElementValueReading::markConsulted(pugi::xml_node element)
{
    if (currentReading != nullptr && element)
    {
        // Nodes are known by their address in the document, so two elements of the same name are
        // marked separately.
        currentReading->consulted.insert(element.internal_object());
    }
}

std::string ElementValueReading::setUpFile()
{
    return currentReading != nullptr ? currentReading->setUpFile : std::string();
}

std::string ElementValueReading::trimmedText(pugi::xml_node element)
{
    std::string text = element.child_value();
    StringTools::trimString(text);
    return text;
}

std::string ElementValueReading::elementPath(pugi::xml_node element)
{
    std::string path;
    // Ends at the document node, which is no element. Names are put in front on the way up: c,
    // b/c, a/b/c.
    for (pugi::xml_node node = element; node && node.type() == pugi::node_element; node = node.parent())
    {
        path = path.empty() ? std::string(node.name()) : std::string(node.name()) + "/" + path;
    }
    return path;
}

std::string ElementValueReading::elementMessage(pugi::xml_node element, const std::string& problem)
{
    return "The element " + elementPath(element) + " holds \"" +
           StringTools::trimStringCopyKeepingInternalBlanks(element.child_value()) + "\", " + problem +
           ", in the following file:\n" + setUpFile() + "\n";
}

template <typename Number>
Number ElementValueReading::numberOfElementText(pugi::xml_node element, const std::string& text)
{
    Number value = Number();
    if (!textToNumber(text, value))
    {
        throw elementMessage(element, "which is not a number");
    }
    return value;
}

template <typename Number>
std::vector<Number> ElementValueReading::leadingNumbersFromTexts(std::vector<std::string> texts)
{
    std::vector<Number> result;
    result.reserve(texts.size());
    std::istringstream stream;
    stream.imbue(std::locale::classic());
    for (std::string& text : texts)
    {
        StringTools::trimString(text);
        stream.str(text);
        // str() leaves the end-of-text flag of the previous extraction set, and with it the next
        // one would read nothing.
        stream.clear();
        // An extraction that reads nothing leaves its target alone: start every element from 0.
        Number value = Number();
        stream >> value;
        result.push_back(value);
    }
    return result;
}

// The templates are defined in this file alone, so another number type needs a line here to link.
template std::vector<double> ElementValueReading::leadingNumbersFromTexts<double>(std::vector<std::string>);
template std::vector<int> ElementValueReading::leadingNumbersFromTexts<int>(std::vector<std::string>);
template double ElementValueReading::numberOfElementText<double>(pugi::xml_node, const std::string&);
template int ElementValueReading::numberOfElementText<int>(pugi::xml_node, const std::string&);

} // namespace Kavrino

#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include <pugixml.hpp>

namespace Kavrino
{

// The text and number rules shared by the set-up readers: a text loses every whitespace
// character, also inside it, and a number follows the rule of StringTools::textToDouble and
// textToInt, as spreadsheet cells do. A text that is no number fails with a message naming the
// element's path, its text as written and the set-up file. Instantiated for double and int.
class ElementValueReading
{
public:
    ElementValueReading() = delete;

    // One reading of a set-up document, for as long as it lives: the readers mark every element
    // they consult, and their messages name `setUpFile`. A reading begun within another stands in
    // for it until it ends.
    class Reading
    {
    public:
        explicit Reading(std::string setUpFile);
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

        // The elements below `root` that no reader consulted, each only where its parent was
        // consulted (its own children are not listed again), in document order.
        std::vector<pugi::xml_node> unconsultedElements(pugi::xml_node root) const;

    private:
        friend class ElementValueReading;
        std::string setUpFile;
        std::unordered_set<const void*> consulted;
        Reading* outer;
    };

    // Marks the element as consulted in the current reading; without one, or for a null node, nothing happens.
    static void markConsulted(pugi::xml_node element);
    // The set-up file of the current reading; empty without one.
    static std::string setUpFile();

    // The value of the element's first text or CDATA child, every whitespace character removed.
    static std::string trimmedText(pugi::xml_node element);
    // The names from the document's root down to the element, joined by '/'.
    static std::string elementPath(pugi::xml_node element);
    // "The element <path> holds "<text as written>", <problem>, in the following file:\n<file>\n"
    static std::string elementMessage(pugi::xml_node element, const std::string& problem);

    // The number of an element whose text (all whitespace removed) is `text`; no number fails
    // with elementMessage(element, "which is not a number").
    template <typename Number>
    static Number numberOfElementText(pugi::xml_node element, const std::string& text);

    // The snapshot reader's rule, which never fails: the longest leading number of each text (all
    // whitespace removed) is read by stream extraction in the classic locale; no number gives 0, a
    // value beyond the range of the type the largest value of that sign.
    template <typename Number>
    static std::vector<Number> leadingNumbersFromTexts(std::vector<std::string> texts);
};

} // namespace Kavrino

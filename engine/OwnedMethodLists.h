#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Kavrino
{

// Shared by the engine's owning method lists (flow types, change-rate modifiers).

// Refuses two equal values; the values are taken by copy because they are sorted.
template <typename Value>
void throwOnDuplicateCombinerVariables(std::vector<Value> values)
{
    std::sort(values.begin(), values.end());
    if (std::adjacent_find(values.begin(), values.end()) != values.end())
        throw std::string("Construction with duplicate combiner variables");
}

// Deep copies through the element's own copy operation, in the given order. The caller keeps
// the given objects.
template <typename Element>
std::vector<std::unique_ptr<Element>> copyThroughPointerCopy(const std::vector<Element*>& elements,
                                                             Element* (Element::*pointerCopy)() const)
{
    std::vector<std::unique_ptr<Element>> copies;
    copies.reserve(elements.size());
    for (const Element* element : elements)
        copies.emplace_back((element->*pointerCopy)());
    return copies;
}

// Non-owning view of an owning list, for handing the elements to a copying constructor again.
template <typename Element>
std::vector<Element*> viewOf(const std::vector<std::unique_ptr<Element>>& elements)
{
    std::vector<Element*> view;
    view.reserve(elements.size());
    for (const std::unique_ptr<Element>& element : elements)
        view.push_back(element.get());
    return view;
}

// The standard containers leave the order of destruction open; the lists release theirs from the
// last element to the first.
template <typename Element>
void releaseFromLastToFirst(std::vector<std::unique_ptr<Element>>& elements)
{
    while (!elements.empty())
        elements.pop_back();
}

// The whole range is scanned: a second match is an error as much as none at all.
template <typename Iterator, typename Predicate>
Iterator findSingleCombinerVariable(Iterator begin, Iterator end, Predicate matches, const char* notUsedMessage)
{
    Iterator found = end;
    for (Iterator current = begin; current != end; ++current)
    {
        if (!matches(*current))
            continue;
        if (found != end)
            throw std::string("Duplicate combiner variable");
        found = current;
    }
    if (found == end)
        throw std::string(notUsedMessage);
    return found;
}

} // namespace Kavrino

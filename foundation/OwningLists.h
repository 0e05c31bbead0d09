#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Kavrino
{

// The steps shared by every list that owns polymorphic elements (grain types, additional reach and
// river-system properties and methods, flow types, change-rate modifiers, sediment flow kinds):
// refusing duplicate types, deep copies, look-up of the single element of a type and release in a
// fixed order. Their failure texts live here once.

inline constexpr char duplicateCombinerVariablesOnConstruction[] = "Construction with duplicate combiner variables";
inline constexpr char duplicateCombinerVariable[] = "Duplicate combiner variable";

// Refuses two equal values; the values are taken by copy because they are sorted.
template <typename Value>
void throwOnDuplicateCombinerVariables(std::vector<Value> values)
{
    std::sort(values.begin(), values.end());
    if (std::adjacent_find(values.begin(), values.end()) != values.end())
        throw std::string(duplicateCombinerVariablesOnConstruction);
}

// Deep copies through the element's own copy operation, in the given order. The caller keeps the
// given objects; a failing copy releases the copies made so far.
template <typename Element, typename Given>
std::vector<std::unique_ptr<Element>> copyThroughPointerCopy(const std::vector<Given*>& elements,
                                                             Element* (Element::*pointerCopy)() const)
{
    static_assert(std::is_base_of_v<Element, std::remove_const_t<Given>>, "the copy operation must belong to the elements");
    std::vector<std::unique_ptr<Element>> copies;
    copies.reserve(elements.size());
    for (const Given* element : elements)
        copies.emplace_back((element->*pointerCopy)());
    return copies;
}

// Reads every element's type (a data member or a getter), refuses two elements of one type before
// anything is copied, then deep-copies every element in the given order.
template <typename Element, typename Given, typename TypeOf>
std::vector<std::unique_ptr<Element>> checkForDuplicateCombinerVariablesAndCopy(const std::vector<Given*>& elements,
                                                                                TypeOf typeOf,
                                                                                Element* (Element::*pointerCopy)() const)
{
    using Value = std::decay_t<std::invoke_result_t<TypeOf&, const Given*>>;
    std::vector<Value> types;
    types.reserve(elements.size());
    for (const Given* element : elements)
        types.push_back(std::invoke(typeOf, element));
    throwOnDuplicateCombinerVariables(std::move(types));
    return copyThroughPointerCopy(elements, pointerCopy);
}

// Non-owning views of an owning list, e.g. for handing the elements to a copying constructor again.
template <typename Element>
std::vector<Element*> viewOf(const std::vector<std::unique_ptr<Element>>& elements)
{
    std::vector<Element*> view;
    view.reserve(elements.size());
    for (const std::unique_ptr<Element>& element : elements)
        view.push_back(element.get());
    return view;
}

template <typename Element>
std::vector<const Element*> constViewOf(const std::vector<std::unique_ptr<Element>>& elements)
{
    std::vector<const Element*> view;
    view.reserve(elements.size());
    for (const std::unique_ptr<Element>& element : elements)
        view.push_back(element.get());
    return view;
}

// Hands the elements to the caller, who owns them afterwards.
template <typename Element>
std::vector<Element*> releaseToCaller(std::vector<std::unique_ptr<Element>>&& elements)
{
    std::vector<Element*> released;
    released.reserve(elements.size());
    for (std::unique_ptr<Element>& element : elements)
        released.push_back(element.release());
    return released;
}

// The standard containers leave the order of destruction open; the lists release theirs from the
// last element to the first.
template <typename Element>
void releaseFromLastToFirst(std::vector<std::unique_ptr<Element>>& elements)
{
    while (!elements.empty())
        elements.pop_back();
}

// The single element the predicate matches. The whole range is scanned: a second match is an error
// as much as none at all.
template <typename Iterator, typename Predicate>
Iterator findSingleCombinerVariable(Iterator begin, Iterator end, Predicate matches, const char* notUsedMessage)
{
    Iterator found = end;
    for (Iterator current = begin; current != end; ++current)
    {
        if (!matches(*current))
            continue;
        if (found != end)
            throw std::string(duplicateCombinerVariable);
        found = current;
    }
    if (found == end)
        throw std::string(notUsedMessage);
    return found;
}

} // namespace Kavrino

#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <type_traits>

namespace Kavrino
{

// A member of an enumeration and the word by which set-up files, records and outputs name it.
template <typename Enumeration>
struct EnumerationText
{
    Enumeration member;
    const char* text;
};

// The texts of one enumeration and the messages of its two failed conversions. `members` holds
// member i at index i, so that a value finds its text by index; `aliases` holds further texts that
// only parsing accepts.
template <typename Enumeration, std::size_t NumberOfMembers, std::size_t NumberOfAliases = 0>
struct EnumerationTexts
{
    // Thrown for a value that is no member; an enumeration without one gives such a value the empty text.
    const char* invalidValueText;
    // Closes the message for a text that names no member: String "<text>" <phrase>
    const char* phrase;
    std::array<EnumerationText<Enumeration>, NumberOfMembers> members;
    std::array<EnumerationText<Enumeration>, NumberOfAliases> aliases;

    // For a static_assert beside the table: entry i is member i, every entry has a text, and the
    // entries end at the given last member, so that table and enumeration cannot drift apart.
    constexpr bool listsEveryMemberUpTo(Enumeration last) const
    {
        for (std::size_t value = 0; value < NumberOfMembers; ++value)
        {
            if (static_cast<std::size_t>(members[value].member) != value || members[value].text == nullptr)
            {
                return false;
            }
        }
        return NumberOfMembers == static_cast<std::size_t>(last) + 1;
    }

    std::string textOf(Enumeration member) const
    {
        const auto value = static_cast<std::underlying_type_t<Enumeration>>(member);
        if (value < 0 || static_cast<std::size_t>(value) >= NumberOfMembers)
        {
            if (invalidValueText == nullptr)
            {
                return std::string();
            }
            throw std::string(invalidValueText);
        }
        return std::string(members[static_cast<std::size_t>(value)].text);
    }

    // Every member under its text, and every alias.
    std::map<std::string, Enumeration> createMap() const
    {
        std::map<std::string, Enumeration> table;
        for (const EnumerationText<Enumeration>& entry : members)
        {
            table.emplace(entry.text, entry.member);
        }
        for (const EnumerationText<Enumeration>& entry : aliases)
        {
            table.emplace(entry.text, entry.member);
        }
        return table;
    }

    // The member stored under exactly this text in `table`, the map made by createMap.
    Enumeration parse(const std::string& text, const std::map<std::string, Enumeration>& table) const
    {
        const auto entry = table.find(text);
        if (entry == table.end())
        {
            throw "String \"" + text + "\" " + phrase;
        }
        return entry->second;
    }
};

template <typename Entries, typename Enumeration, std::size_t NumberOfEntries>
constexpr void copyEnumerationTexts(Entries& into, const EnumerationText<Enumeration> (&entries)[NumberOfEntries])
{
    for (std::size_t position = 0; position < NumberOfEntries; ++position)
    {
        into[position] = entries[position];
    }
}

// Builds a table from its member entries (the count follows from the list) and optional aliases.
template <typename Enumeration, std::size_t NumberOfMembers>
constexpr EnumerationTexts<Enumeration, NumberOfMembers> enumerationTexts(
    const char* invalidValueText, const char* phrase, const EnumerationText<Enumeration> (&members)[NumberOfMembers])
{
    EnumerationTexts<Enumeration, NumberOfMembers> texts{invalidValueText, phrase, {}, {}};
    copyEnumerationTexts(texts.members, members);
    return texts;
}

template <typename Enumeration, std::size_t NumberOfMembers, std::size_t NumberOfAliases>
constexpr EnumerationTexts<Enumeration, NumberOfMembers, NumberOfAliases> enumerationTexts(
    const char* invalidValueText, const char* phrase, const EnumerationText<Enumeration> (&members)[NumberOfMembers],
    const EnumerationText<Enumeration> (&aliases)[NumberOfAliases])
{
    EnumerationTexts<Enumeration, NumberOfMembers, NumberOfAliases> texts{invalidValueText, phrase, {}, {}};
    copyEnumerationTexts(texts.members, members);
    copyEnumerationTexts(texts.aliases, aliases);
    return texts;
}

}

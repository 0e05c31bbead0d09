#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "foundation/BitwiseComparison.h"

namespace Kavrino
{

// The last results of a computation, each with every input it was worked out from. An entry answers
// only a query with bitwise the same inputs (so a NaN input finds its entry and 0 and -0 stay apart),
// hence it never needs invalidating and a copy of its holder may keep it. A full memo replaces its
// oldest entry, so that as many interleaved kinds of query as it has entries all stay answered.
template <std::size_t NumberOfInputs, typename Result, std::size_t NumberOfEntries>
class InputKeyedMemo
{
public:
    using Inputs = std::array<double, NumberOfInputs>;

    // The stored result for these inputs, or null.
    const Result* find(const Inputs& inputs) const
    {
        for (const Entry& entry : entries)
        {
            if (entry.filled && sameBits(entry.inputs, inputs))
            {
                return &entry.result;
            }
        }
        return nullptr;
    }

    // The same for the inputs given one by one, in their order: the list is formed only to store a result.
    template <typename... Values>
    const Result* find(double first, Values... others) const
    {
        static_assert(1 + sizeof...(Values) == NumberOfInputs, "one value per input");
        for (const Entry& entry : entries)
        {
            if (entry.filled && sameBitsFrom(entry.inputs, 0, first, others...))
            {
                return &entry.result;
            }
        }
        return nullptr;
    }

    void store(const Inputs& inputs, const Result& result)
    {
        // A single entry needs no position read back.
        Entry& entry = NumberOfEntries == 1 ? entries[0] : entries[nextEntry];
        entry.inputs = inputs;
        entry.result = result;
        entry.filled = true;
        if constexpr (NumberOfEntries != 1)
        {
            nextEntry = (nextEntry + 1) % NumberOfEntries;
        }
    }

private:
    struct Entry
    {
        Inputs inputs{};
        Result result{};
        bool filled = false;
    };

    static bool sameBits(const Inputs& a, const Inputs& b)
    {
        for (std::size_t i = 0; i < NumberOfInputs; ++i)
        {
            if (!BitwiseComparison::sameBits(a[i], b[i]))
            {
                return false;
            }
        }
        return true;
    }

    template <typename... Values>
    static bool sameBitsFrom(const Inputs& stored, std::size_t position, double value, Values... others)
    {
        if (!BitwiseComparison::sameBits(stored[position], value))
        {
            return false;
        }
        if constexpr (sizeof...(Values) == 0)
        {
            return true;
        }
        else
        {
            return sameBitsFrom(stored, position + 1, others...);
        }
    }

    std::array<Entry, NumberOfEntries> entries{};
    std::size_t nextEntry = 0;
};

// A list of numbers kept bit for bit for a key: up to Capacity of them in place, so that a comparison
// reads no pointer of its own, a longer list on the heap, whose storage the next longer one reuses.
// Empty, it holds the empty list.
template <std::size_t Capacity>
class BitwiseKeptList
{
public:
    BitwiseKeptList() = default;
    // A copy keeps nothing of the original's heap: its holder is a memo, whose copy starts empty.
    BitwiseKeptList(const BitwiseKeptList&) noexcept {}
    BitwiseKeptList& operator=(const BitwiseKeptList&) noexcept { return *this; }

    bool holds(const std::vector<double>& list) const
    {
        // The length in bytes, so that the usual case needs no division.
        const std::size_t bytes = static_cast<std::size_t>(reinterpret_cast<const char*>(list.data() + list.size()) -
                                                           reinterpret_cast<const char*>(list.data()));
        if (bytes != keptBytes)
        {
            return false;
        }
        switch (bytes)
        {
        case 3 * sizeof(double): return BitwiseComparison::sameBitsOfFirst(list.data(), inPlace.data(), 3);
        case 4 * sizeof(double): return BitwiseComparison::sameBitsOfFirst(list.data(), inPlace.data(), 4);
        case 5 * sizeof(double): return BitwiseComparison::sameBitsOfFirst(list.data(), inPlace.data(), 5);
        case 6 * sizeof(double): return BitwiseComparison::sameBitsOfFirst(list.data(), inPlace.data(), 6);
        default:
        {
            const std::size_t count = list.size();
            return BitwiseComparison::sameBitsOfFirst(list.data(), count <= Capacity ? inPlace.data() : longer.data(), count);
        }
        }
    }

    void keep(const std::vector<double>& list)
    {
        const std::size_t count = list.size();
        if (count <= Capacity)
        {
            BitwiseComparison::copyFirst(list.data(), inPlace.data(), count);
        }
        else
        {
            longer.assign(list.begin(), list.end());
        }
        keptBytes = count * sizeof(double);
    }

private:
    std::size_t keptBytes = 0;
    std::array<double, Capacity> inPlace{};
    std::vector<double> longer;
};

// The last result of a computation keyed on a fixed number of words: the bits of numbers and stamps
// standing for the state of objects it read, and, with a ListCapacity above 0, at most one list of
// numbers compared bit for bit (kept in place up to ListCapacity values). The words are named by a
// callable that hands them (and the list), in their order, to the visitor it is given and stops where
// the visitor returns false: a look-up reads a word only while the earlier ones matched. A copy starts
// empty: its holder's objects carry stamps of their own. With KeysHoldANonZeroWord, every key the
// holder looks for has a word that is never 0 (an identity or a stamp): an empty memo holds only words
// of 0, which answer no such key, and a look-up needs no test of its own for it.
template <std::size_t NumberOfWords, typename Result, bool KeysHoldANonZeroWord = false, std::size_t ListCapacity = 0>
class WordKeyedMemo
{
public:
    WordKeyedMemo() = default;
    WordKeyedMemo(const WordKeyedMemo&) noexcept {}
    WordKeyedMemo& operator=(const WordKeyedMemo&) noexcept
    {
        empty();
        return *this;
    }

    // The stored result for the words keyWords names, or null.
    template <typename KeyWords>
    const Result* find(const KeyWords& keyWords) const
    {
        if constexpr (!KeysHoldANonZeroWord)
        {
            if (!filled)
            {
                return nullptr;
            }
        }
        std::size_t position = 0;
        const bool sameWords = keyWords([this, &position](const auto& word) {
            if constexpr (isList<decltype(word)>)
            {
                return list.holds(word);
            }
            else
            {
                return position < NumberOfWords && storedWords[position++] == static_cast<std::uint64_t>(word);
            }
        });
        return sameWords && position == NumberOfWords ? &result : nullptr;
    }

    template <typename KeyWords>
    void store(const KeyWords& keyWords, const Result& value)
    {
        std::size_t position = 0;
        keyWords([this, &position](const auto& word) {
            if constexpr (isList<decltype(word)>)
            {
                list.keep(word);
            }
            else
            {
                if (position < NumberOfWords)
                {
                    storedWords[position] = static_cast<std::uint64_t>(word);
                }
                ++position;
            }
            return true;
        });
        result = value;
        if (position != NumberOfWords)
        {
            empty();
            return;
        }
        filled = true;
    }

private:
    template <typename Word>
    static constexpr bool isList = std::is_same_v<std::decay_t<Word>, std::vector<double>>;

    // Without a list no key hands one over; the members only let the visitors name them (a compiler may
    // look them up in the branch it discards).
    struct NoList
    {
        bool holds(const std::vector<double>&) const { return false; }
        void keep(const std::vector<double>&) {}
    };
    using List = std::conditional_t<(ListCapacity > 0), BitwiseKeptList<ListCapacity>, NoList>;

    void empty()
    {
        filled = false;
        if constexpr (KeysHoldANonZeroWord)
        {
            storedWords.fill(0);
        }
    }

    std::array<std::uint64_t, NumberOfWords> storedWords{};
    Result result{};
    List list;
    // Only read without KeysHoldANonZeroWord.
    bool filled = false;
};

} // namespace Kavrino

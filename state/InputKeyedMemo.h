#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

    void store(const Inputs& inputs, const Result& result)
    {
        Entry& entry = entries[nextEntry];
        entry.inputs = inputs;
        entry.result = result;
        entry.filled = true;
        nextEntry = (nextEntry + 1) % NumberOfEntries;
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
            std::uint64_t x;
            std::uint64_t y;
            std::memcpy(&x, &a[i], sizeof x);
            std::memcpy(&y, &b[i], sizeof y);
            if (x != y)
            {
                return false;
            }
        }
        return true;
    }

    std::array<Entry, NumberOfEntries> entries{};
    std::size_t nextEntry = 0;
};

} // namespace Kavrino

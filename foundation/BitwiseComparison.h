#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace Kavrino
{

// Values compared bit for bit, for results kept with the inputs they came from: equal bits give an
// equal result, a NaN finds its own bits, and 0 and -0 stay apart.
class BitwiseComparison
{
public:
    BitwiseComparison() = delete;

    static std::uint64_t bitsOf(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    static bool sameBits(double a, double b) { return bitsOf(a) == bitsOf(b); }
    // Equal lengths and equal bits; the library's comparison of the bytes is cheap for the short
    // lists of a run (the fraction diameters).
    static bool sameBits(const std::vector<double>& a, const std::vector<double>& b)
    {
        const std::size_t count = a.size();
        return b.size() == count && (count == 0 || std::memcmp(a.data(), b.data(), count * sizeof(double)) == 0);
    }
    // The same without a call, for a path that must keep its registers: the usual short lengths written
    // out, the others value by value.
    static bool sameBitsInline(const std::vector<double>& a, const std::vector<double>& b)
    {
        const std::size_t count = a.size();
        return b.size() == count && sameBitsOfFirst(a.data(), b.data(), count);
    }
    // The first count values of both, compared so.
    static bool sameBitsOfFirst(const double* a, const double* b, std::size_t count)
    {
        switch (count)
        {
        case 3: return sameBitsOfFirst<3>(a, b);
        case 4: return sameBitsOfFirst<4>(a, b);
        case 5: return sameBitsOfFirst<5>(a, b);
        case 6: return sameBitsOfFirst<6>(a, b);
        default:
            for (std::size_t i = 0; i < count; ++i)
            {
                if (bitsOf(a[i]) != bitsOf(b[i]))
                {
                    return false;
                }
            }
            return true;
        }
    }

    // The first count values of from into to, bit for bit and without a call for the usual short lengths
    // (a library copy would cost more than the values).
    static void copyFirst(const double* from, double* to, std::size_t count)
    {
        switch (count)
        {
        case 3: return copyFirst<3>(from, to);
        case 4: return copyFirst<4>(from, to);
        case 5: return copyFirst<5>(from, to);
        case 6: return copyFirst<6>(from, to);
        default:
            if (count != 0)
            {
                std::memcpy(to, from, count * sizeof(double));
            }
        }
    }

private:
    template <std::size_t Count>
    static void copyFirst(const double* from, double* to)
    {
#pragma GCC unroll 8
        for (std::size_t i = 0; i < Count; ++i)
        {
            to[i] = from[i];
        }
    }

    // Without a branch per value.
    template <std::size_t Count>
    static bool sameBitsOfFirst(const double* a, const double* b)
    {
        std::uint64_t difference = 0;
#pragma GCC unroll 8
        for (std::size_t i = 0; i < Count; ++i)
        {
            difference |= bitsOf(a[i]) ^ bitsOf(b[i]);
        }
        return difference == 0;
    }
};

} // namespace Kavrino

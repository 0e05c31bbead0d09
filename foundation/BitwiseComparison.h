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
};

} // namespace Kavrino

#pragma once

#include <cstdint>

namespace Kavrino
{

// Process-wide pseudo-random integers 0 to 32767: the linear congruential generator given as the
// example in the C standard, so that a seed gives the same sequence on every platform (the C
// runtime's rand differs in range and sequence between platforms). One thread only.
class PortableRandomNumberGenerator
{
public:
    PortableRandomNumberGenerator() = delete;

    static constexpr int maximumValue = 32767;

    // Restarts the sequence. Before the first call the sequence is that of seed 1.
    static void seed(std::uint32_t seed);
    // The next integer of the sequence, 0 to maximumValue.
    static int draw();
};

} // namespace Kavrino

#include "foundation/PortableRandomNumberGenerator.h"

namespace Kavrino
{

namespace
{

// Constant-initialised, so its value is there before any dynamic initialisation.
std::uint32_t generatorState = 1u;

} // namespace

void PortableRandomNumberGenerator::seed(std::uint32_t seed)
{
    generatorState = seed;
}

int PortableRandomNumberGenerator::draw()
{
    // Unsigned arithmetic wraps modulo 2^32, as the generator requires.
    generatorState = generatorState * 1103515245u + 12345u;
    return static_cast<int>((generatorState / 65536u) % 32768u);
}

} // namespace Kavrino

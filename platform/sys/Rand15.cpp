/*
 * Draws 15-bit numbers from one generator shared by all callers, seeded 1 until reseeded.
 */
#include "platform/sys/Rand15.h"
#include <random>

namespace {

std::mt19937& Generator()
{
    static std::mt19937 generator(1);
    return generator;
}

} // namespace

int Rand15() { return int(Generator()() & 0x7FFF); }

void SeedRand15(unsigned int seed) { Generator().seed(seed); }

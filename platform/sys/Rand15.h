#pragma once
// The C library's rand() as the program expects it from Windows: 15-bit results (0 to 0x7FFF), and a
// sequence of its own that a seed makes repeatable. The diagram draws component ids from it.

int Rand15();
void SeedRand15(unsigned int seed);

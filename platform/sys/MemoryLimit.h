#pragma once
// How much memory this process may come to hold: the machine's memory, or less when the process was
// started under an address-space limit.

unsigned long long ProcessMemoryLimit();

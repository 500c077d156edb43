#pragma once
// Counts the bytes the calling thread asks of the allocator while the counter lives (what is freed
// again is not taken off); one counter at a time. In the sanitizer build the count comes from the
// sanitizer's allocator hook; elsewhere from a global operator new that counts, put in place in every
// program that uses this.
#include <cstddef>

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    size_t BytesAsked() const { return m_nBytes; }

private:
    size_t m_nBytes = 0;
};

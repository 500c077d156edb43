/*
 * Answers the smaller of the physical memory and the soft address-space limit.
 */
#include "platform/sys/MemoryLimit.h"

#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>

unsigned long long ProcessMemoryLimit()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf answers -1 for what it cannot tell; the largest number then stands in, so that a set
    // RLIMIT_AS still lowers it.
    unsigned long long limit = pages > 0 && pageSize > 0 ? (unsigned long long)pages * (unsigned long long)pageSize
                                                         : ~0ULL;
    rlimit space {};
    if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY)
        limit = std::min<unsigned long long>(limit, space.rlim_cur);
    return limit;
}

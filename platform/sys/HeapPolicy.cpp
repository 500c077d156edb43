#include "platform/sys/HeapPolicy.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

void KeepFreedMemoryForReuse()
{
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    // Blocks below 16 MB come from the heap (above it the system maps them), and up to 64 MB of
    // freed heap is kept before any is handed back.
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

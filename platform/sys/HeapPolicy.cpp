#include "platform/sys/HeapPolicy.h"

#include <atomic>
#include <cstdint>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif
#if __has_include(<sys/mman.h>) && __has_include(<unistd.h>)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

#if defined(MADV_HUGEPAGE)
constexpr std::uintptr_t kHugePage = std::uintptr_t { 2 } << 20;

// The part of the heap offered so far, from the break when the policy was set; 0 until then.
std::atomic<std::uintptr_t> g_offeredEnd { 0 };

std::uintptr_t ProgramBreak() { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }
#endif

} // namespace

void KeepFreedMemoryForReuse()
{
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD) && defined(M_TOP_PAD)
    // Blocks below 16 MB come from the heap (above it the system maps them), and up to 64 MB of
    // freed heap is kept before any is handed back. The heap grows by 64 MB at a time, so that most of
    // each step can be offered for huge pages before it is touched.
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
#endif
#if defined(MADV_HUGEPAGE)
    g_offeredEnd = ProgramBreak();
#endif
}

void OfferNewHeapForHugePages()
{
#if defined(MADV_HUGEPAGE)
    const std::uintptr_t offered = g_offeredEnd.load(std::memory_order_relaxed);
    if (offered == 0)
        return;
    // Only whole huge pages of the heap's own range: below the break, above where it stood before.
    const std::uintptr_t breakNow = ProgramBreak();
    const std::uintptr_t from = (offered + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t to = breakNow & ~(kHugePage - 1);
    if (breakNow < offered) {
        g_offeredEnd.store(breakNow, std::memory_order_relaxed); // handed back: offer its regrowth
        return;
    }
    if (to <= from)
        return;
    // Refused (a kernel without huge pages) it is only slower; nothing depends on it.
    madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    g_offeredEnd.store(to, std::memory_order_relaxed);
#endif
}

#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#define KEL_COUNT_BY_SANITIZER_HOOK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEL_COUNT_BY_SANITIZER_HOOK 1
#endif
#endif

namespace {

thread_local size_t* t_pCount = nullptr;

void Count(size_t nBytes)
{
    if (t_pCount)
        *t_pCount += nBytes;
}

} // namespace

#if defined(KEL_COUNT_BY_SANITIZER_HOOK)

// Declared here: not every compiler ships the header that declares it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*pfnMalloc)(const volatile void*, size_t), void (*pfnFree)(const volatile void*));

namespace {

void OnMalloc(const volatile void*, size_t nBytes) { Count(nBytes); }
void OnFree(const volatile void*) { }

} // namespace

#else

// Every other allocation of the C++ library (arrays, the non-throwing forms) comes through this one;
// the library's operator delete frees what malloc gave.
void* operator new(std::size_t nBytes)
{
    Count(nBytes);
    if (void* p = std::malloc(nBytes ? nBytes : 1))
        return p;
    throw std::bad_alloc();
}

#endif

AllocationCounter::AllocationCounter()
{
#if defined(KEL_COUNT_BY_SANITIZER_HOOK)
    // A counter that cannot count must not pass as one that counted nothing.
    static const bool s_bHooked = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    if (!s_bHooked)
        throw std::runtime_error("the allocator's hook could not be put in place");
#endif
    t_pCount = &m_nBytes;
}

AllocationCounter::~AllocationCounter() { t_pCount = nullptr; }

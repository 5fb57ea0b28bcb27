// Test helper: the largest single heap block asked for while a probe lives. Needs the
// AddressSanitizer runtime's allocation hooks; in other builds fAvailable is false.
#pragma once

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define VANTORO_ALLOCATION_PROBE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTORO_ALLOCATION_PROBE 1
#endif
#endif

#ifdef VANTORO_ALLOCATION_PROBE
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

class LargestAllocation {
public:
    LargestAllocation() {
        fInstall();
        sLargest = 0;
        sActive = true;
    }
    ~LargestAllocation() { sActive = false; }
    LargestAllocation(const LargestAllocation&) = delete;
    LargestAllocation& operator=(const LargestAllocation&) = delete;

    static bool fAvailable() {
#ifdef VANTORO_ALLOCATION_PROBE
        return true;
#else
        return false;
#endif
    }
    std::size_t fBytes() const {
        return sLargest;
    }

private:
    static void fOnMalloc(const volatile void*, std::size_t size) {
        if (!sActive) return;
        std::size_t seen = sLargest;
        while (size > seen && !sLargest.compare_exchange_weak(seen, size)) {
        }
    }
    static void fOnFree(const volatile void*) {}
    static void fInstall() {
#ifdef VANTORO_ALLOCATION_PROBE
        static const bool installed = (__sanitizer_install_malloc_and_free_hooks(fOnMalloc, fOnFree), true);
        (void)installed;
#endif
    }

    static inline std::atomic<bool> sActive{false};
    static inline std::atomic<std::size_t> sLargest{0};
};

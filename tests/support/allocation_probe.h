// Test helpers: the largest single heap block asked for while a probe lives, and the growth of
// the bytes held on the heap (malloc and new, every thread, libraries included) with its peak.
// They need the AddressSanitizer runtime's allocation hooks; in other builds fAvailable is false.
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
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* p);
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

// Bytes held on the heap now and at most since the probe began, both counted from its start
// (blocks freed that were allocated before make the figures lower).
class HeapGrowth {
public:
    HeapGrowth() {
        fInstall();
        sNow = 0;
        sPeak = 0;
        sActive = true;
    }
    ~HeapGrowth() { sActive = false; }
    HeapGrowth(const HeapGrowth&) = delete;
    HeapGrowth& operator=(const HeapGrowth&) = delete;

    static bool fAvailable() { return LargestAllocation::fAvailable(); }
    long long fNow() const { return sNow; }
    long long fPeak() const { return sPeak; }
    // Starts the peak again from the bytes held now.
    void fResetPeak() { sPeak = sNow.load(); }

private:
    static void fOnMalloc(const volatile void*, std::size_t size) {
        if (!sActive) return;
        const long long now = sNow += static_cast<long long>(size);
        long long seen = sPeak;
        while (now > seen && !sPeak.compare_exchange_weak(seen, now)) {
        }
    }
    static void fOnFree(const volatile void* p) {
#ifdef VANTORO_ALLOCATION_PROBE
        if (sActive && p) sNow -= static_cast<long long>(__sanitizer_get_allocated_size(p));
#else
        (void)p;
#endif
    }
    static void fInstall() {
#ifdef VANTORO_ALLOCATION_PROBE
        static const bool installed = (__sanitizer_install_malloc_and_free_hooks(fOnMalloc, fOnFree), true);
        (void)installed;
#endif
    }

    static inline std::atomic<bool> sActive{false};
    static inline std::atomic<long long> sNow{0};
    static inline std::atomic<long long> sPeak{0};
};

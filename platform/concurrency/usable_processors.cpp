/*
 * Counts the processors in the affinity mask that Linux or Windows reports, and falls back to the
 * hardware count where no mask can be read.
 */
#include "platform/concurrency/usable_processors.h"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#elif defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <bit>
#endif

namespace tessaline {

unsigned usableProcessors() {
#if defined(__linux__)
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
#elif defined(_WIN32)
    DWORD_PTR allowed = 0;
    DWORD_PTR all = 0;
    // The call can succeed with a zero mask, when threads span several processor groups; that case
    // takes the fallback too.
    if (GetProcessAffinityMask(GetCurrentProcess(), &allowed, &all) && allowed != 0)
        return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(allowed)));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace tessaline

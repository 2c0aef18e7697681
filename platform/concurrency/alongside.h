// Two pieces of work at once: one on a worker thread, one on the calling thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/concurrency/kept_worker.h"
#include "platform/concurrency/usable_processors.h"

namespace tessaline {

// Room of its own for what one side writes often. The two sides' state tends to lie side by
// side on the caller's stack, and where it shared a cache line, each write on one side took the
// line from the other: two halves of work then took longer at once than one after the other.
// Two lines, as processors fetch lines in pairs.
inline constexpr std::size_t kUnsharedBytes = 128;
template <typename T>
struct alignas(kUnsharedBytes) Unshared {
    T value;
};

// Runs side on a worker thread while main runs on this one, and returns once both have ended.
// The two must touch no data in common but what both only read, and should keep what they write
// often apart (Unshared). What main raises is raised here, else what side raises. Side runs on
// the kept worker when that is free, else on a thread of its own; where this thread may run on
// one processor only, or no thread can be started, side runs here after main.
template <typename Side, typename Main>
void runAlongside(Side&& side, Main&& main) {
    // On a single processor a worker would only take turns with this thread.
    if (usableProcessors() < 2) {
        main();
        side();
        return;
    }
    std::exception_ptr sideFailure;
    auto runSide = [&] {
        try {
            side();
        } catch (...) {
            sideFailure = std::current_exception();
        }
    };
    using RunSide = decltype(runSide);
    const kept_worker::Job job{[](void* context) { (*static_cast<RunSide*>(context))(); },
                               &runSide};
    const bool kept = kept_worker::start(job);
    std::thread worker;
    if (!kept) {
        try {
            worker = std::thread(runSide);
        } catch (const std::system_error&) {
            main();
            side();
            return;
        }
    }
    const auto awaitSide = [&] {
        if (kept) {
            kept_worker::wait();
        } else {
            worker.join();
        }
    };
    try {
        main();
    } catch (...) {
        awaitSide();
        throw;
    }
    awaitSide();
    if (sideFailure) std::rethrow_exception(sideFailure);
}

// Runs side alongside main when that is worth a thread's start; else both here, main first.
template <typename Side, typename Main>
void runAlongsideIf(bool worthAThread, Side&& side, Main&& main) {
    if (worthAThread) {
        runAlongside(side, main);
    } else {
        main();
        side();
    }
}

// Works through the pieces 0 to count - 1 on two threads, this one taking them from the first
// on and a worker from the last back, until the two meet: where one processor runs slower (a
// core of the slower kind, or one that a host shares), it takes fewer, and neither waits for
// the other's share. Each thread calls makeSide(side) once, side 0 here and 1 on the
// worker, and works each piece it takes with what that made: sideWork(piece). Returns how many
// this thread took: the pieces before that were its, in order; the worker took the rest, last
// first.
template <typename MakeSide>
std::size_t shareFromBothEnds(std::size_t count, MakeSide&& makeSide) {
    Unshared<std::atomic<std::size_t>> taken{0};
    const auto claim = [&] { return taken.value.fetch_add(1, std::memory_order_relaxed) < count; };
    // A side that fails leaves no piece to take, so that the other stops after its current one.
    const auto failing = [&](auto&& work) {
        try {
            work();
        } catch (...) {
            taken.value.store(count, std::memory_order_relaxed);
            throw;
        }
    };
    std::size_t front = 0;
    runAlongside(
        [&] {
            failing([&] {
                auto sideWork = makeSide(1);
                for (std::size_t back = count; claim();) sideWork(--back);
            });
        },
        [&] {
            failing([&] {
                auto sideWork = makeSide(0);
                while (claim()) sideWork(front++);
            });
        });
    return front;
}

}  // namespace tessaline

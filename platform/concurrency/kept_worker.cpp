#include "platform/concurrency/kept_worker.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/concurrency/usable_processors.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace tessaline::kept_worker {
namespace {

using Clock = std::chrono::steady_clock;

// How long the worker watches for the next job before it sleeps: the passes of one search
// follow each other within a few milliseconds.
constexpr auto kWatchForNextJob = std::chrono::milliseconds(5);
// How long a caller watches for the end of the job before it sleeps: the two pieces of work
// of a large search tend to end within a millisecond of each other, and a caller put to sleep
// wakes tens of microseconds late.
constexpr auto kWatchForEnd = std::chrono::milliseconds(2);
// Checks of the clock are this many turns of the watching loop apart.
constexpr int kTurnsPerClockCheck = 64;

void pause() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

// Waits until value holds wanted: watching it for the given time, then sleeping on it.
template <typename Duration>
void waitFor(std::atomic<int>& value, int wanted, Duration watch) {
    const Clock::time_point until = Clock::now() + watch;
    for (int turn = 1; value.load(std::memory_order_acquire) != wanted; ++turn) {
        if (turn % kTurnsPerClockCheck != 0) {
            pause();
        } else if (Clock::now() >= until) {
            for (int seen; (seen = value.load(std::memory_order_acquire)) != wanted;)
                value.wait(seen);
            return;
        }
    }
}

// On a single processor watching only takes time from the thread watched for. Asked at every
// wait, as what the process may run on can change while it runs; the asking costs a fraction of
// a microsecond.
bool watching() { return usableProcessors() > 1; }

class Worker {
  public:
    bool start(Job job) {
        if (busy_.exchange(true, std::memory_order_acquire)) return false;
        std::call_once(started_, [this] { threadStarted_ = startThread(); });
        if (!threadStarted_) {
            busy_.store(false, std::memory_order_release);
            return false;
        }
        job_ = job;
        state_.store(kPosted, std::memory_order_release);
        state_.notify_one();
        return true;
    }

    void wait() {
        waitFor(state_, kDone, watching() ? kWatchForEnd : Clock::duration::zero());
        state_.store(kIdle, std::memory_order_relaxed);
        busy_.store(false, std::memory_order_release);
    }

  private:
    enum State : int { kIdle, kPosted, kDone };

    bool startThread() {
        try {
            std::thread([this] { loop(); }).detach();
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }

    [[noreturn]] void loop() {
        for (;;) {
            waitFor(state_, kPosted, watching() ? kWatchForNextJob : Clock::duration::zero());
            job_.run(job_.context);
            state_.store(kDone, std::memory_order_release);
            state_.notify_one();
        }
    }

    std::atomic<bool> busy_{false};  // a caller holds the worker
    std::atomic<int> state_{kIdle};
    Job job_{};
    std::once_flag started_;
    bool threadStarted_ = false;
};

// Never destroyed: the detached thread may still watch it while the process ends.
Worker& worker() {
    static Worker* const kept = new Worker;
    return *kept;
}

}  // namespace

bool start(Job job) { return worker().start(job); }

void wait() { worker().wait(); }

}  // namespace tessaline::kept_worker

/*
 * Checks how two pieces of work share two threads: runAlongside takes a side function and a main
 * one, and shareFromBothEnds deals numbered pieces out to two sides. The tests check results that
 * come out wrong if a side is lost, run twice or still running when the call returns. Many of them
 * go through sumInHalves, whose answer must equal n * (n + 1) / 2. Failures, nested calls and a
 * thread bound to one processor are covered too.
 */
#include "platform/concurrency/alongside.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/concurrency/usable_processors.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace tessaline {
namespace {

// Sums 1..n in two halves at once.
long sumInHalves(long n) {
    Unshared<long> low{0};
    Unshared<long> high{0};
    // The first function is the side, the second is main. For n = 5 the side adds 3 + 4 + 5 and
    // main adds 1 + 2. Each writes its own total without a lock, so the sum below is right only
    // once both have ended.
    runAlongside(
        [&] {
            for (long i = n / 2 + 1; i <= n; ++i) high.value += i;
        },
        [&] {
            for (long i = 1; i <= n / 2; ++i) low.value += i;
        });
    return low.value + high.value;
}

TEST(RunAlongside, BothSidesEndBeforeItReturnsCallAfterCall) {
    // Call after call goes to the kept worker, whose previous job must have ended.
    for (long n = 0; n < 2000; ++n) ASSERT_EQ(sumInHalves(n), n * (n + 1) / 2) << n;
}

#if defined(__linux__)
TEST(UsableProcessors, AreThoseThisThreadIsBoundToAndOneRunsBothSidesHere) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    // Finds the lowest processor this thread may use, since processor 0 need not be among them.
    int first = 0;
    while (!CPU_ISSET(first, &allowed)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    // Process id 0 means the calling thread, so the binding holds for this test's thread until the
    // old mask is put back.
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned bound = usableProcessors();
    // With one processor to run on, both sides run here, one after the other.
    std::thread::id sideThread;
    // A plain vector is enough because both sides are expected on this thread. Main runs first and
    // pushes 1, then the side pushes 2.
    std::vector<int> order;
    runAlongside(
        [&] {
            sideThread = std::this_thread::get_id();
            order.push_back(2);
        },
        [&] { order.push_back(1); });
    // Put back before the expectations, so that the last one counts the full mask again and later
    // tests are not left on one processor.
    ASSERT_EQ(sched_setaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_EQ(bound, 1u);
    EXPECT_EQ(sideThread, std::this_thread::get_id());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(usableProcessors(), static_cast<unsigned>(CPU_COUNT(&allowed)));
}
#endif

TEST(RunAlongside, RaisesWhatMainRaisesElseWhatSideRaises) {
    std::atomic<bool> sideEnded{false};
    const auto failingMain = [&] {
        runAlongside(
            [&] {
                // The sleep lets main throw first when the sides run at once, so sideEnded is true
                // afterwards only if the call waited for the side before raising.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                sideEnded = true;
                throw std::runtime_error("side");
            },
            [] { throw std::logic_error("main"); });
    };
    EXPECT_THROW(failingMain(), std::logic_error);
    EXPECT_TRUE(sideEnded);  // waited for, though main failed first
    // logic_error and runtime_error do not derive from each other, so the type caught tells whose
    // exception came through.
    EXPECT_THROW(runAlongside([] { throw std::runtime_error("side"); }, [] {}), std::runtime_error);
    EXPECT_EQ(sumInHalves(100), 5050);  // the worker is free again
}

TEST(RunAlongside, CallsFromSeveralThreadsAndFromWithinASideAllRun) {
    // Only one caller at a time has the kept worker; the others start threads of their own.
    std::vector<long> sums(4);
    std::vector<std::thread> callers;
    // Each thread writes only its own element, and the sums are read after the joins, so no lock
    // is needed. The index is captured by value because the loop goes on changing it.
    for (std::size_t c = 0; c < sums.size(); ++c)
        callers.emplace_back([&sums, c] {
            for (int repeat = 0; repeat < 200; ++repeat)
                sums[c] = sumInHalves(1000 + static_cast<long>(c));
        });
    for (std::thread& caller : callers) caller.join();
    for (std::size_t c = 0; c < sums.size(); ++c) {
        const long n = 1000 + static_cast<long>(c);
        EXPECT_EQ(sums[c], n * (n + 1) / 2);
    }
    long inner = 0;
    // The side makes a call of its own while the outer call is still under way, so the inner one
    // must not wait for the outer to finish.
    runAlongside([&] { inner = sumInHalves(10); }, [] {});
    EXPECT_EQ(inner, 55);
}

TEST(ShareFromBothEnds, EachPieceOnceThisThreadsFirstInOrderTheWorkersLastBack) {
    for (const std::size_t count : {0u, 1u, 2u, 3u, 1000u}) {
        SCOPED_TRACE(count);
        Unshared<std::vector<std::size_t>> taken[2];
        Unshared<int> made[2] = {{0}, {0}};
        // The outer function runs once for each side, even for a count of 0, and returns what
        // handles that side's pieces. Side 0 is this thread. The result is how many pieces side 0
        // took.
        const std::size_t ours = shareFromBothEnds(count, [&](int side) {
            ++made[side].value;
            return [&taken, side](std::size_t piece) {
                taken[side].value.push_back(piece);
                if (piece % 7 == 0) std::this_thread::yield();  // lets the other side in
            };
        });
        EXPECT_EQ(made[0].value, 1);
        EXPECT_EQ(made[1].value, 1);
        std::vector<std::size_t> front(ours);
        std::iota(front.begin(), front.end(), 0);
        EXPECT_EQ(taken[0].value, front);
        std::vector<std::size_t> back(count - ours);
        // Filling through reverse iterators gives descending numbers: with 5 pieces of which 3 are
        // ours, back becomes 4, 3.
        std::iota(back.rbegin(), back.rend(), ours);
        EXPECT_EQ(taken[1].value, back);
    }
}

TEST(ShareFromBothEnds, ASideThatFailsStopsTheOther) {
    constexpr std::size_t kPieces = 1000;
    std::atomic<std::size_t> workerPieces{0};
    const auto share = [&] {
        shareFromBothEnds(kPieces, [&](int side) {
            return [&, side](std::size_t) {
                // Side 0 fails on its first piece while the worker spends at least 1 ms on each.
                // Reaching the limit of 100 pieces would take it 100 ms or more, so a lower count
                // shows it was stopped early.
                if (side == 0) throw std::runtime_error("main");
                ++workerPieces;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            };
        });
    };
    EXPECT_THROW(share(), std::runtime_error);
    EXPECT_LT(workerPieces.load(), kPieces / 10);
}

}  // namespace
}  // namespace tessaline

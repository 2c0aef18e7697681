#include "intake/zip/inflate_ahead.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace tessaline {
namespace {

// Pieces decoded but not yet consumed: enough that neither thread waits on the other's
// unevenness, few enough that memory stays at a megabyte or two.
constexpr std::size_t kPiecesAhead = 8;

// Thrown through the decoder when the reader has stopped; not a failure.
struct ReaderStopped {};

// The pieces between the two threads, and how the decoding ended.
class PieceQueue {
  public:
    // Worker: waits for room, then queues a copy of the piece. Raises ReaderStopped once the
    // reader has stopped.
    void push(std::string_view piece) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || filled_.size() < kPiecesAhead; });
        if (stopped_) throw ReaderStopped();
        std::string copy = spare_.empty() ? std::string() : std::move(spare_.back());
        if (!spare_.empty()) spare_.pop_back();
        lock.unlock();
        copy.assign(piece);  // outside the lock, so the reader never waits on the copy
        lock.lock();
        filled_.push_back(std::move(copy));
        changed_.notify_all();
    }

    // Worker: the decoding has ended, with this failure or none.
    void finish(std::size_t decoded, std::exception_ptr failure) {
        const std::lock_guard lock(mutex_);
        finished_ = true;
        decoded_ = decoded;
        failure_ = std::move(failure);
        changed_.notify_all();
    }

    // Reader: the next piece, or false once the decoding has ended and every piece was taken.
    bool pop(std::string& piece) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return finished_ || !filled_.empty(); });
        if (filled_.empty()) return false;
        spare_.push_back(std::move(piece));
        piece = std::move(filled_.front());
        filled_.pop_front();
        changed_.notify_all();
        return true;
    }

    // Reader: no more pieces are wanted.
    void stop() {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }

    // After the worker has ended.
    std::size_t decoded() const { return decoded_; }
    std::exception_ptr failure() const { return failure_; }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> filled_;
    std::vector<std::string> spare_;  // taken pieces, whose room the worker fills again
    bool stopped_ = false;
    bool finished_ = false;
    std::size_t decoded_ = 0;
    std::exception_ptr failure_;
};

void decodeInto(std::string_view compressed, std::size_t cap, PieceQueue& queue) {
    LimitedByteSink sink(cap, [&](std::string_view piece) { queue.push(piece); });
    std::exception_ptr failure;
    try {
        inflate(compressed, sink);
    } catch (const ReaderStopped&) {
    } catch (...) {
        failure = std::current_exception();
    }
    queue.finish(sink.size(), std::move(failure));
}

// Stops and joins the worker however the reader leaves, so that it never outlives what it reads.
class WorkerGuard {
  public:
    WorkerGuard(PieceQueue& queue, std::thread& worker) : queue_(queue), worker_(worker) {}
    ~WorkerGuard() {
        queue_.stop();
        worker_.join();
    }
    WorkerGuard(const WorkerGuard&) = delete;
    WorkerGuard& operator=(const WorkerGuard&) = delete;

  private:
    PieceQueue& queue_;
    std::thread& worker_;
};

}  // namespace

std::optional<std::size_t> inflateHere(std::string_view compressed, std::size_t cap,
                                       const std::function<bool(std::string_view)>& consume) {
    LimitedByteSink sink(cap, [&](std::string_view piece) {
        if (!consume(piece)) throw ReaderStopped();
    });
    try {
        inflate(compressed, sink);
    } catch (const ReaderStopped&) {
        return std::nullopt;
    }
    return sink.size();
}

std::optional<std::size_t> inflateAhead(std::string_view compressed, std::size_t cap,
                                        const std::function<bool(std::string_view)>& consume) {
    PieceQueue queue;
    std::thread worker;
    try {
        worker = std::thread(decodeInto, compressed, cap, std::ref(queue));
    } catch (const std::system_error&) {
        return inflateHere(compressed, cap, consume);
    }
    {
        const WorkerGuard guard(queue, worker);
        std::string piece;
        while (queue.pop(piece))
            if (!consume(piece)) return std::nullopt;
    }
    if (queue.failure()) std::rethrow_exception(queue.failure());
    return queue.decoded();
}

}  // namespace tessaline

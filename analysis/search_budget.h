// A bound on the work of one duplicate search, so that no file can make it run for long.
#pragma once

#include <cstdint>

namespace tessaline {

// Steps of work, each about a nanosecond: a compared pair of vendors or payments, or one cell
// of an edit-distance table. The bound is about two seconds of work; a 200,000-row ledger
// takes a small fraction of it, and only files of one amount with many similar vendors or
// very long names reach it.
inline constexpr std::uint64_t kSearchStepBudget = 2'000'000'000;

class SearchBudget {
public:
    explicit SearchBudget(std::uint64_t steps = kSearchStepBudget) : left_(steps) {}

    // Takes the steps; false, then and from then on, when they are not left.
    bool spend(std::uint64_t steps) {
        if (exhausted_ || steps > left_) {
            exhausted_ = true;
            return false;
        }
        left_ -= steps;
        return true;
    }
    bool exhausted() const { return exhausted_; }

private:
    std::uint64_t left_;
    bool exhausted_ = false;
};

}  // namespace tessaline

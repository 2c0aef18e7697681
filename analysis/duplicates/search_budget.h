// A bound on the work of one duplicate search, so that no file can make it run for long.
#pragma once

#include <cstdint>

namespace tessaline {

// Steps of work: one cell of an edit-distance table, a few for a compared pair of vendor keys or
// of payments. A step takes 2 to 4 ns on a 2 GHz machine, so the bound is 4 to 8 seconds of
// work. A 200,000-row ledger takes about 1 % of it; it is reached only by files with thousands
// of payments of one amount from one vendor or from many alike vendors, whose pairs number in
// the tens of millions.
inline constexpr std::uint64_t kSearchStepBudget = 2'000'000'000;

class SearchBudget {
  public:
    explicit SearchBudget(std::uint64_t steps = kSearchStepBudget) : given_(steps), left_(steps) {}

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
    std::uint64_t left() const { return left_; }
    std::uint64_t spent() const { return given_ - left_; }
    // Leaves at most this many steps.
    void limitTo(std::uint64_t steps) {
        if (steps < left_) {
            given_ -= left_ - steps;
            left_ = steps;
        }
    }

  private:
    std::uint64_t given_;
    std::uint64_t left_;
    bool exhausted_ = false;
};

}  // namespace tessaline

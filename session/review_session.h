// The review store the application works with: opened once, its current decisions kept at hand
// for drawing, and each decision recorded before it is shown. A store that cannot be used leaves
// the application without decisions, with a message saying why; it is never overwritten.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis_result.h"
#include "core/review_decisions.h"
#include "review/decision_store.h"

namespace tessaline {

class ReviewSession {
  public:
    // Opens the store in that file (creating it when absent). On failure there is no store, and
    // problem() says why.
    void open(const std::filesystem::path& path);

    bool hasStore() const { return store_.has_value(); }
    // Why the store could not be opened or took no decision; none after a success.
    const std::optional<FilledTemplate>& problem() const { return problem_; }
    const CurrentDecisions& decisions() const { return current_; }
    const Decision* decisionOf(PairId pair) const;
    std::vector<Decision> history(PairId pair) const;

    // Records a decision on the pair, by the operating-system user, now. False, with problem()
    // saying why, when there is no store or it refused the decision.
    bool decide(PairId pair, ReviewStatus status, std::string note,
                std::optional<std::int64_t> recoveredCents);

  private:
    void fail(const std::exception& error, const std::filesystem::path& path);

    std::optional<DecisionStore> store_;
    CurrentDecisions current_;
    std::optional<FilledTemplate> problem_;
};

}  // namespace tessaline

/*
 * Turns the optional store name into a path, and reads decisions from it when that file exists.
 */
#include "cli/review_store_choice.h"

#include "review/decision_store.h"

namespace tessaline::cli {

std::filesystem::path reviewStorePath(const std::optional<std::string>& named) {
    return named ? std::filesystem::path(*named) : defaultStorePath();
}

CurrentDecisions decisionsToApply(const std::optional<std::string>& named) {
    const std::filesystem::path path = reviewStorePath(named);
    std::error_code error;
    // With the error_code, a path that cannot be checked counts as absent instead of throwing.
    if (!std::filesystem::exists(path, error)) return {};
    return DecisionStore::open(path).current();
}

}  // namespace tessaline::cli

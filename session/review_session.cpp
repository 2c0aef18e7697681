/*
 * Keeps the current decisions in memory beside the store that records them. Lookups read the
 * memory copy, while histories are read from the store each time. Exceptions from the store stop
 * here and become a message or an empty result.
 */
#include "session/review_session.h"

#include "review/review_error.h"
#include "review/review_texts.h"

namespace tessaline {

void ReviewSession::open(const std::filesystem::path& path) {
    // Cleared first, so a failed open does not leave the previous file's decisions on show.
    store_.reset();
    current_.clear();
    try {
        store_ = DecisionStore::open(path);
        current_ = store_->current();
        problem_.reset();
    } catch (const std::exception& error) {
        // The store may have opened before reading its decisions failed.
        store_.reset();
        fail(error, path);
    }
}

const Decision* ReviewSession::decisionOf(PairId pair) const {
    const auto found = current_.find(pair);
    return found == current_.end() ? nullptr : &found->second;
}

std::vector<Decision> ReviewSession::history(PairId pair) const {
    if (!store_) return {};
    try {
        return store_->history(pair);
    } catch (const std::exception&) {
        return {};  // drawn again at the next change; the store said nothing worth a message
    }
}

bool ReviewSession::decide(PairId pair, ReviewStatus status, std::string note,
                           std::optional<std::int64_t> recoveredCents) {
    if (!store_) return false;
    try {
        // The right side is evaluated first, so a refused decision leaves current_ without a new
        // or changed entry.
        current_[pair] = store_->decide(pair, status, std::move(note), recoveredCents);
        problem_.reset();
        return true;
    } catch (const std::exception& error) {
        fail(error, store_->path());
        return false;
    }
}

void ReviewSession::fail(const std::exception& error, const std::filesystem::path& path) {
    if (const auto* storeError = dynamic_cast<const ReviewStoreError*>(&error)) {
        problem_ = FilledTemplate{storeError->what(), storeError->made()};
        return;
    }
    problem_ =
        fillTemplate(kStoreFailedPattern, {{"path", path.string()}, {"reason", error.what()}});
}

}  // namespace tessaline

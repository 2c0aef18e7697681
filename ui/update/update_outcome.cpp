/*
 * Stores the result before emitting, so slots connected to finished can already read it.
 */
#include "ui/update/update_outcome.h"

#include <utility>

namespace tessaline {

void UpdateOutcome::finish(std::optional<QString> newerVersion) {
    if (finished_) return;
    finished_ = true;
    newerVersion_ = std::move(newerVersion);
    emit finished();
}

}  // namespace tessaline

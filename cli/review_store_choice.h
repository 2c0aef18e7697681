// Which review store a command uses: the file --review-store names, else the user's own.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/review_decisions.h"

namespace tessaline::cli {

std::filesystem::path reviewStorePath(const std::optional<std::string>& named);

// The current decisions of that store, for a scan to apply; none where the file does not
// exist, which a scan never creates. Raises ReviewStoreError for a file that is not a usable
// store.
CurrentDecisions decisionsToApply(const std::optional<std::string>& named);

}  // namespace tessaline::cli

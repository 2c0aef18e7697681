// "tessaline review": set a pair's status, list the decisions, and move them to and from a CSV
// file, in the user's review store or the one --review-store names.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tessaline::cli {

// Runs what follows "review". Raises UsageError for bad arguments, ReviewStoreError (an
// InputError) for a store or a decisions file that is refused, OutputError for a file it cannot
// write.
void runReview(const std::vector<std::string>& args, std::ostream& out);

}  // namespace tessaline::cli

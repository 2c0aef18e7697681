// Which review store the application opens when it starts: the decisions clerks take on
// reported pairs live in one file per user, which the command line uses too.
#pragma once

#include <filesystem>
#include <optional>

namespace tessaline {

// Names the store's file instead of the user's own, for a shared store or a test.
inline constexpr char kReviewStoreVariable[] = "TESSALINE_REVIEW_STORE";

// The file the variable names when it is set and not empty; else, in test mode
// (TESSALINE_TEST_MODE), none, so that tests and screenshots never touch a user's decisions;
// else the user's own store (defaultStorePath()).
std::optional<std::filesystem::path> reviewStoreAtStart();

}  // namespace tessaline

// The messages of the review store and of the decisions' CSV, worded once: English patterns
// whose "{name}" places fillTemplate fills, so that the interface can translate a message
// through its pattern while the command line shows the English text.
#pragma once

#include <string_view>

namespace tessaline {

// Opening the store; {path} is the store's file or the folder meant to hold it.
inline constexpr std::string_view kStoreFolderPattern =
    "The folder {path} for the review decisions could not be created.";
inline constexpr std::string_view kNotAStorePattern =
    "{path} is not a store of review decisions, so Tessaline left it as it is.";
inline constexpr std::string_view kNewerStorePattern =
    "The review decisions in {path} were saved by a newer version of Tessaline; update Tessaline "
    "to use them.";
inline constexpr std::string_view kReadOnlyStorePattern =
    "The review decisions in {path} cannot be changed; check that the file and its folder may be "
    "written.";
// Another program kept the store for longer than the busy timeout.
inline constexpr std::string_view kBusyStorePattern =
    "The review decisions in {path} are in use by another program; try again in a moment.";
// Anything else SQLite reports, such as a full disk; {reason} is its English description.
inline constexpr std::string_view kStoreFailedPattern =
    "The review decisions in {path} could not be read or saved: {reason}.";

// The rules of one decision.
inline constexpr std::string_view kNeedsAmountText =
    "A recovered pair needs the amount that came back, more than 0.";
inline constexpr std::string_view kAmountOnlyRecoveredText =
    "Only a recovered pair takes an amount.";
inline constexpr std::string_view kBadTimePattern =
    "\"{value}\" is not a time in UTC such as 2026-12-18T06:45:09Z.";

// Importing the decisions' CSV; {row} counts the header as row 1.
inline constexpr std::string_view kMissingColumnPattern =
    "The decisions file has no {column} column: its first row must name the columns Pair, "
    "Status, Note, Recovered, User and Time.";
inline constexpr std::string_view kRowBadPairPattern =
    "Row {row} of the decisions file: \"{value}\" is not a pair id of 16 hexadecimal digits.";
inline constexpr std::string_view kRowBadStatusPattern =
    "Row {row} of the decisions file: \"{value}\" is not open, confirmed, dismissed or "
    "recovered.";
inline constexpr std::string_view kRowBadAmountPattern =
    "Row {row} of the decisions file: \"{value}\" is not an amount.";
inline constexpr std::string_view kRowNeedsAmountPattern =
    "Row {row} of the decisions file: a recovered pair needs the amount that came back, more "
    "than 0.";
inline constexpr std::string_view kRowAmountOnlyRecoveredPattern =
    "Row {row} of the decisions file: only a recovered pair takes an amount.";
inline constexpr std::string_view kRowBadTimePattern =
    "Row {row} of the decisions file: \"{value}\" is not a time in UTC such as "
    "2026-12-18T06:45:09Z.";

}  // namespace tessaline

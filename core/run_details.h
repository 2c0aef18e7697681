// The run details of one scan: what an auditor files to show which file was searched, which of
// its rows were payments and which were left out and why, with which columns and options, by
// which version and when. Plain data; collectRunDetails (analysis/thorough/collect_run_details.h)
// makes it, the exports in results/run_details_export.h write it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/drop_reasons.h"

namespace tessaline {

// What identifies the file's bytes.
struct FileFacts {
    std::uint64_t size = 0;
    std::string sha256;  // lower-case hexadecimal
};

// The size and SHA-256 of the bytes of a file as read, before any decoding.
FileFacts fileFactsOf(std::string_view bytes);

// A row of the file the search left out: its row number as the result shows rows (the header
// is row 1, the first data row 2; blank lines are no rows) and why.
struct DroppedRow {
    std::size_t row = 0;
    DropReason reason = DropReason::noAmount;
    bool operator==(const DroppedRow&) const = default;
};

// The column a column option chose: its key and its header text as the file has it.
struct ChosenColumn {
    std::string key;
    std::string header;
    bool operator==(const ChosenColumn&) const = default;
};

// A column option the search reads ("vendor", "amount", "invoice", "date", and "currency" in
// thorough mode) and its column; none when the option is unset or names no column of the table.
struct UsedColumn {
    std::string option;
    std::optional<ChosenColumn> column;
    bool operator==(const UsedColumn&) const = default;
};

// What the caller knows of the run: when it ran and how many review decisions were applied.
struct RunStamp {
    std::string ranAt;  // UTC, ISO 8601: "2026-12-18T06:45:09Z" (utcTimestamp)
    std::size_t decisionsApplied = 0;
};

struct RunDetails {
    // The file.
    std::string fileName;                  // without folder
    std::optional<std::string> sheetName;  // the worksheet read; none for delimited text
    FileFacts file;

    // The rows: rowsRead == paymentsChecked + droppedRows.size().
    std::size_t rowsRead = 0;
    std::size_t paymentsChecked = 0;      // the result's "Payments checked"
    std::vector<DroppedRow> droppedRows;  // in file order
    std::string amountChecked;            // the sum of the payments' amounts, as money is shown

    // The options.
    std::vector<UsedColumn> columns;
    std::string checks;                        // "standard" or "thorough"
    std::string daysOption;                    // the "days" option's text as given
    std::int64_t dayLimit = 0;                 // the whole days the search compares dates with
    std::optional<std::string> minimumAmount;  // as money is shown; none when every amount counts

    // The run.
    std::string version;
    RunStamp stamp;
};

// The moment in UTC as ISO 8601 to the second: "2026-12-18T06:45:09Z".
std::string utcTimestamp(std::chrono::system_clock::time_point moment);

}  // namespace tessaline

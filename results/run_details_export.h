// The run details of a scan in the exports: a section of the printable report, a member of the
// JSON result, and a CSV of the rows the search left out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/run_details.h"

namespace tessaline {

// The report section lists at most this many dropped rows; the JSON and the CSV list them all.
inline constexpr std::size_t kReportDroppedRowLimit = 100;

// The name the save dialog suggests for droppedRowsCsv.
inline constexpr std::string_view kDroppedRowsFileName = "tessaline-dropped-rows.csv";

// The "Run details" section of the printable report (html_report.cpp's markup and classes):
// a heading, a table of the facts, a table of the columns used, and the first
// kReportDroppedRowLimit dropped rows with a note of how many more the other exports hold.
// Every text is escaped.
std::string runDetailsSection(const RunDetails& details);

// Appends "audit":{...} (the member, without a comma before it) with every value and every
// dropped row; money as the result shows it, a value that is not set as null.
void appendAuditJson(std::string& out, const RunDetails& details);

// "Row,Reason", then one line per dropped row in file order; every line ends with "\r\n" and
// every cell goes through csvCell.
std::string droppedRowsCsv(const RunDetails& details);

}  // namespace tessaline

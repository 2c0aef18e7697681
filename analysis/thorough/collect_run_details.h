// The run details of a scan, read from the table and the options by the search's own rules, so
// that they tell what the search did: its payments are the rows the details count as checked,
// in both modes, and every other row is a dropped row with the search's reason.
#pragma once

#include "core/analysis_inputs.h"
#include "core/loaded_table.h"
#include "core/run_details.h"

namespace tessaline {

// The details of a run of runChecks on the payments table with these options: the file facts
// (fileFactsOf the bytes the table was read from) and the stamp come from the caller. One pass
// over the amount cells. Raises what the search raises for these options: ValidationProblem
// when the vendor or amount option is unset, std::domain_error when "days" reads as NaN or an
// infinity.
RunDetails collectRunDetails(const LoadedTable& table, const OptionValues& values,
                             const FileFacts& file, const RunStamp& stamp);

}  // namespace tessaline

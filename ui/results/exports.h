// The two exports of the results panel, each handing its text to the one save step. The
// controller writes the texts, with the review's decisions and, when chosen, the run details.
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/analysis_result.h"
#include "ui/context/app_context.h"

namespace tessaline {

// Saves the CSV of all rows of the controller's result's table at tableIndex (never only those
// the search shows), suggested as csvFileName, confirmed with the table's title and " saved.".
// Nothing without a result or such a table.
void exportCsv(const AppContext& context, std::size_t tableIndex, QPointer<QWidget> mounted);

// Saves the printable report of the controller's result as "tessaline-report.html"; nothing
// without a result.
void saveReport(const AppContext& context, QPointer<QWidget> mounted);

}  // namespace tessaline

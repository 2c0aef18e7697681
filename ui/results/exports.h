// The two exports of the results panel, each handing its text to the one save step.
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/analysis_result.h"
#include "ui/context/app_context.h"

namespace tessaline {

// Saves the CSV of all rows of the table (never only those the search shows), suggested as
// csvFileName, confirmed with the table's title and " saved.".
void exportCsv(const AppContext& context, const ResultTable& table, QPointer<QWidget> mounted);

// Saves the printable report of the whole result as "tessaline-report.html".
void saveReport(const AppContext& context, const AnalysisResult& result, QPointer<QWidget> mounted);

}  // namespace tessaline

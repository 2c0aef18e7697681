#include "ui/results/exports.h"

#include "results/csv_export.h"
#include "results/html_report.h"
#include "ui/files/save_text_file.h"

namespace tessaline {

void exportCsv(const AppContext& context, const ResultTable& table, QPointer<QWidget> mounted) {
    saveTextFile(context, std::move(mounted), QString::fromStdString(csvFileName(table)),
                 tableCsv(table), QString::fromStdString(table.title) + QStringLiteral(" saved."));
}

void saveReport(const AppContext& context, const AnalysisResult& result,
                QPointer<QWidget> mounted) {
    saveTextFile(context, std::move(mounted), plainText(kReportFileName), buildReport(result),
                 QStringLiteral("Report saved. Open it and print or save as PDF."));
}

}  // namespace tessaline

#include "ui/results/exports.h"

#include "results/csv_export.h"
#include "results/html_report.h"
#include "ui/files/save_text_file.h"

namespace tessaline {

// The texts are made before the save dialog opens, so a run that ends while it is open
// changes nothing saved.
void exportCsv(const AppContext& context, std::size_t tableIndex, QPointer<QWidget> mounted) {
    const auto result = context.controller.result();
    if (!result || tableIndex >= result->tables.size()) return;
    const ResultTable& table = result->tables[tableIndex];
    saveTextFile(context, std::move(mounted), QString::fromStdString(csvFileName(table)),
                 context.controller.csvExportText(tableIndex),
                 QString::fromStdString(table.title) + QStringLiteral(" saved."));
}

void saveReport(const AppContext& context, QPointer<QWidget> mounted) {
    if (!context.controller.result()) return;
    saveTextFile(context, std::move(mounted), plainText(kReportFileName),
                 context.controller.reportText(),
                 QStringLiteral("Report saved. Open it and print or save as PDF."));
}

}  // namespace tessaline

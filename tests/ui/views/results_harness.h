// A window whose runs give a prepared result, for driving the results panel in tests, with
// small results to prepare: findings of one severity, tables of numbered rows.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "app_harness.h"

namespace tessaline::testing_support {

// The result the next run returns.
inline AnalysisResult& preparedResult() {
    static AnalysisResult result;
    return result;
}

inline AnalysisResult preparedAnalyse(const TableMap&, const OptionValues&) {
    return preparedResult();
}

inline FindingList findings(std::size_t count, Severity severity) {
    FindingList made;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string title = "finding " + std::to_string(i);
        made.push_back({severity, title, "detail", "1.00"});
    }
    return made;
}

// A table whose row i reads "row i" and "value i", graded high on even rows.
inline ResultTable table(const std::string& title, std::size_t rows) {
    ResultTable made{title, {"Rows", "Vendor"}, {}, {}};
    for (std::size_t i = 0; i < rows; ++i) {
        made.rows.push_back({std::to_string(i + 2), "value " + std::to_string(i)});
        made.rowSeverities.push_back(i % 2 == 0 ? std::optional(Severity::high) : std::nullopt);
    }
    return made;
}

inline AnalysisResult resultWith(FindingList found, std::vector<ResultTable> tables) {
    AnalysisResult result;
    result.metrics = {{"Payments checked", "9", Tone::neutral},
                      {"Amount at risk", "10.00", Tone::bad}};
    result.summary = "summary";
    result.findings = std::move(found);
    result.tables = std::move(tables);
    return result;
}

struct ResultsHarness : AppHarness {
    ResultsHarness() : AppHarness(preparedAnalyse) {}

    void show(AnalysisResult result) {
        preparedResult() = std::move(result);
        controller.loadSample();
        controller.run();
        settle();
    }
    QStringList chipLabels() const {
        QStringList labels;
        for (const QPushButton* chip : findAll<QPushButton>("severityChip")) labels << chip->text();
        return labels;
    }
    QString note(const char* name) const {
        const auto* label = find<QLabel>(QString::fromLatin1(name));
        return label != nullptr && label->isVisible() ? label->text() : QString();
    }
    QTableView* resultTable() const { return find<QTableView>("resultTable"); }
    int tableRows() const { return resultTable()->model()->rowCount(); }
    QString cell(int row, int column) const {
        const auto* model = resultTable()->model();
        return model->data(model->index(row, column)).toString();
    }
    // The cells of one column, top to bottom.
    QStringList column(int column) const {
        QStringList cells;
        for (int row = 0; row < tableRows(); ++row) cells << cell(row, column);
        return cells;
    }
    void search(const QString& text) {
        auto* field = find<QLineEdit>("searchField");
        field->setText(text);
        settle();
    }
};

}  // namespace tessaline::testing_support

#include "results/json_export.h"

#include <optional>
#include <string_view>

#include "results/json_text.h"

namespace tessaline {
std::string resultJson(const AnalysisResult& result) {
    std::string out = "{\"metrics\":";
    appendJsonArray(out, result.metrics, [&](const Metric& metric) {
        out += "{\"label\":";
        appendJsonString(out, metric.label);
        out += ",\"value\":";
        appendJsonString(out, metric.value);
        out += ",\"tone\":";
        appendJsonString(out, toneName(metric.tone));
        out += '}';
    });
    out += ",\"summary\":";
    appendJsonString(out, result.summary);
    out += ",\"findings\":";
    appendJsonArray(out, result.findings, [&](const Finding& finding) {
        out += "{\"severity\":";
        appendJsonString(out, severityName(finding.severity));
        out += ",\"title\":";
        appendJsonString(out, finding.title);
        out += ",\"detail\":";
        appendJsonString(out, finding.detail);
        out += ",\"amount\":";
        appendJsonString(out, finding.amount);
        out += '}';
    });
    out += ",\"tables\":";
    appendJsonArray(out, result.tables, [&](const ResultTable& table) {
        const auto writeStrings = [&](const auto& cells) {
            appendJsonArray(out, cells,
                            [&](std::string_view cell) { appendJsonString(out, cell); });
        };
        out += "{\"title\":";
        appendJsonString(out, table.title);
        out += ",\"columns\":";
        writeStrings(table.columns);
        out += ",\"rows\":";
        appendJsonArray(out, table.rows, writeStrings);
        out += ",\"rowSeverities\":";
        appendJsonArray(out, table.rowSeverities, [&](const std::optional<Severity>& severity) {
            if (severity) {
                appendJsonString(out, severityName(*severity));
            } else {
                out += "null";
            }
        });
        out += '}';
    });
    out += ",\"incomplete\":";
    if (result.incompleteNotice.empty()) {
        out += "null";
    } else {
        appendJsonString(out, result.incompleteNotice);
    }
    out += "}\n";
    return out;
}

}  // namespace tessaline

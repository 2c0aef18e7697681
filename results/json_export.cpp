/*
 * Writes a whole analysis result as one JSON object by appending to a single string. resultJson
 * lays down the members in a fixed order, with the commas between them held in the literals, and
 * leaves strings and arrays to the json_text helpers. appendPairs joins three sources by index:
 * the result's pairs, the rows of its first table and the decisions looked up for them. Unlike the
 * HTML report, nothing here is cut at a limit.
 */
#include "results/json_export.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/loaded_table.h"
#include "results/json_text.h"
#include "results/review_columns.h"
#include "results/run_details_export.h"

namespace tessaline {
namespace {

// row counts from 0 within the data, and kFirstDataRowNumber turns it into the row number shown to
// the reader. It is widened first so that the addition is not done in 32 bits.
void appendPairRow(std::string& out, std::string_view fileName, std::uint32_t row) {
    out += "{\"file\":";
    appendJsonString(out, fileName);
    out += ",\"row\":" + std::to_string(std::size_t{row} + kFirstDataRowNumber) + '}';
}

// The pairs of the result's first table: its rows, in its order.
void appendPairs(std::string& out, const AnalysisResult& result, const JsonContext& context) {
    // Either empty or exactly one entry for each pair, which is why testing for empty is enough
    // before indexing with i below.
    const std::vector<const Decision*> decisions = decisionsOfPairs(result, context.decisions);
    // Index i must mean the same pair in result.pairs and in this table's rows and grades. A
    // result without tables still lists its pairs, with the grade "info" and an empty reason.
    const ResultTable* table = result.tables.empty() ? nullptr : &result.tables.front();
    // The reason has no field of its own in the pair; it is read from the column titled "Why", so
    // renaming that column empties every "reason". The default iterator for a missing table is
    // never compared, because hasWhy tests table first.
    const auto why = table ? std::find(table->columns.begin(), table->columns.end(), "Why")
                           : std::vector<std::string>::const_iterator{};
    out += '[';
    for (std::size_t i = 0; i < result.pairs.size(); ++i) {
        const ResultPair& pair = result.pairs[i];
        const Decision* decision = decisions.empty() ? nullptr : decisions[i];
        if (i > 0) out += ',';
        out += "{\"id\":";
        appendJsonString(out, pairIdText(pair.id));
        out += ",\"a\":";
        appendPairRow(out, context.fileName, pair.rowA);
        out += ",\"b\":";
        appendPairRow(out, context.fileName, pair.rowB);
        out += ",\"severity\":";
        // A missing grade, whether the list is too short or the entry is empty, is written as
        // "info" here, while "rowSeverities" in the tables keeps null.
        const auto severity =
            table && i < table->rowSeverities.size() ? table->rowSeverities[i] : std::nullopt;
        appendJsonString(out, severityName(severity.value_or(Severity::info)));
        out += ",\"rule\":";
        appendJsonString(out, pair.rule);
        out += ",\"reason\":";
        const bool hasWhy = table && why != table->columns.end() && i < table->rows.size();
        const auto whyColumn = hasWhy ? static_cast<std::size_t>(why - table->columns.begin()) : 0;
        // A row may have fewer cells than there are columns, so its own length is tested too. With
        // "Why" as column 4, a row of three cells gives "".
        appendJsonString(out, hasWhy && whyColumn < table->rows[i].size()
                                  ? table->rows[i][whyColumn]
                                  : std::string_view());
        out += ",\"status\":";
        appendJsonString(out, reviewStatusName(decision ? decision->status : ReviewStatus::open));
        out += ",\"note\":";
        appendJsonString(out, decision ? std::string_view(decision->note) : std::string_view());
        out += '}';
    }
    out += ']';
}

}  // namespace

std::string resultJson(const AnalysisResult& result, const JsonContext& context) {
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
        // Serves the column names and, passed as the writer for table.rows, each row as well, so
        // rows become an array of arrays: [["a","b"],["c"]].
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
                // Null holds the place of an ungraded row, so that entry n still belongs to row n.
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
    out += ",\"pairs\":";
    appendPairs(out, result, context);
    // The one optional member: its comma is written here because appendAuditJson starts directly
    // with the "audit" key.
    if (context.runDetails) {
        out += ',';
        appendAuditJson(out, *context.runDetails);
    }
    out += "}\n";
    return out;
}

}  // namespace tessaline

#include "cli/result_text.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "core/text/utf8.h"

namespace tessaline::cli {
namespace {

// Width of the metric captions column in the readable summary.
std::size_t captionWidth(const AnalysisResult& result) {
    std::size_t width = 0;
    for (const Metric& metric : result.metrics) width = std::max(width, utf8::utf16Length(metric.label));
    return width;
}

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

template <typename Items, typename Write>
void appendJsonArray(std::string& out, const Items& items, Write write) {
    out += '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += ',';
        first = false;
        write(item);
    }
    out += ']';
}

}  // namespace

std::string readableSummary(const AnalysisResult& result, const std::string& fileName) {
    std::string out = fileName + "\n\n";
    const std::size_t width = captionWidth(result);
    for (const Metric& metric : result.metrics) {
        out += metric.label;
        out.append(width + 2 - utf8::utf16Length(metric.label), ' ');
        out += metric.value + "\n";
    }
    out += "\n" + result.summary + "\n";
    const std::size_t shown = std::min(result.findings.size(), kSummaryFindingLimit);
    for (std::size_t i = 0; i < shown; ++i) {
        const Finding& finding = result.findings[i];
        out += "\n";
        out += severityName(finding.severity);
        const std::initializer_list<std::string_view> pieces{"  ", finding.title, "  ", finding.amount,
                                                             "\n  ", finding.detail, "\n"};
        for (const std::string_view piece : pieces) out += piece;
    }
    if (shown < result.findings.size())
        out += "\nThe first " + std::to_string(shown) + " of " + std::to_string(result.findings.size()) +
               " findings are shown; --csv and --json give them all.\n";
    return out;
}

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
            appendJsonArray(out, cells, [&](std::string_view cell) { appendJsonString(out, cell); });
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

}  // namespace tessaline::cli

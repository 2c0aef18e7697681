/*
 * Builds the whole summary as one string, so the caller decides where it goes. Caption lengths are
 * counted in UTF-16 units both when measuring the column and when padding it, so the two agree for
 * text beyond ASCII.
 */
#include "cli/result_text.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "core/text/utf8.h"
#include "results/review_columns.h"

namespace tessaline::cli {
namespace {

// Width of the metric captions column in the readable summary.
std::size_t captionWidth(const AnalysisResult& result) {
    std::size_t width = 0;
    for (const Metric& metric : result.metrics)
        width = std::max(width, utf8::utf16Length(metric.label));
    return width;
}

}  // namespace

std::string readableSummary(const AnalysisResult& result, const std::string& fileName,
                            std::span<const Decision* const> decisions) {
    std::string out = fileName + "\n\n";
    const std::size_t width = captionWidth(result);
    for (const Metric& metric : result.metrics) {
        out += metric.label;
        // Captions of 5 and 9 units give a width of 9, so they get 6 and 2 spaces. The subtraction
        // cannot wrap, because the width is the maximum over these same labels.
        out.append(width + 2 - utf8::utf16Length(metric.label), ' ');
        out += metric.value + "\n";
    }
    out += "\n" + result.summary + "\n";
    if (!decisions.empty())
        out += "Review: " + joinedReviewState(reviewStateParts(decisions)) + "\n";
    const std::size_t shown = std::min(result.findings.size(), kSummaryFindingLimit);
    for (std::size_t i = 0; i < shown; ++i) {
        const Finding& finding = result.findings[i];
        out += "\n";
        out += severityName(finding.severity);
        const std::initializer_list<std::string_view> pieces{
            "  ", finding.title, "  ", finding.amount, "\n  ", finding.detail, "\n"};
        for (const std::string_view piece : pieces) out += piece;
    }
    // With 450 findings, 300 are listed and this line follows; with 300 or fewer it is left out.
    if (shown < result.findings.size())
        out += "\nThe first " + std::to_string(shown) + " of " +
               std::to_string(result.findings.size()) +
               " findings are shown; --csv and --json give them all.\n";
    return out;
}

}  // namespace tessaline::cli

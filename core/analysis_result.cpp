/*
 * Fills text patterns while recording where each value landed, and stores findings compactly.
 * TemplatePattern cuts a pattern into pieces once; filledSize and fillAt then walk the same
 * pieces, so a caller makes room first and the text is written in place. FindingList keeps the
 * texts of its findings end to end in one string, with end offsets per entry, and add fills
 * patterns straight into it. The recorded places let argumentsIn recover names and values from a
 * filled text.
 */
#include "core/analysis_result.h"

#include <algorithm>
#include <cstdint>

namespace tessaline {

// Needs the very text this template was filled into, starting at its first character, because the
// recorded places count from there. A shorter text can make substr throw.
std::vector<std::pair<std::string, std::string>> TextTemplate::argumentsIn(
    std::string_view text) const {
    std::vector<std::pair<std::string, std::string>> values;
    for (std::size_t i = 0; i < argumentCount; ++i)
        values.emplace_back(name(arguments[i]), text.substr(arguments[i].begin, arguments[i].size));
    return values;
}

FilledTemplate fillTemplate(
    std::string_view pattern,
    std::initializer_list<std::pair<std::string_view, std::string_view>> arguments) {
    // Names and values keep the same index, which is how a piece finds its value.
    std::vector<std::string_view> names;
    std::vector<std::string_view> values;
    for (const auto& [name, value] : arguments) {
        names.push_back(name);
        values.push_back(value);
    }
    return TemplatePattern(pattern, names).fill(values);
}

// Splits the pattern into literals, each followed by a value, plus a closing literal. With the
// name "n", "Paid {n} of {x}" gives "Paid " with value 0 and name place 6, size 1, then " of {x}".
// The pieces are views, so the pattern's text must outlive this object.
TemplatePattern::TemplatePattern(std::string_view pattern, std::span<const std::string_view> names)
    : pattern_(pattern) {
    std::size_t literalBegin = 0;
    std::size_t filled = 0;
    for (std::size_t pos = 0; pos < pattern.size();) {
        const std::size_t open = pattern.find('{', pos);
        // A missing opening brace and a missing closing one both end as npos, so one test stops
        // the loop and the remainder stays literal.
        const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        if (close == std::string_view::npos) break;
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        const auto named = std::find(names.begin(), names.end(), name);
        // A name's place must fit the template's 16 bits; patterns of the program are far shorter.
        const bool placeFits = close <= UINT16_MAX;
        // Has to move before the continue, or the same brace would be found forever. literalBegin
        // stays behind on purpose: a skipped placeholder becomes part of the next literal, braces
        // included.
        pos = close + 1;
        if (named == names.end() || filled == TextTemplate::kMaxArguments || !placeFits)
            continue;  // not ours to fill
        pieces_.push_back({pattern.substr(literalBegin, open - literalBegin),
                           static_cast<std::size_t>(named - names.begin()),
                           static_cast<std::uint16_t>(open + 1),
                           static_cast<std::uint16_t>(name.size())});
        ++filled;
        literalBegin = pos;
    }
    // Added even when nothing is left, and recognized in fillAt by its missing value.
    pieces_.push_back({pattern.substr(literalBegin), std::nullopt});
}

// Must count exactly what fillAt writes, since fillAt does not check for room. A name used twice
// counts its value twice. values needs an entry for each name given to the constructor.
std::size_t TemplatePattern::filledSize(std::span<const std::string_view> values) const {
    std::size_t size = 0;
    for (const Piece& piece : pieces_)
        size += piece.literal.size() + (piece.value ? values[*piece.value].size() : 0);
    return size;
}

TextTemplate TemplatePattern::fillAt(std::span<const std::string_view> values, char* out) const {
    TextTemplate made;
    made.pattern = pattern_;
    char* const start = out;
    for (const Piece& piece : pieces_) {
        out = std::copy(piece.literal.begin(), piece.literal.end(), out);
        if (!piece.value) continue;
        const std::string_view value = values[*piece.value];
        // The place is measured from start, not from the buffer that out may lie in, so it stays
        // right for a detail in the middle of FindingList's text. Filling "Paid {n} of {x}" with
        // "3" records place 5, size 1.
        made.arguments[made.argumentCount++] = {piece.nameBegin, piece.nameSize,
                                                static_cast<std::uint32_t>(out - start),
                                                static_cast<std::uint32_t>(value.size())};
        out = std::copy(value.begin(), value.end(), out);
    }
    return made;
}

FilledTemplate TemplatePattern::fill(std::span<const std::string_view> values) const {
    FilledTemplate filled;
    // Sized once and written in place: appending piece by piece checked the room at every piece.
    filled.text.resize(filledSize(values));
    filled.textTemplate = fillAt(values, filled.text.data());
    return filled;
}

FindingList& FindingList::operator=(std::initializer_list<Finding> findings) {
    clear();
    for (const Finding& finding : findings) push_back(finding);
    return *this;
}

// An entry begins where the one before ended. Title "Dup", detail "x2" and amount "10" end at 3, 5
// and 7, so the next title starts at 7. The parts are views into text_ and hold until it next
// changes; index must be in range.
Finding FindingList::operator[](std::size_t index) const {
    const Entry& entry = entries_[index];
    const std::size_t begin = index == 0 ? 0 : entries_[index - 1].amountEnd;
    const std::string_view text(text_);
    return {entry.severity,
            text.substr(begin, entry.titleEnd - begin),
            text.substr(entry.titleEnd, entry.detailEnd - entry.titleEnd),
            text.substr(entry.detailEnd, entry.amountEnd - entry.detailEnd),
            entry.titleTemplate,
            entry.detailTemplate};
}

void FindingList::reserve(std::size_t findings, std::size_t textBytes) {
    entries_.reserve(findings);
    text_.reserve(textBytes);
}

void FindingList::push_back(const Finding& finding) {
    Entry entry{finding.severity, 0, 0, 0, finding.titleTemplate, finding.detailTemplate};
    text_ += finding.title;
    entry.titleEnd = text_.size();
    text_ += finding.detail;
    entry.detailEnd = text_.size();
    text_ += finding.amount;
    entry.amountEnd = text_.size();
    entries_.push_back(entry);
}

// Gives the same layout as push_back without building the title and detail as separate strings
// first.
void FindingList::add(Severity severity, FromPattern title, FromPattern detail,
                      std::string_view amount) {
    const std::size_t begin = text_.size();
    const std::size_t titleEnd = begin + title.pattern.filledSize(title.values);
    const std::size_t detailEnd = titleEnd + detail.pattern.filledSize(detail.values);
    text_.resize(detailEnd);
    text_ += amount;
    // Pointers are taken after the amount is appended, because growing text_ may move its buffer.
    const TextTemplate titleTemplate = title.pattern.fillAt(title.values, text_.data() + begin);
    const TextTemplate detailTemplate =
        detail.pattern.fillAt(detail.values, text_.data() + titleEnd);
    entries_.push_back(
        {severity, titleEnd, detailEnd, text_.size(), titleTemplate, detailTemplate});
}

void FindingList::clear() {
    text_.clear();
    entries_.clear();
}

std::string_view severityName(Severity severity) {
    switch (severity) {
        case Severity::high:
            return "high";
        case Severity::medium:
            return "medium";
        case Severity::low:
            return "low";
        case Severity::info:
            return "info";
    }
    // Reached by a value outside the enumerators.
    return "info";
}

std::string_view toneName(Tone tone) {
    switch (tone) {
        case Tone::neutral:
            return "neutral";
        case Tone::good:
            return "good";
        case Tone::warn:
            return "warn";
        case Tone::bad:
            return "bad";
    }
    return "neutral";
}

// The notice goes after the summary, so the places in summaryTemplate still fit. It is also kept
// alone, where its own template's places count from its start. An empty notice adds no space and
// leaves incompleteNotice empty, which runScan takes as nothing to report.
void setSummary(AnalysisResult& result, FilledTemplate summary, FilledTemplate notice) {
    result.summary = std::move(summary.text);
    result.summaryTemplate = summary.textTemplate;
    if (!notice.text.empty()) result.summary += " " + notice.text;
    result.incompleteNotice = std::move(notice.text);
    result.incompleteNoticeTemplate = notice.textTemplate;
}

void addInfoFinding(FindingList& findings, std::string_view title, const FilledTemplate& detail) {
    // Filled with no names, the title comes out unchanged, braces included, but gains a template
    // like any other finding's.
    const FilledTemplate heading = fillTemplate(title, {});
    findings.push_back(
        {Severity::info, heading.text, detail.text, "", heading.textTemplate, detail.textTemplate});
}

}  // namespace tessaline

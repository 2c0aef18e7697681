#include "core/analysis_result.h"

#include <algorithm>
#include <cstdint>

namespace tessaline {

std::vector<std::pair<std::string, std::string>> TextTemplate::argumentsIn(std::string_view text) const {
    std::vector<std::pair<std::string, std::string>> values;
    for (std::size_t i = 0; i < argumentCount; ++i)
        values.emplace_back(name(arguments[i]), text.substr(arguments[i].begin, arguments[i].size));
    return values;
}

FilledTemplate fillTemplate(std::string_view pattern,
                            std::initializer_list<std::pair<std::string_view, std::string_view>> arguments) {
    std::vector<std::string_view> names;
    std::vector<std::string_view> values;
    for (const auto& [name, value] : arguments) {
        names.push_back(name);
        values.push_back(value);
    }
    return TemplatePattern(pattern, names).fill(values);
}

TemplatePattern::TemplatePattern(std::string_view pattern, std::span<const std::string_view> names)
    : pattern_(pattern) {
    std::size_t literalBegin = 0;
    std::size_t filled = 0;
    for (std::size_t pos = 0; pos < pattern.size();) {
        const std::size_t open = pattern.find('{', pos);
        const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        if (close == std::string_view::npos) break;
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        const auto named = std::find(names.begin(), names.end(), name);
        // A name's place must fit the template's 16 bits; patterns of the program are far shorter.
        const bool placeFits = close <= UINT16_MAX;
        pos = close + 1;
        if (named == names.end() || filled == TextTemplate::kMaxArguments || !placeFits) continue;  // not ours to fill
        pieces_.push_back({pattern.substr(literalBegin, open - literalBegin),
                           static_cast<std::size_t>(named - names.begin()), static_cast<std::uint16_t>(open + 1),
                           static_cast<std::uint16_t>(name.size())});
        ++filled;
        literalBegin = pos;
    }
    pieces_.push_back({pattern.substr(literalBegin), std::nullopt});
}

FilledTemplate TemplatePattern::fill(std::span<const std::string_view> values) const {
    FilledTemplate filled;
    filled.textTemplate.pattern = pattern_;
    std::size_t size = 0;
    for (const Piece& piece : pieces_) size += piece.literal.size() + (piece.value ? values[*piece.value].size() : 0);
    // Sized once and written in place: appending piece by piece checked the room at every piece.
    filled.text.resize(size);
    char* out = filled.text.data();
    TextTemplate& made = filled.textTemplate;
    for (const Piece& piece : pieces_) {
        out = std::copy(piece.literal.begin(), piece.literal.end(), out);
        if (!piece.value) continue;
        const std::string_view value = values[*piece.value];
        made.arguments[made.argumentCount++] = {piece.nameBegin, piece.nameSize,
                                                static_cast<std::uint32_t>(out - filled.text.data()),
                                                static_cast<std::uint32_t>(value.size())};
        out = std::copy(value.begin(), value.end(), out);
    }
    return filled;
}

std::string_view severityName(Severity severity) {
    switch (severity) {
        case Severity::high: return "high";
        case Severity::medium: return "medium";
        case Severity::low: return "low";
        case Severity::info: return "info";
    }
    return "info";
}

std::string_view toneName(Tone tone) {
    switch (tone) {
        case Tone::neutral: return "neutral";
        case Tone::good: return "good";
        case Tone::warn: return "warn";
        case Tone::bad: return "bad";
    }
    return "neutral";
}

}  // namespace tessaline

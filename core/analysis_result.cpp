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
    FilledTemplate filled;
    filled.textTemplate.pattern = pattern;
    std::size_t size = pattern.size();
    for (const auto& argument : arguments) size += argument.second.size();
    filled.text.reserve(size);
    for (std::size_t pos = 0; pos < pattern.size();) {
        const std::size_t open = pattern.find('{', pos);
        const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        if (close == std::string_view::npos) {
            filled.text += pattern.substr(pos);
            break;
        }
        filled.text += pattern.substr(pos, open - pos);
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        const auto* argument = std::find_if(arguments.begin(), arguments.end(),
                                            [&](const auto& candidate) { return candidate.first == name; });
        TextTemplate& made = filled.textTemplate;
        // A name's place must fit the template's 16 bits; patterns of the program are far shorter.
        const bool placeFits = close <= UINT16_MAX;
        if (argument == arguments.end() || made.argumentCount == TextTemplate::kMaxArguments || !placeFits) {
            filled.text += pattern.substr(open, close + 1 - open);  // not ours to fill
        } else {
            made.arguments[made.argumentCount++] = {static_cast<std::uint16_t>(open + 1),
                                                   static_cast<std::uint16_t>(name.size()),
                                                   static_cast<std::uint32_t>(filled.text.size()),
                                                   static_cast<std::uint32_t>(argument->second.size())};
            filled.text += argument->second;
        }
        pos = close + 1;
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

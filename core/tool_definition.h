// The constant description of the one tool: its texts, its input and its options. The input
// panel, the column mapping, the exports and the update check all read it; nobody changes it.
#pragma once

#include <span>
#include <string_view>

#include "core/analysis_inputs.h"

namespace tessaline {

// How an option's value is chosen and read.
enum class OptionKind {
    column,  // a column key of the input's table, or "" for "not set"; chosen from a drop-down
    number,  // the trimmed text the user typed; the analysis reads it as a number
    toggle,  // one of its two choices, off then on; chosen with a switch
};

struct InputSpec {
    std::string_view id;     // key of the input's table in the tables map
    std::string_view label;  // title of the input's file card
    std::string_view hint;   // line under the title while no file is loaded
    // Built-in sample: CSV lines separated by a single line feed, none after the last line.
    std::string_view sampleCsv;
};

struct OptionSpec {
    std::string_view id;            // key of the value in the option-value map
    std::string_view label;         // field label
    std::string_view hint;          // help line under the field; empty means none
    std::string_view defaultValue;  // value after a reset
    std::string_view inputId;       // for a column option: the input whose columns are offered
    OptionKind kind;
    std::span<const std::string_view> aliases;  // header words for the column mapping, best first
    std::span<const std::string_view> choices;  // a toggle's values, off then on; else empty
    bool optional;  // may stay unset: its drop-down then offers "(none)" first
};

struct ToolDefinition {
    std::string_view id;  // stem of exported file names and of the download paths
    std::string_view name;
    std::string_view tagline;
    std::string_view description;
    std::string_view runLabel;
    std::string_view resultsTitle;
    std::string_view icon;  // name of the outlined icon drawn for the tool and in the logo tile
    std::span<const InputSpec> inputs;
    std::span<const OptionSpec> options;  // in display order
};

// The program-wide tool record.
const ToolDefinition& toolDefinition();

}  // namespace tessaline

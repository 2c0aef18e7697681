/*
 * Assembles the help text from fixed passages and the entries of kScanOptions, which supply the
 * --sample form and both option lists. A new entry in that table therefore shows up here by its
 * section, in table order. The text is built on the first call of usageText and kept for the rest
 * of the run.
 */
#include "cli/usage.h"

#include <string>

#include "cli/scan_options.h"

namespace tessaline::cli {
namespace {

// Command forms and option names are padded to these widths so that their descriptions line up.
constexpr std::size_t kFormWidth = 8;
// With the two leading spaces, descriptions start after 19 characters: "--csv PATH|-" has 12 and
// gets 5 more. Help texts in kScanOptions that run over two lines carry that indent themselves, so
// change them together with this width.
constexpr std::size_t kOptionWidth = 17;

std::string padded(std::string text, std::size_t width) {
    // The test keeps the unsigned subtraction from wrapping when text is longer than width.
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// "FILE" gets four spaces to line up with "--sample", which fills the 8 exactly.
std::string commandForm(std::string_view form, std::string_view help) {
    return "  tessaline scan " + padded(std::string(form), kFormWidth) + " [options]   " +
           std::string(help) + "\n";
}

std::string optionLines(HelpSection section) {
    std::string lines;
    for (const ScanOption& option : kScanOptions) {
        if (option.section != section) continue;
        std::string usage(option.name);
        if (!option.argument.empty()) usage += " " + std::string(option.argument);
        lines += "  " + padded(usage, kOptionWidth) + std::string(option.help) + "\n";
    }
    return lines;
}

std::string buildUsage() {
    std::string text = "Usage:\n";
    // The plain file form is written out here because a file argument has no entry in
    // kScanOptions.
    text += commandForm("FILE", "find bills paid twice in a payments file (CSV or XLSX)");
    for (const ScanOption& option : kScanOptions)
        if (option.section == HelpSection::Synopsis) text += commandForm(option.name, option.help);
    text +=
        "  tessaline review set PAIR-ID open|confirmed|dismissed|recovered [--note TEXT]\n"
        "                   [--recovered AMOUNT]   record a decision on a pair\n"
        "  tessaline review list [--json]        the current decision on each pair\n"
        "  tessaline review export FILE.csv|-    every decision, for another machine or a "
        "workpaper\n"
        "  tessaline review import FILE.csv      add the decisions of such a file\n";
    text += "  tessaline --help | --version\n";
    // The line break right after the opening parenthesis is part of the text and makes the blank
    // line before this paragraph.
    text += R"(
Columns are chosen from the file's headers as the application does; these options replace
the choice. COL is a column key or a header text; an empty COL leaves the column unset.
)";
    text += optionLines(HelpSection::Columns);
    text += "\nOutput (a readable summary goes to standard output unless one of these takes it):\n";
    text += optionLines(HelpSection::Output);
    text += R"(Files are written completely or not at all.

Decisions live in one store per user: $XDG_DATA_HOME/Tessaline/decisions.sqlite (else
~/.local/share/Tessaline/), on Windows %LOCALAPPDATA%\Tessaline\decisions.sqlite.
--review-store PATH names another store file, for scan and every review command.

Exit codes: 0 the analysis ran (with or without duplicates), 2 bad usage, 3 the file or the
options were refused (the reason on standard error), 1 anything unexpected.
)";
    return text;
}

}  // namespace

std::string_view usageText() {
    // Static, so the returned view stays valid after the call; a local string would leave it
    // dangling.
    static const std::string text = buildUsage();
    return text;
}

}  // namespace tessaline::cli

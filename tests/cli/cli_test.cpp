/*
 * Feeds argument lists to the command line and compares exit codes, both output streams and
 * written files, either exactly or by fixed fragments. Tests that need files keep them in a
 * Workdir, and run() returns what a call printed as an Outcome. The parser is also tried alone
 * through scanUsageError(), with the options that optionsNamedIn() finds in the help text. The
 * last test starts the built program as a process of its own. Three tests share kSampleCsvExport,
 * so a change to the sample or to the CSV form shows in all three.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/run_cli.h"
#include "cli/scan_arguments.h"
#include "cli/scan_options.h"
#include "cli/usage.h"
#include "tests/cli/cli_harness.h"

namespace tessaline::cli {
namespace {

namespace fs = std::filesystem;
using testing_support::Outcome;
using testing_support::run;
using testing_support::Workdir;

// Lines end in CRLF, and a field is quoted when it contains a comma: 4,820.00 is, 212.10 is not.
// The last pair lies 8 days apart, which the JSON test uses to drop it with a limit of 7.
constexpr std::string_view kSampleCsvExport =
    "Rows,Vendor,Invoices,Dates,Amount,Why\r\n"
    "2 & 4,Northwind Traders,INV-2041 / INV2041,2026-09-02 / 2026-09-19,\"4,820.00\","
    "\"Same vendor, amount and invoice number\"\r\n"
    "3 & 6,Atlas Supplies Ltd,7781 / 7781,2026-09-05 / 2026-09-05,\"1,290.50\","
    "\"Same vendor, amount and invoice number\"\r\n"
    "5 & 8,BluePeak Logistics,BP-3310 / BP-3310-A,2026-09-21 / 2026-10-02,\"3,300.00\","
    "\"Same vendor and amount, invoice numbers nearly identical\"\r\n"
    "7 & 9,Cedar Office,CO-55 / CO-56,2026-09-25 / 2026-10-03,212.10,Same vendor and amount within "
    "8 days\r\n";

TEST(Cli, ExportsTheSampleExactly) {
    // A lone hyphen sends the CSV to standard output, and the exact match shows that no summary is
    // mixed into it.
    const Outcome outcome = run({"scan", "--sample", "--csv", "-"});
    EXPECT_EQ(outcome.code, kExitOk);
    EXPECT_EQ(outcome.out, kSampleCsvExport);
    EXPECT_EQ(outcome.err, "");
}

TEST(Cli, WritesOutputFilesWhole) {
    Workdir dir;
    const Outcome outcome =
        run({"scan", "--sample", "--csv", dir.path("pairs.csv"), "--report", dir.path("r.html")});
    EXPECT_EQ(outcome.code, kExitOk);
    EXPECT_EQ(dir.read("pairs.csv"), kSampleCsvExport);
    EXPECT_TRUE(dir.read("r.html").starts_with("<!DOCTYPE html>"));
    // With both outputs going to files, standard output carries the summary.
    EXPECT_NE(outcome.out.find("Possible duplicates  4"), std::string::npos);
    EXPECT_EQ(dir.entryCount(), 2u);  // no temporary files left behind

    // The folder named missing does not exist, so the write fails. The entry count must still be 2
    // afterwards, which shows that the attempt left nothing behind.
    const Outcome failed = run({"scan", "--sample", "--csv", dir.path("missing/pairs.csv")});
    EXPECT_EQ(failed.code, kExitUnexpected);
    EXPECT_TRUE(failed.err.starts_with("tessaline: Could not write "));
    EXPECT_EQ(dir.entryCount(), 2u);
}

TEST(Cli, JsonHoldsTheWholeResult) {
    // A limit of 7 days drops rows 7 and 9, which leaves three of the sample's four pairs. The
    // spaces around the number must not matter.
    const Outcome outcome = run({"scan", "--sample", "--json", "--days", " 7 "});
    EXPECT_EQ(outcome.code, kExitOk);
    EXPECT_TRUE(outcome.out.starts_with(
        "{\"metrics\":[{\"label\":\"Payments checked\",\"value\":\"9\",\"tone\":\"neutral\"}"));
    EXPECT_NE(outcome.out.find("\"summary\":\"3 pairs look like"), std::string::npos);
    EXPECT_NE(outcome.out.find("\"rowSeverities\":[\"high\",\"high\",\"high\"]"),
              std::string::npos);
    EXPECT_NE(outcome.out.find(",\"incomplete\":null,\"pairs\":[{\"id\":\""), std::string::npos);
    EXPECT_NE(outcome.out.find(R"("a":{"file":"sample-pay.csv","row":2},)"
                               R"("b":{"file":"sample-pay.csv","row":4},"severity":"high",)"
                               R"("rule":"same-invoice","reason":"Same vendor, amount and invoice )"
                               R"(number","status":"open","note":""})"),
              std::string::npos);
    // Checking the end as well proves that the pairs close the object and that one newline follows
    // it.
    EXPECT_TRUE(outcome.out.ends_with("\"status\":\"open\",\"note\":\"\"}]}\n"));
}

TEST(Cli, ChoosesColumnsByKeyOrHeaderText) {
    Workdir dir;
    const std::string file = dir.file("pay.csv",
                                      "Supplier Name,Payee,Amount Paid,Ref,Paid On\n"
                                      "A,X,5,1,2024-01-01\nB,X,5,1,2024-01-02\n");
    // Mapped automatically, the vendor is "Supplier Name", where A and B differ.
    EXPECT_NE(run({"scan", file, "--json"})
                  .out.find("{\"label\":\"Possible duplicates\",\"value\":\"0\""),
              std::string::npos);
    // Header text is matched without regard to case or surrounding spaces, and an explicit choice
    // replaces the automatic one. With Payee as the vendor both rows read X, so they pair.
    const Outcome byHeader = run({"scan", file, "--vendor", " PAYEE ", "--csv", "-"});
    EXPECT_EQ(byHeader.code, kExitOk);
    EXPECT_NE(byHeader.out.find("\r\n2 & 3,X,1 / 1,"), std::string::npos);
    // An empty value clears a column that was mapped automatically: Ref no longer supplies invoice
    // numbers, so the third field is empty where the run above gave 1 / 1.
    const Outcome byKey = run({"scan", file, "--vendor", "payee", "--invoice", "", "--csv", "-"});
    EXPECT_NE(byKey.out.find("\r\n2 & 3,X,,2024-01-01 / 2024-01-02,5.00,"), std::string::npos);
}

// errStart is compared as a prefix, so a message may continue with details that vary, such as a
// path.
struct FailureCase {
    const char* name;
    std::vector<std::string> args;
    int code;
    const char* errStart;
};

TEST(Cli, MapsFailuresToExitCodes) {
    Workdir dir;
    const std::string empty = dir.file("empty.csv", "");
    const std::string payments = dir.file("pay.csv", "Vendor,Amount\nA,1\n");
    // The exit codes keep three kinds of failure apart: unusable arguments, refused input and
    // errors met during the work. NaN for --days is of the last kind, because the parser takes the
    // text as it is and the analysis fails on it, whereas --checks and --min-amount are checked
    // while parsing. An unknown column is a usage error too, although the file must be read first
    // to list its columns. Usage messages start with the program's name, refusals do not.
    const FailureCase cases[] = {
        {"no command", {}, kExitUsage, "tessaline: Expected a command."},
        {"no file", {"scan"}, kExitUsage, "tessaline: Give one file to scan, or --sample."},
        {"file and sample", {"scan", payments, "--sample"}, kExitUsage, "tessaline: Give one file"},
        {"unknown option",
         {"scan", "--sample", "--fast"},
         kExitUsage,
         "tessaline: Unknown option --fast."},
        {"missing value",
         {"scan", "--sample", "--days"},
         kExitUsage,
         "tessaline: --days needs a value."},
        {"unknown checks",
         {"scan", "--sample", "--checks", "fast"},
         kExitUsage,
         "tessaline: --checks takes standard or thorough, not \"fast\"."},
        {"minimum not an amount",
         {"scan", "--sample", "--min-amount", "ten"},
         kExitUsage,
         "tessaline: --min-amount takes an amount, not \"ten\"."},
        {"two outputs on stdout",
         {"scan", "--sample", "--csv", "-", "--json"},
         kExitUsage,
         "tessaline: Only one of --csv -, --report -, --dropped - and --json can use standard output."},
        {"column that names nothing",
         {"scan", payments, "--amount", "Total"},
         kExitUsage,
         "tessaline: --amount: no column \"Total\" in pay.csv. Its columns are:\n  vendor "
         "(Vendor)\n  amount (Amount)\n"},
        {"empty file", {"scan", empty}, kExitRefused, "The file is empty.\n"},
        {"missing file", {"scan", dir.path("nope.csv")}, kExitRefused, "Could not read "},
        {"required column unset",
         {"scan", payments, "--vendor", ""},
         kExitRefused,
         "Choose the vendor column.\n"},
        {"days not a number",
         {"scan", payments, "--days", "NaN"},
         kExitUnexpected,
         "Could not analyze these files: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = run(c.args);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_TRUE(outcome.err.starts_with(c.errStart)) << outcome.err;
        // A failed run must print nothing on standard output, so that a script reading it never
        // takes part of a result for the whole.
        EXPECT_EQ(outcome.out, "");
    }
}

TEST(Cli, SummaryListsTheFirstFindingsOnly) {
    Workdir dir;
    std::string csv = "vendor,amount,invoice\n";
    // The equal payments are rows 2 to 27, and their pairs are listed in row order. Rows 2 to 19
    // as first member give 25 + 24 + ... + 8 = 297 pairs, so 20 and 21 is the 298th, 20 and 23 the
    // 300th, and 20 and 24 the first one cut.
    for (int i = 0; i < 26; ++i) csv += "V,1.00,X\n";  // 325 pairs
    const Outcome outcome = run({"scan", dir.file("pay.csv", csv)});
    EXPECT_EQ(outcome.code, kExitOk);
    EXPECT_NE(outcome.out.find(
                  "The first 300 of 325 findings are shown; --csv and --json give them all.\n"),
              std::string::npos);
    EXPECT_NE(outcome.out.find("(rows 20 and 23)"), std::string::npos);  // the 300th
    EXPECT_EQ(outcome.out.find("(rows 20 and 24)"), std::string::npos);  // the 301st
}

TEST(Cli, HelpAndVersion) {
    EXPECT_EQ(run({"--version"}).out, "tessaline 1.0.3\n");
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.code, kExitOk);
    EXPECT_TRUE(help.out.starts_with("Usage:\n  tessaline scan FILE"));
}

// What parsing the arguments of "scan" says: empty when they are accepted.
std::string scanUsageError(const std::vector<std::string>& args) {
    // Only UsageError is turned into text; another exception leaves the function and fails the
    // calling test.
    try {
        parseScanArguments(args);
        return "";
    } catch (const UsageError& error) {
        // This text lacks the "tessaline: " that run() shows in front of the same message.
        return error.what();
    }
}

// An option the help names ("--days", "--min-amount") and whether a placeholder follows it ("
// TEXT").
struct NamedOption {
    std::string name;
    bool takesValue;
};

// Every "--name" in the text, in order. (No std::regex: g++ 12 warns inside it under the
// sanitizers.)
std::vector<NamedOption> optionsNamedIn(std::string_view text) {
    // Plain character ranges give the same answer in any locale, unlike std::islower and
    // std::isupper.
    const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    std::vector<NamedOption> named;
    for (std::size_t at = text.find("--"); at != std::string_view::npos; at = text.find("--", at)) {
        // end moves to just past the name. A hyphen is accepted only after a first letter and
        // before another one, so a hyphen that trails the name is not part of it.
        std::size_t end = at + 2;
        // Words joined by single hyphens: "--min-amount".
        while (end < text.size() &&
               (lower(text[end]) || (text[end] == '-' && end > at + 2 && end + 1 < text.size() &&
                                     lower(text[end + 1]))))
            ++end;
        // Two hyphens with no small letter after them name no option and are skipped.
        if (end > at + 2) {
            // A placeholder is one space and then a capital. In "--min-amount TEXT" the name ends
            // at index 12, where the space is, and index 13 is T, so a value is expected; after
            // "--json]" none is.
            const bool takesValue =
                end + 1 < text.size() && text[end] == ' ' && upper(text[end + 1]);
            named.push_back({std::string(text.substr(at, end - at)), takesValue});
        }
        // end is at least two past at, so the search moves forward on each pass and the loop ends.
        at = end;
    }
    return named;
}

// The help and the parser cannot drift apart: every option the help names is taken, with a value
// exactly where the help shows a placeholder, and every option of the parser's table is named.
TEST(Cli, TakesEveryOptionTheHelpNames) {
    std::set<std::string> inHelp;
    // The options of "review set" are tried by the review's own tests.
    const std::set<std::string> ofReviewSet{"--note", "--recovered"};
    for (const auto& [option, takesValue] : optionsNamedIn(usageText())) {
        SCOPED_TRACE(option);
        if (ofReviewSet.contains(option)) continue;
        // The help may name an option more than once. Each mention is tried, but the set counts it
        // once for the comparison at the end.
        inHelp.insert(option);
        if (option == "--help" || option == "--version") {
            EXPECT_EQ(run({option}).code, kExitOk);
        } else if (takesValue) {
            // Options whose value is checked as the command line reads it.
            const std::map<std::string, std::string> checked{{"--checks", "thorough"},
                                                             {"--min-amount", "5"}};
            // The parser does not judge the values of the other options, so x will do for them.
            const auto value = checked.find(option);
            EXPECT_EQ(
                scanUsageError({"--sample", option, value == checked.end() ? "x" : value->second}),
                "");
            EXPECT_EQ(scanUsageError({"--sample", option}), option + " needs a value.");
        } else {
            // The option comes before --sample here. If the parser took a value for it, it would
            // swallow --sample, and the scan would be refused for having no input.
            EXPECT_EQ(scanUsageError({option, "--sample"}), "");
        }
    }
    std::set<std::string> expected{"--help", "--version"};
    for (const ScanOption& option : kScanOptions) expected.insert(std::string(option.name));
    // Equal sets are required, so an option present on one side alone fails the test, whichever
    // side it is.
    EXPECT_EQ(inHelp, expected);
}

TEST(Cli, TheBuiltProgramWritesTheSameBytes) {
    Workdir dir;
    // std::system hands the line to the shell, whose redirection catches standard output in a
    // file. The build must define TESSALINE_CLI_PATH as the path of the program.
    const std::string command = std::string(TESSALINE_CLI_PATH) + " scan --sample --csv " +
                                dir.path("out.csv") + " > " + dir.path("stdout.txt");
    ASSERT_EQ(std::system(command.c_str()), 0);
    // read() opens the file in binary mode, so the CRLF line ends are compared byte for byte.
    EXPECT_EQ(dir.read("out.csv"), kSampleCsvExport);
    EXPECT_TRUE(dir.read("stdout.txt").starts_with("sample-pay.csv\n"));
}

}  // namespace
}  // namespace tessaline::cli

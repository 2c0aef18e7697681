/*
 * Carries out the review commands on a decision store. All arguments are parsed into one struct,
 * options that do not belong to the chosen action are refused, and one function per action does
 * the work after checking its operand count. Mistakes in the arguments are raised as UsageError.
 * Results go to the stream passed in, except an export to a named file.
 */
#include "cli/review_command.h"

#include <filesystem>
#include <optional>

#include "analysis/amount.h"
#include "cli/input_file.h"
#include "cli/output_file.h"
#include "cli/review_store_choice.h"
#include "cli/scan_arguments.h"
#include "intake/intake_limits.h"
#include "results/json_text.h"
#include "review/decision_csv.h"
#include "review/decision_store.h"
#include "review/review_error.h"

namespace tessaline::cli {
namespace {

// The arguments of one review command: its words, and the options any of them may take.
struct ReviewArguments {
    std::vector<std::string> words;  // after "review": the action and its operands
    std::optional<std::string> store;
    // Optional, so that an option given with an empty value still counts as given when it is
    // checked against the action.
    std::optional<std::string> note;
    std::optional<std::string> recovered;
    bool json = false;
};

// Options and words may be mixed in any order, and a repeated option keeps its last value.
ReviewArguments parseReviewArguments(const std::vector<std::string>& args) {
    ReviewArguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i past the value so the loop does not read it again. The value is taken as it
        // stands, even with a leading dash: --note --json makes the note "--json" and leaves json
        // off.
        const auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw UsageError(arg + " needs a value.");
            return args[++i];
        };
        if (arg == "--review-store") {
            parsed.store = value();
            if (parsed.store->empty()) throw UsageError("--review-store needs a file.");
        } else if (arg == "--note") {
            parsed.note = value();
        } else if (arg == "--recovered") {
            parsed.recovered = value();
        } else if (arg == "--json") {
            parsed.json = true;
        } else if (arg.starts_with("-") && arg != "-") {
            // A lone "-" does not come here but joins the words, since export takes it as an
            // operand.
            throw UsageError("Unknown option " + arg + ".");
        } else {
            parsed.words.push_back(arg);
        }
    }
    return parsed;
}

// The count leaves out the action itself: set has 2 operands, so 3 words are needed. The actions
// index into words only after this check.
void expectOperands(const ReviewArguments& arguments, std::size_t count, const char* form) {
    if (arguments.words.size() != count + 1)
        throw UsageError(std::string("Expected tessaline review ") + form + ".");
}

void onlyFor(bool allowed, const std::optional<std::string>& option, const char* name) {
    if (option && !allowed) throw UsageError(std::string(name) + " belongs to review set.");
}

DecisionStore openStore(const ReviewArguments& arguments) {
    return DecisionStore::open(reviewStorePath(arguments.store));
}

// "0123456789abcdef  recovered  1290.50  ann  2026-12-18T06:45:09Z  note"
std::string decisionLine(const Decision& decision) {
    std::string line =
        pairIdText(decision.pair) + "  " + std::string(reviewStatusName(decision.status)) + "  ";
    // Without an amount the field is dropped rather than left blank, so the user follows the
    // status directly.
    if (decision.recoveredCents) line += centsText(*decision.recoveredCents) + "  ";
    line += decision.user + "  " + decision.timeUtc;
    if (!decision.note.empty()) line += "  " + decision.note;
    return line + "\n";
}

// Appends to the caller's string, so a whole list grows in one buffer. Every key is written for
// each decision; the amount is a string such as "1290.50", or null when there is none.
void appendDecisionJson(std::string& out, const Decision& decision) {
    out += "{\"id\":";
    appendJsonString(out, pairIdText(decision.pair));
    out += ",\"status\":";
    appendJsonString(out, reviewStatusName(decision.status));
    out += ",\"note\":";
    appendJsonString(out, decision.note);
    out += ",\"recovered\":";
    if (decision.recoveredCents) {
        appendJsonString(out, centsText(*decision.recoveredCents));
    } else {
        out += "null";
    }
    out += ",\"user\":";
    appendJsonString(out, decision.user);
    out += ",\"time\":";
    appendJsonString(out, decision.timeUtc);
    out += '}';
}

// Checks the id, the status and the amount before opening the store, so a mistyped command ends
// without touching it.
void setStatus(const ReviewArguments& arguments, std::ostream& out) {
    expectOperands(arguments, 2, "set PAIR-ID STATUS");
    const std::string& idText = arguments.words[1];
    const std::optional<PairId> pair = parsePairId(idText);
    if (!pair) throw UsageError("\"" + idText + "\" is not a pair id of 16 hexadecimal digits.");
    const std::string& statusText = arguments.words[2];
    const std::optional<ReviewStatus> status = parseReviewStatus(statusText);
    if (!status)
        throw UsageError("The status is open, confirmed, dismissed or recovered, not \"" +
                         statusText + "\".");
    std::optional<std::int64_t> recoveredCents;
    if (arguments.recovered) {
        const std::optional<double> amount = parseAmount(*arguments.recovered);
        // An amount of 1290.50 becomes 129050 cents. Text that is no amount and an amount that
        // gives no cents both end up empty here and are refused together.
        recoveredCents = amount ? roundedCents(*amount) : std::nullopt;
        if (!recoveredCents)
            throw UsageError("--recovered takes an amount, not \"" + *arguments.recovered + "\".");
    }
    try {
        // Runs even without --recovered, so the status is also checked against a missing amount.
        // The store's error is turned into a UsageError because the arguments caused it.
        checkRecoveredAmount(*status, recoveredCents);
    } catch (const ReviewStoreError& error) {
        throw UsageError(error.what());
    }
    DecisionStore store = openStore(arguments);
    out << decisionLine(store.decide(*pair, *status, arguments.note.value_or(""), recoveredCents));
}

void listDecisions(const ReviewArguments& arguments, std::ostream& out) {
    expectOperands(arguments, 0, "list [--json]");
    const std::filesystem::path path = reviewStorePath(arguments.store);
    std::error_code error;
    // A store file that does not exist is not opened and lists as empty. With the error argument,
    // exists returns false instead of throwing, so a path that cannot be examined is treated the
    // same way.
    const CurrentDecisions current = std::filesystem::exists(path, error)
                                         ? DecisionStore::open(path).current()
                                         : CurrentDecisions{};
    if (arguments.json) {
        std::string text = "{\"decisions\":";
        appendJsonArray(text, current,
                        [&](const auto& entry) { appendDecisionJson(text, entry.second); });
        out << text << "}\n";
        // Leaves before the plain text below, so the "No decisions" line never mixes with JSON.
        return;
    }
    if (current.empty()) out << "No decisions in " << path.string() << ".\n";
    for (const auto& [pair, decision] : current) out << decisionLine(decision);
}

void exportDecisions(const ReviewArguments& arguments, std::ostream& out) {
    expectOperands(arguments, 1, "export FILE.csv");
    // Uses allDecisions, where list shows only the current ones. The text is complete before the
    // target is written, so a store that fails to open leaves an earlier export as it was.
    const std::string text = decisionsCsv(openStore(arguments).allDecisions());
    if (arguments.words[1] == "-") {
        out << text;
    } else {
        writeFileAtomically(arguments.words[1], text);
    }
}

void importDecisions(const ReviewArguments& arguments, std::ostream& out) {
    expectOperands(arguments, 1, "import FILE.csv");
    // Read before the store is opened, so an unreadable or oversized file stops the import first.
    // The variable must stay alive through the import, which works on a view of its bytes.
    const SharedText bytes = readInputFile(arguments.words[1], kUserFileMaxBytes);
    DecisionStore store = openStore(arguments);
    const std::size_t added = importDecisionsCsv(store, bytes.view());
    out << "Imported " << added << (added == 1 ? " decision" : " decisions") << " into "
        << store.path().string() << ".\n";
}

}  // namespace

void runReview(const std::vector<std::string>& args, std::ostream& out) {
    const ReviewArguments arguments = parseReviewArguments(args);
    if (arguments.words.empty()) throw UsageError("Expected set, list, export or import.");
    const std::string& action = arguments.words[0];
    // These checks come before the action is recognised, so an unknown action given with --note is
    // reported for the option, not for the action. --review-store is not checked, as every action
    // accepts it.
    onlyFor(action == "set", arguments.note, "--note");
    onlyFor(action == "set", arguments.recovered, "--recovered");
    if (arguments.json && action != "list") throw UsageError("--json belongs to review list.");
    if (action == "set") return setStatus(arguments, out);
    if (action == "list") return listDecisions(arguments, out);
    if (action == "export") return exportDecisions(arguments, out);
    if (action == "import") return importDecisions(arguments, out);
    throw UsageError("Unknown review command " + action + ".");
}

}  // namespace tessaline::cli

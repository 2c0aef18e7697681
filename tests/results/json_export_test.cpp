/*
 * Checks the JSON written for an analysis result, comparing exact text so that member order,
 * escaping and the final newline count too. The simpler tests cover a lone summary and a result
 * with every other part filled. The later ones use twoPairs, where each pair draws on the table
 * row at the same position and, when a store is given, on the decision kept under its id.
 */
#include "results/json_export.h"

#include <gtest/gtest.h>

#include <string>

namespace tessaline {
namespace {

// The JSON of a result that holds only this summary.
std::string summaryJson(const std::string& summary) {
    AnalysisResult result;
    result.summary = summary;
    return resultJson(result);
}

TEST(ResultJson, EscapesWhatJsonRequiresAndKeepsTheRest) {
    struct Case {
        const char* name;
        // A std::string because one of the texts holds a null byte, which would end a plain C
        // string early.
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {"quote and backslash", "say \"C:\\x\"", R"("say \"C:\\x\"")"},
        {"named controls", "a\nb\rc\td", R"("a\nb\rc\td")"},
        {"other controls as \\u", std::string("\x01\x1f", 2) + std::string(1, '\0'),
         R"("\u0001\u001f\u0000")"},
        {"UTF-8 and DEL as they are", "caf\xC3\xA9 \xE2\x80\xA8 \x7F",
         "\"caf\xC3\xA9 \xE2\x80\xA8 \x7F\""},
        {"slash unescaped", "</script>", R"("</script>")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the summary varies. The parts left unset still appear, as empty arrays or as null,
        // so a reader finds the same members in each result.
        EXPECT_EQ(summaryJson(c.text),
                  "{\"metrics\":[],\"summary\":" + std::string(c.expected) +
                      ",\"findings\":[],\"tables\":[],\"incomplete\":null,\"pairs\":[]}\n");
    }
}

TEST(ResultJson, WritesEveryPartInOrder) {
    AnalysisResult result;
    result.metrics = {{"Payments checked", "9", Tone::neutral},
                      {"Possible duplicates", "1", Tone::bad}};
    result.summary = "1 pair looks like it.";
    result.findings = {{Severity::high, "Acme: possible duplicate", "Rows 2 and 4.", "4,820.00"}};
    ResultTable table;
    table.title = "Possible duplicate payments";
    table.columns = {"Rows", "Vendor"};
    table.rows = {{"2 & 4", "Acme"}, {"3 & 5", ""}};
    // One entry for each row, in the same order. A row without a severity is written as null,
    // which keeps the two arrays the same length.
    table.rowSeverities = {Severity::high, std::nullopt};
    result.tables = {table};
    // With a notice set, "incomplete" holds its text instead of null.
    result.incompleteNotice = "The search stopped early.";
    EXPECT_EQ(resultJson(result),
              R"({"metrics":[{"label":"Payments checked","value":"9","tone":"neutral"},)"
              R"({"label":"Possible duplicates","value":"1","tone":"bad"}],)"
              R"("summary":"1 pair looks like it.",)"
              R"("findings":[{"severity":"high","title":"Acme: possible duplicate",)"
              R"("detail":"Rows 2 and 4.","amount":"4,820.00"}],)"
              R"("tables":[{"title":"Possible duplicate payments","columns":["Rows","Vendor"],)"
              R"("rows":[["2 & 4","Acme"],["3 & 5",""]],"rowSeverities":["high",null]}],)"
              R"("incomplete":"The search stopped early.","pairs":[]})"
              "\n");
}

// A result of two pairs as the search writes it: a row and a pair each.
AnalysisResult twoPairs() {
    AnalysisResult result;
    ResultTable table;
    table.title = "Possible duplicate payments";
    table.columns = {"Rows", "Vendor", "Why"};
    table.rows = {{"2 & 4", "Acme", "Same vendor, amount and invoice number"},
                  {"3 & 9", "Bolt", "Same vendor and amount within 2 days"}};
    table.rowSeverities = {Severity::high, Severity::medium};
    result.tables = {table};
    // The first two numbers are row indexes from 0, and the JSON gives them plus 2: indexes 0 and
    // 2 become rows 2 and 4, as in the table's own text. The last number is the pair's id, written
    // as 16 hex digits with its leading zero kept.
    result.pairs = {{0, 2, "same-invoice", 0x0123456789abcdefULL},
                    {1, 7, "within-days", 0xfedcba9876543210ULL}};
    return result;
}

// The text of the "pairs" member, the last of the object.
std::string pairsOf(const std::string& json) {
    // A quote inside a JSON string is written with a backslash, so this search cannot match within
    // a text and finds the member itself.
    const std::size_t at = json.find(",\"pairs\":");
    // The 9 is the length of the searched text and the 2 covers the closing brace and newline, so
    // an object ending in "pairs":[] gives []. If the member is absent, the result is empty.
    return at == std::string::npos ? "" : json.substr(at + 9, json.size() - at - 9 - 2);
}

TEST(ResultJson, ListsEachPairWithItsRowsRuleAndReasonOpenWithoutAStore) {
    // Severity and reason come from the table row that matches the pair. The file name is repeated
    // on both sides of each pair and escaped there, and without a store the status is open and the
    // note empty.
    EXPECT_EQ(pairsOf(resultJson(twoPairs(), {.fileName = "pay \"may\".csv"})),
              R"([{"id":"0123456789abcdef","a":{"file":"pay \"may\".csv","row":2},)"
              R"("b":{"file":"pay \"may\".csv","row":4},"severity":"high","rule":"same-invoice",)"
              R"("reason":"Same vendor, amount and invoice number","status":"open","note":""},)"
              R"({"id":"fedcba9876543210","a":{"file":"pay \"may\".csv","row":3},)"
              R"("b":{"file":"pay \"may\".csv","row":9},"severity":"medium","rule":"within-days",)"
              R"("reason":"Same vendor and amount within 2 days","status":"open","note":""}])");
}

TEST(ResultJson, PairsTakeTheirStatusAndNoteFromAnAppliedStore) {
    const AnalysisResult result = twoPairs();
    CurrentDecisions decisions;
    // The key is the id of the second pair, so only that one changes its status.
    decisions[0xfedcba9876543210ULL] = {
        0xfedcba9876543210ULL, ReviewStatus::dismissed, "two \"real\" bills", std::nullopt, "ann",
        "2026-12-18T06:45:09Z"};
    decisions[0x1111111111111111ULL] = {
        0x1111111111111111ULL, ReviewStatus::confirmed, "", {}, "bob",
        "2026-12-18T07:00:00Z"};  // not in this result
    const std::string json = resultJson(result, {.fileName = "p.csv", .decisions = &decisions});
    // The first pair has no entry in the store and stays open with an empty note, just as without
    // a store.
    EXPECT_NE(json.find(R"("rule":"same-invoice","reason":"Same vendor, amount and invoice )"
                        R"(number","status":"open","note":""})"),
              std::string::npos);
    EXPECT_NE(json.find(R"("status":"dismissed","note":"two \"real\" bills"})"), std::string::npos);
    // Without a store the result's own parts are the same.
    EXPECT_EQ(json.substr(0, json.find(",\"pairs\":")),
              resultJson(result).substr(0, json.find(",\"pairs\":")));
}

}  // namespace
}  // namespace tessaline

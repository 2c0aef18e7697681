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
        EXPECT_EQ(summaryJson(c.text), "{\"metrics\":[],\"summary\":" + std::string(c.expected) +
                                           ",\"findings\":[],\"tables\":[],\"incomplete\":null}\n");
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
    table.rowSeverities = {Severity::high, std::nullopt};
    result.tables = {table};
    result.incompleteNotice = "The search stopped early.";
    EXPECT_EQ(resultJson(result),
              R"({"metrics":[{"label":"Payments checked","value":"9","tone":"neutral"},)"
              R"({"label":"Possible duplicates","value":"1","tone":"bad"}],)"
              R"("summary":"1 pair looks like it.",)"
              R"("findings":[{"severity":"high","title":"Acme: possible duplicate",)"
              R"("detail":"Rows 2 and 4.","amount":"4,820.00"}],)"
              R"("tables":[{"title":"Possible duplicate payments","columns":["Rows","Vendor"],)"
              R"("rows":[["2 & 4","Acme"],["3 & 5",""]],"rowSeverities":["high",null]}],)"
              R"("incomplete":"The search stopped early."})"
              "\n");
}

}  // namespace
}  // namespace tessaline

/*
 * Pins down the tool's definition: its id and label, its single input, its options and the sample
 * file. The options are compared by position with a table of expected values, so adding, removing
 * or reordering one means changing that table too. Kind decides what else an option carries:
 * columns name the input they belong to, and toggles list their choices.
 */
#include "core/tool_definition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tessaline {
namespace {

TEST(ToolDefinition, DescribesTheOneToolAndItsOptions) {
    const ToolDefinition& tool = toolDefinition();
    EXPECT_EQ(tool.id, "tessaline");
    EXPECT_EQ(tool.runLabel, "Find duplicates");
    ASSERT_EQ(tool.inputs.size(), 1u);
    EXPECT_EQ(tool.inputs[0].id, "pay");

    struct Expected {
        std::string_view id, defaultValue;
        OptionKind kind;
        bool optional;
        std::vector<std::string_view> aliases;
    };
    // Aliases are compared in order as well, so moving one within its list fails the test.
    const std::vector<Expected> expected = {
        {"vendor", "", OptionKind::column, false, {"vendor", "supplier", "payee", "name"}},
        {"amount", "", OptionKind::column, false, {"amount", "paid", "total", "value"}},
        {"invoice", "", OptionKind::column, true, {"invoice", "reference", "bill", "document"}},
        {"date", "", OptionKind::column, true, {"date", "paid on", "payment date"}},
        {"currency", "", OptionKind::column, true, {"currency", "ccy"}},
        {"days", "30", OptionKind::number, false, {}},
        {"checks", "standard", OptionKind::toggle, false, {}},
        {"minimum", "", OptionKind::number, true, {}},
        {"details", "off", OptionKind::toggle, false, {}},
    };
    // Stops here on a different count, since the loop indexes both lists with the same i.
    ASSERT_EQ(tool.options.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const OptionSpec& option = tool.options[i];
        SCOPED_TRACE(std::string(option.id));
        EXPECT_EQ(option.id, expected[i].id);
        EXPECT_EQ(option.defaultValue, expected[i].defaultValue);
        EXPECT_EQ(option.kind, expected[i].kind);
        EXPECT_EQ(option.optional, expected[i].optional);
        EXPECT_EQ(std::vector<std::string_view>(option.aliases.begin(), option.aliases.end()),
                  expected[i].aliases);
        // Only column options are tied to the input "pay"; numbers and toggles have an empty
        // inputId.
        EXPECT_EQ(option.inputId, option.kind == OptionKind::column ? "pay" : "");
        const std::vector<std::string_view> choices(option.choices.begin(), option.choices.end());
        // "checks" is the one toggle with choices of its own; the others are off and on. For
        // options that are not toggles this value goes unused and the list must be empty.
        const std::vector<std::string_view> toggleChoices =
            option.id == "checks" ? std::vector<std::string_view>{"standard", "thorough"}
                                  : std::vector<std::string_view>{"off", "on"};
        EXPECT_EQ(choices, option.kind == OptionKind::toggle ? toggleChoices
                                                             : std::vector<std::string_view>());
    }
}

TEST(ToolDefinition, SampleHasTenLinesAndNoFinalLineFeed) {
    const std::string_view sample = toolDefinition().inputs[0].sampleCsv;
    EXPECT_TRUE(sample.starts_with("vendor,invoice,date,amount,payment\nNorthwind Traders,"));
    EXPECT_TRUE(sample.ends_with("Delta Cleaning,DC-901,2026-10-05,640.00,P-922"));
    // Ten lines are parted by nine line feeds, as none follows the last.
    EXPECT_EQ(std::count(sample.begin(), sample.end(), '\n'), 9);
    // Without quotation marks, every comma in the sample parts two cells.
    EXPECT_EQ(sample.find('"'), std::string_view::npos);
}

}  // namespace
}  // namespace tessaline

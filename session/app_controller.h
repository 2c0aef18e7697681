// AppController: the one holder of the application's working state (the loaded tables, the
// option values, the last result with its view state, the busy flag and the error text) and
// the one place where user actions change it. Every operation ends by notifying the
// listeners, which only schedule a redraw; the redraw reads the state when it runs.
//
// The controller lives on the UI thread and is never touched from elsewhere. File loads and
// runs go to workers through the TaskRunner with copies of their inputs; tables and results
// are immutable and shared, so those copies cost no rows. Overlapping jobs each apply their
// outcome to the state they find when they finish; busy is one flag, cleared by the first job
// to finish.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/duplicates/find_duplicates.h"
#include "analysis/thorough/checks.h"
#include "core/analysis_inputs.h"
#include "core/analysis_result.h"
#include "core/loaded_table.h"
#include "core/review_decisions.h"
#include "core/run_details.h"
#include "core/shared_text.h"
#include "core/tool_definition.h"
#include "session/pair_rows.h"
#include "session/review_session.h"
#include "session/row_search.h"
#include "session/row_sort.h"
#include "session/task_runner.h"

namespace tessaline {

// Reads a picked file's bytes into a table; raises InputError with the user's message.
using TableReader = std::function<LoadedTable(SharedText bytes, const std::string& fileName)>;

// readTable with the limit for files the user picks (20 MiB).
LoadedTable readPickedFile(SharedText bytes, const std::string& fileName);

// Whether the option is a preference of the user's rather than a fact about the loaded data: a
// toggle, a way of working (thorough checks). Start over and the sample keep its value, and the
// application remembers it between runs.
bool isPreference(const OptionSpec& option);

// The option that adds the run details to the printable report: read by no search, so changing
// it keeps the result.
inline constexpr std::string_view kDetailsOption = "details";

// Prefix of the error text for a run that fails with anything but a user message.
inline constexpr std::string_view kUnexpectedRunFailurePrefix = "Could not analyze these files: ";

class AppController {
  public:
    using Listener = std::function<void()>;
    using ListenerId = std::size_t;
    // Receives the description of a load failure that is not an InputError: such failures
    // go to the application's log, never to the screen. The default writes to stderr.
    using FailureLog = std::function<void(const std::string& description)>;

    // Turns the loaded tables and the option values into a result; raises ValidationProblem
    // when they do not allow a run. Pure, so it may run on a worker with copies of both maps.
    using Analysis = AnalysisResult (*)(const TableMap& tables, const OptionValues& values);

    // The runner, the tool and everything the reader reaches must outlive the controller.
    explicit AppController(TaskRunner& runner, Analysis analyse = runChecksNotingThoroughOnes,
                           TableReader readFile = readPickedFile,
                           const ToolDefinition& tool = toolDefinition());
    AppController(const AppController&) = delete;
    AppController& operator=(const AppController&) = delete;

    // State.
    const ToolDefinition& tool() const { return tool_; }
    const TableMap& tables() const { return tables_; }
    const OptionValues& options() const { return options_; }
    // The last successful result, or null. Holding the pointer keeps a result alive after
    // the controller has moved on.
    const std::shared_ptr<const AnalysisResult>& result() const { return result_; }
    const std::optional<std::string>& error() const { return error_; }
    bool busy() const { return busy_; }
    const std::optional<Severity>& severityFilter() const { return severityFilter_; }
    std::size_t tableIndex() const { return tableIndex_; }
    // tableIndex clamped to the result's last table: the table the views show. 0 when there is
    // no result or it has no table.
    std::size_t shownTableIndex() const;
    const std::string& search() const { return search_; }
    // The column the shown table is sorted by and which way; none for the table's own order.
    const std::optional<RowSort>& rowSort() const { return rowSort_; }
    // The row of the shown table the user picked, by its index in that table; none at first.
    const std::optional<std::size_t>& selectedRow() const { return selectedRow_; }

    // Queries.
    // True when every input of the tool has a table. The run button also needs !busy().
    bool canRun() const;
    // The result's findings in order, only those of the filter's severity when one is set.
    // Their texts stay valid while the result they point into lives.
    std::vector<Finding> visibleFindings() const;
    // The indices in the result of the same findings.
    std::vector<std::size_t> visibleFindingIndices() const;
    // Indices of the rows of the shown table (tableIndex clamped to the last table) that hold
    // the trimmed, lower-cased search text in some lower-cased cell: ascending, or in the order
    // of rowSort when one is set.
    std::vector<std::size_t> visibleRowIndices() const;

    // A pair of payments as the loaded table holds them.
    struct PairInTable {
        std::shared_ptr<const LoadedTable> table;
        PairRows rows;
    };
    // The two rows of the first input's table that a row of the shown table pairs; none when
    // there is no result, no such table, or the row names no pair of its rows.
    std::optional<PairInTable> pairOfRow(std::size_t row) const;
    // The finding written for a row of the shown table, and the row a finding stands for; none
    // unless the shown table is the result's first, whose rows the findings describe (see
    // findingOfRow in pair_rows.h).
    std::optional<std::size_t> findingOfShownRow(std::size_t row) const;
    std::optional<std::size_t> shownRowOfFinding(std::size_t finding) const;

    // Operations; each notifies the listeners once at its end (loadFile and run also once
    // when they start).
    // Both reset the options to their defaults, keeping the preferences (isPreference).
    void startOver();
    void loadSample();
    void setOption(const std::string& optionId, std::string value);
    void loadFile(const std::string& inputId, std::string bytes, const std::string& fileName);
    // Calls finished (when given) with true after a successful run, with false otherwise.
    void run(std::function<void(bool succeeded)> finished = {});
    void toggleSeverityFilter(Severity severity);
    void selectTable(std::size_t index = 0);
    // alsoMatching: the same query in another form that rows may match as well (a figure typed
    // with the interface language's separators, in the analysis's form); empty for none.
    void setSearch(std::string text, std::string alsoMatching = {});
    // Sorts the shown table by the column: ascending when it is sorted by another column or
    // not at all, descending when it is ascending by it, back to the table's order when it is
    // descending. Like the search, the sort is cleared by a new result and by selectTable.
    void sortByColumn(std::size_t column);
    // Picks a row of the shown table, or none. Like the search, the choice is cleared by a
    // new result and by selectTable; a search or a sort that hides the row keeps it.
    void selectRow(std::optional<std::size_t> row);
    // Picks the row and brings it among the first shownRows of visibleRowIndices: when it is
    // not, the search becomes the row's first cell (its row numbers), which the row matches.
    void revealRow(std::size_t row, std::size_t shownRows);

    // The review. Decisions belong to the pairs of the result's first table, each row one pair.
    // Opens the store in that file; on failure there is none, and reviewProblem says why.
    void useReviewStore(const std::filesystem::path& path);
    bool hasReviewStore() const { return review_.hasStore(); }
    // Why the store could not be opened or took no decision; none after a success.
    const std::optional<FilledTemplate>& reviewProblem() const { return review_.problem(); }
    // The current decision on the pair of a row of the first table; null for none.
    const Decision* decisionOfRow(std::size_t row) const;
    // That pair's decisions, oldest first.
    std::vector<Decision> historyOfRow(std::size_t row) const;
    // Records a decision on the pair of a row of the first table; false when there is no such
    // pair or the store refused it (reviewProblem then says why).
    bool decideOnRow(std::size_t row, ReviewStatus status, std::string note,
                     std::optional<std::int64_t> recoveredCents);
    // Pairs marked not a duplicate are hidden from the first table's rows and the findings
    // unless shown.
    bool showDismissed() const { return showDismissed_; }
    void setShowDismissed(bool show);
    std::size_t hiddenDismissedCount() const;
    // How many pairs are confirmed, recovered and dismissed (review_columns.h); empty for none.
    std::vector<FilledTemplate> reviewStateParts() const;

    // The exports of the result: a table's CSV, and the printable report, with the decisions
    // and, when the "details" option is on, the run details.
    std::string csvExportText(std::size_t tableIndex) const;
    std::string reportText() const;

    ListenerId addListener(Listener listener);
    void removeListener(ListenerId id);
    void setFailureLog(FailureLog log);

  private:
    struct Registered {
        ListenerId id;
        Listener listener;
    };

    // Every option to its default, except a preference that already has a value.
    void resetOptions();
    // Whether the shown table is the result's first, the one the findings describe.
    bool pairsTableShown() const;
    // The shown table of the result, which must be present and have a table.
    const ResultTable& shownTable() const;
    // Clears the search, the sort and what was read for both, and the picked row, for a new
    // result or another table.
    void clearRowView();
    // Drops the result, and with it what was read for sorting its rows.
    void dropResult();
    // Records that the tables or options changed, which makes any result stale.
    void inputsChanged();
    // A file read on a worker: its table, and its digest made alongside.
    struct LoadedInput {
        std::shared_ptr<const LoadedTable> table;
        FileFacts facts;
    };
    void finishLoad(const std::string& inputId, const JobOutcome<LoadedInput>& outcome);
    void finishRun(std::size_t inputsVersion,
                   const JobOutcome<std::shared_ptr<const AnalysisResult>>& outcome,
                   const std::function<void(bool)>& finished);
    void notify();
    // The decision on each pair of the result (null for none); empty when none has one.
    std::vector<const Decision*> decisionsOfResult() const;
    // Whether the row of the first table is hidden as not a duplicate.
    bool hiddenAsDismissed(std::size_t row) const;
    // Wraps a delivery step so that it does nothing once the controller is gone.
    template <typename Step>
    auto whileAlive(Step step);

    TaskRunner& runner_;
    Analysis analyse_;
    const ToolDefinition& tool_;
    TableReader readFile_;
    FailureLog failureLog_;

    TableMap tables_;
    // The digest and size of each input's file, for the run details.
    std::map<std::string, FileFacts, std::less<>> fileFacts_;
    OptionValues options_;
    ReviewSession review_;
    bool showDismissed_ = false;
    std::shared_ptr<const AnalysisResult> result_;
    std::optional<std::string> error_;
    bool busy_ = false;
    std::optional<Severity> severityFilter_;
    std::size_t tableIndex_ = 0;
    std::string search_;
    std::string searchAlternative_;
    std::optional<RowSort> rowSort_;
    std::optional<std::size_t> selectedRow_;
    // While a sort is set: every row of the shown table, in its order.
    std::vector<std::size_t> sortedRows_;
    RowOrder rowOrder_;
    // The shown table's cells for the search, read at the first search after a new result or
    // a change of table; filled by a query, hence mutable.
    mutable RowSearchIndex searchIndex_;

    // Counts the changes of tables and options; a run whose inputs changed while it was
    // under way is stale and its outcome is not shown.
    std::size_t inputsVersion_ = 0;
    std::vector<Registered> listeners_;
    ListenerId nextListenerId_ = 0;
    // Expires with the controller; deliveries that arrive later see that and do nothing.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace tessaline

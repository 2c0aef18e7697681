/*
 * Applies user actions to one shared state and answers the views' questions about it. File loads
 * and runs leave for a worker through runInWorker; finishLoad and finishRun then put the outcome
 * into the members. Changes of tables or options, the details option aside, drop the result and
 * raise inputsVersion_, by which finishRun recognises a run on outdated inputs. The row queries
 * work on indices rather than copied rows, so search, sort, selection and the hiding of dismissed
 * pairs can be combined. State is settled before notify is called, because listeners may read it
 * or start another operation.
 */
#include "session/app_controller.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iostream>
#include <iterator>
#include <utility>

#include "analysis/column_mapping.h"
#include "analysis/thorough/collect_run_details.h"
#include "core/failures.h"
#include "core/text/unicode_text.h"
#include "intake/intake_limits.h"
#include "intake/read_table.h"
#include "platform/concurrency/alongside.h"
#include "results/csv_export.h"
#include "results/html_report.h"
#include "results/review_columns.h"
#include "session/row_search.h"

namespace tessaline {
namespace {

// The description of a failure that carries no user message.
std::string describe(const std::exception_ptr& failure) {
    // An exception_ptr gives no direct access to the exception it holds, so it is rethrown and
    // sorted by the catch clauses. The last clause takes thrown values that do not derive from
    // std::exception.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

// The user message the failure carries, if it is one of the two failures that carry one.
std::optional<std::string> userMessage(const std::exception_ptr& failure) {
    // The empty answer is what separates the two kinds of failure for the callers: finishLoad then
    // writes to the log, while finishRun shows a prefixed description.
    try {
        std::rethrow_exception(failure);
    } catch (const InputError& error) {
        return error.message();
    } catch (const ValidationProblem& problem) {
        return problem.message();
    } catch (...) {
        return std::nullopt;
    }
}

// Files from this size on are digested on a second thread while they are read.
constexpr std::size_t kBytesWorthDigestingAlongside = std::size_t{1} << 20;

void logToStandardError(const std::string& description) {
    std::cerr << "tessaline: loading a file failed: " << description << '\n';
}

}  // namespace

bool isPreference(const OptionSpec& option) { return option.kind == OptionKind::toggle; }

LoadedTable readPickedFile(SharedText bytes, const std::string& fileName) {
    return readTable(std::move(bytes), fileName, kUserFileMaxBytes);
}

// The step usually captures a bare this, which would dangle if the job outlived the controller.
// Nothing holds alive_ while the step runs, so the check is enough only when deliveries arrive on
// the thread that destroys the controller.
template <typename Step>
auto AppController::whileAlive(Step step) {
    return
        [alive = std::weak_ptr<const bool>(alive_), step = std::move(step)](const auto& outcome) {
            if (alive.expired()) return;
            step(outcome);
        };
}

AppController::AppController(TaskRunner& runner, Analysis analyse, TableReader readFile,
                             const ToolDefinition& tool)
    : runner_(runner),
      analyse_(analyse),
      tool_(tool),
      readFile_(std::move(readFile)),
      failureLog_(logToStandardError) {
    // options_ is still empty here, so the preferences get their defaults as well.
    resetOptions();
}

bool AppController::canRun() const {
    // A tool without inputs can run at once, since all_of is true for an empty range.
    return std::all_of(tool_.inputs.begin(), tool_.inputs.end(),
                       [&](const InputSpec& input) { return tables_.contains(input.id); });
}

std::vector<Finding> AppController::visibleFindings() const {
    std::vector<Finding> visible;
    // Without a result there are no indices, so result_ is not dereferenced.
    for (const std::size_t finding : visibleFindingIndices())
        visible.push_back(result_->findings[finding]);
    return visible;
}

std::vector<std::size_t> AppController::visibleFindingIndices() const {
    std::vector<std::size_t> visible;
    if (!result_) return visible;
    for (std::size_t finding = 0; finding < result_->findings.size(); ++finding) {
        if (severityFilter_ && result_->findings[finding].severity != *severityFilter_) continue;
        // The row is one of the first table whichever table is shown, so findings on dismissed
        // pairs stay hidden while another table is open. A finding that has no row is not hidden
        // this way.
        if (const auto row = rowOfFinding(*result_, finding); row && hiddenAsDismissed(*row))
            continue;
        visible.push_back(finding);
    }
    return visible;
}

std::size_t AppController::shownTableIndex() const {
    if (!result_ || result_->tables.empty()) return 0;
    // With three tables, a tableIndex_ of 5 gives 2. The check above keeps size() - 1 from
    // wrapping round when there are no tables.
    return std::min(tableIndex_, result_->tables.size() - 1);
}

const ResultTable& AppController::shownTable() const { return result_->tables[shownTableIndex()]; }

std::vector<std::size_t> AppController::visibleRowIndices() const {
    if (!result_ || result_->tables.empty()) return {};
    const ResultTable& table = shownTable();
    // The cells are read only once there is text to search for, and then serve later searches
    // until clearRowView or dropResult clears the index.
    if (!trimText(search_).empty() && !searchIndex_.built()) searchIndex_.build(table);
    std::vector<std::size_t> matching = searchIndex_.matching(table, search_);
    if (!trimText(searchAlternative_).empty()) {
        const auto alternative = searchIndex_.matching(table, searchAlternative_);
        std::vector<std::size_t> both;
        // set_union needs both lists ascending, and keeps the result ascending with no row twice:
        // {1, 4} and {4, 7} give {1, 4, 7}.
        std::set_union(matching.begin(), matching.end(), alternative.begin(), alternative.end(),
                       std::back_inserter(both));
        matching = std::move(both);
    }
    // Decisions are looked up by row of the first table, so for another table the same index would
    // hide an unrelated row.
    if (pairsTableShown() && !showDismissed_)
        std::erase_if(matching, [&](std::size_t row) { return hiddenAsDismissed(row); });
    if (!rowSort_) return matching;
    // sortedRows_ orders the whole table, so a changed search needs no new sort: with {3, 0, 2, 1}
    // sorted and rows 0 and 3 matching, the answer is {3, 0}.
    return inOrder(matching, sortedRows_, table.rows.size());
}

std::optional<AppController::PairInTable> AppController::pairOfRow(std::size_t row) const {
    if (!result_ || result_->tables.empty() || tool_.inputs.empty()) return std::nullopt;
    const auto loaded = tables_.find(tool_.inputs.front().id);
    if (loaded == tables_.end()) return std::nullopt;
    const auto rows = pairRowsOf(shownTable(), row, loaded->second->rowCount());
    if (!rows) return std::nullopt;
    // The shared pointer keeps the table alive for the caller even after startOver or a new load
    // has removed it from tables_.
    return PairInTable{loaded->second, *rows};
}

std::optional<std::size_t> AppController::findingOfShownRow(std::size_t row) const {
    // This check also establishes that result_ is set before it is dereferenced below.
    if (!pairsTableShown()) return std::nullopt;
    return findingOfRow(*result_, row);
}

std::optional<std::size_t> AppController::shownRowOfFinding(std::size_t finding) const {
    if (!pairsTableShown()) return std::nullopt;
    return rowOfFinding(*result_, finding);
}

bool AppController::pairsTableShown() const {
    // The clamped index is compared, so a result with a single table counts as showing its first
    // table whatever tableIndex_ holds.
    return result_ && !result_->tables.empty() && shownTableIndex() == 0;
}

void AppController::startOver() {
    tables_.clear();
    fileFacts_.clear();
    resetOptions();
    dropResult();
    error_.reset();
    // A run still under way works on copies of the old tables; the raised version keeps finishRun
    // from showing its result over the emptied state.
    inputsChanged();
    notify();
}

// The sample is small and always reads, so it is read here on the UI thread.
void AppController::loadSample() {
    tables_.clear();
    fileFacts_.clear();
    for (const InputSpec& input : tool_.inputs) {
        const std::string fileName = "sample-" + std::string(input.id) + ".csv";
        tables_[std::string(input.id)] =
            std::make_shared<const LoadedTable>(readTable(input.sampleCsv, fileName));
        fileFacts_[std::string(input.id)] = fileFactsOf(input.sampleCsv);
    }
    // The reset has to come before autoMapColumns, which works on the options for the loaded
    // tables; the other way round, the defaults would overwrite the columns it chose.
    resetOptions();
    autoMapColumns(options_, tables_);
    dropResult();
    error_.reset();
    inputsChanged();
    notify();
}

void AppController::setOption(const std::string& optionId, std::string value) {
    options_[optionId] = std::move(value);
    // The details option is read when reportText builds the report, so neither the result nor a
    // run under way becomes outdated by it.
    if (optionId != kDetailsOption) {
        dropResult();
        inputsChanged();
    }
    notify();
}

void AppController::loadFile(const std::string& inputId, std::string bytes,
                             const std::string& fileName) {
    // The flag is set before the job is handed over, so that finishLoad clears it afterwards even
    // if a runner were to execute the job at once.
    busy_ = true;
    notify();
    // The job captures the reader, the bytes and the name, but not this, so the worker does not
    // touch the controller's state.
    auto read = [reader = readFile_, bytes = SharedText::fromString(std::move(bytes)), fileName] {
        LoadedInput loaded;
        // A 20 MB file takes about as long to digest as to read: both at once.
        Unshared<FileFacts> facts;
        // The two steps write to separate variables, and facts is moved only after the call, when
        // both have to be finished. A file of 1,048,575 bytes is still handled without the second
        // thread; one byte more brings it in.
        runAlongsideIf(
            bytes.view().size() >= kBytesWorthDigestingAlongside,
            [&] { facts.value = fileFactsOf(bytes.view()); },
            [&] { loaded.table = std::make_shared<const LoadedTable>(reader(bytes, fileName)); });
        loaded.facts = std::move(facts.value);
        return loaded;
    };
    runInWorker(runner_, std::move(read),
                whileAlive([this, inputId](const auto& outcome) { finishLoad(inputId, outcome); }));
}

void AppController::finishLoad(const std::string& inputId, const JobOutcome<LoadedInput>& outcome) {
    std::optional<std::string> unexpected;
    // Tables, options and result change only on success: after a failed load, the earlier file and
    // its result remain in place.
    if (outcome.succeeded()) {
        tables_[inputId] = outcome.value().table;
        fileFacts_[inputId] = outcome.value().facts;
        // The new table must already be in tables_, since the columns are mapped from there.
        autoMapColumns(options_, tables_);
        error_.reset();
        dropResult();
        inputsChanged();
    } else if (auto message = userMessage(outcome.failure())) {
        error_ = std::move(message);
    } else {
        unexpected = describe(outcome.failure());
    }
    busy_ = false;
    notify();
    if (unexpected) failureLog_(*unexpected);
}

void AppController::run(std::function<void(bool succeeded)> finished) {
    // The maps are copied into the job, so options set or files loaded later do not reach an
    // analysis under way.
    auto analyse = [analyse = analyse_, tables = tables_, options = options_] {
        return std::make_shared<const AnalysisResult>(analyse(tables, options));
    };
    busy_ = true;
    notify();
    runInWorker(runner_, std::move(analyse),
                whileAlive([this, version = inputsVersion_, finished = std::move(finished)](
                               const auto& outcome) { finishRun(version, outcome, finished); }));
}

void AppController::finishRun(std::size_t inputsVersion,
                              const JobOutcome<std::shared_ptr<const AnalysisResult>>& outcome,
                              const std::function<void(bool)>& finished) {
    // The tables or options changed while the run was under way: its result or message is
    // about inputs that are no longer shown, so only the busy flag is taken from it.
    const bool stale = inputsVersion != inputsVersion_;
    // If a run starts at version 4 and setOption raises it to 5, the run counts as unsuccessful
    // even when the analysis itself went well, and finished receives false.
    const bool succeeded = !stale && outcome.succeeded();
    if (succeeded) {
        result_ = outcome.value();
        severityFilter_.reset();
        tableIndex_ = 0;
        // The picked row and the sorted order are indices into the former result's table, and the
        // search index holds its cells; none of them fit the new result.
        clearRowView();
        error_.reset();
    } else if (!stale) {
        const auto message = userMessage(outcome.failure());
        // Unlike a load, a run shows an unexpected failure to the user, behind the prefix, instead
        // of logging it.
        error_ = message ? *message
                         : std::string(kUnexpectedRunFailurePrefix) + describe(outcome.failure());
        dropResult();
    }
    busy_ = false;
    notify();
    // Called last, so the callback finds the new result and a cleared busy flag, and a run it
    // starts is not marked as finished by the lines above.
    if (finished) finished(succeeded);
}

void AppController::toggleSeverityFilter(Severity severity) {
    // An empty optional equals no severity, so the first choice sets the filter and choosing the
    // same one again removes it.
    if (severityFilter_ == severity) {
        severityFilter_.reset();
    } else {
        severityFilter_ = severity;
    }
    notify();
}

void AppController::selectTable(std::size_t index) {
    // The index is stored unchecked; shownTableIndex brings it into range whenever it is read.
    tableIndex_ = index;
    clearRowView();
    notify();
}

void AppController::setSearch(std::string text, std::string alsoMatching) {
    search_ = std::move(text);
    searchAlternative_ = std::move(alsoMatching);
    notify();
}

void AppController::sortByColumn(std::size_t column) {
    if (result_ && !result_->tables.empty() && column < shownTable().columns.size()) {
        if (!rowSort_ || rowSort_->column != column) {
            rowSort_ = RowSort{column, false};
        } else if (!rowSort_->descending) {
            rowSort_->descending = true;
        } else {
            rowSort_.reset();
        }
        // Every row is sorted here, not just the matching ones, which lets visibleRowIndices
        // filter this order for any search. Without a sort the list is emptied.
        sortedRows_ =
            rowSort_ ? rowOrder_.sorted(shownTable(), *rowSort_) : std::vector<std::size_t>();
    }
    notify();
}

void AppController::selectRow(std::optional<std::size_t> row) {
    selectedRow_ = row;
    notify();
}

void AppController::revealRow(std::size_t row, std::size_t shownRows) {
    if (result_ && !result_->tables.empty() && row < shownTable().rows.size()) {
        selectedRow_ = row;
        const auto visible = visibleRowIndices();
        // The end is limited to the rows there are: with 50 visible rows and a shownRows of 200,
        // the search for the row stops after 50.
        const auto shownEnd =
            visible.begin() + static_cast<std::ptrdiff_t>(std::min(shownRows, visible.size()));
        const auto cells = shownTable().rows[row];
        if (std::find(visible.begin(), shownEnd, row) == shownEnd && !cells.empty()) {
            search_ = std::string(cells.front());
            // A leftover alternative would let further rows match beside the one to be revealed.
            searchAlternative_.clear();
        }
    }
    notify();
}

void AppController::useReviewStore(const std::filesystem::path& path) {
    review_.open(path);
    notify();
}

const Decision* AppController::decisionOfRow(std::size_t row) const {
    // Row n of the first table belongs to pairs[n], and the shown table is not consulted, so
    // callers must pass a row of the first table.
    if (!result_ || row >= result_->pairs.size()) return nullptr;
    return review_.decisionOf(result_->pairs[row].id);
}

std::vector<Decision> AppController::historyOfRow(std::size_t row) const {
    if (!result_ || row >= result_->pairs.size()) return {};
    return review_.history(result_->pairs[row].id);
}

bool AppController::decideOnRow(std::size_t row, ReviewStatus status, std::string note,
                                std::optional<std::int64_t> recoveredCents) {
    if (!result_ || row >= result_->pairs.size()) return false;
    const bool recorded =
        review_.decide(result_->pairs[row].id, status, std::move(note), recoveredCents);
    // Listeners are told after a refusal too, since the views then have a review problem to show.
    notify();
    return recorded;
}

void AppController::setShowDismissed(bool show) {
    showDismissed_ = show;
    notify();
}

bool AppController::hiddenAsDismissed(std::size_t row) const {
    if (showDismissed_) return false;
    const Decision* decision = decisionOfRow(row);
    // Only the current decision counts, so a pair that was dismissed and later reopened is visible
    // again.
    return decision && decision->status == ReviewStatus::dismissed;
}

std::size_t AppController::hiddenDismissedCount() const {
    if (!result_ || showDismissed_) return 0;
    std::size_t hidden = 0;
    // Each hidden row adds 1, as true converts to 1. The search and the severity filter play no
    // part in this count.
    for (std::size_t row = 0; row < result_->pairs.size(); ++row) hidden += hiddenAsDismissed(row);
    return hidden;
}

std::vector<const Decision*> AppController::decisionsOfResult() const {
    return result_ ? decisionsOfPairs(*result_, &review_.decisions())
                   : std::vector<const Decision*>{};
}

std::vector<FilledTemplate> AppController::reviewStateParts() const {
    // The qualification is needed: inside the class, the member of the same name hides the free
    // function that takes the decisions.
    return tessaline::reviewStateParts(decisionsOfResult());
}

std::string AppController::csvExportText(std::size_t tableIndex) const {
    if (!result_ || tableIndex >= result_->tables.size()) return {};
    const ResultTable& table = result_->tables[tableIndex];
    // Decisions match the first table row by row, so other tables are written without them. The
    // table is passed whole, whatever search or sort the view has.
    return tableIndex == 0 ? tableCsv(table, decisionsOfResult()) : tableCsv(table);
}

std::string AppController::reportText() const {
    if (!result_) return {};
    const std::vector<const Decision*> decisions = decisionsOfResult();
    // Declared outside the condition because buildReport receives a pointer to its content, which
    // must live until that call returns.
    std::optional<RunDetails> details;
    const auto detailsOption = options_.find(kDetailsOption);
    const auto payments =
        tool_.inputs.empty() ? tables_.end() : tables_.find(tool_.inputs.front().id);
    if (detailsOption != options_.end() && detailsOption->second == "on" &&
        payments != tables_.end()) {
        const auto facts = fileFacts_.find(payments->first);
        details = collectRunDetails(
            *payments->second, options_, facts == fileFacts_.end() ? FileFacts{} : facts->second,
            {utcTimestamp(std::chrono::system_clock::now()), decidedCount(decisions)});
    }
    return buildReport(*result_,
                       {.decisions = decisions, .runDetails = details ? &*details : nullptr});
}

AppController::ListenerId AppController::addListener(Listener listener) {
    // Ids only count up and are not handed out again after a removal, so notify cannot mistake a
    // new listener for one that has gone.
    const ListenerId id = nextListenerId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void AppController::removeListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Registered& registered) { return registered.id == id; });
}

void AppController::setFailureLog(FailureLog log) { failureLog_ = std::move(log); }

void AppController::resetOptions() {
    for (const OptionSpec& option : tool_.options) {
        const std::string id(option.id);
        // A toggle the user has set to "on" stays "on", while any other option of the tool returns
        // to its default even if it was changed. Values under ids the tool does not list are left
        // alone.
        if (!isPreference(option) || !options_.contains(id))
            options_[id] = std::string(option.defaultValue);
    }
}

void AppController::inputsChanged() { ++inputsVersion_; }

void AppController::clearRowView() {
    search_.clear();
    searchAlternative_.clear();
    rowSort_.reset();
    selectedRow_.reset();
    sortedRows_.clear();
    rowOrder_.clear();
    searchIndex_.clear();
}

// The sort itself stays, as the search does; the next result clears both.
void AppController::dropResult() {
    // rowSort_ may now be set while sortedRows_ is empty; visibleRowIndices returns before using
    // either as long as there is no result, and finishRun clears the sort with the next one.
    result_.reset();
    sortedRows_.clear();
    rowOrder_.clear();
    searchIndex_.clear();
}

// A listener may add or remove listeners while being told: those registered when the
// notification began are told, unless removed before their turn.
void AppController::notify() {
    // Ids are collected instead of iterators or references, which adding or removing a listener
    // during the calls would invalidate.
    std::vector<ListenerId> ids;
    for (const Registered& registered : listeners_) ids.push_back(registered.id);
    for (const ListenerId id : ids) {
        const auto found =
            std::find_if(listeners_.begin(), listeners_.end(),
                         [id](const Registered& registered) { return registered.id == id; });
        if (found == listeners_.end()) continue;
        // Calling the stored function directly would destroy it in mid-call if the listener
        // removed itself.
        const Listener listener = found->listener;  // the call may change listeners_
        listener();
    }
}

}  // namespace tessaline

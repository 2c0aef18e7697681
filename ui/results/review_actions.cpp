/*
 * Turns a menu choice or a dialog's Save into a decision on a pair, handed to the controller
 * through record(). Confirming, dismissing and reopening go there through decide(); recovering and
 * editing a note first open a dialog whose save() ends in the same call, while the history only
 * reads. Status and note are fetched from the controller again at the moment of writing, so a
 * dialog does not write back a stale one. Menus and dialogs hold the context by reference, so it
 * has to outlive them. They hold the result by shared pointer and compare it before they act,
 * since a row number means nothing in another result.
 */
#include "ui/results/review_actions.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "analysis/amount.h"
#include "results/review_columns.h"
#include "session/row_sort.h"
#include "ui/languages/number_style.h"
#include "ui/results/result_texts.h"
#include "ui/results/review_labels.h"
#include "ui/widgets/text_label.h"

namespace tessaline {
namespace {

// Kept free around a dialog inside the window.
constexpr int kWindowRoom = 64;
// The widths are wishes that widthIn() cuts down in a narrow window; the height is only a first
// one, which fitToLines() replaces once the history is on screen.
constexpr int kAskWidth = 420;
constexpr int kHistoryWidth = 720;
constexpr int kHistoryHeight = 380;

// The values are the history table's column indexes, in the order of its header labels.
// historyColumns has to stay last, because its value, 5, is the number of columns; a new column
// goes before it and needs its label at the same position.
enum HistoryColumn {
    statusColumn,
    amountColumn,
    noteColumn,
    whoColumn,
    whenColumn,
    historyColumns
};

// The first cell of the row's column of the kind, in the result's first table; empty when
// there is none.
std::string_view firstTableCell(const AnalysisResult& result, std::size_t row, ColumnKind kind) {
    // The view returned owns no text, so the result has to stay alive while it is read.
    if (result.tables.empty()) return {};
    const ResultTable& table = result.tables.front();
    // Found by kind, not by a fixed position; when several columns are of the kind, the first one
    // counts.
    const auto column =
        std::find_if(table.columns.begin(), table.columns.end(),
                     [kind](const std::string& name) { return columnKind(name) == kind; });
    if (column == table.columns.end() || row >= table.rows.size()) return {};
    const auto cells = table.rows[row];
    const auto index = static_cast<std::size_t>(column - table.columns.begin());
    // A row may hold fewer cells than the table has columns: column index 4 in a row of three
    // cells reads as empty instead of past the end.
    return index < cells.size() ? cells[index] : std::string_view();
}

// "Rows 2 and 4": the file rows of the pair, from the row's "Rows" cell.
QString pairRowsText(const AppContext& context, const AnalysisResult& result, std::size_t row) {
    const auto numbers = readRowNumberPair(firstTableCell(result, row, ColumnKind::rowPair));
    // An empty text makes frame() leave out the line under the heading.
    if (!numbers) return {};
    return context.language.translate(QStringLiteral("Rows {a} and {b}"),
                                      {{QStringLiteral("a"), QString::number(numbers->first)},
                                       {QStringLiteral("b"), QString::number(numbers->second)}});
}

// Empty for a pair without a decision. It is a copy, so callers do not depend on how long the
// controller keeps the decision.
std::string currentNote(const AppContext& context, std::size_t row) {
    const Decision* current = context.controller.decisionOfRow(row);
    return current ? current->note : std::string();
}

// Records the decision; a store that refuses it says why in the notice, even when it said the
// same the last time.
void record(const AppContext& context, std::size_t row, ReviewStatus status, std::string note,
            std::optional<std::int64_t> recoveredCents) {
    AppController& controller = context.controller;
    if (controller.decideOnRow(row, status, std::move(note), recoveredCents)) return;
    // Without a problem to report, or without a notice callback set, a refused decision ends here
    // silently.
    if (controller.reviewProblem() && context.showNotice)
        context.showNotice(shownMessage(context.language, *controller.reviewProblem()));
}

// Records the status with the pair's note, unless the pair has that status already (a
// recovered pair is asked its amount again instead).
void decide(const AppContext& context, std::size_t row, ReviewStatus status) {
    const Decision* current = context.controller.decisionOfRow(row);
    // No decision counts as open, so reopening an undecided pair records nothing.
    const ReviewStatus now = current ? current->status : ReviewStatus::open;
    if (status == now) return;
    // The note is carried over but the amount is not: a recovered pair that is then confirmed gets
    // a decision without a recovered amount.
    record(context, row, status, currentNote(context, row), std::nullopt);
}

// The dialog's frame, heading and the line naming the pair's rows; the layout to add to.
QVBoxLayout* frame(QDialog& dialog, const QString& name, const QString& title,
                   const QString& rows) {
    dialog.setObjectName(name);
    // The dialogs are opened with open(), which returns at once, and no caller keeps the pointer,
    // so closing has to free them. That also means they must be created with new.
    dialog.setAttribute(Qt::WA_DeleteOnClose);
    dialog.setModal(true);
    dialog.setProperty("role", QStringLiteral("window"));
    dialog.setAttribute(Qt::WA_StyledBackground);
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(12);
    auto* heading = makeLabel(title, {TextStyle::titleMedium, 700});
    heading->setObjectName(QStringLiteral("dialogTitle"));
    layout->addWidget(heading);
    if (!rows.isEmpty()) {
        auto* subtitle = makeLabel(rows, {TextStyle::bodySmall, 400, "muted"});
        subtitle->setObjectName(QStringLiteral("dialogRows"));
        layout->addWidget(subtitle);
    }
    return layout;
}

// Cancel and the default button at the trailing end; Escape and Cancel reject.
QPushButton* addButtons(QDialog& dialog, QVBoxLayout* layout, const AppContext& context,
                        const QString& acceptText) {
    auto* cancel = new QPushButton(context.text("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* accept = new QPushButton(acceptText);
    accept->setObjectName(QStringLiteral("saveButton"));
    accept->setProperty("role", QStringLiteral("filled"));
    // Enter in the dialog's text field presses this button.
    accept->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cancel);
    row->addWidget(accept);
    layout->addSpacing(4);
    layout->addLayout(row);
    // Returned without a connection: the caller ties it to its own save(), which may refuse the
    // input and keep the dialog open.
    return accept;
}

// With 420 wanted, a window 400 wide gives 336 and one 1000 wide gives 420; without a window the
// wish stands.
int widthIn(const AppContext& context, int wanted) {
    return context.window ? std::min(wanted, context.window->width() - kWindowRoom) : wanted;
}

// Dialog needs a constructor taking the context, the row and the parent. The test is repeated here
// because the public functions below can be called without the menu, and the dialogs' constructors
// dereference the result without testing it.
template <typename Dialog>
void openOverWindow(const AppContext& context, std::size_t row) {
    if (!canReviewRow(context, row)) return;
    // Parented to the window, which outlives the rebuilds that may delete the menu's owner.
    (new Dialog(context, row, context.window))->open();
}

}  // namespace

// The result may be null, so it is tested before its pairs are counted. Row and pair share one
// index: row 0 of the first table is pair 0.
bool canReviewRow(const AppContext& context, std::size_t row) {
    const auto& result = context.controller.result();
    return context.controller.hasReviewStore() && result && row < result->pairs.size();
}

void addReviewActions(QMenu& menu, const AppContext& context, std::size_t row) {
    if (!canReviewRow(context, row)) return;
    if (!menu.isEmpty()) menu.addSeparator();
    // The check mark and the state of the history action reflect the decision at the time the menu
    // is built.
    const Decision* current = context.controller.decisionOfRow(row);
    const ReviewStatus now = current ? current->status : ReviewStatus::open;
    // A copy of the shared pointer, held by the actions. It keeps this result alive, so a later
    // result cannot take the same address and pass the comparison below by chance.
    const std::shared_ptr<const AnalysisResult> result = context.controller.result();
    // Each acts only on the result it was offered for: a run that ended meanwhile numbers its
    // rows otherwise.
    const auto whileShown = [&context, result](auto act) {
        // Result and action are captured by value, because this closure runs after the function
        // has returned and its locals are gone.
        return [&context, result, act] {
            if (context.controller.result() == result) act();
        };
    };
    // The group is exclusive by default, so one status at most is checked. Picking the one already
    // checked still triggers it, which decide() ignores and the recovered entry uses to ask the
    // amount again.
    auto* statuses = new QActionGroup(&menu);
    const auto addStatus = [&](ReviewStatus status, const QString& text, const char* name,
                               std::function<void()> act) {
        QAction* action = menu.addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        action->setChecked(status == now);
        statuses->addAction(action);
        QObject::connect(action, &QAction::triggered, &menu, whileShown(std::move(act)));
    };
    const auto choose = [&context, row](ReviewStatus status) {
        return [&context, row, status] { decide(context, row, status); };
    };
    addStatus(ReviewStatus::confirmed, statusLabel(context.language, ReviewStatus::confirmed),
              "confirmAction", choose(ReviewStatus::confirmed));
    addStatus(ReviewStatus::dismissed, statusLabel(context.language, ReviewStatus::dismissed),
              "dismissAction", choose(ReviewStatus::dismissed));
    addStatus(ReviewStatus::recovered, context.text("Recovered\u2026"), "recoverAction",
              [&context, row] { askRecoveredAmount(context, row); });
    addStatus(ReviewStatus::open, statusLabel(context.language, ReviewStatus::open), "reopenAction",
              choose(ReviewStatus::open));
    menu.addSeparator();
    QAction* note = menu.addAction(context.text("Note\u2026"));
    note->setObjectName(QStringLiteral("noteAction"));
    // Note and history stay outside the group: they are commands, not statuses, and carry no check
    // mark.
    QObject::connect(note, &QAction::triggered, &menu,
                     whileShown([&context, row] { editNote(context, row); }));
    QAction* history = menu.addAction(context.text("History\u2026"));
    history->setObjectName(QStringLiteral("historyAction"));
    // Greyed out when the pair has neither a current decision nor earlier ones; the history is
    // looked up only when there is no current decision.
    history->setEnabled(current != nullptr || !context.controller.historyOfRow(row).empty());
    QObject::connect(history, &QAction::triggered, &menu,
                     whileShown([&context, row] { showHistory(context, row); }));
}

// Like the two functions after it, does nothing for a row that cannot be reviewed.
void askRecoveredAmount(const AppContext& context, std::size_t row) {
    openOverWindow<RecoveredDialog>(context, row);
}

void editNote(const AppContext& context, std::size_t row) {
    openOverWindow<NoteDialog>(context, row);
}

void showHistory(const AppContext& context, std::size_t row) {
    openOverWindow<HistoryDialog>(context, row);
}

// The result is taken at opening: it fills the fields here, and save() compares it with the
// controller's. It must not be null, which openOverWindow() has made sure of.
RecoveredDialog::RecoveredDialog(const AppContext& context, std::size_t row, QWidget* parent)
    : QDialog(parent),
      context_(context),
      row_(row),
      result_(context.controller.result()),
      amount_(new QLineEdit),
      problem_(
          makeLabel(context.text("Enter an amount more than 0."), {TextStyle::bodySmall, 600})) {
    QVBoxLayout* layout =
        frame(*this, QStringLiteral("recoveredDialog"), context.text("Mark as recovered"),
              pairRowsText(context, *result_, row));
    auto* label =
        makeLabel(context.text("Amount that came back"), {TextStyle::bodySmall, 600, "muted"});
    label->setBuddy(amount_);
    amount_->setObjectName(QStringLiteral("recoveredAmount"));
    amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    amount_->setAlignment(leadingAlignment());
    // The amount recovered before, else the pair's amount: most often the whole payment
    // comes back.
    const NumberStyle& numbers = context.language.currentLanguageEntry().numbers;
    const Decision* current = context.controller.decisionOfRow(row);
    const std::string known = current && current->recoveredCents
                                  ? recoveredAmountText(*current->recoveredCents)
                                  : std::string(firstTableCell(*result_, row, ColumnKind::amount));
    // The known amount is in the analysis's form and is rewritten as the language writes numbers;
    // save() converts the other way.
    amount_->setText(QString::fromStdString(inNumberStyle(known, numbers)));
    // Selected, so that typing replaces the suggestion and Enter accepts it.
    amount_->selectAll();
    problem_->setObjectName(QStringLiteral("recoveredProblem"));
    problem_->setStyleSheet(QStringLiteral("color: %1;").arg(context.theme.colors.error.name()));
    problem_->hide();
    layout->addWidget(label);
    layout->addWidget(amount_);
    layout->addWidget(problem_);
    QPushButton* save = addButtons(*this, layout, context, context.text("Save"));
    connect(save, &QPushButton::clicked, this, &RecoveredDialog::save);
    // textEdited comes from the user's typing and not from setText(), so the message goes away at
    // the first correction.
    connect(amount_, &QLineEdit::textEdited, problem_, &QWidget::hide);
    amount_->setFocus();
    resize(widthIn(context, kAskWidth), sizeHint().height());
}

void RecoveredDialog::save() {
    const std::string typed = amount_->text().trimmed().toStdString();
    const std::string inAnalysisForm =
        inAnalysisNumbers(typed, context_.language.currentLanguageEntry().numbers);
    // When the conversion from the language's style gives nothing, the text is parsed as typed;
    // this is how an amount in the analysis's own form gets through.
    const auto value = parseAmount(inAnalysisForm.empty() ? typed : inAnalysisForm);
    const auto cents = value ? roundedCents(*value) : std::nullopt;
    // Refuses text that is no amount, a value that roundedCents() gives no cents for, and anything
    // of 0 cents or less, including a small amount that rounds to 0. The dialog stays open with
    // the text selected for another try.
    if (!cents || *cents <= 0) {
        problem_->show();
        amount_->setFocus();
        amount_->selectAll();
        return;
    }
    // After a new run the row would name another pair, so nothing is recorded and the dialog just
    // closes. The note is read afresh to go along with the new status.
    if (context_.controller.result() == result_)
        record(context_, row_, ReviewStatus::recovered, currentNote(context_, row_), *cents);
    accept();
}

NoteDialog::NoteDialog(const AppContext& context, std::size_t row, QWidget* parent)
    : QDialog(parent),
      context_(context),
      row_(row),
      result_(context.controller.result()),
      note_(new QLineEdit) {
    QVBoxLayout* layout = frame(*this, QStringLiteral("noteDialog"), context.text("Note"),
                                pairRowsText(context, *result_, row));
    note_->setObjectName(QStringLiteral("noteField"));
    note_->setAlignment(leadingAlignment());
    note_->setText(QString::fromStdString(currentNote(context, row)));
    // The field has no label tied to it, so this gives screen readers its name.
    note_->setAccessibleName(context.text("Note"));
    auto* hint =
        makeLabel(context.text("The pair keeps its status."), {TextStyle::bodySmall, 400, "muted"});
    layout->addWidget(note_);
    layout->addWidget(hint);
    QPushButton* save = addButtons(*this, layout, context, context.text("Save"));
    connect(save, &QPushButton::clicked, this, &NoteDialog::save);
    note_->setFocus();
    resize(widthIn(context, kAskWidth), sizeHint().height());
}

void NoteDialog::save() {
    const std::string note = note_->text().trimmed().toStdString();
    // An unchanged note adds no decision to the history. Clearing an existing note is a change and
    // is recorded.
    if (context_.controller.result() == result_ && note != currentNote(context_, row_)) {
        const Decision* current = context_.controller.decisionOfRow(row_);
        // Every decision carries status, note and amount together, so the two that are not edited
        // are passed on; leaving the amount out would drop it from a recovered pair. On an
        // undecided pair the note is recorded with the status open.
        record(context_, row_, current ? current->status : ReviewStatus::open, note,
               current ? current->recoveredCents : std::nullopt);
    }
    accept();
}

// Filled once from the controller and keeps neither context nor result, so decisions made later do
// not appear in an open dialog.
HistoryDialog::HistoryDialog(const AppContext& context, std::size_t row, QWidget* parent)
    : QDialog(parent), table_(new QTableWidget(0, historyColumns)) {
    const auto result = context.controller.result();
    QVBoxLayout* layout = frame(*this, QStringLiteral("historyDialog"), context.text("History"),
                                pairRowsText(context, *result, row));
    const std::vector<Decision> decisions = context.controller.historyOfRow(row);
    table_->setObjectName(QStringLiteral("historyTable"));
    // The rows have to exist before put() sets items in them.
    table_->setRowCount(static_cast<int>(decisions.size()));
    table_->setHorizontalHeaderLabels({context.text("Status"), context.text("Amount"),
                                       context.text("Note"), context.text("Who"),
                                       context.text("When (UTC)")});
    // Amounts end at the trailing edge, as in the result table; the rest start at the leading.
    const auto put = [this](int line, int column, const QString& text) {
        // The table takes ownership of the item. The flags leave out editing but keep the text
        // selectable as a row.
        auto* item = new QTableWidgetItem(text);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setTextAlignment((column == amountColumn ? Qt::AlignTrailing : Qt::AlignLeading) |
                               Qt::AlignVCenter);
        table_->setItem(line, column, item);
    };
    for (std::size_t i = 0; i < decisions.size(); ++i) {
        const Decision& decision = decisions[i];
        const int line = static_cast<int>(i);
        put(line, statusColumn, statusLabel(context.language, decision.status));
        put(line, amountColumn,
            decision.recoveredCents
                ? shownFigure(context.language, recoveredAmountText(*decision.recoveredCents))
                : QString());
        put(line, noteColumn, QString::fromStdString(decision.note));
        put(line, whoColumn, QString::fromStdString(decision.user));
        // "2026-12-18T06:45:09Z" as "2026-12-18 06:45:09": the header says UTC. Isolated left
        // to right, so that a right-to-left table does not put the time before the date.
        QString when = QString::fromStdString(decision.timeUtc);
        when.replace(u'T', u' ').remove(u'Z');
        put(line, whenColumn, QChar(0x2066) + when + QChar(0x2069));  // LRI ... PDI
    }
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves on to the Close button instead of from cell to cell.
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(true);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* header = table_->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    header->setHighlightSections(false);
    // The note takes the width the other columns leave and wraps inside it, which is why no
    // horizontal scroll bar is needed.
    header->setSectionResizeMode(noteColumn, QHeaderView::Stretch);
    if (QTableWidgetItem* amount = table_->horizontalHeaderItem(amountColumn))
        amount->setTextAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    layout->addWidget(table_, 1);
    // The menu disables the history for such a pair, but showHistory() can be called without the
    // menu.
    if (decisions.empty()) {
        auto* none = makeLabel(context.text("No decisions yet."), {TextStyle::body, 400, "muted"});
        none->setObjectName(QStringLiteral("historyEmpty"));
        layout->addWidget(none);
    }
    auto* close = new QPushButton(context.text("Close"));
    close->setObjectName(QStringLiteral("historyCloseButton"));
    close->setProperty("role", QStringLiteral("filled"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(close);
    layout->addLayout(actions);
    // Enter closes the list; it is for reading.
    close->setFocus();
    resize(widthIn(context, kHistoryWidth), kHistoryHeight);
}

void HistoryDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once laid out: the window's style (bold, padded header cells) applies only then.
    QMetaObject::invokeMethod(this, &HistoryDialog::fitToLines, Qt::QueuedConnection);
}

// The columns as wide as their texts, the note taking the rest; as tall as the lines, within
// the window, centred over it.
void HistoryDialog::fitToLines() {
    // Widths come before heights, because the room left to the note decides how many lines it
    // wraps to.
    for (const int column : {statusColumn, amountColumn, whoColumn, whenColumn})
        table_->resizeColumnToContents(column);
    table_->resizeRowsToContents();
    int lines = table_->horizontalHeader()->height() + 2 * table_->frameWidth();
    for (int line = 0; line < table_->rowCount(); ++line) lines += table_->rowHeight(line);
    // The dialog's height without its table, plus what the table needs. In a dialog 380 high with
    // a table of 250, the rest takes 130; a header of 30, a frame of 1 on both edges and three
    // rows of 30 make 122, so 252 is wanted.
    const int wanted = height() - table_->height() + lines;
    const QWidget* window = parentWidget();
    const int room = window ? window->height() - kWindowRoom : wanted;
    // With more lines than the window has room for, the dialog stops at that height and the table
    // scrolls.
    resize(width(), std::min(wanted, room));
    // Resizing keeps the top left corner in place, so the dialog has to be centred again
    // afterwards.
    if (window) move(window->mapToGlobal(window->rect().center()) - rect().center());
}

}  // namespace tessaline

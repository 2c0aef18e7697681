#include "ui/results/table_block.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "session/copied_rows.h"
#include "ui/languages/number_style.h"
#include "ui/results/pair_view.h"
#include "ui/results/result_table_model.h"
#include "ui/results/result_table_view.h"
#include "ui/results/review_actions.h"
#include "ui/results/sort_header.h"
#include "ui/theme/icons.h"
#include "ui/widgets/combo_box.h"
#include "ui/widgets/text_label.h"

namespace tessaline {
namespace {

constexpr int kSearchIconSize = 18;
constexpr int kBlockSpacing = 10;
// Room the scrolling panel keeps around its column (its margins above and below), so that the
// whole block, table and all, fits in the panel once scrolled to.
constexpr int kPanelRoom = 40;

// The compact search field: a magnifier at its start inside the outlined box. The window's
// style gives every tool button a 48-pixel touch target; the field's clear button is one, and
// at that size it would be cut by the 34-pixel field, so the field lets it keep its own size.
QWidget* searchBox(const AppContext& context, QLineEdit* edit) {
    auto* box = new QFrame;
    box->setProperty("role", QStringLiteral("field"));
    auto* icon = new QLabel;
    icon->setPixmap(tintedPixmap(QStringLiteral("search"), context.theme.colors.onSurfaceVariant,
                                 kSearchIconSize));
    edit->setStyleSheet(QStringLiteral("QToolButton { min-width: 0; min-height: 0; padding: 0; }"));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(12, 0, 6, 0);
    layout->setSpacing(8);
    layout->addWidget(icon);
    layout->addWidget(edit, 1);
    return box;
}

QAbstractScrollArea* scrollingAncestor(QWidget* widget) {
    for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(parent)) return area;
    return nullptr;
}

}  // namespace

TableBlock::TableBlock(const AppContext& context, std::shared_ptr<const AnalysisResult> result,
                       QWidget* parent)
    : QWidget(parent),
      context_(context),
      numbers_(context.language.currentLanguageEntry().numbers),
      shownTable_(context.controller.shownTableIndex()),
      heading_(heading(*result)),
      search_(new QLineEdit),
      searchBox_(searchBox(context, search_)),
      view_(new ResultTableView(context.theme.colors.primary)),
      note_(makeLabel(QString(), {TextStyle::bodySmall, 400, "muted"})) {
    setObjectName(QStringLiteral("tableBlock"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kBlockSpacing);
    layout->addWidget(heading_);

    search_->setObjectName(QStringLiteral("searchField"));
    search_->setPlaceholderText(context.text("Search rows"));
    search_->setClearButtonEnabled(true);
    search_->setAlignment(leadingAlignment());
    // Empty after a new result or a table change (the controller clears its search then); a
    // block rebuilt for another layout picks up the search under way.
    search_->setText(QString::fromStdString(context.controller.search()));
    // A figure typed as the interface language writes it also finds the amounts shown so.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const std::string query = text.toStdString();
        context_.controller.setSearch(query, inAnalysisNumbers(query, numbers_));
    });
    layout->addWidget(searchBox_);

    model_ = new ResultTableModel(
        std::move(result), shownTable_, context.theme,
        [&context](const QString& text) { return context.language.translate(text); }, numbers_,
        this);
    view_->setObjectName(QStringLiteral("resultTable"));
    view_->setModel(model_);
    view_->onOpen = [this](int row) { openPair(row); };
    view_->onCopy = [this] { copyPickedRows(); };
    view_->onMenuKey = [this](const QPoint& at) { showMenu(at); };
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, &TableBlock::showMenu);
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // The status column is the view's, not the table's: it does not sort.
        if (column == model_->statusColumn()) return;
        context_.controller.sortByColumn(static_cast<std::size_t>(model_->tableColumn(column)));
    });
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TableBlock::pickedInView);
    layout->addWidget(view_);
    note_->setObjectName(QStringLiteral("rowsNote"));
    layout->addWidget(note_);
}

QWidget* TableBlock::heading(const AnalysisResult& result) {
    if (result.tables.size() == 1) {
        auto* title =
            makeLabel(context_.language.translate(QString::fromStdString(result.tables[0].title)),
                      {TextStyle::titleMedium, 700});
        title->setObjectName(QStringLiteral("tableTitle"));
        return title;
    }
    auto* choice = new ComboBox(context_.theme.colors.onSurfaceVariant);
    choice->setObjectName(QStringLiteral("tableChoice"));
    for (const ResultTable& table : result.tables)
        choice->addItem(QStringLiteral("%1 (%2)")
                            .arg(QString::fromStdString(table.title))
                            .arg(table.rows.size()));
    choice->setCurrentIndex(static_cast<int>(shownTable_));
    choice->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(choice, &QComboBox::activated, this, [this](int index) {
        context_.controller.selectTable(index < 0 ? 0 : static_cast<std::size_t>(index));
    });
    return choice;
}

void TableBlock::refresh(const ReviewCounts& review) {
    const QString search = QString::fromStdString(context_.controller.search());
    // The controller may set the search itself (to bring a finding's row into view).
    if (search_->text() != search) {
        const QSignalBlocker quiet(search_);
        search_->setText(search);
    }
    showRows(review.hiddenDismissed);
    const auto& sort = context_.controller.rowSort();
    showStatuses(review.anyDecided());
    view_->sortHeader()->showSort(sort ? model_->viewColumn(sort->column) : -1,
                                  sort && sort->descending);
    showPickedRow();
}

void TableBlock::showRows(std::size_t hiddenDismissed) {
    const AppController& controller = context_.controller;
    Query query{controller.search(), controller.rowSort(), controller.showDismissed(),
                hiddenDismissed};
    if (shownQuery_ == query) return;
    shownQuery_ = std::move(query);
    const auto visible = context_.controller.visibleRowIndices();
    const std::size_t shown = std::min(visible.size(), kShownRows);
    model_->setRows({visible.begin(), visible.begin() + static_cast<std::ptrdiff_t>(shown)});
    if (columnsFitted_) {
        view_->fitRowsToContents();
    } else {
        view_->fitToContents();
        columnsFitted_ = true;
    }
    note_->setVisible(visible.size() > kShownRows);
    note_->setText(QStringLiteral("Showing %1 of %2 rows. Export the CSV for all of them.")
                       .arg(kShownRows)
                       .arg(visible.size()));
    fitHeightToPanel();
}

// The status column, first, while some pair of the first table has a decision; the columns are
// measured again when it comes or goes.
void TableBlock::showStatuses(bool anyDecided) {
    const bool shown = model_->statusColumn() >= 0;
    const bool wanted = anyDecided && shownTable_ == 0;
    if (!wanted) {
        if (!shown) return;
        model_->showStatuses({});
    } else if (shown) {
        model_->statusesChanged();
        return;
    } else {
        model_->showStatuses([this](std::size_t row) {
            const Decision* decision = context_.controller.decisionOfRow(row);
            if (decision == nullptr) return ShownStatus{};
            return ShownStatus{statusChipText(context_.language, decision),
                               statusColor(decision->status, context_.theme),
                               QString::fromStdString(decision->note)};
        });
    }
    view_->fitToContents();
}

// Picks the controller's row in the view, when shown, and keeps it in the table's view. A row
// newly picked elsewhere (a finding) also brings the table into the panel's view.
void TableBlock::showPickedRow() {
    const auto& picked = context_.controller.selectedRow();
    const bool pickedElsewhere = picked != pickedRow_;
    pickedRow_ = picked;
    const int row = picked ? model_->rowOf(*picked) : -1;
    if (row == view_->selectedRow()) return;
    showingPickedRow_ = true;
    if (row < 0) {
        view_->clearSelection();
    } else {
        view_->pickRow(row);
    }
    showingPickedRow_ = false;
    if (row < 0 || !pickedElsewhere) return;
    // Once the panel has laid out the rows just shown.
    QMetaObject::invokeMethod(this, &TableBlock::showTableInPanel, Qt::QueuedConnection);
}

// The whole block, which its table's height limit lets fit, else its bottom edge.
void TableBlock::showTableInPanel() {
    auto* panel = qobject_cast<QScrollArea*>(panel_.data());
    if (panel == nullptr || panel->widget() == nullptr || !isVisible()) return;
    const QRect block(mapTo(panel->widget(), QPoint(0, 0)), size());
    panel->ensureVisible(block.center().x(), block.center().y(), 0, block.height() / 2);
}

void TableBlock::pickedInView() {
    if (showingPickedRow_) return;
    const int row = view_->selectedRow();
    pickedRow_ = row < 0 ? std::nullopt : std::optional<std::size_t>(model_->tableRow(row));
    context_.controller.selectRow(pickedRow_);
}

void TableBlock::showMenu(const QPoint& at) {
    const QModelIndex index = view_->indexAt(at);
    if (index.isValid()) view_->pickRow(index.row());  // the menu acts on the row clicked
    const int row = view_->selectedRow();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("tableMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* open = menu->addAction(context_.text("Open pair"));
    open->setObjectName(QStringLiteral("openPairAction"));
    open->setEnabled(row >= 0 && context_.controller.pairOfRow(model_->tableRow(row)));
    connect(open, &QAction::triggered, this, [this, row] { openPair(row); });
    QAction* copy = menu->addAction(context_.text("Copy"));
    copy->setObjectName(QStringLiteral("copyAction"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutVisibleInContextMenu(true);
    copy->setEnabled(row >= 0);
    connect(copy, &QAction::triggered, this, &TableBlock::copyPickedRows);
    // The review acts on the pairs of the first table, whose rows the controller knows them by.
    if (row >= 0 && shownTable_ == 0) addReviewActions(*menu, context_, model_->tableRow(row));
    menu->popup(view_->viewport()->mapToGlobal(at));
}

// Without the header: the rows paste under a sheet's own header, or into a message, as rows.
void TableBlock::copyPickedRows() {
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : view_->selectionModel()->selectedRows())
        rows.push_back(model_->tableRow(index.row()));
    if (rows.empty()) return;
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(tabSeparatedRows(model_->table(), rows)));
}

void TableBlock::openPair(int row) {
    if (row >= 0 && row < model_->rowCount()) openPairView(context_, model_->tableRow(row));
}

// The header's bold, padded style applies only once the block is inside the window, so the
// columns are measured again when it is shown; measured before, a header wider than its cells
// ("Zeilen" over "2 & 4") would be cut. The panel around it is known from then on too.
void TableBlock::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!panel_) {
        panel_ = scrollingAncestor(this);
        if (panel_) panel_->viewport()->installEventFilter(this);
    }
    view_->fitToContents();
    fitHeightToPanel();
}

bool TableBlock::eventFilter(QObject* watched, QEvent* event) {
    if (panel_ && watched == panel_->viewport() && event->type() == QEvent::Resize)
        fitHeightToPanel();
    return QWidget::eventFilter(watched, event);
}

// The table may take what the panel shows less the block's other parts, so that scrolled to,
// the heading, the search field, the header and the note are all in view while the rows
// scroll.
void TableBlock::fitHeightToPanel() {
    if (!panel_) return;
    int others =
        heading_->sizeHint().height() + searchBox_->sizeHint().height() + 2 * kBlockSpacing;
    if (!note_->isHidden()) others += note_->sizeHint().height() + kBlockSpacing;
    view_->setHeightLimit(panel_->viewport()->height() - others - kPanelRoom);
}

}  // namespace tessaline

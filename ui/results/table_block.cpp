#include "ui/results/table_block.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/results/cell_delegate.h"
#include "ui/results/result_table_model.h"
#include "ui/theme/icons.h"
#include "ui/widgets/combo_box.h"
#include "ui/widgets/text_label.h"

namespace tessaline {
namespace {

constexpr int kSearchIconSize = 18;

// The compact search field: a magnifier at its start inside the outlined box.
QWidget* searchBox(const AppContext& context, QLineEdit* edit) {
    auto* box = new QFrame;
    box->setProperty("role", QStringLiteral("field"));
    auto* icon = new QLabel;
    icon->setPixmap(tintedPixmap(QStringLiteral("search"), context.theme.colors.onSurfaceVariant,
                                 kSearchIconSize));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(12, 0, 6, 0);
    layout->setSpacing(8);
    layout->addWidget(icon);
    layout->addWidget(edit, 1);
    return box;
}

}  // namespace

FittedTableView::FittedTableView(QWidget* parent) : QTableView(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void FittedTableView::fitHeight() {
    int height = horizontalHeader()->height() + 2 * frameWidth();
    if (model() != nullptr)
        for (int row = 0; row < model()->rowCount(); ++row) height += rowHeight(row);
    if (horizontalHeader()->length() > viewport()->width())
        height += horizontalScrollBar()->sizeHint().height();
    if (height != this->height()) setFixedHeight(height);
}

void FittedTableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitHeight();
}

TableBlock::TableBlock(const AppContext& context, std::shared_ptr<const AnalysisResult> result,
                       QWidget* parent)
    : QWidget(parent),
      context_(context),
      shownTable_(std::min(context.controller.tableIndex(), result->tables.size() - 1)),
      search_(new QLineEdit),
      view_(new FittedTableView),
      note_(makeLabel(QString(), {TextStyle::bodySmall, 400, "muted"})) {
    setObjectName(QStringLiteral("tableBlock"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(heading(*result));

    search_->setObjectName(QStringLiteral("searchField"));
    search_->setPlaceholderText(context.text("Search rows"));
    search_->setClearButtonEnabled(true);
    search_->setAlignment(leadingAlignment());
    // Empty after a new result or a table change (the controller clears its search then); a
    // block rebuilt for another layout picks up the search under way.
    search_->setText(QString::fromStdString(context.controller.search()));
    connect(search_, &QLineEdit::textChanged, this,
            [this](const QString& text) { context_.controller.setSearch(text.toStdString()); });
    layout->addWidget(searchBox(context, search_));

    model_ = new ResultTableModel(
        std::move(result), shownTable_, context.theme,
        [&context](const QString& text) { return context.language.translate(text); }, this);
    view_->setObjectName(QStringLiteral("resultTable"));
    view_->setModel(model_);
    view_->setItemDelegate(new CellDelegate(view_));
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setSortingEnabled(false);
    view_->setWordWrap(true);
    view_->verticalHeader()->hide();
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->horizontalHeader()->setMaximumSectionSize(kMaxCellWidth);
    view_->horizontalHeader()->setSectionsClickable(false);
    view_->horizontalHeader()->setHighlightSections(false);
    layout->addWidget(view_);
    note_->setObjectName(QStringLiteral("rowsNote"));
    layout->addWidget(note_);
    refresh();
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

void TableBlock::refresh() {
    const auto visible = context_.controller.visibleRowIndices();
    const std::size_t shown = std::min(visible.size(), kShownRows);
    model_->setRows({visible.begin(), visible.begin() + static_cast<std::ptrdiff_t>(shown)});
    fitToContents();
    note_->setVisible(visible.size() > kShownRows);
    note_->setText(QStringLiteral("Showing %1 of %2 rows. Export the CSV for all of them.")
                       .arg(kShownRows)
                       .arg(visible.size()));
}

// The header's bold, padded style applies only once the block is inside the window, so the
// columns are measured again when it is shown; measured before, a header wider than its cells
// ("Zeilen" over "2 & 4") would be cut.
void TableBlock::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitToContents();
}

void TableBlock::fitToContents() {
    view_->resizeColumnsToContents();
    view_->resizeRowsToContents();
    view_->fitHeight();
}

}  // namespace tessaline

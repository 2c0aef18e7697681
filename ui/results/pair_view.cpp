#include "ui/results/pair_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMetaObject>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/context/controller_observer.h"
#include "ui/results/result_texts.h"
#include "ui/results/review_actions.h"
#include "ui/results/review_labels.h"
#include "ui/results/severity_dot.h"
#include "ui/results/status_chip.h"
#include "ui/theme/status_palette.h"
#include "ui/widgets/text_label.h"

namespace tessaline {
namespace {

// Wide enough for two values of a usual ledger side by side on a line each.
constexpr int kDialogWidth = 760;
// Kept free around the dialog inside the window.
constexpr int kWindowRoom = 64;
// Shown at first, until the lines are measured.
constexpr int kFirstHeight = 420;
// The column names take at most this much; the two rows share the rest.
constexpr int kNameColumnMax = 220;

enum PairColumn { nameColumn, firstColumn, secondColumn, pairColumnCount };

QTableWidgetItem* item(std::string_view text, bool marked, const QBrush& tint) {
    auto* made = new QTableWidgetItem(plainText(text));
    made->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (marked) {
        QFont font = made->font();
        font.setBold(true);
        made->setFont(font);
        made->setBackground(tint);
    }
    return made;
}

// The reason as the pair's finding words it, in the interface language; none for a table
// whose rows have no findings.
QWidget* reason(const AppContext& context, std::size_t resultRow) {
    const auto finding = context.controller.findingOfShownRow(resultRow);
    if (!finding) return nullptr;
    const Finding found = context.controller.result()->findings[*finding];
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(severityDot(severityColor(found.severity, context.theme)), 0, Qt::AlignTop);
    auto* text = makeLabel(shownText(context.language, found.detail, found.detailTemplate), {});
    text->setObjectName(QStringLiteral("pairReason"));
    layout->addWidget(text, 1);
    return line;
}

// A line per column of the file: its name, then the value in each row. Values that differ are
// bold on a tint, and so is their column's name, so the eye finds them down the list.
QTableWidget* sideBySide(const AppContext& context, const AppController::PairInTable& pair) {
    const LoadedTable& loaded = *pair.table;
    const auto& headers = loaded.headers();
    auto* table = new QTableWidget(static_cast<int>(headers.size()), pairColumnCount);
    table->setObjectName(QStringLiteral("pairTable"));
    const auto rowHeader = [&](std::size_t row) {
        return context.language.translate(
            QStringLiteral("Row {row}"),
            {{QStringLiteral("row"), QString::number(loaded.row(row).rowNumber())}});
    };
    table->setHorizontalHeaderLabels(
        {context.text("Column"), rowHeader(pair.rows.first), rowHeader(pair.rows.second)});
    const QBrush tint(withOpacity(context.theme.status.caution, kDifferenceTintOpacity));
    for (std::size_t column = 0; column < headers.size(); ++column) {
        const std::string_view first = loaded.row(pair.rows.first).cell(column);
        const std::string_view second = loaded.row(pair.rows.second).cell(column);
        const bool differs = first != second;
        const int line = static_cast<int>(column);
        table->setItem(line, nameColumn, item(headers[column], differs, tint));
        table->setItem(line, firstColumn, item(first, differs, tint));
        table->setItem(line, secondColumn, item(second, differs, tint));
    }
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false);
    table->setWordWrap(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* header = table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setSectionResizeMode(firstColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(secondColumn, QHeaderView::Stretch);
    return table;
}

}  // namespace

PairView::PairView(const AppContext& context, std::size_t resultRow,
                   const AppController::PairInTable& pair, QWidget* parent)
    : QDialog(parent),
      context_(context),
      resultRow_(resultRow),
      result_(context.controller.result()),
      table_(sideBySide(context, pair)),
      status_(new StatusChip) {
    setObjectName(QStringLiteral("pairView"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setProperty("role", QStringLiteral("window"));
    setAttribute(Qt::WA_StyledBackground);
    const QString title = context.language.translate(
        QStringLiteral("Rows {a} and {b}"),
        {{QStringLiteral("a"), QString::number(pair.table->row(pair.rows.first).rowNumber())},
         {QStringLiteral("b"), QString::number(pair.table->row(pair.rows.second).rowNumber())}});
    setWindowTitle(title);

    auto* heading = makeLabel(title, {TextStyle::titleMedium, 700});
    heading->setObjectName(QStringLiteral("pairTitle"));
    auto* legend = makeLabel(context.text("Values that differ are highlighted."),
                             {TextStyle::bodySmall, 400, "muted"});
    legend->setObjectName(QStringLiteral("pairLegend"));
    auto* close = new QPushButton(context.text("Close"));
    close->setObjectName(QStringLiteral("pairCloseButton"));
    close->setProperty("role", QStringLiteral("filled"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    // The review acts on the pairs of the first table, whose rows the controller knows them by.
    const bool reviewable =
        context.controller.shownTableIndex() == 0 && canReviewRow(context, resultRow);
    if (reviewable) {
        auto* review = new QPushButton(context.text("Set status"));
        review->setObjectName(QStringLiteral("pairStatusButton"));
        review->setProperty("role", QStringLiteral("outlined"));
        auto* menu = new QMenu(review);
        menu->setObjectName(QStringLiteral("pairStatusMenu"));
        // Made anew each time, with the status current then checked.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            menu->clear();
            addReviewActions(*menu, context_, resultRow_);
        });
        review->setMenu(menu);
        actions->addWidget(review);
    }
    actions->addWidget(close);
    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(12);
    titleLine->addWidget(heading, 0, Qt::AlignVCenter);
    titleLine->addWidget(status_, 0, Qt::AlignVCenter);
    titleLine->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(12);
    layout->addLayout(titleLine);
    if (QWidget* why = reason(context, resultRow)) layout->addWidget(why);
    layout->addWidget(table_, 1);
    layout->addWidget(legend);
    layout->addLayout(actions);
    // Enter closes the view; the values are for reading.
    close->setFocus();
    const int room = parent ? parent->width() - kWindowRoom : kDialogWidth;
    resize(std::min(kDialogWidth, room), kFirstHeight);
    if (context.controller.shownTableIndex() == 0) {
        new ControllerObserver(context.controller, this, [this] { showStatus(); });
        showStatus();
    }
}

// The chip follows the pair's decision while the result it was opened for is shown.
void PairView::showStatus() {
    if (context_.controller.result() != result_) return;
    const Decision* decision = context_.controller.decisionOfRow(resultRow_);
    status_->setStatus(statusChipText(context_.language, decision),
                       decision ? statusColor(decision->status, context_.theme) : QColor());
}

void PairView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once laid out: the window's style (bold, padded header cells) applies and the columns
    // have their widths.
    QMetaObject::invokeMethod(this, &PairView::fitToLines, Qt::QueuedConnection);
}

// As wide as kDialogWidth and as tall as the lines need, within the window, centred over it.
void PairView::fitToLines() {
    table_->resizeColumnToContents(nameColumn);
    table_->setColumnWidth(nameColumn, std::min(table_->columnWidth(nameColumn), kNameColumnMax));
    table_->resizeRowsToContents();
    int lines = table_->horizontalHeader()->height() + 2 * table_->frameWidth();
    for (int row = 0; row < table_->rowCount(); ++row) lines += table_->rowHeight(row);
    const int wanted = height() - table_->height() + lines;
    const QWidget* window = parentWidget();
    const int room = window ? window->height() - kWindowRoom : wanted;
    resize(width(), std::min(wanted, room));
    if (window) move(window->mapToGlobal(window->rect().center()) - rect().center());
}

// The values wrap in the widths their columns have, which follow the dialog's.
void PairView::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    table_->resizeRowsToContents();
}

bool openPairView(const AppContext& context, std::size_t resultRow) {
    const auto pair = context.controller.pairOfRow(resultRow);
    if (!pair) return false;
    // Parented to the window, which outlives the rebuilds that may delete the table.
    (new PairView(context, resultRow, *pair, context.window))->open();
    return true;
}

}  // namespace tessaline

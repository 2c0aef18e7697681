/*
 * Draws the card of one input and lets the user pick its file. The constructor makes the widgets
 * once and ends with refresh(), which sets all that depends on whether the controller holds a
 * table under the input's id. The card keeps no loaded state of its own, so refresh() can be
 * called at any time and moves the card in either direction. The click handler only starts
 * chooseTableFile and does not call refresh() itself.
 */
#include "ui/input/file_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/input/load_table_file.h"
#include "ui/theme/icons.h"
#include "ui/theme/text_styles.h"
#include "ui/widgets/clamped_text.h"
#include "ui/widgets/painted_pixmap.h"
#include "ui/widgets/text_label.h"

namespace tessaline {
namespace {

constexpr int kBadgeRadius = 13;
constexpr int kBadgeDigitSize = 13;
constexpr int kBadgeCheckSize = 16;
const QString kSeparator = QStringLiteral(" \u00B7 ");

// The badge: a filled circle with a digit or a glyph in its centre.
QPixmap badgePixmap(const QColor& fill, const std::function<void(QPainter&, QRectF)>& drawCentre,
                    qreal ratio) {
    // A radius of 13 gives a badge 26 wide, the same size the constructor fixes for the label.
    const int diameter = 2 * kBadgeRadius;
    return paintedPixmap({diameter, diameter}, ratio, fill, [&](QPainter& painter) {
        const QRectF area(0, 0, diameter, diameter);
        painter.drawEllipse(area);
        // Drawn after the circle, so the digit or check lies on top of it.
        drawCentre(painter, area);
    });
}

}  // namespace

QString loadedFileLine(const LoadedTable& table) {
    QString line = QString::fromStdString(table.fileName());
    // A sheet name goes in the middle: "people.xlsx · Q1 · 12 rows"; without one the line is
    // "people.csv · 12 rows".
    if (table.sheetName()) line += kSeparator + QString::fromStdString(*table.sheetName());
    return line + kSeparator + QString::number(table.rowCount()) + QStringLiteral(" rows");
}

// The context and the input are kept as references, so both must outlive the card; passing a
// temporary for either would leave it dangling.
FileCard::FileCard(const AppContext& context, const InputSpec& input, int position, QWidget* parent)
    : QFrame(parent),
      context_(context),
      input_(input),
      position_(position),
      badge_(new QLabel),
      line_(new ClampedLabel(QString(), 1)),
      button_(new QPushButton) {
    setObjectName(QStringLiteral("fileCard"));
    setProperty("role", QStringLiteral("card"));
    badge_->setObjectName(QStringLiteral("fileBadge"));
    badge_->setFixedSize(2 * kBadgeRadius, 2 * kBadgeRadius);
    // Translated once, here, and not in refresh(), so a change of language needs a new card.
    auto* title = makeLabel(context.text(input.label), {TextStyle::titleSmall, 700});
    line_->setObjectName(QStringLiteral("fileLine"));
    line_->setFont(textFont(TextStyle::bodySmall));
    button_->setObjectName(QStringLiteral("chooseFileButton"));
    button_->setProperty("role", QStringLiteral("outlined"));
    // Maximum stops the button from growing beyond the width its own content asks for.
    button_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // Passing this as the receiver ends the connection with the card, so the lambda cannot run on
    // a destroyed one.
    connect(button_, &QPushButton::clicked, this,
            [this] { chooseTableFile(context_, input_.id, this); });

    auto* heading = new QHBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(badge_);
    heading->addWidget(title, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    layout->addLayout(heading);
    layout->addWidget(line_);
    // Leading rather than left, so the button moves to the right edge in a right-to-left language.
    layout->addWidget(button_, 0, Qt::AlignLeading);
    // Has to come after the widgets are created, because it writes to the badge, the line and the
    // button.
    refresh();
}

void FileCard::refresh() {
    const AppColors& colors = context_.theme.colors;
    // An entry under the input's id is what counts as loaded; found may be dereferenced only in
    // that case.
    const auto found = context_.controller.tables().find(input_.id);
    const bool loaded = found != context_.controller.tables().end();
    // Read on each refresh, so the badge is painted for the pixel ratio the card has now.
    const qreal ratio = devicePixelRatioF();
    if (loaded) {
        const QPixmap check = tintedPixmap(QStringLiteral("check"), Qt::white, kBadgeCheckSize);
        badge_->setPixmap(badgePixmap(
            context_.theme.status.good,
            [&](QPainter& painter, QRectF area) {
                // Centres the check: the middle (13, 13) less half of 16 gives the corner (5, 5),
                // so the glyph spans 5 to 21 of the 26.
                const QPointF corner =
                    area.center() - QPointF(kBadgeCheckSize, kBadgeCheckSize) / 2;
                painter.drawPixmap(corner, check);
            },
            ratio));
        line_->setText(loadedFileLine(*found->second));
        // Clears the "outline" tone that the hint had, which would otherwise stay on the file's
        // line.
        line_->setProperty("tone", QString());
        button_->setText(context_.text("Replace file"));
        button_->setIcon(tintedIcon(QStringLiteral("swap_horiz"), colors.primary, 18));
    } else {
        const QString digit = QString::number(position_);
        badge_->setPixmap(badgePixmap(
            colors.primaryContainer,
            [&](QPainter& painter, QRectF area) {
                painter.setPen(colors.onPrimaryContainer);
                painter.setFont(textFont(TextStyle::body, 700));
                // painter.font() is changed as a copy and set again: the text style gives the
                // family and weight, while the size is fixed in pixels to suit the badge.
                QFont font = painter.font();
                font.setPixelSize(kBadgeDigitSize);
                painter.setFont(font);
                painter.drawText(area, Qt::AlignCenter, digit);
            },
            ratio));
        line_->setText(context_.text(input_.hint));
        line_->setProperty("tone", QStringLiteral("outline"));
        button_->setText(context_.text("Choose CSV or XLSX"));
        button_->setIcon(tintedIcon(QStringLiteral("upload_file"), colors.primary, 18));
    }
    // The badge is only a picture, so its state is also given as text for screen readers: the
    // translated "File loaded", or the position, such as "2".
    badge_->setAccessibleName(loaded ? context_.text("File loaded") : QString::number(position_));
    // A changed style property takes effect only when the style is applied again.
    line_->style()->unpolish(line_);
    line_->style()->polish(line_);
    line_->update();
}

}  // namespace tessaline

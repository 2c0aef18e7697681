/*
 * Lays out a glyph of fixed size beside a text label that takes the remaining width. The label
 * itself holds the message, so setMessage and message() need no second copy.
 */
#include "ui/input/error_banner.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/theme/icons.h"
#include "ui/widgets/text_label.h"

namespace tessaline {
namespace {

constexpr int kGlyphSize = 20;

}  // namespace

ErrorBanner::ErrorBanner(const AppContext& context, QWidget* parent)
    : QFrame(parent), text_(makeLabel(QString(), {})) {
    setObjectName(QStringLiteral("errorBanner"));
    setProperty("role", QStringLiteral("banner"));
    auto* glyph = new QLabel;
    // The glyph is tinted once, from the theme at construction; another theme needs a new banner.
    glyph->setPixmap(
        tintedPixmap(QStringLiteral("error_outline"), context.theme.status.bad, kGlyphSize));
    glyph->setFixedSize(kGlyphSize, kGlyphSize);
    text_->setObjectName(QStringLiteral("errorText"));
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    // Aligned to the top, so the glyph stays beside the first line when the text wraps.
    layout->addWidget(glyph, 0, Qt::AlignTop);
    layout->addWidget(text_, 1);
}

void ErrorBanner::setMessage(const QString& message) { text_->setText(message); }

QString ErrorBanner::message() const { return text_->text(); }

}  // namespace tessaline

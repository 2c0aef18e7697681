#include "ui/results/finding_card.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/results/result_texts.h"
#include "ui/results/severity_dot.h"
#include "ui/theme/status_palette.h"
#include "ui/widgets/text_label.h"

namespace tessaline {

FindingCard::FindingCard(const AppContext& context, const Finding& finding, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("findingCard"));
    setProperty("role", QStringLiteral("card"));
    // Focus by a click only: a list of hundreds of cards stays out of the Tab order, and the
    // table holds the same pairs for the keyboard.
    setFocusPolicy(Qt::ClickFocus);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = makeLabel(shownText(context.language, finding.title, finding.titleTemplate),
                            {TextStyle::body, 600});
    title->setObjectName(QStringLiteral("findingTitle"));
    texts->addWidget(title);
    if (!finding.detail.empty()) {
        auto* detail =
            makeLabel(shownText(context.language, finding.detail, finding.detailTemplate),
                      {TextStyle::bodySmall, 400, "muted"});
        detail->setObjectName(QStringLiteral("findingDetail"));
        texts->addWidget(detail);
    }
    auto* amount = makeLabel(plainText(finding.amount), {TextStyle::body, 700, "", false});
    amount->setObjectName(QStringLiteral("findingAmount"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(severityDot(severityColor(finding.severity, context.theme)), 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    row->addWidget(amount, 0, Qt::AlignTop);
}

// The mark is a style rule on the property, which the style reads again only when told.
void FindingCard::setPicked(bool picked) {
    if (property("picked").toBool() == picked) return;
    setProperty("picked", picked);
    style()->unpolish(this);
    style()->polish(this);
}

void FindingCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onPick) {
        onPick();
        return;
    }
    QFrame::mousePressEvent(event);
}

void FindingCard::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onOpen) {
        onOpen();
        return;
    }
    QFrame::mouseDoubleClickEvent(event);
}

void FindingCard::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onOpen) {
        onOpen();
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace tessaline

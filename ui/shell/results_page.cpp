/*
 * Assembles a page from a bar and a fresh results panel, all in the constructor, and keeps no
 * state of its own. The back button and Escape both call the function the owner passed in, which
 * is expected to remove the page. Theme colours, title and direction are read once here, so a
 * change needs a new page, as MainView's rebuild makes.
 */
#include "ui/shell/results_page.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/results/results_panel.h"
#include "ui/theme/icons.h"
#include "ui/widgets/text_label.h"

namespace tessaline {

ResultsPage::ResultsPage(const AppContext& context, std::function<void()> back, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("resultsPage"));
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("pageHeader"));
    bar->setProperty("role", QStringLiteral("pageHeader"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* backButton = new QToolButton;
    backButton->setObjectName(QStringLiteral("backButton"));
    backButton->setToolTip(context.text("Back"));
    backButton->setIcon(tintedIcon(QStringLiteral("arrow_back"), context.theme.colors.onSurface, 24,
                                   QGuiApplication::layoutDirection() == Qt::RightToLeft));
    // Queued: going back destroys this page, which must not happen inside its own signal.
    connect(backButton, &QToolButton::clicked, this, back, Qt::QueuedConnection);
    // The page owns this shortcut, so Escape stops meaning "back" as soon as the page is deleted.
    // Its connection is queued for the same reason as the button's.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, back, Qt::QueuedConnection);
    auto* title = makeLabel(plainText(context.controller.tool().resultsTitle),
                            {TextStyle::titleMedium, 700, "", false});
    title->setObjectName(QStringLiteral("pageTitle"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 8, 16, 8);
    barLayout->setSpacing(8);
    barLayout->addWidget(backButton);
    barLayout->addWidget(title, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(new ResultsPanel(context), 1);
}

}  // namespace tessaline

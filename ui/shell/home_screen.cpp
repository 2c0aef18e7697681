/*
 * Switches one screen between two arrangements around a single input panel that is kept for the
 * screen's whole life. The constructor builds the empty frame and arrange() fills it;
 * resizeEvent() calls arrange() again when the width crosses the threshold, and the header,
 * divider and results panel are then thrown away and built as needed. Runs and resets go to the
 * controller in the shared context, which is held by reference and must outlive the screen.
 * openResultsPage_ ties the narrow arrangement to a separate results page.
 */
#include "ui/shell/home_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "ui/input/input_panel.h"
#include "ui/input/load_table_file.h"
#include "ui/results/results_panel.h"
#include "ui/shell/app_header.h"

namespace tessaline {

HomeScreen::HomeScreen(const AppContext& context, std::function<void()> openResultsPage,
                       QWidget* parent)
    : QWidget(parent),
      context_(context),
      openResultsPage_(std::move(openResultsPage)),
      layout_(new QVBoxLayout(this)),
      body_(new QHBoxLayout),
      input_(new InputPanel(context, [this] { runIfEnabled(); })) {
    setObjectName(QStringLiteral("homeScreen"));
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(0);
    body_->addWidget(input_);
    layout_->addLayout(body_, 1);
    // Before a layout has sized the screen, width() is Qt's default rather than the real one;
    // resizeEvent() corrects the choice later.
    arrange(width() >= kWideLayoutWidth);
}

bool HomeScreen::canRun() const { return input_->canRunNow(); }

void HomeScreen::runIfEnabled() {
    if (!input_->canRunNow()) return;
    // Taken before the run, so widening the window meanwhile does not change whether the page
    // opens. The guarded pointer turns null if a rebuild deletes the screen before the callback
    // comes.
    const bool startedNarrow = !wide_;
    QPointer<HomeScreen> self(this);
    context_.controller.run([self, startedNarrow](bool succeeded) {
        if (succeeded && startedNarrow && self) self->openResultsPage_();
    });
}

void HomeScreen::chooseFile() {
    const auto& inputs = context_.controller.tool().inputs;
    if (!inputs.empty()) chooseTableFile(context_, inputs.front().id, this);
}

// Window-modal and answered through its signal, so the screen keeps drawing while it is open
// (and tests can answer it). Nothing to lose means nothing to ask.
void HomeScreen::confirmStartOver() {
    const AppController& controller = context_.controller;
    if (controller.tables().empty() && !controller.result()) {
        context_.controller.startOver();
        return;
    }
    auto* question =
        new QMessageBox(QMessageBox::Question, context_.text("Start over"),
                        context_.text("Clear the loaded file, the options and the results?"),
                        QMessageBox::NoButton, this);
    question->setObjectName(QStringLiteral("startOverQuestion"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    question->setWindowModality(Qt::WindowModal);
    QPushButton* clear = question->addButton(context_.text("Start over"), QMessageBox::AcceptRole);
    // Cancel is the default, so pressing Enter at once clears nothing.
    question->setDefaultButton(question->addButton(QMessageBox::Cancel));
    connect(question, &QMessageBox::buttonClicked, this, [this, clear](QAbstractButton* button) {
        if (button == clear) context_.controller.startOver();
    });
    question->open();
}

void HomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = event->size().width() >= kWideLayoutWidth;
    if (wide != wide_) arrange(wide);
}

void HomeScreen::arrange(bool wide) {
    // wide_ starts false, so arranged_ is what lets a first narrow call through.
    if (arranged_ && wide == wide_) return;
    arranged_ = true;
    wide_ = wide;
    delete header_;
    const std::vector<HeaderAction> actions{
        {context_.text("Sample"), [this] { context_.controller.loadSample(); }, std::nullopt,
         QStringLiteral("Load sample")},
        {context_.text("Start over"), [this] { confirmStartOver(); }, QStringLiteral("restart_alt"),
         std::nullopt},
    };
    header_ = new AppHeader(context_, actions, wide);
    layout_->insertWidget(0, header_);
    delete divider_;
    delete results_;
    // The narrow branch creates neither, so stale pointers would be deleted a second time at the
    // next switch.
    divider_ = nullptr;
    results_ = nullptr;
    // Narrow, the results live on their own page: offered from the panel while a result exists.
    input_->offerResults(wide ? std::function<void()>() : openResultsPage_);
    if (wide) {
        input_->setFixedWidth(kInputColumnWidth);
        auto* divider = new QFrame;
        divider->setProperty("role", QStringLiteral("divider"));
        divider->setFixedWidth(1);
        divider_ = divider;
        results_ = new ResultsPanel(context_);
        body_->addWidget(divider_);
        body_->addWidget(results_, 1);
    } else {
        // setFixedWidth() set both limits to 440; both must be lifted for the panel to fill the
        // window again.
        input_->setMinimumWidth(0);
        input_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

}  // namespace tessaline

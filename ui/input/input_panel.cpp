/*
 * Builds the scrolling column once, then keeps it in step with the controller through a single
 * path. The constructor creates the blocks from the tool definition, and each later change goes
 * through redraw(), which reads the controller afresh and sets the visibility, text and enabled
 * state of the blocks. Option fields are the exception to the fixed set: redrawOptions() creates
 * and deletes them as the state requires. User actions leave through the two stored callbacks,
 * while reveal() scrolls to a block after its layout has settled.
 */
#include "ui/input/input_panel.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/context/controller_observer.h"
#include "ui/input/error_banner.h"
#include "ui/input/file_card.h"
#include "ui/input/option_fields.h"
#include "ui/theme/icons.h"
#include "ui/widgets/text_label.h"

namespace tessaline {
namespace {

constexpr int kPanelMargin = 20;
constexpr int kBlockSpacing = 16;

}  // namespace

InputPanel::InputPanel(const AppContext& context, std::function<void()> run, QWidget* parent)
    : QScrollArea(parent),
      context_(context),
      optionsCard_(new QFrame),
      optionsLayout_(new QVBoxLayout(optionsCard_)),
      errorBanner_(new ErrorBanner(context)),
      progress_(new QProgressBar),
      runButton_(new QPushButton),
      showResultsButton_(new QPushButton) {
    setObjectName(QStringLiteral("inputPanel"));
    // Lets the column follow the viewport's width, which matters because there is no horizontal
    // scroll bar to reach anything cut off.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const ToolDefinition& tool = context.controller.tool();

    auto* column = new QWidget;
    column->setProperty("role", QStringLiteral("column"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(kPanelMargin, kPanelMargin, kPanelMargin, kPanelMargin);
    layout->setSpacing(kBlockSpacing);

    auto* headline = makeLabel(context.text(tool.tagline), {TextStyle::headline, 800});
    headline->setObjectName(QStringLiteral("headline"));
    layout->addWidget(headline);
    auto* description = makeLabel(context.text(tool.description), {TextStyle::body, 400, "muted"});
    description->setObjectName(QStringLiteral("description"));
    layout->addWidget(description);

    int position = 1;
    for (const InputSpec& input : tool.inputs) {
        fileCards_.push_back(new FileCard(context, input, position++));
        layout->addWidget(fileCards_.back());
    }

    optionsCard_->setObjectName(QStringLiteral("optionsCard"));
    optionsCard_->setProperty("role", QStringLiteral("card"));
    optionsLayout_->setContentsMargins(16, 16, 16, 16);
    optionsLayout_->setSpacing(14);
    // redrawOptions() indexes this vector by option, so it needs its full length before the first
    // redraw() at the end of this constructor.
    fields_.assign(tool.options.size(), nullptr);
    layout->addWidget(optionsCard_);

    layout->addWidget(errorBanner_);

    progress_->setObjectName(QStringLiteral("busyBar"));
    progress_->setRange(0, 0);  // indeterminate
    progress_->setTextVisible(false);
    layout->addWidget(progress_);

    runButton_->setObjectName(QStringLiteral("runButton"));
    runButton_->setProperty("role", QStringLiteral("filled"));
    runButton_->setText(context.text(tool.runLabel));
    runButton_->setIcon(
        tintedIcon(QStringLiteral("play_arrow"), context.theme.colors.onPrimary, 20));
    connect(runButton_, &QPushButton::clicked, this, [run = std::move(run)] { run(); });
    layout->addWidget(runButton_);

    showResultsButton_->setObjectName(QStringLiteral("showResultsButton"));
    showResultsButton_->setProperty("role", QStringLiteral("outlined"));
    showResultsButton_->setText(context.text("Show results"));
    showResultsButton_->setIcon(
        // The back arrow turned to point forwards, in the reading direction.
        tintedIcon(QStringLiteral("arrow_back"), context.theme.colors.primary, 20,
                   QGuiApplication::layoutDirection() != Qt::RightToLeft));
    // The callback is looked up at click time, so a later offerResults() takes effect without
    // reconnecting; calling an empty std::function would throw.
    connect(showResultsButton_, &QPushButton::clicked, this, [this] {
        if (openResults_) openResults_();
    });
    layout->addWidget(showResultsButton_);

    auto* privacy =
        makeLabel(context.text("Your files are read on this device and never uploaded."),
                  {TextStyle::bodySmall, 400, "outline"});
    privacy->setObjectName(QStringLiteral("privacyNote"));
    privacy->setAlignment(Qt::AlignCenter);
    layout->addWidget(privacy);
    layout->addStretch(1);
    setWidget(column);

    new ControllerObserver(context.controller, this, [this] { redraw(); });
    redraw();
}

bool InputPanel::canRunNow() const {
    return context_.controller.canRun() && !context_.controller.busy();
}

void InputPanel::offerResults(std::function<void()> open) {
    // Stored before redrawing because redraw() tests it to decide whether the button shows.
    openResults_ = std::move(open);
    redraw();
}

void InputPanel::redraw() {
    const AppController& controller = context_.controller;
    for (FileCard* card : fileCards_) card->refresh();
    redrawOptions();
    const QString message = QString::fromStdString(controller.error().value_or(std::string()));
    // Both flags compare the controller with what the widgets still show, so they must be computed
    // before the setters below. An unchanged message in a visible banner does not scroll again; a
    // different one does.
    const bool newError =
        controller.error() && (errorBanner_->isHidden() || errorBanner_->message() != message);
    const bool runStarted = controller.busy() && progress_->isHidden();
    errorBanner_->setVisible(controller.error().has_value());
    errorBanner_->setMessage(message);
    progress_->setVisible(controller.busy());
    runButton_->setEnabled(canRunNow());
    showResultsButton_->setVisible(openResults_ && controller.result());
    // When both apply, the error wins, so only one scroll is queued.
    if (newError)
        reveal(errorBanner_);
    else if (runStarted)
        reveal(progress_);
}

// Deferred until the column has been laid out with the block shown, so that the scroll range
// includes it. Only when the block appears: the user's own scrolling is never fought.
void InputPanel::reveal(QWidget* block) {
    // With the block as context object, Qt drops the pending call if the block is destroyed first.
    QTimer::singleShot(0, block, [this, block] {
        widget()->layout()->activate();
        ensureWidgetVisible(block, 0, kPanelMargin);
    });
}

// Fields keep their place in the order of the tool's options; one is made when its option
// becomes visible or no longer fits the state, and dropped when the option is hidden.
void InputPanel::redrawOptions() {
    const auto& options = context_.controller.tool().options;
    bool anyVisible = false;
    for (std::size_t i = 0; i < options.size(); ++i) {
        // A reference to the slot itself, so the assignments below update fields_.
        OptionField*& field = fields_[i];
        const bool visible = isOptionVisible(context_.controller, options[i]);
        anyVisible = anyVisible || visible;
        if (field && (!visible || field->needsRebuild())) {
            // Immediate deletion also takes the field out of the layout, keeping layout positions
            // equal to the count of filled slots used below.
            delete field;
            field = nullptr;
        }
        if (visible && !field) {
            // The field keeps a reference to this option, so the tool's options must stay in place
            // as long as the field lives.
            field = makeOptionField(context_, options[i]);
            int place = 0;
            // Counts the filled slots before this one, already settled in this pass. With options
            // 0 to 3 and only option 1 hidden, option 3 gets place 2.
            for (std::size_t before = 0; before < i; ++before) place += fields_[before] ? 1 : 0;
            optionsLayout_->insertWidget(place, field);
        } else if (field) {
            // A field made in this pass skips this, since its constructor has already read the
            // stored value.
            field->refresh();
        }
    }
    optionsCard_->setVisible(anyVisible);
}

}  // namespace tessaline

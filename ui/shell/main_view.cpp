/*
 * Owns the context that both screens share and swaps the screens inside a stack. Shortcuts act on
 * the current home screen, while dropped files go straight to the loader. A language or theme
 * change runs clearView(), then buildView(), which restores an open results page. home_ and page_
 * are guarded pointers that become null on deletion, so slots test them instead of tracking
 * rebuilds. The notice sits outside the stack and survives the swaps.
 */
#include "ui/shell/main_view.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/context/controller_observer.h"
#include "ui/input/load_table_file.h"
#include "ui/languages/languages.h"
#include "ui/results/review_labels.h"
#include "ui/shell/home_screen.h"
#include "ui/shell/notice_bar.h"
#include "ui/shell/results_page.h"
#include "ui/theme/text_styles.h"
#include "ui/update/url_opener.h"
#include "ui/widgets/focus_order.h"

namespace tessaline {
namespace {

// The size the window opens at: wide enough for both panels on common screens.
constexpr QSize kInitialSize(1200, 800);
// Below this the input panel's texts no longer fit their card.
constexpr QSize kMinimumSize(360, 480);

// The given opener, else the platform's.
UrlOpener* orPlatformOpener(UrlOpener* urls) {
    static DesktopUrlOpener platform;
    return urls != nullptr ? urls : &platform;
}

}  // namespace

QString droppedTableFile(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    // Two files at once or a web link yield an empty text, which both drag handlers take as a
    // refusal.
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) return {};
    const QString path = urls.constFirst().toLocalFile();
    return isTableFileName(path) ? path : QString();
}

MainView::MainView(AppController& controller, LanguageService& language, FileDialogs& dialogs,
                   UpdateChecker* updates, bool dark, UrlOpener* urls)
    : context_{controller, language,       dialogs, {},
               this,       themeFor(dark), updates, orPlatformOpener(urls),
               {}},
      stack_(new QStackedWidget),
      notice_(new NoticeBar(this)) {
    setObjectName(QStringLiteral("mainView"));
    setProperty("role", QStringLiteral("window"));
    setWindowTitle(kWindowTitle);
    setAcceptDrops(true);
    resize(kInitialSize);
    setMinimumSize(kMinimumSize);
    context_.showNotice = [this](const QString& message) { notice_->showMessage(message); };
    // Deferred to the event loop because the caller may sit on the results page, which
    // runOnHomeScreen() deletes. With the window as the timer's context, destroying it cancels the
    // call.
    context_.runFromAnyScreen = [this] {
        QTimer::singleShot(0, this, [this] { runOnHomeScreen(); });
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);

    // Both act on the home screen, which they bring forward from the results page: the file
    // card, the progress bar and an error are shown there.
    auto* open = new QShortcut(QKeySequence::Open, this);
    connect(open, &QShortcut::activated, this, [this] {
        if (!home_) return;
        closeResultsPage();
        home_->chooseFile();
    });
    // Qt tells the main Return key from the keypad's Enter, so each needs its own shortcut.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* run = new QShortcut(keys, this);
        connect(run, &QShortcut::activated, this, &MainView::runOnHomeScreen);
    }
    connect(&language, &LanguageService::currentLanguageChanged, this, &MainView::rebuild);
    new ControllerObserver(controller, this, [this] { showReviewProblem(); });
    // Builds the first view as well, so it comes last, after the context's callbacks and the stack
    // are ready.
    setDarkTheme(dark);
}

MainView::~MainView() = default;

HomeScreen* MainView::homeScreen() const { return home_; }

ResultsPage* MainView::resultsPage() const { return page_; }

// The old view goes before the style sheet, the direction and the fonts change: each of those
// would otherwise polish and lay out again every widget that is about to be deleted.
void MainView::setDarkTheme(bool dark) {
    const bool pageWasOpen = clearView();
    // Must be set before buildView(), as the new widgets read their colours from the context.
    context_.theme = themeFor(dark);
    setPalette(themePalette(context_.theme));
    setStyleSheet(themeStyleSheet(context_.theme));
    buildView(pageWasOpen);
}

void MainView::rebuild() { buildView(clearView()); }

bool MainView::clearView() {
    const bool pageWasOpen = page_ != nullptr;
    delete page_;
    delete home_;
    return pageWasOpen;
}

void MainView::buildView(bool withResultsPage) {
    const Language& language = context_.language.currentLanguageEntry();
    // Direction, locale and fonts come before the first widget: ResultsPage, for one, reads the
    // direction only in its constructor.
    QGuiApplication::setLayoutDirection(language.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    QLocale::setDefault(QLocale(context_.language.currentLanguage()));
    useFontsForLanguage(language.code);
    home_ = new HomeScreen(context_, [this] { openResultsPage(); });
    stack_->addWidget(home_);
    stack_->setCurrentWidget(home_);
    if (withResultsPage) openResultsPage();
}

void MainView::openResultsPage() {
    if (page_) return;
    page_ = new ResultsPage(context_, [this] { closeResultsPage(); });
    stack_->addWidget(page_);
    stack_->setCurrentWidget(page_);
}

void MainView::closeResultsPage() {
    // Deleting a null page does nothing, so callers need not check. A caller inside the page must
    // queue this call.
    delete page_;
    if (home_) stack_->setCurrentWidget(home_);
}

void MainView::runOnHomeScreen() {
    // Checked before the page closes, so the shortcut leaves an open page alone when nothing can
    // run.
    if (!home_ || !home_->canRun()) return;
    closeResultsPage();
    home_->runIfEnabled();
}

// A message from before the window was shown (the store opened at start) waits until then.
void MainView::showReviewProblem() {
    const auto& problem = context_.controller.reviewProblem();
    const std::optional<std::string> text =
        problem ? std::optional<std::string>(problem->text) : std::nullopt;
    // A hidden window returns without recording the text, which lets showEvent() show it later.
    // Once the problem is gone the record is emptied, so the same message appears again if it
    // recurs.
    if (text == shownReviewProblem_ || !isVisible()) return;
    shownReviewProblem_ = text;
    if (problem) notice_->showMessage(shownMessage(context_.language, *problem));
}

void MainView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    showReviewProblem();
}

void MainView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout manages the notice, so it must be placed by hand.
    notice_->place();
}

bool MainView::focusNextPrevChild(bool next) {
    QWidget* target = nextInFocusOrder(stack_->currentWidget(), focusWidget(), next);
    if (!target) return QWidget::focusNextPrevChild(next);
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void MainView::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers a drop only after the drag was accepted on entry.
    if (!droppedTableFile(*event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainView::dropEvent(QDropEvent* event) {
    const QString path = droppedTableFile(*event->mimeData());
    // The file goes to the first input, as with chooseFile(); a tool without inputs ignores the
    // drop.
    const auto& inputs = context_.controller.tool().inputs;
    if (path.isEmpty() || inputs.empty()) return;
    event->acceptProposedAction();
    loadPickedFile(context_, inputs.front().id, readTableFile(path), this);
}

}  // namespace tessaline

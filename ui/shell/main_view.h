// The application's window: the home screen, the results page stacked over it while open, and
// the notice at the bottom. The view inside is built anew when the language or the theme
// changes; the window, its context and the controller outlive every rebuild.
//
// Beyond the buttons: a table file dropped on the window loads like one picked in the dialog,
// Ctrl+O opens the dialog, and Ctrl+Enter runs when the run button is enabled. A message of the
// review store (one that cannot be opened, a decision it refused) shows in the notice once the
// window is shown and again each time it changes.
#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>

#include "ui/context/app_context.h"

class QMimeData;
class QStackedWidget;

namespace tessaline {

class HomeScreen;
class NoticeBar;
class ResultsPage;

// The application title given to the platform.
inline const QString kWindowTitle = QStringLiteral("Tessaline \u2013 Kelvora");

class MainView : public QWidget {
  public:
    // Everything given must outlive the window; updates may be null, and without urls the
    // platform's opener is used.
    MainView(AppController& controller, LanguageService& language, FileDialogs& dialogs,
             UpdateChecker* updates, bool dark, UrlOpener* urls = nullptr);
    ~MainView() override;

    // Applies the light or dark theme and rebuilds the view in it.
    void setDarkTheme(bool dark);
    // Builds the view anew in the current language and theme.
    void rebuild();

    const AppContext& context() const { return context_; }
    HomeScreen* homeScreen() const;
    // The open results page, or null.
    ResultsPage* resultsPage() const;
    NoticeBar* noticeBar() const { return notice_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Tab and Shift+Tab follow the layouts of the shown screen, top to bottom.
    bool focusNextPrevChild(bool next) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // Deletes the home screen and the results page; true when the page was open.
    bool clearView();
    // Builds the home screen, and the results page when asked, in the current language.
    void buildView(bool withResultsPage);
    void openResultsPage();
    void closeResultsPage();
    // The run flow of Ctrl+Enter: back to the home screen, then its run, when it can run.
    void runOnHomeScreen();
    // Shows the review store's message in the notice when it differs from the last one shown.
    void showReviewProblem();

    AppContext context_;
    QStackedWidget* stack_;
    QPointer<HomeScreen> home_;
    QPointer<ResultsPage> page_;
    NoticeBar* notice_;
    std::optional<std::string> shownReviewProblem_;
};

// The one local table file a drag carries, or an empty text when it carries anything else.
QString droppedTableFile(const QMimeData& data);

}  // namespace tessaline

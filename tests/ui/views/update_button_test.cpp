/*
 * Drives the update button and its dialog through a real application window, with the version file
 * served over HTTP from this machine. Each test builds an UpdateHarness, whose constructor waits
 * for the version check to finish, then clicks widgets found by object name and looks at the
 * dialog, the recorded addresses or the server's request log. No browser opens, because the window
 * is given a RecordingUrlOpener. The expected results rest on a running version of 1.0.3, so a new
 * application version means new numbers here.
 */
#include "ui/shell/update_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app_harness.h"
#include "qt_printers.h"
#include "ui/update/qt_http_client.h"
#include "ui/update/update_checker.h"
#include "ui/update/url_opener.h"
#include "update/local_http_server.h"
#include "wait_for.h"

namespace tessaline {
namespace {

using testing_support::AppHarness;
using testing_support::LocalHttpServer;
using testing_support::runEventsUntil;
using testing_support::settle;

// Keeps the addresses in call order, so a test can tell no call, one call and a repeated call
// apart.
class RecordingUrlOpener final : public UrlOpener {
  public:
    void open(const QUrl& url) override { opened << url; }
    QList<QUrl> opened;
};

// A window whose update check asks a server on this machine for the version file.
struct UpdateHarness {
    explicit UpdateHarness(std::optional<LocalHttpServer::Answer> answer)
        : server(std::move(answer)),
          checker(http, {server.baseAddress(), "tessaline", QStringLiteral("-setup.exe")}),
          app(findDuplicates, nullptr, {1200, 800}, &checker, &urls) {
        // EXPECT rather than ASSERT, since a fatal assertion returns from the function and cannot
        // be used in a constructor. After a timeout the test therefore goes on, already marked as
        // failed.
        EXPECT_TRUE(runEventsUntil([this] { return checker.check()->isFinished(); }));
        settle();
    }

    // Looked up again on each call because a rebuild deletes the button; a pointer kept across a
    // language or theme change would dangle.
    QPushButton* button() const { return app.find<QPushButton>("updateButton"); }
    // The open update dialog, found as the user meets it: the window in front.
    QDialog* dialog() const { return qobject_cast<QDialog*>(QApplication::activeModalWidget()); }
    // The address the dialog is expected to open: the base address, which has to end in a slash,
    // then the folder, the name "tessaline" and the suffix "-setup.exe" that the checker was
    // given.
    QUrl installer() const { return QUrl(server.baseAddress() + "downloads/tessaline-setup.exe"); }

    // The order of these fields matters: they are constructed from top to bottom. The server must
    // exist before the checker takes its address, and the checker and the opener before the window
    // takes pointers to them. Destruction runs the other way, so the window goes before what it
    // points to.
    LocalHttpServer server;
    QtHttpClient http;
    UpdateChecker checker;
    RecordingUrlOpener urls;
    AppHarness app;
};

TEST(UpdateButton, ShownInOrangeOnlyWhenTheServerOffersANewerVersion) {
    struct Case {
        const char* name;
        LocalHttpServer::Answer answer;
        bool shown;
    };
    // Against 1.0.3, both 1.0.4 and 1.1.0 are newer, while 1.0.3+5 is not, as a build number alone
    // does not count. The 404 case carries a newer version in its body, so only the status keeps
    // the button hidden.
    const Case cases[] = {
        {"newer, between blanks and line breaks", {200, " \r\n1.0.4\n\n"}, true},
        {"newer with a build number", {200, "1.1.0+12"}, true},
        {"the running version", {200, "1.0.3"}, false},
        {"the running version with a build number", {200, "1.0.3+5"}, false},
        {"not a version", {200, "<html>"}, false},
        {"not found", {404, "1.0.4"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each case gives it a server, a check and a window of its own.
        UpdateHarness update(c.answer);
        QPushButton* button = update.button();
        // The button must exist even when no update is offered; it is hidden, not absent.
        EXPECT_EQ(button->isVisible(), c.shown);
        EXPECT_EQ(button->text(), "Update");
        // A widget that was never shown may not have been styled yet, so the style is applied
        // before its colour is read.
        button->ensurePolished();
        EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(0xFF, 0x98, 0x00));
    }
}

TEST(UpdateButton, RebuildsInAnyLanguageSendNoSecondRequest) {
    UpdateHarness update(LocalHttpServer::Answer{200, "1.0.4"});
    // German comes last on purpose of the text check at the end, which reads the button in
    // whichever language was set last.
    for (const char* code : {"fr", "ar", "en", "de"}) {
        update.app.language.setLanguage(code);
        settle();
    }
    update.app.window->setDarkTheme(true);
    settle();
    // Compares the whole request log, so a second check started by any of the rebuilds would add
    // an entry and fail here.
    EXPECT_EQ(update.server.requestLines(),
              QList<QByteArray>{"GET /downloads/tessaline.version HTTP/1.1"});
    EXPECT_TRUE(update.button()->isVisible());
    EXPECT_EQ(update.button()->text(), "Update");  // German keeps the loanword
}

TEST(UpdateDialog, NamesBothVersionsAndLaterClosesItWithoutOpeningAnything) {
    UpdateHarness update(LocalHttpServer::Answer{200, "1.0.4\n"});
    update.app.language.setLanguage("fr");
    settle();
    // The click has to return while the dialog is open; a dialog run with exec() inside the click
    // handler would block the test here.
    QTest::mouseClick(update.button(), Qt::LeftButton);
    QDialog* dialog = update.dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Mise à jour disponible");
    EXPECT_TRUE(
        dialog->findChild<QLabel*>("updateMessage")
            ->text()
            .startsWith("La version 1.0.4 est disponible\u00A0; vous utilisez la version 1.0.3."));
    auto* later = dialog->findChild<QPushButton*>("laterButton");
    auto* download = dialog->findChild<QPushButton*>("downloadButton");
    EXPECT_EQ(later->text(), "Plus tard");
    EXPECT_EQ(download->text(), "Télécharger la mise à jour");
    // x() is relative to the parent widget, so this compares places only while both buttons have
    // the same parent.
    EXPECT_LT(later->x(), download->x());

    // The dialog and button pointers taken above are not used after this click, since closing may
    // delete them; the checks below ask for the dialog again.
    QTest::mouseClick(later, Qt::LeftButton);
    settle();
    EXPECT_EQ(update.dialog(), nullptr);
    EXPECT_TRUE(update.urls.opened.isEmpty());
    EXPECT_TRUE(update.button()->isVisible());

    // Escape answers "Later" too, and the button opens the dialog again.
    QTest::mouseClick(update.button(), Qt::LeftButton);
    ASSERT_NE(update.dialog(), nullptr);
    QTest::keyClick(update.dialog(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(update.dialog(), nullptr);
    EXPECT_TRUE(update.urls.opened.isEmpty());
}

TEST(UpdateDialog, DownloadClosesItAndOpensTheInstallerAddress) {
    UpdateHarness update(LocalHttpServer::Answer{200, "1.0.4"});
    QTest::mouseClick(update.button(), Qt::LeftButton);
    ASSERT_NE(update.dialog(), nullptr);
    // No language is set in this test, so the message is expected in English.
    EXPECT_EQ(update.dialog()->findChild<QLabel*>("updateMessage")->text(),
              "Version 1.0.4 is ready; you have 1.0.3. It downloads and installs over this "
              "installation and keeps your data.");
    QTest::mouseClick(update.dialog()->findChild<QPushButton*>("downloadButton"), Qt::LeftButton);
    settle();
    EXPECT_EQ(update.dialog(), nullptr);
    // Comparing the whole list also proves that the address was opened just once.
    EXPECT_EQ(update.urls.opened, QList<QUrl>{update.installer()});
}

TEST(UpdateDialog, SurvivesARebuildOfTheButtonThatOpenedIt) {
    UpdateHarness update(LocalHttpServer::Answer{200, "1.0.4"});
    QTest::mouseClick(update.button(), Qt::LeftButton);
    ASSERT_NE(update.dialog(), nullptr);
    update.app.window->rebuild();  // deletes the button
    settle();
    // The dialog has to outlive the button that opened it, and its download button must still
    // work, so neither may depend on the deleted button.
    ASSERT_NE(update.dialog(), nullptr);
    QTest::mouseClick(update.dialog()->findChild<QPushButton*>("downloadButton"), Qt::LeftButton);
    settle();
    EXPECT_EQ(update.urls.opened, QList<QUrl>{update.installer()});
}

}  // namespace
}  // namespace tessaline

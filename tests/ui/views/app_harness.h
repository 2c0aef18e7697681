// A window of the application around a controller, for driving the views in tests: the dialogs
// are scripted, the language service is started in English and the preferences are remembered,
// both with a store in memory, and settle() lets the scheduled redraws run.
#pragma once

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <optional>

#include "session/app_controller.h"
#include "session/inline_task_runner.h"
#include "ui/files/file_dialogs.h"
#include "ui/languages/language_service.h"
#include "ui/preferences/remembered_options.h"
#include "ui/shell/main_view.h"

namespace tessaline::testing_support {

// Answers the file dialogs with what the test set, and records what they were asked.
class ScriptedDialogs final : public FileDialogs {
  public:
    std::optional<QString> chooseTableFile(QWidget*) override {
        ++openCount;
        return openAnswer;
    }
    std::optional<QString> chooseSavePath(QWidget*, const QString& suggestedName) override {
        suggestedNames << suggestedName;
        return saveAnswer;
    }

    std::optional<QString> openAnswer;  // nothing: the user cancels
    std::optional<QString> saveAnswer;
    int openCount = 0;
    QStringList suggestedNames;
};

// The remembered values, in memory.
class MemoryStore final : public KeyValueStore {
  public:
    std::optional<QString> read(const QString& key) override {
        const auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    void write(const QString& key, const QString& value) override { values[key] = value; }

    std::map<QString, QString> values;
};

// Runs the redraws that notifications scheduled.
inline void settle() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

struct AppHarness {
    explicit AppHarness(AppController::Analysis analyse = runChecksNotingThoroughOnes,
                        TaskRunner* runnerToUse = nullptr, QSize size = {1200, 800},
                        UpdateChecker* updates = nullptr, UrlOpener* urls = nullptr)
        : controller(runnerToUse ? *runnerToUse : inlineRunner, analyse) {
        language.start(&store, {QStringLiteral("en")});
        preferences = std::make_unique<RememberedOptions>(controller, &store);
        window = std::make_unique<MainView>(controller, language, dialogs, updates, false, urls);
        window->resize(size);
        window->show();
        settle();
    }

    // A file in the harness's temporary folder with the content.
    QString file(const QString& name, const QByteArray& content) const {
        const QString path = folder.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(content);
        return path;
    }

    // Answers the open "Start over" question with its own button or Cancel; false when none
    // is open.
    bool answerStartOver(bool clear) const {
        auto* question = find<QMessageBox>(QStringLiteral("startOverQuestion"));
        if (question == nullptr) return false;
        for (QAbstractButton* button : question->buttons()) {
            const bool isCancel = question->buttonRole(button) == QMessageBox::RejectRole;
            if (isCancel != clear) {
                button->click();
                break;
            }
        }
        settle();
        return true;
    }

    template <typename Widget>
    Widget* find(const QString& name) const {
        return window->findChild<Widget*>(name);
    }
    template <typename Widget>
    QList<Widget*> findAll(const QString& name) const {
        return window->findChildren<Widget*>(name);
    }

    QTemporaryDir folder;
    InlineTaskRunner inlineRunner;
    AppController controller;
    MemoryStore store;
    std::unique_ptr<RememberedOptions> preferences;
    LanguageService language;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainView> window;
};

}  // namespace tessaline::testing_support

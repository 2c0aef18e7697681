// The platform's open and save dialogs, behind an interface so that tests answer them without
// ever showing a modal dialog.
#pragma once

#include <QString>
#include <optional>

#include "ui/languages/key_value_store.h"

class QFileDialog;
class QWidget;

namespace tessaline {

class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    // The path of the one table file the user chose, or nothing when cancelled.
    virtual std::optional<QString> chooseTableFile(QWidget* parent) = 0;
    // The path to save to, or nothing when cancelled. An existing file is only offered after the
    // user confirmed replacing it.
    virtual std::optional<QString> chooseSavePath(QWidget* parent,
                                                  const QString& suggestedName) = 0;
};

// Keys under which the dialogs remember the folder last opened from and last saved to.
inline constexpr char kOpenFolderKey[] = "lastOpenFolder";
inline constexpr char kSaveFolderKey[] = "lastSaveFolder";

// The dialogs of the platform (native where the platform has them). Each opens in the folder the
// user last chose a file in with a dialog of its kind, kept in the store when one is given.
class PlatformFileDialogs final : public FileDialogs {
  public:
    explicit PlatformFileDialogs(KeyValueStore* store = nullptr) : store_(store) {}
    std::optional<QString> chooseTableFile(QWidget* parent) override;
    std::optional<QString> chooseSavePath(QWidget* parent, const QString& suggestedName) override;

  private:
    // The accepted path, whose folder is remembered under folderKey; nothing when cancelled.
    std::optional<QString> chosenPath(QFileDialog& dialog, const char* folderKey);

    KeyValueStore* store_;
};

// True for the names the open dialog offers: .csv, .tsv, .txt and .xlsx, in any letter case.
bool isTableFileName(const QString& fileName);

// The open dialog: one existing file of the table types.
void configureOpenDialog(QFileDialog& dialog);

// Points the dialog at the folder remembered under folderKey, when the store holds one that
// exists; call before the suggested name is selected.
void startInRememberedFolder(QFileDialog& dialog, KeyValueStore* store, const char* folderKey);
// Remembers the folder of the chosen path under folderKey. Neither fails: a store that cannot
// be read or written only loses the convenience.
void rememberFolderOf(const QString& path, KeyValueStore* store, const char* folderKey);

// The save dialog: titled "Save File", the one filter "All Files (*.*)", the suggested name
// filled in, its extension added to a name typed without one, and a confirmation before an
// existing file is replaced.
void configureSaveDialog(QFileDialog& dialog, const QString& suggestedName);

}  // namespace tessaline

// The platform's open and save dialogs, behind an interface so that tests answer them without
// ever showing a modal dialog.
#pragma once

#include <QString>
#include <optional>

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

// The dialogs of the platform (native where the platform has them).
class PlatformFileDialogs final : public FileDialogs {
  public:
    std::optional<QString> chooseTableFile(QWidget* parent) override;
    std::optional<QString> chooseSavePath(QWidget* parent, const QString& suggestedName) override;
};

// True for the names the open dialog offers: .csv, .tsv, .txt and .xlsx, in any letter case.
bool isTableFileName(const QString& fileName);

// The open dialog: one existing file of the table types.
void configureOpenDialog(QFileDialog& dialog);

// The save dialog: titled "Save File", the one filter "All Files (*.*)", the suggested name
// filled in, its extension added to a name typed without one, and a confirmation before an
// existing file is replaced.
void configureSaveDialog(QFileDialog& dialog, const QString& suggestedName);

}  // namespace tessaline

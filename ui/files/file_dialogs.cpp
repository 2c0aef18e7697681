/*
 * Sets up and runs the open and save dialogs. Both take the same path: create the dialog, point it
 * at the remembered folder, configure it, then run it through chosenPath, which stores the folder
 * of an accepted file. Opening and saving use separate keys, so neither moves the other's folder.
 */
#include "ui/files/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <array>

namespace tessaline {
namespace {

// Used for both the dialog's filter and isTableFileName, so the two accept the same types. Entries
// must be lower case, because the suffix is lowered before it is compared.
constexpr std::array<const char*, 4> kTableExtensions{"csv", "tsv", "txt", "xlsx"};

// A missing store and a failed read both give nothing, so the caller has one case to handle.
std::optional<QString> remembered(KeyValueStore* store, const char* key) {
    if (store == nullptr) return std::nullopt;
    try {
        return store->read(QString::fromLatin1(key));
    } catch (const StoreError&) {
        return std::nullopt;
    }
}

// A failed write is dropped here, so it cannot spoil a choice the user has already made.
void remember(KeyValueStore* store, const char* key, const QString& value) {
    if (store == nullptr) return;
    try {
        store->write(QString::fromLatin1(key), value);
    } catch (const StoreError&) {
    }
}

}  // namespace

bool isTableFileName(const QString& fileName) {
    // Only the part after the last dot counts: "data.old.CSV" gives "csv", and a name without a
    // dot gives an empty suffix that matches nothing.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const char* extension : kTableExtensions)
        if (suffix == QLatin1String(extension)) return true;
    return false;
}

void configureOpenDialog(QFileDialog& dialog) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    QStringList patterns;
    for (const char* extension : kTableExtensions)
        patterns << QStringLiteral("*.%1").arg(QLatin1String(extension));
    // Gives "CSV or XLSX (*.csv *.tsv *.txt *.xlsx)"; Qt reads the patterns from the parentheses,
    // separated by spaces.
    dialog.setNameFilter(QStringLiteral("CSV or XLSX (%1)").arg(patterns.join(u' ')));
}

void configureSaveDialog(QFileDialog& dialog, const QString& suggestedName) {
    dialog.setWindowTitle(QStringLiteral("Save File"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("All Files (*.*)"));
    // With "report.csv" suggested, a typed "june" becomes "june.csv".
    dialog.setDefaultSuffix(QFileInfo(suggestedName).suffix());
    // The option is a negative one: false keeps the question before a file is replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.selectFile(suggestedName);
}

std::optional<QString> PlatformFileDialogs::chooseTableFile(QWidget* parent) {
    QFileDialog dialog(parent);
    startInRememberedFolder(dialog, store_, kOpenFolderKey);
    configureOpenDialog(dialog);
    return chosenPath(dialog, kOpenFolderKey);
}

std::optional<QString> PlatformFileDialogs::chooseSavePath(QWidget* parent,
                                                           const QString& suggestedName) {
    QFileDialog dialog(parent);
    startInRememberedFolder(dialog, store_, kSaveFolderKey);
    configureSaveDialog(dialog, suggestedName);
    return chosenPath(dialog, kSaveFolderKey);
}

std::optional<QString> PlatformFileDialogs::chosenPath(QFileDialog& dialog, const char* folderKey) {
    // The check for an empty list also guards constFirst() below, which needs at least one entry.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    rememberFolderOf(path, store_, folderKey);
    return path;
}

// A folder that no longer exists is ignored: the dialog opens where it would without one.
void startInRememberedFolder(QFileDialog& dialog, KeyValueStore* store, const char* folderKey) {
    const auto folder = remembered(store, folderKey);
    if (folder && !folder->isEmpty() && QDir(*folder).exists()) dialog.setDirectory(*folder);
}

void rememberFolderOf(const QString& path, KeyValueStore* store, const char* folderKey) {
    remember(store, folderKey, QFileInfo(path).absolutePath());
}

}  // namespace tessaline

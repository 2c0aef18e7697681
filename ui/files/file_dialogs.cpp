#include "ui/files/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <array>

namespace tessaline {
namespace {

constexpr std::array<const char*, 4> kTableExtensions{"csv", "tsv", "txt", "xlsx"};

std::optional<QString> chosenPath(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

bool isTableFileName(const QString& fileName) {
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
    dialog.setNameFilter(QStringLiteral("CSV or XLSX (%1)").arg(patterns.join(u' ')));
}

void configureSaveDialog(QFileDialog& dialog, const QString& suggestedName) {
    dialog.setWindowTitle(QStringLiteral("Save File"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("All Files (*.*)"));
    dialog.setDefaultSuffix(QFileInfo(suggestedName).suffix());
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.selectFile(suggestedName);
}

std::optional<QString> PlatformFileDialogs::chooseTableFile(QWidget* parent) {
    QFileDialog dialog(parent);
    configureOpenDialog(dialog);
    return chosenPath(dialog);
}

std::optional<QString> PlatformFileDialogs::chooseSavePath(QWidget* parent,
                                                           const QString& suggestedName) {
    QFileDialog dialog(parent);
    configureSaveDialog(dialog, suggestedName);
    return chosenPath(dialog);
}

}  // namespace tessaline

/*
 * Saves a finished text where the user chooses. saveTextFile copies the text, asks for a path and
 * passes both to writeFileAtomically, whose result, a reason or nothing, decides which notice
 * appears.
 */
#include "ui/files/save_text_file.h"

#include <QSaveFile>

namespace tessaline {

std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        // The reason is taken first, because cancelWriting() sets an error text of its own.
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    // Only here does the new file take the place of the old one, so this step can fail too.
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

void saveTextFile(const AppContext& context, QPointer<QWidget> mounted,
                  const QString& suggestedName, const std::string& text,
                  const QString& successMessage) {
    // The bytes are made before the dialog opens: a run that ends meanwhile changes nothing.
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    const auto path = context.dialogs.chooseSavePath(context.window, suggestedName);
    if (!path) return;
    const auto failure = writeFileAtomically(*path, bytes);
    // A failure is reported even when the view has gone; only the success notice depends on
    // mounted, which may become null while the dialog is open.
    if (failure) {
        context.showNotice(QString::fromLatin1(kSaveFailedPrefix) + *failure);
    } else if (mounted) {
        context.showNotice(successMessage);
    }
}

}  // namespace tessaline

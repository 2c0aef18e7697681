/*
 * Turns a chosen or dropped path into one PickOutcome: the bytes with the bare file name, or why
 * there are none.
 */
#include "ui/files/table_file.h"

#include <QFile>
#include <QFileInfo>

#include "intake/intake_errors.h"

namespace tessaline {

PickOutcome readTableFile(const QString& path, qint64 maxBytes) {
    const QFileInfo info(path);
    // A size that cannot be had skips the check; the bounded read below still holds.
    if (info.exists() && info.size() > maxBytes)
        return FileTooLarge{QString::fromStdString(
            intake_errors::fileTooLarge(static_cast<std::size_t>(maxBytes)).message())};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return FileUnreadable{file.errorString()};
    // The one extra byte reveals a file over the limit: with a limit of 10, a file of 50 bytes
    // yields 11.
    const QByteArray bytes = file.read(maxBytes + 1);
    // An empty result alone does not mean failure, since an empty file reads the same way; the
    // error state tells them apart.
    if (file.error() != QFileDevice::NoError) return FileUnreadable{file.errorString()};
    return PickedFile{info.fileName().toStdString(), bytes.toStdString()};
}

PickOutcome pickTableFile(FileDialogs& dialogs, QWidget* parent, qint64 maxBytes) {
    const auto path = dialogs.chooseTableFile(parent);
    if (!path) return PickCancelled{};
    return readTableFile(*path, maxBytes);
}

}  // namespace tessaline

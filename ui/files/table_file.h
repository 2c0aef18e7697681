// Getting a table file's bytes for loading: from the open dialog, or from a path dropped on
// the window. The size is checked before anything is read, so a file over the limit costs no
// memory; the controller checks the bytes it receives once more.
#pragma once

#include <QString>
#include <QWidget>
#include <variant>

#include "core/picked_file.h"
#include "intake/intake_limits.h"
#include "ui/files/file_dialogs.h"

namespace tessaline {

struct PickCancelled {};
// The file is over the limit; message is the user's message for it.
struct FileTooLarge {
    QString message;
};
// The file could not be read; reason is the system's description.
struct FileUnreadable {
    QString reason;
};

using PickOutcome = std::variant<PickCancelled, PickedFile, FileTooLarge, FileUnreadable>;

// The file at path, refused by its size when that is known and above maxBytes. Reads at most
// maxBytes + 1 bytes, so a file that grows after the check still cannot fill memory (intake
// refuses the extra byte with the same message).
PickOutcome readTableFile(const QString& path, qint64 maxBytes = kUserFileMaxBytes);

// The open dialog for one table file, then readTableFile.
PickOutcome pickTableFile(FileDialogs& dialogs, QWidget* parent,
                          qint64 maxBytes = kUserFileMaxBytes);

}  // namespace tessaline

// The one save step of both exports: ask where, write the whole file at once, confirm.
#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "ui/context/app_context.h"

namespace tessaline {

// Prefix of the notice shown when a chosen file could not be written; the system's reason
// follows it.
inline constexpr char kSaveFailedPrefix[] = "Could not save the file: ";

// Writes the bytes to path as one piece: they go to a temporary file beside it, which replaces
// the file at path only once every byte is written. A failed write leaves an earlier file
// untouched. Returns the reason of a failure, or nothing.
std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes);

// Encodes text as UTF-8 (no byte-order mark), asks for the place with the suggested name and
// writes it. After a write, shows successMessage for 4 seconds while `mounted` still exists; a
// failed write shows kSaveFailedPrefix and the reason instead, so a failure never looks like
// nothing happened; a cancelled dialog shows nothing.
void saveTextFile(const AppContext& context, QPointer<QWidget> mounted,
                  const QString& suggestedName, const std::string& text,
                  const QString& successMessage);

}  // namespace tessaline

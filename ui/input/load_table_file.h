// Loading a table file the user picked in the dialog or dropped on the window: the bytes go to
// the controller, which reads them on a worker; a file refused before reading is explained in
// a brief notice.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <string_view>

#include "ui/context/app_context.h"
#include "ui/files/table_file.h"

namespace tessaline {

// Prefix of the notice for a file that could not be read; the system's reason follows it.
inline constexpr char kReadFailedPrefix[] = "Could not read the file: ";

// Acts on a pick: a file goes to the controller's loadFile for the input; a file over the size
// limit shows its message, and an unreadable one the reason, as a notice while `mounted` (the
// control that started the pick) still exists; a cancelled pick does nothing.
void loadPickedFile(const AppContext& context, std::string_view inputId, PickOutcome outcome,
                    const QPointer<QWidget>& mounted);

// The open dialog, then loadPickedFile.
void chooseTableFile(const AppContext& context, std::string_view inputId,
                     const QPointer<QWidget>& mounted);

}  // namespace tessaline

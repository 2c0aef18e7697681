/*
 * Sorts the outcome of a pick by its type: file contents go on to the controller, refusals become
 * notices, and any other outcome falls through without effect.
 */
#include "ui/input/load_table_file.h"

#include <type_traits>

namespace tessaline {

void loadPickedFile(const AppContext& context, std::string_view inputId, PickOutcome outcome,
                    const QPointer<QWidget>& mounted) {
    std::visit(
        [&](auto& picked) {
            using Picked = std::decay_t<decltype(picked)>;
            if constexpr (std::is_same_v<Picked, PickedFile>) {
                // The outcome is held by value, so its bytes can be moved out. This branch ignores
                // mounted: the file loads even if the control is gone.
                context.controller.loadFile(std::string(inputId), std::move(picked.bytes),
                                            picked.name);
            } else if constexpr (std::is_same_v<Picked, FileTooLarge>) {
                if (mounted) context.showNotice(picked.message);
            } else if constexpr (std::is_same_v<Picked, FileUnreadable>) {
                if (mounted)
                    context.showNotice(QString::fromLatin1(kReadFailedPrefix) + picked.reason);
            }
        },
        outcome);
}

void chooseTableFile(const AppContext& context, std::string_view inputId,
                     const QPointer<QWidget>& mounted) {
    loadPickedFile(context, inputId, pickTableFile(context.dialogs, context.window), mounted);
}

}  // namespace tessaline

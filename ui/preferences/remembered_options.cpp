/*
 * Carries the preference options between the controller and the key-value store. The constructor
 * applies the stored choices and then listens; each notification compares the controller's values
 * with remembered_ and writes those that differ.
 */
#include "ui/preferences/remembered_options.h"

#include <algorithm>
#include <optional>

namespace tessaline {
namespace {

std::optional<std::string> readChoice(KeyValueStore& store, const OptionSpec& option) {
    std::optional<QString> stored;
    try {
        stored = store.read(rememberedOptionKey(option));
    } catch (const StoreError&) {
        return std::nullopt;
    }
    if (!stored) return std::nullopt;
    const std::string value = stored->toStdString();
    // A value no choice names (another version's, or edited by hand) would run neither mode.
    const bool known =
        std::find(option.choices.begin(), option.choices.end(), value) != option.choices.end();
    return known ? std::optional(value) : std::nullopt;
}

std::string valueOf(const AppController& controller, const OptionSpec& option) {
    const auto found = controller.options().find(option.id);
    return found == controller.options().end() ? std::string() : found->second;
}

}  // namespace

QString rememberedOptionKey(const OptionSpec& option) {
    // The id's length is passed along because a view's data need not end in a null character.
    return QStringLiteral("option.") +
           QString::fromUtf8(option.id.data(), static_cast<qsizetype>(option.id.size()));
}

RememberedOptions::RememberedOptions(AppController& controller, KeyValueStore* store)
    : controller_(controller), store_(store) {
    for (const OptionSpec& option : controller.tool().options) {
        if (!isPreference(option)) continue;
        const auto stored = store ? readChoice(*store, option) : std::nullopt;
        if (stored && *stored != valueOf(controller, option))
            controller.setOption(std::string(option.id), *stored);
        // Read back from the controller after any restoring, so that this is the value later
        // changes are compared with, whether it came from the store or was there before.
        remembered_[std::string(option.id)] = valueOf(controller, option);
    }
    // Registered only once remembered_ is filled: against a missing entry, which reads as empty,
    // an unchanged value would look like a change and be written.
    listener_ = controller.addListener([this] { rememberChanges(); });
}

// The listener captures this, so it must not stay registered after the object is gone.
RememberedOptions::~RememberedOptions() { controller_.removeListener(listener_); }

void RememberedOptions::rememberChanges() {
    for (const OptionSpec& option : controller_.tool().options) {
        if (!isPreference(option)) continue;
        std::string& remembered = remembered_[std::string(option.id)];
        const std::string current = valueOf(controller_, option);
        if (current == remembered) continue;
        // Updated before the write and even without a store, so a failed write is not tried again
        // at each notification, only when the value next changes.
        remembered = current;
        if (store_ == nullptr) continue;
        try {
            store_->write(rememberedOptionKey(option), QString::fromStdString(current));
        } catch (const StoreError&) {
            // Not remembered: the choice holds for this run only.
        }
    }
}

}  // namespace tessaline

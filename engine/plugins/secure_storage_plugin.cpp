// libsecure_storage_plugin.so: the application's key-value store (the user's settings, see
// SettingsStore) answering the secure storage channel.
#include "engine/channel_api.h"
#include "engine/plugin_api.h"
#include "engine/plugins/plugin_channels.h"
#include "ui/languages/settings_store.h"

namespace {

using namespace tessaline;

// The message "write", "k", "a", "b" on four lines stores the two-line value "a" LF "b" under "k".
bool answerStorage(const char* message, EngineReplyFunction reply, void* replyTarget) {
    const auto request = plugin_channels::parseStorageMessage(message);
    if (!request) return false;
    SettingsStore store;
    const QString key = QString::fromStdString(request->key);
    try {
        if (request->write) {
            store.write(key, QString::fromStdString(request->value));
            return true;
        }
        const std::optional<QString> value = store.read(key);
        // A missing key still succeeds, just without a reply. The UTF-8 bytes are a temporary that
        // lives until this statement ends, so the pointer is good only during the reply call.
        if (value && reply != nullptr) reply(replyTarget, value->toUtf8().constData());
        return true;
    } catch (const StoreError&) {
        // A store failure becomes a failed message here.
        return false;
    }
}

}  // namespace

void registerSecureStoragePlugin(EnginePluginRegistrarRef registrar) {
    registrar->setChannelHandler(registrar, plugin_channels::kSecureStorage, answerStorage);
}

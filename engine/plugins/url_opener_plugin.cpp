// liburl_opener_plugin.so: opens the addresses sent on the URL opener channel with the
// desktop's default application (the web browser for web addresses).
#include <QByteArray>
#include <QDesktopServices>
#include <QUrl>

#include "engine/channel_api.h"
#include "engine/plugin_api.h"
#include "engine/plugins/plugin_channels.h"

namespace {

bool answerOpen(const char* message, EngineReplyFunction, void*) {
    const QUrl url = QUrl::fromEncoded(QByteArray(message), QUrl::StrictMode);
    return url.isValid() && QDesktopServices::openUrl(url);
}

}  // namespace

void registerUrlOpenerPlugin(EnginePluginRegistrarRef registrar) {
    registrar->setChannelHandler(registrar, tessaline::plugin_channels::kUrlOpener, answerOpen);
}

/* Message channels: how the application reaches the platform plug-ins through the engine. A
 * plug-in answers the messages of the channels it names; the application sends a message and
 * has the answer before the send returns. Messages and replies are zero-terminated UTF-8
 * texts. Everything runs on the UI thread. Plain C, like the engine interface.
 */
#ifndef TESSALINE_ENGINE_CHANNEL_API_H
#define TESSALINE_ENGINE_CHANNEL_API_H

#include <stdbool.h>

#include "engine/engine_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Hands a reply to whoever sent the message; the text is valid only during the call. */
typedef void (*EngineReplyFunction)(void* replyTarget, const char* reply);

/* Answers one message of a channel: calls reply at most once (not at all when there is
 * nothing to answer) and returns false when the message failed. */
typedef bool (*EngineChannelHandler)(const char* message, EngineReplyFunction reply,
                                     void* replyTarget);

/* What a plug-in's registration function receives behind its EnginePluginRegistrarRef. The
 * engine's own registrar may hold more after this part. */
struct EnginePluginRegistrar {
    /* Makes handler answer the messages sent on channel, in place of any earlier handler. */
    void (*setChannelHandler)(EnginePluginRegistrarRef registrar, const char* channel,
                              EngineChannelHandler handler);
};

#ifdef __cplusplus
}
#endif

#endif /* TESSALINE_ENGINE_CHANNEL_API_H */

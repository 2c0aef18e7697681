// The channels the two platform plug-ins answer and the form of their messages: the
// application composes them, the plug-ins read them. Header only, so that the application
// library links nothing of the plug-ins'.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessaline::plugin_channels {

// Secure storage. "read" LF key: the reply is the text stored under key, and there is no
// reply when nothing is. "write" LF key LF value: stores value, which is the rest of the
// message and may hold line feeds. A key holds no line feed. A message fails when the store
// cannot be read or written.
inline constexpr char kSecureStorage[] = "tessaline/secure_storage";
// URL opener. The message is an address in its encoded form; it fails when the address is
// not valid or cannot be opened.
inline constexpr char kUrlOpener[] = "tessaline/url_opener";

struct StorageRequest {
    bool write = false;
    std::string key;
    std::string value;  // empty for a read
};

inline constexpr std::string_view kReadVerb = "read";
inline constexpr std::string_view kWriteVerb = "write";

inline std::string storageReadMessage(std::string_view key) {
    return std::string(kReadVerb) + '\n' + std::string(key);
}

inline std::string storageWriteMessage(std::string_view key, std::string_view value) {
    return std::string(kWriteVerb) + '\n' + std::string(key) + '\n' + std::string(value);
}

// The request a message holds; none for an unknown verb or a read key with a line feed.
inline std::optional<StorageRequest> parseStorageMessage(std::string_view message) {
    const std::size_t verbEnd = message.find('\n');
    if (verbEnd == std::string_view::npos) return std::nullopt;
    const std::string_view verb = message.substr(0, verbEnd);
    const std::string_view rest = message.substr(verbEnd + 1);
    if (verb == kReadVerb) {
        if (rest.find('\n') != std::string_view::npos) return std::nullopt;
        return StorageRequest{false, std::string(rest), {}};
    }
    const std::size_t keyEnd = rest.find('\n');
    if (verb != kWriteVerb || keyEnd == std::string_view::npos) return std::nullopt;
    return StorageRequest{true, std::string(rest.substr(0, keyEnd)),
                          std::string(rest.substr(keyEnd + 1))};
}

}  // namespace tessaline::plugin_channels

// Immutable text kept alive by whatever holds its bytes: a string, a mapped file. Copies share
// the bytes, so a table can point into the file it was read from instead of copying it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/memory/huge_pages.h"

namespace tessaline {

class SharedText {
  public:
    SharedText() = default;
    // owner keeps the bytes of text alive.
    SharedText(std::shared_ptr<const void> owner, std::string_view text)
        : owner_(std::move(owner)), text_(text) {}

    static SharedText fromString(std::string text) { return owning(std::move(text)); }
    static SharedText fromLargeString(LargeString text) { return owning(std::move(text)); }

    std::string_view view() const { return text_; }
    // The same bytes, narrowed to a part of them.
    SharedText part(std::size_t offset, std::size_t length = std::string_view::npos) const {
        return SharedText(owner_, text_.substr(offset, length));
    }

  private:
    template <typename Text>
    static SharedText owning(Text text) {
        auto owned = std::make_shared<const Text>(std::move(text));
        const std::string_view view(owned->data(), owned->size());
        return SharedText(std::move(owned), view);
    }

    std::shared_ptr<const void> owner_;
    std::string_view text_;
};

}  // namespace tessaline

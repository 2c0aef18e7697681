// SHA-256 (FIPS 180-4): the digest of a file that the run details name, and the source of the
// pairs' ids, which must read the same on every machine and in every version.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessaline {

using Sha256Digest = std::array<std::uint8_t, 32>;

// Takes the bytes in pieces of any size; digest() ends the message.
class Sha256 {
  public:
    Sha256();
    void add(std::string_view bytes);
    Sha256Digest digest();

  private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t totalBytes_ = 0;
};

Sha256Digest sha256(std::string_view bytes);

// Lower-case hexadecimal, two digits a byte.
std::string hexText(const std::uint8_t* bytes, std::size_t size);
inline std::string hexText(const Sha256Digest& digest) {
    return hexText(digest.data(), digest.size());
}

}  // namespace tessaline

// The DEFLATE decoder (RFC 1951, raw streams without zlib or gzip framing) that inflates the
// compressed parts of workbooks.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaline {

// Bytes one entry may inflate to: 32 MiB, which holds the sheet of any workbook the row
// limit admits, while a small archive cannot make the decoder fill the memory.
inline constexpr std::size_t kMaxInflatedBytes = 33554432;

// The output of one stream passed the sink's cap. Of its own kind, so that the ZIP reader can
// tell it from every other failure.
class ExpansionLimitExceeded : public std::exception {
  public:
    const char* what() const noexcept override { return "inflated output exceeds its limit"; }
};

// A block carries an invalid Huffman code set: "Invalid Huffman code length",
// "Oversubscribed Huffman table" or "Incomplete Huffman table".
class DeflateFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Collects inflated output in chunks and refuses to hold more than its cap. Given a size hint
// (a ZIP entry's declared size), the first chunk is made that large and takes the chunks the
// decoder delivers while they fit, so that a truthful hint leaves one chunk and taking the
// bytes copies nothing; a false hint only means more chunks.
class LimitedByteSink {
  public:
    explicit LimitedByteSink(std::size_t cap = kMaxInflatedBytes) : cap_(cap) {}
    // A sink that keeps nothing: each chunk goes to forward as it comes (counted against the cap
    // all the same), so a reader can take a large output piece by piece.
    LimitedByteSink(std::size_t cap, std::function<void(std::string_view)> forward)
        : cap_(cap), forward_(std::move(forward)) {}

    // Makes room for this many bytes (at most the cap) in the first chunk. Call before adding.
    void reserve(std::size_t bytes);
    // Adds a copy of the bytes; raises ExpansionLimitExceeded, adding nothing, when the total
    // would pass the cap.
    void add(std::string_view bytes);
    std::size_t size() const { return total_; }
    std::size_t cap() const { return cap_; }
    // Output the decoder gathers before handing it over: large chunks for a collecting sink,
    // smaller ones for a forwarding sink.
    std::size_t chunkBytes() const;
    // All chunks joined; the sink is empty afterwards.
    std::string takeBytes();

  private:
    std::vector<std::string> chunks_;
    std::size_t total_ = 0;
    std::size_t cap_;
    std::function<void(std::string_view)> forward_;
};

// Decodes the whole stream into the sink. Returns normally after the final block, when the
// input runs out, or when the stream turns out malformed (a quiet end: what was decoded so far
// is in the sink). Raises ExpansionLimitExceeded when the output passes the sink's cap, and
// DeflateFormatError for an invalid code set (the output before it still reaches the sink).
void inflate(std::string_view compressed, LimitedByteSink& sink);

}  // namespace tessaline

// DEFLATE decoder (RFC 1951), memory to memory.
//
// Why it looks the way it does:
// - Symbols decode in a fast loop while at least 8 input bytes and a longest match of window room
//   remain: the bit buffer is refilled a word at a time and each symbol costs one table lookup
//   (two for the rare codes longer than the primary index). Everything else, and every symbol
//   near the end of the input or of the window, goes through careful steps that load one byte at
//   a time and check each write. Both give the same result on every input, truncated or damaged
//   ones included; the fast loop only avoids checks it can prove unnecessary.
// - A damaged stream ends quietly with the output of every symbol decoded before the damage.
//   Only an invalid code set raises, and only the output cap raises ExpansionLimitExceeded.
// - Output collects in a window that moves to the sink between blocks, at least 1 MiB at a time,
//   keeping the last 32 KiB for back-references. The window never holds more than the sink may
//   still take, so a single long block cannot grow it past the cap.
#include "intake/deflate/inflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

#include "intake/deflate/deflate_constants.h"
#include "intake/deflate/huffman_table.h"

namespace tessaline {

void LimitedByteSink::reserve(std::size_t bytes) {
    if (!chunks_.empty() || bytes == 0) return;
    chunks_.emplace_back();
    chunks_.back().reserve(std::min(bytes, cap_));
}

void LimitedByteSink::add(std::string_view bytes) {
    if (bytes.size() > cap_ - total_) throw ExpansionLimitExceeded();
    if (forward_) {
        total_ += bytes.size();
        forward_(bytes);
        return;
    }
    std::string* last = chunks_.empty() ? nullptr : &chunks_.back();
    if (last != nullptr && last->size() + bytes.size() <= last->capacity()) {
        last->append(bytes);  // room reserved ahead of time
    } else {
        chunks_.emplace_back(bytes);
    }
    total_ += bytes.size();
}

std::size_t LimitedByteSink::chunkBytes() const {
    return forward_ ? deflate::kForwardedChunkBytes : deflate::kCollectedChunkBytes;
}

std::string LimitedByteSink::takeBytes() {
    std::string all;
    if (chunks_.size() == 1) {
        all = std::move(chunks_.front());
    } else {
        all.reserve(total_);
        for (const std::string& chunk : chunks_) all += chunk;
    }
    chunks_.clear();
    total_ = 0;
    return all;
}

namespace deflate {
namespace {

// Entries of each symbol without its code length; see the entry layout in huffman_table.h.
constexpr std::array<std::uint32_t, kNumFixedLitlenSymbols> kLitlenSymbolEntries = [] {
    std::array<std::uint32_t, kNumFixedLitlenSymbols> entries{};
    for (std::uint32_t symbol = 0; symbol < kEndOfBlockSymbol; ++symbol) {
        entries[symbol] = (symbol << kEntryValueShift) | kEntryLiteral;
    }
    entries[kEndOfBlockSymbol] = kEntryEndOfBlock;
    for (std::size_t i = 0; i < kNumLengthSymbols; ++i) {
        entries[kFirstLengthSymbol + i] =
            (std::uint32_t{kLengthBase[i]} << kEntryValueShift) | kLengthExtraBits[i];
    }
    for (std::size_t symbol = kFirstLengthSymbol + kNumLengthSymbols; symbol < entries.size();
         ++symbol) {
        entries[symbol] = kEntryStop;
    }
    return entries;
}();

constexpr std::array<std::uint32_t, kNumFixedDistanceSymbols> kDistanceSymbolEntries = [] {
    std::array<std::uint32_t, kNumFixedDistanceSymbols> entries{};
    for (std::size_t i = 0; i < kNumDistanceSymbols; ++i) {
        entries[i] = (std::uint32_t{kDistanceBase[i]} << kEntryValueShift) | kDistanceExtraBits[i];
    }
    for (std::size_t symbol = kNumDistanceSymbols; symbol < entries.size(); ++symbol)
        entries[symbol] = kEntryStop;
    return entries;
}();

struct FixedTables {
    DecodeTable litlen;
    DecodeTable distance;
};

// Built on first use; a function-local static is initialised once even when streams decode on
// several threads, and only read afterwards.
const FixedTables& fixedTables() {
    static const FixedTables tables = [] {
        FixedTables built;
        built.litlen.build(kFixedLitlenLengths, false, kLitlenSymbolEntries, kLitlenPrimaryBits);
        built.distance.build(kFixedDistanceLengths, false, kDistanceSymbolEntries,
                             kDistancePrimaryBits);
        return built;
    }();
    return tables;
}

constexpr std::uint64_t lowBits(unsigned count) { return (std::uint64_t{1} << count) - 1; }

// The extra bits after the code of a length or distance symbol whose entry was looked up in
// bits.
inline std::size_t extraBitsValue(std::uint64_t bits, std::uint32_t entry) {
    return static_cast<std::size_t>((bits & lowBits(entryBitCount(entry))) >>
                                    entryCodeLength(entry));
}

std::uint64_t loadLittleEndian64(const std::uint8_t* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// Bytes a match copy may write past its end: it moves whole 16-byte blocks, at least two.
constexpr std::size_t kWriteSlop = 32;
// Window room the fast loop needs for one iteration: a longest match, or three literals.
constexpr std::size_t kFastLoopOutputRoom = kMaxMatchLength;
// Input the fast loop needs: a word for the refill at the top of an iteration.
constexpr std::size_t kFastLoopInputBytes = 8;

template <std::size_t kBytes>
inline void copyBlock(std::uint8_t* to, const std::uint8_t* from) {
    std::memcpy(to, from, kBytes);
}

// Appends length bytes, each a copy of the byte distance positions before it; the source may
// overlap the bytes being written. Writes up to kWriteSlop bytes beyond the end.
inline void copyMatch(std::uint8_t* out, std::size_t distance, std::size_t length) {
    const std::uint8_t* from = out - distance;
    std::uint8_t* const end = out + length;
    // Block copies read only bytes written before them: each source block ends at or before
    // its destination starts. Most matches in text are at most 32 bytes long and reach back
    // more than 16.
    if (distance >= 16) {
        copyBlock<16>(out, from);
        copyBlock<16>(out + 16, from + 16);
        for (out += 32, from += 32; out < end; out += 16, from += 16) copyBlock<16>(out, from);
    } else if (distance >= 8) {
        for (; out < end; out += 8, from += 8) copyBlock<8>(out, from);
    } else if (distance == 1) {
        const std::uint64_t repeated = std::uint64_t{*from} * 0x0101010101010101u;
        for (; out < end; out += 8) std::memcpy(out, &repeated, 8);
    } else {
        while (out < end) *out++ = *from++;
    }
}

// Output of the stream not yet moved to the sink, the last kHistoryBytes of it at least.
class OutputWindow {
  public:
    explicit OutputWindow(std::size_t capacity) { allocate(capacity); }

    std::uint8_t* data() { return bytes_.get(); }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    void setSize(std::size_t size) { size_ = size; }

    // Makes room for size() + extra bytes: twice the room, or exactly what is needed when that
    // is more, but never more than limit, which the caller ensures covers size() + extra.
    void reserveFor(std::size_t extra, std::size_t limit) {
        const std::size_t needed = size_ + extra;
        if (needed <= capacity_) return;
        const std::size_t grown =
            std::min(std::max(2 * capacity_, needed), std::max(limit, needed));
        std::unique_ptr<std::uint8_t[]> old = std::move(bytes_);
        allocate(grown);
        std::memcpy(bytes_.get(), old.get(), size_);
    }

    // Drops the first count bytes, moving the rest into a window of flushedCapacity.
    void dropFront(std::size_t count, std::size_t flushedCapacity) {
        const std::size_t kept = size_ - count;
        if (capacity_ == flushedCapacity) {
            std::memmove(bytes_.get(), bytes_.get() + count, kept);
        } else {
            std::unique_ptr<std::uint8_t[]> old = std::move(bytes_);
            allocate(flushedCapacity);
            std::memcpy(bytes_.get(), old.get() + count, kept);
        }
        size_ = kept;
    }

  private:
    void allocate(std::size_t capacity) {
        bytes_ = std::make_unique_for_overwrite<std::uint8_t[]>(capacity + kWriteSlop);
        capacity_ = capacity;
    }

    std::unique_ptr<std::uint8_t[]> bytes_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

enum class SymbolStep { next, endOfBlock, stop };

// Decodes one stream. Bit buffer invariant outside the fast loop: bitCount_ valid bits, the
// first unread bit lowest, all bits above them zero. Between blocks fewer than 8 bits are
// buffered, all taken from the byte before next_.
class Inflater {
  public:
    Inflater(std::string_view compressed, LimitedByteSink& sink)
        : next_(reinterpret_cast<const std::uint8_t*>(compressed.data())),
          end_(next_ + compressed.size()),
          fastInputEnd_(compressed.size() >= kFastLoopInputBytes ? end_ - (kFastLoopInputBytes - 1)
                                                                 : next_),
          window_(kFirstWindowBytes),
          sink_(sink),
          windowLimit_(sink.cap() - sink.size()) {}

    void run() {
        // A cap error passes without the final flush: the window then holds no more than the
        // sink may take, but the stream was going on past it.
        try {
            while (next_ < end_) {
                if (!decodeBlock()) break;
                flush(kHistoryBytes);
            }
        } catch (const DeflateFormatError&) {
            flush(0);
            throw;
        }
        flush(0);
    }

  private:
    // False when decoding ends: after the final block, or on a stop.
    bool decodeBlock() {
        std::uint32_t header;
        if (!readBits(3, header)) return false;
        const bool finalBlock = header & 1;
        bool decoded = false;
        switch (header >> 1) {
            case kBlockStored:
                decoded = decodeStoredBlock();
                break;
            case kBlockFixed:
                decoded = decodeSymbols(fixedTables().litlen, fixedTables().distance);
                break;
            case kBlockDynamic:
                decoded = readDynamicTables() && decodeSymbols(litlen_, distance_);
                break;
            default:
                return false;  // the reserved type 3
        }
        return decoded && !finalBlock;
    }

    bool decodeStoredBlock() {
        bits_ = 0;  // the rest of the current byte (fewer than 8 bits here): section 3.2.4
        bitCount_ = 0;
        std::uint32_t length, complement;
        if (!readBits(16, length) || !readBits(16, complement)) return false;
        if (length != (complement ^ 0xFFFF)) return false;
        if (static_cast<std::size_t>(end_ - next_) < length) return false;
        reserveWindow(length);
        std::memcpy(window_.data() + window_.size(), next_, length);
        window_.setSize(window_.size() + length);
        next_ += length;
        return true;
    }

    bool readDynamicTables() {
        std::uint32_t hlit, hdist, hclen;
        if (!readBits(kHlitBits, hlit)) return false;
        const std::size_t litlenCount = hlit + kFirstLengthSymbol;
        if (litlenCount > kMaxLitlenCodes) return false;
        // Five bits cannot exceed kMaxDistanceCodes; codes 30 and 31 stop decoding when used.
        if (!readBits(kHdistBits, hdist)) return false;
        const std::size_t distanceCount = hdist + 1;
        if (!readBits(kHclenBits, hclen)) return false;

        std::array<std::uint8_t, kNumCodeLengthSymbols> codeLengthLengths{};
        for (std::size_t i = 0; i < hclen + 4; ++i) {
            std::uint32_t length;
            if (!readBits(kCodeLengthCodeBits, length)) return false;
            codeLengthLengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(length);
        }
        const HuffmanTable codeLengthTable(codeLengthLengths, true);

        std::array<std::uint8_t, kMaxLitlenCodes + kMaxDistanceCodes> lengths{};
        const std::span<std::uint8_t> used(lengths.data(), litlenCount + distanceCount);
        if (!readCodeLengths(codeLengthTable, used)) return false;
        litlen_.build(used.first(litlenCount), false, kLitlenSymbolEntries, kLitlenPrimaryBits);
        distance_.build(used.subspan(litlenCount), false, kDistanceSymbolEntries,
                        kDistancePrimaryBits);
        return true;
    }

    // Section 3.2.7; a repeat may run from the literal/length lengths into the distance lengths.
    bool readCodeLengths(const HuffmanTable& table, std::span<std::uint8_t> lengths) {
        std::size_t filled = 0;
        std::uint8_t previous = 0;
        while (filled < lengths.size()) {
            std::uint32_t symbol;
            if (!decodeSymbol(table, symbol)) return false;
            if (symbol < kRepeatPrevious) {
                previous = static_cast<std::uint8_t>(symbol);
                lengths[filled++] = previous;
                continue;
            }
            std::uint32_t repeat;
            std::uint8_t value = 0;
            if (symbol == kRepeatPrevious) {
                if (filled == 0 || !readBits(2, repeat)) return false;
                repeat += 3;
                value = previous;
            } else if (symbol == kRepeatZeroShort) {
                if (!readBits(3, repeat)) return false;
                repeat += 3;
            } else if (symbol == kRepeatZeroLong) {
                if (!readBits(7, repeat)) return false;
                repeat += 11;
            } else {
                return false;
            }
            if (filled + repeat > lengths.size()) return false;
            std::fill_n(lengths.begin() + static_cast<std::ptrdiff_t>(filled), repeat, value);
            filled += repeat;
            previous = value;
        }
        return true;
    }

    bool decodeSymbols(const DecodeTable& litlen, const DecodeTable& distance) {
        for (;;) {
            SymbolStep step = decodeFast(litlen, distance);
            if (step == SymbolStep::next) step = decodeCarefully(litlen, distance);
            if (step != SymbolStep::next) return step == SymbolStep::endOfBlock;
        }
    }

    // Decodes symbols while a word of input remains for the refill and the window has room for
    // a longest match. Returns next when a careful step must take over.
    //
    // After a refill all 64 bits of the buffer are input, even those above bitCount (the rest of
    // a partly loaded byte), so a lookup of up to 15 bits stays exact while at most 49 of them
    // have been used. A length and a distance use at most 48, three literals 45: the next entry
    // is looked up before the current match is copied, and up to three literals share a refill.
    SymbolStep decodeFast(const DecodeTable& litlenTable, const DecodeTable& distanceTable) {
        // Locals only: output stores through uint8_t* may alias any member.
        const std::uint32_t* const litlen = litlenTable.entries();
        const std::uint32_t* const distances = distanceTable.entries();
        const std::uint8_t* next = next_;
        const std::uint8_t* const inputEnd = fastInputEnd_;
        std::uint64_t bits = bits_;
        unsigned bitCount = bitCount_;
        std::uint8_t* const windowStart = window_.data();
        std::uint8_t* out = windowStart + window_.size();
        const std::size_t room = std::min(window_.capacity(), windowLimit_);
        std::uint8_t* const outputEnd = room >= kFastLoopOutputRoom
                                            ? windowStart + room - kFastLoopOutputRoom + 1
                                            : windowStart;
        const auto refill = [&] {
            bits |= loadLittleEndian64(next) << bitCount;
            next += (63 - bitCount) >> 3;
            bitCount |= 56;  // 56 to 63 bits: enough for a length and a distance with their extra
                             // bits, 15 + 5 + 15 + 13 = 48
        };
        const auto consume = [&](unsigned count) {
            bits >>= count;
            bitCount -= count;
        };
        SymbolStep step = SymbolStep::next;

        if (next < inputEnd && out < outputEnd) {
            refill();
            std::uint32_t entry = lookupEntry(litlen, bits, kLitlenPrimaryBits);
            for (;;) {
                if (entry & kEntryLiteral) {
                    consume(entryBitCount(entry));
                    *out++ = static_cast<std::uint8_t>(entry >> kEntryValueShift);
                    entry = lookupEntry(litlen, bits, kLitlenPrimaryBits);
                    if (entry & kEntryLiteral) {
                        consume(entryBitCount(entry));
                        *out++ = static_cast<std::uint8_t>(entry >> kEntryValueShift);
                        entry = lookupEntry(litlen, bits, kLitlenPrimaryBits);
                        if (entry & kEntryLiteral) {
                            consume(entryBitCount(entry));
                            *out++ = static_cast<std::uint8_t>(entry >> kEntryValueShift);
                            entry = lookupEntry(litlen, bits, kLitlenPrimaryBits);
                        }
                    }
                } else if (entry & (kEntryEndOfBlock | kEntryStop)) {
                    if (entry & kEntryStop) {
                        step = SymbolStep::stop;
                    } else {
                        consume(entryBitCount(entry));
                        step = SymbolStep::endOfBlock;
                    }
                    break;
                } else {
                    const std::size_t length =
                        (entry >> kEntryValueShift) + extraBitsValue(bits, entry);
                    consume(entryBitCount(entry));
                    entry = lookupEntry(distances, bits, kDistancePrimaryBits);
                    if (entry & kEntryStop) {
                        step = SymbolStep::stop;
                        break;
                    }
                    const std::size_t distance =
                        (entry >> kEntryValueShift) + extraBitsValue(bits, entry);
                    consume(entryBitCount(entry));
                    if (distance > static_cast<std::size_t>(out - windowStart)) {
                        step = SymbolStep::stop;
                        break;
                    }
                    entry = lookupEntry(litlen, bits, kLitlenPrimaryBits);
                    copyMatch(out, distance, length);
                    out += length;
                }
                if (!(next < inputEnd && out < outputEnd)) break;
                refill();
            }
        }

        next_ = next;
        bits_ = bits & lowBits(bitCount);
        bitCount_ = bitCount;
        window_.setSize(static_cast<std::size_t>(out - windowStart));
        if (step == SymbolStep::endOfBlock) stepBackWholeBytes();
        return step;
    }

    // One symbol, loading input a byte at a time and checking every write.
    SymbolStep decodeCarefully(const DecodeTable& litlenTable, const DecodeTable& distanceTable) {
        std::uint32_t entry;
        if (!decodeSymbol(litlenTable, entry)) return SymbolStep::stop;
        if (entry & kEntryLiteral) {
            reserveWindow(1);
            window_.data()[window_.size()] = static_cast<std::uint8_t>(entry >> kEntryValueShift);
            window_.setSize(window_.size() + 1);
            return SymbolStep::next;
        }
        if (entry & kEntryEndOfBlock) {
            stepBackWholeBytes();
            return SymbolStep::endOfBlock;
        }
        std::uint32_t lengthExtra, distanceExtra;
        if (!readBits(extraBitCount(entry), lengthExtra)) return SymbolStep::stop;
        const std::size_t length = (entry >> kEntryValueShift) + lengthExtra;
        if (!decodeSymbol(distanceTable, entry)) return SymbolStep::stop;
        if (!readBits(extraBitCount(entry), distanceExtra)) return SymbolStep::stop;
        const std::size_t distance = (entry >> kEntryValueShift) + distanceExtra;
        if (distance > window_.size()) return SymbolStep::stop;
        reserveWindow(length);
        copyMatch(window_.data() + window_.size(), distance, length);
        window_.setSize(window_.size() + length);
        return SymbolStep::next;
    }

    bool loadByte() {
        if (next_ == end_) return false;
        bits_ |= std::uint64_t{*next_++} << bitCount_;
        bitCount_ += 8;
        return true;
    }

    // Buffers count bits, or as many as the input still has.
    void bufferBits(unsigned count) {
        while (bitCount_ < count && loadByte()) {
        }
    }

    // The next count bits, first bit lowest; false when the input ends first.
    bool readBits(unsigned count, std::uint32_t& value) {
        bufferBits(count);
        if (bitCount_ < count) return false;
        value = static_cast<std::uint32_t>(bits_ & lowBits(count));
        consumeBits(count);
        return true;
    }

    // Near the end of the input the lookup sees the bits present, the missing ones as zeros, and
    // fails when the code found is longer than what is there.
    bool decodeSymbol(const HuffmanTable& table, std::uint32_t& symbol) {
        bufferBits(table.maxLength);
        const std::uint32_t entry = table.table[bits_ & lowBits(table.maxLength)];
        const unsigned length = entry >> 16;
        if (length == 0 || length > bitCount_) return false;
        consumeBits(length);
        symbol = entry & 0xFFFF;
        return true;
    }

    bool decodeSymbol(const DecodeTable& table, std::uint32_t& entry) {
        bufferBits(table.maxLength());
        entry = lookupEntry(table.entries(), bits_, table.primaryBits());
        const unsigned length = entryCodeLength(entry);
        if ((entry & kEntryStop) || length > bitCount_) return false;
        consumeBits(length);
        return true;
    }

    static unsigned extraBitCount(std::uint32_t entry) {
        return entryBitCount(entry) - entryCodeLength(entry);
    }

    void consumeBits(unsigned count) {
        bits_ >>= count;
        bitCount_ -= count;
    }

    // At the end of a Huffman block, returns whole buffered bytes to the input, so that a
    // stored block after it starts at the right byte.
    void stepBackWholeBytes() {
        next_ -= bitCount_ / 8;
        bitCount_ %= 8;
        bits_ &= lowBits(bitCount_);
    }

    // Room for count more bytes; ExpansionLimitExceeded when the output would pass the cap.
    void reserveWindow(std::size_t count) {
        if (count > windowLimit_ - window_.size()) throw ExpansionLimitExceeded();
        window_.reserveFor(count, windowLimit_);
    }

    // Moves all but the last keep bytes to the sink, once there are enough of them.
    void flush(std::size_t keep) {
        const std::size_t threshold = keep == 0 ? 1 : sink_.chunkBytes();
        const std::size_t size = window_.size();
        if (size < keep + threshold) return;
        const std::size_t moved = size - keep;
        sink_.add(std::string_view(reinterpret_cast<const char*>(window_.data()), moved));
        windowLimit_ = sink_.cap() - sink_.size();
        if (keep == 0) {
            window_.setSize(0);
        } else {
            // Room for the kept history and at least one more chunk.
            window_.dropFront(moved, 2 * sink_.chunkBytes());
        }
    }

    const std::uint8_t* next_;
    const std::uint8_t* const end_;
    // The fast loop refills while next_ is below this: a whole word remains.
    const std::uint8_t* const fastInputEnd_;
    std::uint64_t bits_ = 0;
    unsigned bitCount_ = 0;
    OutputWindow window_;
    LimitedByteSink& sink_;
    // Bytes the window may hold before the sink's cap is passed.
    std::size_t windowLimit_;
    DecodeTable litlen_;
    DecodeTable distance_;
};

}  // namespace
}  // namespace deflate

void inflate(std::string_view compressed, LimitedByteSink& sink) {
    deflate::Inflater(compressed, sink).run();
}

}  // namespace tessaline

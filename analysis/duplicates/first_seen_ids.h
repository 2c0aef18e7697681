// Dense ids 0, 1, 2, ... for keys, in order of first sight.
//
// The duplicate search asks for one per payment (its amount, its vendor cell), 200,000 times on
// a large file, so a lookup neither allocates nor follows pointers: open addressing with linear
// probing in one flat array kept at most half full, each slot holding a key's id and part of its
// hash (texts) or the key itself (integers).
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/memory/huge_pages.h"

namespace tessaline {

// Spreads the bits of a 64-bit value over the high bits, which pick a slot.
inline std::uint64_t mixBits(std::uint64_t x) {
    x ^= x >> 31;
    x *= 0x9E3779B97F4A7C15ULL;
    x ^= x >> 29;
    return x * 0xBF58476D1CE4E5B9ULL;
}

struct IntegerKeyHash {
    std::uint64_t operator()(std::int64_t key) const {
        return mixBits(static_cast<std::uint64_t>(key));
    }
};

namespace text_words {
// The bytes at p as a number, in an order that is the same for every text.
inline std::uint64_t load8(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}
inline std::uint32_t load4(const char* p) {
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}
// The last up to eight bytes of a text of this size, as words that overlap the ones before them
// rather than a copy of a length known only at run time. Together with the size they tell the
// bytes apart: for fewer than four, the first, middle and last byte are all of them.
inline std::uint64_t lastWord(const char* p, std::size_t size) {
    if (size >= 8) return load8(p + size - 8);
    if (size >= 4) return load4(p) | std::uint64_t{load4(p + size - 4)} << 32;
    if (size == 0) return 0;
    const auto byte = [&](std::size_t i) {
        return std::uint64_t{static_cast<unsigned char>(p[i])};
    };
    return byte(0) << 16 | byte(size / 2) << 8 | byte(size - 1);
}
}  // namespace text_words

// Eight bytes at a time, a multiplication each, and the bits spread once at the end: vendor
// cells are some thirty bytes, and this is asked for every payment that shares its amount.
// Owned texts hash as their views.
struct TextKeyHash {
    std::uint64_t operator()(std::string_view text) const {
        std::uint64_t h = text.size() * 0x9E3779B97F4A7C15ULL;
        std::size_t pos = 0;
        for (; pos + 8 < text.size(); pos += 8)
            h = std::rotl((h ^ text_words::load8(text.data() + pos)) * 0xBF58476D1CE4E5B9ULL, 29);
        return mixBits(h ^ text_words::lastWord(text.data(), text.size()));
    }
};

// Texts in order of their ids, kept end to end in one buffer: a lookup compares with one read,
// where separate strings would each send it to a block of its own.
class TextList {
  public:
    void reserve(std::size_t count, std::size_t bytes) {
        ends_.reserve(count);
        text_.reserve(bytes);
    }
    std::size_t size() const { return ends_.size(); }
    std::string_view operator[](std::size_t id) const {
        const std::size_t begin = id == 0 ? 0 : ends_[id - 1];
        return std::string_view(text_).substr(begin, ends_[id] - begin);
    }
    void push_back(std::string_view key) {
        text_ += key;
        ends_.push_back(text_.size());
    }
    // Whether the key of id is this text: compared in words, which for texts of a few dozen
    // bytes costs less than the call to compare them.
    bool holds(std::size_t id, std::string_view key) const {
        const std::string_view kept = (*this)[id];
        if (kept.size() != key.size()) return false;
        std::size_t pos = 0;
        for (; pos + 8 < key.size(); pos += 8) {
            if (text_words::load8(kept.data() + pos) != text_words::load8(key.data() + pos))
                return false;
        }
        return text_words::lastWord(kept.data(), kept.size()) ==
               text_words::lastWord(key.data(), key.size());
    }

  private:
    LargeString text_;
    LargeVector<std::size_t> ends_;
};

// Ids for texts.
class FirstSeenTexts {
  public:
    // Room for so many keys of so many bytes in all.
    explicit FirstSeenTexts(std::size_t expectedKeys = 0, std::size_t expectedKeyBytes = 0) {
        keys_.reserve(expectedKeys, expectedKeyBytes);
        resize(std::bit_ceil(std::max<std::size_t>(16, 2 * expectedKeys)));
    }

    // The key's id, and true when this call gave it.
    std::pair<std::uint32_t, bool> idOf(std::string_view key) {
        const std::uint64_t hash = TextKeyHash{}(key);
        const auto tag = static_cast<std::uint32_t>(hash);
        for (std::size_t slot = hash >> shift_;; slot = (slot + 1) & mask_) {
            Slot& entry = slots_[slot];
            if (entry.idPlusOne == 0) {
                const auto id = static_cast<std::uint32_t>(keys_.size());
                keys_.push_back(key);
                entry = {tag, id + 1};
                if (2 * keys_.size() > slots_.size()) resize(2 * slots_.size());
                return {id, true};
            }
            if (entry.tag == tag && keys_.holds(entry.idPlusOne - 1, key))
                return {entry.idPlusOne - 1, false};
        }
    }

    std::size_t size() const { return keys_.size(); }
    // The key of an id given before.
    std::string_view key(std::uint32_t id) const { return keys_[id]; }

  private:
    struct Slot {
        std::uint32_t tag = 0;        // the low half of the key's hash
        std::uint32_t idPlusOne = 0;  // 0 for an empty slot
    };

    // Rebuilds the table with slotCount slots, a power of two.
    void resize(std::size_t slotCount) {
        slots_.assign(slotCount, Slot{});
        mask_ = slotCount - 1;
        shift_ = 64 - std::countr_zero(slotCount);
        for (std::uint32_t id = 0; id < keys_.size(); ++id) {
            const std::uint64_t hash = TextKeyHash{}(keys_[id]);
            std::size_t slot = hash >> shift_;
            while (slots_[slot].idPlusOne != 0) slot = (slot + 1) & mask_;
            slots_[slot] = {static_cast<std::uint32_t>(hash), id + 1};
        }
    }

    LargeVector<Slot> slots_;
    TextList keys_;
    std::size_t mask_ = 0;
    int shift_ = 64;
};

// The same for 64-bit integers, each slot holding its key: a lookup that finds its key reads
// one slot, where a separate list of keys would take a second read from anywhere in memory. The
// amounts of a large file are looked up 200,000 times in a table larger than the caches.
class FirstSeenIntegers {
  public:
    explicit FirstSeenIntegers(std::size_t expectedKeys) {
        resize(std::bit_ceil(std::max<std::size_t>(16, 2 * expectedKeys)));
    }

    // The key's id, and true when this call gave it.
    std::pair<std::uint32_t, bool> idOf(std::int64_t key) {
        for (std::size_t slot = IntegerKeyHash{}(key) >> shift_;; slot = (slot + 1) & mask_) {
            Slot& entry = slots_[slot];
            if (entry.idPlusOne == 0) {
                entry = {key, ++count_};
                if (2 * std::size_t{count_} > slots_.size()) resize(2 * slots_.size());
                return {count_ - 1, true};
            }
            if (entry.key == key) return {entry.idPlusOne - 1, false};
        }
    }

    // Where the lookup of a key begins, for a loop over many keys whose table is too large for
    // the cache to ask for it ahead: otherwise every lookup waits for memory, as the next one
    // cannot begin until it is known whether this one added its key. The loop asks for it with
    // prefetchForRead.
    const void* firstSlot(std::int64_t key) const {
        return slots_.data() + (IntegerKeyHash{}(key) >> shift_);
    }

    std::size_t size() const { return count_; }

  private:
    struct Slot {
        std::int64_t key = 0;
        std::uint32_t idPlusOne = 0;  // 0 for an empty slot
    };

    // Rebuilds the table with slotCount slots, a power of two.
    void resize(std::size_t slotCount) {
        LargeVector<Slot> old(slotCount);
        old.swap(slots_);
        mask_ = slotCount - 1;
        shift_ = 64 - std::countr_zero(slotCount);
        for (const Slot& entry : old) {
            if (entry.idPlusOne == 0) continue;
            std::size_t slot = IntegerKeyHash{}(entry.key) >> shift_;
            while (slots_[slot].idPlusOne != 0) slot = (slot + 1) & mask_;
            slots_[slot] = entry;
        }
    }

    LargeVector<Slot> slots_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::uint32_t count_ = 0;
};

}  // namespace tessaline

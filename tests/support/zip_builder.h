// Builds ZIP archives for tests, field by field, so that a test can also make them lie.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::testing_support {

// Raw DEFLATE (no zlib framing) of the bytes, made by zlib: an oracle for tests only.
inline std::string deflateRaw(std::string_view bytes, int level = Z_DEFAULT_COMPRESSION,
                              int strategy = Z_DEFAULT_STRATEGY) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -15, 8, strategy) != Z_OK)
        throw std::runtime_error("deflateInit2");
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = ::deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("deflate");
    out.resize(stream.total_out);
    return out;
}

class ZipBuilder {
  public:
    struct Entry {
        std::string name;
        std::string data;  // as stored in the archive (already compressed for method 8)
        std::uint16_t method = 0;
        std::uint16_t flags = 0;
        std::uint32_t uncompressedSize = 0;  // as declared in the directory
        std::string extra;
        std::string comment;
    };

    // A stored entry declaring its true size.
    ZipBuilder& stored(std::string name, std::string data) {
        const auto size = static_cast<std::uint32_t>(data.size());
        return add({std::move(name), std::move(data), 0, 0, size, {}, {}});
    }
    // A deflated entry declaring its true size.
    ZipBuilder& deflated(std::string name, std::string_view data) {
        return add({std::move(name),
                    deflateRaw(data),
                    8,
                    0,
                    static_cast<std::uint32_t>(data.size()),
                    {},
                    {}});
    }
    ZipBuilder& add(Entry entry) {
        entries_.push_back(std::move(entry));
        return *this;
    }
    // The record count written in the end record; by default the true count.
    ZipBuilder& declaredCount(std::uint16_t count) {
        declaredCount_ = count;
        return *this;
    }
    ZipBuilder& archiveComment(std::string comment) {
        comment_ = std::move(comment);
        return *this;
    }

    std::string build() const {
        std::string out;
        std::vector<std::uint32_t> offsets;
        for (const Entry& e : entries_) {
            offsets.push_back(static_cast<std::uint32_t>(out.size()));
            u32(out, 0x04034B50);  // local header signature
            u16(out, 20);          // version needed
            u16(out, e.flags);
            u16(out, e.method);
            u32(out, 0);  // time, date
            u32(out, 0);  // CRC-32 (not checked)
            u32(out, static_cast<std::uint32_t>(e.data.size()));
            u32(out, e.uncompressedSize);
            u16(out, static_cast<std::uint16_t>(e.name.size()));
            u16(out, 0);  // no extra field here
            out += e.name;
            out += e.data;
        }
        const auto directoryStart = static_cast<std::uint32_t>(out.size());
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            u32(out, 0x02014B50);  // central directory header signature
            u16(out, 20);          // version made by
            u16(out, 20);          // version needed
            u16(out, e.flags);
            u16(out, e.method);
            u32(out, 0);  // time, date
            u32(out, 0);  // CRC-32
            u32(out, static_cast<std::uint32_t>(e.data.size()));
            u32(out, e.uncompressedSize);
            u16(out, static_cast<std::uint16_t>(e.name.size()));
            u16(out, static_cast<std::uint16_t>(e.extra.size()));
            u16(out, static_cast<std::uint16_t>(e.comment.size()));
            u16(out, 0);  // disk number start
            u16(out, 0);  // internal attributes
            u32(out, 0);  // external attributes
            u32(out, offsets[i]);
            out += e.name;
            out += e.extra;
            out += e.comment;
        }
        const auto directorySize = static_cast<std::uint32_t>(out.size() - directoryStart);
        const auto count =
            declaredCount_ ? *declaredCount_ : static_cast<std::uint16_t>(entries_.size());
        u32(out, 0x06054B50);  // end of central directory signature
        u16(out, 0);           // this disk
        u16(out, 0);           // directory's disk
        u16(out, count);       // records on this disk
        u16(out, count);       // records in all
        u32(out, directorySize);
        u32(out, directoryStart);
        u16(out, static_cast<std::uint16_t>(comment_.size()));
        out += comment_;
        return out;
    }

  private:
    static void u16(std::string& out, std::uint16_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    }
    static void u32(std::string& out, std::uint32_t v) {
        u16(out, static_cast<std::uint16_t>(v & 0xFFFF));
        u16(out, static_cast<std::uint16_t>(v >> 16));
    }

    std::vector<Entry> entries_;
    std::optional<std::uint16_t> declaredCount_;
    std::string comment_;
};

}  // namespace tessaline::testing_support

// A scanner for the plain XML that spreadsheet programs write, fed a piece at a time as a part
// is inflated, so that a large part is read without holding its text or a tree of it.
//
// It reads a strict subset of what the tree parser (xml_part.h) reads, and for that subset
// reports exactly what the tree would hold: elements by qualified name, attribute values and
// text with references decoded and line ends normalised the way the tree parser does. Anything
// outside the subset makes it give up; the caller then reads the part with the tree parser,
// which decides, messages included. Outside the subset are:
// - names that are not ASCII, tags not closed the plain way, an end tag that does not match,
//   text or a second element outside the root, a document without a root;
// - references other than the five predefined entities and character references to a scalar
//   value; a NUL byte, ill-formed UTF-8, '<' in an attribute value;
// - every "<!" that does not open a comment or CDATA, also inside a comment, CDATA or processing
//   instruction, so that a document type or entity declaration is never read this way;
// - CDATA outside the root, processing instructions inside it, a token cut between pieces that
//   grows to kMaxTokenBytes.
//
// The handler is called as the tokens complete:
//   bool startElement(std::string_view qualifiedName, std::span<const XmlAttribute> attributes);
//   bool endElement(std::string_view qualifiedName);   // also right after an empty element's start
//   void text(std::string_view text);                  // one run of text may come in several calls
// The views live until the call returns. A handler returns false to give up. A handler may also
// read the elements it knows best itself, straight from the text:
//   const char* readWholeElement(const char* p, const char* end);
// is then called at each '<' inside the root element; it returns where the element it read
// whole ends (having made the calls the tokens would have made), or null to leave the element
// to the scanner. It must read only text that the scanner would read the same way.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "intake/xlsx/xml_bytes.h"

namespace tessaline {

struct XmlAttribute {
    std::string_view name;
    std::string_view value;
};

namespace plain_xml {

// No token of a plain part is this long: a cell holds at most 32,767 characters.
inline constexpr std::size_t kMaxTokenBytes = 1048576;
// Bytes of the next piece first tried when completing a token cut between pieces; most tokens
// are short, so little is copied.
inline constexpr std::size_t kCompletionStepBytes = 4096;

// Equality of short texts such as names, without a library call per comparison.
inline bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

bool isAllXmlSpace(std::string_view text);
bool isWellFormedUtf8(std::string_view text);

// Decodes references and normalises line ends into out: "\r\n" and "\r" become "\n" in text; in
// an attribute value every tab, line end and "\r\n" becomes one space. False for a reference
// outside the plain subset, a NUL byte or (in a value) a '<'.
bool decodeText(std::string_view text, bool attributeValue, std::string& out);

}  // namespace plain_xml

template <typename Handler>
class PlainXmlScanner {
  public:
    explicit PlainXmlScanner(Handler& handler) : handler_(handler) {}

    // Reads the next piece of the part. False once the text has left the plain subset; later
    // pieces are then ignored.
    bool feed(std::string_view piece) {
        if (gaveUp_) return false;
        if (!carry_.empty() && !completeCarriedToken(piece)) return giveUp();
        if (piece.empty()) return true;
        const char* stop = scan(piece.data(), piece.data() + piece.size());
        if (stop == nullptr) return giveUp();
        carry_.assign(stop, piece.data() + piece.size());
        return carry_.size() < plain_xml::kMaxTokenBytes || giveUp();
    }

    // After the last piece: true when the part was a whole plain document.
    bool finish() {
        if (gaveUp_) return false;
        return sawRoot_ && openStarts_.empty() && plain_xml::isAllXmlSpace(carry_);
    }

  private:
    bool giveUp() {
        gaveUp_ = true;
        carry_.clear();
        return false;
    }

    // Completes the token cut at the end of the last piece with as few bytes of this piece as it
    // needs, taking them in growing steps, and moves piece past the bytes used.
    bool completeCarriedToken(std::string_view& piece) {
        std::size_t carried = carry_.size();
        std::size_t taken = 0;
        for (std::size_t step = plain_xml::kCompletionStepBytes; taken < piece.size(); step *= 2) {
            const std::size_t more = std::min(step, piece.size() - taken);
            carry_.append(piece.substr(taken, more));
            taken += more;
            const char* stop = scan(carry_.data(), carry_.data() + carry_.size());
            if (stop == nullptr) return false;
            const auto consumed = static_cast<std::size_t>(stop - carry_.data());
            if (consumed >= carried) {
                piece.remove_prefix(consumed - carried);
                carry_.clear();
                return true;
            }
            carry_.erase(0, consumed);
            carried -= consumed;
        }
        piece = {};
        return carry_.size() < plain_xml::kMaxTokenBytes;
    }

    // Reads the complete tokens of [p, end). Returns where the first incomplete one starts, or
    // null when the text leaves the subset.
    const char* scan(const char* p, const char* const end) {
        if (atStart_) {
            p = skipByteOrderMark(p, end);
            if (p == nullptr || atStart_) return p;
        }
        while (p < end) {
            if (*p != '<') {
                // One pass finds where the text ends and what it holds.
                std::uint8_t flags = 0;
                const char* lessThan = plain_xml::findRunEnd(p, end, '<', flags);
                if (lessThan == end) return p;  // the text may go on in the next piece
                if (!text(std::string_view(p, lessThan - p), flags)) return nullptr;
                p = lessThan;
                continue;
            }
            if constexpr (requires { handler_.readWholeElement(p, end); }) {
                if (!openStarts_.empty()) {
                    if (const char* past = handler_.readWholeElement(p, end)) {
                        p = past;
                        continue;
                    }
                }
            }
            const char* next = markup(p, end);
            if (next == nullptr || next == p) return next;
            p = next;
        }
        return p;
    }

    // Past a leading byte-order mark; p itself while too few bytes have come to tell.
    const char* skipByteOrderMark(const char* p, const char* end) {
        constexpr std::string_view kMark = "\xEF\xBB\xBF";
        const std::string_view available(p, std::min<std::size_t>(end - p, kMark.size()));
        if (available.size() < kMark.size() && kMark.starts_with(available)) return p;
        atStart_ = false;
        return available == kMark ? p + kMark.size() : p;
    }

    bool text(std::string_view run, std::uint8_t flags) {
        if (openStarts_.empty()) return plain_xml::isAllXmlSpace(run);
        if ((flags & plain_xml::kNonAscii) && !plain_xml::isWellFormedUtf8(run)) return false;
        if (flags & (plain_xml::kReference | plain_xml::kReturn | plain_xml::kNul)) {
            if (!plain_xml::decodeText(run, false, decoded_)) return false;
            run = decoded_;
        }
        handler_.text(run);
        return true;
    }

    // One token starting with '<': past it, p while it is incomplete, or null.
    const char* markup(const char* p, const char* end) {
        if (end - p < 2) return p;
        switch (p[1]) {
            case '/':
                return endTag(p, end);
            case '?':
                return processingInstruction(p, end);
            case '!':
                return commentOrCdata(p, end);
            default:
                return startTag(p, end);
        }
    }

    static const char* skipSpace(const char* p, const char* end) {
        while (p < end && plain_xml::isXmlSpace(*p)) ++p;
        return p;
    }

    const char* startTag(const char* p, const char* end) {
        if (!plain_xml::isNameStart(p[1])) return nullptr;
        const char* s = plain_xml::nameEnd(p + 1, end);
        if (s == end) return p;
        const std::string_view name(p + 1, s - (p + 1));
        std::size_t attributeCount = 0;
        std::size_t decodedValues = 0;
        bool empty = false;
        for (;;) {
            const char* afterSpace = skipSpace(s, end);
            if (afterSpace == end) return p;
            if (*afterSpace == '>' || *afterSpace == '/') {
                if (*afterSpace == '/' && afterSpace + 1 == end) return p;
                if (*afterSpace == '/' && afterSpace[1] != '>') return nullptr;
                empty = *afterSpace == '/';
                s = afterSpace + (empty ? 2 : 1);
                break;
            }
            if (afterSpace == s || !plain_xml::isNameStart(*afterSpace)) return nullptr;
            const char* attributeNameEnd = plain_xml::nameEnd(afterSpace, end);
            const char* equals = skipSpace(attributeNameEnd, end);
            if (equals == end) return p;
            if (*equals != '=') return nullptr;
            const char* quote = skipSpace(equals + 1, end);
            if (quote == end) return p;
            if (*quote != '"' && *quote != '\'') return nullptr;
            std::uint8_t flags = 0;
            const char* closing = plain_xml::findRunEnd(quote + 1, end, *quote, flags);
            if (closing == end) return p;
            std::string_view value(quote + 1, closing - (quote + 1));
            if (!attributeValue(value, flags, decodedValues)) return nullptr;
            // The list only grows, so that most tags write into room that is already there.
            if (attributeCount == attributes_.size()) attributes_.emplace_back();
            attributes_[attributeCount++] = {
                std::string_view(afterSpace, attributeNameEnd - afterSpace), value};
            s = closing + 1;
        }
        if (openStarts_.empty() && sawRoot_) return nullptr;  // a second root
        sawRoot_ = true;
        if (!handler_.startElement(name, std::span(attributes_.data(), attributeCount)))
            return nullptr;
        if (empty) return handler_.endElement(name) ? s : nullptr;
        openStarts_.push_back(static_cast<std::uint32_t>(openNames_.size()));
        openNames_.append(name);
        return s;
    }

    // Checks a value and decodes it where needed, into the next of the decoded values.
    bool attributeValue(std::string_view& value, std::uint8_t flags, std::size_t& decodedValues) {
        if (flags & (plain_xml::kLessThan | plain_xml::kNul)) return false;
        if ((flags & plain_xml::kNonAscii) && !plain_xml::isWellFormedUtf8(value)) return false;
        if (flags & (plain_xml::kReference | plain_xml::kReturn | plain_xml::kTabOrNewline)) {
            // A deque, so that the values decoded earlier in this tag stay where they are.
            if (decodedValues == decodedAttributeValues_.size())
                decodedAttributeValues_.emplace_back();
            std::string& out = decodedAttributeValues_[decodedValues++];
            if (!plain_xml::decodeText(value, true, out)) return false;
            value = out;
        }
        return true;
    }

    const char* endTag(const char* p, const char* end) {
        const char* close = p + 2;
        while (close < end && *close != '>') ++close;
        if (close == end) return p;
        const char* nameStop = plain_xml::nameEnd(p + 2, close);
        const std::string_view name(p + 2, nameStop - (p + 2));
        if (openStarts_.empty() || skipSpace(nameStop, close) != close) return nullptr;
        if (!plain_xml::sameText(std::string_view(openNames_).substr(openStarts_.back()), name))
            return nullptr;
        openNames_.resize(openStarts_.back());
        openStarts_.pop_back();
        return handler_.endElement(name) ? close + 1 : nullptr;
    }

    const char* processingInstruction(const char* p, const char* end) {
        if (!openStarts_.empty() || (end - p > 2 && !plain_xml::isNameStart(p[2]))) return nullptr;
        const char* close = find(p + 2, end, "?>");
        if (close == nullptr) return p;
        const char* targetEnd = plain_xml::nameEnd(p + 2, close);
        if (targetEnd == p + 2 || (targetEnd != close && !plain_xml::isXmlSpace(*targetEnd)))
            return nullptr;
        return plainBody(std::string_view(p + 2, close - (p + 2))) ? close + 2 : nullptr;
    }

    const char* commentOrCdata(const char* p, const char* end) {
        constexpr std::string_view kComment = "<!--";
        constexpr std::string_view kCdata = "<![CDATA[";
        const std::string_view available(p, std::min<std::size_t>(end - p, kCdata.size()));
        if (available.starts_with(kComment)) {
            const char* close = find(p + kComment.size(), end, "-->");
            if (close == nullptr) return p;
            const std::string_view body(p + kComment.size(), close - (p + kComment.size()));
            return plainBody(body) ? close + 3 : nullptr;
        }
        if (available.starts_with(kCdata)) {
            if (openStarts_.empty()) return nullptr;
            const char* close = find(p + kCdata.size(), end, "]]>");
            if (close == nullptr) return p;
            const std::string_view body(p + kCdata.size(), close - (p + kCdata.size()));
            if (!plainBody(body) || (plain_xml::textFlags(body) & plain_xml::kReturn))
                return nullptr;
            handler_.text(body);
            return close + 3;
        }
        const bool undecided = available.size() < kCdata.size() &&
                               (kComment.starts_with(available) || kCdata.starts_with(available));
        return undecided ? p : nullptr;
    }

    // A comment, CDATA or instruction body: no "<!", no NUL, well-formed UTF-8.
    static bool plainBody(std::string_view body) {
        const std::uint8_t flags = plain_xml::textFlags(body);
        if ((flags & plain_xml::kNul) ||
            ((flags & plain_xml::kLessThan) && body.find("<!") != std::string_view::npos))
            return false;
        return !(flags & plain_xml::kNonAscii) || plain_xml::isWellFormedUtf8(body);
    }

    static const char* find(const char* p, const char* end, std::string_view what) {
        const std::string_view text(p, end - p);
        const std::size_t at = text.find(what);
        return at == std::string_view::npos ? nullptr : p + at;
    }

    Handler& handler_;
    std::string carry_;                      // the incomplete token at the end of the last piece
    std::string openNames_;                  // names of the open elements, joined
    std::vector<std::uint32_t> openStarts_;  // where each open element's name starts in openNames_
    std::vector<XmlAttribute> attributes_;
    std::deque<std::string> decodedAttributeValues_;
    std::string decoded_;
    bool atStart_ = true;
    bool sawRoot_ = false;
    bool gaveUp_ = false;
};

}  // namespace tessaline

#include "intake/csv/csv_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "intake/intake_errors.h"
#include "intake/intake_limits.h"

namespace tessaline {
namespace {

constexpr char kQuote = '"';
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';

// Candidates in order of preference: a tie goes to the earlier one.
constexpr std::array<char, 3> kDelimiterCandidates{',', ';', '\t'};
// Lines of the text that delimiter detection looks at.
constexpr std::size_t kDelimiterSampleLines = 8;

// The text that detection reads: everything before the line feed that ends the 8th line.
// (Carriage returns before line feeds need no removal: they are neither counted nor quotes.)
std::string_view delimiterSample(std::string_view text) {
    std::size_t end = 0;
    for (std::size_t line = 0; line < kDelimiterSampleLines; ++line) {
        const std::size_t lineFeed = text.find(kLineFeed, end);
        if (lineFeed == std::string_view::npos) return text;
        end = lineFeed + 1;
    }
    return text.substr(0, end - 1);
}

// Walks the text and cuts it into cells and rows. Unquoted stretches are found with a
// lookup table and copied in one piece; only fields that contain quotes are rebuilt.
class CsvSplitter {
public:
    CsvSplitter(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {
        stops_.fill(false);
        stops_[static_cast<unsigned char>(delimiter)] = true;
        stops_[static_cast<unsigned char>(kQuote)] = true;
        stops_[static_cast<unsigned char>(kLineFeed)] = true;
        grid_.reserveText(text.size());
    }

    CellGrid run() {
        std::size_t pos = 0;
        while (pos < text_.size()) pos = readField(pos);
        endRow(std::string_view());  // the text's end ends the last row once more
        return std::move(grid_);
    }

private:
    // Reads one field starting at pos and returns the position after its delimiter or line
    // feed (or the text's end).
    std::size_t readField(std::size_t pos) {
        const std::size_t stop = findStop(pos);
        if (stop == text_.size() || text_[stop] != kQuote) {
            const std::string_view field = text_.substr(pos, stop - pos);
            if (stop < text_.size() && text_[stop] == delimiter_) {
                grid_.appendCell(field);
            } else {
                endRow(field);
            }
            return stop + 1;
        }
        return readQuotedField(pos, stop);
    }

    // A field with a double quote at quotePos: rebuilt in the scratch buffer.
    std::size_t readQuotedField(std::size_t fieldStart, std::size_t quotePos) {
        scratch_.assign(text_.substr(fieldStart, quotePos - fieldStart));
        std::size_t pos = quotePos;
        while (pos < text_.size()) {
            if (text_[pos] == kQuote) {
                pos = readQuotedRun(pos + 1);
                continue;
            }
            const std::size_t stop = findStop(pos);
            scratch_.append(text_.substr(pos, stop - pos));
            if (stop == text_.size()) break;
            if (text_[stop] == kQuote) {
                pos = stop;
                continue;
            }
            if (text_[stop] == delimiter_) {
                grid_.appendCell(scratch_);
            } else {
                endRow(scratch_);
            }
            scratch_.clear();
            return stop + 1;
        }
        // The text ended inside this field, quoted or not: it is the last row's last cell.
        endRow(scratch_);
        return text_.size();
    }

    // Inside quotes from pos: appends to the scratch buffer up to the closing quote and returns
    // the position after it (or the text's end when the quote never closes).
    std::size_t readQuotedRun(std::size_t pos) {
        while (true) {
            const void* found = std::memchr(text_.data() + pos, kQuote, text_.size() - pos);
            if (found == nullptr) {
                scratch_.append(text_.substr(pos));
                return text_.size();
            }
            const std::size_t quote = static_cast<const char*>(found) - text_.data();
            scratch_.append(text_.substr(pos, quote - pos));
            if (quote + 1 < text_.size() && text_[quote + 1] == kQuote) {
                scratch_.push_back(kQuote);
                pos = quote + 2;
                continue;
            }
            return quote + 1;
        }
    }

    std::size_t findStop(std::size_t pos) const {
        while (pos < text_.size() && !stops_[static_cast<unsigned char>(text_[pos])]) ++pos;
        return pos;
    }

    void endRow(std::string_view lastCell) {
        if (!lastCell.empty() && lastCell.back() == kCarriageReturn) lastCell.remove_suffix(1);
        grid_.appendCell(lastCell);
        if (grid_.openRowIsBlank()) {
            grid_.discardRow();
            return;
        }
        if (grid_.rowCount() > kMaxDataRows) throw intake_errors::tooManyRows();
        grid_.endRow();
    }

    std::string_view text_;
    char delimiter_;
    std::array<bool, 256> stops_;
    std::string scratch_;
    CellGrid grid_;
};

}  // namespace

char detectDelimiter(std::string_view text) {
    const std::string_view sample = delimiterSample(text);
    std::array<std::size_t, kDelimiterCandidates.size()> counts{};
    bool inQuotes = false;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const char c = sample[i];
        if (c == kQuote) {
            if (i + 1 < sample.size() && sample[i + 1] == kQuote) {
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
            continue;
        }
        if (inQuotes) continue;
        for (std::size_t k = 0; k < kDelimiterCandidates.size(); ++k)
            if (c == kDelimiterCandidates[k]) ++counts[k];
    }
    // The first highest count wins, which keeps the order of preference on ties.
    const auto best = std::max_element(counts.begin(), counts.end());
    return kDelimiterCandidates[best - counts.begin()];
}

CellGrid readCsvRows(std::string_view text) {
    return CsvSplitter(text, detectDelimiter(text)).run();
}

}  // namespace tessaline

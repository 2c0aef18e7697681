#include "intake/csv/csv_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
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
// Bytes at the start of the text from which the number of cells is estimated.
constexpr std::size_t kCellEstimateSample = 65536;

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

// Room for the cells, estimated from the delimiters and line feeds of the first 64 KB, so that
// the span list grows at most once or twice instead of doubling all the way.
std::size_t estimateCells(std::string_view text, char delimiter) {
    const std::string_view sample = text.substr(0, kCellEstimateSample);
    const auto breaks = std::count_if(sample.begin(), sample.end(),
                                      [&](char c) { return c == delimiter || c == kLineFeed; });
    const double perByte =
        sample.empty() ? 0 : static_cast<double>(breaks + 1) / static_cast<double>(sample.size());
    return static_cast<std::size_t>(perByte * static_cast<double>(text.size()) * 1.05) + 16;
}

// Walks the text and cuts it into cells and rows. Unquoted stretches are found with a lookup
// table; a field that stands unchanged in the text (plain, or wholly in quotes without doubled
// quotes) becomes a span of it; only other fields with quotes are rebuilt in a scratch buffer.
class CsvSplitter {
  public:
    CsvSplitter(SharedText source, char delimiter)
        : text_(source.view()), delimiter_(delimiter), grid_(std::move(source)) {
        stops_.fill(false);
        stops_[static_cast<unsigned char>(delimiter)] = true;
        stops_[static_cast<unsigned char>(kQuote)] = true;
        stops_[static_cast<unsigned char>(kLineFeed)] = true;
        grid_.reserveCells(estimateCells(text_, delimiter));
    }

    CellGrid run() {
        std::size_t pos = 0;
        while (pos < text_.size()) pos = readField(pos);
        addSourceCell(text_.size(), text_.size(), true);  // the text's end ends the row once more
        return std::move(grid_);
    }

  private:
    // Reads one field starting at pos; returns the position after its delimiter or line feed.
    std::size_t readField(std::size_t pos) {
        const std::size_t stop = findStop(pos);
        if (stop == text_.size() || text_[stop] != kQuote) {
            addSourceCell(pos, stop, !isDelimiterAt(stop));
            return stop + 1;
        }
        if (stop == pos) {
            if (const auto next = readWhollyQuotedField(pos)) return *next;
        }
        return readQuotedField(pos, stop);
    }

    // A field that is one quoted run without doubled quotes, followed by a delimiter, a line
    // end or the text's end: a span of the text between the quotes. None for other fields.
    std::optional<std::size_t> readWhollyQuotedField(std::size_t quotePos) {
        const void* found =
            std::memchr(text_.data() + quotePos + 1, kQuote, text_.size() - quotePos - 1);
        if (found == nullptr) return std::nullopt;
        const std::size_t closing = static_cast<const char*>(found) - text_.data();
        std::size_t after = closing + 1;
        if (after < text_.size() && (isDelimiterAt(after) || text_[after] == kLineFeed)) {
            addSourceCell(quotePos + 1, closing, !isDelimiterAt(after));
            return after + 1;
        }
        if (after == text_.size()) {
            addSourceCell(quotePos + 1, closing, true);
            return after;
        }
        // A carriage return after the quotes, then the line's end: that carriage return is the
        // one the line end drops, so the quoted text stays as it is.
        if (text_[after] == kCarriageReturn &&
            (after + 1 == text_.size() || text_[after + 1] == kLineFeed)) {
            grid_.appendSourceCell(quotePos + 1, closing);
            finishRow();
            return after + 2;
        }
        return std::nullopt;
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
            addScratchCell(!isDelimiterAt(stop));
            return stop + 1;
        }
        // The text ended inside this field, quoted or not: it is the last row's last cell.
        addScratchCell(true);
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

    bool isDelimiterAt(std::size_t pos) const {
        return pos < text_.size() && text_[pos] == delimiter_;
    }

    // The last cell of a row loses one carriage return at its end.
    void addSourceCell(std::size_t begin, std::size_t end, bool endsRow) {
        if (endsRow && end > begin && text_[end - 1] == kCarriageReturn) --end;
        grid_.appendSourceCell(begin, end);
        if (endsRow) finishRow();
    }

    void addScratchCell(bool endsRow) {
        if (endsRow && !scratch_.empty() && scratch_.back() == kCarriageReturn) scratch_.pop_back();
        grid_.appendCell(scratch_);
        scratch_.clear();
        if (endsRow) finishRow();
    }

    void finishRow() {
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

CellGrid readCsvRows(SharedText text) {
    const char delimiter = detectDelimiter(text.view());
    return CsvSplitter(std::move(text), delimiter).run();
}

CellGrid readCsvRows(std::string_view text) {
    return readCsvRows(SharedText::fromString(std::string(text)));
}

}  // namespace tessaline

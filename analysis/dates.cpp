#include "analysis/dates.h"

#include <array>
#include <string>

#include "core/text/ascii.h"
#include "core/text/unicode_text.h"
#include "core/text/utf8.h"

namespace tessaline {
namespace {

// A cursor over the text for the small fixed patterns below. Each method consumes what it
// matches and reports whether it matched; on failure the position is unspecified.
class Scanner {
  public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    std::string_view rest() const { return text_.substr(pos_); }

    // Greedy run of between min and max ASCII digits, as \d{min,max} followed by a non-digit.
    bool digits(std::size_t min, std::size_t max, std::int64_t& value) {
        std::size_t count = 0;
        value = 0;
        while (count < max && pos_ < text_.size() && isDigit(text_[pos_])) {
            value = value * 10 + (text_[pos_] - '0');
            ++pos_;
            ++count;
        }
        return count >= min && !(pos_ < text_.size() && isDigit(text_[pos_]));
    }

    // Like digits() but anything may follow the run, as an unanchored \d{min,max}.
    bool digitsPrefix(std::size_t min, std::size_t max, std::int64_t& value) {
        std::size_t count = 0;
        value = 0;
        while (count < max && pos_ < text_.size() && isDigit(text_[pos_])) {
            value = value * 10 + (text_[pos_] - '0');
            ++pos_;
            ++count;
        }
        return count >= min;
    }

    bool oneOf(std::string_view characters) {
        if (atEnd()) return false;
        // The sets are a few characters long: a loop costs less than a library search.
        for (const char c : characters) {
            if (text_[pos_] == c) {
                ++pos_;
                return true;
            }
        }
        return false;
    }

    bool optional(char c) {
        if (!atEnd() && text_[pos_] == c) ++pos_;
        return true;
    }

    // One \s character.
    bool space() {
        if (atEnd()) return false;
        std::size_t next = pos_;
        if (!isPatternSpace(utf8::decodeForward(text_, next))) return false;
        pos_ = next;
        return true;
    }

    // One \s character or one of the given ASCII characters.
    bool spaceOr(std::string_view characters) { return oneOf(characters) || space(); }

    // Greedy run of between min and max ASCII letters, followed by a non-letter.
    bool letters(std::size_t min, std::size_t max, std::string_view& word) {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && isLetter(text_[pos_]) && pos_ - start < max) ++pos_;
        word = text_.substr(start, pos_ - start);
        return word.size() >= min && !(pos_ < text_.size() && isLetter(text_[pos_]));
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

struct NumericDate {
    std::int64_t first = 0;
    std::int64_t second = 0;
    std::int64_t year = 0;
};

constexpr std::string_view kDayMonthSeparators = "/.-";

// ^(\d{1,2})[/.\-](\d{1,2})[/.\-](\d{2,4}), leaving the scanner after the year.
std::optional<NumericDate> scanNumericDate(Scanner& scan) {
    NumericDate date;
    if (!scan.digits(1, 2, date.first) || !scan.oneOf(kDayMonthSeparators) ||
        !scan.digits(1, 2, date.second) || !scan.oneOf(kDayMonthSeparators) ||
        !scan.digitsPrefix(2, 4, date.year))
        return std::nullopt;
    return date;
}

// A numeric date followed by nothing or by white space and anything else. tail is what
// follows the year.
std::optional<NumericDate> scanNumericDateThenSpace(std::string_view text, std::string_view& tail) {
    Scanner scan(text);
    const auto date = scanNumericDate(scan);
    if (!date) return std::nullopt;
    tail = scan.rest();
    if (tail.empty()) return date;
    Scanner after(tail);
    if (!after.space()) return std::nullopt;  // also refuses a fifth year digit
    return date;
}

constexpr std::array<std::string_view, 12> kMonthKeys{"jan", "feb", "mar", "apr", "may", "jun",
                                                      "jul", "aug", "sep", "oct", "nov", "dec"};

// The month number of a word whose first three letters (any case) name a month, else 0.
int monthNumber(std::string_view word) {
    if (word.size() < 3) return 0;
    const std::string key = asciiLower(word.substr(0, 3));
    for (std::size_t i = 0; i < kMonthKeys.size(); ++i)
        if (kMonthKeys[i] == key) return static_cast<int>(i) + 1;
    return 0;
}

bool isLeapYear(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::int64_t daysInMonth(std::int64_t year, std::int64_t month) {
    constexpr std::array<std::int64_t, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool hasThreeLettersInARow(std::string_view text) {
    std::size_t run = 0;
    for (const char c : text) {
        run = Scanner::isLetter(c) ? run + 1 : 0;
        if (run == 3) return true;
    }
    return false;
}

// ^(\d{4})[-/.](\d{1,2})[-/.](\d{1,2}), anything after.
std::optional<std::optional<Date>> readYearFirst(std::string_view text) {
    Scanner scan(text);
    std::int64_t year = 0, month = 0, day = 0;
    if (!scan.digits(4, 4, year) || !scan.oneOf("-/.") || !scan.digits(1, 2, month) ||
        !scan.oneOf("-/.") || !scan.digitsPrefix(1, 2, day))
        return std::nullopt;
    return makeDate(year, month, day);
}

// ^(\d{1,2})[\/\-.](\d{1,2})[\/\-.](\d{2,4})(?:\s.*)?$, where "." stops at line ends.
std::optional<NumericDate> scanNumericDateThenLine(std::string_view text) {
    std::string_view tail;
    const auto date = scanNumericDateThenSpace(text, tail);
    if (!date || tail.empty()) return date;
    std::size_t pos = 0;
    utf8::decodeForward(tail, pos);  // the white space after the year
    while (pos < tail.size())
        if (isLineTerminator(utf8::decodeForward(tail, pos))) return std::nullopt;
    return date;
}

// The date of a numeric day and month: the numbers decide the order, then the column's,
// then day first; two-digit years 70-99 are 19xx, 00-69 20xx.
std::optional<Date> dateOfNumbers(const NumericDate& date, DateOrder columnOrder) {
    DateOrder order = DateOrder::dmy;
    if (date.first >= 13) {
        order = DateOrder::dmy;
    } else if (date.second > 12) {
        order = DateOrder::mdy;
    } else if (columnOrder != DateOrder::automatic) {
        order = columnOrder;
    }
    std::int64_t year = date.year;
    if (year < 70) {
        year += 2000;
    } else if (year < 100) {
        year += 1900;
    }
    return order == DateOrder::dmy ? makeDate(year, date.second, date.first)
                                   : makeDate(year, date.first, date.second);
}

std::optional<std::optional<Date>> readNumeric(std::string_view text, DateOrder columnOrder) {
    const auto date = scanNumericDateThenLine(text);
    if (!date) return std::nullopt;
    return dateOfNumbers(*date, columnOrder);
}

// The shapes nearly every export writes, read by position rather than scanned: the search
// reads tens of thousands of dates, and the scanners' loops, whose ends vary from text to
// text, cost more than the rest of the reading. Each gives what the general readers give.
bool isDigitAt(std::string_view text, std::size_t at) { return isDigit(text[at]); }
bool isSeparatorAt(std::string_view text, std::size_t at) {
    return text[at] == '/' || text[at] == '.' || text[at] == '-';
}
std::int64_t twoDigitsAt(std::string_view text, std::size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// "2024-12-25", with anything after, as readYearFirst reads it.
bool isYearFirstShape(std::string_view text) {
    return text.size() >= 10 && isDigitAt(text, 0) && isDigitAt(text, 1) && isDigitAt(text, 2) &&
           isDigitAt(text, 3) && isSeparatorAt(text, 4) && isDigitAt(text, 5) &&
           isDigitAt(text, 6) && isSeparatorAt(text, 7) && isDigitAt(text, 8) && isDigitAt(text, 9);
}

// "25/12/24", with anything after, as scanNumericDate reads its day and month.
bool isNumericShape(std::string_view text) {
    return text.size() >= 8 && isDigitAt(text, 0) && isDigitAt(text, 1) && isSeparatorAt(text, 2) &&
           isDigitAt(text, 3) && isDigitAt(text, 4) && isSeparatorAt(text, 5) &&
           isDigitAt(text, 6) && isDigitAt(text, 7);
}

// "25/12/2024" and nothing after, as readNumeric reads it.
bool isNumericShapeWithYear(std::string_view text) {
    return text.size() == 10 && isNumericShape(text) && isDigitAt(text, 8) && isDigitAt(text, 9);
}

// ^(\d{1,2})[-\s]([A-Za-z]{3,9})\.?[-\s,]+(\d{2,4})$
std::optional<std::optional<Date>> readDayMonthNameYear(std::string_view text) {
    Scanner scan(text);
    std::int64_t day = 0, year = 0;
    std::string_view monthWord;
    if (!scan.digits(1, 2, day) || !scan.spaceOr("-") || !scan.letters(3, 9, monthWord))
        return std::nullopt;
    scan.optional('.');
    if (!scan.spaceOr("-,")) return std::nullopt;
    while (scan.spaceOr("-,")) {
    }
    const std::size_t yearDigits = scan.rest().size();  // all that is left, if it is the year
    if (!scan.digits(2, 4, year) || !scan.atEnd()) return std::nullopt;
    const int month = monthNumber(monthWord);
    if (month == 0) return std::optional<Date>();
    if (yearDigits == 2) year += year >= 50 ? 1900 : 2000;
    return makeDate(year, month, day);
}

// Splits at runs of white space and commas.
template <typename Visit>
void forEachWord(std::string_view text, Visit visit) {
    std::size_t pos = 0;
    std::size_t wordStart = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        const char32_t cp = utf8::decodeForward(text, next);
        if (cp == ',' || isPatternSpace(cp)) {
            if (pos > wordStart) visit(text.substr(wordStart, pos - wordStart));
            wordStart = next;
        }
        pos = next;
    }
    if (pos > wordStart) visit(text.substr(wordStart, pos - wordStart));
}

// ^(\d{1,4})(?:st|nd|rd|th)?$ on the lower-cased word; gives the digit count and value.
bool readWordNumber(std::string_view word, std::size_t& digitCount, std::int64_t& value) {
    Scanner scan(word);
    if (!scan.digits(1, 4, value)) return false;
    digitCount = word.size() - scan.rest().size();
    const std::string suffix = asciiLower(scan.rest());
    return suffix.empty() || suffix == "st" || suffix == "nd" || suffix == "rd" || suffix == "th";
}

}  // namespace

std::int64_t dayNumber(const Date& date) {
    // Days from civil, after H. Hinnant's algorithm: eras of 400 years from 0000-03-01.
    const std::int64_t year = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear =
        (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void DateOrderDetector::add(std::string_view text) {
    const std::string_view trimmed = trimText(text);
    std::optional<NumericDate> date;
    if (isNumericShape(trimmed)) {
        date = NumericDate{twoDigitsAt(trimmed, 0), twoDigitsAt(trimmed, 3), 0};
    } else {
        Scanner scan(trimmed);
        date = scanNumericDate(scan);
    }
    if (!date) return;
    if (date->first > 12 && date->second <= 12) ++dayFirst_;
    if (date->second > 12 && date->first <= 12) ++monthFirst_;
}

void DateOrderDetector::add(const DateOrderDetector& other) {
    dayFirst_ += other.dayFirst_;
    monthFirst_ += other.monthFirst_;
}

DateOrder DateOrderDetector::order() const {
    if (dayFirst_ > 0 && monthFirst_ == 0) return DateOrder::dmy;
    if (monthFirst_ > 0 && dayFirst_ == 0) return DateOrder::mdy;
    return DateOrder::automatic;
}

DateOrder detectDateOrder(std::span<const std::string_view> texts) {
    DateOrderDetector detector;
    for (const std::string_view text : texts) detector.add(text);
    return detector.order();
}

std::optional<Date> makeDate(std::int64_t year, std::int64_t month, std::int64_t day) {
    if (year < 1000 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    if (day > daysInMonth(year, month)) return std::nullopt;
    return Date{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

std::optional<Date> parseDate(std::string_view text, DateOrder order) {
    const std::string_view trimmed = trimText(text);
    if (trimmed.empty()) return std::nullopt;
    if (isYearFirstShape(trimmed))
        return makeDate(twoDigitsAt(trimmed, 0) * 100 + twoDigitsAt(trimmed, 2),
                        twoDigitsAt(trimmed, 5), twoDigitsAt(trimmed, 8));
    if (isNumericShapeWithYear(trimmed)) {
        const NumericDate date{twoDigitsAt(trimmed, 0), twoDigitsAt(trimmed, 3),
                               twoDigitsAt(trimmed, 6) * 100 + twoDigitsAt(trimmed, 8)};
        return dateOfNumbers(date, order);
    }
    if (const auto date = readYearFirst(trimmed)) return *date;
    if (const auto date = readNumeric(trimmed, order)) return *date;
    if (!hasThreeLettersInARow(trimmed)) return std::nullopt;
    if (const auto date = readDayMonthNameYear(trimmed)) return *date;
    return readDateLoose(trimmed);
}

std::optional<Date> readDateLoose(std::string_view text) {
    if (const auto date = scanNumericDateThenLine(text)) {
        const bool monthFirst = date->second > 12 && date->first <= 12;
        const std::int64_t year = date->year > 99 ? date->year : date->year + 2000;
        return monthFirst ? makeDate(year, date->first, date->second)
                          : makeDate(year, date->second, date->first);
    }
    int month = 0;
    std::optional<std::int64_t> day;
    std::optional<std::int64_t> year;
    forEachWord(text, [&](std::string_view word) {
        if (month == 0) {
            month = monthNumber(word);
            if (month != 0) return;
        }
        std::size_t digitCount = 0;
        std::int64_t value = 0;
        if (!readWordNumber(word, digitCount, value)) return;
        if (digitCount == 4 && !year) {
            year = value;
        } else if (value >= 1 && value <= 31 && !day) {
            day = value;
        }
    });
    if (month == 0 || !day || !year) return std::nullopt;
    return makeDate(*year, month, *day);
}

}  // namespace tessaline

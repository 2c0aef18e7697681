/*
 * Measures and hashes a file's bytes and writes a moment as UTC text, both without touching any
 * shared state.
 */
#include "core/run_details.h"

#include <cstdio>

#include "platform/hash/sha256.h"

namespace tessaline {

FileFacts fileFactsOf(std::string_view bytes) { return {bytes.size(), hexText(sha256(bytes))}; }

std::string utcTimestamp(std::chrono::system_clock::time_point moment) {
    using namespace std::chrono;
    // floor goes towards the past also before 1970, where a cast would go towards zero: half a
    // second before the epoch gives 1969-12-31T23:59:59Z, with no negative time of day.
    const auto seconds = floor<std::chrono::seconds>(moment);
    const auto day = floor<days>(seconds);
    const year_month_day date(day);
    const hh_mm_ss time(seconds - day);
    char text[64];  // room for any year the calendar holds
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

}  // namespace tessaline

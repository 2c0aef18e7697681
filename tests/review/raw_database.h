// A database file opened with SQLite directly, to make stores as other versions of Tessaline
// or other programs would leave them, and to look at what the store wrote.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tessaline::testing_support {

class RawDatabase {
  public:
    explicit RawDatabase(const std::filesystem::path& path) {
        if (sqlite3_open(path.c_str(), &connection_) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path.string());
    }
    ~RawDatabase() { sqlite3_close(connection_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Runs statements of the test's own; raises on failure with SQLite's message.
    void execute(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(connection_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message != nullptr ? message : "?";
            sqlite3_free(message);
            throw std::runtime_error(text);
        }
    }

    // The first column of the first row as text, "" when there is none.
    std::string text(const std::string& sql) {
        std::string value;
        const auto keepFirst = [](void* out, int columns, char** values, char**) {
            auto& first = *static_cast<std::string*>(out);
            if (first.empty() && columns > 0 && values[0] != nullptr) first = values[0];
            return 0;
        };
        char* message = nullptr;
        if (sqlite3_exec(connection_, sql.c_str(), keepFirst, &value, &message) != SQLITE_OK) {
            const std::string text = message != nullptr ? message : "?";
            sqlite3_free(message);
            throw std::runtime_error(text);
        }
        return value;
    }

  private:
    sqlite3* connection_ = nullptr;
};

}  // namespace tessaline::testing_support

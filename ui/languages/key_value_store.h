// The per-user store of the few values the application remembers between runs.
#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace tessaline {

// Raised when the store cannot be read or written.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    // The text stored under key, or nothing. Raises StoreError when the store cannot be read.
    virtual std::optional<QString> read(const QString& key) = 0;
    // Raises StoreError when the value could not be written.
    virtual void write(const QString& key, const QString& value) = 0;
};

}  // namespace tessaline

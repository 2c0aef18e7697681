/*
 * Asks the file system for the size first, so the limit and the empty case are settled before any
 * bytes are touched, then maps the file where mmap exists and reads a copy elsewhere. A mapping
 * that fails falls back to the copy. Failures to size, open or read the file go through one helper
 * and share its wording.
 */
#include "cli/input_file.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "core/failures.h"
#include "intake/intake_errors.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#define TESSALINE_MAP_FILES 1
#endif

namespace tessaline::cli {
namespace {

// An empty reason closes the sentence after the path: "Could not read a.csv." instead of "Could
// not read a.csv: Permission denied."
InputError unreadable(const std::string& path, const std::string& reason) {
    return InputError("Could not read " + path + (reason.empty() ? "." : ": " + reason + "."));
}

SharedText readCopy(const std::string& path, std::size_t size) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(size, '\0');
    // A file that shrank since it was measured gives a short read, which counts as a failure, so
    // no zero padding reaches the caller.
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size)))
        throw unreadable(path, "");
    return SharedText::fromString(std::move(bytes));
}

#ifdef TESSALINE_MAP_FILES
// Owns one mapping; unmaps it when the last holder of the text lets go.
class Mapping {
  public:
    Mapping(void* address, std::size_t size) : address_(address), size_(size) {}
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    ~Mapping() { munmap(address_, size_); }

  private:
    void* address_;
    std::size_t size_;
};

SharedText mapOrCopy(const std::string& path, std::size_t size) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        throw unreadable(path, std::error_code(errno, std::generic_category()).message());
    void* address = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    // A mapping outlives its descriptor, so closing here serves both the mapped path and the
    // fallback.
    close(descriptor);
    if (address == MAP_FAILED) return readCopy(path, size);
    auto mapping = std::make_shared<const Mapping>(address, size);
    const std::string_view text(static_cast<const char*>(address), size);
    return SharedText(std::move(mapping), text);
}
#endif

}  // namespace

SharedText readInputFile(const std::string& path, std::size_t maxBytes) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) throw unreadable(path, error.message());
    if (size > maxBytes) throw intake_errors::fileTooLarge(maxBytes);
    // mmap refuses a length of zero, so an empty file has to return before it.
    if (size == 0) return SharedText();
#ifdef TESSALINE_MAP_FILES
    return mapOrCopy(path, static_cast<std::size_t>(size));
#else
    return readCopy(path, static_cast<std::size_t>(size));
#endif
}

}  // namespace tessaline::cli

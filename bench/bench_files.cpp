/*
 * Loads a benchmark's input into memory with a single read, and cuts a path down to its last
 * component.
 */
#include "bench/bench_files.h"

#include <fstream>
#include <stdexcept>

namespace tessaline::bench {

std::string readWholeFile(const std::string& path) {
    // Opening at the end makes tellg give the file's size, so the string is allocated once.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw std::runtime_error("cannot read " + path);
    return bytes;
}

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace tessaline::bench

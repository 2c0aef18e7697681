#pragma once

#include <string>

namespace tessaline::bench {

// The whole file, or an exception naming the path.
std::string readWholeFile(const std::string& path);

// The file name without its folder.
std::string baseName(const std::string& path);

}  // namespace tessaline::bench

// Running the command line in-process, and a fresh folder for the files a test writes.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/run_cli.h"

namespace tessaline::cli::testing_support {

namespace fs = std::filesystem;

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

inline Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = runCli(args, out, err);
    return {code, out.str(), err.str()};
}

// A fresh folder per test, removed afterwards. mkdtemp makes a new name each time, so tests
// that run at once (ctest -j) never share or delete each other's folder.
class Workdir {
  public:
    Workdir() {
        std::string pattern = (fs::temp_directory_path() / "tessaline-cli-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw fs::filesystem_error("mkdtemp", pattern,
                                       std::error_code(errno, std::generic_category()));
        path_ = pattern;
    }
    ~Workdir() { fs::remove_all(path_); }
    Workdir(const Workdir&) = delete;
    Workdir& operator=(const Workdir&) = delete;
    std::string file(const std::string& name, std::string_view content) const {
        std::ofstream(path_ / name, std::ios::binary) << content;
        return (path_ / name).string();
    }
    std::string path(const std::string& name) const { return (path_ / name).string(); }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::size_t entryCount() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(path_), {}));
    }

  private:
    fs::path path_;
};

}  // namespace tessaline::cli::testing_support

// write_hostile_files DIR: writes every hostile case's file into DIR, named after the case, so
// that benchmarks can run the command line on exactly the files the tests read.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/hostile/hostile_cases.h"

namespace {

// The case's name as a file name: lower-case letters and digits, runs of anything else as "-".
std::string fileNameOf(const std::string& caseName, const std::string& extension) {
    std::string name;
    for (const char c : caseName) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!name.empty() && name.back() != '-')
            name += '-';
    }
    if (!name.empty() && name.back() == '-') name.pop_back();
    return name + extension;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_hostile_files DIR\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const auto group : tessaline::hostile::kAllGroups) {
        for (const tessaline::hostile::HostileCase& c : group()) {
            const tessaline::hostile::HostileFile file = c.file();
            std::ofstream(
                folder / fileNameOf(c.name, std::filesystem::path(file.name).extension().string()),
                std::ios::binary)
                .write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        }
    }
    return 0;
}

// load_table FILE: reads FILE with the application's 20 MB limit and prints its shape.
#include <cstdio>
#include <exception>

#include "bench/bench_files.h"
#include "core/failures.h"
#include "intake/read_table.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: load_table FILE\n");
        return 2;
    }
    try {
        // Handed over, as the application hands over the bytes it read.
        const auto table = tessaline::readTable(
            tessaline::SharedText::fromString(tessaline::bench::readWholeFile(argv[1])),
            tessaline::bench::baseName(argv[1]), tessaline::kUserFileMaxBytes);
        std::printf("%zu columns, %zu rows\n", table.columnKeys().size(), table.rowCount());
        return 0;
    } catch (const tessaline::InputError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 3;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

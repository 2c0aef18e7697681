/*
 * Hands the arguments after the program name to runCli and returns its code as the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "platform/memory/heap_policy.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    tessaline::keepHeapTop();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int code = tessaline::cli::runCli(args, std::cout, std::cerr);
    std::cout.flush();
    return code;
}

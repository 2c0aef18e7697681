// Whole runs of tessaline_app on the offscreen platform, copied into a folder of its own with
// a chosen library as data/app.so: the stand-in application of test_app.cpp, which tells what
// it saw on standard output and closes the window once shown, or a library that cannot run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tessaline {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A run that never ends (a window that never shows, a loop that never quits) is stopped after
// this long and fails; a good run takes well under a second.
constexpr auto kRunLimit = std::chrono::seconds(60);

struct HostRun {
    bool ended = false;  // false: stopped at the limit
    int exitCode = -1;
    Lines standardOutput;
    std::string standardError;
};

std::string fileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

Lines lines(const std::string& text) {
    Lines result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) result.push_back(line);
    return result;
}

// A folder holding a copy of tessaline_app and, unless none is given, data/app.so.
class HostFolder {
  public:
    explicit HostFolder(const std::optional<std::string>& libraryText,
                        const char* library = nullptr) {
        std::string pattern = (fs::temp_directory_path() / "tessaline-host-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        fs::create_directories(root_ / "data");
        fs::create_directories(root_ / "config");
        fs::create_directory(root_ / "runtime");
        fs::permissions(root_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        fs::copy_file(TESSALINE_APP_PATH, root_ / "tessaline_app");
        if (library != nullptr) fs::copy_file(library, root_ / "data" / "app.so");
        if (libraryText) std::ofstream(root_ / "data" / "app.so") << *libraryText;
    }
    ~HostFolder() { fs::remove_all(root_); }
    HostFolder(const HostFolder&) = delete;
    HostFolder& operator=(const HostFolder&) = delete;

    // Runs the program with the arguments and the extra environment, and waits for its end.
    HostRun run(const Lines& arguments, const Lines& environment = {}) const {
        const std::string program = (root_ / "tessaline_app").string();
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);

        Lines variables = environment;
        variables.push_back("QT_QPA_PLATFORM=offscreen");
        variables.push_back("XDG_CONFIG_HOME=" + (root_ / "config").string());
        variables.push_back("XDG_RUNTIME_DIR=" + (root_ / "runtime").string());
        std::vector<char*> envp;
        for (std::string& variable : variables) envp.push_back(variable.data());
        for (char** inherited = environ; *inherited != nullptr; ++inherited)
            envp.push_back(*inherited);
        envp.push_back(nullptr);

        const std::string outPath = (root_ / "stdout").string();
        const std::string errPath = (root_ / "stderr").string();
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        pid_t child = 0;
        const int spawned =
            posix_spawn(&child, program.c_str(), &files, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);

        HostRun result;
        if (spawned != 0) return result;
        int status = 0;
        const auto limit = std::chrono::steady_clock::now() + kRunLimit;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > limit) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        result.ended = WIFEXITED(status);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.standardOutput = lines(fileText(outPath));
        result.standardError = fileText(errPath);
        return result;
    }

  private:
    fs::path root_;
};

template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& test) {
    return test.param.name;
}

struct RunCase {
    const char* name;
    Lines arguments;
    Lines environment;
    Lines standardOutput;
};

void PrintTo(const RunCase& runCase, std::ostream* out) { *out << runCase.name; }

class HostRunTest : public testing::TestWithParam<RunCase> {};

// The window opens hidden, is shown only after the application's first paint, and closing it
// ends the program with 0 after the engine has deleted the view.
TEST_P(HostRunTest, RunsTheApplicationInItsWindowAndEndsWith0WhenItCloses) {
    const RunCase& runCase = GetParam();
    const HostFolder folder(std::nullopt, TEST_APP_LIBRARY_PATH);
    const HostRun run = folder.run(runCase.arguments, runCase.environment);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.standardOutput, runCase.standardOutput) << run.standardError;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, HostRunTest,
    testing::Values(
        RunCase{"ArgumentsAfterTheProgramNameReachTheEntryPoint",
                {"--flag", "two words", "\xC3\xA9\xE4\xB8\xAD", "", "bad\xFFutf8"},
                {},
                {"argument [--flag]", "argument [two words]", "argument [\xC3\xA9\xE4\xB8\xAD]",
                 "argument []", "argument []", "view 1280x720", "storage stored value",
                 "opened tessaline-test:ping", "first paint: window hidden",
                 "shown after the first paint: window 10,10 1280x720, ratio 1", "view deleted"}},
        RunCase{"At150PercentTheWindowKeeps1280x720LogicalPixels",
                {},
                {"QT_SCALE_FACTOR=1.5"},
                {"view 1280x720", "storage stored value", "opened tessaline-test:ping",
                 "first paint: window hidden",
                 "shown after the first paint: window 10,10 1280x720, ratio 1.5", "view deleted"}}),
    caseName<RunCase>);

struct FailureCase {
    const char* name;
    std::optional<std::string> libraryText;  // the bytes of data/app.so
    const char* library;                     // or a library copied there; none: no data/app.so
    Lines arguments;
    Lines standardErrorLines;  // beginnings of lines of standard error, in this order
};

void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }

class HostFailureTest : public testing::TestWithParam<FailureCase> {};

bool beginsLinesInOrder(const Lines& all, const Lines& beginnings) {
    auto next = all.begin();
    for (const std::string& beginning : beginnings) {
        next = std::find_if(next, all.end(), [&beginning](const std::string& line) {
            return line.starts_with(beginning);
        });
        if (next == all.end()) return false;
        ++next;
    }
    return true;
}

// Nothing is shown, and the program ends with 1 and says why on standard error.
TEST_P(HostFailureTest, EndsWith1WithoutShowingTheWindow) {
    const FailureCase& failure = GetParam();
    const HostFolder folder(failure.libraryText, failure.library);
    const HostRun run = folder.run(failure.arguments);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(beginsLinesInOrder(lines(run.standardError), failure.standardErrorLines))
        << run.standardError;
    for (const std::string& line : run.standardOutput) {
        EXPECT_EQ(line.find("paint"), std::string::npos) << line;
        EXPECT_EQ(line.find("shown"), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, HostFailureTest,
    testing::Values(
        FailureCase{"NoApplicationLibrary",
                    std::nullopt,
                    nullptr,
                    {},
                    {"There is no application library at ", "Failed to create view controller."}},
        FailureCase{"NotALibrary",
                    "not a shared library",
                    nullptr,
                    {},
                    {"Cannot load the application library: ", "Failed to create view controller."}},
        FailureCase{"NoEntryPoint",
                    std::nullopt,
                    NO_ENTRY_LIBRARY_PATH,
                    {},
                    {"The application library has no entry point tessalineMain: ",
                     "Failed to create view controller."}},
        FailureCase{"EntryPointFails",
                    std::nullopt,
                    TEST_APP_LIBRARY_PATH,
                    {"--refuse-start"},
                    {"The application library could not start."}}),
    caseName<FailureCase>);

}  // namespace
}  // namespace tessaline

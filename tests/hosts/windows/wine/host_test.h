// A small test runner for the Windows side, run under Wine: named tests that collect failed
// expectations, and the closing line "N passed, N failed".
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace tessaline::test {

class Expectations {
  public:
    void that(bool condition, const std::string& what) {
        if (!condition) failures_.push_back(what);
    }

    template <typename Actual, typename Expected>
    void equal(const Actual& actual, const Expected& expected, const std::string& what) {
        if (actual == expected) return;
        std::ostringstream message;
        message << what << ": got " << actual << ", expected " << expected;
        failures_.push_back(message.str());
    }

    void fail(const std::string& what) { failures_.push_back(what); }

    const std::vector<std::string>& failures() const { return failures_; }

  private:
    std::vector<std::string> failures_;
};

struct HostTest {
    std::string name;
    std::function<void(Expectations&)> run;
};

// The folder holding the test program, tessaline_app.exe and the libraries, with a trailing
// backslash.
std::wstring testFolder();

std::vector<HostTest> resourceTests();
std::vector<HostTest> windowClassTests();
std::vector<HostTest> appRunTests();

}  // namespace tessaline::test

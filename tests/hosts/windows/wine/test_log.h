// The record that the test engine, the test plug-ins and the title-bar recorder keep of what
// the runner asked of them: one line per event in the file named by TESSALINE_TEST_LOG.
#pragma once

#include <windows.h>

#include <string>

namespace tessaline::test {

// Appends the line; nothing happens when TESSALINE_TEST_LOG is unset. Every call opens and
// closes the file, so lines from several libraries of one process stay in order.
void appendTestLog(const std::string& line);

// The UTF-8 form of a wide text, for log lines.
std::string utf8(const wchar_t* text);

// "x,y,width,height" of a rectangle.
std::string frameText(const RECT& rect);

}  // namespace tessaline::test

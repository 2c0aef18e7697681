#pragma once

#include <cstddef>
#include <string>

#include "core/shared_text.h"

namespace tessaline::cli {

// The bytes of the file at path, refused with the intake's message when larger than maxBytes
// (checked before anything is read). Raises InputError when the file cannot be read.
//
// On POSIX systems the file is mapped rather than copied: the table then points into the
// system's cached copy of the file, and a large file costs no fresh memory. (A file that
// another program truncates while it is being read can end the process; the command line
// reads files the user names, not files that change under it.)
SharedText readInputFile(const std::string& path, std::size_t maxBytes);

}  // namespace tessaline::cli

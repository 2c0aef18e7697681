#pragma once

#include <string>

namespace tessaline {

// A file chosen in the open-file dialog: its name without folder and its whole content.
struct PickedFile {
    std::string name;
    std::string bytes;
};

}  // namespace tessaline

#pragma once
// A window set as a user sets it to replace in every document below a folder: the
// directory, no file-name filter ("否"), the texts and the mode.
#include <string>
#include <utility>

#include "common/plain_window.h"

namespace kestrane::test {

inline PlainWindow replace_window(std::string directory, std::string find, std::string replacement,
                                  std::string mode) {
    PlainWindow window;
    window.directory = std::move(directory);
    window.filter = 2;
    window.find = std::move(find);
    window.replacement = std::move(replacement);
    window.mode = std::move(mode);
    return window;
}

}  // namespace kestrane::test

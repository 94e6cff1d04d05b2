#pragma once

#include <string>

namespace gandelor::cli {

// --help and --version of either program: the text for standard output, in UTF-8; the run is
// done without touching any file.
struct Answer {
    std::string Text;
};

}  // namespace gandelor::cli

#pragma once
// What the real-terminal tests of GANDELOR share: the fixed clock the program starts with
// (5.3.1996 9:05:00), and the sign that the title screen is up.

#include <filesystem>
#include <utility>

#include "PtyTerminal.h"

namespace gandelor::testing {

inline PtyTerminal::Options AtFixedTime(std::filesystem::path directory = {}) {
    PtyTerminal::Options options;
    options.Environment = {{"LD_PRELOAD", FAKETIME_LIBRARY}, {"FAKETIME", "@1996-03-05 09:05:00"}};
    options.Directory = std::move(directory);
    return options;
}

// The whole title screen has arrived, the status line of the menu's first pass included.
inline bool TitleScreenShown(const PtyTerminal& terminal) {
    return terminal.TextAt(60, 21, 17) == " BILDSCHIRM aktiv" &&
           terminal.TextAt(3, 24, 8) == " Datum: ";
}

}  // namespace gandelor::testing

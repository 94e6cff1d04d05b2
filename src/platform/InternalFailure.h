#pragma once
// A failure that is neither the data file's nor the terminal's: a fault of the program itself or
// too little memory. Told as what it is, so that nobody goes looking for a damaged data file; the
// file itself is the old or the whole new one, as every save replaces it in one step.

#include <exception>
#include <string>
#include <string_view>

namespace gandelor::platform {

// A programming error (std::logic_error) or too little memory (std::bad_alloc).
bool IsProgramFault(const std::exception& failure);

// The line for standard error, in UTF-8: "GANDELKO: Programmfehler: ...".
std::string InternalFailureMessage(std::string_view program, const std::exception& failure);

}  // namespace gandelor::platform

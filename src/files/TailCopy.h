#pragma once
// The bytes behind the record may be many gigabytes, most of them holes: they go from file to file
// in the kernel, never through memory whole, and the holes stay holes.

#include <sys/types.h>

namespace gandelor {

// Copies the bytes from `begin` to `end` of one file to the same places of another and gives it
// the size `end`. Failures throw std::system_error.
void CopyTail(int from, int to, off_t begin, off_t end);

}  // namespace gandelor

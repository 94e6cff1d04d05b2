#include "files/TailCopy.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "files/SystemError.h"

namespace gandelor {

namespace {

constexpr std::size_t BufferSize = 64 * 1024;

// Through a buffer of fixed size, where the kernel will not copy between the two files.
void CopyThroughBuffer(int from, int to, off_t begin, off_t end) {
    std::vector<std::uint8_t> buffer(BufferSize);
    while (begin < end) {
        const auto wanted = static_cast<std::size_t>(std::min<off_t>(end - begin, BufferSize));
        const ssize_t got = ::pread(from, buffer.data(), wanted, begin);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ThrowErrno("pread");
        if (got == 0) return;  // the file got shorter meanwhile
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::pwrite(to, buffer.data() + done, got - done, begin + done);
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) ThrowErrno("pwrite");
            done += put;
        }
        begin += got;
    }
}

void CopyRange(int from, int to, off_t begin, off_t end) {
    while (begin < end) {
        off_t in = begin;
        off_t out = begin;
        const ssize_t copied =
            ::copy_file_range(from, &in, to, &out, static_cast<std::size_t>(end - begin), 0);
        if (copied < 0 && errno == EINTR) continue;
        if (copied < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                           errno == EOPNOTSUPP || errno == EBADF))
            return CopyThroughBuffer(from, to, begin, end);
        if (copied < 0) ThrowErrno("copy_file_range");
        if (copied == 0) return;  // the file got shorter meanwhile
        begin += copied;
    }
}

// The start of the next stretch of data from `offset`, `end` when only a hole follows. Where the
// file system knows no holes, all of it is data.
off_t NextData(int from, off_t offset, off_t end) {
    const off_t data = ::lseek(from, offset, SEEK_DATA);
    if (data >= 0) return std::min(data, end);
    if (errno == ENXIO) return end;
    return offset;
}

off_t HoleAfter(int from, off_t offset, off_t end) {
    const off_t hole = ::lseek(from, offset, SEEK_HOLE);
    return hole >= 0 ? std::min(hole, end) : end;
}

}  // namespace

void CopyTail(int from, int to, off_t begin, off_t end) {
    for (off_t data = NextData(from, begin, end); data < end;) {
        const off_t hole = HoleAfter(from, data, end);
        CopyRange(from, to, data, hole);
        data = NextData(from, hole, end);
    }
    if (::ftruncate(to, end) != 0) ThrowErrno("ftruncate");
}

}  // namespace gandelor

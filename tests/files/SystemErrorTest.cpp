// The causes of failed calls as the user reads them, and failures that carry them.

#include "files/SystemError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace gandelor {
namespace {

TEST(ErrorCause, TheCausesTheseProgramsMeetAreGerman) {
    struct Case {
        int Error;
        const char* Cause;  // in code page 437
    };
    // The bytes \x84 and \x81 are ä and ü in code page 437. The expected texts are compared byte
    // for byte, so UTF-8 umlauts would not match.
    for (const Case& c : {
             Case{ENOENT, "Datei oder Verzeichnis nicht gefunden"},
             Case{EACCES, "Keine Berechtigung"},
             Case{EROFS, "Dateisystem nur lesbar"},
             Case{ENOSPC, "Auf dem Ger\x84t ist kein Speicherplatz mehr verf\x81gbar"},
             Case{EIO, "Eingabe-/Ausgabefehler"},
             Case{EISDIR, "Ist ein Verzeichnis"},
             Case{EWOULDBLOCK, "Die Ressource ist zur Zeit nicht verf\x81gbar"},
         }) {
        EXPECT_EQ(ErrorCause(c.Error), c.Cause) << std::strerror(c.Error);
    }
    // Each named value has words of its own, none is left in strerror's.
    for (const int error :
         {EPERM, EDQUOT, ENOTDIR, ELOOP, ENAMETOOLONG, EEXIST, EXDEV, EBUSY, ETXTBSY, EFBIG, EMFILE,
          ENFILE, ENOMEM, EINTR, EINVAL, EBADF, ESTALE, EOVERFLOW, ENOLCK}) {
        // Only a difference from strerror is asked for, so the wording may change freely, but a
        // value dropped from the translation falls back to strerror and fails here.
        EXPECT_NE(ErrorCause(error), std::strerror(error)) << std::strerror(error);
    }
    EXPECT_EQ(ErrorCause(ECHRNG), std::strerror(ECHRNG)) << "a value no file call gives";
}

TEST(ErrorCause, AFailureTakesTheCauseInPlaceOfItsOwn) {
    const std::string cause = ErrorCause(ENOENT);
    const std::error_code missing = std::make_error_code(std::errc::no_such_file_or_directory);
    // An exception's text usually ends with the library's own cause, which must give way without
    // losing the words before it. With no words of its own, the cause alone remains.
    EXPECT_EQ(WithCause(std::system_error(missing, "lstat /a/b"), cause), "lstat /a/b: " + cause);
    EXPECT_EQ(WithCause(std::system_error(missing), cause), cause);
    // Here the path follows the cause in brackets, so replacing everything after the last colon
    // would lose it.
    EXPECT_EQ(WithCause(std::filesystem::filesystem_error("mkdir", "/a/b", missing), cause),
              "filesystem error: mkdir: " + cause + " [/a/b]");
}

}  // namespace
}  // namespace gandelor
